// The hover and press behaviour every self-drawn button shares: four state changes, each followed
// by a rebuild, and the action on a completed tap.
#pragma once

#include <functional>

#include "engine/ui.h"

namespace orvanta::buttons {

struct ButtonFlags {
  bool hovered = false;
  bool pressed = false;
};

inline void buttonHoverOn(ButtonFlags& f) { f.hovered = true; }
inline void buttonHoverOff(ButtonFlags& f) { f.hovered = false; }
inline void buttonPressOn(ButtonFlags& f) { f.pressed = true; }
inline void buttonPressOff(ButtonFlags& f) { f.pressed = false; }

struct BindOptions {
  bool withPress = true;          // the control has a pressed flag
  bool leaveClearsPress = false;  // leaving also clears the pressed flag
  engine::Cursor cursor = engine::Cursor::click;
};

// Wires a pointer region to the flags; `rebuild` runs after every change, `onTap` after a tap
// (the pressed flag already cleared).
inline void bind(engine::PointerRegion& r, ButtonFlags& f, std::function<void()> rebuild,
                 std::function<void()> onTap, BindOptions o = {}) {
  r.cursor = o.cursor;
  r.onEnter = [&f, rebuild] {
    buttonHoverOn(f);
    rebuild();
  };
  r.onExit = [&f, rebuild, o] {
    buttonHoverOff(f);
    if (o.leaveClearsPress) buttonPressOff(f);
    rebuild();
  };
  if (o.withPress) {
    r.onDown = [&f, rebuild](engine::Point) {
      buttonPressOn(f);
      rebuild();
    };
    auto off = [&f, rebuild] {
      buttonPressOff(f);
      rebuild();
    };
    r.onUp = off;
    r.onCancel = off;
  }
  r.onTap = [onTap] {
    if (onTap) onTap();
  };
}

}  // namespace orvanta::buttons
