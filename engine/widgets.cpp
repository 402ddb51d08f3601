/*
 * Turns pointer events into slider values: presses, drags and taps go through apply, which
 * measures against the area and unit kept by the latest place.
 */
#include "engine/widgets.h"

#include <cmath>

namespace orvanta::engine {

SliderDrag::SliderDrag() {
  region_.keepPressOnDrag = true;
  region_.onDown = [this](Point p) {
    dragging_ = false;
    downAt_ = last_ = p;
    apply(p);
  };
  region_.onDrag = [this](Point p, Point) {
    last_ = p;
    // A move of exactly 1 pixel still counts as a tap; once dragging_ is set, coming back near the
    // press keeps applying values.
    if (!dragging_ && std::hypot(p.x - downAt_.x, p.y - downAt_.y) <= kDragSlop) return;
    dragging_ = true;
    apply(p);
  };
  region_.onTap = [this] {
    if (!dragging_) apply(last_);
    end();
  };
  // Released outside the slider: a drag still ends; a press that never moved just goes away.
  region_.onCancel = [this] {
    if (dragging_) end();
  };
}

void SliderDrag::place(Frame& f, Rect area, double unit) {
  area_ = area;
  // Zero, negative, infinite or NaN units become 1, as apply divides by this.
  unit_ = unit > 0 && std::isfinite(unit) ? unit : 1.0;
  f.region(area, region_);
}

void SliderDrag::apply(Point p) {
  if (onChanged) onChanged((p.x - area_.x) / unit_);
}

void SliderDrag::end() {
  dragging_ = false;
  if (onChangeEnd) onChangeEnd();
}

}  // namespace orvanta::engine
