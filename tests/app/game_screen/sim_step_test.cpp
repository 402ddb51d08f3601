// The frame tick, the modes and the phase order of the world step; the camera, the player's
// animation, badges, plant clocks and greetings.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/sim/sim_host.h"
#include "tests/support/sim_fixture.h"
#include "app/screens/game_screen/sim/world_step.h"
#include "engine/ui.h"
#include "tests/support/fixtures.h"

namespace orvanta {
namespace {

using game_screen::StepContext;
using game_screen::StepFlow;

// Sound events as text.
class RecordingSound : public game_screen::SimSound {
 public:
  std::vector<std::string> events;
  void enemyIdle(const std::optional<std::string>& id) override { events.push_back("idle:" + id.value_or("-")); }
};

// Which phases ran, in order.
struct PhaseLog {
  std::vector<std::string> names;
  PhaseLog() {
    game_screen::setPhaseObserver(
        [](void* self, const char* name) { static_cast<PhaseLog*>(self)->names.push_back(name); }, this);
  }
  ~PhaseLog() { game_screen::setPhaseObserver(nullptr, nullptr); }
};

class StepTest : public ::testing::Test {
 protected:
  StepTest() : g(GameEngine{LevelInfo{1, "Проба"}, std::nullopt, 0}), host_(testing::hostWith(sound)) {
    testing::useDesignScale(g, 626.4);
    g.scaledArtifactRadius = 56;
    g.py = g.groundY - g.scaledSpriteH;
    g.onGround = true;
    g.levelEndX = 5000;
  }

  StepContext ctx(double dt, bool inMoor = false) {
    StepContext c;
    c.dt = dt;
    c.inMoorWater = inMoor;
    return c;
  }

  // The run-away's level completion records progress in the user data folder.
  testing::TempHome home;
  std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
  GameEngineState g;

