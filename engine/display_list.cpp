#include "engine/display_list.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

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

bool DisplayList::sameCall(const Op& a, const DisplayList& other, const Op& b) const {
  if (a.kind != b.kind || a.antiAlias != b.antiAlias || a.blend != b.blend || a.hasBounds != b.hasBounds ||
      a.a != b.a || a.b != b.b || !(a.r == b.r) || !(a.src == b.src) || !(a.p1 == b.p1) || !(a.p2 == b.p2))
    return false;
  if ((a.paint < 0) != (b.paint < 0) || (a.paint >= 0 && !(paints_[a.paint] == other.paints_[b.paint]))) return false;
  if ((a.path < 0) != (b.path < 0) || (a.path >= 0 && !(paths_[a.path] == other.paths_[b.path]))) return false;
  if (a.kind == Kind::drawImageRect) return images_[a.object]->surface() == other.images_[b.object]->surface();
  if (a.kind == Kind::drawText) {
    const TextLayout& x = *texts_[a.object];
    const TextLayout& y = *other.texts_[b.object];
    return x.text() == y.text() && x.style() == y.style() && x.options() == y.options();
  }
  return true;
}

Rect DisplayList::reach(const Op& op) const {
  Rect r;
  switch (op.kind) {
    case Kind::drawRect:
    case Kind::drawRRect:
    case Kind::drawOval:
    case Kind::drawImageRect: r = op.r; break;
    case Kind::drawCircle: r = Rect::ltrb(op.p1.x - op.a, op.p1.y - op.a, op.p1.x + op.a, op.p1.y + op.a); break;
    case Kind::drawLine:
      r = Rect::ltrb(std::min(op.p1.x, op.p2.x), std::min(op.p1.y, op.p2.y), std::max(op.p1.x, op.p2.x),
                         std::max(op.p1.y, op.p2.y));
      break;
    case Kind::drawPath: r = paths_[op.path].bounds(); break;
    case Kind::drawText: {
      const TextLayout& t = *texts_[op.object];
      r = Rect{op.p1.x, op.p1.y, t.size().width, t.size().height};
      // Glyphs may overhang their box (italics, accents); shadows lie beside it.
      double grow = t.style().size * 0.5 + 2;
      for (const auto& sh : t.style().shadows)
        grow = std::max(grow, std::max(std::abs(sh.offset.x), std::abs(sh.offset.y)) + 3 * sh.blurRadius +
                                  t.style().size * 0.5 + 2);
      return r.inflated(grow);
    }
    default: return r;
  }
  double grow = 2;  // smoothing
  if (op.paint >= 0) {
    const Paint& p = paints_[op.paint];
    if (p.style == PaintStyle::stroke || op.kind == Kind::drawLine) {
      const double w = std::max(p.strokeWidth, 1.0);
      // A mitred corner reaches out up to the miter limit (10) times half the width.
      grow += p.join == StrokeJoin::miter ? 5 * w : w;
    }
    grow += 3 * p.blurSigma;
  }
  return r.inflated(grow);
}

bool DisplayList::unboundedBlend() const {
  auto unbounded = [](BlendMode b) { return b == BlendMode::dstIn || b == BlendMode::src || b == BlendMode::clear; };
  for (const Op& op : ops_)
    if (op.kind == Kind::saveLayer && unbounded(op.blend)) return true;
  for (const Paint& p : paints_)
    if (unbounded(p.blend)) return true;
  return false;
}

std::optional<Rect> DisplayList::changedArea(const DisplayList& before) const {
  const Rect whole{0, 0, double(width_), double(height_)};
  if (width_ != before.width_ || height_ != before.height_ || ops_.size() != before.ops_.size()) return whole;
  std::vector<Affine> stack{Affine{}};
  bool changed = false;
  double l = 0, t = 0, r = 0, b = 0;
  auto add = [&](const Rect& local) {
    if (!(local.w > 0) || !(local.h > 0)) return;
    const Rect d = stack.back().mapRect(local);
    if (!changed) l = d.x, t = d.y, r = d.right(), b = d.bottom(), changed = true;
    l = std::min(l, d.x), r = std::max(r, d.right()), t = std::min(t, d.y), b = std::max(b, d.bottom());
  };
  for (size_t i = 0; i < ops_.size(); ++i) {
    const Op& now = ops_[i];
    const Op& was = before.ops_[i];
    const bool same = sameCall(now, before, was);
    switch (now.kind) {
      case Kind::save:
      case Kind::saveLayer:
        if (!same) return whole;
        stack.push_back(stack.back());
        break;
      case Kind::restore:
        if (!same) return whole;
        if (stack.size() > 1) stack.pop_back();
        break;
      case Kind::translate:
      case Kind::scale:
      case Kind::rotate:
      case Kind::clipRect:
      case Kind::clipRRect:
      case Kind::clipPath:
        if (!same) return whole;
        if (now.kind == Kind::translate) stack.back().translate(now.a, now.b);
        if (now.kind == Kind::scale) stack.back().scale(now.a, now.b);
        if (now.kind == Kind::rotate) stack.back().rotate(now.a);
        break;
      default:
        if (same) break;
        if (was.kind != now.kind) return whole;
        add(reach(now));
        add(before.reach(was));
        // A scrolled scene differs from its first drawing on: the rest cannot make it larger.
        if (l <= 0 && t <= 0 && r >= whole.w && b >= whole.h) return whole;
    }
  }
  if (!changed) return std::nullopt;
  if (unboundedBlend() || before.unboundedBlend()) return whole;
  l = std::clamp(std::floor(l), 0.0, whole.w), r = std::clamp(std::ceil(r), 0.0, whole.w);
  t = std::clamp(std::floor(t), 0.0, whole.h), b = std::clamp(std::ceil(b), 0.0, whole.h);
  return Rect::ltrb(l, t, r, b);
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
