// Reading scrolls on screen: the scroll plate (the culture's dialog picture with the scroll's title
// and text in its picture font, its picture and its buttons), the stone tablet that shows the
// scroll just picked up, and the list of every scroll collected so far.
#include "app/screens/game_screen/scrolls/scroll_views.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "app/contracts/picture_contracts.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "engine/assets.h"
#include "engine/cairo_canvas.h"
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
using game_screen::PlateButton;
using game_screen::PlateButtonState;
using game_screen::PlateState;

constexpr Color kBlack(0xFF000000);
constexpr Color kWhite(0xFFFFFFFF);
constexpr Color kGold(0xFFFFD700);
constexpr Color kBrightGold(0xFFFFE866);
constexpr Color kButtonBrown(0xFF5A2E0C);
constexpr Color kButtonAccent(0xFF8B4A1F);

// Material Icons code points.
constexpr const char* kIconBoxTicked = "\uE834";
constexpr const char* kIconBoxEmpty = "\uE835";
constexpr const char* kIconPlay = "\uE037";
constexpr const char* kIconStop = "\uE047";
constexpr const char* kIconClose = "\uE5CD";

// Every size of a plate is a multiple of this share of the dialog picture's height.
constexpr double kUnitDivisor = 1305;
constexpr double kHudDesignWidth = contracts::kHudBarW, kHudDesignHeight = contracts::kHudBarH;
// Window pixels, unlike the sizes inside a plate, so the gap does not shrink with the plates.
constexpr double kListGap = 24;
constexpr int64_t kPressMicros = 80'000;

// Sizes and the writing area (cl, ct, cw, ch) are in the dialog picture's own pixels, the units a
// plate is laid out in.
struct Skin {
  std::string asset;
  double texW, texH, cl, ct, cw, ch;
  Color text;
};

// A theme's dialog skin: the picture and writing area the contracts give, and the text colour.
Skin skinOf(const std::string& theme) {
  const contracts::DialogSkin& d = contracts::dialogSkin(theme);
  // The colour follows the theme of the skin found, not the name asked for, so it fits the
  // picture. Themes not listed below keep gold.
  Color text = kGold;
  if (d.theme == "china") text = Color(0xFF1A0A00);
  else if (d.theme == "india") text = kBlack;
  else if (d.theme == "egypt") text = Color(0xFF5A2E0C);
  else if (d.theme == "mesopotamia") text = Color(0xFF2A1404);
  else if (d.theme == "rome") text = Color(0xFF4A2A0E);
  // The size is taken from the contract and not from the loaded picture, so a plate can be laid
  // out before its picture is there.
  return Skin{"assets/images/" + std::string(d.file) + ".png", d.width, d.height, d.writing.x, d.writing.y,
              d.writing.w, d.writing.h, text};
}

TextStyle glyphStyle(double size, Color color) {
  TextStyle s;
  s.family = "Material Icons";
  s.size = size;
  s.color = color;
  return s;
}

// Measuring and painting share this style. A change of weight or spacing made elsewhere would
// leave labels wider than their buttons; colour has no part in the size.
TextStyle labelStyle(double size, Color color) {
  TextStyle s;
  s.size = size;
  s.weight = 700;
  s.letterSpacing = 2;
  s.color = color;
  return s;
}

// Maps plate pixels to window pixels: the plate is drawn scaled uniformly into its box.
struct Placement {
  Rect box;
  // Window pixels per plate pixel.
  double k;
  std::optional<Rect> clip;  // window area the plate is seen through (the list's strip)
  Rect toWindow(Rect r) const { return Rect{box.x + r.x * k, box.y + r.y * k, r.w * k, r.h * k}; }
  // Pointer regions are handed over in window pixels, so they must be converted here although the
  // drawing relies on the canvas transform. With a box at x = 100 and k = 0.5, a plate x of 40
  // becomes 120. What the clip hides takes no presses, and a fully hidden region is not
  // registered.
  void place(engine::Frame& frame, Rect local, engine::PointerRegion& target) const {
    Rect r = toWindow(local);
    if (clip) r = r.intersect(*clip);
    if (!r.isEmpty()) frame.region(r, target);
  }
};

