// The colossus boss: the kit's figure cast in bronze at giant scale, posed as the bronzes of the sun
// god were: curls under a crown of rays, a short cloak pinned at the shoulder, a short wrap at the
// hips, a torch held forward at chest height in the near hand and a round shield on the far arm.
// The bronze is lit from the upper left with a greenish sheen where weather has touched it.
// Every sheet has frames of one size with the body in one place, so the catalogue's body box and
// anchors hold for all of them.
#include "tools/art/bosses/colossus.h"

#include <algorithm>
#include <cmath>

#include "tools/art/kit/figure.h"
#include "tools/art/kit/nature.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/kit/weapons.h"

namespace orvanta::art {
namespace {

using namespace content_gen;

const char* const kBoss = "boss_colossus";
// The figure's scale (1: 254 px tall), where it stands in the frame, and its ground line; the
// figure is widened about its middle, as a statue is stockier than a running boy.
constexpr double kU = 1.3, kCx = 210, kGy = 457, kStocky = 1.18;

constexpr Rgba kInk = hex(0x23150A);
constexpr Rgba kBronze = hex(0xB9803F), kBronzeBack = hex(0x8A5A2A), kBronzeDark = hex(0x5C3818);
constexpr Rgba kBronzeLit = hex(0xF0C47A), kPatina = hex(0x4F9E86), kPatinaLit = hex(0x8FD6BE);
constexpr Rgba kCrown = hex(0xE8BC48), kCrownDark = hex(0xA47A1C), kCloak = hex(0x7E5A2E), kCloakDark = hex(0x5A3C1A);
constexpr Rgba kEmber = hex(0xFFD070), kFireCore = hex(0xFFF6D0), kFireMid = hex(0xFFB040);
constexpr Rgba kCrackHot = hex(0xFF8A2A), kDull = hex(0x3E463C), kDust = hex(0xC8B08A);

struct CPose {
  Pose body;  // the torch's direction is body.weaponAbs
  double glow = 0;     // embers in the torch's cup, 0 to 1
  bool flash = false;  // the fire leaves the torch
  double cracks = 0;   // glowing cracks, 0 none to 1 all
  double dull = 0;     // 0 living bronze to 1 dead and dark
  double fall = 0;     // forward rotation of the whole statue about kPivot
};
constexpr Pt kPivot{kCx + 96, kGy};

// Where the last drawn torch's cup opens, the tip of the crown's highest ray and the centre of the
// head, in device pixels; set while a frame is drawn.
Pt* gTorchOut = nullptr;
Pt* gCrownTop = nullptr;
Pt* gHeadOut = nullptr;

// The kit figure's upper arm and forearm lengths (figure units), to find the far forearm, which
// bears the shield, from the torso's frame.
constexpr double kUpperArm = 46, kForearm = 44;

// The torch: a bronze staff through the fist with a flared cup, embers inside when it gathers fire.
Weapon torch(double glow, bool flash) {
  return [glow, flash](cairo_t* cr, const Joints& j, Pt h, Pt d) {
    const double u = j.u;
    const Pt n{-d.y, d.x};
    auto at = [&](double along, double side) { return Pt{h.x + d.x * along + n.x * side, h.y + d.y * along + n.y * side}; };
    limb(cr, at(-16 * u, 0), at(30 * u, 0), 6 * u, kBronzeBack, j.rim, j.ink);
    for (double k : {4.0, 24.0}) limb(cr, at(k * u, -4 * u), at(k * u, 4 * u), 2.5 * u, kCrown, 0.8 * u, j.ink);
    const Pt c0 = at(30 * u, -4 * u), c1 = at(42 * u, -11 * u), c2 = at(42 * u, 11 * u), c3 = at(30 * u, 4 * u);
    polygon(cr, {c0, c1, c2, c3});
    fillStroke(cr, kCrown, j.ink, j.rim);
    const Pt mouth = at(42 * u, 0);
    if (glow > 0) {
      ellipse(cr, mouth.x, mouth.y, 9 * u, 5 * u);
      fillGradient(cr, radialGradient(mouth.x, mouth.y, 0, mouth.x, mouth.y, 9 * u,
                                      {{0, kFireCore}, {0.5, mix(kFireMid, kEmber, glow)}, {1, hex(0xE0501E, 0.3)}}));
    }
    if (flash) {
      cairo_arc(cr, mouth.x, mouth.y, 14 * u, 0, 2 * kPi);
      fillGradient(cr, radialGradient(mouth.x, mouth.y, 0, mouth.x, mouth.y, 14 * u,
                                      {{0, kFireCore}, {0.6, hex(0xFFB040, 0.6)}, {1, hex(0xFFB040, 0)}}));
    }
    if (gTorchOut) {
      double x = mouth.x, y = mouth.y;
      cairo_user_to_device(cr, &x, &y);
      *gTorchOut = {x, y};
    }
  };
}

// The shield is borne on the far forearm, beyond the body: the figure's dress finds where (in
// device pixels, through gShieldOut) on a first pass, and the shield is drawn before the figure, so
// the far arm that holds it and the far leg come in front of it.
Pt* gShieldOut = nullptr;

void findShield(cairo_t* cr, const Joints& j, const Pose& p) {
  if (!gShieldOut) return;
  const double u = j.u;
  const Pt e0 = dirDown(p.armB + p.lean), e1 = dirDown(p.armB + p.elbowB + p.lean);
  const Pt el{kUpperArm * u * e0.x, -j.torso + kUpperArm * u * e0.y};
  const Pt hand{el.x + kForearm * u * e1.x, el.y + kForearm * u * e1.y};
  double x = el.x + 0.6 * (hand.x - el.x) - 8 * u, y = el.y + 0.6 * (hand.y - el.y);
  cairo_user_to_device(cr, &x, &y);
  *gShieldOut = {x, y};
}

// A bronze disc with the sun's rays on its face, centred at c, for the figure's scale u.
void drawShield(cairo_t* cr, Pt c, double u) {
  const double R = 36 * u, rim = 2.2 * u;
  cairo_arc(cr, c.x, c.y, R, 0, 2 * kPi);
  fillGradientStroke(cr, radialGradient(c.x - R * 0.35, c.y - R * 0.35, R * 0.1, c.x, c.y, R,
                                        {{0, kBronzeLit}, {0.6, kBronze}, {1, kBronzeBack}}),
                     kInk, rim);
  cairo_arc(cr, c.x, c.y, R * 0.86, 0, 2 * kPi);
  strokeColor(cr, kBronzeDark, 3 * u);
  for (int k = 0; k < 12; ++k) {
    const Pt d{std::cos(k * kPi / 6), std::sin(k * kPi / 6)};
    cairo_move_to(cr, c.x + d.x * R * 0.3, c.y + d.y * R * 0.3);
    cairo_line_to(cr, c.x + d.x * R * 0.7, c.y + d.y * R * 0.7);
  }
  strokeColor(cr, kCrownDark, 2.4 * u);
  cairo_arc(cr, c.x, c.y, R * 0.24, 0, 2 * kPi);
  fillStroke(cr, kCrown, kInk, rim * 0.8);
}

// The torso as a statue has it: broad chest, narrow waist, the muscles marked in darker bronze; a
// short cloak pinned at the near shoulder falls behind to the hips, and a short wrap girds them.
void torso(cairo_t* cr, const Joints& j, const Pose& p, double cracks) {
  const double u = j.u, t = j.torso;
  findShield(cr, j, p);
  // The cloak behind the back, its two corners hanging in points at the hips.
  cairo_move_to(cr, 6 * u, -t - 6 * u);
  cairo_curve_to(cr, -20 * u, -t - 6 * u, -34 * u, -t + 14 * u, -40 * u, -22 * u);
  cairo_line_to(cr, -46 * u, 2 * u);
  cairo_line_to(cr, -32 * u, -6 * u);
  cairo_line_to(cr, -24 * u, 10 * u);
  cairo_curve_to(cr, -20 * u, -10 * u, -16 * u, -t + 24 * u, -2 * u, -t + 4 * u);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(-46 * u, 0, 0, 0, {{0, kCloakDark}, {1, kCloak}}), j.ink, j.rim);
  for (double x : {-30.0, -22.0}) {
    cairo_move_to(cr, x * u + 12 * u, -t + 8 * u);
    cairo_curve_to(cr, x * u, -t + 26 * u, x * u - 4 * u, -30 * u, x * u - 6 * u, -10 * u);
  }
  strokeColor(cr, kCloakDark, 1.6 * u);
  // The body.
  cairo_move_to(cr, -21 * u, -t - 2 * u);
  cairo_curve_to(cr, -6 * u, -t - 9 * u, 16 * u, -t - 8 * u, 27 * u, -t + 2 * u);
  cairo_curve_to(cr, 30 * u, -t + 26 * u, 19 * u, -34 * u, 17 * u, -16 * u);
  cairo_curve_to(cr, 18 * u, -6 * u, 18 * u, 2 * u, 16 * u, 6 * u);
  cairo_line_to(cr, -17 * u, 6 * u);
  cairo_curve_to(cr, -20 * u, -12 * u, -25 * u, -40 * u, -21 * u, -t - 2 * u);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(-17 * u, 0, 23 * u, 0, {{0, kBronzeBack}, {0.55, kBronze}, {1, kBronze}}),
                     j.ink, j.rim);
  // Chest and belly, as the sculptor marked them.
  cairo_move_to(cr, 2 * u, -t + 14 * u);
  cairo_curve_to(cr, 8 * u, -t + 24 * u, 18 * u, -t + 24 * u, 22 * u, -t + 14 * u);
  cairo_move_to(cr, 4 * u, -t + 30 * u);
  cairo_curve_to(cr, 8 * u, -26 * u, 10 * u, -18 * u, 10 * u, -10 * u);
  for (double y : {-t + 36, -34.0, -24.0}) {
    cairo_move_to(cr, 6 * u, y * u);
    cairo_line_to(cr, 14 * u, y * u + 1 * u);
  }
  strokeColor(cr, kBronzeDark, 1.6 * u);
  // The cloak's edge over the shoulders, pinned with a round brooch at the near one.
  cairo_move_to(cr, -22 * u, -t + 6 * u);
  cairo_curve_to(cr, -10 * u, -t - 4 * u, 6 * u, -t - 6 * u, 18 * u, -t - 1 * u);
  cairo_curve_to(cr, 12 * u, -t + 8 * u, -6 * u, -t + 8 * u, -22 * u, -t + 14 * u);
  cairo_close_path(cr);
  fillStroke(cr, kCloak, j.ink, j.rim * 0.8);
  cairo_arc(cr, 16 * u, -t + 1 * u, 5 * u, 0, 2 * kPi);
  fillStroke(cr, kCrown, j.ink, j.rim * 0.8);
  // Weathered streaks running down from the shoulder.
  for (double x : {-6.0, 8.0, 16.0}) {
    cairo_move_to(cr, x * u, -t + 2 * u);
    cairo_curve_to(cr, x * u + 2 * u, -t + 20 * u, x * u - 2 * u, -40 * u, x * u + 1 * u, -28 * u);
  }
  strokeColor(cr, hex(0x4F9E86, 0.55), 2.4 * u);
  // The wrap at the hips, its hem in folds.
  cairo_move_to(cr, -17 * u, -6 * u);
  cairo_line_to(cr, 17 * u, -8 * u);
  cairo_line_to(cr, 20 * u, 24 * u);
  cairo_curve_to(cr, 8 * u, 28 * u, -8 * u, 26 * u, -19 * u, 22 * u);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(-19 * u, 0, 20 * u, 0, {{0, kCloakDark}, {0.6, kCloak}, {1, kCloak}}), j.ink,
                     j.rim);
  for (double x = -12; x < 18; x += 7) {
    cairo_move_to(cr, x * u, -5 * u);
    cairo_line_to(cr, x * u + 2 * u, 24 * u);
  }
  strokeColor(cr, kCloakDark, 1.2 * u);
  roundedRect(cr, -18 * u, -10 * u, 37 * u, 6 * u, 2 * u);
  fillStroke(cr, kCrown, j.ink, j.rim * 0.8);
  // Cracks glowing from inside as the bronze gives way.
  if (cracks > 0) {
    Rng r(3701);
    const int n = int(std::lround(6 * cracks));
    for (int k = 0; k < n; ++k) {
      double x = r.range(-12, 16) * u, y = r.range(-t / u + 8, -14) * u;
      cairo_move_to(cr, x, y);
      for (int s = 0; s < 4; ++s) {
        x += r.range(-6, 6) * u, y += r.range(3, 8) * u;
        cairo_line_to(cr, x, y);
      }
      strokeColor(cr, kCrackHot, 2.2 * u);
    }
  }
}

