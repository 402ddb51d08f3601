#include "engine/cairo_canvas.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>

#include "engine/blur.h"
#include "engine/text.h"

namespace orvanta::engine {

namespace {

cairo_operator_t toCairo(BlendMode b) {
  switch (b) {
    case BlendMode::srcOver: return CAIRO_OPERATOR_OVER;
    case BlendMode::plus: return CAIRO_OPERATOR_ADD;
    case BlendMode::srcATop: return CAIRO_OPERATOR_ATOP;
    case BlendMode::dstIn: return CAIRO_OPERATOR_DEST_IN;
    case BlendMode::multiply: return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::screen: return CAIRO_OPERATOR_SCREEN;
    case BlendMode::src: return CAIRO_OPERATOR_SOURCE;
    case BlendMode::clear: return CAIRO_OPERATOR_CLEAR;
  }
  return CAIRO_OPERATOR_OVER;
}

// Cairo lets these change pixels outside the shape (anywhere in the clip); the canvas keeps every
// mode to the shape's coverage, so these are drawn through a clip of the shape.
bool unbounded(BlendMode b) { return b == BlendMode::dstIn; }

cairo_extend_t toCairo(TileMode t) {
  switch (t) {
    case TileMode::clamp: return CAIRO_EXTEND_PAD;
    case TileMode::repeat: return CAIRO_EXTEND_REPEAT;
    case TileMode::mirror: return CAIRO_EXTEND_REFLECT;
  }
  return CAIRO_EXTEND_PAD;
}

cairo_filter_t toCairo(FilterQuality q) {
  // Never GOOD/BEST here: they cost far too much per frame on down-scaled pictures.
  switch (q) {
    case FilterQuality::none: return CAIRO_FILTER_NEAREST;
    case FilterQuality::low: return CAIRO_FILTER_FAST;
    case FilterQuality::medium:
    case FilterQuality::high: return CAIRO_FILTER_BILINEAR;
  }
  return CAIRO_FILTER_NEAREST;
}

Rect sorted(Rect r) {
  if (r.w < 0) r.x += r.w, r.w = -r.w;
  if (r.h < 0) r.y += r.h, r.h = -r.h;
  return r;
}

void appendRRect(cairo_t* cr, Rect r, double radius) {
  r = sorted(r);
  double rad = std::clamp(radius, 0.0, std::min(r.w, r.h) / 2);
  if (rad <= 0) {
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    return;
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, r.right() - rad, r.top() + rad, rad, -M_PI / 2, 0);
  cairo_arc(cr, r.right() - rad, r.bottom() - rad, rad, 0, M_PI / 2);
  cairo_arc(cr, r.left() + rad, r.bottom() - rad, rad, M_PI / 2, M_PI);
  cairo_arc(cr, r.left() + rad, r.top() + rad, rad, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void appendOval(cairo_t* cr, Rect r) {
  r = sorted(r);
  if (r.w <= 0 || r.h <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, r.center().x, r.center().y);
  cairo_scale(cr, r.w / 2, r.h / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void appendPath(cairo_t* cr, const Path& path) {
  Point pen, start;
  for (const Path::Cmd& c : path.cmds()) {
    switch (c.verb) {
      case Path::Verb::move:
        cairo_move_to(cr, c.p[0].x, c.p[0].y);
        pen = start = c.p[0];
        break;
      case Path::Verb::line:
        cairo_line_to(cr, c.p[0].x, c.p[0].y);
        pen = c.p[0];
        break;
      case Path::Verb::quad: {
        Point c1 = pen + (c.p[0] - pen) * (2.0 / 3), c2 = c.p[1] + (c.p[0] - c.p[1]) * (2.0 / 3);
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, c.p[1].x, c.p[1].y);
        pen = c.p[1];
        break;
      }
      case Path::Verb::cubic:
        cairo_curve_to(cr, c.p[0].x, c.p[0].y, c.p[1].x, c.p[1].y, c.p[2].x, c.p[2].y);
        pen = c.p[2];
        break;
      case Path::Verb::close:
        cairo_close_path(cr);
        pen = start;
        break;
    }
  }
}

void setAntialias(cairo_t* cr, bool on) { cairo_set_antialias(cr, on ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE); }

double ctmScale(cairo_t* cr) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  return std::sqrt(std::abs(m.xx * m.yy - m.xy * m.yx));
}

// A user-space box as a device-space bounding box.
Rect toDevice(cairo_t* cr, double x1, double y1, double x2, double y2) {
  double xs[4] = {x1, x2, x1, x2}, ys[4] = {y1, y1, y2, y2};
  double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
  for (int i = 0; i < 4; ++i) {
    cairo_user_to_device(cr, &xs[i], &ys[i]);
    l = std::min(l, xs[i]), t = std::min(t, ys[i]), r = std::max(r, xs[i]), b = std::max(b, ys[i]);
  }
  return Rect::ltrb(l, t, r, b);
}

void addStops(cairo_pattern_t* pat, const std::vector<Color>& colors, const std::vector<double>& stops, double alpha) {
  size_t n = colors.size();
  bool given = stops.size() == n;
  for (size_t i = 0; i < n; ++i) {
    double at = given ? stops[i] : (n == 1 ? 0.0 : double(i) / double(n - 1));
    const Color& c = colors[i];
    cairo_pattern_add_color_stop_rgba(pat, std::clamp(at, 0.0, 1.0), c.r(), c.g(), c.b(), c.a() * alpha);
  }
}

}  // namespace

int blurCell(double sigma) {
  // Four cells per sigma keep the coarse mask within a few levels of the full-size one.
  if (!(sigma > 0) || !std::isfinite(sigma)) return 1;
  return int(std::clamp(std::floor(sigma / 3), 1.0, double(kMaxBlurCell)));
}

CairoCanvas::CairoCanvas(int width, int height)
    : CairoCanvas(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 0), std::max(height, 0))) {
  cairo_surface_destroy(surface_);  // the delegated constructor took its own reference
}

CairoCanvas::CairoCanvas(cairo_surface_t* surface)
    : surface_(cairo_surface_reference(surface)),
      cr_(cairo_create(surface)),
      width_(cairo_image_surface_get_width(surface)),
      height_(cairo_image_surface_get_height(surface)) {
  cairo_set_miter_limit(cr_, 4);
}

CairoCanvas::~CairoCanvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void CairoCanvas::save() {
  cairo_save(cr_);
  stack_.push_back({false, 1, BlendMode::srcOver});
}

void CairoCanvas::restore() {
  if (stack_.empty()) return;
  Saved s = stack_.back();
  stack_.pop_back();
  if (s.layer) {
    cairo_pop_group_to_source(cr_);
    cairo_set_operator(cr_, toCairo(s.blend));
    if (s.opacity >= 1)
      cairo_paint(cr_);
    else
      cairo_paint_with_alpha(cr_, std::max(s.opacity, 0.0));
  }
  cairo_restore(cr_);
}

void CairoCanvas::saveLayer(std::optional<Rect> bounds, double opacity, BlendMode blend) {
  cairo_save(cr_);
  if (bounds) {
    // The group is only as large as the clip, so the bounds keep the layer small.
    Rect b = sorted(*bounds);
    cairo_rectangle(cr_, b.x, b.y, b.w, b.h);
    cairo_clip(cr_);
  }
  cairo_push_group(cr_);
  stack_.push_back({true, std::clamp(opacity, 0.0, 1.0), blend});
}

void CairoCanvas::translate(double dx, double dy) { cairo_translate(cr_, dx, dy); }
void CairoCanvas::scale(double sx, double sy) {
  if (sx != 0 && sy != 0) cairo_scale(cr_, sx, sy);
}
void CairoCanvas::rotate(double radians) { cairo_rotate(cr_, radians); }

void CairoCanvas::clipRect(Rect r, bool antiAlias) {
  r = sorted(r);
  setAntialias(cr_, antiAlias);
  cairo_rectangle(cr_, r.x, r.y, r.w, r.h);
  cairo_clip(cr_);
}

void CairoCanvas::clipRRect(Rect r, double radius, bool antiAlias) {
  setAntialias(cr_, antiAlias);
  appendRRect(cr_, r, radius);
  cairo_clip(cr_);
}

void CairoCanvas::clipPath(const Path& p, bool antiAlias) {
  setAntialias(cr_, antiAlias);
  cairo_set_fill_rule(cr_, p.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  cairo_new_path(cr_);
  appendPath(cr_, p);
  cairo_clip(cr_);
}

void CairoCanvas::setSource(const Paint& p) {
  double alpha = p.color.a();
  const std::vector<Color>* colors = nullptr;
  cairo_pattern_t* pat = nullptr;
  if (auto* lg = std::get_if<LinearGradient>(&p.shader); lg && lg->colors.size() > 1) {
    pat = cairo_pattern_create_linear(lg->from.x, lg->from.y, lg->to.x, lg->to.y);
    addStops(pat, lg->colors, lg->stops, alpha);
    cairo_pattern_set_extend(pat, toCairo(lg->tile));
  } else if (auto* rg = std::get_if<RadialGradient>(&p.shader); rg && rg->colors.size() > 1 && rg->radius > 0) {
    pat = cairo_pattern_create_radial(rg->center.x, rg->center.y, 0, rg->center.x, rg->center.y, rg->radius);
    addStops(pat, rg->colors, rg->stops, alpha);
    cairo_pattern_set_extend(pat, toCairo(rg->tile));
  } else if (lg) {
    colors = &lg->colors;
  } else if (rg) {
    colors = &rg->colors;
  }
  if (pat) {
    cairo_set_source(cr_, pat);
    cairo_pattern_destroy(pat);
    return;
  }
  // A one-colour (or degenerate) gradient paints its last colour.
  Color c = colors && !colors->empty() ? colors->back() : p.color.withAlpha(255);
  cairo_set_source_rgba(cr_, c.r(), c.g(), c.b(), c.a() * alpha);
}

static void applyStroke(cairo_t* cr, const Paint& p) {
  double w = p.strokeWidth;
  if (w <= 0) {
    double s = ctmScale(cr);
    w = s > 0 ? 1 / s : 1;  // hairline: one device pixel
  }
  cairo_set_line_width(cr, w);
  switch (p.cap) {
    case StrokeCap::butt: cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT); break;
    case StrokeCap::round: cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND); break;
    case StrokeCap::square: cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE); break;
  }
  switch (p.join) {
    case StrokeJoin::miter: cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER); break;
    case StrokeJoin::round: cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND); break;
    case StrokeJoin::bevel: cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL); break;
  }
  cairo_set_miter_limit(cr, 4);
}