// Draws one button in plate pixels and connects its pointer region. The handlers keep a reference
// to st, so the state has to outlive this build and stay at its address; the button itself may be
// a temporary, since its tap action is copied.
void paintPlateButton(engine::Frame& frame, const PlateButton& b, PlateButtonState& st, Rect local,
                      const Placement& at, const std::function<void()>& rebuild) {
  Canvas& c = frame.canvas;
  const double f = b.fontSize;
  const Color base = b.color.value_or(kGold);
  const bool hovered = st.hovered();
  const Color accent = hovered || b.active ? b.accentColor.value_or(kBrightGold) : base;

  // Made on the first paint and then kept. A new controller at each build would lose the running
  // press, and a second addListener would rebuild twice per step.
  if (!st.press) {
    st.press = std::make_unique<engine::AnimationController>(kPressMicros);
    st.press->addListener(rebuild);
  }
  // A pressed button sinks right and down by up to 0.09 of the font size, about 2 plate pixels at
  // 22. The pointer region below uses the unshifted rectangle, so the button does not slip from
  // under the pointer.
  const double shift = 0.09 * f * st.press->value();
  const Rect r{local.x + shift, local.y + shift, local.w, local.h};
  const double radius = 0.45 * f;

  const double alpha = b.active ? 0.55 : 0.35;
  // A bright base gets a dark backing and a dark base a light one. Gold has a luminance near 0.70
  // and takes black; the button brown has about 0.04 and takes white.
  const Color fill = game_screen::luminance(base) >= 0.35 ? kBlack.withOpacity(alpha) : kWhite.withOpacity(alpha);
  if (hovered) {
    Paint glow = Paint::fill(base.withOpacity(0.55));
    glow.blurSigma = engine::blurRadiusToSigma(0.8 * f);
    c.drawRRect(r, radius, glow);
  }
  c.drawRRect(r, radius, Paint::fill(fill));
  // A stroke is centred on its path, so the path moves in by half the border to keep the outer
  // edge on the button's edge.
  const double border = 0.09 * f;
  c.drawRRect(r.inflated(-border / 2), radius, Paint::stroke(accent, border));

  const double mid = r.center().y;
  TextLayout icon(b.icon, glyphStyle(b.iconSize, accent));
  // These paddings are the ones plateButtonSize adds up. Changing one place alone pushes the label
  // off balance or out of the button.
  const double iconX = r.x + 0.7 * f;
  c.drawText(icon, Point{iconX + (b.iconSize - icon.size().width) / 2, mid - icon.size().height / 2});
  TextLayout label(b.label, labelStyle(f, accent));
  c.drawText(label, Point{iconX + b.iconSize + 0.35 * f, mid - label.size().height / 2});

  // The full rectangle, not cut by the list's strip, in contrast to the region placed at the end.
  st.placed = at.toWindow(local);
  st.region.cursor = engine::Cursor::click;
  // Hovering is read while building, so entering and leaving must ask for a new build to show the
  // change.
  st.region.onEnter = rebuild;
  st.region.onExit = rebuild;
  st.region.onDown = [&st](Point) { st.press->forward(); };
  st.region.onUp = [&st] { st.press->reverse(); };
  // A press that ends without a tap has to release the button as well, or it would stay sunken.
  st.region.onCancel = [&st] { st.press->reverse(); };
  st.region.onTap = b.onTap;
  at.place(frame, local, st.region);
}

// The height of the bar the overlays leave free at the top.
double hudBarHeight(engine::Size screen) { return screen.width * kHudDesignHeight / kHudDesignWidth; }

}  // namespace

namespace game_screen {

// Undoes the sRGB curve for each channel before weighting, so the result runs from 0 for black to
// 1 for white. Alpha is ignored.
double luminance(Color c) {
  auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.r()) + 0.7152 * lin(c.g()) + 0.0722 * lin(c.b());
}

