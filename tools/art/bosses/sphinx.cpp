// The sphinx boss: a lion's body of sandstone, a man's face under the striped headcloth, a plaited
// beard and the gold cobra on the brow, which spits the fire. Every sheet has frames of the same size
// with the body in the same place, so the catalogue's body box and frame size hold for all of them.
#include "tools/art/bosses/sphinx.h"

#include <algorithm>
#include <cmath>

#include "tools/art/kit/strokes.h"

namespace orvanta::art {
namespace {

using namespace content_gen;

// The figure is drawn in its own coordinates, paws on y 327, and placed in the frame by kShift.
constexpr double kGround = 327;
constexpr Pt kShift{10, 30};

// The sphinx's own colours: warm sandstone, its headcloth painted in ochre and faded lapis.
constexpr Rgba kInk = hex(0x2A1808);
constexpr Rgba kStone = hex(0xD6A96C), kStoneLit = hex(0xF0D29A), kStoneShade = hex(0xA8773F);
constexpr Rgba kStoneDark = hex(0x7E5428), kSpeck = hex(0x8E6436, 0.45), kCrack = hex(0x5A3A1C, 0.7);
constexpr Rgba kFace = hex(0xDDB078), kStripeLight = hex(0xE8C886), kStripeBlue = hex(0x4A6EA6);
constexpr Rgba kGold = hex(0xE2B23C), kGoldDark = hex(0xA87A1E), kBeard = hex(0x8E6234);
constexpr Rgba kEyeWhite = hex(0xF4E9CF), kKohl = hex(0x1A120A), kMouth = hex(0x5A2414);
constexpr Rgba kGrey = hex(0xA59C8C), kDust = hex(0xD8BE8A);
constexpr Rgba kFireCore = hex(0xFFF6D0), kFireMid = hex(0xFFB040), kFireEdge = hex(0xE0501E);

struct Leg {
  double hipX;    // body coordinates of the hip or shoulder
  double footDx;  // paw x relative to the hip, frame coordinates
  double lift;    // paw above the ground
  bool hind;      // a hind leg's hock bends back, a foreleg's wrist forward
};

struct SPose {
  double dx = 0, dy = 0, tilt = 0;  // body offset and rotation (+ nose down) about its middle
  Leg legs[4] = {{120, 0, 0, true}, {134, 0, 0, true}, {284, 0, 0, false}, {298, 0, 0, false}};
  double headTilt = 0;  // + nose down, about the neck
  double hood = 0;      // the cobra's hood, 0 folded to 1 spread
  double fireBall = 0;  // radius of the fire gathering at the cobra's mouth
  bool flash = false;   // the fire leaves the cobra
  double mouth = 0;     // 0 shut to 1 open
  double tailSway = 0;
  bool eyeClosed = false;
  double stone = 0;   // 0 living to 1 grey stone
  double cracks = 0;  // 0 none to 1 all
};

const char* const kBoss = "boss_sphinx";
constexpr Pt kPivot{220, 200};
// The head is drawn about its anchor and set, larger, on the neck.
constexpr Pt kNeck{322, 156}, kHeadAnchor{336, 142};
constexpr double kHeadScale = 1.25;

Pt rotateAbout(Pt p, Pt c, double a) {
  const double cs = std::cos(a), sn = std::sin(a), x = p.x - c.x, y = p.y - c.y;
  return {c.x + x * cs - y * sn, c.y + x * sn + y * cs};
}

Pt toFrame(const SPose& p, Pt b) {
  const Pt r = rotateAbout(b, kPivot, p.tilt);
  return {r.x + p.dx, r.y + p.dy};
}

Pt headToFrame(const SPose& p, Pt h) {
  const Pt onNeck{kNeck.x + (h.x - kHeadAnchor.x) * kHeadScale, kNeck.y + (h.y - kHeadAnchor.y) * kHeadScale};
  const Pt f = toFrame(p, rotateAbout(onNeck, kNeck, p.headTilt));
  return {f.x + kShift.x, f.y + kShift.y};
}

void bodyTransform(cairo_t* cr, const SPose& p) {
  cairo_translate(cr, kPivot.x + p.dx, kPivot.y + p.dy);
  cairo_rotate(cr, p.tilt);
  cairo_translate(cr, -kPivot.x, -kPivot.y);
}

void headTransform(cairo_t* cr, const SPose& p) {
  cairo_translate(cr, kNeck.x, kNeck.y);
  cairo_rotate(cr, p.headTilt);
  cairo_scale(cr, kHeadScale, kHeadScale);
  cairo_translate(cr, -kHeadAnchor.x, -kHeadAnchor.y);
}

// A colour as the living stone shows it, or greyed as it turns back to stone.
Rgba tone(const SPose& p, Rgba c) { return mix(c, kGrey, 0.55 * p.stone); }

Pt cobraMouth(const SPose& p) { return {411 + 2 * p.hood, 37 - 3 * p.hood}; }

// A leg from the hip (frame coordinates) to the paw, its joint solved for the two bones.
void leg(cairo_t* cr, Pt hip, const Leg& l, Rgba fill) {
  const double L1 = 62, L2 = 60;
  Pt foot{hip.x + l.footDx, kGround - 11 - l.lift};
  double dx = foot.x - hip.x, dy = foot.y - hip.y;
  double d = std::hypot(dx, dy);
  const double dMin = 0.3 * (L1 + L2);
  if (d < dMin) {  // folded under a lying body: the paw slides out forward
    foot.x = hip.x + std::sqrt(std::max(0.0, dMin * dMin - dy * dy));
    dx = foot.x - hip.x;
    d = std::hypot(dx, dy);
  }
  d = std::min(d, L1 + L2 - 0.01);
  const double a = std::atan2(dy, dx);
  const double k = std::acos(std::clamp((L1 * L1 + d * d - L2 * L2) / (2 * L1 * d), -1.0, 1.0));
  const double ang = a + (l.hind ? k : -k);
  const Pt knee{hip.x + L1 * std::cos(ang), hip.y + L1 * std::sin(ang)};
  taperedLimb(cr, hip, knee, l.hind ? 46 : 40, 28, fill, 2, kInk);
  taperedLimb(cr, knee, foot, 27, 22, fill, 2, kInk);
  // A broad paw with three toes showing.
  ellipse(cr, foot.x + 8, foot.y + 2, 20, 9);
  fillStroke(cr, fill, kInk, 3);
  for (int t = 0; t < 3; ++t) {
    cairo_move_to(cr, foot.x + 10 + t * 7, foot.y - 4);
    cairo_line_to(cr, foot.x + 12 + t * 7, foot.y + 8);
  }
  strokeColor(cr, kInk, 1.8);
}

void torsoPath(cairo_t* cr) {
  cairo_move_to(cr, 96, 148);
  cairo_curve_to(cr, 150, 136, 230, 140, 270, 128);
  cairo_curve_to(cr, 290, 122, 306, 118, 318, 124);
  cairo_curve_to(cr, 344, 140, 352, 190, 334, 230);
  cairo_curve_to(cr, 300, 246, 262, 236, 232, 232);
  cairo_curve_to(cr, 200, 230, 170, 244, 140, 244);
  cairo_curve_to(cr, 100, 244, 74, 222, 76, 190);
  cairo_curve_to(cr, 78, 170, 84, 156, 96, 148);
  cairo_close_path(cr);
}

// Specks and hairline cracks of the stone inside the current path's clip, the same in every frame.
void stoneGrain(cairo_t* cr, const SPose& p, double x0, double y0, double x1, double y1, uint64_t seed) {
  Rng rng(seed);
  for (int k = 0; k < 60; ++k) {
    cairo_arc(cr, rng.range(x0, x1), rng.range(y0, y1), rng.range(1, 2.6), 0, 2 * kPi);
    setColor(cr, kSpeck);
    cairo_fill(cr);
  }
  Rng crack(seed + 1);
  const int n = int(std::lround(9 * p.cracks));
  for (int k = 0; k < n; ++k) {
    double x = crack.range(x0, x1), y = crack.range(y0, y1);
    cairo_move_to(cr, x, y);
    for (int s = 0; s < 4; ++s) {
      x += crack.range(-12, 12), y += crack.range(4, 14);
      cairo_line_to(cr, x, y);
    }
    strokeColor(cr, kCrack, 2);
  }
}

// Horizontal stripes of the headcloth over the current path, which is kept.
void stripes(cairo_t* cr, const SPose& p, double top, double bottom) {
  cairo_path_t* outline = cairo_copy_path(cr);
  cairo_save(cr);
  cairo_clip(cr);
  setColor(cr, tone(p, kStripeLight));
  cairo_paint(cr);
  for (double y = top; y < bottom; y += 16) {
    cairo_rectangle(cr, 280, y, 140, 8);
    setColor(cr, tone(p, kStripeBlue));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_append_path(cr, outline);
  cairo_path_destroy(outline);
  strokeColor(cr, kInk, 2.6);
}

void cobra(cairo_t* cr, const SPose& p) {
  const double rise = 3 * p.hood;
  taperedCurve(cr, {393, 63}, {405, 57}, {396, 50}, {402, 42 - rise}, 8, 6);
  fillStroke(cr, tone(p, kGold), kInk, 2);
  ellipse(cr, 402, 46 - rise, 4 + 3 * p.hood, 9);
  fillStroke(cr, tone(p, kGold), kInk, 2);
  cairo_move_to(cr, 402, 40 - rise);
  cairo_line_to(cr, 402, 53 - rise);
  strokeColor(cr, tone(p, kGoldDark), 1.5);
  const Pt m = cobraMouth(p);
  ellipse(cr, m.x - 5, m.y, 6, 3.5 + 0.8 * p.hood);
  fillStroke(cr, tone(p, kGold), kInk, 2);
  if (p.hood > 0.5) {  // the open mouth
    polygon(cr, {{m.x - 2, m.y}, {m.x + 2, m.y - 2}, {m.x + 2, m.y + 2}});
    setColor(cr, kMouth);
    cairo_fill(cr);
  }
}

void head(cairo_t* cr, const SPose& p) {
  // The headcloth's wing behind the head, flaring down to the shoulder.
  polygon(cr, {{326, 52}, {356, 62}, {362, 112}, {352, 152}, {300, 142}, {306, 96}});
  stripes(cr, p, 52, 152);
  // The face.
  cairo_move_to(cr, 396, 62);
  cairo_line_to(cr, 399, 72);
  cairo_curve_to(cr, 401, 78, 408, 86, 409, 91);
  cairo_line_to(cr, 401, 95);
  cairo_curve_to(cr, 403, 98, 403, 101, 400, 102);
  cairo_line_to(cr, 401, 106);
  cairo_curve_to(cr, 402, 110, 399, 114, 396, 119);
  cairo_curve_to(cr, 386, 124, 374, 122, 366, 114);
  cairo_line_to(cr, 350, 70);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(356, 0, 409, 0, {{0, tone(p, kStoneShade)}, {0.5, tone(p, kFace)}, {1, tone(p, kFace)}}),
                     kInk, 3);
  // The beard, plaited, on its strap.
  cairo_move_to(cr, 393, 118);
  cairo_line_to(cr, 372, 110);
  strokeColor(cr, tone(p, kBeard), 2.5);
  taperedCurve(cr, {392, 116}, {393, 128}, {394, 142}, {397, 156}, 10, 13);
  fillStroke(cr, tone(p, kBeard), kInk, 2.5);
  for (double y = 124; y < 154; y += 6) {
    cairo_move_to(cr, 389, y);
    cairo_line_to(cr, 399, y + 2);
  }
  strokeColor(cr, kInk, 1.2);
  // The lappet hanging before the ear down onto the chest.
  polygon(cr, {{352, 66}, {373, 68}, {375, 118}, {388, 186}, {360, 192}, {348, 112}});
  stripes(cr, p, 60, 192);
  // The cap over the crown and the gold band across the brow.
  cairo_move_to(cr, 332, 62);
  cairo_curve_to(cr, 324, 40, 356, 28, 380, 36);
  cairo_curve_to(cr, 394, 42, 400, 52, 398, 62);
  cairo_close_path(cr);
  stripes(cr, p, 34, 62);
  polygon(cr, {{334, 57}, {398, 57}, {400, 66}, {336, 66}});
  fillStroke(cr, tone(p, kGold), kInk, 2);
  // Eye with its painted line, and the brow.
  if (p.eyeClosed) {
    cairo_move_to(cr, 381, 79);
    cairo_curve_to(cr, 385, 82, 391, 82, 395, 79);
    strokeColor(cr, kInk, 2.5);
  } else {
    cairo_move_to(cr, 381, 78);
    cairo_curve_to(cr, 385, 73, 392, 73, 396, 78);
    cairo_curve_to(cr, 392, 82, 385, 82, 381, 78);
    fillStroke(cr, kEyeWhite, kInk, 1.8);
    cairo_arc(cr, 391, 77.5, 2.6, 0, 2 * kPi);
    setColor(cr, kKohl);
    cairo_fill(cr);
    cairo_move_to(cr, 381, 78);
    cairo_line_to(cr, 371, 81);
    strokeColor(cr, kKohl, 2.2);
  }
  cairo_move_to(cr, 378, 71);
  cairo_curve_to(cr, 384, 67, 392, 67, 398, 70);
  strokeColor(cr, kInk, 2.4);
  // Mouth.
  if (p.mouth > 0) {
    ellipse(cr, 398, 104, 3.5, 1.5 + 3 * p.mouth);
    fillStroke(cr, kMouth, kInk, 1.5);
  } else {
    cairo_move_to(cr, 392, 104);
    cairo_line_to(cr, 400, 104);
    strokeColor(cr, kInk, 1.8);
  }
  cobra(cr, p);
}

void tail(cairo_t* cr, const SPose& p) {
  const Pt tip{46 + p.tailSway, 262 - std::abs(p.tailSway) * 0.5};
  taperedCurve(cr, {84, 160}, {52, 176}, {34 + p.tailSway * 0.5, 228}, tip, 11, 6);
  fillStroke(cr, tone(p, kStoneShade), kInk, 2.5);
  ellipse(cr, tip.x + 1, tip.y + 6, 8, 12);
  fillStroke(cr, tone(p, kStoneDark), kInk, 2.5);
}

// The fire gathering at the cobra's mouth, in frame coordinates.
void fireBall(cairo_t* cr, Pt at, double r) {
  cairo_arc(cr, at.x, at.y, r, 0, 2 * kPi);
  fillGradient(cr, radialGradient(at.x, at.y, 0, at.x, at.y, r,
                                  {{0, kFireCore}, {0.4, kFireMid}, {0.8, kFireEdge}, {1, hex(0xE0501E, 0)}}));
  for (int k = 0; k < 5; ++k) {  // flickering tongues
    const double a = -kPi / 2 + (k - 2) * 0.45;
    const Pt tip{at.x + std::cos(a) * r * 1.3, at.y + std::sin(a) * r * 1.3};
    cairo_move_to(cr, at.x + std::cos(a - 0.4) * r * 0.6, at.y + std::sin(a - 0.4) * r * 0.6);
    cairo_line_to(cr, tip.x, tip.y);
    cairo_line_to(cr, at.x + std::cos(a + 0.4) * r * 0.6, at.y + std::sin(a + 0.4) * r * 0.6);
    cairo_close_path(cr);
    setColor(cr, hex(0xF59A2A, 0.8));
    cairo_fill(cr);
  }
}

void drawSphinx(cairo_t* cr, const SPose& p) {
  cairo_save(cr);
  cairo_translate(cr, kShift.x, kShift.y);
  const Rgba back = tone(p, mix(kStone, kStoneDark, 0.45)), near = tone(p, kStone);
  // Far legs and the tail behind the body.
  for (int i : {0, 2}) leg(cr, toFrame(p, {p.legs[i].hipX + 8, i == 0 ? 196.0 : 200.0}), p.legs[i], back);
  cairo_save(cr);
  bodyTransform(cr, p);
  tail(cr, p);
  // The neck under the headcloth, then the body lit from above with the stone's grain.
  polygon(cr, {{292, 128}, {322, 88}, {356, 100}, {350, 176}, {316, 200}});
  fillStroke(cr, near, kInk, 3);
  torsoPath(cr);
  fillGradientStroke(cr, linearGradient(0, 118, 0, 246, {{0, tone(p, kStoneLit)}, {0.5, near}, {1, tone(p, kStoneShade)}}),
                     kInk, 3.5);
  cairo_save(cr);
  torsoPath(cr);
  cairo_clip(cr);
  stoneGrain(cr, p, 80, 120, 350, 246, 1901);
  cairo_restore(cr);
  cairo_restore(cr);

  // Near legs, then the haunch and the shoulder over their tops.
  for (int i : {1, 3}) leg(cr, toFrame(p, {p.legs[i].hipX, i == 1 ? 200.0 : 206.0}), p.legs[i], near);
  cairo_save(cr);
  bodyTransform(cr, p);
  // The haunch: a rounded thigh whose front edge alone is drawn, so it stays part of the body.
  ellipse(cr, 122, 196, 40, 44);
  fillGradient(cr, linearGradient(0, 150, 0, 240, {{0, tone(p, kStoneLit)}, {1, tone(p, kStone)}}));
  cairo_arc(cr, 122, 196, 40, -1.2, 1.3);
  strokeColor(cr, kInk, 3);
  cairo_move_to(cr, 286, 160);
  cairo_curve_to(cr, 318, 168, 322, 210, 300, 226);
  strokeColor(cr, tone(p, kStoneDark), 3);
  cairo_save(cr);
  headTransform(cr, p);
  head(cr, p);
  cairo_restore(cr);
  cairo_restore(cr);

  cairo_restore(cr);

  if (p.fireBall > 0) fireBall(cr, headToFrame(p, cobraMouth(p)), p.fireBall);
  if (p.flash) {  // the fire leaves: a burst at the mouth and a streak ahead
    const Pt m = headToFrame(p, cobraMouth(p));
    cairo_move_to(cr, m.x - 4, m.y - 4);
    cairo_line_to(cr, m.x + 12, m.y);
    cairo_line_to(cr, m.x - 4, m.y + 4);
    cairo_close_path(cr);
    setColor(cr, kFireMid);
    cairo_fill(cr);
    cairo_arc(cr, m.x, m.y, 7, 0, 2 * kPi);
    fillGradient(cr, radialGradient(m.x, m.y, 0, m.x, m.y, 7, {{0, kFireCore}, {1, hex(0xFFB040, 0)}}));
  }
}

// Walking and running legs: diagonal pairs swing together; a raised paw is the one moving forward.
void gait(SPose& p, double ph, double swing, double lift) {
  const double phase[4] = {0, kPi, kPi, 0};  // far hind, near hind, far front, near front
  for (int i = 0; i < 4; ++i) {
    const double a = ph + phase[i];
    p.legs[i].footDx = swing * std::sin(a);
    p.legs[i].lift = std::max(0.0, std::cos(a)) * lift;
  }
}

// The fire sheet's poses: the head rears, the cobra spreads its hood and gathers the fire, and at
// the release frame the head thrusts forward.
SPose shotPose(int i) {
  static constexpr double kTilt[kSphinxShotFrames] = {0, -0.05, -0.1, -0.14, -0.14, 0.05, 0.03, 0};
  static constexpr double kHood[kSphinxShotFrames] = {0.2, 0.4, 0.7, 1, 1, 1, 0.5, 0};
  static constexpr double kBall[kSphinxShotFrames] = {0, 4, 7, 10, 12, 0, 0, 0};
  SPose p;
  p.headTilt = kTilt[i];
  p.hood = kHood[i];
  p.fireBall = kBall[i];
  p.flash = i == kSphinxSpawnFrame;
  p.mouth = i >= 2 && i <= 5 ? 0.6 : 0;
  p.tilt = (i >= 2 && i <= 4) ? -0.03 : 0;
  p.dy = (i >= 2 && i <= 4) ? 4 : 0;
  p.legs[2].footDx = p.legs[3].footDx = (i >= 2 && i <= 5) ? 12 : 0;  // forepaws planted ahead
  p.tailSway = 6 * std::sin(kPi * i / 4);
  return p;
}

// Lying as the statue lies: hind legs folded, forepaws stretched out, the belly on the ground.
SPose restingPose(double a, double b) {
  SPose p;
  p.dy = 62 * a;
  p.legs[0].footDx = p.legs[1].footDx = 58 * a;
  p.legs[2].footDx = p.legs[3].footDx = 105 * b;
  p.headTilt = -0.05 * b;
  p.tailSway = 14 * a;
  return p;
}

void walkSheet(const Theme& t, const Sink& sink) {
  t.drawSheet(sink, kBoss, "main", [](cairo_t* cr, int i) {
    const double ph = 2 * kPi * i / 10;
    SPose p;
    gait(p, ph, 20, 14);
    p.dy = -3 * std::cos(2 * ph);
    p.headTilt = 0.03 * std::sin(2 * ph);
    p.tailSway = 8 * std::sin(ph);
    drawSphinx(cr, p);
  });
}

void runSheet(const Theme& t, const Sink& sink) {
  t.drawSheet(sink, kBoss, "run", [](cairo_t* cr, int i) {
    const double ph = 2 * kPi * i / 8;
    SPose p;
    gait(p, ph, 32, 26);
    p.tilt = 0.05;
    p.dy = -6 * std::cos(2 * ph) - 4;
    p.headTilt = 0.06;
    p.tailSway = -10 + 4 * std::sin(ph);
    drawSphinx(cr, p);
  });
}

void shotSheet(const Theme& t, const Sink& sink) {
  t.drawSheet(sink, kBoss, "shot", [](cairo_t* cr, int i) { drawSphinx(cr, shotPose(i)); });
}

// It sinks down as the statue lies, bows its head, shuts its eyes and turns back to grey stone.
void deathSheet(const Theme& t, const Sink& sink) {
  t.drawSheet(sink, kBoss, "death", [](cairo_t* cr, int i) {
    const double t = i / 14.0;
    const double a = std::clamp(t / 0.5, 0.0, 1.0), b = std::clamp((t - 0.25) / 0.5, 0.0, 1.0);
    SPose p = restingPose(a, b);
    p.headTilt = 0.08 * std::clamp((t - 0.75) / 0.25, 0.0, 1.0);  // bowed at the last
    p.eyeClosed = t >= 0.6;
    p.stone = std::clamp((t - 0.5) / 0.5, 0.0, 1.0);
    p.cracks = std::clamp((t - 0.7) / 0.3, 0.0, 1.0);
    drawSphinx(cr, p);
    if (t >= 0.4 && t <= 0.9) {  // dust where the body meets the ground
      const double d = (t - 0.4) / 0.5;
      for (int k = 0; k < 5; ++k) {
        ellipse(cr, kShift.x + 100 + k * 60 + 10 * d, kShift.y + kGround - 6 - 8 * d, 24 + 18 * d, 8 + 4 * d);
        setColor(cr, {kDust.r, kDust.g, kDust.b, 0.55 * (1 - d)});
        cairo_fill(cr);
      }
    }
  });
}

}  // namespace

Pt sphinxTorch(int shotFrame) {
  const SPose p = shotPose(std::clamp(shotFrame, 0, kSphinxShotFrames - 1));
  return headToFrame(p, cobraMouth(p));
}

void sphinxPictures(const Theme& t, const Sink& sink) {
  walkSheet(t, sink);
  runSheet(t, sink);
  shotSheet(t, sink);
  deathSheet(t, sink);
}

void sphinxResting(cairo_t* cr, double cx, double ground, double height) {
  // The lying figure spans about x 30..420 and y 96..327 of a frame.
  const double k = height / 232;
  cairo_save(cr);
  cairo_translate(cr, cx, ground);
  cairo_scale(cr, k, k);
  cairo_translate(cr, -225 - kShift.x, -kGround - kShift.y);
  drawSphinx(cr, restingPose(1, 1));
  cairo_restore(cr);
}

}  // namespace orvanta::art
