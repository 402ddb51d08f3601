#include "tools/art/kit/costume_near_east.h"

#include <cmath>

#include "tools/art/kit/strokes.h"

namespace orvanta::art {

using namespace content_gen;

namespace {
// One tight curl: a small filled disc with a hook of shine.
void curl(cairo_t* cr, double x, double y, double r, const HairColors& c, Rgba ink, double rim) {
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  fillStroke(cr, c.hair, ink, rim);
  cairo_arc(cr, x, y, r * 0.5, -2.2, 0.6);
  strokeColor(cr, c.shine, rim * 0.8);
}
}  // namespace

HeadPiece curledBeard(HairColors c, double length) {
  return [c, length](cairo_t* cr, const Joints& j) {
    const double u = j.u, r = j.headR, L = length * r;
    // The beard hangs from ear to chin as a squared block, longer in front.
    auto outline = [&] {
      cairo_move_to(cr, -4 * u, -2 * u);
      cairo_curve_to(cr, -8 * u, 10 * u, -6 * u, 10 * u + L * 0.7, 0, 12 * u + L);
      cairo_line_to(cr, r * 0.95, 10 * u + L * 0.92);
      cairo_curve_to(cr, r * 1.05, 10 * u + L * 0.4, r * 1.1, 14 * u, r * 0.92, 7 * u);
      cairo_curve_to(cr, 10 * u, 9 * u, 4 * u, 4 * u, -4 * u, -2 * u);
      cairo_close_path(cr);
    };
    outline();
    fillStroke(cr, c.hair, j.ink, j.rim);
    cairo_save(cr);
    outline();
    cairo_clip(cr);
    const double cr0 = 3.4 * u;
    int row = 0;
    for (double y = 8 * u; y < 14 * u + L; y += cr0 * 1.7, ++row)
      for (double x = -8 * u + (row % 2) * cr0; x < r * 1.2; x += cr0 * 2.1) curl(cr, x, y, cr0, c, j.ink, 0.8 * u);
    cairo_restore(cr);
    // The moustache, curled at its end.
    cairo_move_to(cr, r * 0.98, 8 * u);
    cairo_curve_to(cr, 14 * u, 7 * u, 8 * u, 10 * u, 5 * u, 13 * u);
    strokeColor(cr, c.hair, 3.5 * u);
    cairo_move_to(cr, 6 * u, 11 * u);
    cairo_line_to(cr, 16 * u, 11 * u);
    strokeColor(cr, j.ink, 1.4 * u);
  };
}

HeadPiece curledHair(HairColors c) {
  return [c](cairo_t* cr, const Joints& j) {
    const double u = j.u, r = j.headR;
    cairo_move_to(cr, 8 * u, -r - 3 * u);
    cairo_curve_to(cr, -r - 8 * u, -r - 6 * u, -r - 10 * u, 6 * u, -r - 8 * u, 24 * u);
    cairo_line_to(cr, -4 * u, 26 * u);
    cairo_curve_to(cr, -6 * u, 12 * u, -2 * u, 2 * u, 4 * u, -2 * u);
    cairo_close_path(cr);
    fillStroke(cr, c.hair, j.ink, j.rim);
    for (double x = -r - 6 * u; x < -4 * u; x += 6.5 * u) curl(cr, x, 26 * u, 3.6 * u, c, j.ink, 0.9 * u);
    for (double y = -6 * u; y < 20 * u; y += 8 * u) {  // waves down the back
      cairo_move_to(cr, -r - 5 * u, y);
      cairo_curve_to(cr, -r + 2 * u, y - 3 * u, -12 * u, y + 3 * u, -6 * u, y);
    }
    strokeColor(cr, c.shine, 1.3 * u);
  };
}

HeadPiece shavenHead(Rgba stubble) {
  return [stubble](cairo_t* cr, const Joints& j) {
    const double u = j.u, r = j.headR;
    cairo_save(cr);
    ellipse(cr, 2 * u, 0, r * 0.95, r);
    cairo_clip(cr);
    ellipse(cr, -4 * u, -r * 0.55, r * 1.05, r * 0.7);
    setColor(cr, stubble);
    cairo_fill(cr);
    cairo_restore(cr);
    ellipse(cr, 2 * u, 0, r * 0.95, r);
    strokeColor(cr, j.ink, j.rim);
    ellipse(cr, -7 * u, 3 * u, 3 * u, 4.5 * u);  // the ear
    fillStroke(cr, j.skin, j.ink, j.rim * 0.6);
  };
}

HeadPiece hairWithBand(HairColors c, Rgba band) {
  return [c, band](cairo_t* cr, const Joints& j) {
    const double u = j.u, r = j.headR;
    cairo_move_to(cr, -r - 4 * u, 4 * u);
    cairo_curve_to(cr, -r - 2 * u, -r - 8 * u, 6 * u, -r - 10 * u, r * 0.95, -9 * u);
    cairo_line_to(cr, r * 0.9, -6 * u);
    cairo_curve_to(cr, 0, -8 * u, -8 * u, -2 * u, -r - 4 * u, 4 * u);
    fillStroke(cr, c.hair, j.ink, j.rim);
    ellipse(cr, -r - 2 * u, -2 * u, 7 * u, 9 * u);  // the knot at the back
    fillStroke(cr, c.hair, j.ink, j.rim);
    cairo_move_to(cr, -r - 3 * u, -4 * u);
    cairo_curve_to(cr, -8 * u, -12 * u, 8 * u, -13 * u, r * 0.95, -9 * u);
    strokeColor(cr, band, 4 * u);
    cairo_move_to(cr, -8 * u, -r + 1 * u);
    cairo_curve_to(cr, 0, -r - 3 * u, 8 * u, -r - 2 * u, 14 * u, -r + 5 * u);
    strokeColor(cr, c.shine, 1.8 * u);
  };
}

HeadPiece conicalHelmet(MetalColors c) {
  return [c](cairo_t* cr, const Joints& j) {
    const double u = j.u, r = j.headR;
    auto cone = [&] {
      cairo_move_to(cr, -r - 4 * u, -1 * u);
      cairo_curve_to(cr, -r - 2 * u, -r - 6 * u, -8 * u, -r - 16 * u, -2 * u, -r - 26 * u);
      cairo_curve_to(cr, 4 * u, -r - 14 * u, r * 0.9, -r, r * 0.98, -5 * u);
      cairo_close_path(cr);
    };
    cone();
    fillGradientStroke(cr, linearGradient(-r, 0, r, 0, {{0, c.dark}, {0.45, c.lit}, {1, c.metal}}), j.ink, j.rim);
    cairo_move_to(cr, -2 * u, -r - 22 * u);  // the ridge
    cairo_curve_to(cr, 0, -r - 10 * u, 2 * u, -r, 4 * u, -8 * u);
    strokeColor(cr, c.lit, 1.6 * u);
    cairo_move_to(cr, -r - 4 * u, -1 * u);  // the rim band
    cairo_curve_to(cr, -8 * u, -8 * u, 8 * u, -9 * u, r * 0.98, -5 * u);
    strokeColor(cr, j.ink, 6.5 * u);
    cairo_move_to(cr, -r - 4 * u, -1 * u);
    cairo_curve_to(cr, -8 * u, -8 * u, 8 * u, -9 * u, r * 0.98, -5 * u);
    strokeColor(cr, c.dark, 4 * u);
    cairo_move_to(cr, -10 * u, -4 * u);  // the cheek guard
    cairo_line_to(cr, 2 * u, -6 * u);
    cairo_curve_to(cr, 4 * u, 4 * u, 2 * u, 10 * u, -4 * u, 12 * u);
    cairo_curve_to(cr, -10 * u, 10 * u, -12 * u, 2 * u, -10 * u, -4 * u);
    fillStroke(cr, c.metal, j.ink, j.rim * 0.9);
  };
}

void fleeceSkirt(cairo_t* cr, const Joints& j, Rgba wool, Rgba shade, double length) {
  const double u = j.u, bottom = length * u, top = -10 * u;
  const double wTop = 20 * u, wBottom = 24 * u + length * 0.12 * u;
  auto outline = [&] {
    cairo_move_to(cr, -wTop, top);
    cairo_line_to(cr, wTop, top);
    cairo_line_to(cr, wBottom + 2 * u, bottom);
    cairo_line_to(cr, -wBottom, bottom);
    cairo_close_path(cr);
  };
  outline();
  setColor(cr, wool);
  cairo_fill(cr);
  // Rows of tongue-shaped tufts, the lower rows first so each row hangs over the next.
  const double step = 9 * u;
  for (double y = bottom - step; y >= top - 1; y -= step) {
    const double t = (y - top) / (bottom - top), half = wTop + (wBottom - wTop) * t;
    for (double x = -half; x < half + 1; x += 6 * u) {
      cairo_move_to(cr, x - 3.2 * u, y);
      cairo_curve_to(cr, x - 3.4 * u, y + 8 * u, x + 3.4 * u, y + 8 * u, x + 3.2 * u, y);
      fillStroke(cr, wool, shade, 1.1 * u);
    }
  }
  outline();
  strokeColor(cr, j.ink, j.rim);
}

void scaleShirt(cairo_t* cr, const Joints& j, const ScaleArmour& a) {
  const double u = j.u, rim = j.rim, top = -j.torso - 4 * u, skirt = a.skirt * u;
  // The tunic's skirt with a fringe at its hem.
  cairo_move_to(cr, -20 * u, -8 * u);
  cairo_line_to(cr, 19 * u, -8 * u);
  cairo_line_to(cr, 24 * u, skirt);
  cairo_line_to(cr, -23 * u, skirt);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(-23 * u, 0, 24 * u, 0, {{0, a.tunicShade}, {0.45, a.tunic}, {1, a.tunic}}),
                     j.ink, rim);
  for (double x = -22 * u; x < 24 * u; x += 3 * u) {
    cairo_move_to(cr, x, skirt);
    cairo_line_to(cr, x + 0.5 * u, skirt + 6 * u);
  }
  strokeColor(cr, a.belt, 1.4 * u);
  // The shirt of scales from the shoulders to a hand below the hips.
  auto shirt = [&] { roundedRect(cr, -19 * u, top, 38 * u, -top + 14 * u, 12 * u); };
  shirt();
  setColor(cr, a.scale);
  cairo_fill(cr);
  cairo_save(cr);
  shirt();
  cairo_clip(cr);
  const double sw = 6 * u, sh = 5 * u;
  int row = 0;
  for (double y = top - sh; y < 16 * u; y += sh, ++row)
    for (double x = -22 * u + (row % 2) * sw / 2; x < 22 * u; x += sw) {
      cairo_move_to(cr, x - sw / 2, y);
      cairo_line_to(cr, x - sw / 2, y + sh * 0.6);
      cairo_arc_negative(cr, x, y + sh * 0.6, sw / 2, kPi, 0);
      cairo_line_to(cr, x + sw / 2, y);
      fillStroke(cr, row % 3 == 1 ? a.scaleLit : a.scale, j.ink, 0.7 * u);
    }
  cairo_restore(cr);
  shirt();
  strokeColor(cr, j.ink, rim);
  roundedRect(cr, -21 * u, -14 * u, 42 * u, 7 * u, 2 * u);
  fillStroke(cr, a.belt, j.ink, rim * 0.8);
}