// Finds the part of the box where the drawn picture surely hides what lies beneath. No result
// means that no such part is known, and fillAround then fills the whole area.
std::optional<Rect> opaqueInside(const engine::Image& picture, Rect box, const engine::Affine& toDevice) {
  // Only a plain scale and shift map the box onto whole device pixels.
  if (toDevice.yx != 0 || toDevice.xy != 0 || !(toDevice.xx > 0) || !(toDevice.yy > 0)) return std::nullopt;
  const Rect core = engine::opaqueCore(picture);
  if (core.isEmpty() || picture.width() <= 0 || picture.height() <= 0) return std::nullopt;
  // The picture's smoothing reads a few of its pixels round each one it lands on.
  constexpr double kReach = 8;
  // Canvas units per picture pixel. A 1000 pixel picture in a box 500 wide gives 0.5, so the
  // margin of 8 pixels takes 4 units off each side.
  const double kx = box.w / picture.width(), ky = box.h / picture.height();
  const Rect inner = Rect::ltrb(box.x + (core.left() + kReach) * kx, box.y + (core.top() + kReach) * ky,
                                box.x + (core.right() - kReach) * kx, box.y + (core.bottom() - kReach) * ky);
  // Whole device pixels inside it, back in canvas units.
  const Point from = toDevice.map({inner.left(), inner.top()}), to = toDevice.map({inner.right(), inner.bottom()});
  // Rounding goes inward: an edge span of 10.3 to 50.7 becomes 11 to 50. Rounding outward would
  // include device pixels that are partly see-through.
  const double l = std::ceil(from.x), t = std::ceil(from.y), r = std::floor(to.x), b = std::floor(to.y);
  // Written as a negation so that NaN edges are turned away together with empty ones.
  if (!(r > l && b > t)) return std::nullopt;
  return Rect::ltrb((l - toDevice.x0) / toDevice.xx, (t - toDevice.y0) / toDevice.yy, (r - toDevice.x0) / toDevice.xx,
                    (b - toDevice.y0) / toDevice.yy);
}

// The hole is first cut to the area; if nothing is left, one rectangle does the work. The bands
// must not overlap, because a translucent paint would darken the overlap twice. For an area of 100
// x 100 and a hole from (20, 30) to (80, 60), the bands above and below run the full width, and
// the side bands cover just rows 30 to 60.
void fillAround(engine::Canvas& c, Rect area, std::optional<Rect> hole, const Paint& paint) {
  const Rect cut = hole ? hole->intersect(area) : Rect{};
  if (cut.isEmpty()) {
    c.drawRect(area, paint);
    return;
  }
  // The bands above, below, left and right of the hole; their shared edges lie on whole pixels.
  for (const Rect band : {Rect::ltrb(area.left(), area.top(), area.right(), cut.top()),
                          Rect::ltrb(area.left(), cut.bottom(), area.right(), area.bottom()),
                          Rect::ltrb(area.left(), cut.top(), cut.left(), cut.bottom()),
                          Rect::ltrb(cut.right(), cut.top(), area.right(), cut.bottom())})
    if (!band.isEmpty()) c.drawRect(band, paint);
}

// With a font size of 22 and an icon of 28 the width is 66.5 plus the label, and the height is the
// taller of icon and label plus 16.72.
engine::Size plateButtonSize(const PlateButton& b) {
  const double f = b.fontSize;
  TextLayout label(b.label, labelStyle(f, kGold));
  return {0.7 * f + b.iconSize + 0.35 * f + label.size().width + 0.7 * f,
          std::max(b.iconSize, label.size().height) + 2 * 0.38 * f};
}

}  // namespace game_screen

// ---- themes ----

std::string GameEngineState::dlgTheme() const {
  // The parallax theme decides first, and the background theme counts only when no name above it
  // matched. The names returned are the ones skinOf, the font scale and the font choice compare
  // with, so a new theme needs an entry in each.
  const std::string p = parallaxTheme();
  if (p == "china") return "china";
  if (p == "india") return "india";
  if (p == "greece2" || p == "greece3" || p == "greece4") return "egypt";
  if (p == "mesopotamia" || p == "assyria" || p == "persia" || p == "greece" || p == "darkages" || p == "knossos")
    return "mesopotamia";
  if (p == "rome") return "rome";
  if (bgTheme() == "egypt") return "egypt";
  return "primal";
}

std::string GameEngineState::dlgAsset() const { return skinOf(dlgTheme()).asset; }
double GameEngineState::dlgTexW() const { return skinOf(dlgTheme()).texW; }
double GameEngineState::dlgTexH() const { return skinOf(dlgTheme()).texH; }
double GameEngineState::dlgCL() const { return skinOf(dlgTheme()).cl; }
double GameEngineState::dlgCT() const { return skinOf(dlgTheme()).ct; }
double GameEngineState::dlgCW() const { return skinOf(dlgTheme()).cw; }
double GameEngineState::dlgCH() const { return skinOf(dlgTheme()).ch; }
Color GameEngineState::dlgTextColor() const { return skinOf(dlgTheme()).text; }

