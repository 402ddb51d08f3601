/*
 * Paints the shared shapes of the pictures with cairo and writes finished canvases to disk. The
 * output folder is one string for the whole program, so it has to be set before the first save;
 * sheet() then makes, paints and saves a canvas in one call. Most shapes put ink on the context at
 * once, but taperedCurve() only adds a path, which taperedLimb() fills and rims. Rocks and grass
 * draw from the caller's random generator, so the order of calls changes how they look.
 */
#include "tools/pictures/primal_kit.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace orvanta::content_gen::pictures {
namespace {
std::string gOut;
}  // namespace

void setImageFolder(const std::string& folder) { gOut = folder; }
const std::string& imageFolder() { return gOut; }
// Folder and name are joined as they are, so the folder must end with a slash: "out" and "pit.png"
// would give "outpit.png".
void save(Canvas& c, const std::string& name) { c.save(gOut + name); }

void sheet(const std::string& name, int n, int fw, int fh, const std::function<void(cairo_t*, int)>& draw) {
  Canvas c(n * fw, fh);
  for (int i = 0; i < n; ++i) {
    cairo_save(c.cr);
    cairo_translate(c.cr, i * fw, 0);
    cairo_rectangle(c.cr, 0, 0, fw, fh);
    cairo_clip(c.cr);
    cairo_new_path(c.cr);
    draw(c.cr, i);
    // Undoes both the shift and the clip. Clips intersect, so without this frame 1 would be cut
    // against frame 0's box and come out empty.
    cairo_restore(c.cr);
  }
  save(c, name);
}

void limb(cairo_t* cr, double x1, double y1, double x2, double y2, double w, Rgba color, double rim) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Ink goes first and the colour over it: w 10 and rim 2 give a 14 wide dark line with 2 showing
  // on each side.
  for (auto [c, width] : {std::pair{kInk, w + 2 * rim}, std::pair{color, w}}) {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    strokeColor(cr, c, width);
  }
}

void taperedLimb(cairo_t* cr, double x1, double y1, double x2, double y2, double w0, double w1, Rgba color,
                 double rim) {
  const Pt a{x1, y1}, e{x2, y2};
  // Control points at the thirds make the curve a straight line walked at even speed, so the width
  // shrinks evenly along it.
  const Pt c1{x1 + (x2 - x1) / 3, y1 + (y2 - y1) / 3}, c2{x1 + (x2 - x1) * 2 / 3, y1 + (y2 - y1) * 2 / 3};
  taperedCurve(cr, a, c1, c2, e, w0, w1);
  fillStroke(cr, color, kInk, 1.6 * rim);
}

Pt dirDown(double a) { return {std::sin(a), std::cos(a)}; }

// A flint head: see the header.
void spearHead(cairo_t* cr, Pt at, Pt d, double front, double half, double back, double rim) {
  // The side direction, d turned a quarter; a d that is not of unit length would stretch the whole
  // head.
  const Pt n{-d.y, d.x};
  polygon(cr, {{at.x + d.x * front, at.y + d.y * front},
               {at.x + n.x * half, at.y + n.y * half},
               {at.x - d.x * back, at.y - d.y * back},
               {at.x - n.x * half, at.y - n.y * half}});
  fillStroke(cr, kFlint, kInk, rim);
}

// A rough rock: a jittered closed outline with a light top and a dark bottom.
void rock(cairo_t* cr, Rng& rng, double cx, double by, double rw, double rh, Rgba base) {
  const int n = 14;
  std::vector<Pt> pts;
  for (int k = 0; k < n; ++k) {
    const double a = kPi + kPi * k / (n - 1);  // upper half, left to right
    const double j = rng.range(0.86, 1.08);
    pts.push_back({cx + std::cos(a) * rw * j, by + std::sin(a) * rh * j});
  }
  // The corners on the base line are not jittered, so closing the path gives a flat foot.
  cairo_move_to(cr, cx - rw, by);
  for (auto& p : pts) cairo_line_to(cr, p.x, p.y);
  cairo_line_to(cr, cx + rw, by);
  cairo_close_path(cr);
  const auto shade = linearGradient(
      0, by - rh, 0, by, {{0, mix(base, hex(0xFFFFFF), 0.25)}, {0.6, base}, {1, mix(base, hex(0x000000), 0.45)}});
  fillGradientStroke(cr, shade, kInk, std::max(2.0, rw * 0.04));
  // A crack.
  cairo_move_to(cr, cx + rng.range(-0.3, 0.1) * rw, by - rh * 0.8);
  cairo_line_to(cr, cx + rng.range(-0.1, 0.2) * rw, by - rh * 0.45);
  cairo_line_to(cr, cx + rng.range(0.0, 0.35) * rw, by - rh * 0.25);
  strokeColor(cr, mix(base, kInk, 0.6), std::max(1.5, rw * 0.025));
}

void grassTuft(cairo_t* cr, Rng& rng, double x, double y, double h, Rgba col) {
  for (int k = 0; k < 6; ++k) {
    const double a = rng.range(-0.6, 0.6), l = h * rng.range(0.6, 1.0);
    // Roots stand at fixed steps from x - 4 to x + 4 whatever h is, while the tips fan out from x.
    cairo_move_to(cr, x - 4 + k * 1.6, y);
    cairo_curve_to(cr, x + a * l * 0.3, y - l * 0.5, x + a * l * 0.8, y - l * 0.8, x + a * l, y - l);
    strokeColor(cr, mix(col, hex(0x000000), rng.range(0, 0.3)), 2.4);
  }
}


}  // namespace orvanta::content_gen::pictures

namespace orvanta::content_gen::pictures {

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
    // The direction comes from two points close by on the curve, clamped so that the ends use a
    // one-sided step.
    const Pt a = bezierAt(p0, c1, c2, p1, std::max(0.0, t - 0.01));
    const Pt b = bezierAt(p0, c1, c2, p1, std::min(1.0, t + 0.01));
    double dx = b.x - a.x, dy = b.y - a.y;
    // The floor avoids dividing by zero when all the points coincide.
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
  // Turning by falling angles takes the cap ahead of the tip: on a curve running right it goes
  // from below, through the right, to above.
  cairo_arc_negative(cr, e.x, e.y, w1 / 2, aL, aL - kPi);
  for (auto it = right.rbegin(); it != right.rend(); ++it) cairo_line_to(cr, it->x, it->y);
  const double aR = std::atan2(right[0].y - p0.y, right[0].x - p0.x);
  cairo_arc_negative(cr, p0.x, p0.y, w0 / 2, aR, aR - kPi);
  cairo_close_path(cr);
}

}  // namespace orvanta::content_gen::pictures
