// The mammoth boss: walk, charge, trunk throw and death sheets and the thrown stone. Every sheet has
// frames of the same size with the body in the same place, so the catalogue's body box and frame
// size hold for all of them; the release frame and point are the catalogue's too.
#include "tools/art/bosses/mammoth.h"

#include <algorithm>
#include <cmath>

#include "tools/art/kit/strokes.h"

namespace orvanta::art {
namespace {

using namespace content_gen;


constexpr double kGround = 327;  // the soles' line in a frame

// The mammoth's own colours.
constexpr Rgba kInk = hex(0x2B1A10);
constexpr Rgba kFur = hex(0x7A4A2A), kFurDark = hex(0x4E2E18), kFurLight = hex(0x9E6B3E);
constexpr Rgba kIvory = hex(0xEFE4C4), kIvoryShade = hex(0xC9B98F);
constexpr Rgba kSole = hex(0x5A4A3E);
constexpr Rgba kStoneLight = hex(0xB3A896), kStoneDark = hex(0x6E6456), kStoneCrack = hex(0x5A5046);
constexpr Rgba kEyeWhite = hex(0xF4E9CF), kDust = hex(0xC8B48E);

struct Leg {
  double hipX;     // body coordinates of the hip or shoulder
  double footDx;   // foot x relative to the hip, frame coordinates
  double lift;     // foot above the ground
  bool front;      // front legs bend their knee backwards, hind legs forwards
};

struct MPose {
  double dx = 0, dy = 0, tilt = 0;  // body offset and rotation (+ nose down) about its middle
  Leg legs[4] = {{108, 0, 0, false}, {146, 0, 0, false}, {262, 0, 0, true}, {300, 0, 0, true}};
  // Trunk end and its two controls, body coordinates; the root is fixed under the face.
  Pt c1{388, 215}, c2{392, 280}, tip{402, 310};
  double fringeSway = 0;
  bool eyeClosed = false;
  bool holdStone = false;
  double furSeed = 0;
};

const char* const kBoss = "boss_mamont";
constexpr Pt kPivot{210, 180};
constexpr Pt kTrunkRoot{370, 150};

Pt toFrame(const MPose& p, Pt b) {
  const double c = std::cos(p.tilt), s = std::sin(p.tilt);
  const double x = b.x - kPivot.x, y = b.y - kPivot.y;
  return {kPivot.x + p.dx + x * c - y * s, kPivot.y + p.dy + x * s + y * c};
}

void bodyTransform(cairo_t* cr, const MPose& p) {
  cairo_translate(cr, kPivot.x + p.dx, kPivot.y + p.dy);
  cairo_rotate(cr, p.tilt);
  cairo_translate(cr, -kPivot.x, -kPivot.y);
}

// A pillar leg from the hip (frame coordinates) to the foot, its knee solved for the two bones.
void leg(cairo_t* cr, Pt hip, const Leg& l, Rgba fur) {
  const double L1 = 52, L2 = 50;
  Pt foot{hip.x + l.footDx, kGround - 10 - l.lift};
  double dx = foot.x - hip.x, dy = foot.y - hip.y;
  double d = std::hypot(dx, dy);
  const double dMin = 0.3 * (L1 + L2);
  if (d < dMin) {  // folded under a lying body: the foot slides out
    foot.x = hip.x + (l.front ? 1 : -1) * std::sqrt(std::max(0.0, dMin * dMin - dy * dy));
    dx = foot.x - hip.x;
    d = std::hypot(dx, dy);
  }
  d = std::min(d, L1 + L2 - 0.01);
  const double a = std::atan2(dy, dx);
  const double k = std::acos(std::clamp((L1 * L1 + d * d - L2 * L2) / (2 * L1 * d), -1.0, 1.0));
  const double ang = a + (l.front ? k : -k);
  const Pt knee{hip.x + L1 * std::cos(ang), hip.y + L1 * std::sin(ang)};
  limb(cr, hip, knee, 48, fur, 3, kInk);
  limb(cr, knee, foot, 44, fur, 3, kInk);
  cairo_arc(cr, knee.x, knee.y, 23, 0, 2 * kPi);
  setColor(cr, fur);
  cairo_fill(cr);
  // A broad round foot with a pale sole and toenails.
  ellipse(cr, foot.x, foot.y + 2, 27, 11);
  fillStroke(cr, kSole, kInk, 3);
  for (int t = -1; t <= 1; ++t) {
    ellipse(cr, foot.x + 9 + t * 9, foot.y + 3, 4, 3);
    setColor(cr, kIvoryShade);
    cairo_fill(cr);
  }
}

void tusk(cairo_t* cr, Pt shift, Rgba fill) {
  const Pt r{352 + shift.x, 172 + shift.y};
  taperedCurve(cr, r, {r.x + 18, r.y + 78}, {r.x + 66, r.y + 74}, {r.x + 58, r.y + 10}, 24, 5);
  fillStroke(cr, fill, kInk, 3);
}

void trunk(cairo_t* cr, const MPose& p) {
  taperedCurve(cr, kTrunkRoot, p.c1, p.c2, p.tip, 46, 18);
  const auto g = linearGradient(kTrunkRoot.x - 30, 0, kTrunkRoot.x + 30, 0, {{0, kFurDark}, {0.5, kFur}, {1, kFurDark}});
  fillGradientStroke(cr, g, kInk, 3);
  // Skin folds across the trunk.
  for (int k = 2; k < 9; ++k) {
    const double t = k / 10.0;
    const Pt a = bezierAt(kTrunkRoot, p.c1, p.c2, p.tip, t - 0.01), b = bezierAt(kTrunkRoot, p.c1, p.c2, p.tip, t + 0.01);
    const double dx = b.x - a.x, dy = b.y - a.y, n = std::max(1e-9, std::hypot(dx, dy));
    const Pt m = bezierAt(kTrunkRoot, p.c1, p.c2, p.tip, t);
    const double h = (46 + (18 - 46) * t) / 2 * 0.7;
    cairo_move_to(cr, m.x - dy / n * h, m.y + dx / n * h);
    cairo_line_to(cr, m.x + dy / n * h, m.y - dx / n * h);
    strokeColor(cr, mix(kFurDark, kInk, 0.4), 2);
  }
}

// The thrown stone, also drawn alone as the projectile picture.
void stone(cairo_t* cr, double cx, double cy, double r) {
  polygon(cr, {{cx - r, cy - 0.2 * r}, {cx - 0.5 * r, cy - 0.9 * r}, {cx + 0.4 * r, cy - r},
               {cx + r, cy - 0.3 * r}, {cx + 0.8 * r, cy + 0.6 * r}, {cx, cy + r}, {cx - 0.8 * r, cy + 0.7 * r}});
  const auto g = linearGradient(0, cy - r, 0, cy + r, {{0, kStoneLight}, {1, kStoneDark}});
  fillGradientStroke(cr, g, kInk, std::max(2.0, r * 0.12));
  cairo_move_to(cr, cx - 0.3 * r, cy - 0.5 * r);
  cairo_line_to(cr, cx + 0.1 * r, cy);
  cairo_line_to(cr, cx + 0.5 * r, cy + 0.1 * r);
  strokeColor(cr, kStoneCrack, std::max(1.5, r * 0.08));
}

void torsoPath(cairo_t* cr) {
  cairo_move_to(cr, 75, 105);
  cairo_curve_to(cr, 120, 70, 180, 40, 235, 42);
  cairo_curve_to(cr, 262, 44, 280, 60, 292, 66);
  cairo_curve_to(cr, 300, 40, 312, 28, 328, 30);
  cairo_curve_to(cr, 352, 32, 374, 55, 374, 82);
  cairo_curve_to(cr, 376, 104, 384, 126, 382, 146);
  cairo_curve_to(cr, 372, 172, 356, 186, 340, 186);
  cairo_curve_to(cr, 322, 192, 310, 206, 300, 214);
  cairo_curve_to(cr, 240, 244, 150, 246, 100, 230);
  cairo_curve_to(cr, 70, 222, 52, 200, 55, 170);
  cairo_curve_to(cr, 56, 140, 62, 115, 75, 105);
  cairo_close_path(cr);
}

void drawMammoth(cairo_t* cr, const MPose& p) {
  const Rgba furBack = mix(kFur, kFurDark, 0.55);
  // Far legs, far tusk, tail.
  for (int i : {0, 2}) leg(cr, toFrame(p, {p.legs[i].hipX + 8, 216}), p.legs[i], furBack);
  cairo_save(cr);
  bodyTransform(cr, p);
  tusk(cr, {-12, -6}, kIvoryShade);
  taperedCurve(cr, {64, 124}, {50, 140}, {44, 160}, {44, 182}, 12, 7);
  fillStroke(cr, kFurDark, kInk, 2.5);
  polygon(cr, {{36, 176}, {54, 176}, {50, 200}, {44, 192}, {38, 202}});
  fillStroke(cr, kFurDark, kInk, 2);
  // Body and head in one outline, lit from above.
  torsoPath(cr);
  const auto shade = linearGradient(0, 30, 0, 246, {{0, kFurLight}, {0.45, kFur}, {1, kFurDark}});
  fillGradientStroke(cr, shade, kInk, 3.5);
  // Shaggy hair: short curved strokes inside the outline, the same in every frame.
  cairo_save(cr);
  torsoPath(cr);
  cairo_clip(cr);
  Rng rng(7001);
  for (int k = 0; k < 90; ++k) {
    const double x = rng.range(60, 370), y = rng.range(40, 235), l = rng.range(14, 26);
    const double bend = rng.range(-6, 6);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x - 2 + bend, y + l * 0.4, x - 4 + bend, y + l * 0.7, x - 6, y + l);
    strokeColor(cr, mix(kFurDark, kInk, y < 120 ? 0.1 : 0.35), 2.2);
  }
  cairo_restore(cr);
  // A tuft on the crown.
  for (int k = 0; k < 5; ++k) {
    cairo_move_to(cr, 312 + k * 7, 34);
    cairo_curve_to(cr, 310 + k * 7, 22, 300 + k * 8, 16, 292 + k * 9, 18);
    strokeColor(cr, kFurDark, 3);
  }
  // Ear and eye under a frowning brow.
  ellipse(cr, 318, 112, 15, 21);
  fillStroke(cr, furBack, kInk, 2.5);
  if (p.eyeClosed) {
    cairo_move_to(cr, 340, 98);
    cairo_curve_to(cr, 345, 103, 352, 103, 357, 98);
    strokeColor(cr, kInk, 3);
  } else {
    ellipse(cr, 348, 98, 8, 6);
    fillStroke(cr, kEyeWhite, kInk, 2);
    cairo_arc(cr, 351, 98, 3.5, 0, 2 * kPi);
    setColor(cr, kInk);
    cairo_fill(cr);
    cairo_move_to(cr, 336, 84);
    cairo_line_to(cr, 362, 91);
    strokeColor(cr, kInk, 4);
  }
  trunk(cr, p);
  if (p.holdStone) stone(cr, p.tip.x + 4, p.tip.y - 14, 20);
  cairo_restore(cr);