double GameEngineState::scrollPictureFontScale() const {
  const std::string d = dlgTheme();
  if (d == "china") return 2.3;
  // The egypt dialog also serves three greek parallax themes, hence the second look at the
  // parallax theme.
  if (d == "egypt") return parallaxTheme() == "egypt" ? 2 : 1.8;
  if (d == "mesopotamia") return 2;
  return 1.8;
}

// The order matters: levels 1 to 5 use the primal font whatever their theme, and the Egyptian font
// is tested before the egypt dialog, which otherwise means Greek. Null, for a theme without a font
// or a font not stored yet, makes the plate use plain text and leave out the font switch.
std::shared_ptr<const PictureFont> GameEngineState::scrollPictureFont() const {
  const int n = widget.levelInfo.number;
  const std::string d = dlgTheme();
  if (n >= 1 && n <= 5) return fontPrimal;
  if (d == "mesopotamia") return fontKlin;
  if (parallaxTheme() == "egypt") return fontEgypt;
  if (d == "egypt") return fontGreek;
  if (d == "india") return fontIndia;
  if (d == "china") return fontChina;
  if (d == "rome") return fontRome;
  return nullptr;
}

engine::Task<void> GameEngineState::loadPictureFont(std::string name,
                                                    std::function<void(std::shared_ptr<const PictureFont>)> store) {
  // The flag is taken before the wait because this object may be gone when loading ends. After the
  // wait it has to be checked before any member is touched; name and store are held by value and
  // outlast the pause.
  auto alive = liveness();
  auto font = co_await PictureFont::tryLoad("assets/fonts/" + name + ".png", "assets/fonts/" + name + ".font.json");
  if (!*alive) co_return;
  setState([&] { store(font); });
}

// ---- plate ----

