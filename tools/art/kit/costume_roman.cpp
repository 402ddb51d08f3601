#include "tools/art/kit/costume_roman.h"

#include <cmath>

#include "tools/art/kit/strokes.h"

namespace orvanta::art {

using namespace content_gen;

namespace {

// The bowl with its nape guard, in head coordinates: from the brow over the crown to a broad
// guard sticking out behind the neck.
void bowlShape(cairo_t* cr, double u, double r) {
  cairo_move_to(cr, r + 2 * u, -6 * u);
  cairo_curve_to(cr, r + 2 * u, -r - 8 * u, -r - 4 * u, -r - 10 * u, -r - 3 * u, 2 * u);
  cairo_line_to(cr, -r - 4 * u, 8 * u);
  cairo_line_to(cr, -r - 16 * u, 13 * u);  // the nape guard's edge
  cairo_line_to(cr, -r - 15 * u, 18 * u);
  cairo_line_to(cr, -r + 2 * u, 14 * u);
  cairo_curve_to(cr, -6 * u, 6 * u, 4 * u, -4 * u, r + 2 * u, -6 * u);
  cairo_close_path(cr);
}

void cheekGuard(cairo_t* cr, const Joints& j, const GaleaColors& c) {
  const double u = j.u;
  cairo_move_to(cr, -9 * u, -3 * u);
  cairo_line_to(cr, 6 * u, -3 * u);
  cairo_curve_to(cr, 9 * u, 4 * u, 6 * u, 10 * u, 8 * u, 16 * u);
  cairo_curve_to(cr, 6 * u, 21 * u, 0, 22 * u, -4 * u, 19 * u);
  cairo_curve_to(cr, -8 * u, 12 * u, -10 * u, 4 * u, -9 * u, -3 * u);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(-9 * u, 0, 8 * u, 0, {{0, c.iron.dark}, {0.6, c.iron.metal}, {1, c.iron.lit}}),
                     j.ink, j.rim * 0.9);
  cairo_arc(cr, -1 * u, 2 * u, 1.8 * u, 0, 2 * kPi);  // its hinge stud and a raised rib
  fillStroke(cr, c.brass, j.ink, 0.6 * u);
  cairo_move_to(cr, -6 * u, 8 * u);
  cairo_curve_to(cr, -3 * u, 12 * u, 2 * u, 14 * u, 5 * u, 12 * u);
  strokeColor(cr, c.iron.lit, 1.3 * u);
}

void helmetBowl(cairo_t* cr, const Joints& j, const GaleaColors& c) {
  const double u = j.u, r = j.headR;
  bowlShape(cr, u, r);
  fillGradientStroke(cr, linearGradient(-r, -r, r, r * 0.5, {{0, c.iron.dark}, {0.45, c.iron.metal}, {0.7, c.iron.lit},
                                                              {1, c.iron.metal}}),
                     j.ink, j.rim);
  // The raised ribs over the nape and the glint on the dome.
  cairo_move_to(cr, -r - 4 * u, 6 * u);
  cairo_curve_to(cr, -r - 2 * u, 2 * u, -r - 2 * u, -4 * u, -r, -8 * u);
  strokeColor(cr, c.iron.dark, 1.6 * u);
  cairo_move_to(cr, -r - 13 * u, 14.5 * u);
  cairo_line_to(cr, -r + 1 * u, 11 * u);
  strokeColor(cr, c.brass, 1.6 * u);
  cairo_move_to(cr, -10 * u, -r - 3 * u);
  cairo_curve_to(cr, -2 * u, -r - 6 * u, 8 * u, -r - 4 * u, 14 * u, -r + 3 * u);
  strokeColor(cr, c.iron.lit, 2.2 * u);
  // The peak over the brow.
  polygon(cr, {{r - 6 * u, -9 * u}, {r + 7 * u, -8 * u}, {r + 8 * u, -5 * u}, {r - 5 * u, -5 * u}});
  fillStroke(cr, c.brass, j.ink, j.rim * 0.7);
  for (double a : {-2.3, -1.5, -0.8}) {  // brass studs round the bowl
    cairo_arc(cr, std::cos(a) * (r - 1 * u), std::sin(a) * (r - 1 * u) + 2 * u, 1.8 * u, 0, 2 * kPi);
    fillStroke(cr, c.brass, j.ink, 0.6 * u);
  }
}

void plumeOn(cairo_t* cr, const Joints& j, const GaleaColors& c) {
  const double u = j.u, r = j.headR;
  if (c.plume.a <= 0) return;
  roundedRect(cr, -4 * u, -r - 11 * u, 7 * u, 6 * u, 1.5 * u);  // the knob
  fillStroke(cr, c.brass, j.ink, j.rim * 0.6);
  auto shape = [&] {
    cairo_move_to(cr, 2 * u, -r - 10 * u);
    cairo_curve_to(cr, 4 * u, -r - 26 * u, -12 * u, -r - 30 * u, -20 * u, -r - 22 * u);
    cairo_curve_to(cr, -26 * u, -r - 16 * u, -28 * u, -r - 8 * u, -26 * u, -r);
    cairo_curve_to(cr, -18 * u, -r - 8 * u, -8 * u, -r - 12 * u, -3 * u, -r - 10 * u);
    cairo_close_path(cr);
  };
  shape();
  fillGradientStroke(cr, linearGradient(0, -r - 30 * u, 0, -r, {{0, c.plume}, {1, c.plumeShade}}), j.ink, j.rim);
  cairo_save(cr);
  shape();
  cairo_clip(cr);
  for (int k = 0; k < 6; ++k) {
    const double t = k / 5.0;
    cairo_move_to(cr, -t * 4 * u, -r - 12 * u);
    cairo_curve_to(cr, -6 * u - t * 6 * u, -r - 24 * u, -18 * u, -r - 22 * u + t * 6 * u, -26 * u, -r - 6 * u + t * 4 * u);
  }
  strokeColor(cr, c.plumeShade, 1.3 * u);
  cairo_restore(cr);
}

void hairMass(cairo_t* cr, const Joints& j, const HairColors& c) {
  const double u = j.u, r = j.headR;
  cairo_move_to(cr, -r - 2 * u, 10 * u);
  cairo_curve_to(cr, -r - 5 * u, -r - 2 * u, 4 * u, -r - 9 * u, r * 0.9, -10 * u);
  // The fringe: short locks combed forward over the brow.
  for (int k = 0; k < 4; ++k) {
    const double x = r * 0.9 - k * 4.5 * u;
    cairo_line_to(cr, x - 1.5 * u, -5 * u + (k % 2) * 1.5 * u);
    cairo_line_to(cr, x - 4.5 * u, -9 * u);
  }
  cairo_curve_to(cr, -2 * u, -8 * u, -5 * u, -2 * u, -6 * u, 2 * u);
  cairo_curve_to(cr, -8 * u, 7 * u, -9 * u, 10 * u, -r - 2 * u, 10 * u);
  cairo_close_path(cr);
  fillStroke(cr, c.hair, j.ink, j.rim);
  for (int k = 0; k < 6; ++k) {  // strands combed from the crown
    const double a = kPi * (1.05 + 0.6 * k / 5.0);
    cairo_move_to(cr, std::cos(a) * r * 0.3, std::sin(a) * r * 0.3 - 6 * u);
    cairo_line_to(cr, std::cos(a) * (r - 1 * u) + 4 * u, std::sin(a) * (r - 1 * u) + 1 * u);
  }
  strokeColor(cr, c.shine, 1.2 * u);
  ellipse(cr, -4 * u, 4 * u, 3 * u, 4.5 * u);  // the ear
  fillStroke(cr, j.skin, j.ink, j.rim * 0.6);
}

}  // namespace

