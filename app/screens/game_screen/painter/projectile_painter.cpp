// What flies: enemy and player spears, arrows and slung stones, the boss's fireballs and axes, and
// the particle flame that every fire of the scene is drawn with.
#include <algorithm>
#include <cmath>

#include "app/screens/game_screen/painter/game_painter.h"
#include "app/screens/game_screen/painter/props_helpers.h"

namespace orvanta {

using namespace game_painter;

namespace {

// How long a boss fire's burst lasts, in seconds.
constexpr double kBurstSec = 0.35;
// Spear picture lengths, design pixels.
constexpr double kEnemySpearLength = 6.75;
constexpr double kPlayerSpearLength = 10.125;
constexpr double kDefaultAxeLength = 80;

// Carries no anchors, because drawFires passes the projectile's own position to drawFireParticles.
FireConfig fireballFire() { return flameConfig(7, 0.45, 26, 16, 30); }

engine::Paint roundLine(engine::Color c, double width) {
  engine::Paint p = engine::Paint::stroke(c, width);
  p.cap = engine::StrokeCap::round;
  return p;
}

// Turns the canvas, already at the projectile's point, to its flight: mirrored when it does not fly
// right, then tilted by the angle of its path against the horizontal.
void faceFlight(engine::Canvas& canvas, double vx, double vy) {
  // A vx of zero is mirrored too. The flip comes before the tilt, so one angle serves both
  // directions: vx = -3 and vy = 3 flips the canvas and then turns it 45 degrees, which points
  // down and to the left.
  if (!(vx > 0)) canvas.scale(-1, 1);
  if (vy != 0) canvas.rotate(std::atan2(vy, std::abs(vx)));
}

// One spear; `length` in design pixels.
void drawOneSpear(engine::Canvas& canvas, const GSpear& spear, const engine::ImageRef& picture, double length,
                  double s) {
  const bool right = spear.vx > 0;
  if (hasPixels(picture)) {
    // `length` sets the picture's height and the width follows its proportions, so replacing the
    // picture does not change the spear's length.
    const double L = length * s;
    const double w = double(picture->width()) / picture->height() * L;
    canvas.save();
    canvas.translate(spear.x, spear.y);
    faceFlight(canvas, spear.vx, spear.vy);
    // In the turned frame the picture lies from 1.4 to 0.4 lengths above the spear's point rather
    // than centred on it, so a change of `length` moves the picture as well as resizing it.
    canvas.drawImage(*picture, engine::Rect::ltrb(-w / 2, -1.4 * L, w / 2, -0.4 * L), picturePaint(false));
    canvas.restore();
    return;
  }
  // Without a picture the spear is a line reaching 36 design pixels back against the flight, with
  // a triangular head 10 long in front of the point.
  const double tail = right ? spear.x - 36 * s : spear.x + 36 * s;
  canvas.drawLine({tail, spear.y}, {spear.x, spear.y}, roundLine(0xFF8B6914, 3));
  engine::Path head;
  head.moveTo(right ? spear.x + 10 * s : spear.x - 10 * s, spear.y)
      .lineTo(spear.x, spear.y - 5 * s)
      .lineTo(spear.x, spear.y + 5 * s)
      .close();
  canvas.drawPath(head, engine::Paint::fill(0xFFBBBBBB));
}

}  // namespace

void GamePainter::drawFireParticles(engine::Canvas& canvas, const FireConfig& config, double x, double y, double k,
                                    double phase) const {
  // Flames keep no state per particle: place, size and brightness are recomputed on each call from
  // the index and the shared boulderTime. `phase` shifts that clock, so fires given different
  // phases do not flicker in step.
  const int count = std::min(config.count, kMaxParticles);
  const double cycle = config.cycle;
  // The cycle is a divisor and the modulus of fmod below, so zero, negative and NaN values must
  // stop here.
  if (count <= 0 || !(cycle > 0) || !std::isfinite(cycle)) return;
  const double t = boulderTime + phase;
  if (!std::isfinite(t)) return;
  for (int i = 0; i < count; ++i) {
    // Spreads the particles evenly over the cycle: with 4 particles and a cycle of 2 s they start
    // 0, 0.5, 1 and 1.5 s into their lives. fmod keeps the sign, hence the correction for a
    // negative clock.
    double life = std::fmod(double(i) / count * cycle + t, cycle);
    if (life < 0) life += cycle;
    const double h = life / cycle;
    // Brightness climbs to full over the first 12% of a life and then falls evenly to zero: h =
    // 0.06 and h = 0.56 both give 0.5.
    const double l = h < 0.12 ? h / 0.12 : 1 - (h - 0.12) / 0.88;
    if (!(l > 0)) continue;
    // Sway and rise both grow with h, so particles leave from (x, y) and spread as they climb. The
    // index inside the sine gives neighbours different sways.
    const engine::Point c{x + std::sin(12.9898 * i + 5 * t) * config.jitterW * h * k, y - config.riseH * h * k};
    // Shrinks from the full radius at birth to 45% of it at the end.
    const double r = (1 - 0.55 * h) * config.baseRadius * k;
    // Three additive discs from large to small: a wide outer colour, an inner colour at half the
    // radius and an unblurred white heart. Overlapping particles add up and look hotter.
    fillDisc(canvas, c, r, glowPaint(withAlpha(config.colorOuter, alphaOf(0.85 * l)), 0.9 * r));
    fillDisc(canvas, c, 0.5 * r, glowPaint(withAlpha(config.colorInner, alphaOf(l)), 0.5 * r));
    fillDisc(canvas, c, 0.22 * r, glowPaint(withAlpha(0xFFFFFFFF, alphaOf(l)), 0));
  }
}

void GamePainter::drawSpears(engine::Canvas& canvas) const {
  // The list pointer itself must be set; its entries may be null and are skipped.
  for (const auto& spear : *enemySpears) {
    if (!spear) continue;
    drawOneSpear(canvas, *spear, sheetIn(*enemySheets, spear->ownerId, "spear"), kEnemySpearLength, worldScale);
  }
}

void GamePainter::drawPlayerSpears(engine::Canvas& canvas) const {
  for (const auto& spear : *playerSpears) {
    if (!spear) continue;
    drawOneSpear(canvas, *spear, spearThrowSheet, kPlayerSpearLength, worldScale);
  }
}

void GamePainter::drawArrows(engine::Canvas& canvas) const {
  const double s = worldScale;
  const double ps = pixelScale();
  for (const auto& arrow : *arrows) {
    if (!arrow) continue;
    const GArrow& a = *arrow;
    // A positive radius marks a slung stone rather than an arrow. It is used as it stands, without
    // worldScale, so it has to be in world pixels already.
    const double c = a.stoneRadius;
    if (c > 0) {
      canvas.save();
      engine::Path round;
      round.addOval(engine::Rect::ltrb(a.x - c, a.y - c, a.x + c, a.y + c));
      // The clip cuts the square picture to a round stone. It is set before the canvas moves,
      // since the oval is given in world coordinates.
      canvas.clipPath(round);
      canvas.translate(a.x, a.y);
      canvas.rotate(a.angle);
      if (hasPixels(stoneImage))
        canvas.drawImage(*stoneImage, engine::Rect::ltrb(-c, -c, c, c), picturePaint(true));
      else
        fillDisc(canvas, {0, 0}, c, engine::Paint::fill(0xFF7A6A57));
      canvas.restore();
      continue;
    }
    const engine::ImageRef picture = sheetIn(*enemySheets, a.ownerId, "arrow");
    if (hasPixels(picture)) {
      // Arrows are drawn at the picture's own size times pixelScale and centred on their point,
      // unlike spears, which have a set length.
      const double w = picture->width() * ps, h = picture->height() * ps;
      canvas.save();
      canvas.translate(a.x, a.y);
      faceFlight(canvas, a.vx, a.vy);
      canvas.drawImage(*picture, engine::Rect::ltrb(-w / 2, -h / 2, w / 2, h / 2), picturePaint(true));
      canvas.restore();
      continue;
    }
    const double tail = a.vx > 0 ? a.x - 24 * s : a.x + 24 * s;
    canvas.drawLine({tail, a.y}, {a.x, a.y}, roundLine(0xFF6B3A1F, 2));
  }
}

void GamePainter::drawFires(engine::Canvas& canvas) const {
  const double s = worldScale;
  double axeLength = kDefaultAxeLength;
  // The setting is loose JSON: anything but an object holding a numeric axeLength leaves the
  // default of 80.
  if (mammothProps->is_object()) {
    auto it = mammothProps->find("axeLength");
    if (it != mammothProps->end() && it->is_number()) axeLength = it->get<double>();
  }
  const FireConfig fireball = fireballFire();

  for (const auto& fire : *fires) {
    if (!fire) continue;
    const GFire& f = *fire;
    const engine::ImageRef axe = sheetIn(*enemySheets, f.ownerId, "axe");
    if (hasPixels(axe)) {
      // A positive burst is the time left of the break-up, so 0.175 s left gives half opacity;
      // zero or less means still flying and fully opaque.
      const double opacity = f.burst > 0 ? std::clamp(f.burst / kBurstSec, 0.0, 1.0) : 1.0;
      const double L = axeLength * s;
      const double w = double(axe->width()) / axe->height() * L;
      canvas.save();
      canvas.translate(f.x, f.y);
      // Spins in flight, clockwise when thrown rightwards; a burst stops the turning.
      if (f.burst <= 0) canvas.rotate(boulderTime * 16 * (f.vx >= 0 ? 1 : -1));
      // The turning point lies 38% of the way down the picture, so the axe spins about that spot
      // and not about its middle.
      canvas.drawImage(*axe, engine::Rect::ltrb(-w / 2, -0.38 * L, w / 2, 0.62 * L), picturePaint(true, opacity));
      canvas.restore();
      continue;
    }
    if (f.burst <= 0) {
      drawFireParticles(canvas, fireball, f.x, f.y, s);
      // A steady bright core over the particles, so the fireball keeps a solid centre while they
      // flicker.
      const double core = 9 * s;
      fillDisc(canvas, {f.x, f.y}, core, glowPaint(0xFFFFE9A8, 0.6 * core));
      fillDisc(canvas, {f.x, f.y}, 0.4 * core, glowPaint(0xFFFFFFFF, 0));
      continue;
    }
    // The explosion grows from 18 to 64 design pixels while it fades.
    const double p = 1 - f.burst / kBurstSec;
    // Halfway through, with 0.175 s left, p and a are both 0.5 and the radius is 41 design pixels.
    const double a = std::clamp(1 - p, 0.0, 1.0);
    const double R = (46 * p + 18) * s;
    fillDisc(canvas, {f.x, f.y}, R, glowPaint(withAlpha(0xFFFF7A1A, alphaOf(0.75 * a)), 0.7 * R));
    fillDisc(canvas, {f.x, f.y}, 0.45 * R, glowPaint(withAlpha(0xFFFFE9A8, alphaOf(0.9 * a)), 0.35 * R));
  }
}

}  // namespace orvanta