// Curls close round the back of the head.
void curls(cairo_t* cr, const Joints& j) {
  const double u = j.u, r = j.headR;
  for (int k = 0; k < 9; ++k) {
    const double a = kPi * 0.55 + k * 0.2;
    cairo_arc(cr, std::cos(a) * r * 0.95, std::sin(a) * r * 0.95 - 2 * u, 6.5 * u, 0, 2 * kPi);
    fillStroke(cr, kBronzeBack, j.ink, j.rim * 0.8);
  }
  for (int k = 0; k < 5; ++k) {  // over the brow
    const double a = -kPi * 0.85 + k * 0.3;
    cairo_arc(cr, std::cos(a) * r * 0.9, std::sin(a) * r * 0.9, 5.5 * u, 0, 2 * kPi);
    fillStroke(cr, kBronze, j.ink, j.rim * 0.8);
  }
}

// The sun god's crown: rays standing from a band over the curls.
void crown(cairo_t* cr, const Joints& j) {
  const double u = j.u, r = j.headR;
  if (gHeadOut) {
    double x = 0, y = 0;
    cairo_user_to_device(cr, &x, &y);
    *gHeadOut = {x, y};
  }
  for (int k = 0; k < 7; ++k) {
    const double a = -kPi * 0.92 + k * kPi * 0.14;
    const Pt c{std::cos(a), std::sin(a)};
    const Pt s{-c.y, c.x};
    const double r0 = r * 0.9, r1 = r * (k == 3 ? 2.0 : 1.75);
    if (k == 3 && gCrownTop) {
      double x = c.x * r1, y = c.y * r1;
      cairo_user_to_device(cr, &x, &y);
      *gCrownTop = {x, y};
    }
    polygon(cr, {{c.x * r0 + s.x * 4 * u, c.y * r0 + s.y * 4 * u},
                 {c.x * r1, c.y * r1},
                 {c.x * r0 - s.x * 4 * u, c.y * r0 - s.y * 4 * u}});
    fillStroke(cr, kCrown, j.ink, j.rim * 0.8);
  }
  cairo_arc(cr, 0, 0, r * 0.98, -kPi * 0.95, -kPi * 0.05);
  strokeColor(cr, kCrownDark, 4 * u);
}

