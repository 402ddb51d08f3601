// The levels the benchmarks measure: every level file the build made, main and side levels, in
// level order, and the wait for a level's pictures (the lifted loading veil), as the level
// picture tool opens and waits for them.
#pragma once

#include <string>
#include <vector>

#include "app/screens/game_screen/model/game_engine_state.h"
#include "tools/render_level.h"

namespace orvanta::bench {

struct LevelRef {
  std::string name;  // file name without ".json": "level7", "level27a"
  int number = 0;
  bool side = false;  // a side level: opened by its file name, as a portal opens it
  GameEngine engine() const;
};

// Level files under <builtin>/assets/levels, or only those named in `only` when it is not empty.
std::vector<LevelRef> builtLevels(const std::string& builtinDir, const std::vector<std::string>& only);

using render_level::waitForVeil;

}  // namespace orvanta::bench
