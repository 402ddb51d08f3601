// orvanta_gen_level_pictures <font folder> <built-in folder> <manifest>: draws the pictures of the primal-age levels into
// <built-in folder>/assets/images/: the hunter's sprite sheets, icons and pickups, the enemies'
// sheets, the props, buildings, flags, trees and stones, and the three background layers.
// Every picture is vector-drawn and deterministic (seeded random numbers only).
//
// Sprite sheets hold their frames side by side in one row, all facing right. The frame counts
// here must match the catalogue (content/catalog/objects.json).
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tools/draw_kit.h"
#include "tools/pictures/mammoth.h"
#include "tools/pictures/primal_ground.h"
#include "tools/pictures/primal_kit.h"

namespace orvanta::content_gen::pictures {
namespace {

// Two horns mirrored about x = cx; `left` is the left horn: its root, then two curves out to the
// tip and back.
void hornPair(cairo_t* cr, double cx, const std::array<Pt, 7>& left, Rgba fill, double rim) {
  for (double s : {1.0, -1.0}) {
    auto x = [&](int i) { return cx + s * (left[i].x - cx); };
    cairo_move_to(cr, x(0), left[0].y);
    cairo_curve_to(cr, x(1), left[1].y, x(2), left[2].y, x(3), left[3].y);
    cairo_curve_to(cr, x(4), left[4].y, x(5), left[5].y, x(6), left[6].y);
    fillStroke(cr, fill, kInk, rim);
  }
}

// ---------------------------------------------------------------------------------------------
// People: one puppet with a pose, dressed by a look.

struct Look {
  Rgba fur = hex(0xB8742F), furDark = hex(0x7A4A1E), spots = hex(0x5C3716);
  Rgba hair = kHair;
  bool beard = false;
  bool headband = false;
  Rgba band = hex(0xB8322A);
};

enum class Weapon { none, club, bigClub, spear };

struct Pose {
  double lean = 0.08;                   // torso from vertical, + forward
  double thighF = 0, kneeF = 0.1;       // near leg
  double thighB = 0, kneeB = 0.1;       // far leg
  double armF = 0.2, elbowF = 0.4;      // near arm: upper from down, elbow bend forward
  double armB = -0.2, elbowB = 0.4;     // far arm
  double lift = 0;                      // hips above the standing height (jumps)
  double headTilt = 0;
  Weapon weapon = Weapon::none;
  bool weaponInBack = false;            // held by the far hand
  double weaponTurn = 0.3;              // weapon direction relative to the forearm
  double weaponAbs = NAN;               // or a fixed direction (from down, + forward)
};

// Draws a person standing on ground line gy at x = cx, scaled by u (u = 1: 254 px tall).
void drawPerson(cairo_t* cr, double cx, double gy, double u, const Look& look, const Pose& p) {
  const double T = 60 * u, S = 60 * u, torso = 78 * u, A = 46 * u, B = 44 * u, headR = 21 * u;
  const double rim = 2.2 * u;
  auto ankle = [&](double thigh, double knee) {
    Pt a = dirDown(thigh), b = dirDown(thigh - knee);
    return Pt{T * a.x + S * b.x, T * a.y + S * b.y};
  };
  const Pt aF = ankle(p.thighF, p.kneeF), aB = ankle(p.thighB, p.kneeB);
  const double hipY = gy - 7 * u - std::max(aF.y, aB.y) - p.lift;
  const Pt hip{cx - 4 * u, hipY};
  const Pt sh{hip.x + torso * std::sin(p.lean), hip.y - torso * std::cos(p.lean)};

  auto leg = [&](double thigh, double knee, Rgba skin) {
    Pt a = dirDown(thigh), b = dirDown(thigh - knee);
    Pt k{hip.x + T * a.x, hip.y + T * a.y};
    Pt an{k.x + S * b.x, k.y + S * b.y};
    taperedLimb(cr, hip.x, hip.y, k.x, k.y, 22 * u, 16 * u, skin, rim);
    taperedLimb(cr, k.x, k.y, an.x, an.y, 16 * u, 11 * u, skin, rim);
    // Fur wrap of the foot: a rounded boot pointing forward.
    const double fa = (thigh - knee) * 0.35;
    Pt toe{an.x + 17 * u * std::cos(fa), an.y + 17 * u * std::sin(fa) * 0.4 + 2 * u};
    limb(cr, an.x - 3 * u, an.y + 2 * u, toe.x, toe.y, 12 * u, look.furDark, rim);
  };
  auto hand = [&](double arm, double elbow) {
    Pt a = dirDown(arm), b = dirDown(arm + elbow);
    Pt e{sh.x + A * a.x, sh.y + A * a.y};
    Pt h{e.x + B * b.x, e.y + B * b.y};
    return std::pair<Pt, Pt>{e, h};
  };
  auto weapon = [&](Pt h, double forearmAngle) {
    if (p.weapon == Weapon::none) return;
    const double ang = std::isnan(p.weaponAbs) ? forearmAngle + p.weaponTurn : p.weaponAbs;
    Pt d = dirDown(ang);
    if (p.weapon == Weapon::spear) {
      const double back = 90 * u, front = 80 * u;
      Pt s{h.x - d.x * back, h.y - d.y * back}, e{h.x + d.x * front, h.y + d.y * front};
      limb(cr, s.x, s.y, e.x, e.y, 6 * u, kWood, 1.6 * u);
      spearHead(cr, e, d, 26 * u, 8 * u, 4 * u, 1.8 * u);
      limb(cr, e.x - d.x * 6 * u, e.y - d.y * 6 * u, e.x - d.x * 14 * u, e.y - d.y * 14 * u, 8 * u,
           hex(0x6B4A2A), 1.2 * u);
      return;
    }
    const bool big = p.weapon == Weapon::bigClub;
    const double len = (big ? 78 : 66) * u, grip = 10 * u, thick = (big ? 15 : 11) * u;
    Pt s{h.x - d.x * grip, h.y - d.y * grip}, e{h.x + d.x * len, h.y + d.y * len};
    Pt n{-d.y, d.x};
    cairo_move_to(cr, s.x + n.x * 3.5 * u, s.y + n.y * 3.5 * u);
    cairo_line_to(cr, e.x + n.x * thick, e.y + n.y * thick);
    cairo_arc_negative(cr, e.x, e.y, thick, std::atan2(n.y, n.x), std::atan2(n.y, n.x) - kPi);
    cairo_line_to(cr, s.x - n.x * 3.5 * u, s.y - n.y * 3.5 * u);
    cairo_close_path(cr);
    fillStroke(cr, big ? kWoodDark : kWood, kInk, 2 * u);
    if (big) {
      // Knots.
      for (double t : {0.55, 0.8}) {
        Pt k{s.x + (e.x - s.x) * t + n.x * thick * 0.5, s.y + (e.y - s.y) * t + n.y * thick * 0.5};
        cairo_arc(cr, k.x, k.y, 3 * u, 0, 2 * kPi);
        setColor(cr, hex(0x3E250F));
        cairo_fill(cr);
      }
    } else {
      // A flint lashed to the head of the hunter's club.
      cairo_save(cr);
      cairo_translate(cr, e.x - d.x * 4 * u, e.y - d.y * 4 * u);
      cairo_rotate(cr, std::atan2(d.y, d.x));
      polygon(cr, {{-9 * u, -7 * u}, {10 * u, -15 * u}, {13 * u, 0}, {10 * u, 15 * u}, {-9 * u, 7 * u}});
      fillStroke(cr, hex(0x9A958A), kInk, 2 * u);
      cairo_move_to(cr, -6 * u, -8 * u);
      cairo_line_to(cr, -6 * u, 8 * u);
      strokeColor(cr, hex(0xD9C29A), 3 * u);
      cairo_restore(cr);
    }
  };
  auto arm = [&](double armA, double elbow, Rgba skin, bool holds) {
    auto [e, h] = hand(armA, elbow);
    taperedLimb(cr, sh.x, sh.y, e.x, e.y, 17 * u, 12 * u, skin, rim);
    taperedLimb(cr, e.x, e.y, h.x, h.y, 12 * u, 10 * u, skin, rim);
    if (holds) weapon(h, armA + elbow);
    cairo_arc(cr, h.x, h.y, 7.5 * u, 0, 2 * kPi);
    fillStroke(cr, skin, kInk, rim);
  };

  // Far side first.
  arm(p.armB, p.elbowB, kSkinBack, p.weaponInBack);
  leg(p.thighB, p.kneeB, kSkinBack);

  // Torso: a fur tunic with a jagged hem, one shoulder bare.
  cairo_save(cr);
  cairo_translate(cr, hip.x, hip.y);
  cairo_rotate(cr, p.lean);
  {
    const double top = -torso - 4 * u;
    // Bare chest under the tunic.
    roundedRect(cr, -17 * u, top, 34 * u, torso * 0.6, 14 * u);
    fillStroke(cr, kSkin, kInk, rim);
    cairo_move_to(cr, -19 * u, top + 6 * u);
    cairo_curve_to(cr, -12 * u, top - 4 * u, 4 * u, top - 2 * u, 12 * u, top + 10 * u);  // over the far shoulder
    cairo_line_to(cr, 20 * u, top + 34 * u);
    cairo_line_to(cr, 22 * u, 22 * u);
    // Jagged hem.
    const int teeth = 6;
    for (int i = 0; i <= teeth; ++i) {
      const double x = 22 * u - i * (44 * u / teeth);
      const double y = (i % 2 ? 30 : 22) * u;
      cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, -20 * u, top + 20 * u);
    cairo_close_path(cr);
    fillStroke(cr, look.fur, kInk, rim);
    // Spots of the hide.
    setColor(cr, look.spots);
    const double spots[][3] = {{-8, -50, 4}, {6, -30, 5}, {-10, -12, 4.5}, {10, 4, 4}, {-4, 14, 3.5}, {12, -56, 3}};
    for (auto& s : spots) {
      ellipse(cr, s[0] * u, s[1] * u, s[2] * u * 1.3, s[2] * u);
      cairo_fill(cr);
    }
    // Rope belt.
    cairo_move_to(cr, -21 * u, -4 * u);
    cairo_line_to(cr, 22 * u, -2 * u);
    strokeColor(cr, hex(0x4A3018), 4.5 * u);
  }
  cairo_restore(cr);

  leg(p.thighF, p.kneeF, kSkin);

  // Head.
  const double ha = p.lean + p.headTilt;
  const Pt hc{sh.x + (8 * u + headR) * std::sin(ha), sh.y - (8 * u + headR) * std::cos(ha)};
  limb(cr, sh.x, sh.y, hc.x, hc.y, 12 * u, kSkin, rim);
  cairo_save(cr);
  cairo_translate(cr, hc.x, hc.y);
  cairo_rotate(cr, p.headTilt);
  // Hair behind the head.
  cairo_move_to(cr, 4 * u, -headR - 3 * u);
  cairo_curve_to(cr, -20 * u, -headR - 8 * u, -headR - 12 * u, -4 * u, -headR - 6 * u, 18 * u);
  cairo_curve_to(cr, -headR, 24 * u, -8 * u, 12 * u, -2 * u, 4 * u);
  cairo_close_path(cr);
  fillStroke(cr, look.hair, kInk, rim);
  ellipse(cr, 2 * u, 0, headR * 0.95, headR);
  fillStroke(cr, kSkin, kInk, rim);
  // Brow, nose, eye.
  cairo_move_to(cr, headR * 0.85, -2 * u);
  cairo_curve_to(cr, headR + 7 * u, 2 * u, headR + 5 * u, 9 * u, headR * 0.8, 9 * u);
  fillStroke(cr, kSkin, kInk, rim * 0.9);
  cairo_arc(cr, 11 * u, -3 * u, 2.6 * u, 0, 2 * kPi);
  setColor(cr, kInk);
  cairo_fill(cr);
  cairo_move_to(cr, 5 * u, -9 * u);
  cairo_line_to(cr, 17 * u, -8 * u);
  cairo_set_line_width(cr, 3 * u);
  cairo_stroke(cr);
  if (look.beard) {
    cairo_move_to(cr, -4 * u, 6 * u);
    cairo_curve_to(cr, 2 * u, 28 * u, 16 * u, 26 * u, headR * 0.9, 12 * u);
    cairo_line_to(cr, 10 * u, 12 * u);
    cairo_close_path(cr);
    fillStroke(cr, look.hair, kInk, rim);
  } else {
    cairo_move_to(cr, 9 * u, 12 * u);
    cairo_line_to(cr, 16 * u, 11 * u);
    strokeColor(cr, hex(0x6A3A22), 2 * u);
  }
  // Hair on top.
  cairo_move_to(cr, -headR - 2 * u, -2 * u);
  cairo_curve_to(cr, -headR, -headR - 10 * u, 8 * u, -headR - 12 * u, headR * 0.9, -10 * u);
  cairo_curve_to(cr, 8 * u, -14 * u, -8 * u, -12 * u, -headR - 2 * u, -2 * u);
  fillStroke(cr, look.hair, kInk, rim);
  if (look.headband) {
    cairo_move_to(cr, -headR - 1 * u, -6 * u);
    cairo_curve_to(cr, -6 * u, -16 * u, 10 * u, -17 * u, headR * 0.95, -11 * u);
    strokeColor(cr, look.band, 6 * u);
    // Loose ends of the band behind the head.
    cairo_move_to(cr, -headR, -6 * u);
    cairo_curve_to(cr, -headR - 10 * u, -4 * u, -headR - 14 * u, 4 * u, -headR - 20 * u, 6 * u);
    cairo_set_line_width(cr, 4 * u);
    cairo_stroke(cr);
  }
  cairo_restore(cr);

  arm(p.armF, p.elbowF, kSkin, !p.weaponInBack);
}

// ---------------------------------------------------------------------------------------------
// Poses

Pose runPose(double phase, Weapon w) {
  Pose p;
  const double s = std::sin(phase), c = std::cos(phase);
  p.lean = 0.2;
  p.thighF = 0.62 * s;
  p.kneeF = 0.15 + 1.1 * std::max(0.0, c);
  p.thighB = -0.62 * s;
  p.kneeB = 0.15 + 1.1 * std::max(0.0, -c);
  p.armF = -0.75 * s;
  p.elbowF = 1.2;
  p.armB = 0.75 * s;
  p.elbowB = 1.2;
  p.lift = 5 * std::abs(c);
  p.weapon = w;
  p.weaponAbs = -2.55 + 0.12 * s;  // carried up and back
  return p;
}

const Look kHunter{.headband = true};
const Look kBrute{
    .fur = hex(0x6E6458), .furDark = hex(0x463E36), .spots = hex(0x2F2924), .hair = hex(0x24170F), .beard = true};
const Look kThrower{.fur = hex(0x8C5A3A),
                    .furDark = hex(0x593521),
                    .spots = hex(0xD8C3A0),
                    .hair = hex(0x1E130C),
                    .beard = true,
                    .headband = true,
                    .band = hex(0xD9A441)};

// The hunter: frames 220 × 300, feet 3 px above the frame's bottom.
constexpr int kHunterW = 220, kHunterH = 300;
constexpr double kHunterU = 1.05;

void drawHunter(cairo_t* cr, double cx, const Pose& p, double alpha = 1) {
  if (alpha < 1) cairo_push_group(cr);
  drawPerson(cr, cx, kHunterH - 3, kHunterU, kHunter, p);
  if (alpha < 1) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
  }
}

void hunterSheets() {
  // Run: 8 frames, one stride cycle.
  sheet("1_run.png", 8, kHunterW, kHunterH, [](cairo_t* cr, int i) {
    drawHunter(cr, kHunterW / 2.0, runPose(2 * kPi * i / 8, Weapon::club));
  });
  // Idle: 6 frames of breathing, club resting down.
  sheet("1_stay.png", 6, kHunterW, kHunterH, [](cairo_t* cr, int i) {
    Pose p;
    const double b = std::sin(2 * kPi * i / 6);
    p.lean = 0.04 + 0.015 * b;
    p.thighF = 0.12, p.kneeF = 0.08, p.thighB = -0.1, p.kneeB = 0.1;
    p.armF = 0.25 + 0.03 * b, p.elbowF = 0.55;
    p.armB = -0.15 - 0.03 * b, p.elbowB = 0.3;
    p.lift = -1.5 - 1.5 * b;
    p.headTilt = 0.03 * b;
    p.weapon = Weapon::club;
    p.weaponTurn = 2.4;  // the club held upright
    drawHunter(cr, kHunterW / 2.0, p);
  });
  // Jump: knees tucked, arms up; two frames that differ a little (they alternate in the air).
  sheet("1_jump.png", 2, kHunterW, kHunterH, [](cairo_t* cr, int i) {
    Pose p;
    p.lean = 0.15;
    p.thighF = 1.2, p.kneeF = 1.9 + 0.1 * i;
    p.thighB = 0.5, p.kneeB = 1.5 - 0.1 * i;
    p.armF = 1.5 + 0.08 * i, p.elbowF = 0.9;
    p.armB = -1.9, p.elbowB = 0.3;
    p.lift = 0;
    p.weapon = Weapon::club;
    p.weaponAbs = -2.2;  // the club up behind the raised hand, inside the frame
    drawHunter(cr, kHunterW / 2.0, p);
  });
  // Fall: legs reaching down, arms out for balance.
  sheet("1_fall_m.png", 2, kHunterW, kHunterH, [](cairo_t* cr, int i) {
    Pose p;
    p.lean = 0.05;
    p.thighF = 0.35, p.kneeF = 0.35;
    p.thighB = -0.25, p.kneeB = 0.5;
    p.armF = 1.0 - 0.08 * i, p.elbowF = 1.2;
    p.armB = -1.5 - 0.1 * i, p.elbowB = 0.4;
    p.headTilt = -0.08;
    p.weapon = Weapon::club;
    p.weaponAbs = 3.0;  // held up, clear of the face and inside the frame
    drawHunter(cr, kHunterW / 2.0, p);
  });
  // Run-away into the exit cave: a stride and a half, fading into the dark.
  sheet("1_run_away.png", 12, kHunterW, kHunterH, [](cairo_t* cr, int i) {
    const double fade = i < 6 ? 1.0 : 1.0 - (i - 5) / 7.0;
    drawHunter(cr, kHunterW / 2.0, runPose(2 * kPi * i / 8, Weapon::club), fade);
  });
  // Attack: a club swing in 6 frames; the blow lands on frame 3.
  sheet("1_attack.png", 6, 340, kHunterH, [](cairo_t* cr, int i) {
    struct K {
      double arm, elbow, lean, club;
    };
    // The club stays inside the frame: cocked behind the head rather than held straight up.
    const K keys[6] = {{-0.9, 0.6, 0.0, -2.4}, {-1.6, 0.9, -0.1, -2.6}, {-2.6, 0.8, -0.05, -1.6},
                       {1.05, 0.05, 0.15, 0.95}, {0.8, 0.2, 0.3, 0.6},    {0.3, 0.6, 0.18, 2.2}};
    Pose p;
    const K& k = keys[i];
    p.lean = k.lean;
    p.thighF = 0.45, p.kneeF = 0.35, p.thighB = -0.45, p.kneeB = 0.15;
    p.armF = k.arm, p.elbowF = k.elbow;
    p.armB = -0.6 + 0.5 * (i >= 3), p.elbowB = 0.9;
    p.weapon = Weapon::club;
    p.weaponAbs = k.club;
    drawHunter(cr, 170, p);
    if (i == 3) {
      // A swish behind the club at the blow.
      cairo_arc(cr, 178, 150, 112, -1.9, 0.2);
      strokeColor(cr, hex(0xFFF2C8, 0.55), 6);
    }
  });
}

// ---------------------------------------------------------------------------------------------
// Enemies

// Men: frames 210 px high, the figure scaled 0.72, feet 3 px above the bottom.
constexpr int kManH = 210;
constexpr double kManU = 0.72;

void brute() {
  // Walk with the big club raised: 10 frames, taller than the others to hold the club (the
  // catalogue's size factor keeps the man as tall as the spear thrower).
  sheet("enemy_brute_primal.png", 10, 240, 240, [](cairo_t* cr, int i) {
    const double ph = 2 * kPi * i / 10, s = std::sin(ph), c = std::cos(ph);
    Pose p;
    p.lean = 0.16;
    p.thighF = 0.42 * s, p.kneeF = 0.15 + 0.7 * std::max(0.0, c);
    p.thighB = -0.42 * s, p.kneeB = 0.15 + 0.7 * std::max(0.0, -c);
    p.armB = 0.4 * s, p.elbowB = 0.8;
    p.armF = 0.8 + 0.06 * s, p.elbowF = 1.3;
    p.lift = 3 * std::abs(c);
    p.weapon = Weapon::bigClub;
    p.weaponAbs = 2.3 + 0.08 * s;  // raised forward, swaying with the step
    drawPerson(cr, 100, 240 - 3, kManU * 1.08, kBrute, p);
  });
}

void thrower() {
  // Idle: 6 frames, spear held upright.
  sheet("enemy_spearman_primal_idle.png", 6, 170, kManH, [](cairo_t* cr, int i) {
    const double b = std::sin(2 * kPi * i / 6);
    Pose p;
    p.lean = 0.05 + 0.02 * b;
    p.thighF = 0.2, p.kneeF = 0.1, p.thighB = -0.2, p.kneeB = 0.1;
    p.armF = 0.4 + 0.04 * b, p.elbowF = 1.2;
    p.armB = -0.3, p.elbowB = 0.5;
    p.lift = -1 - b;
    p.headTilt = 0.04 * b;
    p.weapon = Weapon::spear;
    p.weaponAbs = 2.85;
    drawPerson(cr, 85, kManH - 3, kManU, kThrower, p);
  });
  // Throw: 9 frames; the spear leaves the hand after frame 2. The wind-up lifts the spear over the
  // shoulder, level with the head, where the game lets the flying spear start (about 45 px down).
  sheet("enemy_spearman_primal_throw.png", 9, 230, kManH, [](cairo_t* cr, int i) {
    struct K {
      double arm, elbow, lean, spear;
    };
    const K keys[9] = {{-0.3, -1.9, 0.0, 1.95},  {-1.2, -1.75, -0.12, 1.8}, {-1.55, -1.55, -0.2, 1.85},
                       {2.2, 0.15, 0.25, 0},     {1.8, 0.1, 0.32, 0},       {1.4, 0.2, 0.3, 0},
                       {1.0, 0.4, 0.22, 0},      {0.7, 0.6, 0.14, 0},       {0.5, 0.8, 0.08, 0}};
    const K& k = keys[i];
    Pose p;
    p.lean = k.lean;
    p.thighF = 0.45, p.kneeF = 0.3, p.thighB = -0.45, p.kneeB = 0.15;
    p.armF = k.arm, p.elbowF = k.elbow;
    // The free arm reaches forward to aim, then swings back as the body turns into the throw.
    p.armB = i <= 2 ? 1.3 : 0.5, p.elbowB = i <= 2 ? 0.4 : 0.7;
    p.weapon = i <= 2 ? Weapon::spear : Weapon::none;
    p.weaponAbs = k.spear;  // pointing forward, a little up
    drawPerson(cr, 115, kManH - 3, kManU, kThrower, p);
  });
  // The flying spear: horizontal, point to the right.
  Canvas c(300, 18);
  cairo_t* cr = c.cr;
  limb(cr, 8, 9, 262, 9, 5, kWood, 1.5);
  spearHead(cr, {262, 9}, {1, 0}, 34, 7, 10, 1.5);
  limb(cr, 246, 9, 256, 9, 8, hex(0x6B4A2A), 1);
  save(c, "enemy_spearman_primal_spear.png");
}

// Wolf: 8 gallop frames of 240 × 140, facing right, paws 4 px above the bottom.
void wolf() {
  sheet("enemy_wolf_primal.png", 8, 240, 140, [](cairo_t* cr, int i) {
    const double ph = 2 * kPi * i / 8;
    const Rgba fur = hex(0x857662), furBack = hex(0x5F5446), belly = hex(0xC9B89A);
    const double bob = 4 * std::sin(2 * ph);
    const double bodyY = 66 + bob;
    auto legAt = [&](double hx, double hy, double a, double knee, Rgba col, bool front) {
      Pt d1 = dirDown(a), d2 = dirDown(a + (front ? knee : -knee));
      const double L1 = 32, L2 = 34;
      Pt k{hx + L1 * d1.x, hy + L1 * d1.y};
      Pt f{k.x + L2 * d2.x, k.y + L2 * d2.y};
      if (f.y > 136) {  // keep paws above the bottom
        const double dy = f.y - 136;
        k.y -= dy * 0.5, f.y = 136;
      }
      limb(cr, hx, hy, k.x, k.y, 13, col, 2);
      limb(cr, k.x, k.y, f.x, f.y, 9, col, 2);
      limb(cr, f.x - 2, f.y, f.x + 7, f.y, 8, col, 2);
    };
    const double sB = std::sin(ph), sF = std::sin(ph + 2.2);
    // Far legs.
    legAt(78, bodyY + 6, -0.75 * sB + 0.1, 0.6, furBack, false);
    legAt(158, bodyY + 8, 0.7 * sF, 0.5, furBack, true);
    // Tail.
    cairo_move_to(cr, 62, bodyY - 10);
    cairo_curve_to(cr, 36, bodyY - 16 - 6 * sB, 18, bodyY + 2, 8, bodyY + 10 + 4 * sB);
    cairo_curve_to(cr, 26, bodyY + 14, 44, bodyY + 8, 62, bodyY + 4);
    cairo_close_path(cr);
    fillStroke(cr, fur, kInk, 2);
    // Body: chest deeper than the loins.
    cairo_move_to(cr, 60, bodyY - 14);
    cairo_curve_to(cr, 90, bodyY - 26, 140, bodyY - 30, 172, bodyY - 20);
    cairo_curve_to(cr, 190, bodyY - 10, 188, bodyY + 22, 166, bodyY + 26);
    cairo_curve_to(cr, 130, bodyY + 24, 100, bodyY + 14, 72, bodyY + 16);
    cairo_curve_to(cr, 54, bodyY + 14, 50, bodyY - 6, 60, bodyY - 14);
    cairo_close_path(cr);
    fillStroke(cr, fur, kInk, 2.2);
    // Belly and a darker saddle.
    cairo_move_to(cr, 100, bodyY + 14);
    cairo_curve_to(cr, 130, bodyY + 22, 150, bodyY + 24, 168, bodyY + 22);
    cairo_curve_to(cr, 150, bodyY + 12, 120, bodyY + 8, 100, bodyY + 14);
    setColor(cr, belly);
    cairo_fill(cr);
    cairo_move_to(cr, 80, bodyY - 18);
    cairo_curve_to(cr, 110, bodyY - 28, 140, bodyY - 28, 160, bodyY - 22);
    cairo_curve_to(cr, 140, bodyY - 14, 110, bodyY - 12, 80, bodyY - 18);
    setColor(cr, hex(0x4E4438));
    cairo_fill(cr);
    // Near legs.
    legAt(84, bodyY + 8, 0.75 * sB + 0.1, 0.6, fur, false);
    legAt(164, bodyY + 10, -0.7 * sF, 0.5, fur, true);
    // Head.
    const double hx = 188, hy = bodyY - 22 + 2 * std::sin(2 * ph + 1);
    cairo_move_to(cr, 168, hy + 18);
    cairo_curve_to(cr, 170, hy - 6, 186, hy - 16, 204, hy - 10);
    cairo_line_to(cr, 232, hy + 2);
    cairo_curve_to(cr, 236, hy + 6, 234, hy + 12, 228, hy + 13);
    cairo_line_to(cr, 206, hy + 20);
    cairo_curve_to(cr, 194, hy + 30, 176, hy + 30, 168, hy + 18);
    cairo_close_path(cr);
    fillStroke(cr, fur, kInk, 2.2);
    // Open jaw with teeth.
    polygon(cr, {{206, hy + 16}, {228, hy + 14}, {220, hy + 22}});
    fillStroke(cr, hex(0x7A2A22), kInk, 1.5);
    setColor(cr, hex(0xF4EEDC));
    cairo_move_to(cr, 222, hy + 14);
    cairo_line_to(cr, 224, hy + 18);
    cairo_line_to(cr, 226, hy + 14);
    cairo_fill(cr);
    // Ears, nose, eye.
    polygon(cr, {{182, hy - 8}, {184, hy - 30}, {196, hy - 12}});
    fillStroke(cr, furBack, kInk, 2);
    cairo_arc(cr, 233, hy + 5, 3.5, 0, 2 * kPi);
    setColor(cr, kInk);
    cairo_fill(cr);
    cairo_arc(cr, 205, hy - 3, 3, 0, 2 * kPi);
    fillStroke(cr, hex(0xF2C230), kInk, 1.2);
    (void)hx;
  });
}

// ---------------------------------------------------------------------------------------------
// Icons, pickups

void icon(const std::string& name, Rgba ring, const std::function<void(cairo_t*)>& draw) {
  Canvas c(128, 128);
  cairo_t* cr = c.cr;
  cairo_arc(cr, 64, 64, 58, 0, 2 * kPi);
  fillGradientStroke(cr, radialGradient(54, 50, 6, 64, 64, 60, {{0, hex(0x6A4A2C)}, {1, hex(0x2E1D10)}}), ring, 6);
  draw(cr);
  save(c, name);
}

void icons() {
  const Rgba gold = hex(0xF2C14E);
  icon("player_icon_attak.png", gold, [](cairo_t* cr) {
    // The hunter's club.
    cairo_save(cr);
    cairo_translate(cr, 64, 64);
    cairo_rotate(cr, -0.8);
    limb(cr, 0, 40, 0, -10, 10, kWood, 2.5);
    polygon(cr, {{-16, -8}, {-2, -42}, {16, -8}});
    fillStroke(cr, hex(0xA8A398), kInk, 3);
    limb(cr, -9, -6, 9, -6, 5, hex(0xD9C29A), 1.5);
    cairo_restore(cr);
  });
  icon("player_icon_attak2.png", gold, [](cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 64, 64);
    cairo_rotate(cr, 0.8);
    limb(cr, 0, 46, 0, -24, 6, kWood, 2);
    polygon(cr, {{0, -48}, {-10, -22}, {10, -22}});
    fillStroke(cr, kFlint, kInk, 2.5);
    cairo_restore(cr);
  });
  // The jump icons' arrow, pointing up.
  auto arrow = [](cairo_t* cr, Rgba fill) {
    polygon(cr, {{64, 22}, {96, 60}, {76, 60}, {76, 100}, {52, 100}, {52, 60}, {32, 60}});
    fillStroke(cr, fill, kInk, 3.5);
  };
  icon("player_icon_jump.png", gold, [&](cairo_t* cr) { arrow(cr, hex(0x9BD36A)); });
  icon("player_icon_nojump.png", hex(0xE2503B), [&](cairo_t* cr) {
    arrow(cr, hex(0x9A8E80));
    cairo_move_to(cr, 28, 28);
    cairo_line_to(cr, 100, 100);
    strokeColor(cr, hex(0xE2503B), 10);
  });
}

