// Shared pieces of the simulation tests: a state at the design scale without building a level, and
// a simulation host around a test's own sound recorder.
#pragma once

#include <memory>

#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/sim/sim_host.h"

namespace orvanta::testing {

// The scaled constants of a 1280 x 720 window (world scale 1) with the given ground line.
inline void useDesignScale(GameEngineState& g, double groundY) {
  g.worldScale = 1;
  g.screenW = 1280;
  g.groundY = groundY;
  g.scaledSpriteW = 80;
  g.scaledSpriteH = 80;
  g.scaledCollisionW = 30;
  g.scaledGravity = 900;
  g.scaledJumpForce = -520;
  g.scaledWalkSpeed = 220;
  g.scaledCamOffset = 200;
  g.scaledCollisionTolerance = 12;
  g.layoutReady = true;
}

inline game_screen::SimHost hostWith(std::shared_ptr<game_screen::SimSound> sound) {
  game_screen::SimHost h;
  h.sound = std::move(sound);
  return h;
}

}  // namespace orvanta::testing
