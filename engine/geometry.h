// Plain geometry and colour values shared by the canvas, the UI and the game.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace orvanta::engine {

struct Point {
  double x = 0, y = 0;
  Point operator+(Point o) const { return {x + o.x, y + o.y}; }
  Point operator-(Point o) const { return {x - o.x, y - o.y}; }
  Point operator*(double k) const { return {x * k, y * k}; }
  bool operator==(const Point&) const = default;
};

struct Size {
  double width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  bool operator==(const Size&) const = default;
};

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
  static Rect ltrb(double l, double t, double r, double b) { return {l, t, r - l, b - t}; }
  double left() const { return x; }
  double top() const { return y; }
  double right() const { return x + w; }
  double bottom() const { return y + h; }
  Point center() const { return {x + w / 2, y + h / 2}; }
  bool contains(Point p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  Rect translated(double dx, double dy) const { return {x + dx, y + dy, w, h}; }
  Rect inflated(double d) const { return {x - d, y - d, w + 2 * d, h + 2 * d}; }
  // The overlap of two rects; empty (w or h 0) when they do not overlap.
  Rect intersect(Rect o) const {
    double l = std::max(x, o.x), t = std::max(y, o.y);
    double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    return {l, t, std::max(0.0, r - l), std::max(0.0, b - t)};
  }
  bool isEmpty() const { return w <= 0 || h <= 0; }
  bool operator==(const Rect&) const = default;
};

// 0xAARRGGBB, not premultiplied.
struct Color {
  uint32_t argb = 0xFF000000;
  constexpr Color() = default;
  constexpr Color(uint32_t v) : argb(v) {}  // NOLINT: colours read best as hex literals
  constexpr double a() const { return ((argb >> 24) & 0xFF) / 255.0; }
  constexpr double r() const { return ((argb >> 16) & 0xFF) / 255.0; }
  constexpr double g() const { return ((argb >> 8) & 0xFF) / 255.0; }
  constexpr double b() const { return (argb & 0xFF) / 255.0; }
  constexpr uint8_t alpha8() const { return (argb >> 24) & 0xFF; }
  Color withOpacity(double o) const {
    uint32_t a = static_cast<uint32_t>(std::lround(std::clamp(o, 0.0, 1.0) * 255.0));
    return Color((argb & 0x00FFFFFF) | (a << 24));
  }
  Color withAlpha(uint8_t a) const { return Color((argb & 0x00FFFFFF) | (uint32_t(a) << 24)); }
  bool operator==(const Color&) const = default;
};

// Linear interpolation of two colours per channel (as the toolkit's colour lerp).
inline Color lerpColor(Color a, Color b, double t) {
  auto ch = [t](uint32_t x, uint32_t y) {
    double v = x + (double(y) - double(x)) * t;
    return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L));
  };
  uint32_t A = ch(a.argb >> 24 & 0xFF, b.argb >> 24 & 0xFF);
  uint32_t R = ch(a.argb >> 16 & 0xFF, b.argb >> 16 & 0xFF);
  uint32_t G = ch(a.argb >> 8 & 0xFF, b.argb >> 8 & 0xFF);
  uint32_t B = ch(a.argb & 0xFF, b.argb & 0xFF);
  return Color(A << 24 | R << 16 | G << 8 | B);
}

inline double lerp(double a, double b, double t) { return a + (b - a) * t; }

// An affine transform as the canvas keeps it: x' = xx*x + xy*y + x0, y' = yx*x + yy*y + y0
// (the field order of cairo_matrix_t). A negative xx with zero shear mirrors horizontally.
struct Affine {
  double xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;
  Point map(Point p) const { return {xx * p.x + xy * p.y + x0, yx * p.x + yy * p.y + y0}; }
  // Distances (no translation).
  Point mapVector(Point v) const { return {xx * v.x + xy * v.y, yx * v.x + yy * v.y}; }
  // Bounding box of the mapped corners.
  Rect mapRect(Rect r) const {
    Point a = map({r.left(), r.top()}), b = map({r.right(), r.top()});
    Point c = map({r.left(), r.bottom()}), d = map({r.right(), r.bottom()});
    double l = std::min({a.x, b.x, c.x, d.x}), t = std::min({a.y, b.y, c.y, d.y});
    double rr = std::max({a.x, b.x, c.x, d.x}), bb = std::max({a.y, b.y, c.y, d.y});
    return Rect::ltrb(l, t, rr, bb);
  }
  // The following ops apply in local coordinates, as the canvas's translate/scale/rotate do.
  Affine& translate(double dx, double dy) {
    x0 += xx * dx + xy * dy;
    y0 += yx * dx + yy * dy;
    return *this;
  }
  Affine& scale(double sx, double sy) {
    xx *= sx, yx *= sx, xy *= sy, yy *= sy;
    return *this;
  }
  Affine& rotate(double radians) {
    double c = std::cos(radians), s = std::sin(radians);
    Affine m = *this;
    xx = m.xx * c + m.xy * s, yx = m.yx * c + m.yy * s;
    xy = -m.xx * s + m.xy * c, yy = -m.yx * s + m.yy * c;
    return *this;
  }
  double determinant() const { return xx * yy - xy * yx; }
  bool operator==(const Affine&) const = default;
};

}  // namespace orvanta::engine