void pickups() {
  {  // Sword: a bronze leaf blade, point up.
    Canvas c(140, 200);
    cairo_t* cr = c.cr;
    cairo_move_to(cr, 70, 6);
    cairo_curve_to(cr, 92, 50, 88, 110, 78, 140);
    cairo_line_to(cr, 62, 140);
    cairo_curve_to(cr, 52, 110, 48, 50, 70, 6);
    cairo_close_path(cr);
    fillGradientStroke(cr, linearGradient(50, 0, 90, 0, {{0, hex(0xB8793A)}, {0.5, hex(0xF2C27A)}, {1, hex(0x8A5424)}}),
                       kInk, 3);
    limb(cr, 40, 146, 100, 146, 10, hex(0x8A5424), 2.5);
    limb(cr, 70, 150, 70, 182, 12, hex(0x5E3A1A), 2.5);
    cairo_arc(cr, 70, 188, 9, 0, 2 * kPi);
    fillStroke(cr, hex(0xB8793A), kInk, 2.5);
    save(c, "sword.png");
  }
  {  // Spear item: upright, flint point up.
    Canvas c(48, 400);
    cairo_t* cr = c.cr;
    limb(cr, 24, 60, 24, 392, 8, kWood, 2);
    spearHead(cr, {24, 50}, {0, -1}, 46, 14, 16, 2.5);
    limb(cr, 24, 62, 24, 80, 12, hex(0x6B4A2A), 1.5);
    save(c, "spear_item.png");
  }
  {  // Amulet: a fang and beads on a cord.
    Canvas c(128, 160);
    cairo_t* cr = c.cr;
    cairo_move_to(cr, 20, 20);
    cairo_curve_to(cr, 30, 80, 98, 80, 108, 20);
    strokeColor(cr, hex(0x5E3A1A), 5);
    const double beads[][2] = {{30, 52}, {44, 64}, {84, 64}, {98, 52}};
    for (auto& b : beads) {
      cairo_arc(cr, b[0], b[1], 8, 0, 2 * kPi);
      fillStroke(cr, hex(0xC0492E), kInk, 2.5);
    }
    cairo_move_to(cr, 52, 70);
    cairo_curve_to(cr, 50, 100, 58, 130, 70, 150);
    cairo_curve_to(cr, 80, 126, 80, 96, 76, 70);
    cairo_close_path(cr);
    fillStroke(cr, hex(0xF2E6C8), kInk, 3);
    cairo_move_to(cr, 58, 76);
    cairo_line_to(cr, 72, 76);
    strokeColor(cr, hex(0x5E3A1A), 5);
    save(c, "1_amulet.png");
  }
  {  // Scroll: a rolled hide tied with a cord.
    Canvas c(112, 124);
    cairo_t* cr = c.cr;
    roundedRect(cr, 24, 10, 64, 104, 10);
    fillGradientStroke(
        cr, linearGradient(24, 0, 88, 0, {{0, hex(0xB88A55)}, {0.45, hex(0xF0D7A0)}, {1, hex(0xA67640)}}), kInk, 3);
    for (double y : {10.0, 114.0}) {
      ellipse(cr, 56, y, 36, 8);
      fillStroke(cr, hex(0xD9B57C), kInk, 3);
    }
    // Ochre marks and the cord.
    setColor(cr, hex(0x9A3B22));
    for (int k = 0; k < 3; ++k) {
      cairo_move_to(cr, 40, 36 + 22 * k);
      cairo_line_to(cr, 50, 30 + 22 * k);
      cairo_line_to(cr, 60, 38 + 22 * k);
      cairo_line_to(cr, 70, 30 + 22 * k);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    }
    limb(cr, 22, 64, 90, 64, 5, hex(0x6B3A1E), 1.5);
    save(c, "scroll_primal.png");
  }
}

