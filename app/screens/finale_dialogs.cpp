/*
 * Draws the finale's overlays afresh for each frame: a name entry box, a ten-place score table or
 * its status text, and a corner button. The view structs carry references and callbacks for one
 * build, while pointer regions, tweens and the edited text live in longer-lived objects. The
 * dialogs draw in their own units and map their clickable rectangles through toWindow; the corner
 * button works in window units directly. Text edits funnel into one notifier, so the owner hears
 * of a change and can rebuild. Flags and callbacks of a part must be set before that part is built
 * or registered.
 */
#include "app/screens/finale_dialogs.h"

#include <algorithm>
#include <cmath>

#include "engine/assets.h"
#include "engine/loop.h"
#include "engine/text.h"
#include "engine/text_input.h"

namespace orvanta::finale_screen {

using engine::Affine;
using engine::Color;
using engine::Paint;
using engine::Point;
using engine::Rect;

namespace {

constexpr Color kHeading = Color(0xFF7A2E10);
constexpr Color kInk = Color(0xFF3E2410);
// The colour of kInk at alpha 0x88: for the hint, the empty places of the table and the score line
// of the status.
constexpr Color kFaintInk = Color(0x883E2410);


engine::TextStyle style(double size, Color color, int weight = 400, double spacing = 0) {
  engine::TextStyle s;
  s.family = "Underdog";
  s.size = size;
  s.color = color;
  s.weight = weight;
  s.letterSpacing = spacing;
  return s;
}

// One line in a box, cut with an ellipsis when too long, placed by its measured size (a layout's
// box is its text's own, so the alignment is applied here) and centred vertically.
engine::Size textIn(engine::Canvas& c, const std::string& text, const engine::TextStyle& st, Rect box,
                    engine::TextAlign align) {
  engine::TextOptions o;
  o.maxWidth = std::max(0.0, box.w);
  o.maxLines = 1;
  o.ellipsis = true;
  engine::TextLayout layout(text, st, o);
  const engine::Size s = layout.size();
  // A layout is as wide as its text, so the offset is worked out here: a text 100 wide centred in
  // a box of 704 starts 302 from the box's left edge.
  const double x = align == engine::TextAlign::center  ? box.x + (box.w - s.width) / 2
                   : align == engine::TextAlign::right ? box.right() - s.width
                                                       : box.x;
  c.drawText(layout, Point{x, box.y + (box.h - s.height) / 2});
  return s;
}

// The hint of the empty field, centred; the caret's x: before the hint, where typing begins.
double hint(engine::Canvas& c, Rect inner) {
  const engine::Size s = textIn(c, "Имя героя", style(26, kFaintInk), inner, engine::TextAlign::center);
  // Repeats the centring formula of textIn to find the hint's left edge, then steps 2 back. Change
  // one and the other must follow.
  return inner.x + (inner.w - s.width) / 2 - 2;
}

// The typed text, centred while it fits; a longer one slides left so that the caret stays in the
// field, and is clipped to it. The caret's x.
double typedText(engine::Canvas& c, const TextController& controller, Rect inner) {
  const engine::TextStyle st = style(28, kInk);
  engine::TextLayout whole(controller.text(), st);
  // The part before the caret is measured with the same style as the whole, which gives the
  // caret's distance from the text's left edge.
  const double before = engine::TextLayout(controller.textBeforeCaret(), st).size().width;
  const engine::Size s = whole.size();
  double left = inner.x + (inner.w - s.width) / 2;
  // With an inner width of 440, a text 500 wide and the caret at its end, the shift is clamp(500 -
  // 440 + 2, 0, 60) = 60, so the text's right edge meets the box's. With the caret at the start
  // the shift is 0 and the beginning shows.
  if (s.width > inner.w) left = inner.x - std::clamp(before - inner.w + 2, 0.0, s.width - inner.w);
  c.save();
  c.clipRect(inner.inflated(4));
  c.drawText(whole, Point{left, inner.y + (inner.h - s.height) / 2});
  c.restore();
  // The caret may stand up to 2 units outside the inner box, which the field's border still
  // encloses.
  return std::clamp(left + before + 1, inner.x - 2, inner.right() + 2);
}

}  // namespace

// Counts code points, not bytes, so a multi-byte letter is kept whole or left out. A shorter text
// comes back entire, and n = 0 gives an empty string.
std::string firstCodePoints(std::string_view text, size_t n) {
  std::string out;
  size_t count = 0;
  for (const std::string& ch : engine::codePoints(text)) {
    if (count++ == n) break;
    out += ch;
  }
  return out;
}

// ---- the field's text ----

TextController::TextController(std::string_view initial) { editing_.setText(initial); }

// The single gate to onChanged: an edit that leaves the text as it was stays silent, and an unset
// callback is allowed.
void TextController::changed(bool didChange) {
  if (didChange && onChanged) onChanged();
}

void TextController::setText(std::string_view text) { changed(editing_.setText(text)); }

void TextController::insert(std::string_view typed) { changed(editing_.insert(typed)); }

void TextController::backspace() { changed(editing_.backspace()); }

// Being handled and changing the text are separate results: moving the caret takes the key without
// running onChanged, while the return value still tells the caller that the key was used.
bool TextController::handleKey(const engine::KeyEvent& e) {
  bool didChange = false;
  const bool handled = editing_.handleKey(e, &didChange);
  changed(didChange);
  return handled;
}

int TextController::length() const { return static_cast<int>(editing_.length()); }

// ---- nickname dialog ----

NickParts::NickParts() : save("assets/images/setup_save.png", 262, 65, false, nullptr) {
  field.cursor = engine::Cursor::text;
}

// The regions in parts outlive this struct, so what they capture must outlive it too. The save
// button is set up completely before its own build, which reads enabled for its look and cursor.
void NickDialog::build(engine::Frame& f, const Affine& toWindow, NickParts& parts) const {
  engine::Canvas& c = f.canvas;
  textIn(c, "ВПИШИ СВОЁ ИМЯ В ИСТОРИЮ", style(27, kHeading, 700, 2), Rect{0, 32, kWidth, 34}, engine::TextAlign::center);
  textIn(c, "Твой счёт: " + std::to_string(score), style(22, kInk), Rect{0, 74, kWidth, 26}, engine::TextAlign::center);

  const Rect field = fieldRect();
  c.drawRRect(field, 8, Paint::fill(Color(0x22000000)));
  c.drawRRect(field.inflated(-1), 7, Paint::stroke(Color(0x996B4423), 2));
  const std::string& text = controller.text();
  const Rect inner = field.inflated(-10);
  // Both helpers draw and return the caret's x, so the caret line below needs no knowledge of
  // which one ran.
  const double caretX = text.empty() ? hint(c, inner) : typedText(c, controller, inner);
  if (focusNode.hasFocus) {
    // A caret that blinks twice a second; the scene's ticker keeps frames coming.
    const bool on = (engine::loop().nowMicros() / 500'000) % 2 == 0;
    if (on) c.drawLine(Point{caretX, field.y + 12}, Point{caretX, field.bottom() - 12}, Paint::stroke(kInk, 2));
  }
  // Captures the address of the focus node and not this: the dialog may be a temporary, while the
  // tap arrives after build has returned.
  parts.field.onTap = [fn = &focusNode] {
    fn->hasFocus = true;
    engine::loop().requestFrame();
  };
  f.region(toWindow.mapRect(field), parts.field);

  // Enabled exactly while the trimmed text is not empty, following every change.
  parts.save.enabled = !ScoreService::cleanNick(text).empty();
  parts.save.onTap = onSaved;
  const Rect s = saveRect();
  parts.save.build(f, Point{s.x, s.y}, toWindow);
}

// ---- score board ----

void ScoreBoardView::build(engine::Frame& f, const Affine& toWindow, engine::PointerRegion& retry) const {
  // A table wins over the status text, whatever sending and errorText hold.
  textIn(f.canvas, "ЛУЧШИЕ ИГРОКИ", style(21, kHeading, 700, 3), Rect{0, 2, kWidth, 26}, engine::TextAlign::center);
  if (table)
    rows(f.canvas, *table);
  else
    status(f, toWindow, retry);
}

void ScoreBoardView::rows(engine::Canvas& c, const ScoreTable& t) const {
  // The player's own row is added only when the ten do not already show it.
  const bool extra = t.me.has_value() && !t.inTop;
  // Both heights fill the area's 201 units: ten rows of 20.1, or ten of 192/11 (about 174.5) plus
  // 4 to the divider, 5 below it and an eleventh row of about 17.5.
  const double h = rowHeight(extra);
  const Rect a = area();
  // Marks stacked on a letter (a name with dozens of accents) reach far above their line: every
  // row stays inside the panel and its own band.
  c.save();
  c.clipRect(a);
  for (int i = 1; i <= 10; ++i) {
    // A place beyond the end of the list gets a null entry, so ten numbered rows appear even for a
    // short table.
    const ScoreEntry* e = static_cast<size_t>(i) <= t.top.size() ? &t.top[static_cast<size_t>(i - 1)] : nullptr;
    row(c, Rect{a.x, a.y + (i - 1) * h, a.w, h}, i, e);
  }
  if (extra) {
    const double dividerY = a.y + 10 * h + 4;
    c.drawRect(Rect{a.x, dividerY, a.w, 1}, Paint::fill(Color(0x666B4423)));
    row(c, Rect{a.x, dividerY + 5, a.w, h}, t.me->rank, &*t.me);
  }
  c.restore();
}

void ScoreBoardView::row(engine::Canvas& c, Rect box, int place, const ScoreEntry* entry) {
  c.save();
  // Two units of slack above and below leave room for strokes that pass the band, while taller
  // marks are cut.
  c.clipRect(Rect{box.x, box.y - 2, box.w, box.h + 4});
  // Text follows the row height: about 15.7 in a row of 20.1 and 13.6 in the smaller one.
  const double size = 0.78 * box.h;
  const Color color = !entry ? kFaintInk : entry->isMe ? kHeading : kInk;
  engine::TextStyle st = style(size, color, entry && entry->isMe ? 700 : 400);
  st.shadows = {engine::TextShadow{Color(0x55FFF4D8), Point{0.8, 0.8}, 1.5}};
  textIn(c, std::to_string(place) + ".", st, Rect{box.x, box.y, 46, box.h}, engine::TextAlign::right);
  const double nickLeft = box.x + 46 + 10;
  // The name gets what remains between 56 units for the place and 110 for the score: 427 of the
  // area's 593. textIn shortens a longer one with an ellipsis.
  const Rect nick{nickLeft, box.y, std::max(0.0, box.right() - 110 - nickLeft), box.h};
  // A server may send a name of any length: only what can show is laid out.
  const std::string name = entry ? firstCodePoints(entry->nick, 96) : "—";
  textIn(c, name, st, nick, engine::TextAlign::left);
  if (entry)
    textIn(c, std::to_string(entry->score), st, Rect{box.right() - 110, box.y, 110, box.h}, engine::TextAlign::right);
  c.restore();
}

void ScoreBoardView::status(engine::Frame& f, const Affine& toWindow, engine::PointerRegion& retry) const {
  engine::Canvas& c = f.canvas;
  const Rect a = area();
  const std::string main =
      sending ? "Отправляем результат…" : errorText ? *errorText : std::string("Таблица рекордов недоступна");
  engine::TextOptions wrap;
  wrap.maxWidth = a.w;
  wrap.align = engine::TextAlign::center;
  wrap.maxLines = 2;
  wrap.ellipsis = true;
  engine::TextLayout mainLine(main, style(20, kInk), wrap);
  engine::TextOptions line;
  line.maxWidth = a.w;
  line.maxLines = 1;
  line.ellipsis = true;
  engine::TextLayout scoreLine("Твой счёт: " + std::to_string(score), style(18, kFaintInk), line);
  engine::TextLayout link("Повторить", style(20, kHeading, 700));

  double total = mainLine.size().height + 8 + scoreLine.size().height;
  // The link counts towards the height only when it will be drawn, so the block is centred with or
  // without it.
  if (!sending) total += 10 + link.size().height;
  // A block taller than the area starts at its top and does not climb into the heading.
  double y = a.y + std::max(0.0, (a.h - total) / 2);
  // Layouts measure their text's own box: each is centred by its width.
  c.drawText(mainLine, Point{a.x + (a.w - mainLine.size().width) / 2, y});
  y += mainLine.size().height + 8;
  c.drawText(scoreLine, Point{a.x + (a.w - scoreLine.size().width) / 2, y});
  y += scoreLine.size().height + 10;
  // Leaving here skips the region as well as the drawing, so no retry can be clicked during a
  // post.
  if (sending) return;
  const Rect linkRect{a.x + (a.w - link.size().width) / 2, y, link.size().width, link.size().height};
  c.drawText(link, Point{linkRect.x, linkRect.y});
  c.drawLine(Point{linkRect.x, linkRect.bottom() - 1}, Point{linkRect.right(), linkRect.bottom() - 1},
             Paint::stroke(kHeading, 1.5));
  retry.cursor = engine::Cursor::click;
  retry.onTap = onRetry;
  f.region(toWindow.mapRect(linkRect), retry);
}

// ---- the menu button ----

FinaleButtonState::FinaleButtonState() {
  buttons::BindOptions o;
  o.withPress = false;
  o.cursor = engine::Cursor::click;
  // The callbacks capture this, so the object must keep its address; copying is deleted for that
  // reason.
  buttons::bind(region, *this, [this] {
    hover_.setTarget(hovered ? 1.0 : 0.0);
    engine::loop().requestFrame();
  }, [this] {
    if (onTap_) onTap_();
  }, o);
}

void FinaleButtonState::build(engine::Frame& f, const FinaleButton& widget, Point bottomRight) {
  // The widget is passed anew for each build, so its callback is copied for taps that come between
  // builds.
  onTap_ = widget.onTap;
  hover_.setTarget(hovered ? 1.0 : 0.0);
  const double t = hover_.value();
  // A size that is zero, negative, infinite or NaN falls back to 22, since the padding below is
  // computed from it too.
  const double fs = widget.fontSize > 0 && std::isfinite(widget.fontSize) ? widget.fontSize : 22;
  engine::TextLayout text(widget.label,
                          style(fs, engine::lerpColor(Color(0xFFFFD700), Color(0xFFFFF0B0), t), 400, 1.5));
  // The padding grows with the font: 1.1 sizes on each side and half a size above and below, so
  // 24.2 and 11 at size 22. The text position below uses the same shares.
  const double w = text.size().width + 2.2 * fs, h = text.size().height + fs;
  rect_ = Rect{bottomRight.x - w, bottomRight.y - h, w, h};
  f.canvas.drawRRect(rect_, 8, Paint::fill(engine::lerpColor(Color(0xCC1A1008), Color(0xEE2A1800), t)));
  f.canvas.drawRRect(rect_.inflated(-1), 7,
                     Paint::stroke(engine::lerpColor(Color(0x88FFD700), Color(0xFFFFD700), t), 2));
  f.canvas.drawText(text, Point{rect_.x + 1.1 * fs, rect_.y + 0.5 * fs});
  // The rectangle is already in window units, so it is registered without mapping.
  f.region(rect_, region);
}

}  // namespace orvanta::finale_screen
