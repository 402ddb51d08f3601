// Stand-ins for the overlays, the HUD, the exam's answer and the scroll reading until their own
// modules land; each module replaces its definitions here.
#include "app/screens/game_screen/model/game_engine_state.h"

namespace orvanta {

void GameEngineState::buildStoneTablet(engine::Frame&) {}
void GameEngineState::buildScrollList(engine::Frame&) {}
void GameEngineState::buildExamDialog(engine::Frame&) {}
void GameEngineState::buildFullscreenImage(engine::Frame&) {}

// The first choice of a question wins.
void GameEngineState::examPickAnswer(int option) {
  if (!examSelectedOption) examSelectedOption = option;
}

// No reading plays yet; only the playing scroll is forgotten.
engine::Task<void> GameEngineState::stopScrollVoice() {
  voiceScrollId.reset();
  co_return;
}

}  // namespace orvanta