void roundShield(cairo_t* cr, const Joints& j, Pt c, double r, const ShieldColors& s) {
  const double u = j.u, R = r * u;
  cairo_arc(cr, c.x, c.y, R, 0, 2 * kPi);
  fillGradientStroke(cr, radialGradient(c.x - R * 0.3, c.y - R * 0.3, R * 0.1, c.x, c.y, R,
                                        {{0, mix(s.face, s.boss, 0.3)}, {1, s.face}}),
                     j.ink, j.rim);
  cairo_arc(cr, c.x, c.y, R * 0.86, 0, 2 * kPi);
  strokeColor(cr, s.rim, 3 * u);
  cairo_arc(cr, c.x, c.y, R * 0.55, 0, 2 * kPi);
  strokeColor(cr, s.rim, 1.5 * u);
  cairo_arc(cr, c.x, c.y, R * 0.22, 0, 2 * kPi);
  fillStroke(cr, s.boss, j.ink, j.rim * 0.8);
}

std::function<void(cairo_t*, const Joints&, Pt, double)> bootFoot(Rgba leather, Rgba lace) {
  return [leather, lace](cairo_t* cr, const Joints& j, Pt an, double fa) {
    const double u = j.u;
    const Pt toe{an.x + 16 * u * std::cos(fa), an.y + 16 * u * std::sin(fa) * 0.4 + 2 * u};
    limb(cr, {an.x, an.y - 10 * u}, {an.x, an.y + 2 * u}, 12 * u, leather, j.rim * 0.8, j.ink);
    limb(cr, {an.x - 2 * u, an.y + 2 * u}, toe, 10 * u, leather, j.rim * 0.8, j.ink);
    for (double y : {-8.0, -4.0, 0.0}) {
      cairo_move_to(cr, an.x - 3 * u, an.y + y * u);
      cairo_line_to(cr, an.x + 4 * u, an.y + (y - 2) * u);
    }
    strokeColor(cr, lace, 1.2 * u);
  };
}

