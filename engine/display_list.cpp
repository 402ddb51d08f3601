#include "engine/display_list.h"

#include <cairo.h>

#include "engine/text.h"

namespace orvanta::engine {

DisplayList::~DisplayList() = default;

void DisplayList::reset(int width, int height) {
  width_ = width;
  height_ = height;
  saveCount_ = 1;
  ops_.clear();
  paints_.clear();
  paths_.clear();
  images_.clear();
  texts_.clear();
}

DisplayList::Op& DisplayList::push(Kind k) {
  Op& op = ops_.emplace_back();
  op.kind = k;
  return op;
}

int DisplayList::keepPaint(const Paint& p) {
  paints_.push_back(p);
  return int(paints_.size()) - 1;
}

void DisplayList::save() {
  push(Kind::save);
  ++saveCount_;
}

void DisplayList::restore() {
  if (saveCount_ <= 1) return;
  push(Kind::restore);
  --saveCount_;
}

void DisplayList::saveLayer(std::optional<Rect> bounds, double opacity, BlendMode blend) {
  Op& op = push(Kind::saveLayer);
  op.hasBounds = bounds.has_value();
  if (bounds) op.r = *bounds;
  op.a = opacity;
  op.blend = blend;
  ++saveCount_;
}

void DisplayList::translate(double dx, double dy) {
  Op& op = push(Kind::translate);
  op.a = dx, op.b = dy;
}
void DisplayList::scale(double sx, double sy) {
  Op& op = push(Kind::scale);
  op.a = sx, op.b = sy;
}
void DisplayList::rotate(double radians) { push(Kind::rotate).a = radians; }

void DisplayList::clipRect(Rect r, bool antiAlias) {
  Op& op = push(Kind::clipRect);
  op.r = r, op.antiAlias = antiAlias;
}
void DisplayList::clipRRect(Rect r, double radius, bool antiAlias) {
  Op& op = push(Kind::clipRRect);
  op.r = r, op.a = radius, op.antiAlias = antiAlias;
}
void DisplayList::clipPath(const Path& p, bool antiAlias) {
  paths_.push_back(p);
  Op& op = push(Kind::clipPath);
  op.path = int(paths_.size()) - 1, op.antiAlias = antiAlias;
}

void DisplayList::drawRect(Rect r, const Paint& p) {
  const int paint = keepPaint(p);
  Op& op = push(Kind::drawRect);
  op.r = r, op.paint = paint;
}
void DisplayList::drawRRect(Rect r, double radius, const Paint& p) {
  const int paint = keepPaint(p);
  Op& op = push(Kind::drawRRect);
  op.r = r, op.a = radius, op.paint = paint;
}
void DisplayList::drawCircle(Point c, double radius, const Paint& p) {
  const int paint = keepPaint(p);
  Op& op = push(Kind::drawCircle);
  op.p1 = c, op.a = radius, op.paint = paint;
}
void DisplayList::drawOval(Rect r, const Paint& p) {
  const int paint = keepPaint(p);
  Op& op = push(Kind::drawOval);
  op.r = r, op.paint = paint;
}
void DisplayList::drawLine(Point a, Point b, const Paint& p) {
  const int paint = keepPaint(p);
  Op& op = push(Kind::drawLine);
  op.p1 = a, op.p2 = b, op.paint = paint;
}
void DisplayList::drawPath(const Path& path, const Paint& p) {
  paths_.push_back(path);
  const int paint = keepPaint(p);
  Op& op = push(Kind::drawPath);
  op.path = int(paths_.size()) - 1, op.paint = paint;
}

void DisplayList::drawImageRect(const Image& img, Rect src, Rect dst, const Paint& p) {
  if (!img.surface()) return;
  // A picture of the painter's own (a snapshot made for this frame) may be gone before the list
  // is drawn: the list holds the pixels by their own reference. One holder per picture per list.
  if (images_.empty() || images_.back()->surface() != img.surface())
    images_.push_back(std::make_shared<const Image>(cairo_surface_reference(img.surface()), img.name()));
  const int paint = keepPaint(p);
  Op& op = push(Kind::drawImageRect);
  op.r = dst, op.src = src, op.paint = paint, op.object = int(images_.size()) - 1;
}

void DisplayList::drawText(const TextLayout& layout, Point origin) {
  if (!layout.native()) return;
  // The same text and style finds the same laid-out text (and its kept copies) again.
  texts_.push_back(std::make_shared<const TextLayout>(layout.text(), layout.style(), layout.options()));
  Op& op = push(Kind::drawText);
  op.p1 = origin, op.object = int(texts_.size()) - 1;
}

void DisplayList::replay(Canvas& onto) const {
  const int base = onto.saveCount();
  for (const Op& op : ops_) {
    switch (op.kind) {
      case Kind::save: onto.save(); break;
      case Kind::restore:
        if (onto.saveCount() > base) onto.restore();
        break;
      case Kind::saveLayer:
        onto.saveLayer(op.hasBounds ? std::optional<Rect>(op.r) : std::nullopt, op.a, op.blend);
        break;
      case Kind::translate: onto.translate(op.a, op.b); break;
      case Kind::scale: onto.scale(op.a, op.b); break;
      case Kind::rotate: onto.rotate(op.a); break;
      case Kind::clipRect: onto.clipRect(op.r, op.antiAlias); break;
      case Kind::clipRRect: onto.clipRRect(op.r, op.a, op.antiAlias); break;
      case Kind::clipPath: onto.clipPath(paths_[op.path], op.antiAlias); break;
      case Kind::drawRect: onto.drawRect(op.r, paints_[op.paint]); break;
      case Kind::drawRRect: onto.drawRRect(op.r, op.a, paints_[op.paint]); break;
      case Kind::drawCircle: onto.drawCircle(op.p1, op.a, paints_[op.paint]); break;
      case Kind::drawOval: onto.drawOval(op.r, paints_[op.paint]); break;
      case Kind::drawLine: onto.drawLine(op.p1, op.p2, paints_[op.paint]); break;
      case Kind::drawPath: onto.drawPath(paths_[op.path], paints_[op.paint]); break;
      case Kind::drawImageRect: onto.drawImageRect(*images_[op.object], op.src, op.r, paints_[op.paint]); break;
      case Kind::drawText: onto.drawText(*texts_[op.object], op.p1); break;
    }
  }
  onto.restoreToCount(base);
}

}  // namespace orvanta::engine