// ---------------------------------------------------------------------------------------------
// Props

void props() {
  Rng rng(20260101);
  // Pit-edge stones (stone_1..4): big rocks, bottom on the ground line.
  const Rgba rockCols[4] = {hex(0x8C8173), hex(0x7D7466), hex(0x958A78), hex(0x857B6D)};
  for (int k = 0; k < 4; ++k) {
    Canvas c(220, 170);
    rock(c.cr, rng, 110, 166, 100, 150 - 12 * k, rockCols[k]);
    grassTuft(c.cr, rng, 30, 166, 26, hex(0x5E7F2E));
    grassTuft(c.cr, rng, 186, 166, 22, hex(0x5E7F2E));
    save(c, "stone_" + std::to_string(k + 1) + "_primal.png");
  }
  // Decorative stones stone_primal_1..8: small rocks, pebbles, a skull, a bone.
  for (int k = 0; k < 8; ++k) {
    Canvas c(170, 110);
    cairo_t* cr = c.cr;
    if (k == 6) {
      // A horned skull.
      ellipse(cr, 85, 70, 34, 26);
      fillStroke(cr, hex(0xEDE2C8), kInk, 3);
      hornPair(cr, 85, {{{56, 60}, {30, 50}, {24, 30}, {34, 14}, {40, 34}, {52, 44}, {64, 50}}}, hex(0xD8C9A8), 3);
      for (double x : {72.0, 98.0}) {
        ellipse(cr, x, 68, 8, 9);
        setColor(cr, kInk);
        cairo_fill(cr);
      }
    } else if (k == 7) {
      limb(cr, 30, 90, 140, 80, 12, hex(0xE6DAC0), 3);
      for (double x : {28.0, 142.0})
        for (double d : {-7.0, 7.0}) {
          cairo_arc(cr, x, (x < 80 ? 90 : 80) + d, 9, 0, 2 * kPi);
          fillStroke(cr, hex(0xE6DAC0), kInk, 3);
        }
      grassTuft(cr, rng, 90, 106, 30, hex(0x6B8A34));
    } else {
      const Rgba base = mix(hex(0x8C8173), hex(0x6F6A5E), k / 6.0);
      rock(cr, rng, 85, 106, 70 - 5 * k, 60 - 4 * k, base);
      if (k % 2 == 0) rock(cr, rng, 140, 106, 22, 20, mix(base, hex(0xFFFFFF), 0.1));
      grassTuft(cr, rng, 22, 106, 24, hex(0x6B8A34));
    }
    save(c, "stone_primal_" + std::to_string(k + 1) + ".png");
  }
  {  // A round boulder (rolling boulders, slung stones).
    Canvas c(256, 256);
    cairo_t* cr = c.cr;
    cairo_arc(cr, 128, 128, 122, 0, 2 * kPi);
    fillGradientStroke(
        cr, radialGradient(92, 88, 10, 128, 128, 130, {{0, hex(0xC4B49A)}, {0.55, hex(0x857562)}, {1, hex(0x3F3328)}}),
        kInk, 5);
    Rng r2(77);
    for (int k = 0; k < 9; ++k) {
      const double a = r2.range(0, 2 * kPi), d = r2.range(20, 90);
      ellipse(cr, 128 + std::cos(a) * d, 128 + std::sin(a) * d, r2.range(6, 14), r2.range(4, 9));
      setColor(cr, hex(0x4E4135, 0.6));
      cairo_fill(cr);
    }
    save(c, "1_stone_primal.png");
  }
  {  // Totem: a carved pole with two faces and a horned top; 130 × 320.
    Canvas c(130, 320);
    cairo_t* cr = c.cr;
    roundedRect(cr, 35, 40, 60, 278, 8);
    fillGradientStroke(cr, linearGradient(35, 0, 95, 0, {{0, hex(0x6E4420)}, {0.4, hex(0xA8713A)}, {1, hex(0x5A3518)}}),
                       kInk, 3.5);
    // Horns.
    hornPair(cr, 65, {{{40, 48}, {10, 40}, {4, 16}, {14, 4}, {22, 24}, {34, 30}, {52, 36}}}, hex(0xE6DAC0), 3);
    for (int f = 0; f < 2; ++f) {
      const double y = 80 + f * 110;
      // Eyes, nose and mouth in red and white ochre.
      for (double x : {52.0, 78.0}) {
        ellipse(cr, x, y, 9, 7);
        fillStroke(cr, hex(0xF2E6C8), kInk, 2.5);
        cairo_arc(cr, x, y, 3.5, 0, 2 * kPi);
        setColor(cr, kInk);
        cairo_fill(cr);
      }
      polygon(cr, {{65, y + 6}, {58, y + 26}, {72, y + 26}});
      fillStroke(cr, hex(0x8A5424), kInk, 2);
      roundedRect(cr, 46, y + 36, 38, 12, 5);
      fillStroke(cr, hex(0xB8322A), kInk, 2.5);
      for (int k = 0; k < 4; ++k) {
        cairo_move_to(cr, 40, y + 58 + k * 4);
        cairo_line_to(cr, 90, y + 58 + k * 4);
      }
      strokeColor(cr, hex(0x3E250F, 0.5), 2);
    }
    save(c, "1_totem_primal.png");
  }
  {  // Platform: a lashed log, tiled sideways at the platform's height; 256 × 48.
    Canvas c(256, 48);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 6, 256, 36);
    fillGradient(cr, linearGradient(0, 6, 0, 42, {{0, hex(0xC08A4E)}, {0.35, hex(0x9A6634)}, {1, hex(0x5A3A1C)}}));
    for (double y : {6.0, 42.0}) {
      cairo_move_to(cr, 0, y);
      cairo_line_to(cr, 256, y);
    }
    strokeColor(cr, kInk, 3);
    Rng r3(5);
    for (int k = 0; k < 7; ++k) {
      const double x = r3.range(0, 240), y = r3.range(14, 34);
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + r3.range(20, 50), y + r3.range(-2, 2));
      strokeColor(cr, hex(0x4A2E14, 0.6), 2);
    }
    // Rope lashings at both ends, so cut tiles still end on a binding.
    for (double x : {20.0, 140.0}) {
      for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, x + k * 6, 4);
        cairo_line_to(cr, x + 6 + k * 6, 44);
      }
      strokeColor(cr, hex(0xD9B87A), 3);
    }
    save(c, "platform_primal.png");
  }
  {  // Bog: reeds above, murky water below the water line at row 335; 880 × 420.
    Canvas c(880, 420);
    cairo_t* cr = c.cr;
    const double wl = 335;
    cairo_move_to(cr, 0, wl);
    for (int x = 0; x <= 880; x += 20) cairo_line_to(cr, x, wl - 2 * std::sin(x * 0.05));
    cairo_line_to(cr, 880, 420);
    cairo_line_to(cr, 0, 420);
    cairo_close_path(cr);
    fillGradient(cr, linearGradient(0, wl, 0, 420, {{0, hex(0x5E6B3A)}, {0.3, hex(0x3F4A26)}, {1, hex(0x1F2412)}}));
    // Fading ends so the bog blends into the ground.
    for (int side = 0; side < 2; ++side) {
      cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
      cairo_rectangle(cr, side ? 760 : 0, wl - 10, 120, 100);
      fillGradient(
          cr, linearGradient(side ? 880 : 0, 0, side ? 760 : 120, 0, {{0, hex(0x000000, 1)}, {1, hex(0x000000, 0)}}));
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    Rng r4(31);
    // Ripples and duckweed.
    for (int k = 0; k < 22; ++k) {
      const double x = r4.range(110, 770), y = r4.range(wl + 8, wl + 60);
      ellipse(cr, x, y, r4.range(8, 22), r4.range(2, 4));
      setColor(cr, k % 3 ? hex(0x8FA35A, 0.7) : hex(0xC9D69A, 0.45));
      cairo_fill(cr);
    }
    // Reeds and cattails standing out of the water.
    for (int k = 0; k < 30; ++k) {
      const double x = k < 15 ? r4.range(60, 220) : r4.range(640, 820);
      const double top = r4.range(150, 290), bend = r4.range(-18, 18);
      cairo_move_to(cr, x, wl + 6);
      cairo_curve_to(cr, x, wl - 60, x + bend * 0.5, top + 40, x + bend, top);
      strokeColor(cr, mix(hex(0x6B7F2E), hex(0x9AAE4E), r4.uniform()), 4);
      if (k % 3 == 0) {
        ellipse(cr, x + bend, top + 14, 5, 16);
        fillStroke(cr, hex(0x6A3E1E), kInk, 1.5);
      }
    }
    save(c, "1_moor_primal.png");
  }
  {  // Generic slope: a grassy rock hill whose top is at (395, 162); 820 × 340.
    Canvas c(820, 340);
    cairo_t* cr = c.cr;
    const double H = 340, topX = 395, topY = 162;
    cairo_move_to(cr, 0, H);
    cairo_curve_to(cr, 120, H - 60, 280, topY + 20, topX - 40, topY + 2);
    cairo_curve_to(cr, topX - 15, topY - 4, topX + 15, topY - 4, topX + 40, topY + 2);
    cairo_curve_to(cr, 540, topY + 20, 700, H - 60, 820, H);
    cairo_close_path(cr);
    fillGradientStroke(
        cr, linearGradient(0, topY, 0, H, {{0, hex(0xA0927A)}, {0.5, hex(0x7A6B55)}, {1, hex(0x4A3E30)}}), kInk, 4);
    // Grass along the surface.
    cairo_move_to(cr, 10, H - 6);
    cairo_curve_to(cr, 120, H - 66, 280, topY + 14, topX - 40, topY - 4);
    cairo_curve_to(cr, topX - 15, topY - 10, topX + 15, topY - 10, topX + 40, topY - 4);
    cairo_curve_to(cr, 540, topY + 14, 700, H - 66, 810, H - 6);
    strokeColor(cr, hex(0x6E8F34), 12);
    Rng r5(9);
    for (int k = 0; k < 16; ++k) {
      const double x = r5.range(140, 680), y = r5.range(topY + 60, H - 20);
      rock(cr, r5, x, y, r5.range(12, 30), r5.range(8, 20), hex(0x8A7D68));
    }
    save(c, "stone32_primal.png");
  }
}