void CairoCanvas::setStroke(const Paint& p) { applyStroke(cr_, p); }

namespace {
// Masks kept at most, the largest kept (bytes), and the keys of recent masks remembered.
constexpr size_t kKeptMasks = 8;
constexpr size_t kMaxKeptMaskBytes = size_t(1) << 20;
constexpr size_t kRecentMasks = 64;
}  // namespace

template <class Render>
void CairoCanvas::drawBlurred(Rect dev, double sigma, Render&& render, const BlurKey* shapeKey) {
  // The caller has set source and operator. The mask covers the shape + 3 sigma, cut to the clip.
  double pad = std::ceil(3 * sigma);
  double cx1, cy1, cx2, cy2;
  cairo_clip_extents(cr_, &cx1, &cy1, &cx2, &cy2);
  Rect clip = toDevice(cr_, cx1, cy1, cx2, cy2).inflated(pad);
  Rect region = dev.inflated(pad).intersect(clip);
  if (region.isEmpty()) return;
  // A wide blur leaves no detail finer than a fraction of sigma, so its mask is drawn and blurred
  // on a coarser grid, then stretched smoothly over the region.
  const int cell = blurCell(sigma);
  const int rx = int(std::floor(region.left())), ry = int(std::floor(region.top()));
  const int fullW = int(std::ceil(region.right())) - rx, fullH = int(std::ceil(region.bottom())) - ry;
  if (fullW <= 0 || fullH <= 0) return;
  const int w = (fullW + cell - 1) / cell, h = (fullH + cell - 1) / cell;
  // The same shape, transform, blur and mask grid as a kept mask: the same mask bits.
  std::optional<BlurKey> key;
  if (shapeKey) {
    key = *shapeKey;
    cairo_matrix_t ctm;
    cairo_get_matrix(cr_, &ctm);
    key->xx = ctm.xx, key->yx = ctm.yx, key->xy = ctm.xy, key->yy = ctm.yy;
    key->x0 = ctm.x0 - rx, key->y0 = ctm.y0 - ry;
    key->sigma = sigma, key->cell = cell, key->width = fullW, key->height = fullH;
    for (KeptMask& kept : keptMasks_)
      if (kept.key == *key) {
        kept.used = ++maskUses_;
        paintMask(kept.plane.data(), kept.stride, rx, ry, fullW, fullH);
        return;
      }
  }

  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, w);
  const size_t bytes = size_t(stride) * size_t(h);
  if (blurA_.size() < bytes) blurA_.resize(bytes), blurB_.resize(bytes);
  std::memset(blurA_.data(), 0, bytes);

  cairo_surface_t* coarse = cairo_image_surface_create_for_data(blurA_.data(), CAIRO_FORMAT_A8, w, h, stride);
  cairo_t* m = cairo_create(coarse);
  cairo_matrix_t ctm, shrink;
  cairo_get_matrix(cr_, &ctm);
  ctm.x0 -= rx;
  ctm.y0 -= ry;
  cairo_matrix_init_scale(&shrink, 1.0 / cell, 1.0 / cell);
  cairo_matrix_multiply(&ctm, &ctm, &shrink);
  cairo_set_matrix(m, &ctm);
  cairo_set_antialias(m, cairo_get_antialias(cr_));
  render(m);
  cairo_destroy(m);
  cairo_surface_flush(coarse);
  cairo_surface_destroy(coarse);
  blur::gaussianA8(blurA_.data(), blurB_.data(), w, h, stride, sigma / cell);

  uint8_t* plane = blurA_.data();
  int planeStride = stride;
  if (cell > 1) {
    planeStride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, fullW);
    const size_t fullBytes = size_t(planeStride) * size_t(fullH);
    if (blurFull_.size() < fullBytes) blurFull_.resize(fullBytes);
    blur::stretchA8(blurA_.data(), w, h, stride, blurFull_.data(), fullW, fullH, planeStride, cell, blurRows_);
    plane = blurFull_.data();
  }
  if (key) {
    // Kept only when asked for again: most blurred shapes (smoke, sparks) move on every frame.
    const size_t planeBytes = size_t(planeStride) * size_t(fullH);
    const bool recent = std::find(recentMasks_.begin(), recentMasks_.end(), *key) != recentMasks_.end();
    if (recent && planeBytes <= kMaxKeptMaskBytes) {
      KeptMask* slot = nullptr;
      if (keptMasks_.size() < kKeptMasks) {
        slot = &keptMasks_.emplace_back();
      } else {
        slot = &*std::min_element(keptMasks_.begin(), keptMasks_.end(),
                                  [](const KeptMask& a, const KeptMask& b) { return a.used < b.used; });
      }
      slot->key = *key;
      slot->plane.assign(plane, plane + planeBytes);
      slot->stride = planeStride;
      slot->used = ++maskUses_;
    } else if (!recent) {
      if (recentMasks_.size() < kRecentMasks) recentMasks_.push_back(*key);
      else recentMasks_[nextRecent_] = *key;
      nextRecent_ = (nextRecent_ + 1) % kRecentMasks;
    }
  }
  paintMask(plane, planeStride, rx, ry, fullW, fullH);
}