 private:
  game_screen::ScopedSimHost host_;
};

// ---- tick ----

struct TickCase {
  const char* what;
  int64_t elapsed;             // ticker time of this tick, microseconds
  bool examOpen, scrollList, tablet, portalBusy;
  double boulderTimeAfter;     // the world clock after the tick (advances only in a step)
};

TEST_F(StepTest, TickRunsTheStepOnlyForFramesUpToOneTenthAndNoOverlay) {
  const TickCase cases[] = {
      {"first tick at time zero", 0, false, false, false, false, 0},
      {"a frame of exactly 0.1 s", 100'000, false, false, false, false, 0.1},
      {"a frame of 0.1001 s is dropped", 200'100, false, false, false, false, 0.1},
      {"dt measured from the dropped frame", 300'100, false, false, false, false, 0.2},
      {"the same time again does nothing", 300'100, false, false, false, false, 0.2},
      {"exam open", 316'100, true, false, false, false, 0.2},
      {"scroll list open", 332'100, false, true, false, false, 0.2},
      {"stone tablet open", 348'100, false, false, true, false, 0.2},
      {"side level in front", 364'100, false, false, false, true, 0.2},
      {"after the overlays only the last frame counts", 380'100, false, false, false, false, 0.216},
      {"a long pause is dropped", 2'380'100, false, false, false, false, 0.216},
  };
  auto scroll = std::make_shared<GScroll>(0, 0, "s", "t", "x");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g.examOpen = c.examOpen;
    g.scrollListOpen = c.scrollList;
    g.activeScroll = c.tablet ? scroll : nullptr;
    g.portalBusy = c.portalBusy;
    g.onTick(c.elapsed);
    EXPECT_EQ(g.lastTickElapsed, c.elapsed);
    EXPECT_NEAR(g.boulderTime, c.boulderTimeAfter, 1e-9);
  }
}

TEST_F(StepTest, MinimisedWindowRunsNoStep) {
  const engine::Size saved = engine::stage().size();
  engine::stage().setSize({0, 0});
  g.onTick(0);
  g.onTick(50'000);
  engine::stage().setSize(saved);
  EXPECT_EQ(g.lastTickElapsed, 50'000);
  EXPECT_EQ(g.boulderTime, 0);
  g.onTick(66'000);
  EXPECT_NEAR(g.boulderTime, 0.016, 1e-9);
}

TEST_F(StepTest, PausedWorldKeepsEverythingWhereItWas) {
  g.examOpen = true;
  g.px = 700;
  g.camX = 123;
  g.badge = PlayerBadge::sword;
  g.badgeTimer = 1;
  PhaseLog log;
  for (int64_t t = 0; t <= 500'000; t += 20'000) g.onTick(t);
  EXPECT_TRUE(log.names.empty());
  EXPECT_EQ(g.camX, 123);
  EXPECT_EQ(g.badgeTimer, 1);
  g.examOpen = false;
  g.onTick(516'000);
  EXPECT_FALSE(log.names.empty());
  EXPECT_EQ(g.camX, 500);  // the camera follows again at once
  EXPECT_NEAR(g.badgeTimer, 1 - 0.016, 1e-9);
}

// ---- modes ----

const std::vector<std::string> kPhaseOrder = {
    "updateMoorState", "applyHorizontalInput", "applyKnockback", "applyJump", "applyGravity",
    "moveHorizontally", "checkExitTrigger", "blockSideways", "moveVertically", "detectStanding",
    "advancePlatformsAndCarts", "carryPlayer", "followTerrain", "landOnRaisedSurfaces", "playMovementSounds",
    "fallOutReset", "advanceClockAndTimers", "updateRollingBoulders", "boulderHits", "cartHits",
    "updateEnemies", "updateEnemySpears", "updatePlayerSpears", "updateArrows", "updateFires",
    "enemyContacts", "enemySpearHits", "arrowHits", "fireHits", "advanceAttack",
    "updateDeadEnemies", "bossStep", "pickUpScroll", "updateFlyingIcons", "pickUpArtifacts",
    "checkFinishCheer", "checkExamStart", "checkSideLevelExit", "checkPortalEntry", "updateCamera",
    "updatePlayerAnimation", "countDownBadge", "advancePlantClocks", "greetBoss", "greetEnemiesAndCarts",
    "updateBoulderRollLoop"};

TEST_F(StepTest, AliveStepRunsEveryPhaseInOrder) {
  PhaseLog log;
  game_screen::update(g, 0.016);
  EXPECT_EQ(log.names, kPhaseOrder);
  // Only the player's hits end the step on a death; the boss's step does not.
  for (const auto& p : game_screen::alivePhases()) {
    const std::string n = p.name;
    const bool hit = n == "boulderHits" || n == "cartHits" || n == "enemyContacts" || n == "enemySpearHits" ||
                     n == "arrowHits" || n == "fireHits";
    EXPECT_EQ(p.deathEndsStep, hit) << n;
  }
}

// A death in a hit phase ends the step; a death elsewhere, or a phase that asks, as given.
std::vector<std::string> ran;
StepFlow recA(GameEngineState&, StepContext&) { ran.push_back("a"); return StepFlow::next; }
StepFlow killB(GameEngineState& g, StepContext&) { ran.push_back("b"); g.playerDying = true; return StepFlow::next; }
StepFlow endC(GameEngineState&, StepContext&) { ran.push_back("c"); return StepFlow::end; }
StepFlow recD(GameEngineState&, StepContext&) { ran.push_back("d"); return StepFlow::next; }

TEST_F(StepTest, PhasesEndTheStepAsMarked) {
  struct Case {
    const char* what;
    std::vector<game_screen::PhaseEntry> phases;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"death in a hit phase", {{"a", recA, false}, {"b", killB, true}, {"d", recD, false}}, {"a", "b"}},
      {"death in the boss phase", {{"a", recA, false}, {"b", killB, false}, {"d", recD, false}}, {"a", "b", "d"}},
      {"a phase ends the step", {{"a", recA, true}, {"c", endC, false}, {"d", recD, false}}, {"a", "c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ran.clear();
    g.playerDying = false;
    StepContext ctx{};
    game_screen::runPhases(g, ctx, c.phases);
    EXPECT_EQ(ran, c.expected);
  }
}

// What a step of each mode may change: everything else keeps its value.
struct Snapshot {
  double px, py, vx, vy, camX, camY, badgeTimer, foliage, boulderTime, rot, runAwayTime, enemyX;
  int animFrame;
  bool keys;
  static Snapshot of(const GameEngineState& g) {
    return {g.px, g.py, g.vx, g.vy, g.camX, g.camY, g.badgeTimer, g.foliageAnimTime, g.boulderTime,
            g.playerDeathRot, g.runAwayTime, g.enemies.empty() ? 0 : g.enemies[0]->x, g.animFrame,
            g.keyLeft || g.keyRight || g.keyJump};
  }
};

TEST_F(StepTest, ModesChangeOnlyTheirOwnValues) {
  struct Case {
    const char* what;
    bool runAway, dying;
  };
  const Case cases[] = {{"run-away", true, false}, {"dying", false, true}, {"run-away wins over dying", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameEngineState s(GameEngine{LevelInfo{1, "Проба"}, std::nullopt, 0});
    s.worldScale = 1;
    s.scaledGravity = 900;
    s.scaledSpriteW = s.scaledSpriteH = 80;
    s.scaledCamOffset = 200;
    s.runAwayActive = c.runAway;
    s.playerDying = c.dying;
    s.playerDeathRotSpeed = 14;
    s.keyLeft = s.keyRight = s.keyJump = true;
    s.vx = 220;
    s.vy = -100;
    s.px = 4000;
    s.camX = 3000;
    s.badge = PlayerBadge::canJump;
    s.badgeTimer = 1;
    s.enemies = {std::make_shared<GEnemy>(4100, 500, EnemyType::soldier, "E", 4000, 4200, 60)};
    const Snapshot before = Snapshot::of(s);
    PhaseLog log;
    game_screen::update(s, 0.05);
    const Snapshot after = Snapshot::of(s);
    EXPECT_TRUE(log.names.empty());
    // Neither mode moves the camera, the enemies, the badge or the plants.
    EXPECT_EQ(after.camX, before.camX);
    EXPECT_EQ(after.enemyX, before.enemyX);
    EXPECT_EQ(after.badgeTimer, before.badgeTimer);
    EXPECT_EQ(after.foliage, before.foliage);
    EXPECT_EQ(after.animFrame, before.animFrame);
    if (c.runAway) {
      EXPECT_EQ(after.runAwayTime, 0.05);
      EXPECT_FALSE(after.keys);
      EXPECT_EQ(after.vx, 0);
      EXPECT_EQ(after.vy, 0);
      EXPECT_EQ(after.px, before.px);
      EXPECT_EQ(after.boulderTime, 0);
      EXPECT_EQ(after.rot, 0);
    } else {
      // The death flight: gravity, then the move with the new speed, the spin and the world clock.
      EXPECT_EQ(after.vy, -100 + 900 * 0.05);
      EXPECT_EQ(after.py, before.py + after.vy * 0.05);
      EXPECT_EQ(after.px, 4000 + 220 * 0.05);
      EXPECT_NEAR(after.rot, 14 * 0.05, 1e-12);
      EXPECT_EQ(after.boulderTime, 0.05);
      EXPECT_TRUE(after.keys);  // keys wait for the respawn
    }
  }
}

// A spear that kills ends the step before the pickups and the camera; one that only hurts does not.
TEST_F(StepTest, DeathByASpearSkipsTheRestOfTheStep) {
  struct Case {
    const char* what;
    int hp;
    bool dies;
  };
  const Case cases[] = {{"last hit point", 1, true}, {"two hit points", 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameEngineState s(GameEngine{LevelInfo{1, "Проба"}, std::nullopt, 0});
    testing::useDesignScale(s, 626.4);
    s.levelEndX = 5000;
    s.px = 500;
    s.py = s.groundY - 80;
    s.hp = c.hp;
    auto spear = std::make_shared<GSpear>();
    spear->x = 540;
    spear->y = s.py + 40;
    spear->vx = 100;
    s.enemySpears = {spear};
    auto scroll = std::make_shared<GScroll>(540, s.groundY, "s1", "Свиток", "");
    s.scrolls = {scroll};
    PhaseLog log;
    game_screen::update(s, 0.016);
    EXPECT_EQ(s.playerDying, c.dies);
    EXPECT_EQ(scroll->collected, !c.dies);
    EXPECT_EQ(s.camX, c.dies ? 0 : 300);
    EXPECT_EQ(log.names.back(), c.dies ? "enemySpearHits" : "updateBoulderRollLoop");
  }
}

TEST_F(StepTest, RunAwayMovesOnOnceAfterItsTime) {
  g.runAwayActive = true;
  int finishedAt = -1;
  for (int i = 1; i <= 40; ++i) {
    game_screen::update(g, 0.05);
    if (g.levelFinished && finishedAt < 0) finishedAt = i;
  }
  // 28 steps of 0.05 s make 1.4 s (give or take the sum's rounding).
  EXPECT_GE(finishedAt, 28);
  EXPECT_LE(finishedAt, 29);
  EXPECT_TRUE(g.levelFinished);
}

TEST_F(StepTest, DyingPlayerRespawnsOnceFarBelowTheGround) {
  g.playerDying = true;
  g.vx = 0;
  g.vy = 0;
  g.py = g.groundY + 349;
  game_screen::update(g, 0.001);
  EXPECT_TRUE(g.playerDying);
  game_screen::update(g, 0.05);
  EXPECT_FALSE(g.playerDying);
}

// ---- start badge ----

TEST_F(StepTest, StartBadgeWaitsForSpritesAndLayoutInEveryMode) {
  struct Case {
    const char* what;
    bool sprites, layout, runAway, dying, shown;
  };
  const Case cases[] = {
      {"nothing ready", false, true, false, false, false},
      {"layout not ready", true, false, false, false, false},
      {"both ready", true, true, false, false, true},
      {"both ready in run-away", true, true, true, false, true},
      {"both ready while dying", true, true, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g.pendingStartBadge = PlayerBadge::noJump;
    g.badge.reset();
    g.badgeTimer = 0;
    g.spritesReady = c.sprites;
    g.layoutReady = c.layout;
    g.runAwayActive = c.runAway;
    g.playerDying = c.dying;
    g.py = g.groundY - g.scaledSpriteH;
    game_screen::update(g, 0.01);
    EXPECT_EQ(g.badge.has_value(), c.shown);
    EXPECT_EQ(g.pendingStartBadge.has_value(), !c.shown);
    if (c.shown) {
      EXPECT_EQ(*g.badge, PlayerBadge::noJump);
    }
  }
}

// ---- camera ----

TEST_F(StepTest, CameraFollowsThePlayerBetweenTheLevelEnds) {
  struct Case {
    const char* what;
    double px, levelEndX, expected;
  };
  const Case cases[] = {
      {"level start", 100, 5000, 0},
      {"exactly the lead away", 200, 5000, 0},
      {"past the lead", 250, 5000, 50},
      {"middle", 3000, 5000, 2800},
      {"end: capped at levelEndX + 85 - screenW", 4800, 5000, 3805},
      {"level within one screen: no right limit", 1500, 1000, 1300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g.px = c.px;
    g.levelEndX = c.levelEndX;
    auto step = ctx(0.016);
    game_screen::updateCamera(g, step);
    EXPECT_DOUBLE_EQ(g.camX, c.expected);
  }
}

TEST_F(StepTest, CameraRisesWithRaisedTerrainAndEasesBack) {
  g.px = 500;
  g.terrain = {{0, g.groundY - 100}, {10000, g.groundY - 100}};
  const double expected[] = {15, 27.75, 38.5875};
  for (double e : expected) {
    auto step = ctx(0.016);
    game_screen::updateCamera(g, step);
    EXPECT_NEAR(g.camY, e, 1e-9);
  }
  g.terrain = {{0, g.groundY}, {10000, g.groundY}};
  auto step = ctx(0.016);
  game_screen::updateCamera(g, step);
  EXPECT_NEAR(g.camY, 38.5875 * 0.85, 1e-9);
}

// ---- player animation ----

TEST_F(StepTest, AnimationFramesFollowTheKindOfMotion) {
  struct Case {
    const char* what;
    double vx, vy;
    bool onGround, inMoor;
    int frames;         // frame count of that motion in the settings below
    int steps;
    double dt;
    int expectedFrame;
  };
  // run 0.06 s, stand 0.27 s, air 0.06 s; one frame at most per step.
  const Case cases[] = {
      {"running", 220, 0, true, false, 8, 10, 0.04, 6},
      {"running wraps", 220, 0, true, false, 4, 10, 0.04, 2},
      {"running in moor water: half speed", 110, 0, true, true, 8, 10, 0.04, 3},
      {"standing", 0, 0, true, false, 8, 10, 0.04, 1},
      {"rising: jump frames", 0, -300, false, false, 4, 10, 0.04, 2},
      {"falling: fall frames", 0, 300, false, false, 5, 10, 0.04, 1},
      {"a hit reaction's speed runs the run frames", -330, -260, false, false, 8, 10, 0.04, 6},
      {"one frame per step at most", 220, 0, true, false, 8, 3, 0.1, 3},
      {"no frames in the sheet", 220, 0, true, false, 0, 10, 0.04, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LevelSettings st;
    st.frameSec = 0.06;
    st.stayFrameSecMult = 4.5;
    st.runFrames = st.stayFrames = st.jumpFrames = st.fallFrames = 99;
    if (c.vx != 0) st.runFrames = c.frames;
    else if (c.onGround) st.stayFrames = c.frames;
    else if (c.vy >= 0) st.fallFrames = c.frames;
    else st.jumpFrames = c.frames;
    g.settings = st;
    g.animFrame = 0;
    g.animTimer = 0;
    g.vx = c.vx;
    g.vy = c.vy;
    g.onGround = c.onGround;
    for (int i = 0; i < c.steps; ++i) {
      auto step = ctx(c.dt, c.inMoor);
      game_screen::updatePlayerAnimation(g, step);
    }
    EXPECT_EQ(g.animFrame, c.expectedFrame);
    EXPECT_EQ(g.isMoving, c.vx != 0);
  }
}

TEST_F(StepTest, AnimationFrameIsNotResetWhenTheMotionChanges) {
  g.settings.frameSec = 0.06;
  g.settings.runFrames = 8;
  g.settings.fallFrames = 3;
  g.vx = 220;
  for (int i = 0; i < 11; ++i) {
    auto step = ctx(0.04);
    game_screen::updatePlayerAnimation(g, step);
  }
  ASSERT_EQ(g.animFrame, 7);
  g.vx = 0;
  g.onGround = false;
  g.vy = 10;
  auto step = ctx(0.05);
  game_screen::updatePlayerAnimation(g, step);
  // The count goes on from frame 7 with the fall sheet's count: (7 + 1) mod 3.
  EXPECT_EQ(g.animFrame, 2);
}

// ---- badges ----

TEST_F(StepTest, BadgeLastsTwoSecondsFromItsLastShow) {
  struct Case {
    const char* what;
    int reshowAtStep;  // < 0: never
    int lastShownStep;
  };
  // Steps of 0.03 s: 2 s last 66 steps and a bit.
  const Case cases[] = {{"one badge", -1, 66}, {"a newer badge restarts the time", 30, 95}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game_screen::showBadge(g, PlayerBadge::noJump);
    int lastShown = 0;
    for (int i = 1; i <= 150; ++i) {
      if (i == c.reshowAtStep) game_screen::showBadge(g, PlayerBadge::sword);
      auto step = ctx(0.03);
      game_screen::countDownBadge(g, step);
      if (g.badge) lastShown = i;
    }
    EXPECT_EQ(lastShown, c.lastShownStep);
    EXPECT_FALSE(g.badge.has_value());
    EXPECT_EQ(g.badgeTimer, 0);
  }
}

TEST_F(StepTest, BadgeLiftForTheTallCharacters) {
  g.worldScale = 1.5;
  for (auto [id, lift] : {std::pair<const char*, double>{"player_egypt", 30}, {"player_rome_spear", 30},
                          {"player_greek", 30}, {"player_primal", 0}, {"", 0}}) {
    g.playerId = *id ? std::optional<std::string>(id) : std::nullopt;
    EXPECT_EQ(game_screen::badgeLiftY(g), lift) << id;
  }
}

// ---- plant clocks ----

TEST_F(StepTest, PlantClocksWrap) {
  g.fernHalfPeriod = 0.4;
  g.foliageAnimTime = 6.25;
  g.fernAnimTime = 0.79;
  auto step = ctx(0.05);
  game_screen::advancePlantClocks(g, step);
  EXPECT_NEAR(g.foliageAnimTime, 6.30 - 6.28, 1e-9);
  EXPECT_NEAR(g.fernAnimTime, 0.84 - 0.8, 1e-9);
  // A fern without a period just counts on.
  g.fernHalfPeriod = 0;
  g.fernAnimTime = 1;
  game_screen::advancePlantClocks(g, step);
  EXPECT_NEAR(g.fernAnimTime, 1.05, 1e-9);
}

// ---- greetings ----

GEnemyOptions withId(const char* id) {
  GEnemyOptions o;
  o.id = id;
  return o;
}

TEST_F(StepTest, EnemiesAndCartsGreetOncePerApproach) {
  // Enemy centre at 1020 (x 1000, 40 wide); the player's centre is px + 40.
  auto enemy = std::make_shared<GEnemy>(1000, 500, EnemyType::soldier, "E", 900, 1100, 60,
                                        withId("soldier_primal"));
  auto cart = std::make_shared<GObstacle>(3000, 500, 100, 60, ObstacleType::cart, "C");
  cart->id = "cart_wood";
  auto anonymousCart = std::make_shared<GObstacle>(3000, 500, 100, 60, ObstacleType::cart, "C2");
  g.enemies = {enemy};
  g.obstacles = {cart, anonymousCart};
  struct Case {
    const char* what;
    double playerCenter;
    double camX;
    bool dying;
    std::vector<std::string> newEvents;
  };
  const Case cases[] = {
      {"far away", 1500, 800, false, {}},
      {"near: greets", 1300, 800, false, {"idle:soldier_primal"}},
      {"closer still: no second greeting", 1100, 800, false, {}},
      {"back out within 520", 1500, 800, false, {}},
      {"in again within 520", 1300, 800, false, {}},
      {"past 520: re-armed", 1600, 800, false, {}},
      {"near again: greets again", 1300, 800, false, {"idle:soldier_primal"}},
      {"away again", 1600, 800, false, {}},
      {"near but the enemy is off screen", 1300, 1500, false, {}},
      {"near while dying", 1300, 800, true, {}},
      {"near the cart with an id", 2900, 2500, false, {"idle:cart_wood"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sound->events.clear();
    g.px = c.playerCenter - 40;
    g.camX = c.camX;
    g.playerDying = c.dying;
    auto step = ctx(0.016);
    game_screen::greetEnemiesAndCarts(g, step);
    EXPECT_EQ(sound->events, c.newEvents);
  }
  // A dead enemy forgets its greeting.
  enemy->greeted = true;
  enemy->isDead = true;
  auto step = ctx(0.016);
  game_screen::greetEnemiesAndCarts(g, step);
  EXPECT_FALSE(enemy->greeted);
}

TEST_F(StepTest, BossGreetsOnceWhenAliveAndNear) {
  auto boss = std::make_shared<GMammoth>();
  boss->id = "mammoth";
  boss->x = 2000;
  g.mammoth = boss;
  const double bossCenter = boss->x + boss->boxW() / 2;
  struct Case {
    const char* what;
    double distance;
    bool dying, dead;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"too far", 510, false, false, {}},
      {"near while dying", 400, true, false, {}},
      {"near but dead", 400, false, true, {}},
      {"near", 490, false, false, {"idle:mammoth"}},
      {"never again", 100, false, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sound->events.clear();
    g.px = bossCenter - c.distance - 40;
    g.playerDying = c.dying;
    boss->dead = c.dead;
    auto step = ctx(0.016);
    game_screen::greetBoss(g, step);
    EXPECT_EQ(sound->events, c.events);
  }
  EXPECT_TRUE(g.mammothGreeted);
}

}  // namespace
}  // namespace orvanta