HeadPiece galea(GaleaColors c) {
  return [c](cairo_t* cr, const Joints& j) {
    plumeOn(cr, j, c);
    helmetBowl(cr, j, c);
    cheekGuard(cr, j, c);
  };
}

HeadPiece peltHelmet(GaleaColors c, Rgba fur, Rgba furShade) {
  return [c, fur, furShade](cairo_t* cr, const Joints& j) {
    const double u = j.u, r = j.headR;
    // The pelt hangs down the back to the shoulders.
    cairo_move_to(cr, -r - 2 * u, -6 * u);
    cairo_curve_to(cr, -r - 14 * u, 6 * u, -r - 12 * u, 20 * u, -r - 6 * u, 32 * u);
    cairo_line_to(cr, -r + 6 * u, 28 * u);
    cairo_curve_to(cr, -r + 4 * u, 16 * u, -r + 2 * u, 8 * u, -r + 4 * u, 0);
    cairo_close_path(cr);
    fillGradientStroke(cr, linearGradient(-r - 14 * u, 0, -r + 6 * u, 0, {{0, furShade}, {1, fur}}), j.ink, j.rim);
    GaleaColors bare = c;
    bare.plume = Rgba{0, 0, 0, 0};
    helmetBowl(cr, j, bare);
    // The pelt over the bowl, the wolf's muzzle and ear over the brow.
    cairo_move_to(cr, r + 12 * u, -6 * u);
    cairo_curve_to(cr, r + 10 * u, -12 * u, r + 2 * u, -16 * u, r - 4 * u, -r - 2 * u);
    cairo_curve_to(cr, -2 * u, -r - 10 * u, -r - 6 * u, -r - 6 * u, -r - 4 * u, -2 * u);
    cairo_curve_to(cr, -r, -8 * u, -6 * u, -r, r - 8 * u, -10 * u);
    cairo_curve_to(cr, r, -8 * u, r + 6 * u, -6 * u, r + 12 * u, -6 * u);
    cairo_close_path(cr);
    fillGradientStroke(cr, linearGradient(0, -r - 10 * u, 0, -4 * u, {{0, fur}, {1, furShade}}), j.ink, j.rim);
    polygon(cr, {{-2 * u, -r - 5 * u}, {2 * u, -r - 16 * u}, {7 * u, -r - 5 * u}});  // the ear
    fillStroke(cr, furShade, j.ink, j.rim * 0.8);
    for (int k = 0; k < 7; ++k) {  // tufts of fur
      const double x = -r + k * 6 * u;
      cairo_move_to(cr, x, -r - 2 * u + std::abs(k - 3) * 1.5 * u);
      cairo_rel_line_to(cr, -3 * u, 4 * u);
    }
    strokeColor(cr, furShade, 1.2 * u);
    cairo_arc(cr, r + 9 * u, -7 * u, 1.6 * u, 0, 2 * kPi);  // the muzzle's nose
    setColor(cr, j.ink);
    cairo_fill(cr);
    cheekGuard(cr, j, c);
  };
}

