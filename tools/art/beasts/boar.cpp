#include "tools/art/beasts/boar.h"

#include <cmath>

#include "tools/art/kit/strokes.h"

namespace orvanta::art {

using namespace content_gen;

void boarFrame(cairo_t* cr, int i, int n, const BoarLook& look) {
  const double ph = 2 * kPi * i / n;
  const Rgba ink = look.ink;
  const double bob = 3 * std::sin(2 * ph);
  const double bodyY = 70 + bob;
  // Short legs ending in split hooves; the body sits low on them.
  auto legAt = [&](double hx, double hy, double a, Rgba col) {
    const Pt d1 = dirDown(a), d2 = dirDown(a * 0.3);
    Pt k{hx + 26 * d1.x, hy + 26 * d1.y};
    Pt f{k.x + 26 * d2.x, k.y + 26 * d2.y};
    if (f.y > 132) {
      const double dy = f.y - 132;
      k.y -= dy * 0.5, f.y = 132;
    }
    taperedLimb(cr, {hx, hy}, k, 18, 11, col, 2, ink);
    limb(cr, k, f, 9, col, 2, ink);
    polygon(cr, {{f.x - 5, f.y - 3}, {f.x + 7, f.y - 3}, {f.x + 8, f.y + 4}, {f.x - 5, f.y + 4}});
    fillStroke(cr, ink, ink, 1);
  };
  const double sB = std::sin(ph), sF = std::sin(ph + 2.4);
  legAt(70, bodyY + 12, -0.55 * sB, look.hideBack);
  legAt(160, bodyY + 14, 0.55 * sF, look.hideBack);
  // The thin tail with a tuft.
  cairo_move_to(cr, 44, bodyY - 6);
  cairo_curve_to(cr, 32, bodyY - 10 - 4 * sB, 26, bodyY + 4, 22, bodyY + 14 + 3 * sB);
  strokeColor(cr, ink, 5);
  cairo_move_to(cr, 44, bodyY - 6);
  cairo_curve_to(cr, 32, bodyY - 10 - 4 * sB, 26, bodyY + 4, 22, bodyY + 14 + 3 * sB);
  strokeColor(cr, look.hide, 2.5);
  ellipse(cr, 21, bodyY + 17 + 3 * sB, 4, 6);
  fillStroke(cr, look.mane, ink, 1.2);
  // The body: a low rump, a deep chest and a high hump over the shoulders.
  cairo_move_to(cr, 46, bodyY - 4);
  cairo_curve_to(cr, 50, bodyY - 30, 100, bodyY - 40, 150, bodyY - 46);
  cairo_curve_to(cr, 176, bodyY - 48, 192, bodyY - 30, 190, bodyY - 6);
  cairo_curve_to(cr, 188, bodyY + 18, 172, bodyY + 28, 150, bodyY + 28);
  cairo_curve_to(cr, 120, bodyY + 30, 90, bodyY + 26, 66, bodyY + 22);
  cairo_curve_to(cr, 48, bodyY + 18, 42, bodyY + 8, 46, bodyY - 4);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(0, bodyY - 46, 0, bodyY + 30, {{0, look.hideBack}, {0.5, look.hide}, {1, mix(look.hide, look.snout, 0.2)}}),
                     ink, 2.4);
  // Bristles of the mane along the back, standing up over the hump.
  for (int k = 0; k < 14; ++k) {
    const double t = k / 13.0;
    const Pt b = bezierAt({70, bodyY - 30}, {100, bodyY - 42}, {140, bodyY - 48}, {182, bodyY - 40}, t);
    const double l = 8 + 10 * std::sin(t * kPi);
    polygon(cr, {{b.x - 4, b.y + 3}, {b.x - 2 + 2 * std::sin(ph + k), b.y - l}, {b.x + 4, b.y + 3}});
    fillStroke(cr, look.mane, ink, 1.2);
  }
  legAt(78, bodyY + 14, 0.55 * sB, look.hide);
  legAt(168, bodyY + 16, -0.55 * sF, look.hide);
  // The head: a long wedge down to the snout's disc.
  const double hy = bodyY - 10 + 2 * std::sin(2 * ph + 1);
  cairo_move_to(cr, 170, hy - 26);
  cairo_curve_to(cr, 190, hy - 28, 206, hy - 8, 226, hy + 8);
  cairo_line_to(cr, 228, hy + 24);
  cairo_curve_to(cr, 214, hy + 28, 196, hy + 30, 180, hy + 26);
  cairo_curve_to(cr, 166, hy + 20, 162, hy - 10, 170, hy - 26);
  cairo_close_path(cr);
  fillStroke(cr, look.hide, ink, 2.2);
  ellipse(cr, 228, hy + 16, 6, 10);
  fillStroke(cr, look.snout, ink, 1.8);
  for (double dy : {12.0, 20.0}) {
    cairo_arc(cr, 229, hy + dy, 1.6, 0, 2 * kPi);
    setColor(cr, ink);
    cairo_fill(cr);
  }
  // A tusk curving up from the lip.
  cairo_move_to(cr, 212, hy + 24);
  cairo_curve_to(cr, 220, hy + 22, 224, hy + 12, 220, hy + 4);
  cairo_curve_to(cr, 218, hy + 12, 214, hy + 18, 208, hy + 20);
  cairo_close_path(cr);
  fillStroke(cr, look.tusk, ink, 1.4);
  // Ear and eye.
  polygon(cr, {{176, hy - 22}, {172, hy - 40}, {188, hy - 24}});
  fillStroke(cr, look.hideBack, ink, 2);
  cairo_arc(cr, 196, hy - 8, 3, 0, 2 * kPi);
  fillStroke(cr, look.eye, ink, 1.2);
  cairo_move_to(cr, 190, hy - 13);
  cairo_line_to(cr, 201, hy - 12);
  strokeColor(cr, ink, 2);
}

}  // namespace orvanta::art
