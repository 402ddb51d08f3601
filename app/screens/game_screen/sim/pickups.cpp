// Scrolls and artefacts picked up by touch, the icons that fly to the heads-up display, the cheer at
// the finish mark and the exam that opens at the exam mark.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/sim/sim_host.h"
#include "app/screens/game_screen/sim/world_step.h"

namespace orvanta {

namespace game_screen {

namespace {

// The scroll's reach is in screen pixels: it does not grow with the window.
constexpr double kScrollHalfW = 28;
constexpr double kScrollH = 62;
// Both icons fly for 0.4 s.
constexpr double kFlySpeed = 2.5;
constexpr int kMaxSpears = 9;

bool touchesScroll(const GameEngineState& g, const GScroll& s) {
  const PlayerBody b = playerBody(g);
  return b.right > s.x - kScrollHalfW && b.left < s.x + kScrollHalfW && b.bottom > s.y - kScrollH && g.py < s.y;
}

// Crossed from the left within this step (the sprite's left edge before and after all movement).
bool crossedRightward(const GameEngineState& g, const StepContext& c, double mark) {
  return c.oldX < mark && mark <= g.px;
}

void takeSword(GameEngineState& g) {
  g.setState([&g] {
    g.swordFound = true;
    showBadge(g, PlayerBadge::sword);
  });
  g.syncPlayerIdentity();
}

void takeSpear(GameEngineState& g, const GArtifact& a) {
  g.setState([&g, &a] {
    GameEngineState::spearCount = std::clamp(GameEngineState::spearCount + 1, 0, kMaxSpears);
    g.flyingSpear = true;
    g.spearFlyProgress = 0;
    g.spearFlyStartX = a.x - g.camX;
    g.spearFlyStartY = a.y;
    showBadge(g, PlayerBadge::spearThrow);
  });
  g.syncPlayerIdentity();
}

}  // namespace

StepFlow pickUpScroll(GameEngineState& g, StepContext&) {
  // One scroll per step: a second one in reach waits for the next step.
  for (const auto& s : g.scrolls) {
    if (!s || s->collected || !touchesScroll(g, *s)) continue;
    s->collected = true;
    g.scrollsGot += 1;
    g.score += 20;
    simSound().pickup();
    if (!s->text.empty()) {
      g.flyingScroll = s;
      g.flyProgress = 0;
      g.flyStartX = s->x - g.camX;
      g.flyStartY = s->y;
    }
    break;
  }
  return StepFlow::next;
}

StepFlow updateFlyingIcons(GameEngineState& g, StepContext& c) {
  if (g.flyingSpear) {
    g.spearFlyProgress += kFlySpeed * c.dt;
    if (g.spearFlyProgress >= 1) {
      g.flyingSpear = false;
      g.spearFlyProgress = 0;
    }
  }
  if (g.flyingScroll) {
    g.flyProgress += kFlySpeed * c.dt;
    if (g.flyProgress >= 1) {
      // The stone tablet opens; the world pauses from the next frame.
      g.activeScroll = std::move(g.flyingScroll);
      g.flyingScroll = nullptr;
      g.flyProgress = 0;
      levelFlow().tabletOpened(g, *g.activeScroll);
    }
  }
  return StepFlow::next;
}

StepFlow pickUpArtifacts(GameEngineState& g, StepContext&) {
  const double r = g.scaledArtifactRadius;
  // Several in one step when they are all in reach. The list is copied: the badge and identity
  // changes must not invalidate the walk.
  const auto artifacts = g.artifacts;
  for (const auto& a : artifacts) {
    if (!a || a->collected) continue;
    if (!(std::abs(g.px - a->x) < r && std::abs(g.py - a->y) < r)) continue;
    a->collected = true;
    simSound().pickup();
    if (a->label == "Меч")
      takeSword(g);
    else if (a->label == "Копьё")
      takeSpear(g, *a);
  }
  return StepFlow::next;
}

StepFlow checkFinishCheer(GameEngineState& g, StepContext& c) {
  if (!g.finishCheered && !bossAlive(g) && crossedRightward(g, c, g.finishX)) {
    simSound().finish();
    g.finishCheered = true;
  }
  return StepFlow::next;
}

StepFlow checkExamStart(GameEngineState& g, StepContext& c) {
  if (g.examOpen || g.questions.empty() || bossAlive(g) || !crossedRightward(g, c, g.examX)) return StepFlow::next;
  simSound().stopLoops();
  g.examOpen = true;
  g.examErrors = 0;
  g.examFinished = false;
  g.examSelectedOption = std::nullopt;
  g.examQuestionIndex = 0;
  std::vector<int> order(g.questions.size());
  std::iota(order.begin(), order.end(), 0);
  simRandom().shuffle(order);
  g.examQuestionOrder = std::move(order);
  g.examOptionOrder = g.buildExamOptionOrder(0);
  levelFlow().examOpened(g);
  return StepFlow::next;
}

}  // namespace game_screen
}  // namespace orvanta
