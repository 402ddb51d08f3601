// The exam dialog: the dimmed screen, the level's skin and, inside its writing area, the question
// with its numbered answer rows or the result with the grade and the button that closes the exam.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "app/contracts/picture_contracts.h"
#include "app/screens/game_screen/exam/exam_view.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "engine/text.h"

namespace orvanta {

namespace {

using engine::Canvas;
using engine::Color;
using engine::Paint;
using engine::Point;
using engine::Rect;
using engine::TextLayout;
using engine::TextOptions;
using engine::TextStyle;
using game_screen::ExamAnswerRow;
using game_screen::ExamAnswerRowState;
using game_screen::ExamShevronButton;
using game_screen::ExamShevronButtonState;

// The dialog is laid out in these units and scaled as a whole, so the sizes and offsets in this
// namespace are design units, not window pixels.
constexpr double kDesignW = contracts::kExamBoxW, kDesignH = contracts::kExamBoxH;
constexpr double kScreenShare = 0.92;
constexpr double kDimOpacity = 0.78;

constexpr Color kGold(0xFFFFD700);
constexpr Color kBrightGold(0xFFFFE866);
constexpr Color kBlack(0xFF000000);
constexpr Color kRightGreen(0xFF8FE26B);
constexpr Color kWrongChoice(0xFF8B6B5F);
constexpr double kOtherRowsOpacity = 0.45;
// Shared by the hovered row and the right answer, for both the disc's blur and the text's shadow.
constexpr double kFeedbackGlow = 14;

// Answer text starts kDisc + kDiscGap = 50 units from the row's left edge, and the wrap width in
// buildExamQuestion subtracts the same sum.
constexpr double kDisc = 36, kDiscTop = 2, kDiscGap = 14, kDiscBorder = 1.5;
// Between answer rows (the rows themselves have no outer margin).
constexpr double kRowGap = 12;

// A private-use code point that shows as a chevron in the Material Icons family, so the text style
// drawing it has to name that family.
constexpr const char* kIconChevronRight = "\uE5CC";

// One row of the skin table; an empty value hands the property to the rows below.
struct SkinRow {
  // The row's condition, already evaluated when the table is built.
  bool holds = false;
  std::optional<std::string> skin;
  std::optional<Rect> area;
  std::optional<Color> text, bright, divider, glow;
};

// Order is priority. The Greece 2 row can hold by level number alone, so it must stay above the
// theme rows. Properties are resolved one by one: under "china" the picture and area come from its
// own row, while the text colour falls through to the Egypt row if bgTheme is "egypt", otherwise
// to gold in the last row.
std::vector<SkinRow> skinRows(const GameEngineState& g) {
  const std::string p = g.parallaxTheme();
  const auto img = [](const char* name) { return std::string("assets/images/") + name + ".png"; };
  const auto area = [](std::string_view skin) {
    const contracts::Box b = contracts::examSkin(skin).writing;
    return Rect{b.x, b.y, b.w, b.h};
  };
  const Color brown(0xFF2A1404), brownBright(0xFF5A2E0C), brownLine(0x552A1404), brownGlow(0x99421A07);
  return {
      {g.examUsesGreece2Skin(), img("exam_greece2"), area("exam_greece2"), Color(0xFF261204), Color(0xFF3E1F09),
       {}, {}},
      {g.examUsesRome2Skin(), img("exam_rome2"), area("exam_rome2"), Color(0xFF241002), Color(0xFF3A1A05),
       Color(0x55241002), {}},
      {g.examUsesRome1Skin(), img("exam_rome"), area("exam_rome"), Color(0xFF2A1404), Color(0xFF4A2408), {},
       {}},
      {p == "china", img("exam_china"), area("exam_china"), {}, {}, {}, {}},
      {p == "india", img("exam_india"), area("exam_india"), kBlack, kBlack, {}, {}},
      {p == "phoenicia", img("exam_phoenicia"), area("exam_phoenicia"), brown, brownBright, brownLine, brownGlow},
      {p == "mesopotamia", img("exam_mesopotamia"), area("exam_mesopotamia"), brown, brownBright, brownLine,
       brownGlow},
      {p == "assyria", img("exam_mesopotamia"), area("exam_mesopotamia"), brown, brownBright, brownLine, brownGlow},
      {p == "persia", img("exam_mesopotamia"), {}, {}, {}, {}, {}},
      {p == "greece", img("exam_greece"), area("exam_greece"), Color(0xFF261204), Color(0xFF3E1F09), {}, {}},
      {g.bgTheme() == "egypt", img("exam_egypt"), area("exam_egypt"), Color(0xFF5A2E0C), Color(0xFF8B4A1F),
       Color(0x555A2E0C), Color(0x998B4A1F)},
      {true, img("exam"), area("exam"), kGold, kBrightGold, Color(0x55D4A017), Color(0x99FFD700)},
  };
}

// The first row that holds and gives the property; the last row always gives every property.
template <class T>
T lookUp(const GameEngineState& g, std::optional<T> SkinRow::*field) {
  // The table is built anew for each lookup, so the answer follows the current level and theme.
  for (const SkinRow& row : skinRows(g))
    if (row.holds && row.*field) return *(row.*field);
  // Not reached while the last row holds unconditionally and fills in each field.
  return T{};
}

// In design units, measured from the dialog box's top left corner.
Rect writingArea(const GameEngineState& g) { return lookUp<Rect>(g, &SkinRow::area); }

TextStyle style(double size, Color color, int weight = 400, double letterSpacing = 0, double height = 0) {
  TextStyle s;
  s.size = size;
  s.color = color;
  s.weight = weight;
  s.letterSpacing = letterSpacing;
  s.height = height;
  return s;
}

// The width is kept at 1 or more, so an area narrower than what the caller subtracts from it can't
// give a zero or negative wrap width.
TextOptions wrapping(double width, engine::TextAlign align = engine::TextAlign::left) {
  TextOptions o;
  o.maxWidth = std::max(1.0, width);
  o.align = align;
  return o;
}

// Window pixels of a rectangle given in the writing area's units.
Rect toWindow(const ExamView& v, Rect local) {
  // Drawing goes through the canvas transform but pointer regions are given in window pixels, so
  // this repeats that transform by hand. With origin (100, 40) and unit 0.5, the rectangle (10,
  // 20, 200, 36) becomes (105, 50, 100, 18).
  return Rect{v.origin.x + local.x * v.unit, v.origin.y + local.y * v.unit, local.w * v.unit, local.h * v.unit};
}

// The delta is in design units, positive towards the end of the list. maxScroll must not be
// negative, since clamp needs ordered bounds; buildExamQuestion ensures that.
void scrollBy(ExamView& v, double delta) { v.scrollOffset = std::clamp(v.scrollOffset + delta, 0.0, v.maxScroll); }

// Short text still gets the disc's 38 units. Measuring and drawing both use this, which keeps the
// scroll range equal to what is painted.
double rowHeight(const TextLayout& text) { return std::max(kDiscTop + kDisc, text.size().height); }

// Draws one row with its top left corner at the given point, in writing area units. Hover and
// press come from the state kept between frames, colour and enabling from the row built for this
// frame.
void paintAnswerRow(Canvas& c, const ExamAnswerRow& row, ExamAnswerRowState& st, const TextLayout& text, Point at) {
  // Hover counts only while the row can be answered. The text shadow in buildExamQuestion uses the
  // same formula, so change the two together.
  const double g = std::max(row.glow, row.enabled && st.hovered ? kFeedbackGlow : 0.0);
  // The target is set at each paint, so a row disabled while still pressed slides back to 0.
  st.shift.setTarget(row.enabled && st.pressed ? game_screen::kExamPressShift : 0.0);
  const double s = st.shift.value();
  // For a row at (0, 0) with no shift the centre is (18, 20).
  const Point disc{at.x + s + kDisc / 2, at.y + s + kDiscTop + kDisc / 2};
  if (g > 0) {
    Paint shadow = Paint::fill(row.glowColor.withOpacity(0.7));
    shadow.blurSigma = engine::blurRadiusToSigma(g);
    c.drawCircle(disc, kDisc / 2 + 1, shadow);
  }
  // A stroke is centred on its path, so the radius is cut by half the border: 17.25 + 0.75 keeps
  // the outer edge at 18.
  c.drawCircle(disc, kDisc / 2 - kDiscBorder / 2, Paint::stroke(row.color, kDiscBorder));
  TextLayout number(std::to_string(row.index + 1), style(18, row.color, 700));
  c.drawText(number, Point{disc.x - number.size().width / 2, disc.y - number.size().height / 2});
  c.drawText(text, Point{at.x + s + kDisc + kDiscGap, at.y + s});
}

}  // namespace

namespace game_screen {

// Picks the Russian word form that agrees with the number: 1 and 21 take the first, 2 to 4 and 22
// the second, 5 and 20 the third. 11 to 14 also take the third despite their last digit, hence the
// checks on mod100.
std::string examErrorWord(int count) {
  const int mod10 = count % 10, mod100 = count % 100;
  if (mod10 == 1 && mod100 != 11) return "ошибку";
  if (mod10 >= 2 && mod10 <= 4 && (mod100 < 12 || mod100 > 14)) return "ошибки";
  return "ошибок";
}

}  // namespace game_screen

// The theme decides by itself; the level numbers 28 to 37, both included, count only when the
// level has no level file.
bool GameEngineState::examUsesGreece2Skin() const {
  const std::string p = parallaxTheme();
  const int n = widget.levelInfo.number;
  return p == "greece2" || p == "greece3" || p == "greece4" || (!widget.levelFile && n >= 28 && n <= 37);
}

// Splits the "rome" theme by number: level 41 still has the first Rome skin, level 42 has the
// second.
bool GameEngineState::examUsesRome2Skin() const { return parallaxTheme() == "rome" && widget.levelInfo.number > 41; }

bool GameEngineState::examUsesRome1Skin() const { return parallaxTheme() == "rome" && !examUsesRome2Skin(); }

// This and the getters below look up one property each, so the picture and a colour may come from
// different rows of the table.
std::string GameEngineState::examSkinAsset() const { return lookUp<std::string>(*this, &SkinRow::skin); }
double GameEngineState::examContentL() const { return writingArea(*this).x; }
double GameEngineState::examContentT() const { return writingArea(*this).y; }
double GameEngineState::examContentW() const { return writingArea(*this).w; }
double GameEngineState::examContentH() const { return writingArea(*this).h; }
Color GameEngineState::examTextColor() const { return lookUp<Color>(*this, &SkinRow::text); }
Color GameEngineState::examTextBright() const { return lookUp<Color>(*this, &SkinRow::bright); }
Color GameEngineState::examDividerColor() const { return lookUp<Color>(*this, &SkinRow::divider); }
Color GameEngineState::examShadowColor() const { return lookUp<Color>(*this, &SkinRow::glow); }

// Dims the window, fits the box into it, then moves the canvas origin to the writing area's
// corner, so the two content builders can draw from (0, 0).
void GameEngineState::buildExamDialog(engine::Frame& frame) {
  // Created at the first build and kept, because scroll position, hover, press and the running
  // shifts must survive from frame to frame.
  if (!examView) examView = std::make_shared<ExamView>();
  ExamView& v = *examView;
  Canvas& c = frame.canvas;
  const engine::Size size = frame.size;
  c.drawRect(Rect{0, 0, size.width, size.height}, Paint::fill(kBlack.withOpacity(kDimOpacity)));

  // Scaled down to fit 92 % of the screen, never enlarged.
  const double k = std::max(
      0.0, std::min({1.0, kScreenShare * size.width / kDesignW, kScreenShare * size.height / kDesignH}));
  // A window without width or height leaves nothing to draw, and the drag and wheel handlers
  // divide by the unit, so a zero must not be stored.
  if (k <= 0) return;
  const Point box{(size.width - kDesignW * k) / 2, (size.height - kDesignH * k) / 2};
  const Rect area = writingArea(*this);
  // Set before the content is built: toWindow reads unit and origin, and they must match the
  // canvas transform applied below.
  v.unit = k;
  v.origin = Point{box.x + area.x * k, box.y + area.y * k};

  c.save();
  c.translate(box.x, box.y);
  c.scale(k, k);
  // The picture waits for examImage, but the text below is drawn with or without it.
  if (examImage) v.skin.paint(c, examSkinAsset(), Rect{0, 0, kDesignW, kDesignH}, 1.0, engine::FilterQuality::medium);
  c.translate(area.x, area.y);
  if (examFinished)
    buildExamResult(frame);
  else
    buildExamQuestion(frame);
  c.restore();
}

// Lays out all the text first, because the scroll range depends on the total height, then draws it
// shifted by the offset and attaches the pointer handlers to the rows.
void GameEngineState::buildExamQuestion(engine::Frame& frame) {
  ExamView& v = *examView;
  Canvas& c = frame.canvas;
  const double W = examContentW(), H = examContentH();
  // examQuestionOrder maps the position in the exam to an index in questions. If either is out of
  // range, nothing is drawn.
  const size_t position = static_cast<size_t>(std::max(0, examQuestionIndex));
  if (position >= examQuestionOrder.size()) return;
  const int qi = examQuestionOrder[position];
  if (qi < 0 || static_cast<size_t>(qi) >= questions.size()) return;
  const ExamQuestion& q = questions[static_cast<size_t>(qi)];
  // A new question starts from the top, while rebuilds of the same question keep the player's
  // scroll position.
  if (v.scrolledQuestion != examQuestionIndex) v.scrolledQuestion = examQuestionIndex, v.scrollOffset = 0;

  const Color text = examTextColor(), bright = examTextBright();
  TextLayout header("Вопрос " + std::to_string(examQuestionIndex + 1) + " из " +
                        std::to_string(examQuestionOrder.size()),
                    style(16, text, 400, 2), wrapping(W));
  TextLayout question(q.text, style(26, bright, 700, 0, 1.35), wrapping(W));

  std::vector<ExamAnswerRow> rows;
  // r is the place on screen and o the option's index in the question. Invalid options are skipped
  // without renumbering: the order {2, 9, 0} with three options shows rows 1 and 3.
  for (size_t r = 0; r < examOptionOrder.size(); ++r) {
    const int o = examOptionOrder[r];
    if (o < 0 || static_cast<size_t>(o) >= q.options.size()) continue;
    ExamAnswerRow row{static_cast<int>(r), q.options[static_cast<size_t>(o)], text, 0, true, nullptr, text};
    // Once an answer is picked the rows stop reacting. The correct option is tested first, so a
    // right choice turns green and the wrong-choice colour appears only for a mistake.
    if (examSelectedOption) {
      row.enabled = false;
      if (o == q.correct)
        row.color = kRightGreen, row.glow = kFeedbackGlow;
      else if (o == *examSelectedOption)
        row.color = kWrongChoice;
      else
        row.color = text.withOpacity(kOtherRowsOpacity);
    }
    // Passes the option's index in the question, not the row number, as examSelectedOption and
    // q.correct are compared with that index.
    row.onTap = [this, o] { setState([this, o] { examPickAnswer(o); }); };
    rows.push_back(std::move(row));
  }
  while (v.rows.size() < rows.size()) v.rows.push_back(std::make_unique<ExamAnswerRowState>());

  std::vector<std::unique_ptr<TextLayout>> rowTexts;
  // The constants repeat the vertical steps of the drawing code below: 8 after the header, 14
  // after the question, 1 for the divider, 12 before the rows. If they differ, the list's end is
  // cut off or followed by a blank.
  double contentH = header.size().height + 8 + question.size().height + 14 + 1 + 12;
  for (size_t i = 0; i < rows.size(); ++i) {
    TextStyle ts = style(22, rows[i].color, 400, 0, 1.35);
    const double g = std::max(rows[i].glow, rows[i].enabled && v.rows[i]->hovered ? kFeedbackGlow : 0.0);
    if (g > 0) ts.shadows.push_back({rows[i].glowColor.withOpacity(0.6), Point{0, 0}, g});
    rowTexts.push_back(std::make_unique<TextLayout>(rows[i].text, ts, wrapping(W - kDisc - kDiscGap)));
    contentH += (i ? kRowGap : 0) + rowHeight(*rowTexts.back());
  }
  // Content 700 units high in an area of 500 can scroll by 200; content that fits gives 0.
  v.maxScroll = std::max(0.0, contentH - H);
  // The stored offset may exceed the new range if the content became shorter since the last frame.
  v.scrollOffset = std::clamp(v.scrollOffset, 0.0, v.maxScroll);

  // The list scrolls by dragging anywhere on it, rows included, and by the wheel.
  const Rect visible = toWindow(v, Rect{0, 0, W, H});
  // The handlers run after this function has returned, so they capture the view pointer and
  // rebuild by value rather than the locals.
  ExamView* view = &v;
  auto rebuild = [this] { markNeedsBuild(); };
  v.list.keepPressOnDrag = true;
  // The content follows the pointer: moving up 30 pixels at unit 0.5 adds 60 units to the offset.
  v.list.onDrag = [view, rebuild](Point, Point d) {
    scrollBy(*view, -d.y / view->unit);
    rebuild();
  };
  // The wheel's dy already points the way the list moves, so unlike the drag it isn't negated.
  v.list.onScroll = [view, rebuild](double, double dy) {
    scrollBy(*view, dy / view->unit);
    rebuild();
  };
  frame.region(visible, v.list);

  c.save();
  // Without the clip, scrolled rows would paint over the skin around the writing area.
  c.clipRect(Rect{0, 0, W, H});
  double y = -v.scrollOffset;
  c.drawText(header, Point{0, y});
  y += header.size().height + 8;
  c.drawText(question, Point{0, y});
  y += question.size().height + 14;
  // The half unit centres the stroke, so the line fills exactly the 1 unit counted for it.
  c.drawLine(Point{0, y + 0.5}, Point{W, y + 0.5}, Paint::stroke(examDividerColor(), 1));
  y += 1 + 12;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i) y += kRowGap;
    ExamAnswerRowState& st = *v.rows[i];
    const ExamAnswerRow& row = rows[i];
    const double h = rowHeight(*rowTexts[i]);
    paintAnswerRow(c, row, st, *rowTexts[i], Point{0, y});

