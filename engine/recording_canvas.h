// A canvas that draws nothing and records every call, for tests of what a screen paints.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas.h"
#include "engine/text.h"

namespace orvanta::engine {

struct RecordedOp {
  // The call: "save", "restore", "saveLayer", "translate", "scale", "rotate", "clipRect",
  // "clipRRect", "clipPath", "drawRect", "drawRRect", "drawCircle", "drawOval", "drawLine",
  // "drawPath", "drawImageRect", "drawText".
  std::string kind;
  Affine transform;           // local -> device at the time of the call (after it for transforms)
  double opacity = 1;         // product of the opacities of the enclosing layers
  std::optional<Rect> clip;   // device bounding box of the effective clip; none: unclipped
  int depth = 1;              // saveCount() at the time of the call
  Paint paint;
  Rect rect;                  // the shape's rect (circle: its bounding box; line: its ends' box;
                              // path: its bounds; picture: dst; text: origin + measured size;
                              // saveLayer: bounds; translate/scale: (dx, dy) in x, y)
  Rect src;                   // drawImageRect: source rect in picture pixels
  double radius = 0;          // rounded rect corner, circle radius, rotate angle
  Point p1, p2;               // line ends; text origin in p1
  Path path;                  // drawPath, clipPath
  bool antiAlias = true;      // clips
  std::string image;          // drawImageRect: the picture's name
  int imageWidth = 0, imageHeight = 0;
  std::string text;           // drawText
  TextStyle textStyle;
  TextOptions textOptions;
  Size textSize;
  std::optional<Rect> layerBounds;  // saveLayer
  double layerOpacity = 1;
  BlendMode layerBlend = BlendMode::srcOver;

  // rect mapped to device coordinates (bounding box).
  Rect deviceRect() const { return transform.mapRect(rect); }
  // A local point mapped to device coordinates.
  Point toDevice(Point local) const { return transform.map(local); }
  // The paint's opacity times the layers' (what a pixel of it gets).
  double effectiveOpacity() const { return opacity * paint.color.a(); }
};

class RecordingCanvas : public Canvas {
 public:
  explicit RecordingCanvas(int width = 1280, int height = 720);

  int width() const override { return width_; }
  int height() const override { return height_; }

  void save() override;
  void restore() override;
  int saveCount() const override { return int(stack_.size()); }
  void saveLayer(std::optional<Rect> bounds, double opacity, BlendMode blend = BlendMode::srcOver) override;

  void translate(double dx, double dy) override;
  void scale(double sx, double sy) override;
  void rotate(double radians) override;

  void clipRect(Rect r, bool antiAlias = true) override;
  void clipRRect(Rect r, double radius, bool antiAlias = true) override;
  void clipPath(const Path& p, bool antiAlias = true) override;

  void drawRect(Rect r, const Paint& p) override;
  void drawRRect(Rect r, double radius, const Paint& p) override;
  void drawCircle(Point c, double radius, const Paint& p) override;
  void drawOval(Rect r, const Paint& p) override;
  void drawLine(Point a, Point b, const Paint& p) override;
  void drawPath(const Path& path, const Paint& p) override;
  void drawImageRect(const Image& img, Rect src, Rect dst, const Paint& p) override;
  void drawText(const TextLayout& layout, Point origin) override;

  // The current state.
  const Affine& transform() const { return stack_.back().transform; }
  double opacity() const { return stack_.back().opacity; }
  std::optional<Rect> clip() const { return stack_.back().clip; }

  const std::vector<RecordedOp>& ops() const { return ops_; }
  // Forgets the recorded ops (the state stays).
  void clearOps() { ops_.clear(); }
  // The ops of one kind, in order.
  std::vector<const RecordedOp*> opsOf(std::string_view kind) const;
  // Index in ops() of the first drawImageRect of a picture with this name; -1 when none.
  int indexOfImage(std::string_view name, int from = 0) const;
  // The first drawImageRect of a picture with this name; nullptr when none.
  const RecordedOp* findImage(std::string_view name) const;
  // Index of the first drawText whose text contains this; -1 when none.
  int indexOfText(std::string_view contains, int from = 0) const;
  const RecordedOp* findText(std::string_view contains) const;
  // Names of the pictures drawn, in order; the texts drawn, in order.
  std::vector<std::string> imageNames() const;
  std::vector<std::string> texts() const;

 private:
  struct State {
    Affine transform;
    double opacity = 1;
    std::optional<Rect> clip;
  };
  RecordedOp& record(const char* kind);
  void intersectClip(Rect device);

  int width_, height_;
  std::vector<State> stack_;
  std::vector<RecordedOp> ops_;
};

}  // namespace orvanta::engine
