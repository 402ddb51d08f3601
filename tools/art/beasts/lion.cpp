#include "tools/art/beasts/lion.h"

#include <cmath>

#include "tools/art/kit/strokes.h"

namespace orvanta::art {

using namespace content_gen;

void lionFrame(cairo_t* cr, int i, int n, const LionLook& look) {
  const double ph = 2 * kPi * i / n;
  const Rgba ink = look.ink;
  const double bob = 4 * std::sin(2 * ph);
  const double bodyY = 74 + bob;
  auto legAt = [&](double hx, double hy, double a, double knee, Rgba col, bool front) {
    const Pt d1 = dirDown(a), d2 = dirDown(a + (front ? knee : -knee));
    const double L1 = 34, L2 = 34;
    Pt k{hx + L1 * d1.x, hy + L1 * d1.y};
    Pt f{k.x + L2 * d2.x, k.y + L2 * d2.y};
    if (f.y > 144) {  // keep paws above the bottom
      const double dy = f.y - 144;
      k.y -= dy * 0.5, f.y = 144;
    }
    taperedLimb(cr, {hx, hy}, k, 22, 14, col, 2, ink);
    limb(cr, k, f, 12, col, 2, ink);
    ellipse(cr, f.x + 4, f.y - 1, 9, 5);
    fillStroke(cr, col, ink, 2);
  };
  const double sB = std::sin(ph), sF = std::sin(ph + 2.2);
  // Far legs.
  legAt(74, bodyY + 4, -0.8 * sB + 0.1, 0.7, look.coatBack, false);
  legAt(160, bodyY + 6, 0.75 * sF, 0.6, look.coatBack, true);
  // The tail with its dark tuft.
  const Pt tip{14, bodyY - 30 + 10 * sB};
  cairo_move_to(cr, 60, bodyY - 10);
  cairo_curve_to(cr, 34, bodyY - 8, 26, bodyY - 20 - 6 * sB, tip.x + 4, tip.y + 4);
  strokeColor(cr, ink, 8);
  cairo_move_to(cr, 60, bodyY - 10);
  cairo_curve_to(cr, 34, bodyY - 8, 26, bodyY - 20 - 6 * sB, tip.x + 4, tip.y + 4);
  strokeColor(cr, look.coat, 4.5);
  ellipse(cr, tip.x, tip.y, 7, 9);
  fillStroke(cr, look.maneDark, ink, 1.8);
  // Body: a long barrel, the chest deep under the mane.
  cairo_move_to(cr, 58, bodyY - 12);
  cairo_curve_to(cr, 90, bodyY - 26, 140, bodyY - 28, 176, bodyY - 22);
  cairo_curve_to(cr, 194, bodyY - 10, 190, bodyY + 26, 166, bodyY + 30);
  cairo_curve_to(cr, 130, bodyY + 28, 100, bodyY + 18, 70, bodyY + 20);
  cairo_curve_to(cr, 50, bodyY + 16, 46, bodyY - 4, 58, bodyY - 12);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(0, bodyY - 28, 0, bodyY + 30, {{0, look.coat}, {1, look.coatBack}}), ink, 2.2);
  cairo_move_to(cr, 96, bodyY + 18);
  cairo_curve_to(cr, 126, bodyY + 26, 146, bodyY + 28, 164, bodyY + 26);
  cairo_curve_to(cr, 146, bodyY + 16, 120, bodyY + 12, 96, bodyY + 18);
  setColor(cr, look.belly);
  cairo_fill(cr);
  // Near legs.
  legAt(80, bodyY + 6, 0.8 * sB + 0.1, 0.7, look.coat, false);
  legAt(168, bodyY + 8, -0.75 * sF, 0.6, look.coat, true);
  // The mane: a ring of locks round the head and down the neck.
  const double hy = bodyY - 24 + 2 * std::sin(2 * ph + 1);
  const Pt mc{190, hy + 6};
  for (int k = 0; k < 14; ++k) {  // tufts round the rim, darker behind
    const double a = -kPi * 0.95 + k * (kPi * 1.75 / 13), rr = 28 + 4 * ((k * 5) % 3);
    cairo_arc(cr, mc.x - 6 + std::cos(a) * rr, mc.y + std::sin(a) * rr * 0.95, 13, 0, 2 * kPi);
    fillStroke(cr, k % 2 ? look.mane : look.maneDark, ink, 1.8);
  }
  cairo_arc(cr, mc.x - 4, mc.y, 30, 0, 2 * kPi);
  setColor(cr, look.mane);
  cairo_fill(cr);
  // The head: a broad muzzle, an open jaw.
  const double hx = 196;
  cairo_move_to(cr, hx - 16, hy - 6);
  cairo_curve_to(cr, hx - 10, hy - 22, hx + 18, hy - 22, hx + 30, hy - 6);
  cairo_line_to(cr, hx + 40, hy + 4);
  cairo_curve_to(cr, hx + 44, hy + 10, hx + 40, hy + 16, hx + 34, hy + 16);
  cairo_line_to(cr, hx + 14, hy + 22);
  cairo_curve_to(cr, hx, hy + 24, hx - 16, hy + 14, hx - 16, hy - 6);
  cairo_close_path(cr);
  fillStroke(cr, look.coat, ink, 2.2);
  polygon(cr, {{hx + 14, hy + 16}, {hx + 36, hy + 16}, {hx + 24, hy + 28}});
  fillStroke(cr, look.mouth, ink, 1.6);
  setColor(cr, look.teeth);
  for (double x : {hx + 20, hx + 31}) {
    cairo_move_to(cr, x, hy + 16);
    cairo_line_to(cr, x + 2, hy + 21);
    cairo_line_to(cr, x + 4, hy + 16);
    cairo_fill(cr);
  }
  ellipse(cr, hx - 4, hy - 16, 6, 6);  // the ear
  fillStroke(cr, look.coatBack, ink, 1.8);
  cairo_arc(cr, hx + 40, hy + 4, 4, 0, 2 * kPi);  // nose
  setColor(cr, ink);
  cairo_fill(cr);
  cairo_move_to(cr, hx + 8, hy - 10);  // brow
  cairo_line_to(cr, hx + 20, hy - 8);
  strokeColor(cr, ink, 2.5);
  cairo_arc(cr, hx + 14, hy - 4, 3.2, 0, 2 * kPi);
  fillStroke(cr, look.eye, ink, 1.2);
}

}  // namespace orvanta::art
