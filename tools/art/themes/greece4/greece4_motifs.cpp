#include "tools/art/themes/greece4/greece4_motifs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/art/kit/nature.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/themes/greece4/greece4_palette.h"

namespace orvanta::art::greece4 {

using namespace content_gen;
using namespace palette;

void meander(cairo_t* cr, double x, double y, double w, double h, Rgba ground, Rgba line) {
  if (ground.a > 0) {
    cairo_rectangle(cr, x, y, w, h);
    setColor(cr, ground);
    cairo_fill(cr);
  }
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  // One key per cell h wide: up, across, down, in, up a little.
  const double s = h / 5;
  cairo_move_to(cr, x, y + h - s);
  for (double cx = x; cx < x + w; cx += h) {
    cairo_line_to(cr, cx + s, y + h - s);
    cairo_line_to(cr, cx + s, y + s);
    cairo_line_to(cr, cx + 4 * s, y + s);
    cairo_line_to(cr, cx + 4 * s, y + 3 * s);
    cairo_line_to(cr, cx + 2.5 * s, y + 3 * s);
    cairo_move_to(cr, cx + s, y + h - s);
    cairo_line_to(cr, cx + h, y + h - s);
  }
  strokeColor(cr, line, std::max(1.0, s * 0.7));
  cairo_restore(cr);
}

void ionicColumn(cairo_t* cr, double cx, double by, double w, double h, Rgba lit, Rgba shade, Rgba ink, double rim) {
  const double baseH = w * 0.35, capH = w * 0.45, top = by - h + capH;
  // The base: two rings on a plinth.
  cairo_rectangle(cr, cx - w * 0.7, by - baseH * 0.45, w * 1.4, baseH * 0.45);
  fillStroke(cr, shade, ink, rim);
  roundedRect(cr, cx - w * 0.6, by - baseH, w * 1.2, baseH * 0.55, baseH * 0.25);
  fillStroke(cr, lit, ink, rim);
  // The shaft, fluted.
  cairo_rectangle(cr, cx - w / 2, top, w, by - baseH - top);
  fillGradientStroke(cr, linearGradient(cx - w / 2, 0, cx + w / 2, 0, {{0, lit}, {0.55, lit}, {1, shade}}), ink, rim);
  for (double f = 0.2; f < 0.9; f += 0.2) {
    cairo_move_to(cr, cx - w / 2 + w * f, top + 3);
    cairo_line_to(cr, cx - w / 2 + w * f, by - baseH - 3);
  }
  strokeColor(cr, mix(shade, ink, 0.2), std::max(0.8, rim * 0.5));
  // The capital: a cushion rolled into a volute at each end, under a thin slab.
  cairo_rectangle(cr, cx - w * 0.8, top - capH * 0.55, w * 1.6, capH * 0.5);
  fillStroke(cr, lit, ink, rim);
  for (int s : {-1, 1}) {
    const Pt v{cx + s * w * 0.72, top - capH * 0.3};
    cairo_arc(cr, v.x, v.y, capH * 0.34, 0, 2 * kPi);
    fillStroke(cr, lit, ink, rim);
    cairo_arc(cr, v.x, v.y, capH * 0.14, 0, 2 * kPi);
    strokeColor(cr, ink, std::max(0.8, rim * 0.6));
  }
  cairo_rectangle(cr, cx - w * 0.9, by - h, w * 1.8, capH * 0.3);
  fillStroke(cr, shade, ink, rim);
}

void pharos(cairo_t* cr, double cx, double by, double h, Rgba lit, Rgba shade, Rgba ink, double rim) {
  const double w1 = h * 0.32, h1 = h * 0.52, w2 = h * 0.2, h2 = h * 0.26, w3 = h * 0.12, h3 = h * 0.16;
  auto tier = [&](double w, double top, double bottom) {
    cairo_move_to(cr, cx - w / 2, bottom);
    cairo_line_to(cr, cx - w * 0.45, top);
    cairo_line_to(cr, cx + w * 0.45, top);
    cairo_line_to(cr, cx + w / 2, bottom);
    cairo_close_path(cr);
    fillGradientStroke(cr, linearGradient(cx - w / 2, 0, cx + w / 2, 0, {{0, lit}, {0.6, lit}, {1, shade}}), ink, rim);
  };
  // The platform it stands on.
  cairo_rectangle(cr, cx - w1 * 0.8, by - h * 0.05, w1 * 1.6, h * 0.05);
  fillStroke(cr, shade, ink, rim);
  const double b1 = by - h * 0.05, t1 = b1 - h1;
  tier(w1, t1, b1);
  for (int row = 0; row < 4; ++row)  // windows of the square tier
    for (int k = -1; k <= 1; ++k) {
      cairo_rectangle(cr, cx + k * w1 * 0.25 - w1 * 0.03, t1 + h1 * (0.15 + row * 0.2), w1 * 0.06, h1 * 0.08);
      setColor(cr, mix(shade, ink, 0.5));
      cairo_fill(cr);
    }
  cairo_rectangle(cr, cx - w1 * 0.5, t1 - h * 0.02, w1, h * 0.02);  // the cornice
  fillStroke(cr, lit, ink, rim);
  const double t2 = t1 - h * 0.02 - h2;
  tier(w2, t2, t1 - h * 0.02);
  for (double f : {-0.2, 0.0, 0.2}) {  // the octagon's edges
    cairo_move_to(cr, cx + f * w2, t2 + 2);
    cairo_line_to(cr, cx + f * w2 * 1.05, t1 - h * 0.02 - 2);
  }
  strokeColor(cr, shade, std::max(0.8, rim * 0.6));
  const double t3 = t2 - h3;
  tier(w3, t3, t2);
  // The lantern: posts round the fire under a small dome.
  cairo_rectangle(cr, cx - w3 * 0.45, t3 - h * 0.08, w3 * 0.9, h * 0.08);
  setColor(cr, hex(0xFFD070, 0.9));
  cairo_fill(cr);
  for (double f : {-0.4, 0.0, 0.4}) limb(cr, {cx + f * w3, t3}, {cx + f * w3, t3 - h * 0.08}, std::max(1.0, w3 * 0.08), lit, rim * 0.5, ink);
  cairo_move_to(cr, cx - w3 * 0.5, t3 - h * 0.08);
  cairo_curve_to(cr, cx - w3 * 0.4, t3 - h * 0.13, cx + w3 * 0.4, t3 - h * 0.13, cx + w3 * 0.5, t3 - h * 0.08);
  cairo_close_path(cr);
  fillStroke(cr, lit, ink, rim);
}

void greatAltar(cairo_t* cr, double cx, double by, double w, double h, Rgba lit, Rgba shade, Rgba ink, double rim) {
  const double podH = h * 0.45, x0 = cx - w / 2, x1 = cx + w / 2, stairW = w * 0.36;
  // The podium with its frieze.
  cairo_rectangle(cr, x0, by - podH, w, podH);
  fillGradientStroke(cr, linearGradient(0, by - podH, 0, by, {{0, lit}, {1, shade}}), ink, rim);
  cairo_rectangle(cr, x0 + w * 0.02, by - podH * 0.8, w * 0.96, podH * 0.5);
  setColor(cr, mix(shade, lit, 0.3));
  cairo_fill(cr);
  // Gods and giants locked in struggle: pairs of figures leaning into each other.
  const Rgba fig = mix(shade, ink, 0.25);
  const double fy = by - podH * 0.32, fh = podH * 0.4, lw = std::max(1.5, podH * 0.05);
  int k = 0;
  for (double x = x0 + w * 0.05; x < x1 - w * 0.05; x += podH * 0.3, ++k) {
    const double lean = (k % 2 ? -0.35 : 0.35);
    const Pt hip{x, fy}, head{x + std::sin(lean) * fh, fy - fh};
    limb(cr, hip, head, lw * 1.4, fig, 0, ink);
    limb(cr, hip, {x - lw * 1.5, fy + podH * 0.12}, lw, fig, 0, ink);
    limb(cr, hip, {x + lw * 1.5, fy + podH * 0.12}, lw, fig, 0, ink);
    limb(cr, {head.x, head.y + fh * 0.2}, {head.x + (k % 2 ? -1 : 1) * fh * 0.45, head.y - fh * 0.05}, lw * 0.8, fig, 0, ink);
    cairo_arc(cr, head.x, head.y - lw, lw * 1.3, 0, 2 * kPi);
    setColor(cr, fig);
    cairo_fill(cr);
  }
  // The stair cut into the front, up to the colonnade.
  cairo_rectangle(cr, cx - stairW / 2, by - podH, stairW, podH);
  fillGradientStroke(cr, linearGradient(0, by - podH, 0, by, {{0, shade}, {1, lit}}), ink, rim);
  for (double y = by - podH + podH / 10; y < by; y += podH / 10) {
    cairo_move_to(cr, cx - stairW / 2, y);
    cairo_line_to(cr, cx + stairW / 2, y);
  }
  strokeColor(cr, mix(shade, ink, 0.3), std::max(0.8, rim * 0.5));
  // The colonnade round the top, its roof.
  const double colH = h - podH - h * 0.1, colBy = by - podH;
  const double cw = std::max(3.0, w * 0.018);
  for (double x = x0 + cw * 2; x <= x1 - cw * 2; x += w / 22)
    if (std::abs(x - cx) > stairW * 0.42) ionicColumn(cr, x, colBy, cw, colH, lit, shade, ink, rim * 0.5);
  cairo_rectangle(cr, x0 - w * 0.01, by - h, w * 1.02, h * 0.1);
  fillStroke(cr, lit, ink, rim);
  meander(cr, x0, by - h + h * 0.03, w, h * 0.04, hex(0, 0), shade);
}

void colonnade(cairo_t* cr, double x0, double x1, double by, double h, double step, Rgba lit, Rgba shade, Rgba roof,
               Rgba ink, double rim) {
  // The back wall in shadow, its doors.
  cairo_rectangle(cr, x0, by - h, x1 - x0, h);
  setColor(cr, mix(shade, ink, 0.35));
  cairo_fill(cr);
  for (double x = x0 + step; x < x1 - step / 2; x += step * 2) {
    cairo_rectangle(cr, x - step * 0.2, by - h * 0.55, step * 0.4, h * 0.55);
    setColor(cr, mix(shade, ink, 0.65));
    cairo_fill(cr);
  }
  const double cw = step * 0.22;
  for (double x = x0 + step / 2; x < x1; x += step) ionicColumn(cr, x, by, cw, h * 0.86, lit, shade, ink, rim);
  // Architrave, frieze and the tiled roof.
  cairo_rectangle(cr, x0 - step * 0.1, by - h, x1 - x0 + step * 0.2, h * 0.14);
  fillStroke(cr, lit, ink, rim);
  meander(cr, x0, by - h + h * 0.04, x1 - x0, h * 0.06, hex(0, 0), shade);
  polygon(cr, {{x0 - step * 0.2, by - h}, {x0 + step * 0.2, by - h * 1.18}, {x1 - step * 0.2, by - h * 1.18},
               {x1 + step * 0.2, by - h}});
  fillStroke(cr, roof, ink, rim);
}

void merchantShip(cairo_t* cr, double x, double wl, double s, int dir, Rgba sail, Rgba hull, Rgba ink, double rim) {
  cairo_save(cr);
  cairo_translate(cr, x, wl);
  cairo_scale(cr, dir * s / 100, s / 100);
  // The round hull, its stern post curled up like a swan's neck.
  cairo_move_to(cr, -50, -10);
  cairo_curve_to(cr, -40, 8, 30, 8, 48, -8);
  cairo_line_to(cr, 50, -14);
  cairo_line_to(cr, -48, -14);
  cairo_curve_to(cr, -56, -26, -60, -36, -54, -40);
  cairo_curve_to(cr, -50, -34, -50, -22, -50, -10);
  cairo_close_path(cr);
  fillStroke(cr, hull, ink, rim);
  cairo_move_to(cr, -44, -8);
  cairo_line_to(cr, 44, -8);
  strokeColor(cr, mix(hull, ink, 0.4), rim);
  // The mast and the square sail.
  limb(cr, {0, -14}, {0, -78}, 3, mix(hull, ink, 0.2), rim * 0.5, ink);
  limb(cr, {-26, -74}, {26, -74}, 2.5, mix(hull, ink, 0.2), rim * 0.5, ink);
  cairo_move_to(cr, -25, -73);
  cairo_curve_to(cr, -18, -52, -20, -34, -24, -26);
  cairo_line_to(cr, 24, -26);
  cairo_curve_to(cr, 28, -40, 30, -56, 25, -73);
  cairo_close_path(cr);
  fillStroke(cr, sail, ink, rim);
  cairo_restore(cr);
}

void macedonStar(cairo_t* cr, Pt c, double r, Rgba gold, Rgba ink) {
  cairo_new_path(cr);
  for (int k = 0; k < 32; ++k) {
    const double a = -kPi / 2 + k * kPi / 16, rr = k % 2 == 0 ? r : r * 0.45;
    if (k == 0) cairo_move_to(cr, c.x + std::cos(a) * rr, c.y + std::sin(a) * rr);
    else cairo_line_to(cr, c.x + std::cos(a) * rr, c.y + std::sin(a) * rr);
  }
  cairo_close_path(cr);
  fillStroke(cr, gold, ink, std::max(1.0, r * 0.04));
  cairo_arc(cr, c.x, c.y, r * 0.2, 0, 2 * kPi);
  fillStroke(cr, mix(gold, ink, 0.15), ink, std::max(1.0, r * 0.04));
}

void amphora(cairo_t* cr, double cx, double by, double h, Rgba clay, Rgba shade, Rgba band, Rgba ink) {
  const double w = h * 0.36, rim = std::max(1.5, h * 0.03);
  for (int s : {-1, 1}) {  // the handles
    cairo_move_to(cr, cx + s * w * 0.2, by - h * 0.9);
    cairo_curve_to(cr, cx + s * w * 0.7, by - h * 0.92, cx + s * w * 0.7, by - h * 0.75, cx + s * w * 0.45, by - h * 0.7);
    strokeColor(cr, ink, rim * 3);
    cairo_move_to(cr, cx + s * w * 0.2, by - h * 0.9);
    cairo_curve_to(cr, cx + s * w * 0.7, by - h * 0.92, cx + s * w * 0.7, by - h * 0.75, cx + s * w * 0.45, by - h * 0.7);
    strokeColor(cr, clay, rim * 1.5);
  }
  cairo_move_to(cr, cx - w * 0.18, by - h);
  cairo_line_to(cr, cx + w * 0.18, by - h);
  cairo_line_to(cr, cx + w * 0.15, by - h * 0.82);
  cairo_curve_to(cr, cx + w * 0.7, by - h * 0.72, cx + w * 0.6, by - h * 0.3, cx + w * 0.12, by - h * 0.08);
  cairo_line_to(cr, cx + w * 0.15, by);
  cairo_line_to(cr, cx - w * 0.15, by);
  cairo_line_to(cr, cx - w * 0.12, by - h * 0.08);
  cairo_curve_to(cr, cx - w * 0.6, by - h * 0.3, cx - w * 0.7, by - h * 0.72, cx - w * 0.15, by - h * 0.82);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(cx - w * 0.6, 0, cx + w * 0.6, 0, {{0, clay}, {0.6, clay}, {1, shade}}), ink, rim);
  cairo_rectangle(cr, cx - w * 0.45, by - h * 0.62, w * 0.9, h * 0.08);
  setColor(cr, band);
  cairo_fill(cr);
}