// ---------------------------------------------------------------------------------------------
// Trees, buildings, flags

void conifer(cairo_t* cr, double cx, double base, double h) {
  limb(cr, cx, base, cx, base - h * 0.3, h * 0.06, hex(0x5E3A1A), 3);
  for (int k = 0; k < 5; ++k) {
    const double y0 = base - h * (0.18 + 0.16 * k), w = h * (0.3 - 0.05 * k);
    cairo_move_to(cr, cx - w, y0);
    cairo_line_to(cr, cx, y0 - h * 0.3);
    cairo_line_to(cr, cx + w, y0);
    cairo_curve_to(cr, cx + w * 0.5, y0 - h * 0.03, cx - w * 0.5, y0 - h * 0.03, cx - w, y0);
    cairo_close_path(cr);
    fillStroke(cr, mix(hex(0x2F5A2A), hex(0x4E7A36), k / 5.0), kInk, 3);
  }
}

void trees() {
  {
    Canvas c(420, 760);
    conifer(c.cr, 210, 756, 740);
    save(c, "tree_primal_1.png");
  }
  {  // A broad oak.
    Canvas c(460, 700);
    cairo_t* cr = c.cr;
    cairo_move_to(cr, 200, 696);
    cairo_curve_to(cr, 210, 560, 190, 420, 230, 330);
    cairo_curve_to(cr, 250, 420, 240, 560, 270, 696);
    cairo_close_path(cr);
    fillStroke(cr, hex(0x6B4424), kInk, 4);
    limb(cr, 225, 420, 130, 330, 18, hex(0x6B4424), 3);
    limb(cr, 240, 400, 340, 320, 16, hex(0x6B4424), 3);
    Rng r(3);
    const double blobs[][3] = {{230, 230, 120}, {120, 300, 90}, {340, 290, 95}, {180, 160, 90},
                               {290, 170, 90},  {230, 320, 80}, {80, 250, 60},  {380, 230, 60}};
    for (auto& b : blobs) {
      cairo_arc(cr, b[0], b[1], b[2], 0, 2 * kPi);
      fillStroke(cr, mix(hex(0x3F6A2A), hex(0x5E8A38), r.uniform()), kInk, 4);
    }
    for (int k = 0; k < 30; ++k) {
      cairo_arc(cr, r.range(60, 400), r.range(90, 360), r.range(6, 14), 0, 2 * kPi);
      setColor(cr, hex(0x8DB04E, 0.5));
      cairo_fill(cr);
    }
    save(c, "tree_primal_2.png");
  }
  {  // A birch.
    Canvas c(300, 720);
    cairo_t* cr = c.cr;
    limb(cr, 150, 716, 148, 160, 22, hex(0xEDE6D6), 3);
    Rng r(4);
    for (int k = 0; k < 14; ++k) {
      const double y = r.range(200, 690);
      limb(cr, 141, y, 141 + r.range(6, 14), y, 4, kInk, 0);
    }
    const double blobs[][3] = {{150, 170, 80}, {100, 240, 60}, {200, 230, 64}, {150, 100, 60}, {150, 300, 50}};
    for (auto& b : blobs) {
      ellipse(cr, b[0], b[1], b[2], b[2] * 1.2);
      fillStroke(cr, mix(hex(0x6F9A3A), hex(0x9BBE52), r.uniform()), kInk, 4);
    }
    save(c, "tree_primal_3.png");
  }
}