void CairoCanvas::paintMask(uint8_t* plane, int stride, int x, int y, int width, int height) {
  cairo_surface_t* mask = cairo_image_surface_create_for_data(plane, CAIRO_FORMAT_A8, width, height, stride);
  cairo_save(cr_);
  cairo_identity_matrix(cr_);
  if (cairo_get_operator(cr_) == CAIRO_OPERATOR_DEST_IN) {
    cairo_rectangle(cr_, x, y, width, height);
    cairo_clip(cr_);
  }
  cairo_mask_surface(cr_, mask, x, y);
  cairo_restore(cr_);
  cairo_surface_destroy(mask);
}

template <class Build>
void CairoCanvas::drawShape(const Paint& p, bool strokeOnly, Build&& build, const Shape* shape) {
  bool stroke = strokeOnly || p.style == PaintStyle::stroke;
  // Transparent paint changes nothing in the modes that keep the destination where the source is 0.
  if (p.color.alpha8() == 0 && p.blend != BlendMode::src && p.blend != BlendMode::dstIn &&
      p.blend != BlendMode::clear)
    return;
  cairo_t* cr = cr_;
  setAntialias(cr, p.antiAlias);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  if (stroke) setStroke(p);
  cairo_new_path(cr);

  if (p.blurSigma > 0) {
    build(cr);
    double x1, y1, x2, y2;
    if (stroke)
      cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
    else
      cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    cairo_fill_rule_t rule = cairo_get_fill_rule(cr);
    cairo_new_path(cr);
    if (x2 <= x1 || y2 <= y1) return;
    setSource(p);
    cairo_set_operator(cr, toCairo(p.blend));
    std::optional<BlurKey> key;
    if (shape && rule == CAIRO_FILL_RULE_WINDING) {
      key.emplace();
      key->shape = *shape;
      key->stroke = stroke;
      key->antiAlias = p.antiAlias;
      if (stroke) {
        key->strokeWidth = cairo_get_line_width(cr);
        key->cap = int(p.cap), key->join = int(p.join);
      }
    }
    drawBlurred(
        toDevice(cr, x1, y1, x2, y2), p.blurSigma * ctmScale(cr),
        [&](cairo_t* m) {
          cairo_set_fill_rule(m, rule);
          if (stroke) applyStroke(m, p);
          build(m);
          if (stroke)
            cairo_stroke(m);
          else
            cairo_fill(m);
        },
        key ? &*key : nullptr);
    return;
  }

  setSource(p);
  cairo_set_operator(cr, toCairo(p.blend));
  build(cr);
  if (!unbounded(p.blend)) {
    if (stroke)
      cairo_stroke(cr);
    else
      cairo_fill(cr);
    return;
  }
  cairo_save(cr);
  if (stroke) {
    double x1, y1, x2, y2;
    cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
    cairo_new_path(cr);
    cairo_rectangle(cr, x1, y1, x2 - x1, y2 - y1);
  }
  cairo_clip(cr);
  cairo_paint(cr);
  cairo_restore(cr);
}

void CairoCanvas::drawRect(Rect r, const Paint& p) {
  r = sorted(r);
  const Shape shape{1, r, 0};
  drawShape(p, false, [r](cairo_t* cr) { cairo_rectangle(cr, r.x, r.y, r.w, r.h); }, &shape);
}

void CairoCanvas::drawRRect(Rect r, double radius, const Paint& p) {
  const Shape shape{2, r, radius};
  drawShape(p, false, [r, radius](cairo_t* cr) { appendRRect(cr, r, radius); }, &shape);
}

void CairoCanvas::drawCircle(Point c, double radius, const Paint& p) {
  if (radius <= 0) return;
  const Shape shape{3, Rect{c.x, c.y, 0, 0}, radius};
  drawShape(
      p, false,
      [c, radius](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, c.x, c.y, radius, 0, 2 * M_PI);
        cairo_close_path(cr);
      },
      &shape);
}

void CairoCanvas::drawOval(Rect r, const Paint& p) {
  const Shape shape{4, r, 0};
  drawShape(p, false, [r](cairo_t* cr) { appendOval(cr, r); }, &shape);
}

void CairoCanvas::drawLine(Point a, Point b, const Paint& p) {
  drawShape(p, true, [a, b](cairo_t* cr) {
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
  });
}

void CairoCanvas::drawPath(const Path& path, const Paint& p) {
  if (path.empty()) return;
  drawShape(p, false, [&path](cairo_t* cr) {
    if (path.evenOdd) cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    appendPath(cr, path);
  });
}

