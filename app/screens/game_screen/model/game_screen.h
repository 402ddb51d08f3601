// The element the chapter map and the level completion open for a level.
#pragma once

#include <memory>

#include "app/data/level_data.h"
#include "app/screens/game_screen/model/game_engine_state.h"

namespace orvanta {

struct GameScreen {
  LevelInfo levelInfo;
  // A run of the level from its own file, starting with score 0.
  GameEngine build() const { return GameEngine{levelInfo, std::nullopt, 0}; }
  // The screen to push: the state object of that run.
  std::unique_ptr<GameEngineState> createScreen() const { return build().createState(); }
};

}  // namespace orvanta