Costume look(const CPose& p) {
  Costume c;
  c.skin = kBronze;
  c.skinBack = kBronzeBack;
  c.hair = kBronzeBack;
  c.ink = kInk;
  c.mouth = kBronzeDark;
  c.feet = [](cairo_t* cr, const Joints& j, Pt an, double fa) {
    const double u = j.u;
    const Pt toe{an.x + 15 * u * std::cos(fa), an.y + 15 * u * std::sin(fa) * 0.4 + 3 * u};
    limb(cr, {an.x - 2 * u, an.y + 2 * u}, toe, 10 * u, j.skin, j.rim * 0.8, j.ink);
  };
  const double cracks = p.cracks;
  const Pose body = p.body;
  c.dress = [cracks, body](cairo_t* cr, const Joints& j) { torso(cr, j, body, cracks); };
  c.hairBack = curls;
  c.headgear = crown;
  c.weapon = torch(p.glow, p.flash);
  return c;
}

// The statue: the figure drawn once, then lit over its own shape, and dulled as it dies.
void drawColossus(cairo_t* cr, const CPose& p) {
  cairo_push_group(cr);
  cairo_save(cr);
  if (p.fall != 0) {
    cairo_translate(cr, kPivot.x, kPivot.y);
    cairo_rotate(cr, p.fall);
    cairo_translate(cr, -kPivot.x, -kPivot.y);
  }
  cairo_translate(cr, kCx, 0);
  cairo_scale(cr, kStocky, 1);
  cairo_translate(cr, -kCx, 0);
  const Costume c = look(p);
  Pt shieldAt{0, 0};
  cairo_push_group(cr);
  gShieldOut = &shieldAt;
  drawFigure(cr, kCx, kGy, kU, c, p.body);
  gShieldOut = nullptr;
  cairo_pattern_destroy(cairo_pop_group(cr));
  cairo_device_to_user(cr, &shieldAt.x, &shieldAt.y);
  drawShield(cr, shieldAt, kU);
  drawFigure(cr, kCx, kGy, kU, c, p.body);
  cairo_restore(cr);
  cairo_pattern_t* body = cairo_pop_group(cr);
  cairo_set_source(cr, body);
  cairo_paint(cr);
  // Light from the upper left, a green sheen of weathered bronze on the lit side, shade below.
  cairo_push_group(cr);
  paintGradient(cr, linearGradient(kCx - 160, 40, kCx + 160, kGy,
                                   {{0, hex(0xF0C47A, 0.45)}, {0.3, hex(0x8FD6BE, 0.22)}, {0.55, hex(0, 0)},
                                    {1, hex(0x2A1608, 0.3)}}));
  if (p.dull > 0) {
    setColor(cr, {kDull.r, kDull.g, kDull.b, 0.6 * p.dull});
    cairo_paint(cr);
  }
  cairo_pattern_t* light = cairo_pop_group(cr);
  cairo_set_source(cr, light);
  cairo_mask(cr, body);
  cairo_pattern_destroy(light);
  cairo_pattern_destroy(body);
}