std::function<void(cairo_t*, const Joints&, Pt, double)> sandalFoot(Rgba sole) {
  return [sole](cairo_t* cr, const Joints& j, Pt an, double fa) {
    const double u = j.u;
    const Pt toe{an.x + 16 * u * std::cos(fa), an.y + 16 * u * std::sin(fa) * 0.4 + 2 * u};
    limb(cr, {an.x - 3 * u, an.y + 6 * u}, {toe.x + 2 * u, toe.y + 4 * u}, 3 * u, sole, 0.8 * u, j.ink);
    limb(cr, {an.x - 2 * u, an.y + 1 * u}, toe, 9 * u, j.skin, j.rim * 0.8, j.ink);
    cairo_move_to(cr, an.x + 4 * u, an.y);
    cairo_line_to(cr, an.x + 6 * u, an.y + 6 * u);
    strokeColor(cr, sole, 1.6 * u);
  };
}

Weapon axe(AxeColors c) {
  return [c](cairo_t* cr, const Joints& j, Pt h, Pt d) {
    const double u = j.u;
    const Pt n{-d.y, d.x};
    auto at = [&](double along, double side) { return Pt{h.x + d.x * along + n.x * side, h.y + d.y * along + n.y * side}; };
    limb(cr, at(-14 * u, 0), at(58 * u, 0), 5.5 * u, c.haft, 1.4 * u, j.ink);
    // The head: a socket round the haft and a narrow blade out to one side, its edge curved.
    const Pt s0 = at(44 * u, -4 * u), s1 = at(56 * u, -4 * u), e0 = at(40 * u, 26 * u), e1 = at(62 * u, 26 * u);
    const Pt m = at(51 * u, 30 * u);
    cairo_move_to(cr, s0.x, s0.y);
    cairo_line_to(cr, at(46 * u, 10 * u).x, at(46 * u, 10 * u).y);
    cairo_line_to(cr, e0.x, e0.y);
    cairo_curve_to(cr, m.x, m.y, m.x, m.y, e1.x, e1.y);
    cairo_line_to(cr, at(55 * u, 10 * u).x, at(55 * u, 10 * u).y);
    cairo_line_to(cr, s1.x, s1.y);
    cairo_close_path(cr);
    fillStroke(cr, c.head, j.ink, 1.5 * u);
    cairo_move_to(cr, e0.x, e0.y);
    cairo_curve_to(cr, m.x, m.y, m.x, m.y, e1.x, e1.y);
    strokeColor(cr, c.edge, 2 * u);
    limb(cr, at(43 * u, 0), at(57 * u, 0), 9 * u, c.head, 1.2 * u, j.ink);
  };
}

}  // namespace orvanta::art
