// Draws a frame's display list onto a raster canvas in horizontal bands, one band per thread at
// a time, each band clipped to its rows: the same pixels as drawing the list on one thread, made
// by several cores. The worker threads only rasterise; the list and the target belong to the
// caller's thread, which draws a band itself and returns when every band is done.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/geometry.h"

namespace orvanta::engine {

class Canvas;
class CairoCanvas;
class DisplayList;

class BandedRaster {
 public:
  // threads: how many threads draw at once, the caller's included (1: all on the caller's).
  explicit BandedRaster(int threads);
  ~BandedRaster();
  BandedRaster(const BandedRaster&) = delete;
  BandedRaster& operator=(const BandedRaster&) = delete;

  int threads() const { return threads_; }
  // Draws the list over what `target` holds, as list.replay(target) would.
  void draw(const DisplayList& list, CairoCanvas& target);

  // The threads worth using on this machine for a frame of this many pixels (at most 4: more
  // bands cost more than they save).
  static int threadsFor(int width, int height);

 private:
  struct Band;
  void work(int index);
  void drawBand(Band& band);

  int threads_;
  std::vector<std::unique_ptr<Band>> bands_;
  std::vector<std::jthread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const DisplayList* list_ = nullptr;
  unsigned generation_ = 0;
  int pending_ = 0;
  bool stopping_ = false;
};

// A window's frame: cleared, painted, and left in a raster canvas to be shown. With one thread the
// painters draw straight onto the raster canvas (the reference); with more, they draw into a
// display list that is then drawn in bands.
class FrameRaster {
 public:
  // threads: 0 picks by the frame's size (BandedRaster::threadsFor).
  explicit FrameRaster(int threads = 0);
  ~FrameRaster();
  void resize(int width, int height);
  // Clears to `background` and paints; the pixels are then in canvas(), flushed.
  void paint(uint32_t background, const std::function<void(Canvas&)>& painter);
  // As paint, but the frame is recorded first and drawn again only where it differs from the frame
  // before (on one thread): nothing when it is the same, whole after a resize. The same pixels as
  // paint gives. Returns the area drawn.
  std::optional<Rect> paintChanges(uint32_t background, const std::function<void(Canvas&)>& painter);
  CairoCanvas* canvas() const { return canvas_.get(); }
  // The threads the last frame was drawn by.
  int threads() const { return banded_ ? banded_->threads() : 1; }

 private:
  int wantedThreads_;
  std::unique_ptr<CairoCanvas> canvas_;
  std::unique_ptr<DisplayList> list_;
  std::unique_ptr<BandedRaster> banded_;
  // The frame being recorded and the one the canvas shows.
  std::unique_ptr<DisplayList> next_, shown_;
};

}  // namespace orvanta::engine