namespace {

// What is kept with pictures and texts (values found once, scaled copies, text copies) is
// shared by every canvas, and canvases drawing bands of one frame run on several threads.
std::mutex gKeptMutex;
// Text is laid out and drawn by one thread at a time: a laid-out text is shared between canvases.
std::mutex gTextMutex;

// A value found once for a picture and kept with its surface, which frees it.
template <class T, class Find>
T keptWithPicture(cairo_surface_t* picture, const cairo_user_data_key_t* key, Find&& find) {
  std::lock_guard lock(gKeptMutex);
  if (auto* known = static_cast<T*>(cairo_surface_get_user_data(picture, key))) return *known;
  T value = find();
  auto* made = new T(value);
  if (cairo_surface_set_user_data(picture, key, made, [](void* d) { delete static_cast<T*>(d); }) != CAIRO_STATUS_SUCCESS)
    delete made;
  return value;
}

// Whether every pixel of row y (w pixels of an ARGB32 plane) is opaque.
bool rowOpaque(const uint8_t* data, int stride, int y, int w) {
  const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
  for (int x = 0; x < w; ++x)
    if ((row[x] >> 24) != 0xFF) return false;
  return true;
}

std::atomic<size_t> gKeptCopyBytes{0};
std::atomic<size_t> gKeptCopyBudget{size_t(256) << 20};

size_t surfaceBytes(cairo_surface_t* s) {
  return size_t(cairo_image_surface_get_stride(s)) * size_t(cairo_image_surface_get_height(s));
}

// Whether a copy of `bytes` fits the budget; if so they are counted.
bool reserveCopy(size_t bytes) {
  size_t now = gKeptCopyBytes.load();
  do {
    if (bytes > gKeptCopyBudget.load() || now > gKeptCopyBudget.load() - bytes) return false;
  } while (!gKeptCopyBytes.compare_exchange_weak(now, now + bytes));
  return true;
}

// A kept copy given up: its bytes return to the budget.
void dropCopy(cairo_surface_t*& copy) {
  if (!copy) return;
  gKeptCopyBytes -= surfaceBytes(copy);
  cairo_surface_destroy(copy);
  copy = nullptr;
}

// A copy counted against the budget, or none when it does not fit or could not be made.
cairo_surface_t* keptCopySurface(cairo_format_t format, int w, int h) {
  const size_t bytes = size_t(cairo_format_stride_for_width(format, w)) * size_t(h);
  if (!reserveCopy(bytes)) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(format, w, h);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    gKeptCopyBytes -= bytes;
    return nullptr;
  }
  return s;
}

}  // namespace

size_t keptCopyBytes() { return gKeptCopyBytes.load(); }

void setKeptCopyBudget(size_t bytes) { gKeptCopyBudget = bytes; }

namespace {

// A picture drawn again and again at one size and place within a device pixel is scaled once and
// then copied: scaling on every frame costs several times a plain copy. Each picture keeps its
// copies as user data of its surface, so they go with it.
constexpr int kScaledCopySlots = 2;
// Smaller pictures scale about as fast as they copy; larger copies would cost too much memory.
constexpr double kMinScaledCopyPixels = 16384;
constexpr double kMaxScaledCopyPixels = 3840.0 * 2160.0;

// The part `src` drawn width x height device pixels large with its top left corner at (phaseX,
// phaseY) of a copy of whole pixels (the fraction of a pixel the draw starts at). A draw that
// starts between pixels keeps its copy for its own place (atX, atY on the axes it does so): the
// same picture drawn at many places of one phase in a frame, as a row of sprites under a moving
// camera, would otherwise make a copy on every frame for nothing.
struct ScaledKey {
  Rect src;
  double width = 0, height = 0, phaseX = 0, phaseY = 0, atX = 0, atY = 0;
  cairo_filter_t filter = CAIRO_FILTER_NEAREST;
  bool antiAlias = true;
  int copyWidth() const { return int(std::ceil(phaseX + width - 1e-7)); }
  int copyHeight() const { return int(std::ceil(phaseY + height - 1e-7)); }
  bool operator==(const ScaledKey& o) const {
    return src.x == o.src.x && src.y == o.src.y && src.w == o.src.w && src.h == o.src.h && width == o.width &&
           height == o.height && phaseX == o.phaseX && phaseY == o.phaseY && atX == o.atX && atY == o.atY &&
           filter == o.filter &&
           antiAlias == o.antiAlias;
  }
};

struct ScaledCopies {
  struct Slot {
    ScaledKey key;
    bool used = false;
    cairo_surface_t* copy = nullptr;  // made the second time the key is asked for
  };
  Slot slots[kScaledCopySlots];
  int next = 0;
  ~ScaledCopies() {
    for (Slot& s : slots) dropCopy(s.copy);
  }
};

const cairo_user_data_key_t kScaledCopiesKey{};

// The picture's part `src` scaled and placed exactly as a direct draw samples it and covers the
// pixels along its edges. A copy without a transparent pixel is kept without alpha, so drawing it
// is a plain copy.
cairo_surface_t* makeScaledCopy(cairo_surface_t* picture, const ScaledKey& k) {
  const int cw = k.copyWidth(), ch = k.copyHeight();
  cairo_surface_t* argb = keptCopySurface(CAIRO_FORMAT_ARGB32, cw, ch);
  if (!argb) return nullptr;
  cairo_t* cr = cairo_create(argb);
  cairo_pattern_t* pat = cairo_pattern_create_for_surface(picture);
  cairo_matrix_t m;
  const double sx = k.src.w / k.width, sy = k.src.h / k.height;
  cairo_matrix_init(&m, sx, 0, 0, sy, k.src.x - k.phaseX * sx, k.src.y - k.phaseY * sy);
  cairo_pattern_set_matrix(pat, &m);
  cairo_pattern_set_filter(pat, k.filter);
  cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
  cairo_set_source(cr, pat);
  cairo_pattern_destroy(pat);
  setAntialias(cr, k.antiAlias);
  cairo_rectangle(cr, k.phaseX, k.phaseY, k.width, k.height);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(argb);
  if (cairo_surface_status(argb) != CAIRO_STATUS_SUCCESS) {
    dropCopy(argb);
    return nullptr;
  }
  const uint8_t* data = cairo_image_surface_get_data(argb);
  const int stride = cairo_image_surface_get_stride(argb);
  bool opaque = true;
  for (int y = 0; y < ch && opaque; ++y) opaque = rowOpaque(data, stride, y, cw);
  if (!opaque) return argb;
  // Same stride as the ARGB copy: the bytes counted for it carry over.
  cairo_surface_t* rgb = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cw, ch);
  if (cairo_surface_status(rgb) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(rgb);
    return argb;
  }
  cairo_surface_flush(rgb);
  uint8_t* to = cairo_image_surface_get_data(rgb);
  const int toStride = cairo_image_surface_get_stride(rgb);
  for (int y = 0; y < ch; ++y) std::memcpy(to + size_t(y) * toStride, data + size_t(y) * stride, size_t(cw) * 4);
  cairo_surface_mark_dirty(rgb);
  cairo_surface_destroy(argb);
  return rgb;
}

