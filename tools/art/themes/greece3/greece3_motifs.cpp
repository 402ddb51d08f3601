#include "tools/art/themes/greece3/greece3_motifs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/art/kit/nature.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/themes/greece3/greece3_palette.h"

namespace orvanta::art::greece3 {

using namespace content_gen;
using namespace palette;

namespace {

content_gen::Pattern sideLight(double x0, double x1, const Marble& m) {
  return linearGradient(x0, 0, x1, 0, {{0, m.lit}, {0.55, m.lit}, {1, m.shade}});
}

// A shaft from foot width w0 at by to top width w1 at top, its sides swelling a little.
void shaftPath(cairo_t* cr, double cx, double by, double top, double w0, double w1) {
  const double swell = (w0 - w1) * 0.35, mid = (by + top) / 2;
  cairo_move_to(cr, cx - w0 / 2, by);
  cairo_curve_to(cr, cx - w0 / 2 - swell, mid + (by - top) * 0.15, cx - w1 / 2 - swell, mid - (by - top) * 0.2,
                 cx - w1 / 2, top);
  cairo_line_to(cr, cx + w1 / 2, top);
  cairo_curve_to(cr, cx + w1 / 2 + swell, mid - (by - top) * 0.2, cx + w0 / 2 + swell, mid + (by - top) * 0.15,
                 cx + w0 / 2, by);
  cairo_close_path(cr);
}

void flutes(cairo_t* cr, double cx, double by, double top, double w0, double w1, int n, Rgba c, double width) {
  for (int k = 1; k < n; ++k) {
    const double f = double(k) / n - 0.5;
    cairo_move_to(cr, cx + f * w0 * 0.92, by - 2);
    cairo_line_to(cr, cx + f * w1 * 0.92, top + 2);
  }
  strokeColor(cr, c, width);
}

// A spiral scroll of radius r round c, winding inward one and a fifth turns; dir sets its hand.
void volute(cairo_t* cr, Pt c, double r, double dir, Rgba fill, Rgba ink, double rim) {
  cairo_arc(cr, c.x, c.y, r, 0, 2 * kPi);
  fillStroke(cr, fill, ink, rim);
  const int steps = 40;
  for (int k = 0; k <= steps; ++k) {
    const double t = double(k) / steps, a = dir * (t * 2.4 * kPi) - kPi / 2, rr = r * (0.92 - 0.75 * t);
    const double x = c.x + std::cos(a) * rr, y = c.y + std::sin(a) * rr;
    if (k == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  strokeColor(cr, ink, std::max(1.0, rim * 0.7));
  cairo_arc(cr, c.x, c.y, r * 0.16, 0, 2 * kPi);
  setColor(cr, ink);
  cairo_fill(cr);
}

// A standing draped figure of a pediment or relief, s tall, in `c`.
void statue(cairo_t* cr, Pt feet, double s, double lean, Rgba c, Rgba shade) {
  cairo_move_to(cr, feet.x - s * 0.16, feet.y);
  cairo_curve_to(cr, feet.x - s * 0.2, feet.y - s * 0.5, feet.x - s * 0.12 + lean * s * 0.3, feet.y - s * 0.7,
                 feet.x - s * 0.08 + lean * s * 0.4, feet.y - s * 0.8);
  cairo_line_to(cr, feet.x + s * 0.1 + lean * s * 0.4, feet.y - s * 0.8);
  cairo_curve_to(cr, feet.x + s * 0.14 + lean * s * 0.3, feet.y - s * 0.6, feet.x + s * 0.2, feet.y - s * 0.4,
                 feet.x + s * 0.16, feet.y);
  cairo_close_path(cr);
  fillGradient(cr, linearGradient(feet.x - s * 0.2, 0, feet.x + s * 0.2, 0, {{0, c}, {1, shade}}));
  cairo_arc(cr, feet.x + lean * s * 0.42, feet.y - s * 0.88, s * 0.09, 0, 2 * kPi);
  setColor(cr, c);
  cairo_fill(cr);
}

}  // namespace

void palmette(cairo_t* cr, Pt base, double s, Rgba fill, Rgba ink, double rim) {
  for (int k = -2; k <= 2; ++k) {
    const double a = k * 0.38;
    const Pt tip{base.x + std::sin(a) * s, base.y - std::cos(a) * s};
    cairo_move_to(cr, base.x, base.y);
    cairo_curve_to(cr, base.x + std::sin(a) * s * 0.3 - s * 0.12, base.y - s * 0.5, tip.x - s * 0.1, tip.y + s * 0.1,
                   tip.x, tip.y);
    cairo_curve_to(cr, tip.x + s * 0.1, tip.y + s * 0.1, base.x + std::sin(a) * s * 0.3 + s * 0.12, base.y - s * 0.5,
                   base.x, base.y);
    fillStroke(cr, fill, ink, rim);
  }
}

void doricColumn(cairo_t* cr, double cx, double by, double w, double h, const Marble& m) {
  const double abacusH = h * 0.055, echinusH = h * 0.045, top = by - h + abacusH + echinusH, w1 = w * 0.78;
  shaftPath(cr, cx, by, top, w, w1);
  fillGradientStroke(cr, sideLight(cx - w / 2, cx + w / 2, m), m.ink, m.rim);
  cairo_save(cr);
  shaftPath(cr, cx, by, top, w, w1);
  cairo_clip(cr);
  flutes(cr, cx, by, top, w, w1, 6, mix(m.shade, m.ink, 0.2), std::max(0.8, w * 0.035));
  cairo_restore(cr);
  // The echinus: a cushion spreading from the shaft's top to the slab.
  const double ew = w * 1.22;
  cairo_move_to(cr, cx - w1 / 2, top);
  cairo_curve_to(cr, cx - w1 / 2 - w * 0.1, top - echinusH * 0.3, cx - ew / 2, top - echinusH * 0.5, cx - ew / 2,
                 top - echinusH);
  cairo_line_to(cr, cx + ew / 2, top - echinusH);
  cairo_curve_to(cr, cx + ew / 2, top - echinusH * 0.5, cx + w1 / 2 + w * 0.1, top - echinusH * 0.3, cx + w1 / 2, top);
  cairo_close_path(cr);
  fillGradientStroke(cr, sideLight(cx - ew / 2, cx + ew / 2, m), m.ink, m.rim);
  cairo_rectangle(cr, cx - w * 0.68, by - h, w * 1.36, abacusH);
  fillGradientStroke(cr, sideLight(cx - w * 0.68, cx + w * 0.68, m), m.ink, m.rim);
}

void ionicColumn(cairo_t* cr, double cx, double by, double w, double h, const Marble& m) {
  const double baseH = h * 0.07, capH = h * 0.09, top = by - h + capH, w1 = w * 0.86;
  // The base: two rounded mouldings on a thin plinth.
  ellipse(cr, cx, by - baseH * 0.3, w * 0.72, baseH * 0.3);
  fillStroke(cr, m.shade, m.ink, m.rim);
  ellipse(cr, cx, by - baseH * 0.75, w * 0.62, baseH * 0.25);
  fillStroke(cr, m.lit, m.ink, m.rim);
  shaftPath(cr, cx, by - baseH, top, w, w1);
  fillGradientStroke(cr, sideLight(cx - w / 2, cx + w / 2, m), m.ink, m.rim);
  cairo_save(cr);
  shaftPath(cr, cx, by - baseH, top, w, w1);
  cairo_clip(cr);
  flutes(cr, cx, by - baseH, top, w, w1, 8, mix(m.shade, m.ink, 0.15), std::max(0.7, w * 0.03));
  cairo_restore(cr);
  // The capital: a cushion rolled into a scroll at each side, under a thin slab.
  const double vr = w * 0.3, vy = by - h + capH * 0.62;
  cairo_rectangle(cr, cx - w * 0.7, by - h + capH * 0.18, w * 1.4, capH * 0.42);
  fillGradientStroke(cr, sideLight(cx - w * 0.7, cx + w * 0.7, m), m.ink, m.rim);
  for (int side : {-1, 1}) volute(cr, {cx + side * w * 0.66, vy}, vr, side, m.lit, m.ink, m.rim * 0.8);
  cairo_move_to(cr, cx - w * 0.4, vy + vr * 0.4);  // the egg moulding between the scrolls
  cairo_curve_to(cr, cx - w * 0.2, vy + vr * 0.9, cx + w * 0.2, vy + vr * 0.9, cx + w * 0.4, vy + vr * 0.4);
  strokeColor(cr, m.ink, std::max(1.0, m.rim * 0.7));
  cairo_rectangle(cr, cx - w * 0.62, by - h, w * 1.24, capH * 0.2);
  fillStroke(cr, m.lit, m.ink, m.rim);
}

void meander(cairo_t* cr, double x, double y, double w, double h, Rgba key, Rgba ground) {
  if (ground.a > 0) {
    cairo_rectangle(cr, x, y, w, h);
    setColor(cr, ground);
    cairo_fill(cr);
  }
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  const double u = h;
  for (double x0 = x; x0 < x + w; x0 += u) {
    const auto p = [&](double fx, double fy) { return Pt{x0 + fx * u, y + fy * u}; };
    const Pt pts[] = {p(0, 0.88), p(0.12, 0.88), p(0.12, 0.12), p(0.86, 0.12), p(0.86, 0.66),
                      p(0.38, 0.66), p(0.38, 0.38), p(0.6, 0.38)};
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (const Pt& q : pts) cairo_line_to(cr, q.x, q.y);
    cairo_move_to(cr, pts[1].x, pts[1].y);
    cairo_line_to(cr, x0 + u * 1.12, y + 0.88 * u);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  strokeColor(cr, key, std::max(1.0, u * 0.13));
  cairo_restore(cr);
}

void templeFront(cairo_t* cr, double cx, double by, double w, double h, int columns, const Marble& m, bool detail) {
  const double stepH = h * 0.035, step = w * 0.012;
  for (int s = 0; s < 3; ++s) {
    const double sw = w - 2 * step * s;
    cairo_rectangle(cr, cx - sw / 2, by - stepH * (s + 1), sw, stepH);
    fillGradientStroke(cr, sideLight(cx - sw / 2, cx + sw / 2, m), m.ink, m.rim);
  }
  const double floor = by - 3 * stepH, pedH = h * 0.15, cornH = h * 0.025, friezeH = h * 0.075,
               archH = h * 0.065, colTop = by - h + pedH + cornH + friezeH + archH;
  const double ew = w - 6 * step, span = ew * 0.94, colW = span / (columns * 1.95);
  // The shaded porch behind the columns.
  cairo_rectangle(cr, cx - span / 2, colTop, span, floor - colTop);
  setColor(cr, mix(m.shade, m.ink, 0.45));
  cairo_fill(cr);
  for (int k = 0; k < columns; ++k) {
    const double x = cx - span / 2 + colW / 2 + k * (span - colW) / std::max(1, columns - 1);
    doricColumn(cr, x, floor, colW, floor - colTop, m);
  }
  // The beam, the frieze of triglyphs and panels, the cornice.
  const double ex0 = cx - ew / 2, fy = colTop - archH - friezeH;
  cairo_rectangle(cr, ex0, colTop - archH, ew, archH);
  fillGradientStroke(cr, sideLight(ex0, ex0 + ew, m), m.ink, m.rim);
  cairo_rectangle(cr, ex0, colTop - archH, ew, archH * 0.18);
  setColor(cr, kMouldRed);
  cairo_fill(cr);
  cairo_rectangle(cr, ex0, fy, ew, friezeH);
  fillStroke(cr, m.lit, m.ink, m.rim);
  const int triglyphs = 2 * (columns - 1) + 1;
  const double tw = ew / (triglyphs * 2.6);
  for (int k = 0; k < triglyphs; ++k) {
    const double x = ex0 + tw * 0.2 + k * (ew - tw * 1.4) / (triglyphs - 1);
    cairo_rectangle(cr, x, fy, tw, friezeH);
    fillStroke(cr, kFriezeBlueDark, m.ink, std::max(0.6, m.rim * 0.6));
    if (detail) {
      for (double f : {0.33, 0.66}) {
        cairo_move_to(cr, x + tw * f, fy + friezeH * 0.1);
        cairo_line_to(cr, x + tw * f, fy + friezeH * 0.9);
      }
      strokeColor(cr, kInk, std::max(0.6, tw * 0.08));
    }
    if (detail && k + 1 < triglyphs) {  // a carved panel between: a figure on a blue ground
      const double mx = x + tw, mw = (ew - tw * 1.4) / (triglyphs - 1) - tw;
      cairo_rectangle(cr, mx + mw * 0.08, fy + friezeH * 0.1, mw * 0.84, friezeH * 0.8);
      setColor(cr, kFriezeBlue);
      cairo_fill(cr);
      statue(cr, {mx + mw / 2, fy + friezeH * 0.88}, friezeH * 0.7, (k % 3 - 1) * 0.4, m.lit, m.shade);
    }
  }
  cairo_rectangle(cr, ex0 - step, fy - cornH, ew + 2 * step, cornH);
  fillStroke(cr, m.lit, m.ink, m.rim);
  cairo_rectangle(cr, ex0 - step, fy - cornH * 0.35, ew + 2 * step, cornH * 0.35);
  setColor(cr, kMouldRed);
  cairo_fill(cr);
  // The pediment: a low triangle with its figures on a blue ground, ornaments on its corners.
  const double py = fy - cornH, apex = by - h, pw = ew / 2 + step;
  polygon(cr, {{cx - pw, py}, {cx, apex}, {cx + pw, py}});
  fillStroke(cr, m.lit, m.ink, m.rim);
  const double inset = std::max(3.0, pedH * 0.14);
  polygon(cr, {{cx - pw + inset * 3.2, py - inset * 0.6}, {cx, apex + inset}, {cx + pw - inset * 3.2, py - inset * 0.6}});
  setColor(cr, detail ? kFriezeBlue : mix(m.shade, kFriezeBlue, 0.25));
  cairo_fill(cr);
  if (detail) {
    const int n = 11;
    for (int k = 0; k < n; ++k) {
      const double f = (k + 0.5) / n, x = cx - pw + inset * 3.6 + f * (2 * pw - inset * 7.2);
      const double room = (pedH - inset * 1.6) * (1 - std::abs(f - 0.5) * 2);
      if (room < pedH * 0.22) {  // reclining figures in the corners
        ellipse(cr, x, py - inset * 0.6 - room * 0.35, pedH * 0.13, std::max(1.0, room * 0.35));
        setColor(cr, m.lit);
        cairo_fill(cr);
      } else {
        statue(cr, {x, py - inset * 0.6}, room * 0.92, (f - 0.5) * 0.6, m.lit, m.shade);
      }
    }
  }
  if (detail) {
    palmette(cr, {cx, apex + 2}, pedH * 0.42, m.lit, m.ink, std::max(0.8, m.rim * 0.5));
    for (int side : {-1, 1}) palmette(cr, {cx + side * (pw - pedH * 0.08), py}, pedH * 0.32, m.lit, m.ink,
                                      std::max(0.8, m.rim * 0.5));
  }
}

void gateway(cairo_t* cr, double cx, double by, double w, double h, const Marble& m, bool detail) {
  // The broad stair climbing to the gate.
  const double stairH = h * 0.16, base = by - stairH;
  for (int s = 0; s < 6; ++s) {
    const double sw = w * (1 - 0.02 * s), y = by - stairH * (s + 1) / 6;
    cairo_rectangle(cr, cx - sw / 2, y, sw, stairH / 6);
    fillGradientStroke(cr, sideLight(cx - sw / 2, cx + sw / 2, m), m.ink, m.rim * 0.8);
  }
  // The wings: lower halls with three columns between square piers, the left one bigger.
  const double wingH = (h - stairH) * 0.58;
  for (int side : {-1, 1}) {
    const double ww = w * (side < 0 ? 0.3 : 0.24), x0 = side < 0 ? cx - w * 0.48 : cx + w * 0.48 - ww;
    cairo_rectangle(cr, x0, base - wingH, ww, wingH);
    setColor(cr, mix(m.shade, m.ink, 0.4));
    cairo_fill(cr);
    const double cw = ww / 8.5, colH = wingH * 0.8;
    for (int k = 0; k < 3; ++k) doricColumn(cr, x0 + ww * (0.3 + 0.2 * k), base, cw, colH, m);
    for (double px : {x0, x0 + ww - ww * 0.1}) {
      cairo_rectangle(cr, px, base - colH, ww * 0.1, colH);
      fillGradientStroke(cr, sideLight(px, px + ww * 0.1, m), m.ink, m.rim);
    }
    cairo_rectangle(cr, x0 - 2, base - wingH, ww + 4, wingH - colH);
    fillStroke(cr, m.lit, m.ink, m.rim);
    meander(cr, x0, base - wingH + (wingH - colH) * 0.3, ww, (wingH - colH) * 0.4, kFriezeBlueDark, kNone);
  }
  // The central porch: six columns under a pediment, the middle passage wider for processions.
  const double cw = w * 0.44, top = by - h, pedH = (h - stairH) * 0.16, entH = (h - stairH) * 0.16;
  const double colH = base - top - pedH - entH, colW = cw / 11;
  cairo_rectangle(cr, cx - cw / 2, base - colH, cw, colH);
  setColor(cr, mix(m.shade, m.ink, 0.5));
  cairo_fill(cr);
  for (int k = 0; k < 5; ++k) {  // the doorways in the cross wall behind
    const double dw = k == 2 ? cw * 0.12 : cw * 0.08, dh = k == 2 ? colH * 0.7 : colH * 0.5;
    cairo_rectangle(cr, cx + (k - 2) * cw * 0.17 - dw / 2, base - dh, dw, dh);
    setColor(cr, kDoor);
    cairo_fill(cr);
  }
  const double xs[] = {-0.44, -0.3, -0.15, 0.15, 0.3, 0.44};
  for (double f : xs) doricColumn(cr, cx + f * cw, base, colW, colH, m);
  const double ey = base - colH - entH;
  cairo_rectangle(cr, cx - cw / 2 - colW * 0.3, ey, cw + colW * 0.6, entH);
  fillStroke(cr, m.lit, m.ink, m.rim);
  const int tri = 13;
  for (int k = 0; k < tri; ++k) {
    const double tx = cx - cw / 2 + k * cw / (tri - 1) - colW * 0.2;
    cairo_rectangle(cr, tx, ey + entH * 0.08, colW * 0.4, entH * 0.5);
    fillStroke(cr, kFriezeBlueDark, m.ink, std::max(0.6, m.rim * 0.5));
  }
  cairo_rectangle(cr, cx - cw / 2 - colW * 0.3, ey + entH * 0.62, cw + colW * 0.6, entH * 0.14);
  setColor(cr, kMouldRed);
  cairo_fill(cr);
  polygon(cr, {{cx - cw / 2 - colW * 0.5, ey}, {cx, top}, {cx + cw / 2 + colW * 0.5, ey}});
  fillStroke(cr, m.lit, m.ink, m.rim);
  polygon(cr, {{cx - cw / 2 + colW, ey - pedH * 0.12}, {cx, top + pedH * 0.22}, {cx + cw / 2 - colW, ey - pedH * 0.12}});
  setColor(cr, kFriezeBlue);
  cairo_fill(cr);
  if (detail) palmette(cr, {cx, top + 2}, pedH * 0.5, m.lit, m.ink, std::max(0.8, m.rim * 0.5));
}

void stoa(cairo_t* cr, double x0, double x1, double by, double h, const Marble& m, int columns, bool detail) {
  const double stepH = h * 0.04, floor = by - 2 * stepH, roofH = h * 0.2, entH = h * 0.14;
  const double colH = floor - (by - h) - roofH - entH, w = x1 - x0;
  for (int s = 0; s < 2; ++s) {
    cairo_rectangle(cr, x0 + s * w * 0.01, by - stepH * (s + 1), w - 2 * s * w * 0.01, stepH);
    fillGradientStroke(cr, sideLight(x0, x1, m), m.ink, m.rim);
  }
  // The back wall in shade, its doors to the shops and offices.
  cairo_rectangle(cr, x0 + w * 0.03, floor - colH, w * 0.94, colH);
  setColor(cr, mix(kPlasterShade, m.ink, 0.35));
  cairo_fill(cr);
  if (detail) {
    const int doors = std::max(2, columns / 2);
    for (int k = 0; k < doors; ++k) {
      const double dx = x0 + w * (0.1 + 0.8 * (k + 0.5) / doors);
      cairo_rectangle(cr, dx - w * 0.025, floor - colH * 0.55, w * 0.05, colH * 0.55);
      setColor(cr, kDoor);
      cairo_fill(cr);
    }
  }
  const double colW = w * 0.9 / (columns * 2.6);
  for (int k = 0; k < columns; ++k) {
    const double x = x0 + w * 0.05 + colW / 2 + k * (w * 0.9 - colW) / std::max(1, columns - 1);
    doricColumn(cr, x, floor, colW, colH, m);
  }
  const double ey = floor - colH - entH;
  cairo_rectangle(cr, x0 + w * 0.02, ey, w * 0.96, entH);
  fillStroke(cr, m.lit, m.ink, m.rim);
  if (detail) {
    for (int k = 0; k <= 2 * (columns - 1); ++k) {
      const double tx = x0 + w * 0.05 + k * (w * 0.9 - colW) / (2 * (columns - 1)) + colW * 0.3;
      cairo_rectangle(cr, tx, ey + entH * 0.1, colW * 0.4, entH * 0.5);
      fillStroke(cr, kFriezeBlueDark, m.ink, std::max(0.6, m.rim * 0.5));
    }
  }
  cairo_rectangle(cr, x0 + w * 0.02, ey + entH * 0.66, w * 0.96, entH * 0.12);
  setColor(cr, kMouldRed);
  cairo_fill(cr);
  // The roof of red tiles rising back from the eaves, antefixes along its edge.
  const double ry = ey - roofH;
  polygon(cr, {{x0, ey}, {x0 + w * 0.04, ry}, {x1 - w * 0.04, ry}, {x1, ey}});
  fillGradientStroke(cr, linearGradient(0, ry, 0, ey, {{0, kTileShade}, {1, kTile}}), m.ink, m.rim);
  cairo_save(cr);
  polygon(cr, {{x0, ey}, {x0 + w * 0.04, ry}, {x1 - w * 0.04, ry}, {x1, ey}});
  cairo_clip(cr);
  const double tile = std::max(5.0, w / (columns * 5.0));
  for (double x = x0 + tile / 2; x < x1; x += tile) {
    cairo_move_to(cr, x, ey);
    cairo_line_to(cr, x + (x - (x0 + x1) / 2) * -0.04, ry);
  }
  strokeColor(cr, mix(kTileShade, m.ink, 0.3), std::max(1.0, tile * 0.22));
  cairo_restore(cr);
  if (detail)
    for (double x = x0 + tile; x < x1 - tile / 2; x += tile * 2) palmette(cr, {x, ey}, tile * 0.9, kTile, m.ink, 0.8);
}

void theatre(cairo_t* cr, double cx, double by, double w, double h, const Marble& m) {
  // The hillside the seats are cut into.
  cairo_move_to(cr, cx - w * 0.62, by);
  cairo_curve_to(cr, cx - w * 0.5, by - h * 0.7, cx - w * 0.3, by - h * 1.05, cx, by - h * 1.08);
  cairo_curve_to(cr, cx + w * 0.3, by - h * 1.05, cx + w * 0.5, by - h * 0.7, cx + w * 0.62, by);
  cairo_close_path(cr);
  fillGradient(cr, linearGradient(0, by - h, 0, by, {{0, kRockFar}, {1, kRockFarShade}}));
  // Rows of seats: upper halves of ellipses, the highest row the widest.
  const double oy = by - h * 0.12;
  const int rows = 14;
  for (int k = rows; k >= 0; --k) {
    const double f = double(k) / rows, rx = w * (0.14 + 0.34 * f), ry = h * (0.06 + 0.82 * f);
    cairo_save(cr);
    cairo_translate(cr, cx, oy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
    cairo_restore(cr);
    cairo_close_path(cr);
    setColor(cr, k % 2 ? m.lit : mix(m.lit, m.shade, 0.55));
    cairo_fill(cr);
  }
  for (int k = -4; k <= 4; ++k) {  // the stairs between the wedges of seats
    const double a = kPi / 2 + k * 0.33;
    cairo_move_to(cr, cx - std::cos(a) * w * 0.14, oy - std::sin(a) * h * 0.06);
    cairo_line_to(cr, cx - std::cos(a) * w * 0.48, oy - std::sin(a) * h * 0.88);
  }
  strokeColor(cr, m.shade, std::max(1.0, w * 0.006));
  // The round dancing floor and the low stage building in front of it.
  ellipse(cr, cx, oy + h * 0.02, w * 0.13, h * 0.05);
  fillStroke(cr, kPlain, m.shade, 1);
  cairo_rectangle(cr, cx - w * 0.22, oy + h * 0.045, w * 0.44, by - oy - h * 0.045);
  fillGradient(cr, linearGradient(0, oy, 0, by, {{0, m.lit}, {1, m.shade}}));
  for (int k = 0; k < 7; ++k) {
    cairo_rectangle(cr, cx - w * 0.2 + k * w * 0.065, oy + h * 0.06, w * 0.02, by - oy - h * 0.07);
    setColor(cr, mix(m.shade, m.ink, 0.3));
    cairo_fill(cr);
  }
}

void oliveTree(cairo_t* cr, double x, double by, double h, uint64_t seed) {
  Rng r(seed);
  // A gnarled trunk of two twisted strands, leaning, with a hollow between them.
  const Pt fork{x + h * 0.05, by - h * 0.4};
  taperedCurve(cr, {x - h * 0.09, by}, {x - h * 0.14, by - h * 0.16}, {x + h * 0.1, by - h * 0.22}, fork, h * 0.13,
               h * 0.06);
  fillGradientStroke(cr, linearGradient(x - h * 0.15, 0, x + h * 0.15, 0, {{0, kOliveBark}, {1, kOliveBarkDark}}), kInk,
                     std::max(2.0, h * 0.006));
  taperedCurve(cr, {x + h * 0.07, by}, {x + h * 0.12, by - h * 0.14}, {x - h * 0.08, by - h * 0.26},
               {x - h * 0.02, by - h * 0.44}, h * 0.1, h * 0.05);
  fillGradientStroke(cr, linearGradient(x - h * 0.15, 0, x + h * 0.15, 0, {{0, kOliveBark}, {1, kOliveBarkDark}}), kInk,
                     std::max(2.0, h * 0.006));
  ellipse(cr, x + h * 0.005, by - h * 0.17, h * 0.02, h * 0.04);  // the hollow
  setColor(cr, kOliveBarkDark);
  cairo_fill(cr);
  const Pt boughs[] = {{x - h * 0.3, by - h * 0.62}, {x + h * 0.3, by - h * 0.6}, {x + h * 0.04, by - h * 0.74}};
  for (const Pt& b : boughs) limb(cr, fork, b, h * 0.035, kOliveBark, std::max(1.5, h * 0.005), kInk);
  // The crown: many small clumps spread wide and low, grey-green with silver undersides.
  const double crownY = by - h * 0.66, rx = h * 0.4, ry = h * 0.2;
  std::vector<Blob> blobs;
  for (int k = 0; k < 46; ++k) {
    const double a = r.range(0, 2 * kPi), d = std::sqrt(r.uniform());
    blobs.push_back({x + std::cos(a) * d * rx, crownY + std::sin(a) * d * ry, h * r.range(0.045, 0.075)});
  }
  leafBlobs(cr, r, blobs, 0.7, kOlive, kOliveLit, kInk, std::max(1.5, h * 0.005));
  for (int k = 0; k < 120; ++k) {  // single leaves catching the light, and the fruit, inside the crown
    const double a = r.range(0, 2 * kPi), d = std::sqrt(r.uniform()) * 0.9;
    const double lx = x + std::cos(a) * d * rx, ly = crownY + std::sin(a) * d * ry;
    cairo_save(cr);
    cairo_translate(cr, lx, ly);
    cairo_rotate(cr, r.range(-0.8, 0.8));
    ellipse(cr, 0, 0, h * 0.014, h * 0.0045);
    cairo_restore(cr);
    setColor(cr, k % 7 == 0 ? kOliveFruit : kOliveSilver);
    cairo_fill(cr);
  }
}

void cypress(cairo_t* cr, double x, double by, double h, double w) {
  limb(cr, {x, by}, {x, by - h * 0.1}, w * 0.12, kOliveBarkDark, std::max(1.0, w * 0.02), kInk);
  cairo_move_to(cr, x, by - h);
  cairo_curve_to(cr, x + w * 0.3, by - h * 0.82, x + w * 0.52, by - h * 0.4, x + w * 0.34, by - h * 0.07);
  cairo_curve_to(cr, x + w * 0.12, by - h * 0.03, x - w * 0.12, by - h * 0.03, x - w * 0.34, by - h * 0.07);
  cairo_curve_to(cr, x - w * 0.52, by - h * 0.4, x - w * 0.3, by - h * 0.82, x, by - h);
  fillGradientStroke(cr, linearGradient(x - w * 0.5, 0, x + w * 0.5, 0, {{0, kCypressLit}, {0.55, kCypress}, {1, kCypressDark}}),
                     kInk, std::max(1.2, w * 0.03));
  cairo_save(cr);
  cairo_move_to(cr, x, by - h);
  cairo_curve_to(cr, x + w * 0.3, by - h * 0.82, x + w * 0.52, by - h * 0.4, x + w * 0.34, by - h * 0.07);
  cairo_curve_to(cr, x + w * 0.12, by - h * 0.03, x - w * 0.12, by - h * 0.03, x - w * 0.34, by - h * 0.07);
  cairo_curve_to(cr, x - w * 0.52, by - h * 0.4, x - w * 0.3, by - h * 0.82, x, by - h);
  cairo_clip(cr);
  for (int k = 1; k < 12; ++k) {  // flame-like tufts of foliage
    const double yy = by - h + h * k / 12.0;
    for (int s : {-1, 1}) {
      cairo_move_to(cr, x + s * w * 0.05, yy);
      cairo_curve_to(cr, x + s * w * 0.2, yy - h * 0.02, x + s * w * 0.3, yy - h * 0.05, x + s * w * 0.5, yy - h * 0.04);
    }
    strokeColor(cr, kCypressDark, std::max(0.8, w * 0.025));
  }
  cairo_restore(cr);
}

void planeTree(cairo_t* cr, double x, double by, double h, uint64_t seed) {
  Rng r(seed);
  limb(cr, {x, by}, {x - h * 0.01, by - h * 0.4}, h * 0.085, kPlaneBark, 3, kInk);
  limb(cr, {x - h * 0.01, by - h * 0.38}, {x - h * 0.2, by - h * 0.62}, h * 0.045, kPlaneBark, 3, kInk);
  limb(cr, {x - h * 0.01, by - h * 0.38}, {x + h * 0.18, by - h * 0.66}, h * 0.045, kPlaneBark, 3, kInk);
  limb(cr, {x - h * 0.01, by - h * 0.4}, {x + h * 0.02, by - h * 0.72}, h * 0.04, kPlaneBark, 3, kInk);
  for (int k = 0; k < 14; ++k) {  // the bark flaking off in patches
    ellipse(cr, x + r.range(-0.03, 0.03) * h, by - h * r.range(0.04, 0.36), h * r.range(0.01, 0.022), h * 0.026);
    setColor(cr, kPlaneBarkPatch);
    cairo_fill(cr);
  }
  std::vector<Blob> blobs;
  for (int k = 0; k < 24; ++k)
    blobs.push_back({x + r.range(-0.19, 0.19) * h, by - h * r.range(0.56, 0.86), h * r.range(0.07, 0.1)});
  leafBlobs(cr, r, blobs, 0.78, kPlaneLeaf, kPlaneLeafLit, kInk, 3);
  for (int k = 0; k < 40; ++k) {  // the hand-shaped leaves at the edge of the crown
    const double a = r.range(0, 2 * kPi);
    const double lx = x + std::cos(a) * h * r.range(0.16, 0.24), ly = by - h * 0.72 + std::sin(a) * h * r.range(0.1, 0.17);
    for (int p = -1; p <= 1; ++p) {
      ellipse(cr, lx + p * h * 0.01, ly - std::abs(p) * h * 0.004 - h * 0.006, h * 0.007, h * 0.012);
      setColor(cr, mix(kPlaneLeaf, kPlaneLeafLit, r.uniform()));
      cairo_fill(cr);
    }
  }
}

void farOlive(cairo_t* cr, Rng& r, double x, double by, double h) {
  limb(cr, {x, by}, {x + r.range(-0.15, 0.15) * h, by - h * 0.45}, h * 0.12, kOliveBarkDark, 0, kInk);
  std::vector<Blob> blobs;
  for (int k = 0; k < 5; ++k)
    blobs.push_back({x + r.range(-0.45, 0.45) * h, by - h * r.range(0.55, 0.85), h * r.range(0.2, 0.3)});
  leafBlobs(cr, r, blobs, 0.75, kOlive, kOliveLit, mix(kOlive, kInk, 0.5), 1);
}

void runner(cairo_t* cr, Pt feet, double s, Rgba body, Rgba line) {
  const double u = s / 100;
  const Pt hip{feet.x, feet.y - 50 * u}, neck{feet.x + 8 * u, feet.y - 82 * u};
  const double rim = std::max(0.5, 1.2 * u);
  taperedLimb(cr, hip, {hip.x + 22 * u, hip.y + 18 * u}, 9 * u, 7 * u, body, rim, line);  // the front leg
  taperedLimb(cr, {hip.x + 22 * u, hip.y + 18 * u}, {hip.x + 14 * u, feet.y}, 7 * u, 4 * u, body, rim, line);
  taperedLimb(cr, hip, {hip.x - 14 * u, hip.y + 22 * u}, 9 * u, 7 * u, body, rim, line);  // the back leg
  taperedLimb(cr, {hip.x - 14 * u, hip.y + 22 * u}, {hip.x - 34 * u, hip.y + 30 * u}, 7 * u, 4 * u, body, rim, line);
  taperedLimb(cr, hip, neck, 14 * u, 16 * u, body, rim, line);
  taperedLimb(cr, {neck.x, neck.y + 4 * u}, {neck.x + 20 * u, neck.y + 10 * u}, 6 * u, 5 * u, body, rim, line);
  taperedLimb(cr, {neck.x + 20 * u, neck.y + 10 * u}, {neck.x + 26 * u, neck.y - 6 * u}, 5 * u, 4 * u, body, rim, line);
  taperedLimb(cr, {neck.x, neck.y + 4 * u}, {neck.x - 18 * u, neck.y + 16 * u}, 6 * u, 5 * u, body, rim, line);
  taperedLimb(cr, {neck.x - 18 * u, neck.y + 16 * u}, {neck.x - 30 * u, neck.y + 6 * u}, 5 * u, 4 * u, body, rim, line);
  cairo_arc(cr, neck.x + 4 * u, neck.y - 9 * u, 8 * u, 0, 2 * kPi);
  fillStroke(cr, body, line, rim);
}

void amphora(cairo_t* cr, double cx, double by, double h, bool redFigure) {
  const double w = h * 0.64, rim = std::max(1.2, h * 0.025);
  const auto bodyPath = [&] {
    cairo_move_to(cr, cx - w * 0.16, by);
    cairo_curve_to(cr, cx - w * 0.22, by - h * 0.18, cx - w * 0.56, by - h * 0.3, cx - w * 0.5, by - h * 0.58);
    cairo_curve_to(cr, cx - w * 0.46, by - h * 0.72, cx - w * 0.2, by - h * 0.74, cx - w * 0.16, by - h * 0.8);
    cairo_line_to(cr, cx - w * 0.16, by - h * 0.93);
    cairo_line_to(cr, cx + w * 0.16, by - h * 0.93);
    cairo_line_to(cr, cx + w * 0.16, by - h * 0.8);
    cairo_curve_to(cr, cx + w * 0.2, by - h * 0.74, cx + w * 0.46, by - h * 0.72, cx + w * 0.5, by - h * 0.58);
    cairo_curve_to(cr, cx + w * 0.56, by - h * 0.3, cx + w * 0.22, by - h * 0.18, cx + w * 0.16, by);
    cairo_close_path(cr);
  };
  for (int side : {-1, 1}) {  // the handles, from neck to shoulder
    cairo_move_to(cr, cx + side * w * 0.15, by - h * 0.86);
    cairo_curve_to(cr, cx + side * w * 0.42, by - h * 0.9, cx + side * w * 0.46, by - h * 0.8, cx + side * w * 0.4,
                   by - h * 0.7);
    strokeColor(cr, kInk, h * 0.06);
    cairo_move_to(cr, cx + side * w * 0.15, by - h * 0.86);
    cairo_curve_to(cr, cx + side * w * 0.42, by - h * 0.9, cx + side * w * 0.46, by - h * 0.8, cx + side * w * 0.4,
                   by - h * 0.7);
    strokeColor(cr, redFigure ? kGlaze : kClayShade, h * 0.035);
  }
  bodyPath();
  if (redFigure) fillStroke(cr, kGlaze, kInk, rim);
  else fillGradientStroke(cr, linearGradient(cx - w / 2, 0, cx + w / 2, 0, {{0, kClayLit}, {0.5, kClay}, {1, kClayShade}}), kInk, rim);
  cairo_save(cr);
  bodyPath();
  cairo_clip(cr);
  if (!redFigure) {  // black glaze on the foot and the neck, a panel left in clay on the belly
    cairo_rectangle(cr, cx - w, by - h * 0.22, 2 * w, h * 0.22);
    setColor(cr, kGlaze);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - w, by - h * 0.93, 2 * w, h * 0.16);
    setColor(cr, kGlaze);
    cairo_fill(cr);
    runner(cr, {cx - w * 0.04, by - h * 0.27}, h * 0.38, kGlaze, kGlaze);
  } else {  // the figure left in clay, its lines painted in black
    runner(cr, {cx - w * 0.04, by - h * 0.27}, h * 0.38, kClay, kGlaze);
    cairo_rectangle(cr, cx - w, by - h * 0.24, 2 * w, h * 0.03);
    setColor(cr, kClay);
    cairo_fill(cr);
  }
  meander(cr, cx - w * 0.5, by - h * 0.76, w, h * 0.06, redFigure ? kClay : kGlaze, kNone);
  cairo_restore(cr);
  cairo_rectangle(cr, cx - w * 0.22, by - h * 0.97, w * 0.44, h * 0.05);  // the lip
  fillStroke(cr, redFigure ? kGlaze : kGlaze, kInk, rim);
}

void krater(cairo_t* cr, double cx, double by, double h) {
  const double w = h * 1.15, rim = std::max(1.2, h * 0.025);
  const auto bowl = [&] {
    cairo_move_to(cr, cx - w * 0.12, by - h * 0.12);
    cairo_curve_to(cr, cx - w * 0.36, by - h * 0.2, cx - w * 0.44, by - h * 0.6, cx - w * 0.5, by - h * 0.95);
    cairo_line_to(cr, cx + w * 0.5, by - h * 0.95);
    cairo_curve_to(cr, cx + w * 0.44, by - h * 0.6, cx + w * 0.36, by - h * 0.2, cx + w * 0.12, by - h * 0.12);
    cairo_close_path(cr);
  };
  polygon(cr, {{cx - w * 0.18, by}, {cx - w * 0.1, by - h * 0.14}, {cx + w * 0.1, by - h * 0.14}, {cx + w * 0.18, by}});
  fillStroke(cr, kGlaze, kInk, rim);
  for (int side : {-1, 1}) {  // handles low on the sides
    cairo_move_to(cr, cx + side * w * 0.36, by - h * 0.5);
    cairo_curve_to(cr, cx + side * w * 0.56, by - h * 0.54, cx + side * w * 0.58, by - h * 0.4, cx + side * w * 0.38,
                   by - h * 0.36);
    strokeColor(cr, kInk, h * 0.07);
    cairo_move_to(cr, cx + side * w * 0.36, by - h * 0.5);
    cairo_curve_to(cr, cx + side * w * 0.56, by - h * 0.54, cx + side * w * 0.58, by - h * 0.4, cx + side * w * 0.38,
                   by - h * 0.36);
    strokeColor(cr, kGlaze, h * 0.04);
  }
  bowl();
  fillStroke(cr, kGlaze, kInk, rim);
  cairo_save(cr);
  bowl();
  cairo_clip(cr);
  runner(cr, {cx - w * 0.06, by - h * 0.2}, h * 0.5, kClay, kGlaze);
  meander(cr, cx - w / 2, by - h * 0.9, w, h * 0.08, kClay, kNone);
  cairo_restore(cr);
  cairo_rectangle(cr, cx - w * 0.54, by - h * 0.99, w * 1.08, h * 0.06);
  fillStroke(cr, kGlaze, kInk, rim);
}

void oliveSprig(cairo_t* cr, Pt from, Pt to, double leaf, Rgba color, Rgba ink) {
  cairo_move_to(cr, from.x, from.y);
  cairo_line_to(cr, to.x, to.y);
  strokeColor(cr, ink, std::max(1.0, leaf * 0.12));
  const double dx = to.x - from.x, dy = to.y - from.y, len = std::hypot(dx, dy), a = std::atan2(dy, dx);
  const int n = std::max(2, int(len / (leaf * 1.1)));
  for (int k = 1; k <= n; ++k) {
    const double t = double(k) / (n + 0.3);
    for (int side : {-1, 1}) {
      cairo_save(cr);
      cairo_translate(cr, from.x + dx * t, from.y + dy * t);
      cairo_rotate(cr, a + side * 0.7);
      ellipse(cr, leaf * 0.55, 0, leaf * 0.55, leaf * 0.17);
      cairo_restore(cr);
      fillStroke(cr, color, ink, std::max(0.6, leaf * 0.07));
    }
  }
  cairo_save(cr);
  cairo_translate(cr, to.x, to.y);
  cairo_rotate(cr, a);
  ellipse(cr, leaf * 0.4, 0, leaf * 0.5, leaf * 0.17);
  cairo_restore(cr);
  fillStroke(cr, color, ink, std::max(0.6, leaf * 0.07));
}

}  // namespace orvanta::art::greece3