void GameEngineState::buildScrollPlate(engine::Frame& frame, const std::shared_ptr<GScroll>& scroll, bool withClose,
                                       Rect box) {
  // Everything is measured before it is painted: the button row fixes the height left for text,
  // the content height fixes the scroll range, and then the text, picture, sign and buttons are
  // drawn. The painting pass must repeat the measuring pass's gaps exactly, or line ends and
  // scroll limits no longer match what is seen.
  if (!scroll) return;
  if (!scrollViews) scrollViews = std::make_shared<game_screen::ScrollViewsState>();
  // The tablet has one key of its own whatever scroll it shows, so its scroll position is separate
  // from that of the same scroll in the list.
  PlateState& st = scrollViews->plate(withClose ? "#tablet" : scroll->id);
  Canvas& c = frame.canvas;
  const std::string theme = dlgTheme();
  const Skin& skin = skinOf(theme);
  // One unit in plate pixels: 1 for a dialog picture 1305 high, 2 for one 2610 high. Text and
  // buttons thus keep their share of the plate.
  const double u = skin.texH / kUnitDivisor;
  // The scale comes from the height alone, so the caller must give a box with the skin's
  // proportions.
  const Placement at{box, box.h / skin.texH, scrollViews->clip};
  // Copied because the drag handler runs after this build, when the list has already cleared the
  // shared one.
  const std::function<void(double)> dragList = scrollViews->dragList;
  auto rebuild = [this] { markNeedsBuild(); };

  c.save();
  c.translate(box.x, box.y);
  c.scale(at.k, at.k);
  // While the picture is not available, text and buttons are still drawn.
  if (engine::ImageRef dlg = engine::PictureCache::instance().get(skin.asset))
    c.drawImage(*dlg, Rect{0, 0, skin.texW, skin.texH}, [] {
      Paint p;
      p.filter = engine::FilterQuality::medium;
      return p;
    }());
  const Rect area{skin.cl, skin.ct, skin.cw, skin.ch};

  // The buttons of the row, in their order.
  const std::shared_ptr<const PictureFont> font = scrollPictureFont();
  const bool pictureFont = font && !plainScrollFont;
  const bool primal = theme == "primal";
  auto button = [&](std::string label, const char* icon, bool active, std::function<void()> tap) {
    PlateButton b{std::move(label), icon, active, std::move(tap), std::nullopt, std::nullopt, 22 * u, 28 * u};
    if (!primal) {
      b.color = kButtonBrown;
      b.accentColor = kButtonAccent;
    }
    return b;
  };
  // The state pointer leads into st, which outlives the row; the button is rebuilt each time.
  struct RowItem {
    PlateButton button;
    PlateButtonState* state;
  };
  std::vector<RowItem> row;
  // Offered whenever a font exists, even while plain text is chosen, so that the reader can switch
  // back.
  if (font)
    row.push_back({button("Обычный шрифт", plainScrollFont ? kIconBoxTicked : kIconBoxEmpty, plainScrollFont,
                          [this] { setState([this] { plainScrollFont = !plainScrollFont; }); }),
                   &st.fontSwitch});
  // The tap handler holds the shared pointer, which keeps the scroll alive as long as the button
  // can be pressed.
  if (scroll->voice) {
    const bool playing = voiceScrollId && *voiceScrollId == scroll->id;
    row.push_back({button(playing ? "Стоп" : "Слушать", playing ? kIconStop : kIconPlay, playing,
                          [this, scroll] { engine::unawaited(toggleScrollVoice(scroll)); }),
                   &st.voice});
  }
  if (withClose)
    row.push_back({button("Закрыть", kIconClose, false,
                          [this] {
                            // Closing the tablet also ends the reading aloud, since its stop
                            // button goes away with it.
                            engine::unawaited(stopScrollVoice());
                            setState([this] { activeScroll.reset(); });
                          }),
                   &st.close});
  double rowH = 0, rowW = 0;
  std::vector<engine::Size> sizes;
  for (const RowItem& item : row) {
    sizes.push_back(game_screen::plateButtonSize(item.button));
    rowH = std::max(rowH, sizes.back().height);
    rowW += sizes.back().width;
  }
  // Gaps lie between buttons: three of them add 32 units. The emptiness test matters because
  // size() - 1 is unsigned and would wrap to a huge number.
  if (!row.empty()) rowW += 16 * u * double(row.size() - 1);
  // The row costs its height plus 8 units above and 16 below. With u = 1, an area 600 high and a
  // row of 40 leave 536. Without buttons the text gets the whole area.
  const double upperH = std::max(0.0, area.h - (row.empty() ? 0 : 8 * u + rowH + 16 * u));

  // Upper part: title, text and picture, scrolled when taller than its space. The text is laid out
  // paragraph by paragraph (the source's paragraphs are the lines of the scroll's text) with a gap
  // between them; every line's bottom is kept so the visible part ends under a whole line.
  std::optional<PictureFontText> titleFont;
  std::optional<TextLayout> titleText;
  std::vector<PictureFontText> bodyFont;
  std::deque<TextLayout> bodyText;  // a deque: layouts are neither copied nor moved
  std::vector<double> lineBottoms;  // content coordinates, from the top of the title
  double contentH = 0;
  // Adds a bottom for each glyph, so a line's value may be repeated; that is harmless, as just the
  // largest fitting one is looked for.
  auto takeFontLines = [&](const PictureFontText& t, double top) {
    for (const PictureFontText::PlacedGlyph& g : t.layout(area.w).glyphs) lineBottoms.push_back(top + g.box.bottom());
  };
  auto takeTextLines = [&](const TextLayout& t, double top) {
    // Lines are taken as equally high: a text 90 high in three lines ends them at 30, 60 and 90.
    // At least one line avoids a division by zero.
    const int n = std::max(1, t.lineCount());
    for (int i = 1; i <= n; ++i) lineBottoms.push_back(top + t.size().height * i / n);
  };
  if (!scroll->title.empty()) {
    if (pictureFont) {
      titleFont.emplace(font, scroll->title, 36 * u * 1.44 * scrollPictureFontScale(),
                        PictureFontText::Alignment::center);
      takeFontLines(*titleFont, contentH);
      contentH += titleFont->layout(area.w).size.height;
    } else {
      TextStyle s;
      s.size = 36 * u * 1.5;
      s.weight = 700;
      s.height = 1.3;
      s.color = skin.text;
      titleText.emplace(picture_font::stripAccents(scroll->title), s,
                        engine::TextOptions{area.w, engine::TextAlign::center, 0, false});
      takeTextLines(*titleText, contentH);
      contentH += titleText->size().height;
    }
    contentH += 24 * u;
  }
  std::vector<std::string> paragraphs;
  // Splits at line breaks and drops blank lines. For "a\n\nb" the start goes 0, 2, 3, 5 and yields
  // "a" and "b". The loop ends because the start passes the text's size after the last piece;
  // empty text yields no paragraph.
  for (size_t from = 0; from <= scroll->text.size();) {
    size_t to = scroll->text.find('\n', from);
    if (to == std::string::npos) to = scroll->text.size();
    std::string p = scroll->text.substr(from, to - from);
    if (p.find_first_not_of(" \t\r") != std::string::npos) paragraphs.push_back(std::move(p));
    from = to + 1;
  }
  const double fontH = 1.36 * 28 * u * scrollPictureFontScale();
  TextStyle bodyStyle;
  bodyStyle.size = 1.5 * 28 * u;
  bodyStyle.height = 1.5;
  bodyStyle.color = skin.text;
  // Half a line of the font in use. In plain text at u = 1 a line is 42 x 1.5 = 63, so the gap is
  // 31.5.
  const double paragraphGap = 0.5 * (pictureFont ? fontH : bodyStyle.size * bodyStyle.height);
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    if (i) contentH += paragraphGap;
    if (pictureFont) {
      bodyFont.emplace_back(font, paragraphs[i], fontH, PictureFontText::Alignment::start);
      takeFontLines(bodyFont.back(), contentH);
      contentH += bodyFont.back().layout(area.w).size.height;
    } else {
      bodyText.emplace_back(picture_font::stripAccents(paragraphs[i]), bodyStyle,
                            engine::TextOptions{area.w, engine::TextAlign::left, 0, false});
      takeTextLines(bodyText.back(), contentH);
      contentH += bodyText.back().size().height;
    }
  }
  engine::ImageRef picture;
  engine::Size pictureSize;
  double pictureTop = 0;
  if (scroll->image) {
    // This gap counts even when the picture cannot be shown, and the painting pass adds it on the
    // same condition.
    contentH += 0.7 * 24 * u;
    // The path comes from the level file: only keys inside the asset folder are read.
    if (engine::isSafeAssetKey(*scroll->image)) picture = engine::PictureCache::instance().get(*scroll->image);
    if (picture && picture->width() > 0 && picture->height() > 0) {
      // Fits the width but takes at most 45% of the area's height. In an area of 800 x 600, a 400
      // x 600 picture gets the smaller of 2 and 0.45 and is drawn 180 x 270.
      const double k = std::min(area.w / picture->width(), 0.45 * area.h / picture->height());
      pictureSize = {picture->width() * k, picture->height() * k};
      pictureTop = contentH;
      contentH += pictureSize.height;
    }
  }

  st.textMaxOffset = std::max(0.0, contentH - upperH);
  // Clamped again at each build, because switching the font can make the content shorter than the
  // kept offset.
  st.textOffset = std::clamp(st.textOffset, 0.0, st.textMaxOffset);
  const Rect upper{area.x, area.y, area.w, upperH};
  st.text.keepPressOnDrag = true;
  st.text.onScroll = [this, &st](double, double dy) {
    st.textOffset = std::clamp(st.textOffset + dy, 0.0, st.textMaxOffset);
    markNeedsBuild();
  };
  const double k = at.k;
  // Pointer movement is in window pixels and the offset in plate pixels: at k = 0.5, a drag of 10
  // moves the offset by 20, so the text stays under the finger. The sideways part goes on to the
  // list, which lets a drag that starts on text still move the plates.
  st.text.onDrag = [this, &st, k, dragList](Point, Point delta) {
    if (k > 0) st.textOffset = std::clamp(st.textOffset - delta.y / k, 0.0, st.textMaxOffset);
    if (dragList) dragList(delta.x);
    markNeedsBuild();
  };
  at.place(frame, upper, st.text);

  // What shows: down to the last whole line above the buttons, unless the cut falls in the picture.
  double shownH = upperH;
  // Half a pixel of slack keeps a rounding remainder from showing the sign at the very end.
  const bool more = st.textOffset < st.textMaxOffset - 0.5;
  if (more) {
    const double cut = st.textOffset + upperH;
    const bool inPicture = pictureSize.height > 0 && cut > pictureTop && cut < pictureTop + pictureSize.height;
    double best = -1;
    // Takes the lowest line end that still fits. With offset 100 and 200 of space the cut is at
    // 300; lines ending at 270 and 310 give 270, so 170 is shown. If no line end fits, as with a
    // line taller than the space, the full height stays visible.
    for (double b : lineBottoms)
      if (b <= cut + 1e-6 && b > st.textOffset) best = std::max(best, b);
    if (!inPicture && best > st.textOffset) shownH = best - st.textOffset;
  }
  const Rect shown{area.x, area.y, area.w, shownH};

  c.save();
  c.clipRect(shown);
  // Starts above the area by the scrolled distance; the clip hides what sticks out.
  double y = area.y - st.textOffset;
  if (titleFont) y += titleFont->paint(c, Point{area.x, y}, area.w).height + 24 * u;
  if (titleText) {
    c.drawText(*titleText, Point{area.x, y});
    y += titleText->size().height + 24 * u;
  }
  for (size_t i = 0; i < bodyFont.size(); ++i) {
    if (i) y += paragraphGap;
    y += bodyFont[i].paint(c, Point{area.x, y}, area.w).height;
  }
  for (size_t i = 0; i < bodyText.size(); ++i) {
    if (i) y += paragraphGap;
    c.drawText(bodyText[i], Point{area.x, y});
    y += bodyText[i].size().height;
  }
  // Cleared first, so a picture that is missing or scrolled out of view leaves no old position
  // behind.
  st.pictureRect = Rect{};
  if (scroll->image) {
    y += 0.7 * 24 * u;
    if (pictureSize.height > 0) {
      const Rect local{area.x + (area.w - pictureSize.width) / 2, y, pictureSize.width, pictureSize.height};
      Paint p;
      p.filter = engine::FilterQuality::medium;
      c.drawImage(*picture, local, p);
      // Just the visible part reacts to a tap, so a picture scrolled under the buttons does not
      // catch presses meant for them.
      const Rect seen = local.intersect(shown);
      if (!seen.isEmpty()) {
        st.pictureRect = at.toWindow(seen);
        st.picture.cursor = engine::Cursor::click;
        st.picture.onTap = [this, path = *scroll->image] { setState([&] { fullscreenImage = path; }); };
        at.place(frame, seen, st.picture);
      }
    }
  }
  // Lifts the text clip, which would otherwise cut off the sign and the buttons.
  c.restore();

  // A sign that more text lies below: a downward chevron at the left end of the button row, or in
  // the text's bottom right corner when the row is full.
  if (more) {
    const double sign = 34 * u;
    // The row is right-aligned, so its free space is at the left. With u = 1 and an area 800 wide,
    // the sign fits there while the buttons take at most 750.
    const bool roomInRow = !row.empty() && rowW + 16 * u + sign <= area.w;
    const Point mid = roomInRow ? Point{area.x + sign / 2, area.y + upperH + 8 * u + rowH / 2}
                                : Point{area.right() - sign / 2, area.y + upperH - sign / 2};
    c.drawOval(Rect{mid.x - sign / 2, mid.y - sign / 2, sign, sign}, Paint::fill(skin.text.withOpacity(0.18)));
    TextLayout chevron("\uE5CF", glyphStyle(sign, skin.text));  // Material Icons "expand more"
    c.drawText(chevron, Point{mid.x - chevron.size().width / 2, mid.y - chevron.size().height / 2});
  }

  // Button row, right-aligned under the text.
  double x = area.right() - rowW;
  // Measured from the full upper height, not the shortened one, so the buttons stay still while
  // the text scrolls.
  const double rowY = area.y + upperH + 8 * u;
  for (size_t i = 0; i < row.size(); ++i) {
    const Rect r{x, rowY + (rowH - sizes[i].height) / 2, sizes[i].width, sizes[i].height};
    paintPlateButton(frame, row[i].button, *row[i].state, r, at, rebuild);
    x += sizes[i].width + 16 * u;
  }
  c.restore();
}

