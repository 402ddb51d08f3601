#include "tools/art/beasts/harpy.h"

#include <cmath>

#include "tools/art/kit/strokes.h"

namespace orvanta::art {

using namespace content_gen;

namespace {

Pt polar(Pt o, double len, double a) { return {o.x + len * std::cos(a), o.y - len * std::sin(a)}; }

// A wing from the shoulder s, spread at angle a (from the +x axis, up positive) and `len` long:
// the arm to the wrist, a fan of long flight feathers and rows of coverts over their roots.
void wing(cairo_t* cr, Pt s, double a, double len, Rgba fill, Rgba dark, Rgba tip, Rgba ink) {
  const Pt wrist = polar(s, len * 0.48, a + 0.12);
  // Flight feathers, the outer first, fanning from the wrist back toward the body.
  const int n = 7;
  for (int k = 0; k < n; ++k) {
    const double t = k / double(n - 1);
    const Pt root = {wrist.x + (s.x - 18 - wrist.x) * t, wrist.y + (s.y + 8 - wrist.y) * t};
    const double fa = a + (kPi - a) * (0.1 + 0.6 * t), fl = len * (0.62 - 0.3 * t);  // trailing back
    const Pt end = polar(root, fl, fa);
    const Pt n1{-std::sin(fa), -std::cos(fa)};
    const double w = 7 + 2 * t;
    cairo_move_to(cr, root.x + n1.x * w, root.y + n1.y * w);
    cairo_curve_to(cr, end.x + n1.x * w, end.y + n1.y * w, end.x, end.y, end.x, end.y);
    cairo_curve_to(cr, end.x, end.y, end.x - n1.x * w * 0.6, end.y - n1.y * w * 0.6, root.x - n1.x * w,
                   root.y - n1.y * w);
    cairo_close_path(cr);
    fillGradientStroke(cr, linearGradient(root.x, root.y, end.x, end.y, {{0, fill}, {0.6, dark}, {1, tip}}), ink, 1.8);
  }
  // The arm and the coverts over the feathers' roots.
  cairo_move_to(cr, s.x + 6, s.y + 10);
  cairo_curve_to(cr, s.x, s.y - 6, wrist.x - 4, wrist.y - 8, wrist.x + 6 * std::cos(a), wrist.y - 6 * std::sin(a));
  cairo_curve_to(cr, wrist.x - 10, wrist.y + 14, s.x - 30, s.y + 24, s.x - 20, s.y + 14);
  cairo_close_path(cr);
  fillStroke(cr, fill, ink, 2);
  for (int k = 1; k < 4; ++k) {
    const Pt p = {s.x + (wrist.x - s.x) * k / 4.0 - 6, s.y + (wrist.y - s.y) * k / 4.0 + 6};
    cairo_arc(cr, p.x, p.y, 6, 0.2, kPi - 0.2);
    strokeColor(cr, dark, 1.6);
  }
}

// A bird's leg from the hip to the foot, scaled, with three talons ahead and one behind; `spread`
// opens the claws (0 closed, 1 wide).
void leg(cairo_t* cr, Pt hip, double a, double spread, const HarpyLook& c, bool far) {
  const Rgba skin = far ? c.talonDark : c.talon;
  const Pt knee = {hip.x + 16 * std::sin(a), hip.y + 16 * std::cos(a)};
  const Pt foot = {knee.x + 26 * std::sin(a * 1.3), knee.y + 26 * std::cos(a * 1.3)};
  limb(cr, hip, knee, 14, far ? c.featherDark : c.feather, 1.8, c.ink);  // the feathered thigh
  limb(cr, knee, foot, 6, skin, 1.6, c.ink);
  for (int k = 0; k < 3; ++k) {
    const double ta = a * 1.3 + 0.9 + spread * (0.5 - 0.45 * k) - 0.25 * k;
    const Pt tip = {foot.x + 13 * std::sin(ta), foot.y + 13 * std::cos(ta)};
    limb(cr, foot, tip, 4, skin, 1.2, c.ink);
    bladeHead(cr, tip, {std::sin(ta + 1.2), std::cos(ta + 1.2)}, 5, 2, 1, 1, c.ink, c.ink);
  }
  const Pt back = {foot.x - 9, foot.y + 2};
  limb(cr, foot, back, 4, skin, 1.2, c.ink);
}

}  // namespace

void harpyFrame(cairo_t* cr, int i, const HarpyLook& c) {
  const double ph = 2 * kPi * i / kHarpyFrames;
  const double beat = std::cos(ph);                 // 1: wings up, -1: wings down
  const double strike = std::max(0.0, -std::sin(ph));  // the claws reach as the wings sweep down
  const double by = 118 - 5 * beat;              // the body rises as the wings push down
  const Pt shoulder{128, by - 14};
  const double wingA = kPi * (0.93 - 0.3 * beat);  // up and back, or down and back

  // The far wing, the far leg and the tail.
  wing(cr, {shoulder.x + 8, shoulder.y - 4}, wingA + 0.18, 90, mix(c.feather, c.ink, 0.25),
       mix(c.featherDark, c.ink, 0.2), c.wingTip, c.ink);
  leg(cr, {112, by + 18}, -0.2 + 0.75 * strike, strike, c, true);
  for (int k = 0; k < 5; ++k) {
    const double a = kPi + 0.32 - 0.16 * k + 0.05 * beat;
    const Pt root{78, by + 4}, end = polar(root, 52 - 3 * std::abs(k - 2), a);
    limb(cr, root, end, 10, k % 2 ? c.featherDark : c.feather, 1.8, c.ink);
  }
  // The body: a deep feathered breast tapering to the tail.
  auto body = [&] {
    cairo_move_to(cr, 74, by + 2);
    cairo_curve_to(cr, 92, by - 22, 140, by - 30, 156, by - 14);
    cairo_curve_to(cr, 166, by - 2, 158, by + 24, 134, by + 28);
    cairo_curve_to(cr, 110, by + 30, 86, by + 18, 74, by + 2);
    cairo_close_path(cr);
  };
  body();
  fillGradientStroke(cr, linearGradient(0, by - 30, 0, by + 30, {{0, c.featherLit}, {0.5, c.feather}, {1, c.featherDark}}),
                     c.ink, 2.2);
  cairo_save(cr);
  body();
  cairo_clip(cr);
  for (int row = 0; row < 4; ++row)  // scalloped breast feathers
    for (double x = 96 + row * 6; x < 160; x += 11) {
      cairo_arc(cr, x, by - 8 + row * 9, 5.5, 0.3, kPi - 0.3);
      strokeColor(cr, c.featherDark, 1.4);
    }
  cairo_restore(cr);
  // The neck of bare skin and the woman's head with its long black hair streaming back.
  const Pt head{172, by - 40};
  limb(cr, {146, by - 12}, {head.x - 6, head.y + 10}, 13, c.skinShade, 2, c.ink);
  cairo_move_to(cr, head.x + 4, head.y - 18);
  cairo_curve_to(cr, head.x - 30, head.y - 24, head.x - 46, head.y - 6 + 6 * beat, head.x - 70, head.y + 2 + 10 * beat);
  cairo_curve_to(cr, head.x - 54, head.y + 6, head.x - 40, head.y + 10, head.x - 62, head.y + 22 + 8 * beat);
  cairo_curve_to(cr, head.x - 36, head.y + 22, head.x - 20, head.y + 18, head.x - 10, head.y + 12);
  cairo_close_path(cr);
  fillStroke(cr, c.hair, c.ink, 2);
  ellipse(cr, head.x, head.y, 15, 17);
  fillStroke(cr, c.skin, c.ink, 2);
  cairo_move_to(cr, head.x + 13, head.y - 4);  // the nose
  cairo_curve_to(cr, head.x + 21, head.y, head.x + 19, head.y + 5, head.x + 13, head.y + 5);
  fillStroke(cr, c.skin, c.ink, 1.8);
  ellipse(cr, head.x + 6, head.y - 4, 4, 3);  // a fierce yellow eye under a frowning brow
  fillStroke(cr, c.eye, c.ink, 1.2);
  cairo_arc(cr, head.x + 7, head.y - 4, 1.5, 0, 2 * kPi);
  setColor(cr, c.ink);
  cairo_fill(cr);
  cairo_move_to(cr, head.x, head.y - 11);
  cairo_line_to(cr, head.x + 12, head.y - 7);
  strokeColor(cr, c.ink, 2.2);
  ellipse(cr, head.x + 9, head.y + 9, 4, 2 + 2 * strike);  // the mouth, open as she strikes
  fillStroke(cr, mix(c.ink, c.skinShade, 0.3), c.ink, 1.2);
  cairo_move_to(cr, head.x + 2, head.y - 18);  // hair over the crown
  cairo_curve_to(cr, head.x + 8, head.y - 20, head.x + 14, head.y - 14, head.x + 14, head.y - 10);
  cairo_curve_to(cr, head.x + 4, head.y - 14, head.x - 6, head.y - 12, head.x - 14, head.y - 2);
  cairo_curve_to(cr, head.x - 16, head.y - 12, head.x - 8, head.y - 18, head.x + 2, head.y - 18);
  fillStroke(cr, c.hair, c.ink, 1.6);
  // The near leg and the near wing.
  leg(cr, {124, by + 20}, -0.1 + 0.8 * strike, strike, c, false);
  wing(cr, shoulder, wingA, 94, c.feather, c.featherDark, c.wingTip, c.ink);
}

}  // namespace orvanta::art
