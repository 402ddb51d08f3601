#include <gtest/gtest.h>

#include "engine/animation.h"
#include "tests/support/fixtures.h"

using namespace orvanta::engine;
using orvanta::testing::LoopTest;

namespace {

class AnimationTest : public LoopTest {
 protected:
  double at(AnimationController& c, double ms) {
    clock->advanceMs(ms);
    loop().runFrame();
    return c.value();
  }
};

TEST_F(AnimationTest, ForwardRunsOverItsDurationAndCompletes) {
  AnimationController c(400'000);
  std::vector<AnimationController::Status> statuses;
  c.addStatusListener([&](auto s) { statuses.push_back(s); });
  c.forward();
  EXPECT_DOUBLE_EQ(at(c, 0), 0.0);
  EXPECT_DOUBLE_EQ(at(c, 100), 0.25);
  EXPECT_DOUBLE_EQ(at(c, 300), 1.0);
  EXPECT_FALSE(c.isAnimating());
  EXPECT_EQ(statuses, (std::vector{AnimationController::Status::forward, AnimationController::Status::completed}));
}

TEST_F(AnimationTest, RepeatWithReverseGoesBackAndForth) {
  AnimationController c(1'600'000);
  c.repeat(true);
  struct Case {
    double advanceMs, value;
  } cases[] = {{0, 0}, {800, 0.5}, {800, 1.0}, {400, 0.75}, {400, 0.5}, {800, 0.0}, {400, 0.25}};
  for (auto& k : cases) EXPECT_NEAR(at(c, k.advanceMs), k.value, 1e-9) << "after +" << k.advanceMs;
  EXPECT_TRUE(c.isAnimating());
  c.dispose();
  EXPECT_FALSE(loop().hasTickers());
}

TEST_F(AnimationTest, ReverseFromAPartialValueTakesItsShareOfTheDuration) {
  AnimationController c(400'000, 0.5);
  c.reverse();
  at(c, 0);
  EXPECT_DOUBLE_EQ(at(c, 100), 0.25);
  EXPECT_DOUBLE_EQ(at(c, 100), 0.0);
  EXPECT_EQ(c.status(), AnimationController::Status::dismissed);
}

TEST_F(AnimationTest, TweenMovesLinearlyToEachNewTarget) {
  Tween t(140'000);
  t.setTarget(1.0);
  clock->advanceMs(70);
  EXPECT_NEAR(t.value(), 0.5, 1e-9);
  t.setTarget(0.0);  // turns around from where it is
  clock->advanceMs(70);
  EXPECT_NEAR(t.value(), 0.25, 1e-9);
  clock->advanceMs(100);
  EXPECT_DOUBLE_EQ(t.value(), 0.0);
  EXPECT_FALSE(t.moving());
}

// A stepped pulse asks for no frame between its steps, and each step's value is the one the time
// it stands for gives: frames drawn in between show the last step.
TEST_F(AnimationTest, ASteppedPulseMovesOnlyAtItsStepsWithTheValuesOfTheirTimes) {
  AnimationController c(1'600'000);
  c.setStepsPerSecond(20);
  int notified = 0;
  c.addListener([&] { ++notified; });
  c.repeat(true);
  EXPECT_FALSE(loop().hasTickers());
  loop().runFrame();  // the first frame of the screen
  EXPECT_FALSE(loop().wantsFrame());
  struct Case {
    double advanceMs, value;
  } cases[] = {
      {30, 0},                   // inside the first step
      {20, 50.0 / 1600},         // the second step, at 50 ms
      {49, 50.0 / 1600},         // still the second
      {701, 0.5},                // 800 ms, several steps on
      {1000, 1 - 200.0 / 1600},  // 1.8 s: on its way back
  };
  for (const auto& k : cases) {
    SCOPED_TRACE("after +" + std::to_string(k.advanceMs) + " ms");
    clock->advanceMs(k.advanceMs);
    loop().runPending();
    EXPECT_NEAR(c.value(), k.value, 1e-9);
    EXPECT_EQ(loop().wantsFrame(), false) << "the listener asks, not a ticker";
    loop().runFrame();
  }
  EXPECT_EQ(notified, 4);  // the start and three steps reached
  EXPECT_TRUE(c.isAnimating());
  c.stop();
  EXPECT_FALSE(c.isAnimating());
  EXPECT_EQ(loop().microsToNextTimer(), -1);
}

TEST_F(AnimationTest, ASteppedForwardRunCompletesAtTheFirstStepPastItsEnd) {
  AnimationController c(120'000);
  c.setStepsPerSecond(20);
  c.forward();
  clock->advanceMs(100);
  loop().runPending();
  EXPECT_DOUBLE_EQ(c.value(), 100.0 / 120);
  clock->advanceMs(50);
  loop().runPending();
  EXPECT_DOUBLE_EQ(c.value(), 1.0);
  EXPECT_EQ(c.status(), AnimationController::Status::completed);
  EXPECT_FALSE(c.isAnimating());
  EXPECT_EQ(loop().microsToNextTimer(), -1);
}

TEST_F(AnimationTest, AnIdleTickerRunsAtFramesButAsksForNone) {
  std::vector<int64_t> seen;
  const auto id = loop().addTicker([&](int64_t e) { seen.push_back(e); });
  EXPECT_TRUE(loop().wantsFrame());
  loop().runFrame();
  loop().setTickerIdle(id, true);
  EXPECT_FALSE(loop().wantsFrame());
  clock->advanceMs(500);
  loop().requestFrame();  // something else changed
  loop().runFrame();
  EXPECT_EQ(seen, (std::vector<int64_t>{0, 500'000}));
  EXPECT_FALSE(loop().wantsFrame());
  loop().setTickerIdle(id, false);
  EXPECT_TRUE(loop().wantsFrame());
  // An idle ticker removed, then a new one: the count of tickers that ask stays right.
  loop().setTickerIdle(id, true);
  loop().removeTicker(id);
  const auto other = loop().addTicker([](int64_t) {});
  loop().runFrame();
  EXPECT_TRUE(loop().wantsFrame());
  loop().removeTicker(other);
  EXPECT_FALSE(loop().wantsFrame());
}

TEST_F(AnimationTest, AFrameAskedForLaterComesAtTheEarliestTimeAsked) {
  loop().runFrame();
  const int64_t now = loop().nowMicros();
  loop().requestFrameAt(now + 50'000);
  loop().requestFrameAt(now + 30'000);
  loop().requestFrameAt(now + 80'000);
  EXPECT_EQ(loop().microsToNextTimer(), 30'000);
  clock->advanceMs(29);
  loop().runPending();
  EXPECT_FALSE(loop().wantsFrame());
  clock->advanceMs(1);
  loop().runPending();
  EXPECT_TRUE(loop().wantsFrame());
  loop().runFrame();
  EXPECT_EQ(loop().microsToNextTimer(), -1) << "the later asks were met by that frame's time";
}

}  // namespace
