#include "engine/canvas.h"

#include <cmath>
#include <limits>

namespace orvanta::engine {

namespace {

// Control point distance of a cubic approximating a quarter circle.
constexpr double kQuarterArc = 0.5522847498307936;

Point currentPoint(const std::vector<Path::Cmd>& cmds) {
  // After close the pen is back at the start of the subpath.
  for (size_t i = cmds.size(); i-- > 0;) {
    const Path::Cmd& c = cmds[i];
    switch (c.verb) {
      case Path::Verb::move:
      case Path::Verb::line: return c.p[0];
      case Path::Verb::quad: return c.p[1];
      case Path::Verb::cubic: return c.p[2];
      case Path::Verb::close:
        for (size_t j = i; j-- > 0;)
          if (cmds[j].verb == Path::Verb::move) return cmds[j].p[0];
        return {};
    }
  }
  return {};
}

struct Extent {
  double l = std::numeric_limits<double>::infinity(), t = l, r = -l, b = -l;
  void add(Point p) {
    l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
  }
};

// Roots in (0, 1) of the derivative of a 1D cubic with control values a, b, c, d.
template <class F>
void cubicExtrema(double a, double b, double c, double d, F&& f) {
  double A = -a + 3 * b - 3 * c + d, B = 2 * (a - 2 * b + c), C = b - a;
  auto emit = [&](double t) {
    if (t > 0 && t < 1) f(t);
  };
  if (std::abs(A) < 1e-12) {
    if (std::abs(B) > 1e-12) emit(-C / B);
    return;
  }
  double disc = B * B - 4 * A * C;
  if (disc < 0) return;
  double s = std::sqrt(disc);
  emit((-B + s) / (2 * A));
  emit((-B - s) / (2 * A));
}

Point cubicAt(Point p0, Point p1, Point p2, Point p3, double t) {
  double u = 1 - t;
  double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

}  // namespace

Path& Path::moveTo(double x, double y) {
  cmds_.push_back({Verb::move, {{x, y}, {}, {}}});
  return *this;
}

Path& Path::lineTo(double x, double y) {
  if (cmds_.empty()) return moveTo(x, y);
  cmds_.push_back({Verb::line, {{x, y}, {}, {}}});
  return *this;
}

Path& Path::quadTo(double cx, double cy, double x, double y) {
  if (cmds_.empty()) moveTo(cx, cy);
  cmds_.push_back({Verb::quad, {{cx, cy}, {x, y}, {}}});
  return *this;
}

Path& Path::cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
  if (cmds_.empty()) moveTo(c1x, c1y);
  cmds_.push_back({Verb::cubic, {{c1x, c1y}, {c2x, c2y}, {x, y}}});
  return *this;
}

Path& Path::close() {
  if (!cmds_.empty() && cmds_.back().verb != Verb::close) cmds_.push_back({Verb::close, {}});
  return *this;
}

Path& Path::addRect(Rect r) {
  moveTo(r.left(), r.top());
  lineTo(r.right(), r.top());
  lineTo(r.right(), r.bottom());
  lineTo(r.left(), r.bottom());
  return close();
}

Path& Path::addOval(Rect r) {
  arcTo(r, 0, 2 * M_PI, true);
  return close();
}

Path& Path::addRRect(Rect r, double radius) {
  double rad = std::clamp(radius, 0.0, std::min(std::abs(r.w), std::abs(r.h)) / 2);
  if (rad <= 0) return addRect(r);
  double k = rad * (1 - kQuarterArc);
  double l = r.left(), t = r.top(), R = r.right(), B = r.bottom();
  moveTo(l + rad, t);
  lineTo(R - rad, t);
  cubicTo(R - k, t, R, t + k, R, t + rad);
  lineTo(R, B - rad);
  cubicTo(R, B - k, R - k, B, R - rad, B);
  lineTo(l + rad, B);
  cubicTo(l + k, B, l, B - k, l, B - rad);
  lineTo(l, t + rad);
  cubicTo(l, t + k, l + k, t, l + rad, t);
  return close();
}

Path& Path::arcTo(Rect r, double startAngle, double sweepAngle, bool forceMoveTo) {
  Point c = r.center();
  double rx = r.w / 2, ry = r.h / 2;
  auto at = [&](double a) { return Point{c.x + rx * std::cos(a), c.y + ry * std::sin(a)}; };
  Point start = at(startAngle);
  if (forceMoveTo || cmds_.empty() || cmds_.back().verb == Verb::close) {
    moveTo(start.x, start.y);
  } else if (currentPoint(cmds_) != start) {
    lineTo(start.x, start.y);
  }
  if (sweepAngle == 0) return *this;
  sweepAngle = std::clamp(sweepAngle, -2 * M_PI, 2 * M_PI);
  // Pieces of at most a quarter turn, each one cubic.
  int n = std::max(1, int(std::ceil(std::abs(sweepAngle) / (M_PI / 2) - 1e-9)));
  double step = sweepAngle / n;
  double k = 4.0 / 3.0 * std::tan(step / 4);
  double a0 = startAngle;
  for (int i = 0; i < n; ++i) {
    double a1 = a0 + step;
    double c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
    cubicTo(c.x + rx * (c0 - k * s0), c.y + ry * (s0 + k * c0), c.x + rx * (c1 + k * s1),
            c.y + ry * (s1 - k * c1), c.x + rx * c1, c.y + ry * s1);
    a0 = a1;
  }
  return *this;
}

Path& Path::addPolygon(const std::vector<Point>& pts, bool closed) {
  if (pts.empty()) return *this;
  moveTo(pts[0].x, pts[0].y);
  for (size_t i = 1; i < pts.size(); ++i) lineTo(pts[i].x, pts[i].y);
  if (closed) close();
  return *this;
}

Rect Path::bounds() const {
  if (cmds_.empty()) return {};
  Extent e;
  Point pen, start;
  for (const Cmd& c : cmds_) {
    switch (c.verb) {
      case Verb::move:
        pen = start = c.p[0];
        e.add(pen);
        break;
      case Verb::line:
        pen = c.p[0];
        e.add(pen);
        break;
      case Verb::quad: {
        // As the equivalent cubic.
        Point c1 = pen + (c.p[0] - pen) * (2.0 / 3), c2 = c.p[1] + (c.p[0] - c.p[1]) * (2.0 / 3);
        Point p0 = pen;
        e.add(c.p[1]);
        cubicExtrema(p0.x, c1.x, c2.x, c.p[1].x, [&](double t) { e.add(cubicAt(p0, c1, c2, c.p[1], t)); });
        cubicExtrema(p0.y, c1.y, c2.y, c.p[1].y, [&](double t) { e.add(cubicAt(p0, c1, c2, c.p[1], t)); });
        pen = c.p[1];
        break;
      }
      case Verb::cubic: {
        Point p0 = pen;
        e.add(c.p[2]);
        cubicExtrema(p0.x, c.p[0].x, c.p[1].x, c.p[2].x,
                     [&](double t) { e.add(cubicAt(p0, c.p[0], c.p[1], c.p[2], t)); });
        cubicExtrema(p0.y, c.p[0].y, c.p[1].y, c.p[2].y,
                     [&](double t) { e.add(cubicAt(p0, c.p[0], c.p[1], c.p[2], t)); });
        pen = c.p[2];
        break;
      }
      case Verb::close: pen = start; break;
    }
  }
  return Rect::ltrb(e.l, e.t, e.r, e.b);
}

}  // namespace orvanta::engine
