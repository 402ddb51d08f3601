// The foreground of the world: bog water over the actors wading in a moor, and the swaying plants
// in front of everything but the badge.
#include <cmath>

#include "app/screens/game_screen/painter/game_painter.h"
#include "app/screens/game_screen/painter/props_helpers.h"

namespace orvanta {

using namespace game_painter;

namespace {

using Keys = std::vector<FernRotKey>;

// The geometry and sway keys of one rig, part by part in drawing order.
struct RigRow {
  // Entry i of parts, of keys and of the config's partImages describes the same part, so all three
  // must keep one order. Later parts cover earlier ones, and an empty key list leaves a part at
  // its rest angle.
  std::vector<PlantPart> parts;
  std::vector<Keys> keys;
};

// Keys at 0, 2 and 4 s of key time, starting from rest.
Keys slow(double at2, double at4) { return {{0, 0}, {2, at2}, {4, at4}}; }
// The fern's quick keys at 0, 0.2 and 0.4 s.
Keys quick(double at02, double at04) { return {{0, 0}, {0.2, at02}, {0.4, at04}}; }
// A part hung at the root with no rest angle.
PlantPart atRoot(double attachX, double attachY) { return {0, 0, 0, attachX, attachY}; }

// Built on the first call and shared afterwards. Equal angles at 2 and 4, as in the second part,
// mean that it bends in the first half of the key time and then holds.
const RigRow& papyrusRig() {
  static const RigRow rig{{atRoot(1.28, 88.71), atRoot(1.28, 85.31), atRoot(0, 86.59)},
                          {slow(0, 10.93), slow(-9.93, -9.93), slow(3.93, 5.07)}};
  return rig;
}

// These parts turn about points of their own: the first three numbers are the bone's offset from
// the root and its rest angle in degrees. The last part has no keys and stays at -0.38.
const RigRow& reedRig() {
  static const RigRow rig{{{0, -111.5, 11.52, 9.98, 168.58},
                           {-9, -114.5, 21.86, 1.97, 145.14},
                           {8, -111.5, -21.67, 1.97, 140.55},
                           {-2, -113.5, -10.32, 9.22, 169.34},
                           {-1, -114.5, -0.38, -0.87, 150.1}},
                          {slow(5.03, -3.6), slow(5.45, 10.62), slow(-8.08, -7.52), slow(6.97, -2), {}}};
  return rig;
}

// The last part has no keys, so it stands still in front of the three that sway.
const RigRow& oleanderRig() {
  static const RigRow rig{
      {atRoot(-156.31, 191.09), atRoot(9.55, 174.65), atRoot(144.37, 193.88), atRoot(7.58, 29.38)},
      {slow(4.96, 13.7), slow(12.12, 18.53), slow(-5.63, 6.72), {}}};
  return rig;
}

const RigRow& sugarCaneRig() {
  static const RigRow rig{{atRoot(-147.92, 201.76), atRoot(-111.63, 147.08), atRoot(-47.45, 218.16),
                           atRoot(112.53, 183.11), atRoot(122.91, 103.74), atRoot(-6.15, 65.72)},
                          {slow(4.88, -0.03), slow(6.72, -6.52), slow(-7.69, 4.97), slow(5.82, 9.09),
                           slow(-6.02, 2.12), {}}};
  return rig;
}

// The still part comes first here and so lies behind the moving ones. The keys end at 0.4, which
// matches the key span plantConfigForTheme passes for this rig.
const RigRow& fernRig() {
  static const RigRow rig{
      {atRoot(32.52, 19.39), atRoot(-51.17, 41.53), atRoot(-55.29, 83.93), atRoot(-0.53, 119.02),
       atRoot(60.84, 77.72)},
      {{}, quick(21.47, 21.47), quick(17.43, 9.22), quick(-18.07, -9.8), quick(-27.58, -37.45)}};
  return rig;
}

// keySpan has to reach the rig's last key time, or the end of the sway is never shown. refHeight
// is the plant height at which, with a zoom of 1, one rig unit equals one world unit.
PlantConfig configOf(const RigRow& rig, const std::vector<engine::ImageRef>& images, double zoom, double halfPeriod,
                     double keySpan, double refHeight, double yOffsetFactor, double yOffsetPx) {
  PlantConfig c;
  c.partImages = images;
  c.parts = rig.parts;
  c.rotKeys = rig.keys;
  c.zoom = zoom;
  c.halfPeriod = halfPeriod;
  c.keySpan = keySpan;
  c.refHeight = refHeight;
  c.yOffsetFactor = yOffsetFactor;
  c.yOffsetPx = yOffsetPx;
  return c;
}

// x mod m in [0, m).
double wrapNonNegative(double x, double m) {
  double r = std::fmod(x, m);
  if (r < 0) r += m;
  // fmod keeps the sign of x, so -1 mod 8 arrives as -1 and becomes 7. A tiny negative remainder
  // plus m can round up to m itself, which would break the half-open range.
  return r >= m ? 0 : r;
}

// Where a plant of half period hp stands in its swing: 0 at rest, 1 at the far side. Plants at
// different x swing out of step. A half period that is not a positive number keeps it at rest.
double swingOf(double clock, double x, double hp) {
  if (!(hp > 0) || !std::isfinite(hp) || !std::isfinite(clock) || !std::isfinite(x)) return 0;
  const double period = 2 * hp;
  // With a half period of 4, plants 1000 units apart stand 3 clock units apart in their swing.
  const double phase = wrapNonNegative(0.003 * x, period);
  const double tau = wrapNonNegative(clock + phase, period);
  // A triangle wave: for hp = 4, tau of 2, 4 and 6 gives 0.5, 1 and 0.5.
  return tau < hp ? tau / hp : (period - tau) / hp;
}

}  // namespace

namespace game_screen {

double fernRotAt(const std::vector<FernRotKey>& keys, double time) {
  if (keys.empty()) return 0;
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    const FernRotKey& a = keys[i];
    const FernRotKey& b = keys[i + 1];
    if (time <= b.time) {
      const double span = b.time - a.time;
      // Two keys at one time: a jump, taken once the time reaches them.
      if (!(span > 0)) return time < a.time ? a.angle : b.angle;
      return a.angle + (time - a.time) / span * (b.angle - a.angle);
    }
  }
  return keys.back().angle;
}

}  // namespace game_screen