void oliveTree(cairo_t* cr, Rng& rng, double x, double by, double h) {
  for (int s : {-1, 1}) {  // two strands twisting round each other
    taperedCurve(cr, {x + s * h * 0.05, by}, {x - s * h * 0.09, by - h * 0.14}, {x + s * h * 0.07, by - h * 0.3},
                 {x - s * h * 0.02, by - h * 0.44}, h * 0.08, h * 0.045);
    fillGradientStroke(cr, linearGradient(x - h * 0.1, 0, x + h * 0.1, 0, {{0, kBark}, {1, kBarkDark}}), kInk, 3);
  }
  const Pt fork{x, by - h * 0.44};
  const Pt ends[] = {{x - h * 0.24, by - h * 0.66}, {x + h * 0.02, by - h * 0.82}, {x + h * 0.25, by - h * 0.62}};
  for (const Pt& e : ends) taperedLimb(cr, fork, e, h * 0.05, h * 0.02, kBark, 2.5, kInk);
  std::vector<Blob> blobs;
  for (const Pt& e : ends) blobs.push_back({e.x, e.y - h * 0.02, h * 0.11});
  for (int k = 0; k < 20; ++k) {
    const double a = rng.range(-kPi, 0), r = rng.range(0.05, 0.27) * h;
    blobs.push_back({x + std::cos(a) * r, by - h * 0.68 + std::sin(a) * r * 0.65, h * rng.range(0.08, 0.11)});
  }
  leafBlobs(cr, rng, blobs, 0.6, kOliveDark, kOliveLit, kInk, 2.5);
  for (int k = 0; k < 22; ++k) {  // the fruit among the leaves, ripening dark
    const Blob& b = blobs[size_t(k) % blobs.size()];
    ellipse(cr, b.x + rng.range(-0.6, 0.6) * b.r, b.y + rng.range(-0.3, 0.3) * b.r, 3.5, 4.5);
    setColor(cr, k % 3 ? hex(0x3A2A3A) : hex(0x6A7A3A));
    cairo_fill(cr);
  }
}