HeadPiece croppedHair(HairColors c) {
  return [c](cairo_t* cr, const Joints& j) { hairMass(cr, j, c); };
}

HeadPiece boyHairWithAmulet(HairColors c, Rgba gold, Rgba cord) {
  return [c, gold, cord](cairo_t* cr, const Joints& j) {
    hairMass(cr, j, c);
    const double u = j.u, r = j.headR;
    // The cord round the neck and the amulet's round case under the chin.
    cairo_move_to(cr, -8 * u, r + 2 * u);
    cairo_curve_to(cr, -4 * u, r + 12 * u, 6 * u, r + 14 * u, 9 * u, r + 10 * u);
    strokeColor(cr, cord, 1.6 * u);
    cairo_arc(cr, 6 * u, r + 15 * u, 4.4 * u, 0, 2 * kPi);
    fillGradientStroke(cr, radialGradient(5 * u, r + 13 * u, 0.5 * u, 6 * u, r + 15 * u, 4.4 * u,
                                          {{0, mix(gold, hex(0xFFFFFF), 0.5)}, {1, gold}}),
                       j.ink, 0.9 * u);
  };
}

void tunica(cairo_t* cr, const Joints& j, const Tunic& t) {
  const double u = j.u, top = -j.torso - 4 * u, hem = t.hem * u;
  auto shape = [&] {
    cairo_move_to(cr, -15 * u, top);
    cairo_curve_to(cr, -5 * u, top - 3 * u, 5 * u, top - 3 * u, 15 * u, top);
    cairo_curve_to(cr, 19 * u, top + 20 * u, 18 * u, -22 * u, 19 * u, -10 * u);
    cairo_curve_to(cr, 22 * u, hem * 0.4, 23 * u, hem * 0.8, 23 * u, hem);
    cairo_curve_to(cr, 8 * u, hem + 2 * u, -8 * u, hem + 2 * u, -22 * u, hem);
    cairo_curve_to(cr, -22 * u, hem * 0.8, -21 * u, hem * 0.4, -20 * u, -10 * u);
    cairo_curve_to(cr, -20 * u, -30 * u, -21 * u, top + 20 * u, -15 * u, top);
    cairo_close_path(cr);
  };
  shape();
  fillGradientStroke(cr, linearGradient(-22 * u, 0, 23 * u, 0, {{0, t.shade}, {0.45, t.cloth}, {1, t.cloth}}), j.ink,
                     j.rim);
  cairo_save(cr);
  shape();
  cairo_clip(cr);
  for (double x : {-8.0, 7.0}) {  // the two stripes
    cairo_move_to(cr, x * u, top);
    cairo_line_to(cr, (x + 1.5) * u, hem + 3 * u);
  }
  strokeColor(cr, t.stripe, 3.2 * u);
  for (int k = 0; k < 4; ++k) {  // folds gathered under the belt
    const double x = -14 * u + k * 9 * u;
    cairo_move_to(cr, x, -8 * u);
    cairo_line_to(cr, x + (k - 1.5) * 1.4 * u, hem - 1 * u);
  }
  strokeColor(cr, t.shade, 1.2 * u);
  cairo_restore(cr);
  if (t.belt.a > 0) {
    cairo_move_to(cr, -20 * u, -11 * u);
    cairo_curve_to(cr, -6 * u, -8 * u, 8 * u, -8 * u, 20 * u, -11 * u);
    strokeColor(cr, j.ink, 4.4 * u);
    cairo_move_to(cr, -20 * u, -11 * u);
    cairo_curve_to(cr, -6 * u, -8 * u, 8 * u, -8 * u, 20 * u, -11 * u);
    strokeColor(cr, t.belt, 2.8 * u);
  }
}