  // Near legs, then the long belly fringe over their tops, then the near tusk.
  for (int i : {1, 3}) leg(cr, toFrame(p, {p.legs[i].hipX, 222}), p.legs[i], kFur);
  cairo_save(cr);
  bodyTransform(cr, p);
  cairo_move_to(cr, 84, 214);
  const int n = 16;
  for (int k = 0; k <= n; ++k) {
    const double x = 84 + (300 - 84) * k / double(n);
    const double y = 226 + 14 * std::sin(kPi * k / n);
    const double len = 22 + 8 * ((k * 7) % 3);
    cairo_line_to(cr, x - 4 + p.fringeSway, y + len);
    cairo_line_to(cr, x + 6, y + 4);
  }
  cairo_line_to(cr, 306, 206);
  cairo_curve_to(cr, 240, 236, 150, 240, 84, 214);
  cairo_close_path(cr);
  fillStroke(cr, mix(kFur, kFurDark, 0.35), kInk, 2.5);
  tusk(cr, {0, 0}, kIvory);
  cairo_restore(cr);
}

// Walking and charging legs: diagonal pairs swing together; a raised foot is the one moving forward.
void gait(MPose& p, double ph, double swing, double lift) {
  const double phase[4] = {0, kPi, kPi, 0};  // far hind, near hind, far front, near front
  for (int i = 0; i < 4; ++i) {
    const double a = ph + phase[i];
    p.legs[i].footDx = swing * std::sin(a);
    p.legs[i].lift = std::max(0.0, std::cos(a)) * lift;
  }
}

void walkSheet(const Theme& t, const Sink& sink) {
  t.drawSheet(sink, kBoss, "main", [](cairo_t* cr, int i) {
    const double ph = 2 * kPi * i / 10;
    MPose p;
    gait(p, ph, 22, 14);
    p.dy = -3 * std::cos(2 * ph);
    p.c1 = {388 + 4 * std::sin(ph), 215};
    p.c2 = {392 + 5 * std::sin(ph), 280};
    p.tip = {400 + 6 * std::sin(ph), 306};
    p.fringeSway = 4 * std::sin(ph);
    drawMammoth(cr, p);
  });
}

void runSheet(const Theme& t, const Sink& sink) {
  t.drawSheet(sink, kBoss, "run", [](cairo_t* cr, int i) {
    const double ph = 2 * kPi * i / 8;
    MPose p;
    gait(p, ph, 34, 26);
    p.tilt = 0.07;
    p.dy = -6 * std::cos(2 * ph) - 4;
    // Head down, trunk thrown up and forward: the charge.
    p.c1 = {396, 168};
    p.c2 = {398, 112 + 6 * std::sin(ph)};
    p.tip = {384, 80 + 6 * std::sin(ph)};
    p.fringeSway = -8;
    drawMammoth(cr, p);
  });
}

// The trunk lifts a stone over the head and hurls it forward; it leaves the trunk at frame 5.
void shotSheet(const Theme& t, const Sink& sink) {
  struct Key {
    Pt c1, c2, tip;
  };
  const Key keys[8] = {
      {{388, 215}, {392, 280}, {402, 306}}, {{390, 190}, {396, 220}, {388, 248}},
      {{400, 140}, {410, 110}, {392, 88}},  {{396, 110}, {380, 60}, {350, 52}},
      {{392, 106}, {374, 58}, {342, 50}},   {{392, 132}, {398, 112}, {386, 94}},
      {{396, 170}, {402, 200}, {398, 232}}, {{390, 205}, {394, 270}, {403, 300}},
  };
  t.drawSheet(sink, kBoss, "shot", [&](cairo_t* cr, int i) {
    MPose p;
    p.c1 = keys[i].c1, p.c2 = keys[i].c2, p.tip = keys[i].tip;
    p.holdStone = i >= 1 && i < 5;
    p.tilt = (i >= 3 && i <= 4) ? -0.05 : (i == 5 ? 0.05 : 0);
    drawMammoth(cr, p);
  });
}

// Knees buckle, the body sinks onto its belly, the trunk goes limp and the eye closes.
void deathSheet(const Theme& t, const Sink& sink) {
  t.drawSheet(sink, kBoss, "death", [](cairo_t* cr, int i) {
    const double t = i / 14.0;
    const double a = std::clamp(t / 0.45, 0.0, 1.0);           // front legs give way
    const double b = std::clamp((t - 0.4) / 0.45, 0.0, 1.0);    // hind legs fold, belly down
    MPose p;
    p.tilt = 0.14 * a - 0.12 * b;
    p.dy = 30 * a + 42 * b;
    p.legs[2].footDx = p.legs[3].footDx = 10 * a;
    p.legs[0].footDx = p.legs[1].footDx = -8 * b;
    const double lim = std::max(a, b);
    p.c1 = {388 + 10 * lim, 215 + 20 * lim};
    p.c2 = {392 + 10 * lim, 280 - 10 * lim};
    p.tip = {398 - 6 * lim, 306 - 50 * b};
    p.eyeClosed = t >= 0.6;
    p.fringeSway = 6 * b;
    drawMammoth(cr, p);
    // Dust where the body meets the ground.
    if (t >= 0.5 && t <= 0.95) {
      const double d = (t - 0.5) / 0.45;
      for (int k = 0; k < 5; ++k) {
        ellipse(cr, 90 + k * 60 + 10 * d, kGround - 6 - 8 * d, 26 + 20 * d, 9 + 4 * d);
        setColor(cr, {kDust.r, kDust.g, kDust.b, 0.55 * (1 - d)});
        cairo_fill(cr);
      }
    }
  });
}

void stonePicture(const Theme& t, const Sink& sink) {
  t.drawSheet(sink, kBoss, "axe", [](cairo_t* cr, int) { stone(cr, 32, 32, 26); });
}

}  // namespace

void mammothPictures(const Theme& t, const Sink& sink) {
  walkSheet(t, sink);
  runSheet(t, sink);
  shotSheet(t, sink);
  deathSheet(t, sink);
  stonePicture(t, sink);
}

}  // namespace orvanta::art
