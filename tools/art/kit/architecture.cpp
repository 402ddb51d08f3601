#include "tools/art/kit/architecture.h"

#include <algorithm>
#include <cmath>

namespace orvanta::art {

using namespace content_gen;

namespace {
// Horizontal joints every `step` rows between y0 and y1, clipped to the current path.
void joints(cairo_t* cr, double x0, double x1, double y0, double y1, double step, Rgba c, double width) {
  for (double y = y0 + step; y < y1 - 0.5; y += step) {
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1, y);
  }
  strokeColor(cr, c, width);
}

// Fills the current path with the lit face, then joints clipped inside, then the outline.
void block(cairo_t* cr, double x0, double y0, double x1, double y1, const Masonry& m, double rowH, bool bricks) {
  cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
  fillGradient(cr, linearGradient(x0, 0, x1, 0, {{0, m.lit}, {0.7, m.lit}, {1, m.shade}}));
  cairo_save(cr);
  cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
  cairo_clip(cr);
  joints(cr, x0, x1, y0, y1, rowH, m.joint, 1.5);
  if (bricks) {
    int row = 0;
    for (double y = y0; y < y1; y += rowH, ++row)
      for (double x = x0 + (row % 2 ? rowH : 0); x < x1; x += 2 * rowH) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, std::min(y1, y + rowH));
      }
    strokeColor(cr, m.joint, 1.2);
  }
  cairo_restore(cr);
  cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
  strokeColor(cr, m.ink, m.rim);
}
}  // namespace

void pyramid(cairo_t* cr, double cx, double by, double hw, double h, const Masonry& m, int courses, Rgba capstone,
             double cap) {
  const double top = by - h, split = cx + hw * 0.18;
  polygon(cr, {{cx - hw, by}, {cx, top}, {split, by}});
  setColor(cr, m.lit);
  cairo_fill(cr);
  polygon(cr, {{split, by}, {cx, top}, {cx + hw, by}});
  setColor(cr, m.shade);
  cairo_fill(cr);
  cairo_save(cr);
  polygon(cr, {{cx - hw, by}, {cx, top}, {cx + hw, by}});
  cairo_clip(cr);
  joints(cr, cx - hw, cx + hw, top, by, h / courses, m.joint, std::max(1.0, h / courses * 0.12));
  cairo_restore(cr);
  if (capstone.a > 0) {
    const double ch = h * cap, cw = hw * cap;
    polygon(cr, {{cx - cw, top + ch}, {cx, top}, {cx + cw, top + ch}});
    setColor(cr, capstone);
    cairo_fill(cr);
  }
  polygon(cr, {{cx - hw, by}, {cx, top}, {cx + hw, by}});
  strokeColor(cr, m.ink, m.rim);
}

void ziggurat(cairo_t* cr, double cx, double by, double w, double h, int tiers, const Masonry& m) {
  const double th = h / tiers;
  for (int t = 0; t < tiers; ++t) {
    const double tw = w * (1 - 0.22 * t), y1 = by - t * th;
    block(cr, cx - tw / 2, y1 - th, cx + tw / 2, y1, m, th / 4, true);
  }
  cairo_rectangle(cr, cx - w * 0.06, by - h * 0.9, w * 0.12, h * 0.9);
  fillStroke(cr, m.shade, m.ink, m.rim);
  joints(cr, cx - w * 0.06, cx + w * 0.06, by - h * 0.9, by, h / 24, m.joint, 1.5);
}

