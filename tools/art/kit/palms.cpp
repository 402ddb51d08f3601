#include "tools/art/kit/palms.h"

#include <cmath>

#include "tools/art/kit/strokes.h"

namespace orvanta::art {

using namespace content_gen;

void datePalmTree(cairo_t* cr, double x, double by, double h, double lean, bool dates, const PalmColors& c) {
  const Pt top{x + lean * h, by - h};
  const Pt c1{x, by - h * 0.4}, c2{x + lean * h * 0.5, by - h * 0.8};
  taperedCurve(cr, {x, by}, c1, c2, top, h * 0.07, h * 0.045);
  fillGradientStroke(cr, linearGradient(x - h * 0.05, 0, x + h * 0.05, 0, {{0, c.trunk}, {1, c.trunkDark}}), c.ink,
                     std::max(1.5, h * 0.006));
  // Diamond scars of old leaf bases, criss-crossed.
  for (int k = 1; k < 18; ++k) {
    const Pt p = bezierAt({x, by}, c1, c2, top, k / 18.0);
    const double w = h * (0.07 - 0.025 * k / 18.0) * 0.5;
    cairo_move_to(cr, p.x - w, p.y - w * 0.4);
    cairo_line_to(cr, p.x + w, p.y + w * 0.4);
    cairo_move_to(cr, p.x - w, p.y + w * 0.4);
    cairo_line_to(cr, p.x + w * 0.2, p.y - w * 0.1);
  }
  strokeColor(cr, c.trunkDark, std::max(1.0, h * 0.004));
  if (dates)
    for (int s : {-1, 1})
      for (int k = 0; k < 9; ++k) {
        ellipse(cr, top.x + s * (h * 0.012 + (k % 3) * h * 0.01), top.y + h * 0.025 + (k / 3) * h * 0.013, h * 0.007,
                h * 0.009);
        fillStroke(cr, c.dates, c.ink, std::max(0.8, h * 0.002));
      }
  const double L = h * 0.4;
  const double angles[] = {-3.0, -2.6, -2.15, -1.75, -1.4, -1.0, -0.55, -0.15, -1.57, -2.4, -0.8};
  for (int f = 0; f < 11; ++f) {
    const double a = angles[f];
    const Pt end{top.x + std::cos(a) * L, top.y + std::sin(a) * L * 0.5 + L * 0.42};
    const Pt mid{top.x + std::cos(a) * L * 0.55, top.y + std::sin(a) * L * 0.6 - L * 0.06};
    const Rgba leaf = mix(c.leaf, c.leafLight, (f % 6) / 5.0);
    for (int i = 1; i <= 14; ++i) {  // leaflets hanging from the midrib
      const double t = i / 15.0;
      const Pt q = bezierAt(top, mid, mid, end, t);
      const double l = L * 0.17 * (1 - t * 0.55);
      for (int s : {-1, 1}) {
        cairo_move_to(cr, q.x, q.y);
        cairo_line_to(cr, q.x + s * l * 0.4, q.y + l);
      }
    }
    strokeColor(cr, leaf, std::max(1.2, h * 0.005));
    cairo_move_to(cr, top.x, top.y);
    cairo_curve_to(cr, mid.x, mid.y, mid.x, mid.y, end.x, end.y);
    strokeColor(cr, mix(leaf, c.ink, 0.35), std::max(1.4, h * 0.0055));
  }
}

}  // namespace orvanta::art
