// The player's motion over a small level built in code: walking, the level's ends, totems, jumps
// onto platforms, pits, bog water and slopes, run for a number of fixed steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/sim/movement.h"
#include "app/screens/game_screen/sim/sim_host.h"
#include "tests/support/sim_fixture.h"
#include "app/screens/game_screen/sim/world_step.h"

namespace orvanta {
namespace {

constexpr double kDt = 1.0 / 60;

class RecordingSound : public game_screen::SimSound {
 public:
  std::vector<std::string> events;
  void jump() override { events.push_back("jump"); }
  void land() override { events.push_back("land"); }
  void setMoor(bool on) override {
    if (on) events.push_back("moor");
  }
  int count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

// A flat level at 1280 x 720 scale: the ground as ground pieces, the player standing at x 80.
class MovementTest : public ::testing::Test {
 protected:
  MovementTest() : host_(testing::hostWith(sound)) {
    testing::useDesignScale(g, 500);
    g.playerStartX = 80;
    g.levelEndX = 5000;
  }

  void ground(double from, double to) {
    g.platforms.push_back(std::make_shared<GPlatform>(from, g.groundY, to - from, 60, engine::Color(), true));
  }
  std::shared_ptr<GObstacle> obstacle(ObstacleType type, double x, double y, double w, double h) {
    g.obstacles.push_back(std::make_shared<GObstacle>(x, y, w, h, type, "o"));
    return g.obstacles.back();
  }
  void standAt(double px, double feetY) {
    g.px = px;
    game_screen::snapPlayerTo(g, feetY);
  }
  double bottom() const { return g.py + g.scaledSpriteH; }
  double centerX() const { return g.px + g.scaledSpriteW / 2; }
  double bodyLeft() const { return g.px + (g.scaledSpriteW - g.scaledCollisionW) / 2; }
  double bodyRight() const { return bodyLeft() + g.scaledCollisionW; }
  void step() { game_screen::update(g, kDt); }
  void run(int steps) {
    for (int i = 0; i < steps; ++i) step();
  }
  // Steps until the condition holds (checked after each step); the number of steps, -1 if never.
  int runUntil(const std::function<bool()>& done, int maxSteps) {
    for (int i = 1; i <= maxSteps; ++i) {
      step();
      if (done()) return i;
    }
    return -1;
  }

  std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
  GameEngineState g{GameEngine{LevelInfo{1, "Проба"}, std::nullopt, 0}};