void column(cairo_t* cr, double cx, double by, double w, double h, const Masonry& m, double flare, Rgba band) {
  const double baseH = w * 0.3, capH = w * (flare > 0 ? 0.9 : 0.35), shaftTop = by - h + capH;
  cairo_rectangle(cr, cx - w * 0.65, by - baseH, w * 1.3, baseH);
  fillStroke(cr, m.shade, m.ink, m.rim);
  cairo_rectangle(cr, cx - w / 2, shaftTop, w, by - baseH - shaftTop);
  fillGradientStroke(cr, linearGradient(cx - w / 2, 0, cx + w / 2, 0, {{0, m.lit}, {0.6, m.lit}, {1, m.shade}}), m.ink,
                     m.rim);
  for (double f : {0.25, 0.5, 0.75}) {  // flutes
    cairo_move_to(cr, cx - w / 2 + w * f, shaftTop + 4);
    cairo_line_to(cr, cx - w / 2 + w * f, by - baseH - 4);
  }
  strokeColor(cr, m.joint, 1.5);
  for (double y : {shaftTop + 6, shaftTop + 14}) {  // painted bands under the capital
    cairo_rectangle(cr, cx - w / 2, y, w, 5);
    setColor(cr, band);
    cairo_fill(cr);
  }
  if (flare > 0) {
    const double fw = w * (0.5 + flare);
    cairo_move_to(cr, cx - w / 2, shaftTop);
    cairo_curve_to(cr, cx - fw, shaftTop - capH * 0.3, cx - fw, shaftTop - capH * 0.8, cx - fw * 0.9, by - h);
    cairo_line_to(cr, cx + fw * 0.9, by - h);
    cairo_curve_to(cr, cx + fw, shaftTop - capH * 0.8, cx + fw, shaftTop - capH * 0.3, cx + w / 2, shaftTop);
    cairo_close_path(cr);
    fillGradientStroke(cr, linearGradient(cx - fw, 0, cx + fw, 0, {{0, m.lit}, {0.6, m.lit}, {1, m.shade}}), m.ink,
                       m.rim);
    for (double f : {-0.5, 0.0, 0.5}) {  // the bud's sepals
      cairo_move_to(cr, cx + f * w * 0.6, shaftTop);
      cairo_line_to(cr, cx + f * fw * 1.2, by - h + 3);
    }
    strokeColor(cr, band, 2);
  } else {
    cairo_rectangle(cr, cx - w * 0.7, by - h, w * 1.4, capH);
    fillStroke(cr, m.lit, m.ink, m.rim);
  }
}

void wall(cairo_t* cr, double x0, double x1, double by, double h, const Masonry& m, double crenel) {
  block(cr, x0, by - h, x1, by, m, std::max(8.0, h / 8), true);
  if (crenel <= 0) return;
  for (double x = x0; x + crenel <= x1 + 0.5; x += 2 * crenel) {
    cairo_rectangle(cr, x, by - h - crenel * 0.8, crenel, crenel * 0.8);
    fillStroke(cr, m.lit, m.ink, m.rim);
  }
}

void gate(cairo_t* cr, double cx, double by, double w, double h, const Masonry& m, Rgba door) {
  const double tw = w * 0.4, slope = tw * 0.12;
  for (int side : {-1, 1}) {
    const double outer = cx + side * w / 2, inner = cx + side * (w / 2 - tw);
    polygon(cr, {{outer, by}, {outer - side * slope, by - h}, {inner, by - h}, {inner, by}});
    fillGradientStroke(cr, linearGradient(cx - w / 2, 0, cx + w / 2, 0, {{0, m.lit}, {0.65, m.lit}, {1, m.shade}}),
                       m.ink, m.rim);
    cairo_save(cr);
    polygon(cr, {{outer, by}, {outer - side * slope, by - h}, {inner, by - h}, {inner, by}});
    cairo_clip(cr);
    joints(cr, cx - w / 2, cx + w / 2, by - h, by, h / 10, m.joint, 1.5);
    cairo_restore(cr);
    // The cavetto cornice on top of the tower.
    cairo_rectangle(cr, std::min(outer - side * slope, inner) - 4, by - h - 10, tw - slope + 8, 10);
    fillStroke(cr, m.shade, m.ink, m.rim);
  }
  const double dw = w - 2 * tw, dh = h * 0.72;
  cairo_rectangle(cr, cx - dw / 2 - 6, by - dh - 16, dw + 12, 16);
  fillStroke(cr, m.lit, m.ink, m.rim);
  cairo_rectangle(cr, cx - dw / 2, by - dh, dw, dh);
  fillStroke(cr, door, m.ink, m.rim);
}

