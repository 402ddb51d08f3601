// The process's simulation host: silent sounds and a level flow that stays put until the game
// installs the real ones.
#include "app/screens/game_screen/sim/sim_host.h"

#include "app/screens/game_screen/model/game_engine_state.h"

namespace orvanta::game_screen {

engine::Task<std::optional<bool>> LevelFlow::pushSideLevel(GameEngineState&, GameEngine) { co_return std::nullopt; }

SimHost& simHost() {
  static SimHost host;
  return host;
}

SimSound& simSound() {
  auto& h = simHost();
  if (!h.sound) h.sound = std::make_shared<SimSound>();
  return *h.sound;
}

LevelFlow& levelFlow() {
  auto& h = simHost();
  if (!h.flow) h.flow = std::make_shared<LevelFlow>();
  return *h.flow;
}

engine::SeededRandom& simRandom() {
  auto& h = simHost();
  if (!h.random) h.random = std::make_shared<engine::SeededRandom>(engine::unseededRandom());
  return *h.random;
}

}  // namespace orvanta::game_screen
