/*
 * Paints one moment of the scene from shared lists and a time value, changing none of them.
 * Everything is placed in stage units, and one scale stretches them to the requested size, each
 * axis on its own. Layers go from back to front: background, title, shooters, projectiles,
 * walkers. Missing pictures get plain shapes or are left out, so a scene that is still loading can
 * be painted.
 */
#include "app/screens/finale_painter.h"

#include <algorithm>
#include <cmath>

namespace orvanta {

using engine::Color;
using engine::Paint;
using engine::Point;
using engine::Rect;
using namespace finale_screen;

namespace {

// A non-finite opacity becomes 0, so such a picture is invisible.
Paint picturePaint(double opacity) {
  Paint p = Paint::fill(Color(0xFFFFFFFF).withOpacity(std::isfinite(opacity) ? opacity : 0.0));
  p.filter = engine::FilterQuality::high;
  return p;
}

bool finite(double v) { return std::isfinite(v); }

}  // namespace

void FinalePainter::paint(engine::Canvas& c, double width, double height) const {
  // Written as a negated comparison so that NaN is turned away along with zero and negative sizes.
  if (!(width > 0) || !(height > 0)) return;
  c.save();
  c.scale(width / kStageWidth, height / kStageHeight);
  drawBackground(c);
  drawLabel(c);
  if (slots)
    for (const ShooterSlot& s : *slots) drawSlot(c, s);
  if (projectiles)
    for (const Projectile& p : *projectiles) drawProjectile(c, p);
  if (walkers) {
    // Front lanes cover back ones; within a lane the list order holds.
    std::vector<const Walker*> shown;
    for (const Walker& w : *walkers)
      if (w.active) shown.push_back(&w);
    // Sorts pointers, leaving the shared list in its order. The sort must be stable, or walkers of
    // one lane could swap depth between frames.
    std::stable_sort(shown.begin(), shown.end(), [](const Walker* a, const Walker* b) { return a->lane < b->lane; });
    for (const Walker* w : shown) drawWalker(c, *w);
  }
  c.restore();
}

void FinalePainter::drawBackground(engine::Canvas& c) const {
  const Rect stage{0, 0, kStageWidth, kStageHeight};
  if (background && background->width() > 0 && background->height() > 0) {
    c.drawImage(*background, stage, picturePaint(1));
    return;
  }
  Paint sky;
  sky.shader = engine::LinearGradient{Point{0, 0}, Point{0, kStageHeight},
                                      {Color(0xFF2A1B4A), Color(0xFF8A4A2E), Color(0xFFD9873F)}, {0, 0.62, 1}};
  c.drawRect(stage, sky);
  c.drawRect(Rect::ltrb(0, 858, kStageWidth, kStageHeight), Paint::fill(Color(0xFF4A3520)));
  // These blocks stand under the shooters: the centres match the x values in spawnSlots and the
  // top of 800 is kSlotGroundY.
  for (double cx : {135.0, 1401.0})
    c.drawRect(Rect::ltrb(cx - 110, 800, cx + 110, kStageHeight), Paint::fill(Color(0xFF5A4630)));
}

void FinalePainter::drawLabel(engine::Canvas& c) const {
  if (!label || label->width() <= 0 || label->height() <= 0) return;
  const double aspect = double(label->height()) / label->width();
  // The title breathes by 1.2 percent, from about 553 to 567 wide, once in about 4.5 seconds.
  const double k = 1 + 0.012 * std::sin(1.4 * time);
  const double w = 560 * k, h = 560 * k * aspect;
  // The centre comes from the unscaled height, so it stays put and the title swells evenly around
  // it.
  const Point centre{768, 424 + 280 * aspect};
  c.drawImage(*label, Rect{centre.x - w / 2, centre.y - h / 2, w, h}, picturePaint(1));
}

void FinalePainter::drawActor(engine::Canvas& c, const ActorDef& def, bool facingRight, double x, double groundY,
                              double scale, double opacity, double time) {
  // Requires at least one pixel of width per frame and a positive frame time, which the divisions
  // below rely on.
  if (!def.image || def.frames < 1 || !(def.frameSec > 0) || def.image->width() < def.frames) return;
  if (!finite(x) || !finite(groundY) || !finite(time)) return;
  const double step = std::floor(time / def.frameSec);
  int frame = 0;
  if (finite(step)) {
    // The remainder is taken before the cast, so a long running time cannot overflow the int. With
    // 8 frames, step 19 shows frame 3, and step -1 becomes 7.
    double m = std::fmod(step, double(def.frames));
    if (m < 0) m += def.frames;
    frame = std::clamp(static_cast<int>(m), 0, def.frames - 1);
  }
  const double frameW = double(def.image->width()) / def.frames;
  const double sheetH = def.image->height();
  const double f = scale * kSpriteUnit * def.displayMult;
  const double w = frameW * f, h = sheetH * f;
  // A positive offset lifts the sheet. It is not multiplied by displayMult, and launchProjectile
  // finds the same edge the same way, so the two must change together.
  const double bottom = groundY - def.groundOffset * scale * kSpriteUnit;
  const Rect src{frame * frameW, 0, frameW, sheetH};
  const Rect dst{x - w / 2, bottom - h, w, h};
  c.save();
  if (!facingRight) {
    // Mirrors about the actor's own x, so the sprite turns round without leaving its place.
    c.translate(x, 0);
    c.scale(-1, 1);
    c.translate(-x, 0);
  }
  c.drawImageRect(*def.image, src, dst, picturePaint(std::clamp(opacity, 0.0, 1.0)));
  c.restore();
}

void FinalePainter::drawSlot(engine::Canvas& c, const ShooterSlot& slot) const {
  const ShooterDef* def = slot.current();
  if (!def || !(slot.visibility > 0.01)) return;
  if (slot.phase == SlotPhase::shooting) {
    const double duration = def->shootDuration();
    // The timer counts down, so this is the time since the shot began. It stops just short of the
    // full duration: with 5 frames of 0.09, time 0.45 would wrap to frame 0, while 0.4499 holds
    // the last one.
    const double t = std::clamp(duration - slot.timer, 0.0, std::max(0.0, duration - 0.0001));
    drawActor(c, def->shoot, slot.facingRight, slot.x, kSlotGroundY, kSlotScale, slot.visibility, t);
  } else {
    drawActor(c, def->idle, slot.facingRight, slot.x, kSlotGroundY, kSlotScale, slot.visibility, time);
  }
}

void FinalePainter::drawWalker(engine::Canvas& c, const Walker& w) const {
  if (!w.active) return;
  const Lane& lane = laneOf(w.lane);
  double ground = lane.groundY;
  // In the middle lane a flier hovers around 858 - 220 = 638, bobbing by 14. Its animOffset shifts
  // the phase, so fliers do not move in step.
  if (w.def.flies) ground = lane.groundY - 250 * lane.scale + 14 * std::sin(1.6 * time + 3 * w.animOffset);
  drawActor(c, w.def, w.dir > 0, w.x, ground, lane.scale, lane.opacity, time + w.animOffset);
}

void FinalePainter::drawProjectile(engine::Canvas& c, const Projectile& p) const {
  if (!finite(p.x) || !finite(p.y) || !finite(p.vx) || !finite(p.vy)) return;
  // A radius makes a rolling stone only when there is no picture; a projectile with a picture
  // takes the branches below.
  if (p.radius > 0 && !p.image) {
    const double r = p.radius;
    const Rect box{-r, -r, 2 * r, 2 * r};
    c.save();
    c.translate(p.x, p.y);
    if (finite(p.angle)) c.rotate(p.angle);
    engine::Path circle;
    circle.addOval(box);
    c.clipPath(circle);
    if (stone)
      c.drawImage(*stone, box, picturePaint(1));
    else
      c.drawCircle(Point{0, 0}, r, Paint::fill(Color(0xFF7A6A57)));
    c.restore();
    return;
  }
  c.save();
  c.translate(p.x, p.y);
  if (p.vx <= 0) c.scale(-1, 1);
  // After the mirroring, forward is along positive x for both directions, so the angle uses the
  // absolute vx. A shot flying left and down at equal speeds still tilts 45 degrees downwards.
  if (p.vy != 0) c.rotate(std::atan2(p.vy, std::abs(p.vx)));
  if (!p.image || p.image->width() <= 0 || p.image->height() <= 0) {
    const double len = (p.isSpear ? 36 : 24) * kProjectileUnit;
    Paint line = Paint::stroke(Color(0xFF6B3A1F), 2 * kProjectileUnit);
    line.cap = engine::StrokeCap::round;
    // The line ends at the origin, so its tip is the projectile's position and the shaft trails
    // behind.
    c.drawLine(Point{-len, 0}, Point{0, 0}, line);
  } else if (p.isSpear) {
    const double h = 6.75 * kProjectileUnit;
    const double w = h * double(p.image->width()) / p.image->height();
    c.drawImage(*p.image, Rect{-w / 2, -9.45 * kProjectileUnit, w, h}, picturePaint(1));
  } else {
    const double w = p.image->width() * kSlotUnit, h = p.image->height() * kSlotUnit;
    c.drawImage(*p.image, Rect{-w / 2, -h / 2, w, h}, picturePaint(1));
  }
  c.restore();
}

}  // namespace orvanta
