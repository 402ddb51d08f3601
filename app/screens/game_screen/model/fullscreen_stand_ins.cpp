// The full-screen picture until its module lands (that commit deletes this file).
#include "app/screens/game_screen/model/game_engine_state.h"

namespace orvanta {

void GameEngineState::buildFullscreenImage(engine::Frame&) {}

}  // namespace orvanta
