#include "tools/art/kit/openings.h"

#include <algorithm>
#include <cmath>

namespace orvanta::art {

using namespace content_gen;

namespace {

struct Bounds {
  double x0, y0, x1, y1;
};

Bounds boundsOf(const Outline& o) {
  Bounds b{o.front().x, o.front().y, o.front().x, o.front().y};
  for (const Pt& p : o) {
    b.x0 = std::min(b.x0, p.x), b.x1 = std::max(b.x1, p.x);
    b.y0 = std::min(b.y0, p.y), b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

}  // namespace

void outlinePath(cairo_t* cr, const Outline& o) {
  if (o.empty()) return;
  cairo_move_to(cr, o.front().x, o.front().y);
  for (size_t i = 1; i < o.size(); ++i) cairo_line_to(cr, o[i].x, o[i].y);
  cairo_close_path(cr);
}

void darkOpening(cairo_t* cr, const Outline& o, Rgba deep, Rgba foot, Rgba ink, double rim) {
  if (o.empty()) return;
  const Bounds b = boundsOf(o);
  outlinePath(cr, o);
  fillGradientStroke(cr, linearGradient(0, b.y0, 0, b.y1, {{0, deep}, {0.55, deep}, {1, foot}}), ink, rim);
}

void archStones(cairo_t* cr, const Outline& o, double springY, double depth, Rgba lit, Rgba shade, Rgba ink,
                double rim) {
  if (o.size() < 3) return;
  Pt mid{0, 0};
  for (const Pt& p : o) mid.x += p.x / o.size(), mid.y += p.y / o.size();
  int k = 0;
  for (size_t i = 0; i < o.size(); ++i) {
    const Pt a = o[i], b = o[(i + 1) % o.size()];
    if (a.y > springY || b.y > springY) continue;
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    if (len <= 0) continue;
    Pt n{(b.y - a.y) / len, -(b.x - a.x) / len};
    const Pt half{(a.x + b.x) / 2, (a.y + b.y) / 2};
    if (n.x * (half.x - mid.x) + n.y * (half.y - mid.y) < 0) n = {-n.x, -n.y};
    const int stones = std::max(1, int(std::lround(len / 24)));
    for (int s = 0; s < stones; ++s, ++k) {
      const double t0 = double(s) / stones, t1 = double(s + 1) / stones;
      const Pt p0{a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0}, p1{a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1};
      cairo_move_to(cr, p0.x, p0.y);
      cairo_line_to(cr, p1.x, p1.y);
      cairo_line_to(cr, p1.x + n.x * depth, p1.y + n.y * depth);
      cairo_line_to(cr, p0.x + n.x * depth, p0.y + n.y * depth);
      cairo_close_path(cr);
      fillStroke(cr, k % 2 ? shade : lit, ink, rim);
    }
  }
}

void masonryMass(cairo_t* cr, const Outline& o, double course, Rgba lit, Rgba shade, Rgba joint, Rgba ink, double rim) {
  if (o.empty()) return;
  const Bounds b = boundsOf(o);
  outlinePath(cr, o);
  fillGradient(cr, linearGradient(b.x0, 0, b.x1, 0, {{0, lit}, {0.55, lit}, {1, shade}}));
  cairo_save(cr);
  outlinePath(cr, o);
  cairo_clip(cr);
  int row = 0;
  for (double y = b.y1 - course; y > b.y0; y -= course, ++row) {
    cairo_move_to(cr, b.x0, y);
    cairo_line_to(cr, b.x1, y);
    for (double x = b.x0 + (row % 2 ? course : 0); x < b.x1; x += 2 * course) {
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x, y + course);
    }
  }
  strokeColor(cr, joint, std::max(1.0, rim * 0.6));
  cairo_restore(cr);
  outlinePath(cr, o);
  strokeColor(cr, ink, rim);
}

}  // namespace orvanta::art
