// Pieces of the heads-up display that the game screen's state keeps between builds: the zones of
// the chapter bars, the buttons' pointer targets and the measured buttons of one build.
#pragma once

#include <functional>
#include <string>

#include "app/contracts/picture_contracts.h"
#include "engine/geometry.h"
#include "engine/ui.h"

namespace orvanta::game_screen {

// The bar pictures are drawn for this width; the whole bar scales with the screen's width.
constexpr double kHudDesignWidth = contracts::kHudBarW;
constexpr double kHudDesignHeight = contracts::kHudBarH;

// The three zones of a chapter's bar picture, in pixels of the 1672 px wide picture.
struct StatusLayout {
  engine::Rect leftZone, titleZone, rightZone;
};

// What a HUD button keeps across frames: its pointer target, its icon picture and where the last
// press began (the splash spreads from there).
struct HudButtonState {
  engine::PointerRegion region;
  engine::PictureElement icon;
  engine::Point pressAt;
  engine::Rect placed;  // where the last build put it
};

// One button of the right zone, measured before the zone places it.
struct HudButton {
  HudButtonState* state = nullptr;
  std::string picture;  // icon picture of a status button
  std::string glyph;    // toolkit glyph of an icon button
  std::string label, tooltip;
  std::function<void()> action;
  double factor = 1;
  engine::Size size;
};

// The tooltip of the hovered button; drawn last, above the spear row.
struct HudTooltip {
  std::string text;
  engine::Rect anchor;
};

}  // namespace orvanta::game_screen