void temple(cairo_t* cr, double cx, double by, double w, double h, int columns, const Masonry& m, Rgba band,
            bool pediment) {
  const double stepH = h * 0.06, lintelH = h * 0.12;
  for (int s = 0; s < 2; ++s) {
    const double sw = w * (1 - 0.03 * s);
    cairo_rectangle(cr, cx - sw / 2, by - stepH * (s + 1), sw, stepH);
    fillStroke(cr, s ? m.lit : m.shade, m.ink, m.rim);
  }
  const double top = by - h + (pediment ? h * 0.18 : 0), floor = by - 2 * stepH;
  // The dark cella behind the columns.
  cairo_rectangle(cr, cx - w * 0.42, top + lintelH, w * 0.84, floor - top - lintelH);
  setColor(cr, mix(m.shade, m.ink, 0.55));
  cairo_fill(cr);
  const double cw = w * 0.8 / (columns * 1.9);
  for (int k = 0; k < columns; ++k) {
    const double x = cx - w * 0.4 + cw / 2 + k * (w * 0.8 - cw) / std::max(1, columns - 1);
    column(cr, x, floor, cw, floor - top - lintelH, m, pediment ? 0 : 0.35, band);
  }
  cairo_rectangle(cr, cx - w * 0.46, top, w * 0.92, lintelH);
  fillStroke(cr, m.lit, m.ink, m.rim);
  cairo_rectangle(cr, cx - w * 0.46, top + lintelH * 0.55, w * 0.92, lintelH * 0.2);
  setColor(cr, band);
  cairo_fill(cr);
  if (pediment) {
    polygon(cr, {{cx - w * 0.48, top}, {cx, by - h}, {cx + w * 0.48, top}});
    fillStroke(cr, m.lit, m.ink, m.rim);
  }
}

void obelisk(cairo_t* cr, double cx, double by, double w, double h, const Masonry& m, Rgba cap) {
  const double tw = w * 0.7, capH = w * 0.9;
  polygon(cr, {{cx - w / 2, by}, {cx - tw / 2, by - h + capH}, {cx + tw / 2, by - h + capH}, {cx + w / 2, by}});
  fillGradientStroke(cr, linearGradient(cx - w / 2, 0, cx + w / 2, 0, {{0, m.lit}, {0.55, m.lit}, {1, m.shade}}), m.ink,
                     m.rim);
  polygon(cr, {{cx - tw / 2, by - h + capH}, {cx, by - h}, {cx + tw / 2, by - h + capH}});
  fillStroke(cr, cap, m.ink, m.rim);
}

void parchment(cairo_t* cr, double x, double y, double w, double h, const Sheet& s, Rng& rng) {
  cairo_rectangle(cr, x, y, w, h);
  fillGradientStroke(cr, linearGradient(x, 0, x + w, 0, {{0, s.dark}, {0.15, s.light}, {0.85, s.light}, {1, s.dark}}),
                     s.ink, 3);
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  for (int k = 0; k < int(h / 6); ++k) {  // the fibres of the sheet
    const double fy = y + rng.range(0, h);
    cairo_move_to(cr, x, fy);
    cairo_line_to(cr, x + w, fy + rng.range(-2, 2));
  }
  strokeColor(cr, s.fibre, 1);
  cairo_restore(cr);
  for (double ry : {y, y + h}) {
    roundedRect(cr, x - 8, ry - 9, w + 16, 18, 9);
    fillGradientStroke(cr, linearGradient(0, ry - 9, 0, ry + 9, {{0, s.light}, {0.5, s.roll}, {1, s.dark}}), s.ink, 3);
  }
}

}  // namespace orvanta::art
