// A whole level drawn into one long picture by the game's own painters (a still frame: the
// player at the start, every enemy and pickup where the file puts it), so a layout can be looked
// at before it is played.
#pragma once

#include <string>

#include "engine/image.h"

namespace orvanta::render_level {

struct Result {
  engine::ImageRef picture;  // none when the level could not be drawn
  std::string error;         // why not
  double worldScale = 0;     // screen pixels per design pixel of the picture
};

// Draws the level file `levelFile` (its name "level<N>[letters].json" says which level it is)
// with the pictures of the built-in asset folder `builtinDir`, `height` pixels high.
Result renderLevel(const std::string& levelFile, const std::string& builtinDir, int height = 720);

}  // namespace orvanta::render_level
