// The exam's course: shuffled options per question, the first answer locks it for 1.2 s, errors
// are counted, and a pass (at most one error) stores the level's score times the grade.
#include <memory>
#include <numeric>

#include "app/data/level_progress.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/sim/sim_host.h"
#include "engine/loop.h"

namespace orvanta {

namespace {

constexpr int64_t kAnswerLockMicros = 1'200'000;
constexpr int kMaxErrorsToPass = 1;
constexpr int kGradeClean = 5, kGradeOneError = 4;
constexpr double kPassStandOff = 100, kFailStandBack = 200;

}  // namespace

std::vector<int> GameEngineState::buildExamOptionOrder(int position) {
  std::vector<int> order;
  if (position < 0 || static_cast<size_t>(position) >= examQuestionOrder.size()) return order;
  const int question = examQuestionOrder[static_cast<size_t>(position)];
  if (question < 0 || static_cast<size_t>(question) >= questions.size()) return order;
  order.resize(questions[static_cast<size_t>(question)].options.size());
  std::iota(order.begin(), order.end(), 0);
  game_screen::simRandom().shuffle(order);
  return order;
}

void GameEngineState::examPickAnswer(int option) {
  if (examSelectedOption) return;
  examSelectedOption = option;
  std::weak_ptr<int> token = examTimerToken;
  engine::loop().addTimer(kAnswerLockMicros, [this, token] {
    if (token.expired()) return;
    setState([this] { examAdvance(); });
  });
}

void GameEngineState::examAdvance() {
  // A resize rebuilds the level and closes the exam: a lock that ends after it stores nothing.
  if (disposed() || !examSelectedOption || !examOpen || examFinished) return;
  const size_t position = static_cast<size_t>(examQuestionIndex);
  if (examQuestionIndex < 0 || position >= examQuestionOrder.size()) return;
  const int q = examQuestionOrder[position];
  if (q < 0 || static_cast<size_t>(q) >= questions.size()) return;
  if (*examSelectedOption != questions[static_cast<size_t>(q)].correct) ++examErrors;
  if (position + 1 < examQuestionOrder.size()) {
    examQuestionIndex = static_cast<int>(position + 1);
    examSelectedOption.reset();
    examOptionOrder = buildExamOptionOrder(examQuestionIndex);
  } else {
    finishExam();
  }
}

void GameEngineState::finishExam() {
  examFinished = true;
  if (widget.levelFile) return;  // a side level's exam stores nothing
  if (examErrors > kMaxErrorsToPass) return;
  const int grade = examErrors == 0 ? kGradeClean : kGradeOneError;
  LevelProgress::setScore(widget.levelInfo.number, score * grade);
}

void GameEngineState::closeExam() {
  examOpen = false;
  px = examErrors <= kMaxErrorsToPass ? examX + kPassStandOff * worldScale : examX - kFailStandBack * worldScale;
}

}  // namespace orvanta
