// The scroll plates' small pieces kept between builds: the plate buttons with their hover and
// press feedback, and per plate the pointer targets and the scroll position of its text.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/animation.h"
#include "engine/canvas.h"
#include "engine/geometry.h"
#include "engine/ui.h"

namespace orvanta::game_screen {

// A plate button's pointer target and its press shift (0..1, animated).
struct PlateButtonState {
  engine::PointerRegion region;
  std::unique_ptr<engine::AnimationController> press;
  engine::Rect placed;  // window rectangle of the last build
  bool hovered() const { return region.hovered(); }
  bool pressed() const { return region.pressed(); }
};

struct PlateButton {
  std::string label;
  std::string icon;  // a toolkit glyph
  bool active = false;
  std::function<void()> onTap;
  std::optional<engine::Color> color;        // none: gold
  std::optional<engine::Color> accentColor;  // none: bright gold
  double fontSize = 22;
  double iconSize = 28;
};

// Size of the button at its natural scale (plate pixels).
engine::Size plateButtonSize(const PlateButton& b);
// Relative luminance of a colour (sRGB, 0..1).
double luminance(engine::Color c);

// The part of `box` (canvas units, whole device pixels under toDevice) where `picture` drawn
// smoothly into the box paints only opaque pixels; none when too little is known to tell.
std::optional<engine::Rect> opaqueInside(const engine::Image& picture, engine::Rect box,
                                         const engine::Affine& toDevice);
// `area` filled with `paint` except the hole, whose edges lie on whole device pixels.
void fillAround(engine::Canvas& c, engine::Rect area, std::optional<engine::Rect> hole, const engine::Paint& paint);

struct PlateState {
  PlateButtonState fontSwitch, voice, close;
  engine::PointerRegion picture, text;
  engine::Rect pictureRect;  // window rectangle of the scroll's picture; empty when none shows
  double textOffset = 0, textMaxOffset = 0;
};

struct ScrollViewsState {
  // By scroll id, with "#tablet" for the tablet's plate.
  std::map<std::string, std::unique_ptr<PlateState>> plates;
  engine::PointerRegion listDrag;
  // While the list builds its plates: the strip they are seen through and the list's drag.
  std::optional<engine::Rect> clip;
  std::function<void(double dx)> dragList;
  PlateState& plate(const std::string& key) {
    auto& p = plates[key];
    if (!p) p = std::make_unique<PlateState>();
    return *p;
  }
};

}  // namespace orvanta::game_screen
