#include "engine/banded_raster.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "engine/cairo_canvas.h"
#include "engine/display_list.h"

namespace orvanta::engine {

// A band: its rows of the target's pixels, drawn through a surface of its own over the same
// memory (a Cairo surface is not to be drawn on by two threads), clipped to its rows. Its canvas
// lives from frame to frame, so the blurred masks it keeps serve the frames after.
struct BandedRaster::Band {
  int top = 0, bottom = 0;
  uint8_t* data = nullptr;
  int width = 0, height = 0, stride = 0;
  std::unique_ptr<CairoCanvas> canvas;
};

BandedRaster::BandedRaster(int threads) : threads_(std::max(1, threads)) {
  for (int i = 0; i < threads_; ++i) bands_.push_back(std::make_unique<Band>());
  for (int i = 1; i < threads_; ++i) workers_.emplace_back([this, i] { work(i); });
}

BandedRaster::~BandedRaster() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  workers_.clear();  // joined
}

int BandedRaster::threadsFor(int width, int height) {
  const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
  // Below about a 1280 x 720 frame one core keeps up; above, a thread per ~0.9 million pixels.
  const double pixels = double(width) * height;
  const int wanted = pixels <= 1.0e6 ? 1 : int(std::ceil(pixels / 0.9e6));
  return std::clamp(std::min(wanted, cores), 1, 4);
}

void BandedRaster::drawBand(Band& band) {
  if (band.bottom <= band.top) return;
  CairoCanvas& c = *band.canvas;
  c.save();
  c.clipRect(Rect{0, double(band.top), double(band.width), double(band.bottom - band.top)}, false);
  list_->replay(c);
  c.restoreToCount(1);
  c.flush();
}

void BandedRaster::work(int index) {
  unsigned seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
    }
    drawBand(*bands_[index]);
    {
      std::lock_guard lock(mutex_);
      if (--pending_ == 0) done_.notify_one();
    }
  }
}

void BandedRaster::draw(const DisplayList& list, CairoCanvas& target) {
  target.flush();
  uint8_t* data = cairo_image_surface_get_data(target.surface());
  const int w = target.width(), h = target.height(), stride = target.stride();
  // Bands of equal height; the last takes the rows left over.
  const int rows = (h + threads_ - 1) / threads_;
  for (int i = 0; i < threads_; ++i) {
    Band& b = *bands_[i];
    if (b.data != data || b.width != w || b.height != h || b.stride != stride || !b.canvas) {
      cairo_surface_t* s = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, w, h, stride);
      b.canvas = std::make_unique<CairoCanvas>(s);
      // The first band meets every call of the list in order, as one canvas would.
      b.canvas->setKeepsCopies(i == 0);
      cairo_surface_destroy(s);
      b.data = data, b.width = w, b.height = h, b.stride = stride;
    }
    b.top = std::min(h, i * rows);
    b.bottom = std::min(h, (i + 1) * rows);
  }
  {
    std::lock_guard lock(mutex_);
    list_ = &list;
    pending_ = threads_ - 1;
    ++generation_;
  }
  wake_.notify_all();
  drawBand(*bands_[0]);
  {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return pending_ == 0; });
    list_ = nullptr;
  }
  cairo_surface_mark_dirty(target.surface());
}

FrameRaster::FrameRaster(int threads) : wantedThreads_(threads) {}

FrameRaster::~FrameRaster() = default;

void FrameRaster::resize(int width, int height) {
  if (canvas_ && canvas_->width() == width && canvas_->height() == height) return;
  canvas_.reset();
  banded_.reset();
  list_.reset();
  shown_.reset();
  if (width <= 0 || height <= 0) return;
  canvas_ = std::make_unique<CairoCanvas>(width, height);
  const int threads = wantedThreads_ > 0 ? wantedThreads_ : BandedRaster::threadsFor(width, height);
  if (threads > 1) {
    list_ = std::make_unique<DisplayList>(width, height);
    banded_ = std::make_unique<BandedRaster>(threads);
  }
}

void FrameRaster::paint(uint32_t background, const std::function<void(Canvas&)>& painter) {
  if (!canvas_) return;
  canvas_->clear(Color(background));
  if (!banded_) {
    painter(*canvas_);
  } else {
    list_->reset(canvas_->width(), canvas_->height());
    painter(*list_);
    banded_->draw(*list_, *canvas_);
    // The pictures and texts the list held go now, on this thread.
    list_->reset(canvas_->width(), canvas_->height());
  }
  canvas_->flush();
}

std::optional<Rect> FrameRaster::paintChanges(uint32_t background, const std::function<void(Canvas&)>& painter) {
  if (!canvas_) return std::nullopt;
  const int w = canvas_->width(), h = canvas_->height();
  if (!next_) next_ = std::make_unique<DisplayList>(w, h);
  next_->reset(w, h);
  painter(*next_);
  const std::optional<Rect> area = shown_ ? next_->changedArea(*shown_) : Rect{0, 0, double(w), double(h)};
  if (area && !area->isEmpty()) {
    canvas_->save();
    canvas_->clipRect(*area, false);
    Paint clear = Paint::fill(Color(background));
    clear.blend = BlendMode::src;
    canvas_->drawRect(*area, clear);
    next_->replay(*canvas_);
    canvas_->restore();
    canvas_->flush();
  }
  std::swap(next_, shown_);
  // The pictures and texts of the frame before go now, on this thread.
  if (next_) next_->reset(w, h);
  return area && !area->isEmpty() ? area : std::nullopt;
}

}  // namespace orvanta::engine