// Any theme not named here gets the fern, the only plant whose half period comes from a member.
// For the others the half period equals the key span, so key time advances at the speed of the
// clock.
PlantConfig GamePainter::plantConfigForTheme(const std::string& theme) const {
  if (theme == "egypt") return configOf(papyrusRig(), papyrusParts, papyrusZoom, 4, 4, 188.7, 0, 20);
  if (theme == "mesopotamia") return configOf(reedRig(), reedParts, reedZoom, 4, 4, 240, -168.9, 50);
  if (theme == "phoenicia") return configOf(oleanderRig(), oleandrParts, oleandrZoom, 4, 4, 415.09, -119.12, 30);
  if (theme == "india") return configOf(sugarCaneRig(), sugarCaneParts, sugarCaneZoom, 4, 4, 490.16, -86.28, 20);
  return configOf(fernRig(), fernParts, fernZoom, fernHalfPeriod, 0.4, 243.5, 0, 20);
}

void GamePainter::drawMoorOverlay(engine::Canvas& canvas) const {
  if (!hasPixels(moorImage)) return;
  const double pw = moorImage->width(), ph = moorImage->height();
  // The picture below its water line, half transparent.
  if (!(moorWaterLinePx < ph)) return;
  // One water level serves every moor in the level; moorFloorLinePx only selects which formula
  // sets it.
  const double waterY = moorFloorLinePx ? groundY + moorWaterOffset * bgScale : groundY + 20 * worldScale;
  const engine::Paint paint = picturePaint(true, 0x80 / 255.0);
  for (const auto& obstacle : *obstacles) {
    if (!obstacle || obstacle->type != ObstacleType::moor) continue;
    const GObstacle& o = *obstacle;
    // The scale comes from the width alone and is used for the height too, so the picture keeps
    // its proportions: a 1000 pixel picture over a 500 unit moor shows 300 rows as 150 units.
    const double s = o.w / pw;
    canvas.drawImageRect(*moorImage, engine::Rect::ltrb(0, moorWaterLinePx, pw, ph),
                         engine::Rect::ltrb(o.x, waterY, o.x + o.w, waterY + (ph - moorWaterLinePx) * s), paint);
  }
}

