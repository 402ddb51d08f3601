// The level flow of the running game: next levels, side levels and their results move through the
// app's navigator. Route changes asked for from inside a world step take effect after the frame
// (the navigator defers removals), so the asking screen is never destroyed under its own step.
#pragma once

#include "app/screens/game_screen/sim/sim_host.h"

namespace orvanta::game_screen {

class NavigatorLevelFlow : public LevelFlow {
 public:
  void openNextLevel(GameEngineState& from, const LevelInfo& next) override;
  void openFinale(GameEngineState& from) override;
  engine::Task<std::optional<bool>> pushSideLevel(GameEngineState& from, GameEngine sideLevel) override;
  void closeSideLevel(GameEngineState& from, bool result) override;
};

// Makes the navigator-backed flow the process's flow (start-up).
void installNavigatorLevelFlow();

}  // namespace orvanta::game_screen