// The scaled copy for this key with a reference for the caller, or none when it is asked for
// the first time (a size seen once, as in a zoom, is not worth a copy).
// A canvas that only uses copies (mayKeep false) neither notes a key nor makes a copy.
cairo_surface_t* scaledCopy(cairo_surface_t* picture, const ScaledKey& key, bool mayKeep) {
  std::lock_guard lock(gKeptMutex);
  auto* copies = static_cast<ScaledCopies*>(cairo_surface_get_user_data(picture, &kScaledCopiesKey));
  if (!copies && !mayKeep) return nullptr;
  if (!copies) {
    copies = new ScaledCopies;
    if (cairo_surface_set_user_data(picture, &kScaledCopiesKey, copies,
                                    [](void* d) { delete static_cast<ScaledCopies*>(d); }) != CAIRO_STATUS_SUCCESS) {
      delete copies;
      return nullptr;
    }
  }
  for (ScaledCopies::Slot& slot : copies->slots) {
    if (!slot.used || !(slot.key == key)) continue;
    if (!slot.copy && mayKeep) slot.copy = makeScaledCopy(picture, key);
    return slot.copy ? cairo_surface_reference(slot.copy) : nullptr;
  }
  if (!mayKeep) return nullptr;
  ScaledCopies::Slot& slot = copies->slots[copies->next];
  copies->next = (copies->next + 1) % kScaledCopySlots;
  dropCopy(slot.copy);
  slot = {key, true, nullptr};
  return nullptr;
}

}  // namespace

void dropKeptCopies(const Image& picture) {
  std::lock_guard lock(gKeptMutex);
  if (cairo_surface_get_user_data(picture.surface(), &kScaledCopiesKey))
    cairo_surface_set_user_data(picture.surface(), &kScaledCopiesKey, nullptr, nullptr);
}

namespace {

bool wholePixel(double v) { return std::abs(v - std::round(v)) < 1e-7; }

// Where a picture has any ink (alpha above 0), found once and kept with its surface; the whole
// picture for surfaces without alpha or in another format.
const cairo_user_data_key_t kInkBoundsKey{};

Rect inkBounds(cairo_surface_t* picture) {
  return keptWithPicture<Rect>(picture, &kInkBoundsKey, [picture] {
    const int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    Rect box{0, 0, double(w), double(h)};
    if (cairo_image_surface_get_format(picture) == CAIRO_FORMAT_ARGB32) {
      cairo_surface_flush(picture);
      const uint8_t* data = cairo_image_surface_get_data(picture);
      const int stride = cairo_image_surface_get_stride(picture);
      int l = w, t = h, r = 0, b = 0;
      for (int y = 0; data && y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x)
          if (row[x] >> 24) {
            if (first < 0) first = x;
            last = x;
          }
        if (first < 0) continue;
        l = std::min(l, first), r = std::max(r, last + 1), t = std::min(t, y), b = y + 1;
      }
      if (data) box = r > l ? Rect::ltrb(l, t, r, b) : Rect{};
    }
    return box;
  });
}

const cairo_user_data_key_t kOpaqueFromKey{};

// Modes in which a transparent source pixel leaves the canvas as it is.
bool inkOnly(BlendMode b) {
  return b == BlendMode::srcOver || b == BlendMode::plus || b == BlendMode::srcATop || b == BlendMode::multiply ||
         b == BlendMode::screen;
}

// Device pixels a filled edge keeps from any sampled ink: its antialiased pixels and the
// filter's reach then see only transparent pixels.
constexpr double kInkMarginDevice = 3;

void drawTurnedPicture(cairo_t* cr_, cairo_surface_t* picture, Rect fill, Rect src, Rect dst,
                       const cairo_matrix_t& toPicture, cairo_filter_t filter, double alpha) {
  // A turned rectangle is filled row by row, each row a composite of its own. The part alone
  // (nothing outside it) is drawn over the whole-pixel box around its turned corners instead: one
  // composite. When the part has transparent pixels all round it, these are the same pixels.
  const double sx = src.w / dst.w, sy = src.h / dst.h;
  const Rect part = Rect::ltrb(src.x + (fill.left() - dst.x) * sx, src.y + (fill.top() - dst.y) * sy,
                               src.x + (fill.right() - dst.x) * sx, src.y + (fill.bottom() - dst.y) * sy);
  const double px = std::round(part.x), py = std::round(part.y);
  cairo_surface_t* alone = cairo_surface_create_for_rectangle(picture, px, py, std::round(part.right()) - px,
                                                              std::round(part.bottom()) - py);
  cairo_pattern_t* pat = cairo_pattern_create_for_surface(alone);
  cairo_surface_destroy(alone);
  cairo_matrix_t m = toPicture;
  m.x0 -= px;
  m.y0 -= py;
  cairo_pattern_set_matrix(pat, &m);
  cairo_pattern_set_filter(pat, filter);
  cairo_pattern_set_extend(pat, CAIRO_EXTEND_NONE);
  cairo_set_source(cr_, pat);
  cairo_pattern_destroy(pat);
  const Rect box = toDevice(cr_, fill.left(), fill.top(), fill.right(), fill.bottom());
  const double l = std::floor(box.left()), t = std::floor(box.top());
  cairo_save(cr_);
  cairo_identity_matrix(cr_);
  cairo_rectangle(cr_, l, t, std::ceil(box.right()) - l, std::ceil(box.bottom()) - t);
  if (alpha >= 1) {
    cairo_fill(cr_);
  } else {
    cairo_clip(cr_);
    cairo_paint_with_alpha(cr_, alpha);
  }
  cairo_restore(cr_);
  cairo_set_source_rgb(cr_, 0, 0, 0);
}

// The first row from which every row down to the bottom is opaque, found once and kept with the
// surface; the height when the last row has a transparent pixel.
int opaqueFromRowOf(cairo_surface_t* picture) {
  return keptWithPicture<int>(picture, &kOpaqueFromKey, [picture] {
    const int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    int from = h;
    const cairo_format_t format = cairo_image_surface_get_format(picture);
    if (format == CAIRO_FORMAT_RGB24) {
      from = 0;
    } else if (format == CAIRO_FORMAT_ARGB32) {
      cairo_surface_flush(picture);
      const uint8_t* data = cairo_image_surface_get_data(picture);
      const int stride = cairo_image_surface_get_stride(picture);
      for (int y = h - 1; data && y >= 0 && rowOpaque(data, stride, y, w); --y) from = y;
    }
    return from;
  });
}

}  // namespace