void militaryBelt(cairo_t* cr, const Joints& j, Rgba leather, Rgba brass) {
  const double u = j.u;
  for (int k = 0; k < 4; ++k) {  // the apron's straps, studded, with pendants at their ends
    const double x = 4 * u + k * 4.2 * u, len = (26 - 2 * k) * u;
    cairo_rectangle(cr, x, -10 * u, 3 * u, len);
    fillStroke(cr, leather, j.ink, 0.7 * u);
    for (double y = -6; y < len / u - 10; y += 5) {
      cairo_arc(cr, x + 1.5 * u, y * u, 1.1 * u, 0, 2 * kPi);
      setColor(cr, brass);
      cairo_fill(cr);
    }
    polygon(cr, {{x - 0.5 * u, -10 * u + len}, {x + 3.5 * u, -10 * u + len}, {x + 1.5 * u, -6 * u + len}});
    fillStroke(cr, brass, j.ink, 0.6 * u);
  }
  roundedRect(cr, -21 * u, -16 * u, 43 * u, 7 * u, 2 * u);
  fillStroke(cr, leather, j.ink, j.rim * 0.8);
  for (double x = -16; x < 20; x += 6) {  // its brass plates
    cairo_rectangle(cr, x * u, -15 * u, 4 * u, 5 * u);
    fillStroke(cr, brass, j.ink, 0.5 * u);
  }
}