// The torch is held forward at chest height, its cup tilted ahead; the shield is borne at the hip.
constexpr double kHoldArm = 0.4, kHoldElbow = 1.1, kHoldTorch = 2.5;

Pose standing() {
  Pose p;
  p.lean = 0.04;
  p.thighF = 0.12, p.kneeF = 0.1, p.thighB = -0.1, p.kneeB = 0.1;
  p.armF = kHoldArm, p.elbowF = kHoldElbow;
  p.armB = 0.3, p.elbowB = 0.55;
  p.holds = true, p.weaponAbs = kHoldTorch;
  return p;
}

// A heavy stride: the swinging leg bends its knee, the torch stays before the chest.
Pose stride(double ph, double reach, double lean) {
  Pose p = standing();
  p.lean = lean;
  p.thighF = reach * std::sin(ph), p.thighB = -reach * std::sin(ph);
  p.kneeF = 0.12 + 0.6 * std::max(0.0, std::cos(ph));
  p.kneeB = 0.12 + 0.6 * std::max(0.0, -std::cos(ph));
  p.armF = kHoldArm + 0.05 * std::sin(2 * ph);
  p.armB = 0.3 - 0.08 * std::sin(ph);
  return p;
}

CPose walkPose(int i) {
  CPose p;
  p.body = stride(2 * kPi * i / kColossusWalkFrames, 0.32, 0.05);
  p.body.lift = -3 * std::cos(4 * kPi * i / kColossusWalkFrames);
  return p;
}

