// The heads-up display: the chapter's bar across the top with the hearts and the total score, the
// level's title and the buttons of the moment; and the row of spears the Roman player carries.
#include "app/screens/game_screen/hud/hud.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "app/data/level_progress.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/painter/game_painter.h"
#include "engine/text.h"

namespace orvanta {

namespace {

using engine::Canvas;
using engine::Color;
using engine::Paint;
using engine::Point;
using engine::Rect;
using engine::TextLayout;
using engine::TextStyle;
using game_screen::HudButton;
using game_screen::HudButtonState;
using game_screen::StatusLayout;

constexpr Color kBlack(0xFF000000);
constexpr Color kLightGold(0xFFFFE9A8);
constexpr Color kBrightGold(0xFFFFE866);
constexpr Color kHeartRed(0xFFF44336);

// Material Icons code points.
constexpr const char* kIconHeart = "\uE87D";
constexpr const char* kIconHeartOutline = "\uE87E";
constexpr const char* kIconStar = "\uE838";
constexpr const char* kIconClose = "\uE5CD";
constexpr const char* kIconExit = "\uE879";

// Constexpr like layoutOf, so the layout table below is filled at compile time.
constexpr Rect rectOf(contracts::Box b) { return Rect{b.x, b.y, b.w, b.h}; }
constexpr StatusLayout layoutOf(const contracts::HudZones& z) {
  return {rectOf(z.hearts), rectOf(z.title), rectOf(z.buttons)};
}

// Indexed by chapter number minus one; statusLayout() relies on this order.
constexpr StatusLayout kStatusLayouts[4] = {
    layoutOf(contracts::kHudZones[0]),
    layoutOf(contracts::kHudZones[1]),
    layoutOf(contracts::kHudZones[2]),
    layoutOf(contracts::kHudZones[3]),
};

// Levels 1-5 have no map or time-scale buttons.
constexpr int kLastLevelWithoutMaps = 5;

// Button insides, in bar pixels (times the factor).
constexpr double kButtonPadX = 5, kButtonPadY = 5, kButtonGap = 6, kButtonRadius = 8;
constexpr double kPictureIcon = 26, kGlyphIcon = 24, kLabelSize = 17;
// Gap between neighbouring buttons when they are packed at the zone's right end; spread buttons
// get a computed gap instead.
constexpr double kTightGap = 12;

// Unlike the bar's sizes, these are used as they stand in screen units: buildSpearHud does not
// multiply them by the width factor.
constexpr double kSpearRowHeight = 160, kSpearGap = 4, kSpearTop = 84, kSpearRight = 16;

TextStyle glyphStyle(double size, Color color) {
  TextStyle s;
  s.family = "Material Icons";
  s.size = size;
  s.color = color;
  return s;
}

// The shadow has no offset, so its blur surrounds the letters evenly and keeps the gold text
// readable on the bar picture.
TextStyle shadowedText(double size, int weight, double shadowBlur) {
  TextStyle s;
  s.size = size;
  s.weight = weight;
  s.color = kLightGold;
  s.shadows = {engine::TextShadow{kBlack, Point{0, 0}, shadowBlur}};
  return s;
}

// Draws a laid-out text with its box centred on a point.
void drawCentred(Canvas& c, const TextLayout& l, Point centre) {
  c.drawText(l, Point{centre.x - l.size().width / 2, centre.y - l.size().height / 2});
}

// Scaling the origin along with the size is enough to map a zone to the screen because the bar
// picture starts at (0, 0).
Rect scaled(Rect r, double k) { return Rect{r.x * k, r.y * k, r.w * k, r.h * k}; }

// The level's number and title, centred in the zone and shrunk (never enlarged) to fit it.
void paintTitle(Canvas& c, const std::string& text, Rect zone) {
  // Laid out at a fixed size of 30 that ignores the bar's factor; the canvas scale below does the
  // fitting. A 600 x 36 text in a 450 x 40 zone gets k = min(1, 0.75, 1.11) = 0.75.
  TextLayout title(text, shadowedText(30, 700, 4));
  const engine::Size s = title.size();
  // An empty layout would divide by zero in the next step, and an empty zone would scale the text
  // to nothing.
  if (s.width <= 0 || s.height <= 0 || zone.isEmpty()) return;
  const double k = std::min({1.0, zone.w / s.width, zone.h / s.height});
  const Point centre = zone.center();
  // The origin moves to the zone's centre before scaling, so the text shrinks around that centre
  // and not towards the screen's corner.
  c.save();
  c.translate(centre.x, centre.y);
  c.scale(k, k);
  c.drawText(title, Point{-s.width / 2, -s.height / 2});
  c.restore();
}

double iconSize(const HudButton& b) { return (b.picture.empty() ? kGlyphIcon : kPictureIcon) * b.factor; }

// Shared by measured() and paintButton(), so the width reserved for a label is the width it is
// drawn with.
TextLayout buttonLabel(const HudButton& b) { return TextLayout(b.label, shadowedText(kLabelSize * b.factor, 600, 3)); }

// Takes the button by value and returns it with its size filled in. The width is padding, icon,
// gap, label, padding: at factor 1 a glyph button with a label 50 wide comes to 5 + 24 + 6 + 50 +
// 5 = 90. The taller of icon and label sets the height. paintButton() places the parts by the same
// sums, so both must change together.
HudButton measured(HudButton b) {
  const double f = b.factor;
  const TextLayout label = buttonLabel(b);
  const double icon = iconSize(b);
  b.size = {kButtonPadX * f + icon + kButtonGap * f + label.size().width + kButtonPadX * f,
            std::max(icon, label.size().height) + 2 * kButtonPadY * f};
  return b;
}

// Paints one button and registers its pointer target in the same pass. It writes the tooltip only
// when this button is hovered, so the caller must clear the old one before the pass.
void paintButton(engine::Frame& frame, HudButton& b, Rect r, std::optional<game_screen::HudTooltip>& tooltip,
                 const std::function<void()>& rebuild) {
  Canvas& c = frame.canvas;
  // The HudButton lives for one build, while the press handler below outlives it. The handler
  // therefore captures this longer-lived state and never the button itself.
  HudButtonState& st = *b.state;
  const double f = b.factor, radius = kButtonRadius * f;

  Paint glow = Paint::fill(kLightGold.withOpacity(0.12));
  glow.blurSigma = engine::blurRadiusToSigma(8 * f);
  c.drawRRect(r, radius, glow);
  c.drawRRect(r, radius, Paint::fill(kBlack.withOpacity(0.35)));
  if (st.region.hovered()) c.drawRRect(r, radius, Paint::fill(kLightGold.withOpacity(0.18)));
  if (st.region.pressed()) {
    c.drawRRect(r, radius, Paint::fill(kLightGold.withOpacity(0.10)));
    // The splash spreads from the press over the whole button.
    const Point at{std::clamp(st.pressAt.x, r.left(), r.right()), std::clamp(st.pressAt.y, r.top(), r.bottom())};
    // Distance to the farthest corner, so the circle covers the whole button wherever the press
    // fell. In a 90 x 34 button pressed at (10, 10) it is hypot(80, 24), about 83.5. The press
    // point was clamped into the box first, because the button may have been placed elsewhere
    // since.
    const double reach = std::hypot(std::max(at.x - r.left(), r.right() - at.x),
                                    std::max(at.y - r.top(), r.bottom() - at.y));
    c.save();
    // Without the clip the circle would run past the rounded corners and over the neighbouring
    // buttons.
    c.clipRRect(r, radius);
    c.drawCircle(at, reach, Paint::fill(kLightGold.withOpacity(0.30)));
    c.restore();
  }
  c.drawRRect(r, radius, Paint::stroke(kLightGold.withOpacity(0.55), 1.2));

  const double icon = iconSize(b);
  const double mid = r.center().y;
  const Rect iconBox{r.x + kButtonPadX * f, mid - icon / 2, icon, icon};
  if (!b.picture.empty())
    st.icon.paint(c, b.picture, iconBox, 1.0, engine::FilterQuality::medium);
  else
    drawCentred(c, TextLayout(b.glyph, glyphStyle(icon, kLightGold)), iconBox.center());
  const TextLayout label = buttonLabel(b);
  c.drawText(label, Point{iconBox.right() + kButtonGap * f, mid - label.size().height / 2});

  // The handlers are set anew in each build, so a tap runs the action made for the current level
  // and overlays. Hover and press changes ask for a rebuild because the highlight, the splash and
  // the tooltip are drawn from the region's state during a build.
  st.placed = r;
  st.region.cursor = engine::Cursor::click;
  st.region.onEnter = rebuild;
  st.region.onExit = rebuild;
  st.region.onDown = [&st, rebuild](Point p) {
    st.pressAt = p;
    rebuild();
  };
  st.region.onUp = rebuild;
  st.region.onCancel = rebuild;
  st.region.onTap = b.action;
  frame.region(r, st.region);
  if (st.region.hovered()) tooltip = game_screen::HudTooltip{b.tooltip, r};
}

// A small dark label under the hovered button, kept on the screen.
void paintTooltip(Canvas& c, engine::Size screen, const game_screen::HudTooltip& tip) {
  TextStyle st;
  st.size = 12;
  st.color = Color(0xFFFFFFFF);
  TextLayout text(tip.text, st);
  const double w = text.size().width + 16, h = text.size().height + 8;
  // The inner max keeps the upper bound from falling below zero on a screen narrower than the
  // label, which std::clamp does not allow. On an 800 wide screen a 120 wide label under a button
  // centred at 770 would start at 710 and is moved to 680.
  const double x = std::clamp(tip.anchor.center().x - w / 2, 0.0, std::max(0.0, screen.width - w));
  const Rect box{x, tip.anchor.bottom() + 6, w, h};
  c.drawRRect(box, 4, Paint::fill(Color(0xE6303030)));
  c.drawText(text, Point{box.x + 8, box.y + 4});
}

}  // namespace

// ---- chapter tables ----

int GameEngineState::statusChapter() const {
  // Boundaries are inclusive: level 5 is chapter 1, 6 and 19 are chapter 2, 20 and 37 are chapter
  // 3, and from 38 on it is chapter 4. The result stays within 1 to 4, as the layout table needs.
  const int n = widget.levelInfo.number;
  return n <= 5 ? 1 : n <= 19 ? 2 : n <= 37 ? 3 : 4;
}

std::string GameEngineState::statusAsset() const {
  return "assets/images/" + std::to_string(statusChapter()) + "_status.png";
}

const StatusLayout& GameEngineState::statusLayout() const { return kStatusLayouts[statusChapter() - 1]; }

namespace {

// The era of the level's map and time scale: 2, 3 or 4 (chapter 1 shows no such buttons and
// shares chapter 2's pictures).
int mapEra(int level) { return level <= 19 ? 2 : level <= 37 ? 3 : 4; }

// Asked for both the picture and its tooltip in the last era, so the two cannot disagree about
// which map is shown.
bool romanEmpireMap(int level) {
  switch (level) {
    case 42: case 43: case 46: case 47: case 48: case 49: case 52: case 53: return true;
    default: return false;
  }
}

}  // namespace

// Levels 17 and 18 have a map of their own within era 2, and era 3 changes maps after level 22.
std::string GameEngineState::chapterMapAsset() const {
  const int n = widget.levelInfo.number;
  switch (mapEra(n)) {
    case 2: return n == 17 || n == 18 ? "assets/images/2_map2.png" : "assets/images/2_map.png";
    case 3: return n <= 22 ? "assets/images/3_map_1.png" : "assets/images/3_map_2.png";
    default: return romanEmpireMap(n) ? "assets/images/4_map_2.png" : "assets/images/4_map_1.png";
  }
}

std::string GameEngineState::chapterMapTooltip() const {
  const int n = widget.levelInfo.number;
  switch (mapEra(n)) {
    case 2: return "Карта Древнего Востока";
    case 3: return "Карта Древней Греции";
    default: return romanEmpireMap(n) ? "Карта Римской империи" : "Карта Италии";
  }
}

std::string GameEngineState::chapterTimeAsset() const {
  return "assets/images/" + std::to_string(mapEra(widget.levelInfo.number)) + "_time.png";
}

std::string GameEngineState::chapterTimeTooltip() const {
  switch (mapEra(widget.levelInfo.number)) {
    case 2: return "Шкала времени Древнего Востока";
    case 3: return "Шкала времени Древней Греции";
    default: return "Шкала времени Древнего Рима";
  }
}

int GameEngineState::totalScoreShown() const {
  // Added in 64 bits and then clamped, so a sum beyond the int range stops at its limit instead of
  // wrapping: 2,000,000,000 + 500,000,000 shows 2,147,483,647. This level is left out of the
  // stored total because its running score is added here.
  const int64_t sum = int64_t(LevelProgress::totalScoreExcept(widget.levelInfo.number)) + score;
  return int(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// ---- bar ----

void GameEngineState::buildHud(engine::Frame& frame) {
  // Cleared before the width check, so no earlier tooltip survives a build that draws no buttons.
  // hudRightPanel() may set it again and buildSpearHud() draws it, so buildHud() has to run first.
  hudTooltip.reset();
  const double width = frame.size.width;
  if (width <= 0) return;
  // Width alone sets the factor, and the bar's height follows it. With a bar picture 1672 wide, a
  // screen 836 wide gives 0.5.
  const double b = width / game_screen::kHudDesignWidth;
  hudBarPicture.paint(frame.canvas, statusAsset(), Rect{0, 0, width, game_screen::kHudDesignHeight * b}, 1.0,
                      engine::FilterQuality::medium);
  const StatusLayout& layout = statusLayout();
  hudLeftPanel(frame, scaled(layout.leftZone, b), b);
  paintTitle(frame.canvas, std::to_string(widget.levelInfo.number) + ". " + widget.levelInfo.title,
             scaled(layout.titleZone, b));
  hudRightPanel(frame, scaled(layout.rightZone, b), widget.levelInfo.number > kLastLevelWithoutMaps, b);
}

void GameEngineState::hudLeftPanel(engine::Frame& frame, Rect zone, double factor) {
  Canvas& c = frame.canvas;
  const double mid = zone.center().y;
  const double heart = 28 * factor;
  // Five hearts are drawn whatever hp holds: above 5 they are all full, at 0 or below all
  // outlines. At factor 1 the third is centred 28 * 2.5 = 70 from the zone's left edge.
  for (int i = 0; i < 5; ++i) {
    const bool full = i < hp;
    TextLayout glyph(full ? kIconHeart : kIconHeartOutline,
                     glyphStyle(heart, full ? kHeartRed : kHeartRed.withOpacity(0.35)));
    drawCentred(c, glyph, Point{zone.x + heart * (i + 0.5), mid});
  }

  // The star and the total stand at the zone's right end.
  TextLayout total(std::to_string(totalScoreShown()), shadowedText(22 * factor, 700, 3));
  // Anchored on the right, so a longer number grows to the left and pushes the star ahead of it.
  const double totalX = zone.right() - total.size().width;
  c.drawText(total, Point{totalX, mid - total.size().height / 2});
  const double star = 24 * factor;
  drawCentred(c, TextLayout(kIconStar, glyphStyle(star, kLightGold)), Point{totalX - 6 * factor - star / 2, mid});
}

// ---- buttons ----

HudButton GameEngineState::hudStatusButton(HudButtonState& state, std::string picture, std::string label,
                                           std::string tooltip, std::function<void()> action, double factor) {
  // The glyph stays empty and the picture is set, which is how iconSize() and paintButton() tell
  // the two kinds of button apart.
  return measured(HudButton{&state, std::move(picture), "", std::move(label), std::move(tooltip), std::move(action),
                            factor, {}});
}

HudButton GameEngineState::hudIconButton(HudButtonState& state, std::string glyph, std::string label,
                                         std::string tooltip, std::function<void()> action, double factor) {
  return measured(HudButton{&state, "", std::move(glyph), std::move(label), std::move(tooltip), std::move(action),
                            factor, {}});
}

void GameEngineState::leaveLevel() {
  // The result is a bool because a side level's opener awaits one; leaving this way reports false.
  if (mounted() && route()) navigator().popRoute(route(), std::any(false));
}

void GameEngineState::hudRightPanel(engine::Frame& frame, Rect zone, bool showMapButtons, double factor) {
  const std::string exitTip = "На карту (Esc)";
  auto exit = [this] { leaveLevel(); };

  // At the zone's right end with small gaps, or spread evenly over the zone.
  enum class Arrange { end, spread };
  // Set by buttonsAt() as a side effect and read by widthOf(), so the buttons must be built before
  // they are measured together.
  Arrange arrange = Arrange::end;
  // Builds the buttons of the moment at factor f. An open scroll list or picture comes before the
  // exam, so its close button is offered first and the exam's exit button returns once it is
  // closed.
  auto buttonsAt = [&](double f) {
    std::vector<HudButton> out;
    if (scrollListOpen || fullscreenImage) {
      out.push_back(hudIconButton(hudCloseButton, kIconClose, "Закрыть", "Закрыть оверлей", [this] {
        setState([this] {
          scrollListOpen = false;
          fullscreenImage.reset();
          activeScroll.reset();
        });
        engine::unawaited(stopScrollVoice());
      }, f));
    } else if (examOpen) {
      out.push_back(hudIconButton(hudExitButton, kIconExit, "Выйти", exitTip, exit, f));
    } else {
      out.push_back(hudStatusButton(hudScrollsButton, "assets/images/icon_svitok.png",
                                    std::to_string(scrollsGot) + "/" + std::to_string(scrollsTotal), "Свитки",
                                    [this] {
                                      setState([this] {
                                        scrollListOpen = true;
                                        activeScroll.reset();
                                      });
                                      engine::unawaited(stopScrollVoice());
                                    },
                                    f));
      if (showMapButtons) {
        out.push_back(hudStatusButton(hudMapButton, "assets/images/icon_map.png", "Карта", chapterMapTooltip(),
                                      [this, picture = chapterMapAsset()] { setState([&] { fullscreenImage = picture; }); },
                                      f));
        out.push_back(hudStatusButton(hudTimeButton, "assets/images/icon_time.png", "Время", chapterTimeTooltip(),
                                      [this, picture = chapterTimeAsset()] { setState([&] { fullscreenImage = picture; }); },
                                      f));
      }
      out.push_back(hudIconButton(hudExitButton, kIconExit, "Выйти", widget.levelFile ? "Назад на уровень" : exitTip,
                                  exit, f));
      arrange = showMapButtons ? Arrange::spread : Arrange::end;
    }
    return out;
  };

  auto widthOf = [&](const std::vector<HudButton>& bs, double f) {
    // Packed buttons count their gaps, spread ones only their own widths. The empty check matters
    // because size() - 1 is unsigned and would wrap.
    double w = arrange == Arrange::end && !bs.empty() ? kTightGap * f * double(bs.size() - 1) : 0;
    for (const HudButton& b : bs) w += b.size.width;
    return w;
  };

  std::vector<HudButton> buttons = buttonsAt(factor);
  double f = factor;
  // Buttons that would spill out of the zone are made smaller instead.
  if (const double w = widthOf(buttons, f); w > zone.w && w > 0) {
    // Widths and gaps are proportional to the factor, so the overflow ratio gives the new one: 500
    // needed in a zone of 400 turns factor 1 into 0.8. The buttons are rebuilt because their sizes
    // were measured at the old factor.
    f = factor * zone.w / w;
    buttons = buttonsAt(f);
  }

  const double used = widthOf(buttons, f);
  // One more gap than buttons, so the outer margins equal the inner gaps: four buttons using 480
  // of 600 leave 120 / 5 = 24 each.
  const double spacing =
      arrange == Arrange::spread ? std::max(0.0, (zone.w - used) / double(buttons.size() + 1)) : 0;
  double x = arrange == Arrange::spread ? zone.x + spacing : zone.right() - used;
  const double mid = zone.center().y;
  auto rebuild = [this] { markNeedsBuild(); };
  for (HudButton& b : buttons) {
    paintButton(frame, b, Rect{x, mid - b.size.height / 2, b.size.width, b.size.height}, hudTooltip, rebuild);
    x += b.size.width + (arrange == Arrange::spread ? spacing : kTightGap * f);
  }
}

// ---- spear row ----

void GameEngineState::buildSpearHud(engine::Frame& frame) {
  Canvas& c = frame.canvas;
  const int n = std::clamp(spearCount, 0, 9);
  const engine::ImageRef& picture = spearItemImage;
  // The height check also guards the division that derives the width from the picture's
  // proportions.
  if (isRomanLevel() && n > 0 && picture && picture->width() > 0 && picture->height() > 0) {
    const double h = kSpearRowHeight, w = picture->width() * kSpearRowHeight / picture->height();
    // The sine is mapped to 0..1 first, so the opacity swings between 0.35 and 0.90, once per 2π/3
    // (about 2.1) units of foliageAnimTime.
    const double glowOpacity = 0.35 + 0.55 * (0.5 + 0.5 * std::sin(3 * foliageAnimTime));
    Paint glow = Paint::fill(kBrightGold.withOpacity(glowOpacity));
    glow.blurSigma = engine::blurRadiusToSigma(16);
    // Left edge of a right-aligned row of n pictures and n - 1 gaps. Three spears 40 wide on a
    // 1000 wide screen start at 1000 - 16 - 128 = 856.
    double x = frame.size.width - kSpearRight - (n * w + (n - 1) * kSpearGap);
    for (int i = 0; i < n; ++i, x += w + kSpearGap) {
      const Rect r{x, kSpearTop, w, h};
      c.drawRect(r.inflated(3), glow);
      c.drawImage(*picture, r, game_painter::picturePaint(true));
    }
  }
  // The spear row is the last layer: the HUD's tooltip goes over it.
  if (hudTooltip) paintTooltip(c, frame.size, *hudTooltip);
}

}  // namespace orvanta