int opaqueFromRow(const Image& img) {
  cairo_surface_t* picture = img.surface();
  return picture ? opaqueFromRowOf(picture) : img.height();
}

namespace {
const cairo_user_data_key_t kOpaqueCoreKey{};
}  // namespace

Rect opaqueCore(const Image& img) {
  cairo_surface_t* picture = img.surface();
  if (!picture) return Rect{};
  return keptWithPicture<Rect>(picture, &kOpaqueCoreKey, [picture] {
    const int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    Rect core;
    const cairo_format_t format = cairo_image_surface_get_format(picture);
    cairo_surface_flush(picture);
    const uint8_t* data = cairo_image_surface_get_data(picture);
    if (format == CAIRO_FORMAT_RGB24) {
      core = Rect{0, 0, double(w), double(h)};
    } else if (format == CAIRO_FORMAT_ARGB32 && data && w > 0 && h > 0) {
      const int stride = cairo_image_surface_get_stride(picture);
      const int cx = w / 2, cy = h / 2;
      auto opaque = [&](int x, int y) {
        return (reinterpret_cast<const uint32_t*>(data + size_t(y) * stride)[x] >> 24) == 0xFF;
      };
      // The run of opaque pixels of row y through the middle column: [l, r).
      auto run = [&](int y, int& l, int& r) {
        l = cx, r = cx;
        if (!opaque(cx, y)) return;
        while (l > 0 && opaque(l - 1, y)) --l;
        while (r < w && opaque(r, y)) ++r;
      };
      int l = 0, r = 0;
      run(cy, l, r);
      if (r > l) {
        // Rows are added above and below while the run they share keeps nearly its width.
        int top = cy, bottom = cy + 1;
        const int minWidth = std::max(1, (r - l) * 9 / 10);
        for (bool grew = true; grew;) {
          grew = false;
          for (int y : {top - 1, bottom}) {
            if (y < 0 || y >= h) continue;
            int rl = 0, rr = 0;
            run(y, rl, rr);
            const int nl = std::max(l, rl), nr = std::min(r, rr);
            if (nr - nl < minWidth) continue;
            l = nl, r = nr;
            if (y < top) top = y;
            else bottom = y + 1;
            grew = true;
          }
        }
        core = Rect::ltrb(l, top, r, bottom);
      }
    }
    return core;
  });
}

