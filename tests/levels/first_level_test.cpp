// The first level is gentle for a new player: its pits are much narrower than a running jump, no
// enemy waits just past a pit or a bog, and the new things come one at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>

#include "app/data/game_bundle.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "engine/assets.h"
#include "tests/support/autoplayer.h"
#include "tests/support/fixtures.h"

namespace orvanta {
namespace {

namespace fs = std::filesystem;

class FirstLevelTest : public testing::LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    game_bundle::gameAssets =
        std::make_shared<engine::BuiltinAssets>((fs::path(ORVANTA_BUILD_DIR) / "data" / "builtin").string());
    state = std::make_unique<GameEngineState>(GameEngine{LevelInfo{1, "", LevelType::normal}, std::nullopt, 0});
    state->layoutPass(engine::Size{1280, 720});
    await(state->loadLevelJson());
    ASSERT_TRUE(state->levelParsed);
  }
  void TearDown() override {
    engine::loop().runUntilIdle();
    state.reset();
    game_bundle::resetForTests();
    LoopTest::TearDown();
  }
  double firstX(ObstacleType type) const {
    double x = std::numeric_limits<double>::infinity();
    for (const auto& o : state->obstacles)
      if (o->type == type) x = std::min(x, o->x);
    return x;
  }
  std::unique_ptr<GameEngineState> state;
};

TEST_F(FirstLevelTest, PitsAreAtMostHalfARunningJump) {
  const double jump = testing::runningJumpDistance(*state);
  ASSERT_GT(jump, 0);
  for (const auto& o : state->obstacles) {
    if (o->type != ObstacleType::pit) continue;
    // The player drops once its centre is 25 px past a rim.
    const double opening = o->w - 50 * state->worldScale;
    EXPECT_LE(opening, jump / 2) << o->label << " at x " << o->x;
  }
}

TEST_F(FirstLevelTest, NoEnemyWaitsJustPastAPitOrABog) {
  const double s = state->worldScale;
  for (const auto& o : state->obstacles) {
    if (o->type != ObstacleType::pit && o->type != ObstacleType::moor) continue;
    const double end = o->x + o->w;
    for (const auto& e : state->enemies) {
      // The whole patrol counts, and the enemy's own width.
      const double nearest = std::min(e->x, e->minX);
      const double farthest = std::max(e->x, e->maxX) + e->baseW * s;
      const bool behind = farthest > o->x - 150 * s && nearest < end + 450 * s;
      EXPECT_FALSE(behind) << e->label << " at x " << e->x / s << " next to " << o->label << " at x " << o->x / s;
    }
  }
}

TEST_F(FirstLevelTest, NewThingsComeOneAtATime) {
  // A totem to jump, a pit, a raised log, a bog, one enemy alone, and only later two together.
  const double totem = firstX(ObstacleType::totem), pit = firstX(ObstacleType::pit),
               bog = firstX(ObstacleType::moor);
  double log = std::numeric_limits<double>::infinity();
  for (const auto& p : state->platforms)
    if (!p->isGround) log = std::min(log, p->x);
  std::vector<double> enemies;
  for (const auto& e : state->enemies) enemies.push_back(e->x);
  std::sort(enemies.begin(), enemies.end());
  ASSERT_GE(enemies.size(), 3u);
  EXPECT_LT(totem, pit);
  EXPECT_LT(pit, log);
  EXPECT_LT(log, bog);
  EXPECT_LT(bog, enemies[0]);
  const double s = state->worldScale;
  EXPECT_GT(enemies[1] - enemies[0], 900 * s) << "the first enemy comes alone";
  bool pair = false;
  for (size_t i = 1; i + 1 < enemies.size(); ++i) pair |= enemies[i + 1] - enemies[i] < 500 * s;
  EXPECT_TRUE(pair) << "later two come together";
  EXPECT_EQ(state->scrolls.size(), 10u);
}

}  // namespace
}  // namespace orvanta
