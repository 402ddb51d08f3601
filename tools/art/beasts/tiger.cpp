#include "tools/art/beasts/tiger.h"

#include <cmath>

#include "tools/art/kit/strokes.h"

namespace orvanta::art {

using namespace content_gen;

void felineFrame(cairo_t* cr, int i, int n, const FelineLook& look) {
  const double ph = 2 * kPi * i / n;
  const Rgba fur = look.fur, furBack = look.furBack, ink = look.ink;
  const double bob = 3 * std::sin(2 * ph);
  const double bodyY = 70 + bob;
  // Heavy legs with broad paws; a cat's hind leg bends back at the hock.
  auto legAt = [&](double hx, double hy, double a, double knee, Rgba col, bool front) {
    Pt d1 = dirDown(a), d2 = dirDown(a + (front ? knee : -knee));
    const double L1 = 30, L2 = 32;
    Pt k{hx + L1 * d1.x, hy + L1 * d1.y};
    Pt f{k.x + L2 * d2.x, k.y + L2 * d2.y};
    if (f.y > 132) {
      const double dy = f.y - 132;
      k.y -= dy * 0.5, f.y = 132;
    }
    limb(cr, {hx, hy}, k, 17, col, 2, ink);
    limb(cr, k, f, 12, col, 2, ink);
    ellipse(cr, f.x + 3, f.y + 1, 9, 5);
    fillStroke(cr, col, ink, 2);
  };
  const double sB = std::sin(ph), sF = std::sin(ph + 2.2);
  legAt(72, bodyY + 6, -0.8 * sB + 0.15, 0.7, furBack, false);
  legAt(160, bodyY + 8, 0.7 * sF, 0.45, furBack, true);
  // A long tail curling up at the tip, ringed dark.
  const Pt t0{58, bodyY - 8}, t1{34, bodyY - 4 + 8 * sB}, t2{18, bodyY - 30 - 6 * sB}, t3{10, bodyY - 44 - 4 * sB};
  taperedCurve(cr, t0, t1, t2, t3, 9, 6);
  fillStroke(cr, fur, ink, 2);
  for (double t : {0.35, 0.55, 0.75, 0.93}) {
    const Pt q = bezierAt(t0, t1, t2, t3, t);
    ellipse(cr, q.x, q.y, 4.5, 3);
    setColor(cr, look.stripe);
    cairo_fill(cr);
  }
  // The body: long and low, the shoulders high.
  auto body = [&] {
    cairo_move_to(cr, 56, bodyY - 12);
    cairo_curve_to(cr, 90, bodyY - 24, 140, bodyY - 30, 176, bodyY - 22);
    cairo_curve_to(cr, 194, bodyY - 12, 192, bodyY + 20, 170, bodyY + 26);
    cairo_curve_to(cr, 130, bodyY + 30, 96, bodyY + 24, 70, bodyY + 20);
    cairo_curve_to(cr, 50, bodyY + 16, 46, bodyY - 4, 56, bodyY - 12);
    cairo_close_path(cr);
  };
  body();
  fillStroke(cr, fur, ink, 2.2);
  cairo_save(cr);
  body();
  cairo_clip(cr);
  cairo_move_to(cr, 90, bodyY + 24);
  cairo_curve_to(cr, 120, bodyY + 14, 150, bodyY + 14, 180, bodyY + 22);
  cairo_line_to(cr, 180, bodyY + 40);
  cairo_line_to(cr, 90, bodyY + 40);
  cairo_close_path(cr);
  setColor(cr, look.belly);
  cairo_fill(cr);
  // Stripes: dark wedges down from the spine, thinning towards the belly.
  for (int k = 0; k < 9; ++k) {
    const double x = 64 + k * 13.5, lean = (k % 2 ? 5 : -3);
    cairo_move_to(cr, x - 4, bodyY - 34);
    cairo_curve_to(cr, x + 2, bodyY - 14, x + lean, bodyY, x + lean * 1.5, bodyY + 10 - (k % 3) * 4);
    cairo_curve_to(cr, x + lean + 2, bodyY - 4, x + 8, bodyY - 18, x + 6, bodyY - 34);
    cairo_close_path(cr);
    setColor(cr, look.stripe);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  body();
  strokeColor(cr, ink, 2.2);
  legAt(80, bodyY + 8, 0.8 * sB + 0.15, 0.7, fur, false);
  legAt(166, bodyY + 10, -0.7 * sF, 0.45, fur, true);
  // The head: broad and round, a short muzzle, white cheeks.
  const double hy = bodyY - 20 + 2 * std::sin(2 * ph + 1);
  auto head = [&] {
    cairo_move_to(cr, 172, hy + 20);
    cairo_curve_to(cr, 168, hy - 8, 190, hy - 22, 210, hy - 14);
    cairo_curve_to(cr, 222, hy - 8, 230, hy + 2, 232, hy + 8);
    cairo_curve_to(cr, 232, hy + 16, 224, hy + 22, 214, hy + 24);
    cairo_curve_to(cr, 198, hy + 32, 180, hy + 30, 172, hy + 20);
    cairo_close_path(cr);
  };
  // Ears first, behind the head.
  for (double ex : {186.0, 200.0}) {
    cairo_arc(cr, ex, hy - 14, 7, 0, 2 * kPi);
    fillStroke(cr, ex < 190 ? furBack : fur, ink, 2);
  }
  head();
  fillStroke(cr, fur, ink, 2.2);
  cairo_save(cr);
  head();
  cairo_clip(cr);
  ellipse(cr, 214, hy + 18, 16, 9);
  setColor(cr, look.belly);
  cairo_fill(cr);
  for (int k = 0; k < 3; ++k) {  // brow and cheek stripes
    cairo_move_to(cr, 196 + k * 6, hy - 18);
    cairo_line_to(cr, 199 + k * 5, hy - 8);
    cairo_move_to(cr, 176, hy + 2 + k * 7);
    cairo_line_to(cr, 190, hy + 5 + k * 6);
  }
  strokeColor(cr, look.stripe, 3);
  cairo_restore(cr);
  // The open jaw, fangs, nose and a yellow eye.
  polygon(cr, {{210, hy + 20}, {230, hy + 15}, {224, hy + 27}});
  fillStroke(cr, look.mouth, ink, 1.5);
  setColor(cr, look.teeth);
  for (double x : {222.0, 228.0}) {
    cairo_move_to(cr, x - 2, hy + 16);
    cairo_line_to(cr, x, hy + 22);
    cairo_line_to(cr, x + 2, hy + 15.5);
    cairo_fill(cr);
  }
  polygon(cr, {{228, hy + 4}, {234, hy + 5}, {231, hy + 10}});
  fillStroke(cr, look.mouth, ink, 1.2);
  ellipse(cr, 214, hy - 3, 4, 3);
  fillStroke(cr, look.eye, ink, 1.2);
  cairo_arc(cr, 215, hy - 3, 1.3, 0, 2 * kPi);
  setColor(cr, ink);
  cairo_fill(cr);
}

}  // namespace orvanta::art