CPose runPose(int i) {
  CPose p;
  p.body = stride(2 * kPi * i / kColossusRunFrames, 0.5, 0.14);
  p.body.lift = 4 + 5 * std::cos(4 * kPi * i / kColossusRunFrames);
  return p;
}

// The throw is a low swing, as a thrower slings a weight: the torch is drawn back past the hip while
// the embers gather, then swung forward and up to the shoulder; the fire leaves at the release frame
// with the torch pointing ahead. The hand never rises above the shoulder.
CPose shotPose(int i) {
  static constexpr double kArm[kColossusShotFrames] = {0.3, 0.0, -0.4, -0.75, -0.9, -0.2, 1.2, 1.0, 0.6};
  static constexpr double kElbow[kColossusShotFrames] = {1.0, 0.8, 0.5, 0.3, 0.25, 0.35, 0.2, 0.5, 0.9};
  static constexpr double kTorch[kColossusShotFrames] = {2.5, 2.75, 3.0, 3.3, 3.5, 2.9, 1.95, 2.2, 2.4};
  static constexpr double kLean[kColossusShotFrames] = {0.05, 0.02, -0.02, -0.06, -0.08, 0.02, 0.14, 0.12, 0.08};
  static constexpr double kGlow[kColossusShotFrames] = {0.3, 0.5, 0.7, 0.9, 1, 1, 0, 0, 0};
  CPose p;
  p.body = standing();
  p.body.thighF = 0.32, p.body.kneeF = 0.18, p.body.thighB = -0.3, p.body.kneeB = 0.1;  // feet planted apart
  p.body.armF = kArm[i], p.body.elbowF = kElbow[i], p.body.weaponAbs = kTorch[i], p.body.lean = kLean[i];
  p.body.armB = 0.3 - kLean[i] * 2, p.body.elbowB = 0.5;
  p.glow = kGlow[i];
  p.flash = i == kColossusSpawnFrame;
  return p;
}