void CairoCanvas::drawImageRect(const Image& img, Rect src, Rect dst, const Paint& p) {
  if (!img.surface() || src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
  double alpha = p.color.a();
  if (alpha <= 0 && !unbounded(p.blend) && p.blend != BlendMode::src && p.blend != BlendMode::clear) return;
  double sx = src.w / dst.w, sy = src.h / dst.h;
  cairo_matrix_t m;
  cairo_matrix_init(&m, sx, 0, 0, sy, src.x - dst.x * sx, src.y - dst.y * sy);
  cairo_filter_t filter = toCairo(p.filter);
  cairo_surface_t* picture = img.surface();

  // Scaled without turning: the scaled copy, if there is one, drawn unscaled from the whole pixel
  // at or left of and above the place.
  cairo_matrix_t ctm;
  cairo_get_matrix(cr_, &ctm);
  std::optional<Rect> copyBox;  // the copy's pixels in user space
  // The copy stays while it is drawn, even if another thread's draw gives up its slot meanwhile.
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> heldCopy(nullptr, cairo_surface_destroy);
  if (ctm.xy == 0 && ctm.yx == 0 && ctm.xx > 0 && ctm.yy > 0) {
    const double left = ctm.xx * dst.x + ctm.x0, top = ctm.yy * dst.y + ctm.y0;
    const double width = ctm.xx * dst.w, height = ctm.yy * dst.h;
    const double pixels = width * height;
    const double x0 = std::floor(left + 1e-7), y0 = std::floor(top + 1e-7);
    if ((width != src.w || height != src.h || !wholePixel(left) || !wholePixel(top)) &&
        pixels >= kMinScaledCopyPixels && pixels <= kMaxScaledCopyPixels && std::isfinite(left) &&
        std::isfinite(top)) {
      // On whole pixels the fraction is exactly 0, so a place that only rounds to one shares its copy.
      ScaledKey key{src, width, height, wholePixel(left) ? 0 : left - x0, wholePixel(top) ? 0 : top - y0, 0, 0,
                    filter, p.antiAlias};
      if (key.phaseX != 0) key.atX = x0;
      if (key.phaseY != 0) key.atY = y0;
      if (wholePixel(width) && key.phaseX == 0) key.width = std::round(width);
      if (wholePixel(height) && key.phaseY == 0) key.height = std::round(height);
      if (cairo_surface_t* copy = scaledCopy(picture, key, keepsCopies_)) {
        heldCopy.reset(copy);
        picture = copy;
        // Pattern space of the copy from user space: back to device pixels, then to the copy's corner.
        cairo_matrix_init(&m, ctm.xx, 0, 0, ctm.yy, ctm.x0 - x0, ctm.y0 - y0);
        filter = CAIRO_FILTER_NEAREST;
        copyBox = Rect{(x0 - ctm.x0) / ctm.xx, (y0 - ctm.y0) / ctm.yy, key.copyWidth() / ctm.xx,
                       key.copyHeight() / ctm.yy};
      }
    }
  }

  // Only the part of the destination that can show ink is filled (with the same sampling): a
  // sprite's transparent margins cost as much to blend as its figure.
  Rect fill = dst;
  bool ringed = false;  // the filled part has transparent pixels all round it inside src
  Rect part = src;      // the part of the picture filled
  if (inkOnly(p.blend)) {
    const Rect ink = inkBounds(img.surface());
    if (ink.isEmpty()) return;
    if (ink.x > src.x || ink.y > src.y || ink.right() < src.right() || ink.bottom() < src.bottom()) {
      const double devX = std::hypot(ctm.xx, ctm.yx) / sx, devY = std::hypot(ctm.xy, ctm.yy) / sy;
      if (!(devX > 0) || !(devY > 0)) return;
      const double mx = std::max(2.0, std::ceil(kInkMarginDevice / devX));
      const double my = std::max(2.0, std::ceil(kInkMarginDevice / devY));
      const Rect ringedBox = Rect::ltrb(ink.x - mx, ink.y - my, ink.right() + mx, ink.bottom() + my);
      const Rect box = ringedBox.intersect(src);
      if (box.isEmpty()) return;
      ringed = box == ringedBox;
      part = box;
      fill = Rect::ltrb(dst.x + (box.left() - src.x) / sx, dst.y + (box.top() - src.y) / sy,
                        dst.x + (box.right() - src.x) / sx, dst.y + (box.bottom() - src.y) / sy);
    }
  }
  if (copyBox) {
    // The copy holds the edges' coverage already: whole device pixels of it are filled.
    const double l = std::floor(ctm.xx * fill.left() + ctm.x0 + 1e-7), t = std::floor(ctm.yy * fill.top() + ctm.y0 + 1e-7);
    const double r = std::ceil(ctm.xx * fill.right() + ctm.x0 - 1e-7), b = std::ceil(ctm.yy * fill.bottom() + ctm.y0 - 1e-7);
    fill = Rect::ltrb((l - ctm.x0) / ctm.xx, (t - ctm.y0) / ctm.yy, (r - ctm.x0) / ctm.xx, (b - ctm.y0) / ctm.yy)
               .intersect(*copyBox);
    if (fill.isEmpty()) return;
  }

  cairo_set_operator(cr_, toCairo(p.blend));
  setAntialias(cr_, p.antiAlias);
  cairo_new_path(cr_);
  // A turned picture sampled from its nearest pixel shows its pixels' own hard edges inside; so
  // it may also end in one where it is cut at its part's edge, without the edge's smoothing.
  const bool turned = ctm.xy != 0 || ctm.yx != 0;
  const bool wholePart = wholePixel(part.x) && wholePixel(part.y) && wholePixel(part.right()) &&
                         wholePixel(part.bottom());
  if (turned && inkOnly(p.blend) && wholePart && (ringed || filter == CAIRO_FILTER_NEAREST) &&
      picture == img.surface()) {
    drawTurnedPicture(cr_, picture, fill, src, dst, m, filter, alpha);
    return;
  }

  cairo_pattern_t* pat = cairo_pattern_create_for_surface(picture);
  cairo_pattern_set_matrix(pat, &m);
  cairo_pattern_set_filter(pat, filter);
  cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
  cairo_set_source(cr_, pat);
  cairo_pattern_destroy(pat);
  // A copy's rows that are opaque right across replace what is under them: they are written
  // without reading it (the same pixels as blending them over it).
  if (copyBox && alpha >= 1 && p.blend == BlendMode::srcOver) {
    const double opaqueTop = (copyBox->y * ctm.yy + ctm.y0 + opaqueFromRowOf(picture) - ctm.y0) / ctm.yy;
    if (opaqueTop < fill.bottom()) {
      const double split = std::max(opaqueTop, fill.top());
      cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
      cairo_rectangle(cr_, fill.x, split, fill.w, fill.bottom() - split);
      cairo_fill(cr_);
      cairo_set_operator(cr_, toCairo(p.blend));
      fill = Rect::ltrb(fill.left(), fill.top(), fill.right(), split);
      if (fill.isEmpty()) {
        cairo_set_source_rgb(cr_, 0, 0, 0);
        return;
      }
    }
  }
  // Only the destination rectangle is touched, whatever the transform.
  cairo_rectangle(cr_, fill.x, fill.y, fill.w, fill.h);
  if (alpha >= 1 && !unbounded(p.blend)) {
    cairo_fill(cr_);
  } else {
    cairo_save(cr_);
    cairo_clip(cr_);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
  }
  // Drop the picture's reference now rather than at the next draw.
  cairo_set_source_rgb(cr_, 0, 0, 0);
}


namespace {

// Text drawn again and again at one scale and place within a pixel is drawn once onto a copy of
// its own, then copied: laying its glyphs out (and blurring its shadows) costs far more. The
// copies go with the backend layout, which the same text shares between frames.
constexpr int kTextCopySlots = 2;
// A copy larger than this (in device pixels) is not worth its memory.
constexpr double kMaxTextCopyPixels = 1024.0 * 1024.0;
// Device pixels kept round the text's ink: its antialiased edges and the extents' rounding.
constexpr int kTextCopyMargin = 3;

struct TextKey {
  double xx = 1, yy = 1, phaseX = 0, phaseY = 0;
  Color color;
  std::vector<TextShadow> shadows;
  bool operator==(const TextKey& o) const {
    if (!(xx == o.xx && yy == o.yy && phaseX == o.phaseX && phaseY == o.phaseY && color == o.color &&
          shadows.size() == o.shadows.size()))
      return false;
    for (size_t i = 0; i < shadows.size(); ++i) {
      const TextShadow &a = shadows[i], &b = o.shadows[i];
      if (!(a.color == b.color && a.offset == b.offset && a.blurRadius == b.blurRadius)) return false;
    }
    return true;
  }
};

struct TextCopies {
  struct Slot {
    TextKey key;
    bool used = false;
    cairo_surface_t* copy = nullptr;  // made the second time the key is asked for
    int left = 0, top = 0;            // the copy's corner from the whole pixel of the text's origin
  };
  Slot slots[kTextCopySlots];
  int next = 0;
  ~TextCopies() {
    for (Slot& s : slots) dropCopy(s.copy);
  }
};

constexpr const char* kTextCopiesKey = "orvanta-text-copies";

// Whether the clip is one rectangle that holds the whole pixels round `device` and more: the
// clip then cuts nothing of what is drawn there, however it is drawn.
bool clipLeavesWhole(cairo_t* cr, Rect device) {
  cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
  bool whole = false;
  if (list->status == CAIRO_STATUS_SUCCESS && list->num_rectangles == 1) {
    const cairo_rectangle_t& r = list->rectangles[0];
    const Rect clip = toDevice(cr, r.x, r.y, r.x + r.width, r.y + r.height);
    const Rect around = Rect::ltrb(std::floor(device.left()) - 1, std::floor(device.top()) - 1,
                                   std::ceil(device.right()) + 1, std::ceil(device.bottom()) + 1);
    whole = clip.intersect(around) == around;
  }
  cairo_rectangle_list_destroy(list);
  return whole;
}

}  // namespace

void CairoCanvas::drawText(const TextLayout& layout, Point origin) {
  if (!layout.native()) return;
  std::lock_guard lock(gTextMutex);
  if (drawTextFromCopy(layout, origin)) return;
  drawTextDirect(layout, origin);
}

bool CairoCanvas::drawTextFromCopy(const TextLayout& layout, Point origin) {
  auto* pl = static_cast<PangoLayout*>(layout.native());
  cairo_matrix_t ctm;
  cairo_get_matrix(cr_, &ctm);
  if (!(ctm.xy == 0 && ctm.yx == 0 && ctm.xx > 0 && ctm.yy > 0)) return false;
  const double devX = ctm.xx * origin.x + ctm.x0, devY = ctm.yy * origin.y + ctm.y0;
  if (!std::isfinite(devX) || !std::isfinite(devY) || std::abs(devX) > 1e9 || std::abs(devY) > 1e9) return false;
  const double x0 = std::floor(devX), y0 = std::floor(devY);
  TextKey key{ctm.xx, ctm.yy, devX - x0, devY - y0, layout.style().color, layout.style().shadows};

  auto* copies = static_cast<TextCopies*>(g_object_get_data(G_OBJECT(pl), kTextCopiesKey));
  if (!copies && !keepsCopies_) return false;
  if (!copies) {
    copies = new TextCopies;
    g_object_set_data_full(G_OBJECT(pl), kTextCopiesKey, copies, [](gpointer d) { delete static_cast<TextCopies*>(d); });
  }
  TextCopies::Slot* found = nullptr;
  for (TextCopies::Slot& slot : copies->slots)
    if (slot.used && slot.key == key) found = &slot;
  if (!found && !keepsCopies_) return false;
  if (!found) {
    TextCopies::Slot& slot = copies->slots[copies->next];
    copies->next = (copies->next + 1) % kTextCopySlots;
    dropCopy(slot.copy);
    slot = TextCopies::Slot{};
    slot.key = std::move(key);
    slot.used = true;
    return false;
  }
  // The device box of the ink of the text and of each shadow (with its blur's reach).
  PangoRectangle ink{};
  pango_layout_get_pixel_extents(pl, &ink, nullptr);
  if (ink.width <= 0 || ink.height <= 0) return false;
  const Point o = origin + layout.nativeOffset();
  const Rect inkBox = toDevice(cr_, o.x + ink.x, o.y + ink.y, o.x + ink.x + ink.width, o.y + ink.y + ink.height);
  if (!clipLeavesWhole(cr_, inkBox)) return false;
  if (!found->copy && !keepsCopies_) return false;
  if (!found->copy) {
    Rect box = inkBox;
    for (const TextShadow& sh : found->key.shadows) {
      if (sh.color.alpha8() == 0) continue;
      const double pad = std::ceil(3 * blurRadiusToSigma(sh.blurRadius) * ctmScale(cr_));
      const Rect at = toDevice(cr_, o.x + sh.offset.x + ink.x, o.y + sh.offset.y + ink.y,
                               o.x + sh.offset.x + ink.x + ink.width, o.y + sh.offset.y + ink.y + ink.height);
      box = Rect::ltrb(std::min(box.left(), at.left() - pad), std::min(box.top(), at.top() - pad),
                       std::max(box.right(), at.right() + pad), std::max(box.bottom(), at.bottom() + pad));
    }
    const int left = int(std::floor(box.left() - x0)) - kTextCopyMargin;
    const int top = int(std::floor(box.top() - y0)) - kTextCopyMargin;
    const int w = int(std::ceil(box.right() - x0)) + kTextCopyMargin - left;
    const int h = int(std::ceil(box.bottom() - y0)) + kTextCopyMargin - top;
    if (w <= 0 || h <= 0 || double(w) * h > kMaxTextCopyPixels) return false;
    cairo_surface_t* copy = keptCopySurface(CAIRO_FORMAT_ARGB32, w, h);
    if (!copy) return false;
    {
      // The same transform with the copy's corner at the device origin.
      CairoCanvas onto(copy);
      cairo_matrix_t m = ctm;
      m.x0 -= x0 + left;
      m.y0 -= y0 + top;
      cairo_set_matrix(onto.cr_, &m);
      onto.drawTextDirect(layout, origin);
      onto.flush();
    }
    found->copy = copy;
    found->left = left;
    found->top = top;
  }
  cairo_save(cr_);
  cairo_identity_matrix(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  cairo_set_source_surface(cr_, found->copy, x0 + found->left, y0 + found->top);
  cairo_new_path(cr_);
  cairo_rectangle(cr_, x0 + found->left, y0 + found->top, cairo_image_surface_get_width(found->copy),
                  cairo_image_surface_get_height(found->copy));
  cairo_fill(cr_);
  cairo_restore(cr_);
  cairo_set_source_rgb(cr_, 0, 0, 0);
  return true;
}

void CairoCanvas::drawTextDirect(const TextLayout& layout, Point origin) {
  auto* pl = static_cast<PangoLayout*>(layout.native());
  if (!pl) return;
  Point o = origin + layout.nativeOffset();
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  setAntialias(cr_, true);
  cairo_new_path(cr_);
  bool haveInk = false;
  PangoRectangle ink{};
  for (const TextShadow& s : layout.style().shadows) {
    if (s.color.alpha8() == 0) continue;
    Point so = o + s.offset;
    double sigma = blurRadiusToSigma(s.blurRadius);
    cairo_set_source_rgba(cr_, s.color.r(), s.color.g(), s.color.b(), s.color.a());
    if (sigma <= 0) {
      cairo_move_to(cr_, so.x, so.y);
      pango_cairo_show_layout(cr_, pl);
      cairo_new_path(cr_);
      continue;
    }
    if (!haveInk) pango_layout_get_pixel_extents(pl, &ink, nullptr), haveInk = true;
    if (ink.width <= 0 || ink.height <= 0) continue;
    Rect dev = toDevice(cr_, so.x + ink.x, so.y + ink.y, so.x + ink.x + ink.width, so.y + ink.y + ink.height);
    drawBlurred(dev, sigma * ctmScale(cr_), [&](cairo_t* m) {
      cairo_move_to(m, so.x, so.y);
      pango_cairo_show_layout(m, pl);
    });
  }
  const Color& c = layout.style().color;
  if (c.alpha8() == 0) return;
  cairo_set_source_rgba(cr_, c.r(), c.g(), c.b(), c.a());
  cairo_move_to(cr_, o.x, o.y);
  pango_cairo_show_layout(cr_, pl);
  cairo_new_path(cr_);
}

void CairoCanvas::clear(Color c) {
  cairo_save(cr_);
  cairo_reset_clip(cr_);
  cairo_identity_matrix(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr_, c.r(), c.g(), c.b(), c.a());
  cairo_paint(cr_);
  cairo_restore(cr_);
}

Affine CairoCanvas::transform() const {
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  return Affine{m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

Color CairoCanvas::pixel(int x, int y) const { return pixelOfSurface(surface_, x, y); }

ImageRef CairoCanvas::snapshot(const std::string& name) const {
  flush();
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
  cairo_surface_flush(copy);
  const uint8_t* from = cairo_image_surface_get_data(surface_);
  uint8_t* to = cairo_image_surface_get_data(copy);
  int fs = cairo_image_surface_get_stride(surface_), ts = cairo_image_surface_get_stride(copy);
  if (from && to)
    for (int y = 0; y < height_; ++y) std::memcpy(to + size_t(y) * ts, from + size_t(y) * fs, size_t(width_) * 4);
  cairo_surface_mark_dirty(copy);
  return std::make_shared<Image>(copy, name);
}

bool CairoCanvas::writePng(const std::string& path) const {
  flush();
  return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void CairoCanvas::flush() const { cairo_surface_flush(surface_); }
const uint8_t* CairoCanvas::data() const { return cairo_image_surface_get_data(surface_); }
int CairoCanvas::stride() const { return cairo_image_surface_get_stride(surface_); }

}  // namespace orvanta::engine