void cypress(cairo_t* cr, double x, double by, double h, double w) {
  limb(cr, {x, by}, {x, by - h * 0.1}, w * 0.16, kBark, 2.5, kInk);
  auto shape = [&] {
    cairo_move_to(cr, x, by - h);
    cairo_curve_to(cr, x + w * 0.42, by - h * 0.78, x + w * 0.58, by - h * 0.32, x + w * 0.32, by - h * 0.07);
    cairo_curve_to(cr, x + w * 0.1, by - h * 0.03, x - w * 0.1, by - h * 0.03, x - w * 0.32, by - h * 0.07);
    cairo_curve_to(cr, x - w * 0.58, by - h * 0.32, x - w * 0.42, by - h * 0.78, x, by - h);
    cairo_close_path(cr);
  };
  shape();
  fillGradientStroke(cr, linearGradient(x - w * 0.5, 0, x + w * 0.5, 0, {{0, kCypressLit}, {0.6, kCypress}, {1, kCypressDark}}),
                     kInk, 3);
  cairo_save(cr);
  shape();
  cairo_clip(cr);
  int side = 1;
  for (double y = by - h * 0.9; y < by - h * 0.08; y += h * 0.055, side = -side) {
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + side * w * 0.15, y + h * 0.02, x + side * w * 0.3, y + h * 0.02, x + side * w * 0.42, y + h * 0.05);
    strokeColor(cr, kCypressDark, 2.5);
  }
  cairo_restore(cr);
}

}  // namespace orvanta::art::greece4