// It cracks, lets the torch fall, sinks onto one knee and topples forward, its bronze going dark.
CPose deathPose(int i) {
  const double t = double(i) / (kColossusDeathFrames - 1);
  const double a = std::clamp(t / 0.45, 0.0, 1.0), b = std::clamp((t - 0.45) / 0.4, 0.0, 1.0);
  auto lerp = [](double x, double y, double k) { return x + (y - x) * k; };
  CPose p;
  Pose s = standing();
  s.lean = lerp(0.04, 0.3, a);
  s.thighF = lerp(0.12, 1.4, a), s.kneeF = lerp(0.1, 0.8, a);
  s.thighB = lerp(-0.1, 0.0, a), s.kneeB = lerp(0.1, 1.57, a);
  s.armF = lerp(kHoldArm, 0.7, std::min(1.0, t / 0.3)), s.elbowF = lerp(kHoldElbow, 0.5, a);
  s.armB = lerp(0.3, 0.6, a), s.elbowB = 0.55;
  s.headTilt = lerp(0, 0.25, a);
  s.holds = i < 2;
  p.body = s;
  p.fall = 1.15 * std::pow(b, 1.6);
  p.cracks = std::clamp(t / 0.3, 0.0, 1.0);
  p.dull = std::clamp((t - 0.35) / 0.5, 0.0, 1.0);
  return p;
}

void walkSheet(const Theme& t, const Sink& sink) {
  t.drawSheet(sink, kBoss, "main", [](cairo_t* cr, int i) { drawColossus(cr, walkPose(i)); });
}

