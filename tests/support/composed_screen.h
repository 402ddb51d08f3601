// The game screen's state without its level load: it builds the composed screen only, so the
// overlays and the HUD can be tested over a level model the test sets up itself.
#pragma once

#include "app/screens/game_screen/model/game_engine_state.h"
#include "engine/ui.h"

namespace orvanta::testing {

class ComposedScreen : public GameEngineState {
 public:
  using GameEngineState::GameEngineState;
  void initState() override {}
  void build(engine::Frame& f) override { buildScene(f); }
};

}  // namespace orvanta::testing