void bandedArmour(cairo_t* cr, const Joints& j, const LoricaColors& c) {
  const double u = j.u, top = -j.torso - 3 * u;
  auto body = [&] { roundedRect(cr, -19 * u, top, 39 * u, -top - 12 * u, 9 * u); };
  body();
  fillGradientStroke(cr, linearGradient(-19 * u, 0, 20 * u, 0, {{0, c.iron.dark}, {0.55, c.iron.metal}, {0.8, c.iron.lit},
                                                                  {1, c.iron.metal}}),
                     j.ink, j.rim);
  cairo_save(cr);
  body();
  cairo_clip(cr);
  // The bands, each lapping over the one below: a shadow under its lower edge, light on its top.
  for (double y = -16; y > -j.torso / u + 26; y -= 7.5) {
    cairo_move_to(cr, -20 * u, y * u);
    cairo_curve_to(cr, -6 * u, (y + 1.5) * u, 8 * u, (y + 1.5) * u, 21 * u, y * u);
    strokeColor(cr, c.iron.dark, 2.2 * u);
    cairo_move_to(cr, -20 * u, (y - 1.6) * u);
    cairo_curve_to(cr, -6 * u, (y - 0.1) * u, 8 * u, (y - 0.1) * u, 21 * u, (y - 1.6) * u);
    strokeColor(cr, c.iron.lit, 1 * u);
  }
  // The chest plates and the curved bands over the shoulder.
  cairo_rectangle(cr, -20 * u, top, 41 * u, 20 * u);
  fillGradient(cr, linearGradient(-19 * u, 0, 20 * u, 0, {{0, c.iron.dark}, {0.6, c.iron.metal}, {1, c.iron.lit}}));
  for (int k = 0; k < 4; ++k) {
    cairo_arc(cr, -2 * u, top + 20 * u, (9 + 4.5 * k) * u, kPi * 1.05, kPi * 1.95);
    strokeColor(cr, k % 2 ? c.iron.lit : c.iron.dark, 1.6 * u);
  }
  cairo_move_to(cr, -20 * u, top + 20 * u);
  cairo_line_to(cr, 21 * u, top + 20 * u);
  strokeColor(cr, c.iron.dark, 2 * u);
  cairo_restore(cr);
  for (double y : {top + 24 * u, top + 40 * u}) {  // buckles and straps down the front
    roundedRect(cr, 14 * u, y, 6 * u, 5 * u, 1 * u);
    fillStroke(cr, c.brass, j.ink, 0.7 * u);
  }
  for (double y : {top + 10 * u, top + 4 * u}) {
    cairo_arc(cr, 10 * u, y, 1.6 * u, 0, 2 * kPi);
    fillStroke(cr, c.brass, j.ink, 0.5 * u);
  }
  militaryBelt(cr, j, c.leather, c.brass);
}

void mailShirt(cairo_t* cr, const Joints& j, MetalColors iron) {
  const double u = j.u, top = -j.torso - 3 * u;
  auto body = [&] {
    cairo_move_to(cr, -18 * u, top + 2 * u);
    cairo_curve_to(cr, -6 * u, top - 2 * u, 8 * u, top - 2 * u, 19 * u, top + 2 * u);
    cairo_line_to(cr, 21 * u, 14 * u);
    cairo_line_to(cr, -21 * u, 14 * u);
    cairo_close_path(cr);
  };
  body();
  fillGradientStroke(cr, linearGradient(-21 * u, 0, 21 * u, 0, {{0, iron.dark}, {0.6, iron.metal}, {1, iron.lit}}), j.ink,
                     j.rim);
  cairo_save(cr);
  body();
  cairo_clip(cr);
  int row = 0;
  for (double y = top + 3 * u; y < 16 * u; y += 3.4 * u, ++row) {  // rows of rings
    for (double x = -22 * u + (row % 2) * 1.8 * u; x < 22 * u; x += 3.6 * u) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, y, 1.3 * u, 0, 2 * kPi);
    }
  }
  strokeColor(cr, iron.dark, 0.6 * u);
  // The doubled shoulder piece.
  polygon(cr, {{-19 * u, top}, {19 * u, top}, {16 * u, top + 16 * u}, {-17 * u, top + 12 * u}});
  fillStroke(cr, mix(iron.metal, iron.dark, 0.3), j.ink, j.rim * 0.7);
  cairo_restore(cr);
  cairo_move_to(cr, -21 * u, 14 * u);  // the dagged hem
  for (double x = -21; x < 21; x += 3) cairo_line_to(cr, (x + 1.5) * u, (x < 20 ? 16 : 14) * u);
  strokeColor(cr, iron.dark, 1 * u);
}