void runSheet(const Theme& t, const Sink& sink) {
  t.drawSheet(sink, kBoss, "run", [](cairo_t* cr, int i) { drawColossus(cr, runPose(i)); });
}

void shotSheet(const Theme& t, const Sink& sink) {
  t.drawSheet(sink, kBoss, "shot", [](cairo_t* cr, int i) { drawColossus(cr, shotPose(i)); });
}

void deathSheet(const Theme& t, const Sink& sink) {
  t.drawSheet(sink, kBoss, "death", [](cairo_t* cr, int i) {
    const double t = double(i) / (kColossusDeathFrames - 1);
    if (i >= 2) {  // the dropped torch on the ground, its fire out
      const double x = kCx + 150;
      limb(cr, {x, kGy - 6}, {x + 64, kGy - 10}, 8, kBronzeBack, 3, kInk);
      polygon(cr, {{x + 64, kGy - 16}, {x + 80, kGy - 24}, {x + 84, kGy + 0}, {x + 66, kGy - 4}});
      fillStroke(cr, kCrown, kInk, 3);
    }
    drawColossus(cr, deathPose(i));
    if (t >= 0.6) {  // dust where it strikes the ground
      const double d = (t - 0.6) / 0.4;
      for (int k = 0; k < 6; ++k) {
        ellipse(cr, kCx - 40 + k * 60 + 12 * d, kGy - 8 - 14 * d, 26 + 20 * d, 9 + 6 * d);
        setColor(cr, {kDust.r, kDust.g, kDust.b, 0.6 * (1 - d)});
        cairo_fill(cr);
      }
    }
  });
}

CPose poseOf(const std::string& key, int frame) {
  if (key == "shot") return shotPose(std::clamp(frame, 0, kColossusShotFrames - 1));
  if (key == "run") return runPose(((frame % kColossusRunFrames) + kColossusRunFrames) % kColossusRunFrames);
  return walkPose(((frame % kColossusWalkFrames) + kColossusWalkFrames) % kColossusWalkFrames);
}

}  // namespace

Pt colossusTorch(const std::string& key, int frame) {
  Canvas scratch(kColossusFrame.fw, kColossusFrame.fh);
  Pt at{0, 0};
  gTorchOut = &at;
  drawColossus(scratch.cr, poseOf(key, frame));
  gTorchOut = nullptr;
  return at;
}

Pt colossusHead(const std::string& key, int frame) {
  Canvas scratch(kColossusFrame.fw, kColossusFrame.fh);
  Pt at{0, 0};
  gHeadOut = &at;
  drawColossus(scratch.cr, poseOf(key, frame));
  gHeadOut = nullptr;
  return at;
}

void colossusPictures(const Theme& t, const Sink& sink) {
  walkSheet(t, sink);
  runSheet(t, sink);
  shotSheet(t, sink);
  deathSheet(t, sink);
}

void colossusStriding(cairo_t* cr, double cx, double ground, double height) {
  CPose p = walkPose(2);
  p.glow = 1;
  // Where the crown's tip and the torch's cup are in the frame's pixels.
  Pt crownTop{0, 0}, flame{0, 0};
  {
    Canvas scratch(kColossusFrame.fw, kColossusFrame.fh);
    gCrownTop = &crownTop, gTorchOut = &flame;
    drawColossus(scratch.cr, p);
    gCrownTop = nullptr, gTorchOut = nullptr;
  }
  const double k = height / (kGy - crownTop.y);
  cairo_save(cr);
  cairo_translate(cr, cx, ground);
  cairo_scale(cr, k, k);
  cairo_translate(cr, -kCx, -kGy);
  drawColossus(cr, p);
  // The torch burns: on the map nothing else lights it.
  Rng r(37);
  const Rgba colors[3] = {hex(0xE0501E), kFireMid, kFireCore};
  flames(cr, r, 0.3, flame, 1.6, colors);
  cairo_restore(cr);
}

}  // namespace orvanta::art
