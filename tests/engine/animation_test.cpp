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

}  // namespace