// A painted hand: the palm (radii rx, ry) and five spread fingers reaching from `from` to `to`
// off its centre.
void handPrint(cairo_t* cr, Pt at, double rx, double ry, double from, double to, double finger, Rgba color) {
  setColor(cr, color);
  ellipse(cr, at.x, at.y, rx, ry);
  cairo_fill(cr);
  for (int f = 0; f < 5; ++f) {
    const double a = -2.4 + f * 0.45;
    limb(cr, at.x + std::cos(a) * from, at.y + std::sin(a) * from, at.x + std::cos(a) * to, at.y + std::sin(a) * to,
         finger, color, 0);
  }
}

// A cave in a rock mound: picture 640 × 460, the mouth's floor at the bottom.
void cave(const std::string& name, bool exit) {
  Canvas c(640, 460);
  cairo_t* cr = c.cr;
  Rng r(exit ? 12 : 11);
  // The mound.
  cairo_move_to(cr, 10, 460);
  cairo_curve_to(cr, 20, 300, 110, 120, 260, 70);
  cairo_curve_to(cr, 360, 40, 470, 90, 540, 170);
  cairo_curve_to(cr, 600, 240, 630, 360, 632, 460);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(0, 60, 0, 460, {{0, hex(0xA39580)}, {0.5, hex(0x7E705C)}, {1, hex(0x514538)}}),
                     kInk, 5);
  // Moss on top.
  cairo_move_to(cr, 90, 190);
  cairo_curve_to(cr, 150, 110, 240, 70, 330, 60);
  cairo_curve_to(cr, 420, 60, 490, 110, 530, 160);
  strokeColor(cr, hex(0x6E8F34), 14);
  for (int k = 0; k < 12; ++k)
    rock(cr, r, r.range(80, 560), r.range(180, 440), r.range(16, 36), r.range(10, 24), hex(0x8F826E));
  // The mouth: dark, deeper inside.
  cairo_move_to(cr, 200, 460);
  cairo_curve_to(cr, 190, 330, 250, 220, 320, 215);
  cairo_curve_to(cr, 390, 220, 450, 330, 440, 460);
  cairo_close_path(cr);
  const auto dark =
      radialGradient(320, 400, 20, 320, 380, 200,
                     {{0, exit ? hex(0x5A2A10) : hex(0x140C08)}, {0.6, hex(0x24160E)}, {1, hex(0x3A2A1E)}});
  fillGradientStroke(cr, dark, kInk, 6);
  // Ochre hand prints and animals on the rock: the exit cave is a painted sanctuary.
  const Pt hands[] = {{140, 300}, {500, 290}, {470, 230}};
  for (int k = 0; k < (exit ? 3 : 1); ++k) handPrint(cr, hands[k], 12, 14, 10, 24, 5, hex(0xB8322A, 0.85));
  if (exit) {
    // A painted bison over the mouth.
    cairo_save(cr);
    cairo_translate(cr, 320, 150);
    ellipse(cr, 0, 0, 44, 22);
    strokeColor(cr, hex(0x2B1A10, 0.8), 5);
    for (double x : {-28.0, -12.0, 16.0, 30.0}) limb(cr, x, 16, x + 2, 36, 4, hex(0x2B1A10, 0.8), 0);
    ellipse(cr, 48, -6, 12, 10);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // Stones framing the floor of the mouth.
  rock(cr, r, 190, 460, 40, 34, hex(0x8F826E));
  rock(cr, r, 452, 460, 44, 30, hex(0x8F826E));
  if (!exit) {
    // The camp fire outside the start cave: crossed logs in a ring of stones; the level file's
    // flames rise from (112, 432).
    limb(cr, 86, 446, 138, 430, 10, kWood, 2.5);
    limb(cr, 88, 430, 140, 446, 10, kWoodDark, 2.5);
    for (int k = 0; k < 7; ++k) {
      const double x = 78 + k * 11.5;
      ellipse(cr, x, 452, 7, 5);
      fillStroke(cr, hex(0x9A8E7C), kInk, 2);
    }
    glow(cr, c.w, c.h, 14, hex(0xFF9A3A, 0.7), [](cairo_t* m) {
      ellipse(m, 112, 440, 30, 10);
      cairo_fill(m);
    });
  }
  save(c, name);
}

