// A canvas that keeps a frame's drawing as a list of calls, to be drawn later onto another canvas
// (on the raster canvas in bands, by several threads at once). The pictures and texts drawn are
// held by reference, so the list stays valid after the painters' own objects are gone.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/canvas.h"

namespace orvanta::engine {

class DisplayList : public Canvas {
 public:
  DisplayList(int width, int height) : width_(width), height_(height) {}
  ~DisplayList() override;

  int width() const override { return width_; }
  int height() const override { return height_; }

  void save() override;
  void restore() override;
  int saveCount() const override { return saveCount_; }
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

  // Forgets the calls (and the pictures and texts they hold) for a new frame of this size.
  void reset(int width, int height);
  size_t size() const { return ops_.size(); }
  // Where this frame's pixels can differ from those of the frame `before` recorded, in whole device
  // pixels within the frame: nothing when both lists make the same calls; the whole frame when a
  // difference cannot be bounded (another size, order of calls, transform, clip or layer, or a blend
  // that reaches outside its shape); else the union of the differing drawings' bounds in both.
  std::optional<Rect> changedArea(const DisplayList& before) const;
  // Makes the calls on `onto` in order (only reads the list: several threads may replay one list
  // at once, each onto its own canvas), and leaves its save count as it found it.
  void replay(Canvas& onto) const;

 private:
  enum class Kind : uint8_t {
    save, restore, saveLayer, translate, scale, rotate, clipRect, clipRRect, clipPath,
    drawRect, drawRRect, drawCircle, drawOval, drawLine, drawPath, drawImageRect, drawText
  };
  struct Op {
    Kind kind;
    bool antiAlias = true;
    BlendMode blend = BlendMode::srcOver;
    bool hasBounds = false;
    double a = 0, b = 0;  // translate/scale amounts, rotate angle, radius, layer opacity
    Rect r, src;
    Point p1, p2;
    int paint = -1;   // index into paints_
    int path = -1;    // index into paths_
    int object = -1;  // index into images_ or texts_
  };
  Op& push(Kind k);
  int keepPaint(const Paint& p);
  bool sameCall(const Op& a, const DisplayList& other, const Op& b) const;
  // A drawing call's reach in its own coordinates (strokes, blur, shadows and smoothing included).
  Rect reach(const Op& op) const;
  bool unboundedBlend() const;

  int width_, height_;
  int saveCount_ = 1;
  std::vector<Op> ops_;
  std::vector<Paint> paints_;
  std::vector<Path> paths_;
  std::vector<std::shared_ptr<const Image>> images_;
  std::vector<std::shared_ptr<const TextLayout>> texts_;
};

}  // namespace orvanta::engine