 private:
  game_screen::ScopedSimHost host_;
};

// ---- walking and the level's ends ----

struct LimitCase {
  const char* name;
  double startPx;
  bool left, right;
  bool bossAlive;
  double expectPx;
};

class WalkLimits : public MovementTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(WalkLimits, EndsWhereExpected) {
  const auto& p = GetParam();
  ground(0, 6000);
  if (p.bossAlive) {
    g.mammoth = std::make_shared<GMammoth>();
    g.mammoth->arenaRight = 1000;
  }
  standAt(p.startPx, g.groundY);
  g.keyLeft = p.left;
  g.keyRight = p.right;
  run(60);
  EXPECT_NEAR(g.px, p.expectPx, 1e-6);
  EXPECT_TRUE(g.onGround);
}

INSTANTIATE_TEST_SUITE_P(
    Movement, WalkLimits,
    ::testing::Values(LimitCase{"BothKeysWalkRight", 500, true, true, false, 720},
                      LimitCase{"LeftOnly", 500, true, false, false, 280},
                      LimitCase{"LeftEndIsTheStart", 100, true, false, false, 80},
                      LimitCase{"BossArenaStopsAtItsRightEnd", 800, false, true, true, 920},
                      LimitCase{"BossArenaCanBeLeftToTheLeft", 800, true, false, true, 580},
                      LimitCase{"LevelEndWithoutBoss", 4800, false, true, false, 4960}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovementTest, KnockbackPushesAndFadesPerStep) {
  ground(0, 6000);
  standAt(1000, g.groundY);
  g.knockbackVx = 120;
  step();
  EXPECT_NEAR(g.px, 1000 + 120 * kDt, 1e-9);
  EXPECT_NEAR(g.knockbackVx, 120 * 0.78, 1e-9);
  run(40);
  EXPECT_EQ(g.knockbackVx, 0);  // below 2 px/s it stops outright
  const double px = g.px;
  step();
  EXPECT_EQ(g.px, px);
}

// ---- totems ----

struct TotemCase {
  const char* name;
  double startPx;
  bool left, right;
  double expectPx;
  double expectVx;
};

class TotemBlocking : public MovementTest, public ::testing::WithParamInterface<TotemCase> {};

// Totem from x 400 to 460; its blocking top is 10 px below its picture's top.
TEST_P(TotemBlocking, StopsAtTheSideWithoutLosingSpeed) {
  const auto& p = GetParam();
  ground(0, 3000);
  obstacle(ObstacleType::totem, 400, g.groundY - 120, 60, 120);
  standAt(p.startPx, g.groundY);
  g.keyLeft = p.left;
  g.keyRight = p.right;
  run(90);
  EXPECT_NEAR(g.px, p.expectPx, 1e-9);
  EXPECT_DOUBLE_EQ(g.vx, p.expectVx);
  EXPECT_TRUE(g.onGround);
}

INSTANTIATE_TEST_SUITE_P(Movement, TotemBlocking,
                         ::testing::Values(
                             // body right at 400: px = 400 - (80 + 30) / 2
                             TotemCase{"WalkingRight", 200, false, true, 345, 220},
                             // body left at 460: px = 460 - (80 - 30) / 2
                             TotemCase{"WalkingLeft", 700, true, false, 435, -220},
                             // overlapping while standing still: not pushed out
                             TotemCase{"StandingInside", 360, false, false, 360, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovementTest, JumpOverATotemLandsOnItsTop) {
  ground(0, 3000);
  obstacle(ObstacleType::totem, 400, g.groundY - 60, 60, 60);
  // Far enough back to clear the totem's side on the way up and come down over its top.
  standAt(150, g.groundY);
  g.keyRight = true;
  g.keyJump = true;
  // The totem top is stood on once the player comes down onto it.
  const int n = runUntil([&] { return g.onGround && bottom() < g.groundY; }, 120);
  ASSERT_GT(n, 0);
  EXPECT_DOUBLE_EQ(bottom(), g.groundY - 60 + 10);
  EXPECT_GT(bodyRight(), 400);
  EXPECT_LT(bodyLeft(), 460);
}

// ---- jumps and platforms ----

TEST_F(MovementTest, JumpFromBelowPassesThroughAPlatformAndLandsOnIt) {
  ground(0, 3000);
  auto platform = std::make_shared<GPlatform>(300, g.groundY - 100, 200, 20, engine::Color(), false);
  g.platforms.push_back(platform);
  standAt(360, g.groundY);  // centre 400, right under the platform
  g.keyJump = true;

  double highest = bottom();
  const int n = runUntil(
      [&] {
        highest = std::min(highest, bottom());
        return g.onGround;
      },
      240);
  ASSERT_GT(n, 0);
  EXPECT_FALSE(g.keyJump);
  EXPECT_LT(highest, platform->y);  // went up through it
  EXPECT_DOUBLE_EQ(bottom(), platform->y + 5);
  EXPECT_EQ(g.standingPlatform, platform);
  EXPECT_EQ(sound->count("jump"), 1);
  EXPECT_EQ(sound->count("land"), 1);

  run(30);  // stays on it
  EXPECT_TRUE(g.onGround);
  EXPECT_DOUBLE_EQ(bottom(), platform->y + 5);
  EXPECT_EQ(g.standingPlatform, platform);
}

TEST_F(MovementTest, JumpPressedInTheAirHappensOnLanding) {
  ground(0, 3000);
  g.px = 500;
  g.py = g.groundY - g.scaledSpriteH - 60;
  g.onGround = false;
  g.keyJump = true;

  const int landed = runUntil([&] { return g.onGround; }, 120);
  ASSERT_GT(landed, 1);
  EXPECT_TRUE(g.keyJump);  // kept while falling
  EXPECT_EQ(sound->count("jump"), 0);
  EXPECT_EQ(sound->count("land"), 1);

  step();
  EXPECT_DOUBLE_EQ(g.vy, g.scaledJumpForce);
  EXPECT_FALSE(g.keyJump);
  EXPECT_FALSE(g.onGround);
  EXPECT_EQ(sound->count("jump"), 1);
}

// ---- pits ----

TEST_F(MovementTest, PitSwallowsThePlayerAndTheFallOutResetsWithoutDamage) {
  ground(0, 1000);
  ground(1200, 3000);
  obstacle(ObstacleType::pit, 1000, g.groundY, 200, 200);
  GEnemy killed(2500, g.groundY - 58, EnemyType::soldier, "E", 2400, 2600, 0);
  g.initialEnemies = {killed};
  g.enemies = {std::make_shared<GEnemy>(killed)};
  g.enemies[0]->isDead = true;
  g.mammoth = std::make_shared<GMammoth>();
  g.mammoth->x = 2800;
  g.mammoth->arenaLeft = 2400;
  g.mammoth->arenaRight = 3000;
  g.mammoth->hp = 4;  // a living boss keeps its wounds
  g.hp = 3;
  g.score = 42;
  standAt(880, g.groundY);
  g.keyRight = true;

  bool landedInPit = false;
  double deepest = 0;
  const int n = runUntil(
      [&] {
        if (centerX() > 1025 && centerX() < 1175 && g.onGround) landedInPit = true;
        deepest = std::max(deepest, bottom());
        return g.px == g.playerStartX;
      },
      600);
  ASSERT_GT(n, 0);
  EXPECT_FALSE(landedInPit);
  EXPECT_GT(deepest, g.groundY + 200);
  EXPECT_DOUBLE_EQ(g.py, g.groundY - g.scaledSpriteH);
  EXPECT_EQ(g.hp, 3);
  EXPECT_EQ(g.score, 42);
  ASSERT_EQ(g.enemies.size(), 1u);
  EXPECT_FALSE(g.enemies[0]->isDead);
  EXPECT_EQ(g.mammoth->hp, 4);
  EXPECT_FALSE(g.playerDying);
}

TEST_F(MovementTest, StandingStillAcrossAPitWallBelowTheRimIsPushedOut) {
  ground(0, 1000);
  ground(1200, 3000);
  obstacle(ObstacleType::pit, 1000, g.groundY, 200, 200);
  // Half a body into the right wall, down in the pit.
  g.px = 1200 - 40;
  g.py = g.groundY + 30 - g.scaledSpriteH;
  g.onGround = false;
  step();
  EXPECT_DOUBLE_EQ(bodyLeft(), 1200);
}

// ---- bog water ----

TEST_F(MovementTest, BogWaterHalvesTheSpeedSwallowsJumpsAndIsWalkedOutOf) {
  ground(0, 4000);
  // A moor as wide as its picture, x 400 to 1892.
  obstacle(ObstacleType::moor, 400, g.groundY, 1492, 100);
  const double sink = g.moorGroundSink(1100);
  ASSERT_GT(sink, 1);
  standAt(1100 - 40, g.groundY + sink);
  g.keyRight = true;
  g.keyJump = true;

  const double px0 = g.px;
  step();
  EXPECT_NEAR(g.px - px0, 0.5 * 220 * kDt, 1e-9);
  EXPECT_FALSE(g.keyJump);  // discarded, not kept for later
  EXPECT_TRUE(g.onGround);
  EXPECT_EQ(g.badge, PlayerBadge::noJump);
  EXPECT_EQ(sound->count("jump"), 0);
  EXPECT_EQ(sound->count("moor"), 1);

  step();
  EXPECT_TRUE(g.onGround);
  EXPECT_NEAR(bottom(), g.groundY + g.moorGroundSink(centerX()), 1e-9);

  // Out over the far rim onto dry ground.
  const int n = runUntil([&] { return g.badge == PlayerBadge::canJump; }, 600);
  ASSERT_GT(n, 0);
  EXPECT_FALSE(g.wasInMoorWater);
  run(120);
  EXPECT_TRUE(g.onGround);
  EXPECT_NEAR(bottom(), g.groundY, 1e-9);
  g.keyJump = true;
  step();
  EXPECT_LT(g.vy, 0);
  EXPECT_EQ(sound->count("jump"), 1);
}

// ---- slopes ----

struct SlopeCase {
  const char* name;
  double startPx;
  bool right;
};

class SlopeFollowing : public MovementTest, public ::testing::WithParamInterface<SlopeCase> {};

// A hill from x 400 to 800, 100 px high at its middle.
TEST_P(SlopeFollowing, FeetStayOnTheSurfaceUpAndDown) {
  const auto& p = GetParam();
  ground(0, 3000);
  auto hill = obstacle(ObstacleType::slope, 400, g.groundY - 100, 400, 100);
  hill->slopeDir = "up_right";
  hill->peakT = 0.5;
  hill->peakDepth = 0;
  standAt(p.startPx, g.groundY);
  g.keyRight = p.right;
  g.keyLeft = !p.right;

  double highest = g.groundY;
  int onHill = 0;
  for (int i = 0; i < 200; ++i) {
    step();
    const double m = centerX();
    if (m >= 400 && m <= 800) {
      ++onHill;
      ASSERT_TRUE(g.onGround) << "step " << i;
      ASSERT_NEAR(bottom(), hill->slopeTopY(m), 1e-9) << "step " << i;
    } else if (onHill == 0) {
      ASSERT_TRUE(g.onGround) << "step " << i;
      ASSERT_NEAR(bottom(), g.groundY, 1e-9) << "step " << i;
    }
    highest = std::min(highest, bottom());
  }
  EXPECT_GT(onHill, 100);
  EXPECT_LT(highest, g.groundY - 95);  // over the top
  // Past the foot (the last step's drop of a pixel or two included) back on the flat ground.
  EXPECT_TRUE(p.right ? centerX() > 800 : centerX() < 400);
  EXPECT_TRUE(g.onGround);
  EXPECT_DOUBLE_EQ(bottom(), g.groundY);
}

INSTANTIATE_TEST_SUITE_P(Movement, SlopeFollowing,
                         ::testing::Values(SlopeCase{"WalkingRight", 250, true}, SlopeCase{"WalkingLeft", 870, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovementTest, FeetFollowTheTerrainLineUpAndDown) {
  ground(0, 3000);
  // A long rise of 100 px and the way back down.
  g.terrain = {{0, 500}, {1000, 400}, {2000, 500}, {3000, 500}};
  standAt(100, g.placementGroundY(140));
  g.keyRight = true;
  double highest = g.groundY;
  for (int i = 0; i < 500; ++i) {
    step();
    ASSERT_TRUE(g.onGround) << "step " << i;
    ASSERT_NEAR(bottom(), g.placementGroundY(centerX()), 1e-9) << "step " << i;
    highest = std::min(highest, bottom());
  }
  EXPECT_GT(centerX(), 1900);
  EXPECT_LT(highest, 401);
}

TEST_F(MovementTest, OfTwoOverlappingSlopesTheLaterSetsTheHeight) {
  ground(0, 3000);
  auto low = obstacle(ObstacleType::slope, 400, g.groundY - 40, 400, 40);
  low->slopeDir = "none";
  auto high = obstacle(ObstacleType::slope, 400, g.groundY - 60, 400, 60);
  high->slopeDir = "none";
  standAt(560, g.groundY - 40);
  step();
  EXPECT_DOUBLE_EQ(bottom(), g.groundY - 60);
}

TEST_F(MovementTest, WalledSlopeStopsTheWalkAtItsFace) {
  ground(0, 3000);
  // Rises to the right and ends in a vertical face at x 800.
  auto ramp = obstacle(ObstacleType::slope, 400, g.groundY - 100, 400, 100);
  ramp->slopeDir = "up_right";
  ramp->peakT = 1;
  standAt(900, g.groundY);
  g.keyLeft = true;
  run(60);
  EXPECT_DOUBLE_EQ(bodyLeft(), 800);
  EXPECT_DOUBLE_EQ(bottom(), g.groundY);
}

}  // namespace
}  // namespace orvanta