// ---- stone tablet ----

void GameEngineState::buildStoneTablet(engine::Frame& frame) {
  if (!activeScroll) return;
  const engine::Size screen = frame.size;
  const double bar = hudBarHeight(screen);
  // A bar taller than the screen leaves a height of zero, never a negative one.
  const Rect below{0, bar, screen.width, std::max(0.0, screen.height - bar)};
  const double h = 0.9 * below.h, w = h * dlgTexW() / dlgTexH();
  const Rect plate{below.center().x - w / 2, below.center().y - h / 2, w, h};
  // The dimming is not drawn where the plate's picture covers it with opaque pixels.
  std::optional<Rect> hidden;
  // Only this canvas type is asked for its transform here. With another one, or before the picture
  // is available, hidden stays empty and the whole area is dimmed.
  const auto* raster = dynamic_cast<const engine::CairoCanvas*>(&frame.canvas);
  if (h > 0 && raster)
    if (engine::ImageRef dlg = engine::PictureCache::instance().get(dlgAsset()))
      hidden = game_screen::opaqueInside(*dlg, plate, raster->transform());
  game_screen::fillAround(frame.canvas, below, hidden, Paint::fill(kBlack.withOpacity(0.55)));
  if (h <= 0) return;
  if (!scrollViews) scrollViews = std::make_shared<game_screen::ScrollViewsState>();
  // The tablet stands outside the list, so it must be neither cut to the list's strip nor able to
  // drag it.
  scrollViews->clip.reset();
  scrollViews->dragList = nullptr;
  buildScrollPlate(frame, activeScroll, true, plate);
}