void scutum(cairo_t* cr, const Joints& j, Pt c, double w, double h, const ScutumColors& s) {
  const double u = j.u, W = w * u, H = h * u, x0 = c.x - W / 2, y0 = c.y - H / 2;
  auto face = [&] { roundedRect(cr, x0, y0, W, H, 4 * u); };
  face();
  // The face bends away at both sides: darker there, lit down the middle.
  fillGradientStroke(cr, linearGradient(x0, 0, x0 + W, 0, {{0, s.faceShade}, {0.35, s.face}, {0.55, s.face},
                                                            {1, s.faceShade}}),
                     j.ink, j.rim);
  cairo_save(cr);
  face();
  cairo_clip(cr);
  roundedRect(cr, x0 + 4 * u, y0 + 4 * u, W - 8 * u, H - 8 * u, 3 * u);  // a painted border
  strokeColor(cr, s.paint, 2 * u);
  // Zigzag bolts from the boss toward the corners.
  for (int sx : {-1, 1}) {
    for (int sy : {-1, 1}) {
      const double dx = sx * W * 0.32, dy = sy * H * 0.36;
      cairo_move_to(cr, c.x + dx * 0.3, c.y + dy * 0.25);
      cairo_line_to(cr, c.x + dx * 0.62 + sx * 3 * u, c.y + dy * 0.5);
      cairo_line_to(cr, c.x + dx * 0.55 - sx * 2 * u, c.y + dy * 0.62);
      cairo_line_to(cr, c.x + dx, c.y + dy);
      strokeColor(cr, s.paint, 2.6 * u);
    }
  }
  cairo_rectangle(cr, c.x - 2.5 * u, y0, 5 * u, H);  // the spine
  fillStroke(cr, mix(s.faceShade, s.rim, 0.4), j.ink, 0.7 * u);
  cairo_restore(cr);
  roundedRect(cr, c.x - W * 0.24, c.y - W * 0.24, W * 0.48, W * 0.48, 2 * u);  // the boss's plate
  fillStroke(cr, s.boss, j.ink, j.rim * 0.8);
  cairo_arc(cr, c.x, c.y, W * 0.16, 0, 2 * kPi);
  fillGradientStroke(cr, radialGradient(c.x - W * 0.05, c.y - W * 0.05, 0.5 * u, c.x, c.y, W * 0.16,
                                        {{0, s.bossLit}, {1, s.boss}}),
                     j.ink, j.rim * 0.8);
  face();  // the brass binding round the edge
  strokeColor(cr, s.rim, 2.4 * u);
  face();
  strokeColor(cr, j.ink, 0.8 * u);
}

std::function<void(cairo_t*, const Joints&, Pt, double)> caligae(Rgba leather, Rgba sole) {
  return [leather, sole](cairo_t* cr, const Joints& j, Pt an, double fa) {
    const double u = j.u;
    const Pt toe{an.x + 16 * u * std::cos(fa), an.y + 16 * u * std::sin(fa) * 0.4 + 2 * u};
    limb(cr, {an.x - 4 * u, an.y + 6 * u}, {toe.x + 2 * u, toe.y + 4 * u}, 4.5 * u, sole, 0.8 * u, j.ink);
    limb(cr, {an.x - 2 * u, an.y + 1 * u}, toe, 10 * u, leather, j.rim * 0.8, j.ink);
    // Openings in the leather show the foot; the straps lace up the ankle.
    for (int k = 0; k < 3; ++k) {
      const double t = 0.25 + 0.22 * k;
      ellipse(cr, an.x + (toe.x - an.x) * t, an.y + (toe.y - an.y) * t - 0.5 * u, 1.8 * u, 1.4 * u);
      setColor(cr, j.skin);
      cairo_fill(cr);
    }
    const Pt d = dirDown(fa / 0.35), n{-d.y, d.x};
    for (int k = 0; k < 3; ++k) {
      const double a = (1 + 4 * k) * u;
      cairo_move_to(cr, an.x - d.x * a - n.x * 6 * u, an.y - d.y * a - n.y * 6 * u);
      cairo_line_to(cr, an.x - d.x * (a + 3 * u) + n.x * 6 * u, an.y - d.y * (a + 3 * u) + n.y * 6 * u);
    }
    strokeColor(cr, leather, 2 * u);
  };
}

