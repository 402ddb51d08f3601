// The built-in level: laid out for the present window, with respawn copies of its enemies.
#include <gtest/gtest.h>

#include "app/screens/game_screen/model/fallback_level.h"
#include "app/screens/game_screen/model/game_engine_state.h"

namespace orvanta {
namespace {

// Checks the level that initLevel lays out when nothing has been parsed, and a rebuild of it over
// a state already in use. The parameterised tests run once per window, with the scale s and the
// ground line G put into the state before the build. Expected positions follow one rule: x is a
// design value times s, and y is G minus a height times s. The two plain tests at the end rebuild
// one state at a second scale and call the enemy maker directly.
struct Window {
  double s, G;
};

class FallbackLevel : public ::testing::TestWithParam<Window> {
 protected:
  // Scale and ground line go in before initLevel, because positions are worked out from them while
  // the level is built. The caller owns the fresh state, so changes made in one test can't reach
  // another.
  std::unique_ptr<GameEngineState> build() {
    auto st = GameEngine{LevelInfo{12, "t", LevelType::normal}, std::nullopt, 0}.createState();
    st->worldScale = GetParam().s;
    st->groundY = GetParam().G;
    st->initLevel();
    return st;
  }
};

TEST_P(FallbackLevel, GroundAndPlatforms) {
  const auto [s, G] = GetParam();
  auto st = build();
  EXPECT_TRUE(st->levelBuilt);
  EXPECT_FALSE(st->levelParsed);
  // The ground plus 22 floating platforms. ASSERT leaves the test on a wrong count, before the
  // indexing below could run past the end.
  ASSERT_EQ(st->platforms.size(), 23u);
  const auto& ground = *st->platforms[0];
  EXPECT_TRUE(ground.isGround);
  EXPECT_DOUBLE_EQ(ground.x, -200 * s);
  // The ground is 8800·s wide: at s = 2 it runs from -400 to 17200.
  EXPECT_DOUBLE_EQ(ground.x + ground.w, 8600 * s);
  EXPECT_DOUBLE_EQ(ground.y, G);
  EXPECT_DOUBLE_EQ(ground.h, 200 * s);
  EXPECT_EQ(ground.color, engine::Color(0xFFB8860B));

  struct Row {
    size_t index;
    // up is the height of the top edge above the ground line. In the large window platform 1 has
    // its top at 939.6 - 110 × 2 = 719.6.
    double x, up, w;
  };
  const Row rows[] = {{1, 320, 110, 160}, {10, 3400, 180, 150}, {13, 4450, 85, 200}, {22, 7520, 180, 120}};
  for (const auto& r : rows) {
    const auto& p = *st->platforms[r.index];
    EXPECT_DOUBLE_EQ(p.x, r.x * s) << r.index;
    EXPECT_DOUBLE_EQ(p.y, G - r.up * s) << r.index;
    EXPECT_DOUBLE_EQ(p.w, r.w * s) << r.index;
    EXPECT_DOUBLE_EQ(p.h, 22 * s) << r.index;
  }
  for (size_t i = 1; i < st->platforms.size(); ++i) {
    const auto& p = *st->platforms[i];
    EXPECT_FALSE(p.isGround);
    EXPECT_EQ(p.color, engine::Color(0xFF8B6914));
    EXPECT_EQ(p.kind, PlatformKind::static_);
    // Compared exactly: the origin has to be the placed, scaled position and not the design value.
    EXPECT_EQ(p.originX, p.x);
    EXPECT_EQ(p.originY, p.y);
  }
}

TEST_P(FallbackLevel, EnemiesWithRespawnCopies) {
  const auto [s, G] = GetParam();
  auto st = build();
  ASSERT_EQ(st->enemies.size(), 9u);
  struct Row {
    size_t index;
    double x;
    EnemyType type;
    const char* label;
    // r is half the patrol range and v the speed, both before scaling. The first soldier covers
    // 480 ± 150, so 330 to 630 at s = 1 and 660 to 1260 at s = 2.
    double r, v;
  };
  const Row rows[] = {{0, 480, EnemyType::soldier, "E-01", 150, 70},
                      {2, 1150, EnemyType::spearman, "E-04", 200, 80},
                      {4, 2900, EnemyType::beast, "E-03", 180, 80},
                      {8, 6100, EnemyType::soldier, "E-01", 150, 70}};
  for (const auto& r : rows) {
    const auto& e = *st->enemies[r.index];
    EXPECT_EQ(e.type, r.type) << r.index;
    EXPECT_EQ(e.label, r.label);
    EXPECT_DOUBLE_EQ(e.x, r.x * s);
    EXPECT_DOUBLE_EQ(e.y, G - 48 * s);
    EXPECT_DOUBLE_EQ(e.minX, (r.x - r.r) * s);
    EXPECT_DOUBLE_EQ(e.maxX, (r.x + r.r) * s);
    EXPECT_DOUBLE_EQ(e.speed, r.v * s);
    EXPECT_FALSE(e.id);
    // The base width and the display factor are the same in both windows; they aren't multiplied
    // by s.
    EXPECT_EQ(e.baseW, 40);
    EXPECT_EQ(e.displayMult, 1.5);
  }
  // Respawn rebuilds the enemies from these copies, so they must be there and alive.
  ASSERT_EQ(st->initialEnemies.size(), 9u);
  for (size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(st->initialEnemies[i].x, st->enemies[i]->x);
    EXPECT_EQ(st->initialEnemies[i].type, st->enemies[i]->type);
    EXPECT_FALSE(st->initialEnemies[i].isDead);
  }
  EXPECT_TRUE(st->initialBoulders.empty());
  EXPECT_TRUE(st->rollingBoulders.empty());
}

TEST_P(FallbackLevel, PickupsObstaclesAndPlants) {
  const auto [s, G] = GetParam();
  auto st = build();
  ASSERT_EQ(st->scrolls.size(), 10u);
  EXPECT_EQ(st->scrolls[0]->id, "С-01а");
  EXPECT_DOUBLE_EQ(st->scrolls[0]->x, 370 * s);
  // Platform 1 covers 320 to 480 with its top 110 up, so this scroll hangs 35·s above it.
  EXPECT_DOUBLE_EQ(st->scrolls[0]->y, G - 145 * s);
  EXPECT_EQ(st->scrolls[9]->id, "С-01й");
  EXPECT_DOUBLE_EQ(st->scrolls[9]->y, G - 240 * s);
  for (const auto& sc : st->scrolls) {
    EXPECT_TRUE(sc->text.empty());  // no tablet opens for them
    EXPECT_TRUE(sc->title.empty());
    EXPECT_FALSE(sc->image);
    EXPECT_FALSE(sc->voice);
    EXPECT_FALSE(sc->collected);
  }

  ASSERT_EQ(st->artifacts.size(), 2u);
  EXPECT_EQ(st->artifacts[0]->label, "Скарабей");
  EXPECT_DOUBLE_EQ(st->artifacts[0]->y, G - 70 * s);
  EXPECT_EQ(st->artifacts[1]->label, "Амулет");
  EXPECT_DOUBLE_EQ(st->artifacts[1]->x, 5500 * s);

  struct Row {
    ObstacleType type;
    const char* label;
    const char* dir;
    // Design units before scaling, with up measured from the ground line to the top of the box. A
    // pit 10 up and 20 high straddles the line, its bottom at G + 10·s.
    double x, up, w, h;
  };
  const Row rows[] = {
      {ObstacleType::pit, "P-01", "none", 700, 10, 180, 20},
      {ObstacleType::moor, "P-07", "none", 1050, 10, 350, 20},
      {ObstacleType::totem, "P-03", "none", 1450, 100, 36, 110},
      {ObstacleType::slope, "P-08", "up_right", 1850, 80, 100, 50},
      {ObstacleType::moor, "P-07", "none", 3100, 10, 350, 20},
      {ObstacleType::pit, "P-01", "none", 3600, 10, 220, 20},
      {ObstacleType::slope, "P-08", "up_left", 4300, 90, 120, 60},
      {ObstacleType::totem, "P-03", "none", 6300, 100, 40, 120},
      {ObstacleType::pit, "P-01", "none", 7100, 10, 160, 20},
  };
  ASSERT_EQ(st->obstacles.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    const auto& o = *st->obstacles[i];
    const auto& r = rows[i];
    EXPECT_EQ(o.type, r.type) << i;
    EXPECT_EQ(o.label, r.label) << i;
    EXPECT_EQ(o.slopeDir, r.dir) << i;
    EXPECT_DOUBLE_EQ(o.x, r.x * s) << i;
    EXPECT_DOUBLE_EQ(o.y, G - r.up * s) << i;
    EXPECT_DOUBLE_EQ(o.w, r.w * s) << i;
    EXPECT_DOUBLE_EQ(o.h, r.h * s) << i;
    // A fraction of the width, so it doesn't scale. It is 1 even for the up_left slope, as
    // refreshSlopes hasn't run to place the peak by direction.
    EXPECT_EQ(o.peakT, 1);
    EXPECT_FALSE(o.id);
  }

  ASSERT_EQ(st->trees.size(), 7u);
  EXPECT_EQ(st->trees[1]->id, "tree_primal_2");
  EXPECT_DOUBLE_EQ(st->trees[1]->x, 1400 * s);
  EXPECT_EQ(st->trees[6]->groundY, 0);
  ASSERT_EQ(st->ferns.size(), 9u);
  EXPECT_DOUBLE_EQ(st->ferns[4]->x, 3700 * s);
  EXPECT_DOUBLE_EQ(st->ferns[4]->height, 220 * s);
  EXPECT_DOUBLE_EQ(st->ferns[4]->groundY, G);

  // No terrain step runs for it: the ground is one piece over the pits.
  EXPECT_TRUE(st->decorStones.empty());
  EXPECT_TRUE(st->terrain.empty());
  EXPECT_EQ(st->finishX, 7600);
}

// Two scales are needed: with s = 1 alone, a coordinate that misses its multiplication would still
// pass. The second ground line is 939.6.
INSTANTIATE_TEST_SUITE_P(TwoWindows, FallbackLevel,
                         ::testing::Values(Window{1, 500},        // before any layout
                                           Window{2, 0.87 * 1080}));  // a large window

// The suite has its own name because GoogleTest doesn't let TEST share a suite with a TEST_P
// fixture.
TEST(FallbackLevelRebuild, ReplacesTheListsAndKeepsHeldReferencesValid) {
  auto st = GameEngine{LevelInfo{3, "t", LevelType::normal}, std::nullopt, 0}.createState();
  st->initLevel();
  st->enemies[0]->isDead = true;
  // The first build puts platform 1 at 320, the second at 320 × 1.5 = 480, so the x of a held
  // record tells which build it came from.
  st->standingPlatform = st->platforms[1];
  st->activeScroll = st->scrolls[0];
  st->rollingBoulders = {std::make_shared<GRollingBoulder>(1, 2, 3, 4, 5, 6, 1)};
  st->fires = {std::make_shared<GFire>()};
  st->score = 40;

  st->worldScale = 1.5;
  st->groundY = 600;
  // The second build has to replace the lists and not append to them, or index 1 would still find
  // the old platform. The score isn't part of the layout and stays.
  st->initLevel();
  EXPECT_FALSE(st->enemies[0]->isDead);
  EXPECT_DOUBLE_EQ(st->platforms[1]->x, 480);
  EXPECT_TRUE(st->rollingBoulders.empty());
  EXPECT_TRUE(st->fires.empty());
  EXPECT_EQ(st->score, 40);
  // Held records are the old ones, still alive.
  EXPECT_NE(st->standingPlatform, st->platforms[1]);
  EXPECT_DOUBLE_EQ(st->standingPlatform->x, 320);
  EXPECT_EQ(st->activeScroll->id, "С-01а");
}

TEST(FallbackLevelRebuild, EnemyMakerRanges) {
  // Traced: x = 1000 × 0.5 = 500 and y = 700 - 48 × 0.5 = 676. The beast's range of ±180 becomes
  // ±90, and its speed 80 becomes 40.
  const auto e = game_screen::fallbackEnemy(1000, EnemyType::beast, "E-03", 700, 0.5);
  EXPECT_DOUBLE_EQ(e.x, 500);
  EXPECT_DOUBLE_EQ(e.y, 676);
  EXPECT_DOUBLE_EQ(e.minX, 410);
  EXPECT_DOUBLE_EQ(e.maxX, 590);
  EXPECT_DOUBLE_EQ(e.speed, 40);
}

}  // namespace
}  // namespace orvanta