// Flags: a pole with a hide banner; 300 × 560, the pole's foot at the bottom left quarter.
void flag(const std::string& name, Rgba banner, bool exam) {
  Canvas c(300, 560);
  cairo_t* cr = c.cr;
  limb(cr, 40, 556, 40, 30, 14, kWood, 3);
  // A skull or a bundle of feathers on top.
  if (exam) {
    for (int k = 0; k < 3; ++k) {
      cairo_save(cr);
      cairo_translate(cr, 40, 36);
      cairo_rotate(cr, -0.5 + k * 0.5);
      ellipse(cr, 0, -30, 9, 30);
      fillStroke(cr, k == 1 ? hex(0xF2E6C8) : hex(0x3E6EA8), kInk, 3);
      cairo_restore(cr);
    }
  } else {
    ellipse(cr, 40, 24, 22, 18);
    fillStroke(cr, hex(0xEDE2C8), kInk, 3);
    for (double x : {32.0, 48.0}) {
      cairo_arc(cr, x, 22, 5, 0, 2 * kPi);
      setColor(cr, kInk);
      cairo_fill(cr);
    }
  }
  // Banner: a hide stretched between two sticks, ragged at the end.
  limb(cr, 40, 70, 270, 80, 6, kWoodDark, 2);
  polygon(cr, {{46, 76}, {262, 84}, {256, 200}, {232, 230}, {208, 206}, {180, 240}, {150, 212}, {120, 244}, {92, 214},
               {66, 236}, {46, 220}});
  fillStroke(cr, banner, kInk, 4);
  // A painted sign: a sun for the finish, an eye for the exam.
  if (exam) {
    ellipse(cr, 154, 148, 46, 26);
    fillStroke(cr, hex(0xF2E6C8), kInk, 4);
    cairo_arc(cr, 154, 148, 14, 0, 2 * kPi);
    setColor(cr, kInk);
    cairo_fill(cr);
  } else {
    cairo_arc(cr, 154, 150, 30, 0, 2 * kPi);
    fillStroke(cr, hex(0xF2C14E), kInk, 4);
    for (int k = 0; k < 10; ++k) {
      const double a = k * 2 * kPi / 10;
      limb(cr, 154 + std::cos(a) * 38, 150 + std::sin(a) * 38, 154 + std::cos(a) * 50, 150 + std::sin(a) * 50, 5,
           hex(0xF2C14E), 1.5);
    }
  }
  save(c, name);
}

