// The game screen's keys: exam answers by row number, closing the topmost overlay, paging the
// scroll list, the held movement flags, strikes and spear throws. Every event counts as handled,
// so no key of the game screen travels further.
#include <algorithm>
#include <optional>

#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/sim/attacks.h"

namespace orvanta {

namespace {

using engine::LogicalKey;

constexpr double kListPageShare = 0.6;
constexpr int64_t kListPageMicros = 250'000;

// The row number a key stands for (main row and keypad digits 1 to 4).
std::optional<int> answerRow(LogicalKey key) {
  switch (key) {
    case LogicalKey::digit1:
    case LogicalKey::numpad1:
      return 1;
    case LogicalKey::digit2:
    case LogicalKey::numpad2:
      return 2;
    case LogicalKey::digit3:
    case LogicalKey::numpad3:
      return 3;
    case LogicalKey::digit4:
    case LogicalKey::numpad4:
      return 4;
    default:
      return std::nullopt;
  }
}

double easeOut(double t) {
  const double u = 1 - t;
  return 1 - u * u * u;
}

}  // namespace

namespace game_screen {

void ScrollController::animateTo(double target, int64_t durationMicros) {
  if (anim_) anim_->dispose();
  from_ = offset;
  to_ = target;
  anim_ = std::make_unique<engine::AnimationController>(durationMicros);
  anim_->addListener([this] { offset = from_ + (to_ - from_) * easeOut(anim_->value()); });
  anim_->forward();
}

}  // namespace game_screen

bool GameEngineState::onKey(const engine::KeyEvent& e) {
  handleKey(e);
  return true;
}

bool GameEngineState::handleKey(const engine::KeyEvent& e) {
  const bool press = e.isDown();
  const LogicalKey key = e.key;

  // The player is running off into the exit cave: nothing moves any more, releases included.
  if (runAwayActive) return true;

  // Digits answer by the row numbers shown, which follow the question's shuffled order.
  if (press && examOpen && !examFinished && !examSelectedOption) {
    if (auto row = answerRow(key)) {
      const size_t slot = size_t(*row - 1);
      if (slot < examOptionOrder.size()) {
        const int option = examOptionOrder[slot];
        setState([&] { examPickAnswer(option); });
      }
      return true;
    }
  }

  // One overlay closes per press, the topmost first; with none open, Enter goes on to the throw.
  if (press && (key == LogicalKey::escape || key == LogicalKey::enter)) {
    if (fullscreenImage) {
      setState([&] { fullscreenImage.reset(); });
      return true;
    }
    if (activeScroll) {
      engine::unawaited(stopScrollVoice());
      setState([&] { activeScroll.reset(); });
      return true;
    }
    if (scrollListOpen) {
      // A reading started from the list plays on.
      setState([&] { scrollListOpen = false; });
      return true;
    }
  }

  const bool left = key == LogicalKey::arrowLeft;
  const bool right = key == LogicalKey::arrowRight;
  if (press && (left || right) && scrollListOpen && scrollListController && scrollListController->attached) {
    auto& list = *scrollListController;
    const double step = kListPageShare * list.viewportWidth * (left ? -1 : 1);
    const double target = std::clamp(list.offset + step, 0.0, std::max(0.0, list.maxOffset));
    setState([&] { list.animateTo(target, kListPageMicros); });
    return true;
  }

  if (left || key == LogicalKey::keyA) {
    setState([&] { keyLeft = press; });
    return true;
  }
  if (right || key == LogicalKey::keyD) {
    setState([&] { keyRight = press; });
    return true;
  }

  if (key == LogicalKey::space) {
    if (swordActive() || hasNativeAttack()) {
      if (press && !isAttacking) setState([&] { game_screen::startAttack(*this, false); });
    } else {
      setState([&] { keyJump = press; });
    }
    return true;
  }

  if (key == LogicalKey::enter || key == LogicalKey::numpadEnter) {
    if (press && !isAttacking && spearActive()) setState([&] { game_screen::startAttack(*this, true); });
    return true;
  }

  if (key == LogicalKey::arrowUp || key == LogicalKey::keyW) {
    setState([&] { keyJump = press; });
    return true;
  }

  return true;
}

}  // namespace orvanta
