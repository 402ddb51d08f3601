// The levels the benchmarks measure: every level file the build made, main and side levels, in
// level order, and the wait for a level's pictures (the lifted loading veil).
#pragma once

#include <string>
#include <vector>

#include "app/screens/game_screen/model/game_engine_state.h"
#include "engine/canvas.h"

namespace orvanta::bench {

struct LevelRef {
  std::string name;  // file name without ".json": "level7", "level27a"
  int number = 0;
  bool side = false;  // a side level: opened by its file name, as a portal opens it
  GameEngine engine() const;
};

// Level files under <builtin>/assets/levels, or only those named in `only` when it is not empty.
std::vector<LevelRef> builtLevels(const std::string& builtinDir, const std::vector<std::string>& only);

// Runs frames until the level's layout is made and its pictures are in; false when they never come.
bool waitForVeil(GameEngineState& state, engine::Canvas& canvas);

}  // namespace orvanta::bench