// Fern rig parts (fern/part1..5.png) and the rig file. The game centres part k on its attach
// point (rig units above and beside the plant's root, one picture pixel per unit) and sways it
// about the root, so each picture is a frond from the root's corner through its centre.
void fern(const std::string& builtin) {
  const double attach[5][2] = {{32.52, 19.39}, {-51.17, 41.53}, {-55.29, 83.93}, {-0.53, 119.02}, {60.84, 77.72}};
  for (int k = 0; k < 5; ++k) {
    const double ax = attach[k][0], ay = attach[k][1], m = 26;
    const int w = int(2 * std::abs(ax) + 2 * m), h = int(2 * std::abs(ay) + 2 * m);
    Canvas c(w, h);
    cairo_t* cr = c.cr;
    const Pt root{w / 2.0 - ax, h / 2.0 + ay}, tip{w / 2.0 + ax, h / 2.0 - ay};
    const double len = std::hypot(tip.x - root.x, tip.y - root.y);
    const Pt d{(tip.x - root.x) / len, (tip.y - root.y) / len}, n{-d.y, d.x};
    // A slight arch: the midrib bends to one side.
    auto at = [&](double t) {
      const double bow = std::sin(t * kPi) * len * 0.08;
      return Pt{root.x + d.x * len * t + n.x * bow, root.y + d.y * len * t + n.y * bow};
    };
    const Rgba leaf = mix(hex(0x3E7A2E), hex(0x6FA33E), k / 4.0);
    for (int i = 1; i < 14; ++i) {
      const double t = i / 14.0;
      const Pt q = at(t);
      const double l = (1 - t) * 0.3 * len + 6;
      for (int side : {-1, 1}) {
        const Pt e{q.x + (n.x * side * 0.9 + d.x * 0.45) * l, q.y + (n.y * side * 0.9 + d.y * 0.45) * l};
        cairo_move_to(cr, q.x, q.y);
        cairo_curve_to(cr, q.x + n.x * side * l * 0.3, q.y + n.y * side * l * 0.3, e.x - d.x * l * 0.2,
                       e.y - d.y * l * 0.2, e.x, e.y);
        strokeColor(cr, mix(leaf, hex(0x000000), side > 0 ? 0.15 : 0), 5.5 - 3 * t);
      }
    }
    cairo_move_to(cr, root.x, root.y);
    for (int i = 1; i <= 20; ++i) {
      const Pt q = at(i / 20.0);
      cairo_line_to(cr, q.x, q.y);
    }
    strokeColor(cr, hex(0x2E5A22), 3);
    c.save(builtin + "/assets/images/fern/part" + std::to_string(k + 1) + ".png");
  }
  writeText(builtin + "/assets/images/fern/fern.json", "{\"skeleton\": {\"zoom\": 1, \"frameInterval\": 600}}\n");
}

// The exam skin: a dark stone slab, stretched by the game over its 1672 × 941 box; drawn at half
// that size. Its writing area (340, 270, 800, 440 of the box) is a smooth darker field for gold text.
void examSkin() {
  Canvas c(836, 471);
  cairo_t* cr = c.cr;
  Rng r(41);
  cairo_move_to(cr, 60, 40);
  for (int k = 1; k <= 8; ++k) cairo_line_to(cr, 60 + k * 89.5, 40 + r.range(-12, 8));
  for (int k = 1; k <= 4; ++k) cairo_line_to(cr, 776 + r.range(-8, 10), 40 + k * 97.75);
  for (int k = 7; k >= 0; --k) cairo_line_to(cr, 60 + k * 89.5, 431 + r.range(-8, 12));
  for (int k = 3; k >= 1; --k) cairo_line_to(cr, 60 + r.range(-10, 8), 40 + k * 97.75);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(0, 30, 0, 440, {{0, hex(0x6E6458)}, {1, hex(0x3E3630)}}), kInk, 6);
  // Writing area.
  roundedRect(cr, 162, 127, 416, 236, 18);
  fillStroke(cr, hex(0x221B16, 0.92), hex(0xB88A3A), 3);
  // Signs painted around it: red hands and ochre suns.
  for (Pt at : {Pt{110, 110}, Pt{700, 380}}) handPrint(cr, at, 14, 16, 12, 28, 6, hex(0xB8322A, 0.8));
  for (auto [x, y] : std::vector<Pt>{{700, 110}, {110, 380}}) {
    cairo_arc(cr, x, y, 18, 0, 2 * kPi);
    strokeColor(cr, hex(0xD9A441, 0.85), 5);
    for (int k = 0; k < 8; ++k) {
      const double a = k * kPi / 4;
      limb(cr, x + std::cos(a) * 24, y + std::sin(a) * 24, x + std::cos(a) * 32, y + std::sin(a) * 32, 4,
           hex(0xD9A441, 0.85), 0);
    }
  }
  save(c, "exam.png");
}

// ---------------------------------------------------------------------------------------------
// Backgrounds: 1536 × 768, seamless sideways (every wave has a whole number of periods).

constexpr int kBgW = 1536, kBgH = 768;

double wave(double x, const std::vector<std::array<double, 3>>& terms) {
  double y = 0;
  for (auto& t : terms) y += t[1] * std::sin(2 * kPi * t[0] * x / kBgW + t[2]);
  return y;
}

void ridge(cairo_t* cr, double base, const std::vector<std::array<double, 3>>& terms, double bottom) {
  cairo_move_to(cr, 0, bottom);
  for (int x = 0; x <= kBgW; x += 4) cairo_line_to(cr, x, base + wave(x, terms));
  cairo_line_to(cr, kBgW, bottom);
  cairo_close_path(cr);
}

// The middle layer's fire sprite: 9 frames of 50 × 50, flames standing on the frame's bottom.
void midFire() {
  sheet("bg_mid_primal_fire.png", 9, 50, 50, [](cairo_t* cr, int i) {
    Rng r(100 + i);
    limb(cr, 14, 46, 36, 42, 4, kWoodDark, 1);
    limb(cr, 14, 42, 36, 46, 4, kWood, 1);
    const double ph = 2 * kPi * i / 9;
    const struct {
      Rgba color;
      double width, height;
    } layers[] = {{hex(0xE0501E), 13, 34}, {hex(0xF59A2A), 9, 25}, {hex(0xFFE28A), 5, 15}};
    for (int l = 0; l < 3; ++l) {
      const double sway = 3 * std::sin(ph + l) + r.range(-1, 1);
      const double top = 44 - layers[l].height * (0.85 + 0.15 * std::sin(2 * ph + l));
      cairo_move_to(cr, 25 - layers[l].width, 44);
      cairo_curve_to(cr, 25 - layers[l].width, 34, 25 + sway - 4, top + 8, 25 + sway, top);
      cairo_curve_to(cr, 25 + sway + 4, top + 8, 25 + layers[l].width, 34, 25 + layers[l].width, 44);
      cairo_close_path(cr);
      setColor(cr, layers[l].color);
      cairo_fill(cr);
    }
  });
}