    // A partly scrolled row takes the pointer only where it is visible; one scrolled out entirely
    // gets an empty rectangle and is not registered below.
    st.placed = toWindow(v, Rect{0, y, W, h}).intersect(visible);
    st.region.cursor = row.enabled ? engine::Cursor::click : engine::Cursor::basic;
    st.region.keepPressOnDrag = true;
    // The reference to the row state stays valid between frames: the vector holds pointers, so its
    // growth moves them and not the states.
    st.region.onEnter = [&st, rebuild] {
      buttons::buttonHoverOn(st);
      rebuild();
    };
    st.region.onExit = [&st, rebuild] {
      buttons::buttonHoverOff(st);
      rebuild();
    };
    st.region.onDown = [&st, rebuild](Point p) {
      buttons::buttonPressOn(st);
      st.downAt = p;
      st.dragged = false;
      rebuild();
    };
    // A drag beyond the tap slop turns the press into scrolling.
    st.region.onDrag = [&st, view, rebuild](Point p, Point d) {
      // Measured from the press point, not per step, so slow drags count too. Once set, dragged
      // lasts until the next press, and moving back to the start doesn't make it a tap again.
      if (!st.dragged && std::hypot(p.x - st.downAt.x, p.y - st.downAt.y) > engine::Stage::kTapSlop) {
        st.dragged = true;
        buttons::buttonPressOff(st);
      }
      if (st.dragged) scrollBy(*view, -d.y / view->unit);
      rebuild();
    };
    // Leaves dragged untouched, because onTap still has to read it.
    auto release = [&st, rebuild] {
      buttons::buttonPressOff(st);
      rebuild();
    };
    st.region.onUp = release;
    st.region.onCancel = release;
    // Copies enabled and onTap, since the row itself lives in a local vector that is gone when the
    // tap arrives.
    st.region.onTap = [&st, enabled = row.enabled, onTap = row.onTap] {
      if (!st.dragged && enabled && onTap) onTap();
    };
    // Copied from the list, so the list's handler must be set before this loop.
    st.region.onScroll = v.list.onScroll;
    if (st.placed.w > 0 && st.placed.h > 0) frame.region(st.placed, st.region);
    y += h;
  }
  c.restore();
  // Requests another frame while a press shift is still moving, otherwise the animation would stop
  // halfway.
  for (size_t i = 0; i < v.rows.size(); ++i)
    if (v.rows[i]->shift.moving()) markNeedsBuild();
}

