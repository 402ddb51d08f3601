// The 2D canvas every screen and the scene painter draw on. Two backends: Cairo raster
// (engine/cairo_canvas.h) and a recording canvas for tests (engine/recording_canvas.h).
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/geometry.h"
#include "engine/image.h"

namespace orvanta::engine {

class TextLayout;

enum class BlendMode { srcOver, plus, srcATop, dstIn, multiply, screen, src, clear };
enum class FilterQuality { none, low, medium, high };
enum class PaintStyle { fill, stroke };
enum class StrokeCap { butt, round, square };
enum class StrokeJoin { miter, round, bevel };
enum class TileMode { clamp, repeat, mirror };

struct LinearGradient {
  Point from, to;
  std::vector<Color> colors;
  std::vector<double> stops;  // empty: evenly spread
  TileMode tile = TileMode::clamp;
  bool operator==(const LinearGradient&) const = default;
};

struct RadialGradient {
  Point center;
  double radius = 0;
  std::vector<Color> colors;
  std::vector<double> stops;
  TileMode tile = TileMode::clamp;
  bool operator==(const RadialGradient&) const = default;
};

using Shader = std::variant<std::monostate, LinearGradient, RadialGradient>;

struct Paint {
  Color color = Color(0xFF000000);
  PaintStyle style = PaintStyle::fill;
  double strokeWidth = 0;  // 0: hairline of 1 px
  StrokeCap cap = StrokeCap::butt;
  StrokeJoin join = StrokeJoin::miter;
  BlendMode blend = BlendMode::srcOver;
  FilterQuality filter = FilterQuality::none;
  bool antiAlias = true;
  double blurSigma = 0;  // Gaussian mask blur of the shape; 0: none
  Shader shader;         // replaces color (color's alpha still applies as opacity)
  bool operator==(const Paint&) const = default;

  static Paint fill(Color c) {
    Paint p;
    p.color = c;
    return p;
  }
  static Paint stroke(Color c, double width) {
    Paint p;
    p.color = c;
    p.style = PaintStyle::stroke;
    p.strokeWidth = width;
    return p;
  }
};

// A blur given as a radius (box shadows, text shadows) as the mask filter's sigma.
inline double blurRadiusToSigma(double radius) { return radius > 0 ? 0.57735 * radius + 0.5 : 0; }

class Path {
 public:
  enum class Verb { move, line, quad, cubic, close };
  struct Cmd {
    Verb verb;
    Point p[3];
    bool operator==(const Cmd&) const = default;
  };
  Path& moveTo(double x, double y);
  Path& lineTo(double x, double y);
  Path& quadTo(double cx, double cy, double x, double y);
  Path& cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
  Path& close();
  Path& addRect(Rect r);
  Path& addOval(Rect r);
  Path& addRRect(Rect r, double radius);
  // Arc of the ellipse inscribed in r, angles in radians, clockwise on screen (y down).
  Path& arcTo(Rect r, double startAngle, double sweepAngle, bool forceMoveTo);
  Path& addPolygon(const std::vector<Point>& pts, bool closed);
  bool evenOdd = false;
  const std::vector<Cmd>& cmds() const { return cmds_; }
  bool empty() const { return cmds_.empty(); }
  Rect bounds() const;
  bool operator==(const Path&) const = default;

 private:
  std::vector<Cmd> cmds_;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual int width() const = 0;
  virtual int height() const = 0;

  virtual void save() = 0;
  virtual void restore() = 0;
  virtual int saveCount() const = 0;  // 1 with nothing saved
  void restoreToCount(int count) {
    while (saveCount() > std::max(count, 1)) restore();
  }
  // A layer composited at restore() with opacity and blend mode; bounds limit its size.
  virtual void saveLayer(std::optional<Rect> bounds, double opacity, BlendMode blend = BlendMode::srcOver) = 0;

  virtual void translate(double dx, double dy) = 0;
  virtual void scale(double sx, double sy) = 0;
  virtual void rotate(double radians) = 0;

  virtual void clipRect(Rect r, bool antiAlias = true) = 0;
  virtual void clipRRect(Rect r, double radius, bool antiAlias = true) = 0;
  virtual void clipPath(const Path& p, bool antiAlias = true) = 0;

  virtual void drawRect(Rect r, const Paint& p) = 0;
  virtual void drawRRect(Rect r, double radius, const Paint& p) = 0;
  virtual void drawCircle(Point c, double radius, const Paint& p) = 0;
  virtual void drawOval(Rect r, const Paint& p) = 0;
  virtual void drawLine(Point a, Point b, const Paint& p) = 0;
  virtual void drawPath(const Path& path, const Paint& p) = 0;
  // src in picture pixels, dst in canvas units; paint supplies opacity (color alpha), blend, filter.
  virtual void drawImageRect(const Image& img, Rect src, Rect dst, const Paint& p) = 0;
  // Text laid out by TextLayout, its top-left at origin.
  virtual void drawText(const TextLayout& layout, Point origin) = 0;

  void drawImage(const Image& img, Rect dst, const Paint& p) {
    drawImageRect(img, Rect{0, 0, double(img.width()), double(img.height())}, dst, p);
  }
};

}  // namespace orvanta::engine
