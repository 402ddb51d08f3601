// What the player picks up (reading scrolls, artefacts) and what rolls at the player (boulders).
#include <algorithm>
#include <cmath>

#include "app/screens/game_screen/painter/game_painter.h"
#include "app/screens/game_screen/painter/props_helpers.h"

namespace orvanta {

using namespace game_painter;

namespace {

// Paints collectible items and rolling boulders at their world positions, so the canvas must
// already carry the camera's shift; camX serves here only to skip boulders that have left the
// screen. Scrolls and artefacts share pickupScale for size and foliageAnimTime for motion, and lay
// a pulsing glow down before the item so that the item stays on top. Where a picture has no
// pixels, a plain shape stands in for it. Boulders take their size from their own radius instead.
constexpr engine::Color kGold = 0xFFFFD700;
// How far below the ground line a rolling boulder still counts as in the world.
constexpr double kFallenBelow = 400;

}  // namespace

// The factor g swings between 0.2 and 1.0 and drives both opacity and size, so radius is the
// largest extent: with 36 the disc runs from 7.2 to 36 while its alpha runs from 36 to 180.
void GamePainter::drawGlow(engine::Canvas& canvas, engine::Point centre, engine::Color colour, double radius) const {
  // One clock for every pickup, so all glows pulse in step.
  const double g = 0.6 + 0.4 * std::sin(3 * foliageAnimTime);
  engine::Paint paint = engine::Paint::fill(withAlpha(colour, static_cast<int>(180 * g)));
  const double sigma = 16 * pickupScale;
  paint.blurSigma = sigma > 0 && std::isfinite(sigma) ? sigma : 0;
  fillDisc(canvas, centre, radius * g, paint);
}

void GamePainter::drawScrolls(engine::Canvas& canvas) const {
  const double p = pickupScale;
  for (const auto& scroll : *scrolls) {
    if (!scroll || scroll->collected) continue;
    const double x = scroll->x, y = scroll->y;
    // A scroll's y is the bottom edge of its picture, so 31 units up is the middle of the 62 unit
    // height.
    drawGlow(canvas, {x, y - 31 * p}, kGold, 36 * p);
    if (hasPixels(scrollImage))
      canvas.drawImage(*scrollImage, engine::Rect::ltrb(x - 28 * p, y - 62 * p, x + 28 * p, y), picturePaint(true));
    else
      canvas.drawRRect({x - 14 * p, y - 18 * p, 28 * p, 36 * p}, 4 * p, engine::Paint::fill(0xFFFFEA00));
  }
}

void GamePainter::drawArtifacts(engine::Canvas& canvas) const {
  const double p = pickupScale;
  // One offset for the whole pass, at most 6 scaled units either way. Only the sword and the spear
  // use it; the amulet and the diamond stay still.
  const double bob = 6 * p * std::sin(2.5 * foliageAnimTime);
  for (const auto& artifact : *artifacts) {
    if (!artifact || artifact->collected) continue;
    const double x = artifact->x, y = artifact->y;
    const std::string& label = artifact->label;
    drawGlow(canvas, {x, y}, 0xFF00E676, 30 * p);

    // The label must match exactly and the picture must have pixels; a sword without its picture
    // falls through to the green diamond.
    if (label == "Меч" && hasPixels(swordImage)) {
      const double top = y - 40 * p + bob;
      drawGlow(canvas, {x, top + 40 * p}, kGold, 35 * p);
      canvas.drawImage(*swordImage, engine::Rect::ltrb(x - 28 * p, top, x + 28 * p, top + 80 * p),
                       picturePaint(true));
    } else if (label == "Копьё" && hasPixels(spearItemImage)) {
      const double h = 160 * p;
      // The width follows the picture's proportions: 50 by 200 pixels gives 40 units at a height
      // of 160. The cast keeps the division fractional.
      const double w = double(spearItemImage->width()) / spearItemImage->height() * h;
      const double top = y - 80 * p + bob;
      drawGlow(canvas, {x, top + h / 2}, kGold, 35 * p);
      canvas.drawImage(*spearItemImage, engine::Rect::ltrb(x - w / 2, top, x + w / 2, top + h), picturePaint(true));
    } else if (label == "Амулет" && hasPixels(amuletImage)) {
      canvas.drawImage(*amuletImage, engine::Rect::ltrb(x - 32 * p, y - 40 * p, x + 32 * p, y + 40 * p),
                       picturePaint(true));
    } else {
      engine::Path diamond;
      diamond.moveTo(x, y - 20 * p).lineTo(x + 16 * p, y).lineTo(x, y + 20 * p).lineTo(x - 16 * p, y).close();
      canvas.drawPath(diamond, engine::Paint::fill(0xFF4CAF50));
      canvas.drawPath(diamond, engine::Paint::stroke(0xFF81C784, 2 * p));
    }
  }
}

void GamePainter::drawRollingBoulders(engine::Canvas& canvas, double width) const {
  for (const auto& boulder : *rollingBoulders) {
    if (!boulder) continue;
    const GRollingBoulder& b = *boulder;
    const double r = b.r;
    // Written as a negated test so that a NaN radius is rejected too.
    if (!(r > 0) || !std::isfinite(r)) continue;
    if (b.activated) {
      // Gone once it has dropped out of the world or left the screen behind its direction of travel.
      if (b.y > groundY + kFallenBelow) continue;
      // Only the side it travels towards counts, so a boulder still rolling in is kept. With r =
      // 40 and dir negative it goes once b.x is below camX - 120.
      if (b.dir < 0 && b.x + r < camX - 2 * r) continue;
      if (b.dir > 0 && b.x - r > camX + width + 2 * r) continue;
      // The shadow goes down before the ball, which then covers most of it.
      canvas.drawOval(engine::Rect::ltrb(b.x - 0.85 * r, b.y - 0.15 * r - 0.175 * r, b.x + 0.85 * r,
                                         b.y - 0.15 * r + 0.175 * r),
                      engine::Paint::fill(0x44000000));
    }
    // b.y is the lowest point of the ball, so the centre lies one radius higher.
    const engine::Point centre{b.x, b.y - r};
    canvas.save();
    engine::Path ball;
    ball.addOval(engine::Rect::ltrb(centre.x - r, centre.y - r, centre.x + r, centre.y + r));
    canvas.clipPath(ball, true);
    canvas.translate(centre.x, centre.y);
    canvas.rotate(b.angle);
    if (hasPixels(stoneImage)) {
      canvas.drawImage(*stoneImage, engine::Rect::ltrb(-r, -r, r, r), picturePaint(false));
    } else {
      // The light spot turns with the boulder.
      engine::Paint body;
      body.shader =
          engine::RadialGradient{{-0.3 * r, -0.3 * r}, 1.3 * r, {0xFFC0AA88, 0xFF7A6040, 0xFF3D2A14}, {0, 0.5, 1}};
      canvas.drawCircle({0, 0}, r, body);
    }
    canvas.restore();
  }
}

}  // namespace orvanta
