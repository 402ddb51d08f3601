// The stone tablet and the scroll list until their module lands (that commit deletes this file).
#include "app/screens/game_screen/model/game_engine_state.h"

namespace orvanta {

void GameEngineState::buildStoneTablet(engine::Frame&) {}
void GameEngineState::buildScrollList(engine::Frame&) {}

}  // namespace orvanta