// ---- scroll list ----

void GameEngineState::buildScrollList(engine::Frame& frame) {
  Canvas& c = frame.canvas;
  const engine::Size screen = frame.size;
  const double bar = hudBarHeight(screen);
  const Rect below{0, bar, screen.width, std::max(0.0, screen.height - bar)};
  c.drawRect(below, Paint::fill(kBlack.withOpacity(0.70)));

  std::vector<std::shared_ptr<GScroll>> collected;
  for (const auto& s : scrolls)
    if (s && s->collected) collected.push_back(s);

  const double h = 0.9 * below.h, w = h * dlgTexW() / dlgTexH();
  if (!scrollViews) scrollViews = std::make_shared<game_screen::ScrollViewsState>();
  game_screen::ScrollController* ctl = scrollListController.get();
  // The strip needs a scroll, some height and a controller. If one is missing, the controller, if
  // any, is marked detached and the hint is shown.
  if (!collected.empty() && h > 0 && ctl) {
    const double n = double(collected.size());
    const Rect strip{0, below.center().y - h / 2, screen.width, h};
    // Two outer gaps and one between neighbours: three plates of 400 need 1296, so a screen 1000
    // wide can scroll by 296.
    const double contentW = kListGap + n * w + (n - 1) * kListGap + kListGap;
    ctl->attached = true;
    ctl->viewportWidth = screen.width;
    ctl->maxOffset = std::max(0.0, contentW - screen.width);
    // A running animation sets the offset itself, and clamping here would interfere with it.
    if (!ctl->animating()) ctl->offset = std::clamp(ctl->offset, 0.0, ctl->maxOffset);

    // A drag to the right brings earlier plates into view, so it lowers the offset. The controller
    // is held as a plain pointer and has to live as long as these handlers.
    auto dragBy = [this, ctl](double dx) {
      ctl->offset = std::clamp(ctl->offset - dx, 0.0, ctl->maxOffset);
      markNeedsBuild();
    };
    engine::PointerRegion& drag = scrollViews->listDrag;
    drag.keepPressOnDrag = true;
    drag.onDrag = [dragBy](Point, Point delta) { dragBy(delta.x); };
    // A plain wheel moves the list sideways too. The sign is turned because dragBy subtracts: a dy
    // of 30 raises the offset by 30.
    drag.onScroll = [dragBy](double dx, double dy) { dragBy(-(dx != 0 ? dx : dy)); };
    frame.region(strip, drag);

    // Set just for the plates built in the loop, which read both, and cleared after it so that
    // later plates do not inherit them.
    scrollViews->clip = strip;
    scrollViews->dragList = dragBy;
    c.save();
    c.clipRect(strip);
    for (size_t i = 0; i < collected.size(); ++i) {
      const double x = kListGap + double(i) * (w + kListGap) - ctl->offset;
      // Plates wholly outside the screen are neither drawn nor given regions. Positions come from
      // the index, so skipping one does not move the rest: with w = 400 and offset 100, the second
      // stands at 348.
      if (x + w < 0 || x > screen.width) continue;
      buildScrollPlate(frame, collected[i], false, Rect{x, strip.y, w, h});
    }
    c.restore();
    scrollViews->clip.reset();
    scrollViews->dragList = nullptr;
  } else {
    if (ctl) ctl->attached = false;
    TextStyle s;
    s.size = 26;
    s.color = kGold;
    engine::drawTextIn(c, "Свитки ещё не собраны.\nИщи их по всему уровню!", s, below,
                       engine::TextOptions{below.w, engine::TextAlign::center, 0, false}, true);
  }

  // Drawn last, so the count stays readable above the dimming and the plates, and it is shown with
  // an empty list too.
  TextLayout heading("Собранные свитки: " + std::to_string(collected.size()) + " / " + std::to_string(scrollsTotal),
                     labelStyle(22, kGold));
  c.drawText(heading, Point{(screen.width - heading.size().width) / 2, bar + 18});
}

}  // namespace orvanta