Weapon gladius(SwordColors c) {
  return [c](cairo_t* cr, const Joints& j, Pt h, Pt d) {
    const double u = j.u;
    const Pt n{-d.y, d.x};
    auto at = [&](double along, double side) { return Pt{h.x + d.x * along + n.x * side, h.y + d.y * along + n.y * side}; };
    // Straight parallel edges, then a long point.
    const Pt b0 = at(9 * u, 4.5 * u), b1 = at(46 * u, 4.5 * u), tip = at(62 * u, 0), b2 = at(46 * u, -4.5 * u),
             b3 = at(9 * u, -4.5 * u);
    polygon(cr, {b0, b1, tip, b2, b3});
    fillStroke(cr, c.blade, j.ink, 1.5 * u);
    cairo_move_to(cr, at(10 * u, 0).x, at(10 * u, 0).y);
    cairo_line_to(cr, at(56 * u, 0).x, at(56 * u, 0).y);
    strokeColor(cr, c.edge, 1.3 * u);
    limb(cr, at(-10 * u, 0), at(5 * u, 0), 5.5 * u, c.grip, 1.2 * u, j.ink);  // the ribbed grip
    for (double a : {-6.0, -2.0, 2.0}) {
      cairo_move_to(cr, at(a * u, -2.6 * u).x, at(a * u, -2.6 * u).y);
      cairo_line_to(cr, at(a * u, 2.6 * u).x, at(a * u, 2.6 * u).y);
    }
    strokeColor(cr, j.ink, 0.8 * u);
    limb(cr, at(7 * u, -6 * u), at(7 * u, 6 * u), 5 * u, c.edge, 1.2 * u, j.ink);  // the guard
    const Pt pommel = at(-13 * u, 0);
    cairo_arc(cr, pommel.x, pommel.y, 4.2 * u, 0, 2 * kPi);
    fillStroke(cr, c.edge, j.ink, 1.1 * u);
  };
}

namespace {
void pilumAlong(cairo_t* cr, Pt s, Pt e, double u, const PilumColors& c, Rgba ink) {
  const Pt d{(e.x - s.x), (e.y - s.y)};
  const double len = std::hypot(d.x, d.y);
  const Pt n{d.x / len, d.y / len};
  auto at = [&](double a) { return Pt{s.x + n.x * a, s.y + n.y * a}; };
  const double joint = len * 0.64;
  limb(cr, s, at(joint), 5.5 * u, c.shaft, 1.4 * u, ink);
  limb(cr, at(joint - 2 * u), at(len - 8 * u), 2.6 * u, c.iron, 1 * u, ink);  // the long shank
  cairo_move_to(cr, at(joint + 4 * u).x, at(joint + 4 * u).y);
  cairo_line_to(cr, at(len - 10 * u).x, at(len - 10 * u).y);
  strokeColor(cr, c.ironLit, 0.8 * u);
  bladeHead(cr, at(len), n, 9 * u, 3.2 * u, 2 * u, 1 * u, c.iron, ink);  // the small point
  limb(cr, at(joint - 9 * u), at(joint + 1 * u), 8.5 * u, c.weight, 1.2 * u, ink);  // the weight at the joint
}
}  // namespace

Weapon pilum(PilumColors c) {
  return [c](cairo_t* cr, const Joints& j, Pt h, Pt d) {
    const double u = j.u, back = 78 * u, front = 96 * u;
    pilumAlong(cr, {h.x - d.x * back, h.y - d.y * back}, {h.x + d.x * front, h.y + d.y * front}, u, c, j.ink);
  };
}

void pilumFlat(cairo_t* cr, double x0, double x1, double y, double thick, const PilumColors& c, Rgba ink) {
  pilumAlong(cr, {x0, y}, {x1, y}, thick / 5.5, c, ink);
}

}  // namespace orvanta::art
