// Small generic widgets built on pointer regions.
#pragma once

#include <functional>

#include "engine/geometry.h"
#include "engine/ui.h"

namespace orvanta::engine {

// The pointer handling of a horizontal slider. The value follows the pointer from the moment it
// goes down and through every drag movement (also outside the slider); a tap (release without a
// drag) applies the value where it was released. onChangeEnd runs at the end of a drag and right
// after a tap's value.
class SliderDrag {
 public:
  SliderDrag();
  SliderDrag(const SliderDrag&) = delete;
  SliderDrag& operator=(const SliderDrag&) = delete;

  // The pointer's x relative to the slider's left edge, in the slider's own units.
  std::function<void(double localX)> onChanged;
  std::function<void()> onChangeEnd;

  // Places the slider: `area` in window coordinates, `unit` window pixels per slider unit.
  void place(Frame& f, Rect area, double unit = 1.0);
  bool dragging() const { return dragging_; }
  bool active() const { return region_.pressed(); }

  // Movement below this (window pixels) from the press still counts as a tap.
  static constexpr double kDragSlop = 1.0;

 private:
  void apply(Point p);
  void end();
  PointerRegion region_;
  Rect area_;
  double unit_ = 1.0;
  Point downAt_, last_;
  bool dragging_ = false;
};

}  // namespace orvanta::engine
