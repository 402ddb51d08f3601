// The game screen's layers, bottom to top: the painted scene, the loading veil, the two flying
// pick-up icons, the stone tablet, the scroll list, the exam dialog, the full-screen picture, and
// the HUD with the spear row above everything, so its buttons work under every overlay.
#include "app/screens/game_screen/model/composition.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/painter/game_painter.h"
#include "engine/loop.h"
#include "engine/text.h"
#include "engine/ui.h"

namespace orvanta {

namespace {

using engine::Canvas;
using engine::Color;
using engine::Paint;
using engine::Point;
using engine::Rect;

constexpr Color kBlack(0xFF000000);
constexpr Color kGold(0xFFFFD700);
constexpr Color kBrightGold(0xFFFFE866);

// Material Icons code points.
constexpr const char* kIconArticle = "\uEF42";
constexpr const char* kIconArrowUpward = "\uE5D8";

// The HUD bar's design width: its factor places the scrolls button.
constexpr double kHudDesignWidth = 1672;

constexpr double kVeilSpinnerSize = 56;
constexpr double kVeilSpinnerStroke = 3;
constexpr double kVeilSpinnerTurnMicros = 1'400'000;

// Both icons fade out over the last 30 % of their flight.
double flightOpacity(double t) { return t < 0.7 ? 1.0 : std::clamp((1 - t) / 0.3, 0.0, 1.0); }

// Draws a glyph centred in the icon's box, scaled with it.
void paintGlyphIcon(Canvas& c, const game_screen::FlyingIcon& icon, const char* glyph, double size, Color color) {
  engine::TextStyle style;
  style.family = "Material Icons";
  style.size = size;
  style.color = color.withOpacity(icon.opacity);
  engine::TextLayout layout(glyph, style);
  const Point centre = icon.box.center();
  c.save();
  c.translate(centre.x, centre.y);
  c.scale(icon.scale, icon.scale);
  c.drawText(layout, Point{-layout.size().width / 2, -layout.size().height / 2});
  c.restore();
}

// Opaque black over the whole screen with a gold ring that turns with the loop's clock (the
// level's ticker keeps frames coming while it shows).
void paintLoadingVeil(Canvas& c, engine::Size size) {
  c.drawRect(Rect{0, 0, size.width, size.height}, Paint::fill(kBlack));
  const double turn = std::fmod(double(engine::loop().nowMicros()) / kVeilSpinnerTurnMicros, 1.0);
  const double inset = kVeilSpinnerStroke / 2;
  const Rect ring{size.width / 2 - kVeilSpinnerSize / 2 + inset, size.height / 2 - kVeilSpinnerSize / 2 + inset,
                  kVeilSpinnerSize - kVeilSpinnerStroke, kVeilSpinnerSize - kVeilSpinnerStroke};
  engine::Path arc;
  arc.arcTo(ring, 2 * std::numbers::pi * turn - std::numbers::pi / 2, 1.5 * std::numbers::pi, true);
  c.drawPath(arc, Paint::stroke(kGold, kVeilSpinnerStroke));
}

// The veil of a load that failed for good: the message stands still where the spinner turned.
void paintLoadFailure(Canvas& c, engine::Size size, const std::string& message) {
  c.drawRect(Rect{0, 0, size.width, size.height}, Paint::fill(kBlack));
  engine::TextStyle style;
  style.size = std::clamp(size.height / 30, 12.0, 28.0);
  style.color = kGold;
  engine::TextOptions options;
  options.align = engine::TextAlign::center;
  const double margin = size.width * 0.1;
  engine::drawTextIn(c, message, style, Rect{margin, 0, size.width - 2 * margin, size.height}, options, true);
}

}  // namespace

namespace game_screen {

FlyingIcon flyingScrollIcon(double progress, Point start, double screenW) {
  const double t = std::clamp(progress, 0.0, 1.0);
  const double k = screenW / kHudDesignWidth;
  const double s = std::clamp(1 - 0.75 * t, 0.0, 1.0);
  const double x = start.x + (1231 * k - start.x) * t * t - 20 * s;
  const double y = start.y + (56 * k - start.y) * t * t - 20 * s;
  return {Rect{x, y, 40 * s, 40 * s}, s, flightOpacity(t)};
}

FlyingIcon flyingSpearIcon(double progress, Point start, double screenW, double pictureW) {
  const double t = std::clamp(progress, 0.0, 1.0);
  const double s = std::clamp(1 - 0.6 * t, 0.0, 1.0);
  const double x = start.x + (screenW - 60 - start.x) * t * t - pictureW / 2 * s;
  const double y = start.y + (100 - start.y) * t * t - 40 * s;
  return {Rect{x, y, pictureW * s, 80 * s}, s, flightOpacity(t)};
}

double flyingSpearWidth(int pictureW, int pictureH) {
  // A picture without height cannot be fitted; the arrow stands in for it.
  return pictureW > 0 && pictureH > 0 ? pictureW * 80.0 / pictureH : 80;
}

}  // namespace game_screen

void GameEngineState::buildScene(engine::Frame& frame) {
  Canvas& c = frame.canvas;
  const engine::Size size = frame.size;
  const Rect screen{0, 0, size.width, size.height};

  // Each layer draws on a clean canvas state, whatever the one below left behind.
  auto layer = [&c](auto&& draw) {
    const int saved = c.saveCount();
    c.save();
    draw();
    c.restoreToCount(saved);
  };

  // The veil is opaque: the scene under it is not painted, so the frames shown while the level
  // loads cost next to nothing and leave the UI thread to the loading.
  if (loadFailure) {
    layer([&] { paintLoadFailure(c, size, *loadFailure); });
  } else if (!spritesReady || !layoutReady) {
    layer([&] { paintLoadingVeil(c, size); });
  } else {
    const GamePainter painter = GamePainter::fromState(*this);
    // Black under a backdrop that lets anything through; an opaque one is not painted over black first.
    if (!painter.backdropCoversScreen()) c.drawRect(screen, Paint::fill(kBlack));
    layer([&] {
      c.clipRect(screen);
      painter.paint(c, size);
    });
  }
  if (flyingScroll) layer([&] { buildFlyingScrollOverlay(frame); });
  if (flyingSpear) layer([&] { buildFlyingSpearOverlay(frame); });
  if (activeScroll) layer([&] { buildStoneTablet(frame); });
  if (scrollListOpen) layer([&] { buildScrollList(frame); });
  if (examOpen) layer([&] { buildExamDialog(frame); });
  if (fullscreenImage) layer([&] { buildFullscreenImage(frame); });
  layer([&] { buildHud(frame); });
  layer([&] { buildSpearHud(frame); });
}

void GameEngineState::buildFlyingScrollOverlay(engine::Frame& frame) {
  const auto icon = game_screen::flyingScrollIcon(flyProgress, Point{flyStartX, flyStartY}, frame.size.width);
  if (icon.opacity <= 0) return;
  paintGlyphIcon(frame.canvas, icon, kIconArticle, 40, kGold);
}

void GameEngineState::buildFlyingSpearOverlay(engine::Frame& frame) {
  const engine::ImageRef& picture = spearItemImage;
  const double w = game_screen::flyingSpearWidth(picture ? picture->width() : 0, picture ? picture->height() : 0);
  const auto icon =
      game_screen::flyingSpearIcon(spearFlyProgress, Point{spearFlyStartX, spearFlyStartY}, frame.size.width, w);
  if (icon.opacity <= 0) return;
  if (picture && picture->width() > 0 && picture->height() > 0)
    frame.canvas.drawImage(*picture, icon.box, game_painter::picturePaint(true, icon.opacity));
  else
    paintGlyphIcon(frame.canvas, icon, kIconArrowUpward, 32, kBrightGold);
}

}  // namespace orvanta
