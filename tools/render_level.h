// A whole level drawn into one long picture by the game's own painters (a still frame: the
// player at the start, every enemy and pickup where the file puts it), so a layout can be looked
// at before it is played.
#pragma once

#include <optional>
#include <string>

#include "app/screens/game_screen/model/game_engine_state.h"
#include "engine/canvas.h"
#include "engine/image.h"

namespace orvanta::render_level {

struct Result {
  engine::ImageRef picture;  // none when the level could not be drawn
  std::string error;         // why not
  double worldScale = 0;     // screen pixels per design pixel of the picture
};

// The game's screen for a level file's name: "level<N>" is the catalogue's level N, and
// "level<N><letters>" a side level of N, opened by its file name as a portal opens it (never a
// boss level). None for a name of another form.
std::optional<GameEngine> engineForLevel(const std::string& name);

// Runs frames until the level's layout is made and its pictures are in; false when they never come.
bool waitForVeil(GameEngineState& state, engine::Canvas& canvas);

// Draws the level file `levelFile` (its name "level<N>[letters].json" says which level it is)
// with the pictures of the built-in asset folder `builtinDir`, `height` pixels high.
Result renderLevel(const std::string& levelFile, const std::string& builtinDir, int height = 720);

}  // namespace orvanta::render_level
