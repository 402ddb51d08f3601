#include "tools/art/kit/strokes.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace orvanta::art {

using namespace content_gen;

void limb(cairo_t* cr, Pt a, Pt b, double w, Rgba color, double rim, Rgba ink) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (auto [c, width] : {std::pair{ink, w + 2 * rim}, std::pair{color, w}}) {
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    strokeColor(cr, c, width);
  }
}

void taperedLimb(cairo_t* cr, Pt a, Pt b, double w0, double w1, Rgba color, double rim, Rgba ink) {
  const Pt c1{a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3}, c2{a.x + (b.x - a.x) * 2 / 3, a.y + (b.y - a.y) * 2 / 3};
  taperedCurve(cr, a, c1, c2, b, w0, w1);
  fillStroke(cr, color, ink, 1.6 * rim);
}

Pt dirDown(double a) { return {std::sin(a), std::cos(a)}; }

Pt bezierAt(Pt p0, Pt c1, Pt c2, Pt p1, double t) {
  const double u = 1 - t;
  const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return {a * p0.x + b * c1.x + c * c2.x + d * p1.x, a * p0.y + b * c1.y + c * c2.y + d * p1.y};
}

void taperedCurve(cairo_t* cr, Pt p0, Pt c1, Pt c2, Pt p1, double w0, double w1) {
  constexpr int n = 24;
  std::vector<Pt> left, right;
  for (int k = 0; k <= n; ++k) {
    const double t = double(k) / n;
    const Pt a = bezierAt(p0, c1, c2, p1, std::max(0.0, t - 0.01));
    const Pt b = bezierAt(p0, c1, c2, p1, std::min(1.0, t + 0.01));
    double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::max(1e-9, std::hypot(dx, dy));
    dx /= len, dy /= len;
    const Pt m = bezierAt(p0, c1, c2, p1, t);
    const double h = (w0 + (w1 - w0) * t) / 2;
    left.push_back({m.x - dy * h, m.y + dx * h});
    right.push_back({m.x + dy * h, m.y - dx * h});
  }
  cairo_new_sub_path(cr);
  cairo_move_to(cr, left[0].x, left[0].y);
  for (const Pt& q : left) cairo_line_to(cr, q.x, q.y);
  // Round tip: an arc from the left edge round to the right edge at the end.
  const Pt e = bezierAt(p0, c1, c2, p1, 1);
  const double aL = std::atan2(left.back().y - e.y, left.back().x - e.x);
  cairo_arc_negative(cr, e.x, e.y, w1 / 2, aL, aL - kPi);
  for (auto it = right.rbegin(); it != right.rend(); ++it) cairo_line_to(cr, it->x, it->y);
  const double aR = std::atan2(right[0].y - p0.y, right[0].x - p0.x);
  cairo_arc_negative(cr, p0.x, p0.y, w0 / 2, aR, aR - kPi);
  cairo_close_path(cr);
}

void bladeHead(cairo_t* cr, Pt at, Pt d, double front, double half, double back, double rim, Rgba metal,
               Rgba ink) {
  const Pt n{-d.y, d.x};
  polygon(cr, {{at.x + d.x * front, at.y + d.y * front},
               {at.x + n.x * half, at.y + n.y * half},
               {at.x - d.x * back, at.y - d.y * back},
               {at.x - n.x * half, at.y - n.y * half}});
  fillStroke(cr, metal, ink, rim);
}

void hornPair(cairo_t* cr, double cx, const std::array<Pt, 7>& left, Rgba fill, double rim, Rgba ink) {
  for (double s : {1.0, -1.0}) {
    auto x = [&](int i) { return cx + s * (left[i].x - cx); };
    cairo_move_to(cr, x(0), left[0].y);
    cairo_curve_to(cr, x(1), left[1].y, x(2), left[2].y, x(3), left[3].y);
    cairo_curve_to(cr, x(4), left[4].y, x(5), left[5].y, x(6), left[6].y);
    fillStroke(cr, fill, ink, rim);
  }
}

void handPrint(cairo_t* cr, Pt at, double rx, double ry, double from, double to, double finger, Rgba color,
               Rgba ink) {
  setColor(cr, color);
  ellipse(cr, at.x, at.y, rx, ry);
  cairo_fill(cr);
  for (int f = 0; f < 5; ++f) {
    const double a = -2.4 + f * 0.45;
    limb(cr, {at.x + std::cos(a) * from, at.y + std::sin(a) * from}, {at.x + std::cos(a) * to, at.y + std::sin(a) * to},
         finger, color, 0, ink);
  }
}

void rays(cairo_t* cr, Pt c, int n, double r0, double r1, double w, Rgba color, double rim, Rgba ink) {
  for (int k = 0; k < n; ++k) {
    const double a = k * 2 * kPi / n;
    limb(cr, {c.x + std::cos(a) * r0, c.y + std::sin(a) * r0}, {c.x + std::cos(a) * r1, c.y + std::sin(a) * r1}, w,
         color, rim, ink);
  }
}

}  // namespace orvanta::art