void GamePainter::drawFerns(engine::Canvas& canvas) const {
  const PlantConfig config = plantConfigForTheme(plantTheme);
  bool rigged = false;
  // One usable part is enough to choose the rig, and drawSpinePlant then skips the parts without
  // pixels. The simple fronds appear only when no part can be drawn.
  for (const auto& part : config.partImages) rigged = rigged || hasPixels(part);
  for (const auto& fern : *ferns) {
    if (!fern) continue;
    // Works on a copy, so the lift is not applied again to the stored plant on the next frame.
    GFern plant = *fern;
    // The lift moves the root itself.
    if (plant.yCorrect != 0) {
      plant.groundY -= plant.yCorrect;
      plant.yCorrect = 0;
    }
    if (rigged)
      drawSpinePlant(canvas, plant, config);
    else
      drawFernFallback(canvas, plant);
  }
}

void GamePainter::drawSpinePlant(engine::Canvas& canvas, const GFern& plant, const PlantConfig& config) const {
  // World units per rig unit: height 377.4 with zoom 1 and refHeight 188.7 gives 2. A zero
  // refHeight yields infinity or NaN, and the test below rejects both.
  const double a = plant.height * config.zoom / config.refHeight;
  if (!(a > 0) || !std::isfinite(a)) return;
  const double keyTime = swingOf(fernAnimTime, plant.x, config.halfPeriod) * config.keySpan;
  // The first offset grows with the plant and the second does not. For the reed at a = 1 the root
  // lies 168.9 - 50 = 118.9 above the ground.
  const double rootY = plant.groundY + config.yOffsetFactor * a + config.yOffsetPx;
  const engine::Paint paint = picturePaint(false);

  // Stops at the shorter list, so extra pictures or parts are ignored; the keys are checked
  // separately below.
  for (size_t i = 0; i < config.partImages.size() && i < config.parts.size(); ++i) {
    const engine::ImageRef& picture = config.partImages[i];
    if (!hasPixels(picture)) continue;
    const PlantPart& part = config.parts[i];
    double angle = part.boneRotation;
    if (i < config.rotKeys.size()) angle += game_screen::fernRotAt(config.rotKeys[i], keyTime);
    const double w = picture->width() * a, h = picture->height() * a;
    // Rig coordinates point up and the canvas points down, hence the minus sign here, on boneY and
    // on the angle.
    const double cx = part.attachX * a, cy = -part.attachY * a;

    canvas.save();
    canvas.translate(plant.x, rootY);
    // The move to the bone must come before the rotation, so that the picture swings about the
    // bone and not about its own centre.
    canvas.translate(part.boneX * a, -part.boneY * a);
    canvas.rotate(-angle * M_PI / 180);
    canvas.drawImage(*picture, engine::Rect::ltrb(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2), paint);
    canvas.restore();
  }
}

void GamePainter::drawFernFallback(engine::Canvas& canvas, const GFern& plant) const {
  const double x = plant.x, h = plant.height;
  // Two sines of different speed, shifted by x so that neighbours differ: s1 rocks the fronds by
  // up to 0.15 radians, s2 slides the plant by up to 4 units.
  const double s1 = std::sin(0.8 * foliageAnimTime + 0.01 * x);
  const double s2 = std::sin(0.5 * foliageAnimTime + 0.005 * x);
  engine::Path frond;
  frond.moveTo(-0.075 * h, -0.35 * h).lineTo(0, 0.35 * h).lineTo(0.075 * h, -0.35 * h).close();
  const engine::Paint paint = engine::Paint::fill(0xFF558B2F);
  for (int i = 0; i < 6; ++i) {
    canvas.save();
    canvas.translate(x + 4 * s2, plant.groundY - 0.5 * h);
    // Six copies spread 30 degrees apart over a half turn. Dividing by 6.0 matters, since integer
    // division would give every frond the same angle.
    canvas.rotate(i / 6.0 * M_PI + 0.15 * s1);
    canvas.drawPath(frond, paint);
    canvas.restore();
  }
}

}  // namespace orvanta
