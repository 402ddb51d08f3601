// Where the two flying pick-up icons stand at a moment of their flight to the HUD.
#pragma once

#include "engine/geometry.h"

namespace orvanta::game_screen {

struct FlyingIcon {
  engine::Rect box;    // the icon after its scaling about its centre
  double scale = 1;    // size factor
  double opacity = 1;
};

// The scroll icon (a 40 px glyph) flying from its pick-up point to the HUD's scrolls button.
FlyingIcon flyingScrollIcon(double progress, engine::Point start, double screenW);
// The spear icon (80 px high, pictureW wide) flying from its pick-up point to the spear row.
FlyingIcon flyingSpearIcon(double progress, engine::Point start, double screenW, double pictureW);

// Width of the flying spear: the picture fitted to 80 px height, 80 without a usable picture.
double flyingSpearWidth(int pictureW, int pictureH);

}  // namespace orvanta::game_screen
