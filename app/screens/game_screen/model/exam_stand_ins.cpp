// The exam's answer and its dialog until the exam modules land; each deletes its definitions here.
#include "app/screens/game_screen/model/game_engine_state.h"

namespace orvanta {

void GameEngineState::buildExamDialog(engine::Frame&) {}

// The first choice of a question wins.
void GameEngineState::examPickAnswer(int option) {
  if (!examSelectedOption) examSelectedOption = option;
}

}  // namespace orvanta