void backgrounds() {
  {  // Far: dawn sky, sun, snowy peaks and a smoking volcano far away.
    Canvas c(kBgW, kBgH);
    cairo_t* cr = c.cr;
    paintGradient(cr,
                  linearGradient(0, 0, 0, kBgH * 0.6, {{0, hex(0x4E86B8)}, {0.55, hex(0x9CC2D6)}, {1, hex(0xF2D7A0)}}));
    glow(cr, c.w, c.h, 30, hex(0xFFE7A8, 0.8), [](cairo_t* m) {
      cairo_arc(m, 1100, 230, 60, 0, 2 * kPi);
      cairo_fill(m);
    });
    cairo_arc(cr, 1100, 230, 46, 0, 2 * kPi);
    setColor(cr, hex(0xFFF3CF));
    cairo_fill(cr);
    Rng r(1);
    for (int k = 0; k < 9; ++k) {  // clouds, wrapped at the edges
      const double x = r.range(0, kBgW), y = r.range(60, 220), w = r.range(80, 170);
      for (double o : {-double(kBgW), 0.0, double(kBgW)}) {
        for (int b = 0; b < 4; ++b) {
          ellipse(cr, x + o + (b - 1.5) * w * 0.35, y - (b % 2) * 14, w * 0.32, w * 0.14);
          setColor(cr, hex(0xFFFFFF, 0.55));
          cairo_fill(cr);
        }
      }
    }
    ridge(cr, 380, {{2, 50, 0.3}, {5, 26, 1.1}, {9, 12, 2.0}, {1, 20, 4.0}}, kBgH);
    setColor(cr, hex(0x8A9AB8));
    cairo_fill(cr);
    // Snow caps: the same ridge lifted, clipped to the mountains' upper band.
    cairo_save(cr);
    ridge(cr, 380, {{2, 50, 0.3}, {5, 26, 1.1}, {9, 12, 2.0}, {1, 20, 4.0}}, kBgH);
    cairo_clip(cr);
    // The snow line wanders, so no cap ends in a straight edge.
    cairo_move_to(cr, 0, 0);
    for (int x = 0; x <= kBgW; x += 4) cairo_line_to(cr, x, 344 + wave(x, {{23, 9, 0.3}, {57, 5, 1.7}}));
    cairo_line_to(cr, kBgW, 0);
    cairo_close_path(cr);
    setColor(cr, hex(0xEEF2F6));
    cairo_fill(cr);
    cairo_restore(cr);
    // Volcano with a plume.
    // Its foot reaches well below the nearer hills, whose crests dip to about 520.
    cairo_move_to(cr, 200, 560);
    cairo_curve_to(cr, 320, 480, 390, 360, 420, 300);
    cairo_line_to(cr, 470, 300);
    cairo_curve_to(cr, 500, 360, 570, 480, 700, 560);
    cairo_close_path(cr);
    setColor(cr, hex(0x6E6A80));
    cairo_fill(cr);
    // The shaded flank away from the sun.
    cairo_move_to(cr, 420, 300);
    cairo_curve_to(cr, 390, 360, 320, 480, 200, 560);
    cairo_line_to(cr, 330, 560);
    cairo_curve_to(cr, 390, 470, 425, 380, 436, 300);
    cairo_close_path(cr);
    setColor(cr, hex(0x5C5870));
    cairo_fill(cr);
    // A glow in the crater; the level file's smoke rises from it.
    ellipse(cr, 445, 302, 22, 6);
    setColor(cr, hex(0xE0703A, 0.8));
    cairo_fill(cr);
    ridge(cr, 470, {{3, 24, 0.7}, {7, 12, 2.2}, {1, 10, 1.0}}, kBgH);
    setColor(cr, hex(0x6F8C8A));
    cairo_fill(cr);
    save(c, "bg_far_primal.png");
  }
  {  // Middle: green hills with pine forest; below the ground line a dark chasm (seen in pits).
    Canvas c(kBgW, kBgH);
    cairo_t* cr = c.cr;
    ridge(cr, 400, {{2, 30, 1.5}, {4, 18, 0.2}, {11, 6, 0.9}}, kBgH);
    setColor(cr, hex(0x6E9A4A));
    cairo_fill(cr);
    Rng r(2);
    // Pines along the hills.
    for (int k = 0; k < 70; ++k) {
      const double x = r.range(0, kBgW), h = r.range(50, 110);
      const double y = 400 + wave(x, {{2, 30, 1.5}, {4, 18, 0.2}, {11, 6, 0.9}}) + 8;
      for (double o : {-double(kBgW), 0.0, double(kBgW)}) {
        polygon(cr, {{x + o - h * 0.22, y}, {x + o, y - h}, {x + o + h * 0.22, y}});
        setColor(cr, mix(hex(0x2E5A34), hex(0x41704A), r.uniform()));
        cairo_fill(cr);
      }
    }
    ridge(cr, 470, {{3, 16, 0.5}, {6, 8, 2.5}}, kBgH);
    setColor(cr, hex(0x7FAA52));
    cairo_fill(cr);
    // From about the ground line down the hills turn into dark rock, which only shows through
    // the pits (the near layer covers the rest).
    // A hide tent on the hillside; the fire sprite burns beside it at (1496, 461).
    polygon(cr, {{1400, 466}, {1436, 408}, {1472, 466}});
    fillStroke(cr, hex(0xA8763E), hex(0x4A3018), 2.5);
    polygon(cr, {{1436, 466}, {1428, 440}, {1444, 440}});
    setColor(cr, hex(0x3A2414));
    cairo_fill(cr);
    limb(cr, 1430, 412, 1424, 398, 2, kWoodDark, 0);
    limb(cr, 1442, 412, 1448, 398, 2, kWoodDark, 0);
    // The ground line lies at 0.87 of the height (668 px).
    cairo_rectangle(cr, 0, 640, kBgW, kBgH - 640);
    fillGradient(cr,
                 linearGradient(0, 640, 0, kBgH, {{0, hex(0x5A4632, 0)}, {0.25, hex(0x4A3A2A)}, {1, hex(0x120C08)}}));
    save(c, "bg_mid_primal.png");
  }
  {  // Near: the ground. Row 262.5 (350 of 1024) is the ground line.
    Canvas c(kBgW, kBgH);
    cairo_t* cr = c.cr;
    const double gl = 262.5;
    cairo_rectangle(cr, 0, gl, kBgW, kBgH - gl);
    fillGradient(cr, linearGradient(0, gl, 0, kBgH, {{0, hex(0x8A6A3E)}, {0.25, hex(0x6E5030)}, {1, hex(0x3A2818)}}));
    Rng r(3);
    // Strata and stones in the earth.
    for (int k = 0; k < 120; ++k) {
      const double x = r.range(0, kBgW), y = r.range(gl + 30, kBgH - 10);
      const double w = r.range(6, 22), h = w * r.range(0.5, 0.8);
      for (double o : {-double(kBgW), 0.0, double(kBgW)}) {
        ellipse(cr, x + o, y, w, h);
        setColor(cr, mix(hex(0x9A8468), hex(0x5A4634), r.uniform()));
        cairo_fill(cr);
      }
    }
    // The grass band on top, its upper edge tufted.
    cairo_move_to(cr, 0, gl + 26);
    for (int x = 0; x <= kBgW; x += 6) cairo_line_to(cr, x, gl + 22 + wave(x, {{24, 3, 0.0}, {61, 2, 1.0}}));
    cairo_line_to(cr, kBgW, gl - 4);
    for (int x = kBgW; x >= 0; x -= 6) cairo_line_to(cr, x, gl - 4 + wave(x, {{40, 2.5, 0.4}, {97, 2, 2.0}}));
    cairo_close_path(cr);
    setColor(cr, hex(0x6E9A3A));
    cairo_fill(cr);
    for (int k = 0; k < 260; ++k) {
      const double x = r.range(0, kBgW);
      for (double o : {-double(kBgW), 0.0, double(kBgW)}) {
        Rng t(static_cast<uint64_t>(k) * 31 + 7);
        grassTuft(cr, t, x + o, gl + 2, t.range(10, 24), hex(0x7EAA44));
      }
    }
    save(c, "bg_near_primal.png");
  }
}

void drawAll(const std::string& builtin) {
  setImageFolder(builtin + "/assets/images/");
  hunterSheets();
  brute();
  thrower();
  wolf();
  icons();
  pickups();
  props();
  trees();
  cave("cave_start_primal.png", false);
  cave("cave_exit_primal.png", true);
  flag("flag1_primal.png", hex(0x5E8F3A), false);
  flag("flag2_primal.png", hex(0x8E4C9E), true);
  examSkin();
  fern(builtin);
  backgrounds();
  midFire();
  mammothPictures();
  primalGroundPictures();
}

}  // namespace
}  // namespace orvanta::content_gen::pictures

int main(int argc, char** argv) {
  return orvanta::content_gen::generatorMain(argc, argv, "orvanta_gen_level_pictures",
                                             orvanta::content_gen::pictures::drawAll);
}
