#include "tools/art/beasts/wolf.h"

#include <cmath>

#include "tools/art/kit/strokes.h"

namespace orvanta::art {

using namespace content_gen;

void canineFrame(cairo_t* cr, int i, int n, const CanineLook& look) {
  const double ph = 2 * kPi * i / n;
  const Rgba fur = look.fur, furBack = look.furBack, ink = look.ink;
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
    limb(cr, {hx, hy}, k, 13, col, 2, ink);
    limb(cr, k, f, 9, col, 2, ink);
    limb(cr, {f.x - 2, f.y}, {f.x + 7, f.y}, 8, col, 2, ink);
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
  fillStroke(cr, fur, ink, 2);
  // Body: chest deeper than the loins.
  cairo_move_to(cr, 60, bodyY - 14);
  cairo_curve_to(cr, 90, bodyY - 26, 140, bodyY - 30, 172, bodyY - 20);
  cairo_curve_to(cr, 190, bodyY - 10, 188, bodyY + 22, 166, bodyY + 26);
  cairo_curve_to(cr, 130, bodyY + 24, 100, bodyY + 14, 72, bodyY + 16);
  cairo_curve_to(cr, 54, bodyY + 14, 50, bodyY - 6, 60, bodyY - 14);
  cairo_close_path(cr);
  fillStroke(cr, fur, ink, 2.2);
  // Belly and a darker saddle.
  cairo_move_to(cr, 100, bodyY + 14);
  cairo_curve_to(cr, 130, bodyY + 22, 150, bodyY + 24, 168, bodyY + 22);
  cairo_curve_to(cr, 150, bodyY + 12, 120, bodyY + 8, 100, bodyY + 14);
  setColor(cr, look.belly);
  cairo_fill(cr);
  cairo_move_to(cr, 80, bodyY - 18);
  cairo_curve_to(cr, 110, bodyY - 28, 140, bodyY - 28, 160, bodyY - 22);
  cairo_curve_to(cr, 140, bodyY - 14, 110, bodyY - 12, 80, bodyY - 18);
  setColor(cr, look.saddle);
  cairo_fill(cr);
  // Near legs.
  legAt(84, bodyY + 8, 0.75 * sB + 0.1, 0.6, fur, false);
  legAt(164, bodyY + 10, -0.7 * sF, 0.5, fur, true);
  // Head.
  const double hy = bodyY - 22 + 2 * std::sin(2 * ph + 1);
  cairo_move_to(cr, 168, hy + 18);
  cairo_curve_to(cr, 170, hy - 6, 186, hy - 16, 204, hy - 10);
  cairo_line_to(cr, 232, hy + 2);
  cairo_curve_to(cr, 236, hy + 6, 234, hy + 12, 228, hy + 13);
  cairo_line_to(cr, 206, hy + 20);
  cairo_curve_to(cr, 194, hy + 30, 176, hy + 30, 168, hy + 18);
  cairo_close_path(cr);
  fillStroke(cr, fur, ink, 2.2);
  // Open jaw with teeth.
  polygon(cr, {{206, hy + 16}, {228, hy + 14}, {220, hy + 22}});
  fillStroke(cr, look.mouth, ink, 1.5);
  setColor(cr, look.teeth);
  cairo_move_to(cr, 222, hy + 14);
  cairo_line_to(cr, 224, hy + 18);
  cairo_line_to(cr, 226, hy + 14);
  cairo_fill(cr);
  // Ears, nose, eye.
  const double ear = 22 * look.earLength;
  polygon(cr, {{182, hy - 8}, {184, hy - (8 + ear)}, {196, hy - 12}});
  fillStroke(cr, furBack, ink, 2);
  cairo_arc(cr, 233, hy + 5, 3.5, 0, 2 * kPi);
  setColor(cr, ink);
  cairo_fill(cr);
  cairo_arc(cr, 205, hy - 3, 3, 0, 2 * kPi);
  fillStroke(cr, look.eye, ink, 1.2);
}

}  // namespace orvanta::art
