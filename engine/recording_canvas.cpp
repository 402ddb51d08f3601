#include "engine/recording_canvas.h"

namespace orvanta::engine {

RecordingCanvas::RecordingCanvas(int width, int height) : width_(width), height_(height) {
  stack_.push_back(State{});
  ops_.reserve(256);
}

RecordedOp& RecordingCanvas::record(const char* kind) {
  RecordedOp& op = ops_.emplace_back();
  const State& s = stack_.back();
  op.kind = kind;
  op.transform = s.transform;
  op.opacity = s.opacity;
  op.clip = s.clip;
  op.depth = saveCount();
  return op;
}

void RecordingCanvas::intersectClip(Rect device) {
  auto& clip = stack_.back().clip;
  clip = clip ? clip->intersect(device) : device;
}

void RecordingCanvas::save() {
  record("save");
  stack_.push_back(stack_.back());
}

void RecordingCanvas::restore() {
  if (stack_.size() > 1) stack_.pop_back();
  record("restore");
}

void RecordingCanvas::saveLayer(std::optional<Rect> bounds, double opacity, BlendMode blend) {
  RecordedOp& op = record("saveLayer");
  op.layerBounds = bounds;
  op.layerOpacity = opacity;
  op.layerBlend = blend;
  if (bounds) op.rect = *bounds;
  stack_.push_back(stack_.back());
  stack_.back().opacity *= std::clamp(opacity, 0.0, 1.0);
  if (bounds) intersectClip(stack_.back().transform.mapRect(*bounds));
}

void RecordingCanvas::translate(double dx, double dy) {
  stack_.back().transform.translate(dx, dy);
  record("translate").rect = {dx, dy, 0, 0};
}

void RecordingCanvas::scale(double sx, double sy) {
  stack_.back().transform.scale(sx, sy);
  record("scale").rect = {sx, sy, 0, 0};
}

void RecordingCanvas::rotate(double radians) {
  stack_.back().transform.rotate(radians);
  record("rotate").radius = radians;
}

void RecordingCanvas::clipRect(Rect r, bool antiAlias) {
  intersectClip(stack_.back().transform.mapRect(r));
  RecordedOp& op = record("clipRect");
  op.rect = r;
  op.antiAlias = antiAlias;
}

void RecordingCanvas::clipRRect(Rect r, double radius, bool antiAlias) {
  intersectClip(stack_.back().transform.mapRect(r));
  RecordedOp& op = record("clipRRect");
  op.rect = r;
  op.radius = radius;
  op.antiAlias = antiAlias;
}

void RecordingCanvas::clipPath(const Path& p, bool antiAlias) {
  Rect b = p.bounds();
  intersectClip(stack_.back().transform.mapRect(b));
  RecordedOp& op = record("clipPath");
  op.rect = b;
  op.path = p;
  op.antiAlias = antiAlias;
}

void RecordingCanvas::drawRect(Rect r, const Paint& p) {
  RecordedOp& op = record("drawRect");
  op.rect = r;
  op.paint = p;
}

void RecordingCanvas::drawRRect(Rect r, double radius, const Paint& p) {
  RecordedOp& op = record("drawRRect");
  op.rect = r;
  op.radius = radius;
  op.paint = p;
}

void RecordingCanvas::drawCircle(Point c, double radius, const Paint& p) {
  RecordedOp& op = record("drawCircle");
  op.rect = {c.x - radius, c.y - radius, 2 * radius, 2 * radius};
  op.p1 = c;
  op.radius = radius;
  op.paint = p;
}

void RecordingCanvas::drawOval(Rect r, const Paint& p) {
  RecordedOp& op = record("drawOval");
  op.rect = r;
  op.paint = p;
}

void RecordingCanvas::drawLine(Point a, Point b, const Paint& p) {
  RecordedOp& op = record("drawLine");
  op.rect = Rect::ltrb(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
  op.p1 = a;
  op.p2 = b;
  op.paint = p;
}

void RecordingCanvas::drawPath(const Path& path, const Paint& p) {
  RecordedOp& op = record("drawPath");
  op.rect = path.bounds();
  op.path = path;
  op.paint = p;
}

void RecordingCanvas::drawImageRect(const Image& img, Rect src, Rect dst, const Paint& p) {
  RecordedOp& op = record("drawImageRect");
  op.rect = dst;
  op.src = src;
  op.image = img.name();
  op.imageWidth = img.width();
  op.imageHeight = img.height();
  op.paint = p;
}

void RecordingCanvas::drawText(const TextLayout& layout, Point origin) {
  RecordedOp& op = record("drawText");
  op.rect = {origin.x, origin.y, layout.size().width, layout.size().height};
  op.p1 = origin;
  op.text = layout.text();
  op.textStyle = layout.style();
  op.textOptions = layout.options();
  op.textSize = layout.size();
  op.paint.color = layout.style().color;
}

std::vector<const RecordedOp*> RecordingCanvas::opsOf(std::string_view kind) const {
  std::vector<const RecordedOp*> out;
  for (const RecordedOp& op : ops_)
    if (op.kind == kind) out.push_back(&op);
  return out;
}

int RecordingCanvas::indexOfImage(std::string_view name, int from) const {
  for (size_t i = size_t(std::max(from, 0)); i < ops_.size(); ++i)
    if (ops_[i].kind == "drawImageRect" && ops_[i].image == name) return int(i);
  return -1;
}

const RecordedOp* RecordingCanvas::findImage(std::string_view name) const {
  int i = indexOfImage(name);
  return i < 0 ? nullptr : &ops_[size_t(i)];
}

int RecordingCanvas::indexOfText(std::string_view contains, int from) const {
  for (size_t i = size_t(std::max(from, 0)); i < ops_.size(); ++i)
    if (ops_[i].kind == "drawText" && ops_[i].text.find(contains) != std::string::npos) return int(i);
  return -1;
}

const RecordedOp* RecordingCanvas::findText(std::string_view contains) const {
  int i = indexOfText(contains);
  return i < 0 ? nullptr : &ops_[size_t(i)];
}

std::vector<std::string> RecordingCanvas::imageNames() const {
  std::vector<std::string> out;
  for (const RecordedOp& op : ops_)
    if (op.kind == "drawImageRect") out.push_back(op.image);
  return out;
}

std::vector<std::string> RecordingCanvas::texts() const {
  std::vector<std::string> out;
  for (const RecordedOp& op : ops_)
    if (op.kind == "drawText") out.push_back(op.text);
  return out;
}

}  // namespace orvanta::engine