// Measures the text column and the button together, centres them vertically in the writing area
// and places the button under the last text.
void GameEngineState::buildExamResult(engine::Frame& frame) {
  ExamView& v = *examView;
  Canvas& c = frame.canvas;
  const double W = examContentW(), H = examContentH();
  const int n = static_cast<int>(examQuestionOrder.size()), e = examErrors;
  // One error is allowed: 0 errors give grade 5, 1 gives grade 4, and 2 or more fail.
  const bool passed = e < 2;
  const Color text = examTextColor(), bright = examTextBright();
  const auto centred = wrapping(W, engine::TextAlign::center);

  std::vector<std::pair<std::unique_ptr<TextLayout>, double>> column;  // layout and the gap after it
  auto add = [&](const std::string& s, TextStyle ts, double gapAfter) {
    column.emplace_back(std::make_unique<TextLayout>(s, std::move(ts), centred), gapAfter);
  };
  add(passed ? "ЭКЗАМЕН СДАН" : "ЭКЗАМЕН ПРОВАЛЕН", style(18, text, 400, 4), 18);
  if (passed) {
    TextStyle grade = style(110, bright, 700, 0, 1);
    grade.shadows.push_back({examShadowColor(), Point{0, 0}, 28});
    add(e == 0 ? "5" : "4", grade, 10);
    // With 10 questions and 1 error the line says 9 of 10.
    add(e == 0 ? "Все ответы верны!" : "Правильных: " + std::to_string(n - e) + " из " + std::to_string(n),
        style(22, text, 400, 0, 1.4), 28);
  } else {
    add("Допущено " + std::to_string(e) + " " + game_screen::examErrorWord(e) + " из " + std::to_string(n) + ".",
        style(22, text, 400, 0, 1.4), 8);
    add("Подготовьтесь ещё раз.", style(20, text, 400, 0, 1.4), 28);
  }

  ExamShevronButton button{passed ? "Продолжить" : "Закрыть", [this] { setState([this] { closeExam(); }); },
                           std::nullopt, std::nullopt};
  // Egypt takes the button colours from its skin; for other themes they stay empty and the gold
  // pair is used below.
  if (bgTheme() == "egypt") button.color = text, button.hoverColor = bright;
  ExamShevronButtonState& st = v.button;
  const Color normal = button.color.value_or(kGold), hover = button.hoverColor.value_or(kBrightGold);
  const Color shown = st.hovered ? hover : normal;
  TextStyle labelStyle = style(22, shown, 700, 2);
  if (st.hovered) labelStyle.shadows.push_back({normal.withOpacity(0.8), Point{0, 0}, 18});
  TextLayout label(button.label, labelStyle);
  TextStyle chevronStyle = style(28, shown);
  chevronStyle.family = "Material Icons";
  TextLayout chevron(kIconChevronRight, chevronStyle);
  const double bw = label.size().width + 6 + chevron.size().width;
  const double bh = std::max(label.size().height, chevron.size().height);

  // The gap after the last text separates it from the button, so each gap counts. On a pass the
  // gaps add 18 + 10 + 28 = 56 units.
  double total = bh;
  for (const auto& [layout, gap] : column) total += layout->size().height + gap;
  double y = (H - total) / 2;
  for (const auto& [layout, gap] : column) {
    c.drawText(*layout, Point{0, y});
    y += layout->size().height + gap;
  }

  st.shift.setTarget(st.pressed ? game_screen::kExamPressShift : 0.0);
  const double s = st.shift.value();
  const double bx = (W - bw) / 2;
  // Here y has reached the button's top. Label and chevron are each centred on the taller of the
  // two: with bh 34, a label 26 high is lowered by 4.
  c.drawText(label, Point{bx + s, y + s + (bh - label.size().height) / 2});
  c.drawText(chevron, Point{bx + s + label.size().width + 6, y + s + (bh - chevron.size().height) / 2});
  if (st.shift.moving()) markNeedsBuild();

  // The press shift is left out, so the clickable area stays still while the drawing moves.
  st.placed = toWindow(v, Rect{bx, y, bw, bh});
  buttons::bind(st.region, st, [this] { markNeedsBuild(); }, button.onTap);
  frame.region(st.placed, st.region);
}

}  // namespace orvanta
