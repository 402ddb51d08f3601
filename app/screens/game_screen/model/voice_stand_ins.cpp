// The scroll voice until its module lands (that commit deletes this file): no reading plays yet;
// only the playing scroll is forgotten.
#include "app/screens/game_screen/model/game_engine_state.h"

namespace orvanta {

engine::Task<void> GameEngineState::stopScrollVoice() {
  voiceScrollId.reset();
  co_return;
}

engine::Task<void> GameEngineState::toggleScrollVoice(std::shared_ptr<GScroll> /*scroll*/) { co_return; }

void GameEngineState::resetVoiceState() { voiceScrollId.reset(); }

}  // namespace orvanta
