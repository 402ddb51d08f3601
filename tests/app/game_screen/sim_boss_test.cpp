// The boss over a flat arena built in code: its rage phases, charges and stuns, its fire throws,
// the flight of its fires, the arena walls and its points.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/score_rules.h"
#include "app/screens/game_screen/model/boss_geometry.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/sim/boss.h"
#include "app/screens/game_screen/sim/movement.h"
#include "app/screens/game_screen/sim/sim_host.h"
#include "app/screens/game_screen/sim/world_step.h"
#include "engine/image.h"
#include "tests/support/sim_fixture.h"

namespace orvanta {
namespace {

// A hundredth of a second per step, so step counts read as time: 36 steps make 0.36 s. Time checks
// allow two steps of slack for rounding.
constexpr double kDt = 1.0 / 100;
constexpr double kGround = 500;

// Keeps each call as "event:id" in order, with "-" for a call without an id, so a test can count
// exact strings such as "hit:boss_a".
class RecordingSound : public game_screen::SimSound {
 public:
  std::vector<std::string> events;
  void enemyHit(const std::optional<std::string>& id) override { events.push_back("hit:" + id.value_or("-")); }
  void enemyDeath(const std::optional<std::string>& id) override { events.push_back("death:" + id.value_or("-")); }
  void enemyShot(const std::optional<std::string>& id) override { events.push_back("shot:" + id.value_or("-")); }
  long count(const std::string& e) const { return std::count(events.begin(), events.end(), e); }
};

// A flat level with ground at 500; the boss (240 x 180 at the design scale) stands in the arena
// from 1000 to 2000, the player far to the left of it.
class BossTest : public ::testing::Test {
 protected:
  // The sound is declared before host_ and so already exists when the host is built from it.
  // Moving host_ above it would hand over a pointer that is not yet set.
  BossTest() : host_(testing::hostWith(sound)) {
    testing::useDesignScale(g, kGround);
    g.playerStartX = 80;
    g.levelEndX = 5000;
    g.platforms.push_back(std::make_shared<GPlatform>(0, kGround, 5000, 60, engine::Color(), true));
    g.px = 200;
    game_screen::snapPlayerTo(g, kGround);
    g.camX = 0;
    auto b = std::make_shared<GMammoth>();
    b->id = "boss_a";
    b->arenaLeft = 1000;
    b->arenaRight = 2000;
    b->x = 1400;
    // y is the top of the box, so the boss's feet stand on the ground.
    b->y = kGround - b->boxH();
    g.mammoth = b;
    // The points are static and outlive the fixture, so they are cleared both here and in the
    // destructor.
    GameEngineState::bossPoints.reset();
  }
  ~BossTest() override { GameEngineState::bossPoints.reset(); }

  GMammoth& boss() { return *g.mammoth; }
  // Passes the player's present feet line, as for a player who has not moved vertically in this
  // step.
  void bossStep(double dt = kDt) { game_screen::updateMammoth(g, dt, g.py + g.scaledSpriteH); }
  // Puts the player's feet just inside the boss's top, falling, above the boss's centre.
  void landOnBoss() {
    // Feet 4 px below the boss's top with the boss's top passed as the feet line describe a fall
    // through that top. The step length of 0 leaves positions and timers alone, so the exact timer
    // values set by the stomp can be checked.
    g.px = boss().x + boss().boxW() / 2 - g.scaledSpriteW / 2;
    g.py = boss().y + 4 - g.scaledSpriteH;
    g.vy = 100;
    game_screen::updateMammoth(g, 0, boss().y);
  }
  // A fire thrower with a six-frame throw sheet that releases its fire on frame 3.
  void makeThrower(bool axe) {
    // Six frames of 0.1 s make a throw of 0.6 s, and frame 3 begins 0.3 s into it. The sheet is
    // stored under boss_a, so it is found only while the boss keeps that id.
    boss().throwsFire = true;
    boss().throwsAxe = axe;
    boss().shotFrames = 6;
    boss().shotFrameSec = 0.1;
    boss().shotSpawnFrame = 3;
    boss().shotCooldown = 1;
    boss().torchShot = {{10, 20}, {60, 40}};
    g.enemySheets["boss_a"]["shot"] = engine::solidImage(600, 200, engine::Color(), "shot");
  }

  GameEngineState g{GameEngine{LevelInfo{1, "Проба"}, std::nullopt, 0}};
  std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();

 private:
  game_screen::ScopedSimHost host_;
};

// The boss starts with 7 hp. Phase 1 covers 6 and 5, phase 2 covers 4 and 3, phase 3 covers 2 and
// 1, and the seventh stomp kills. The whole run is repeated for a thrower because the two kinds
// react differently to a stomp.
TEST_F(BossTest, SevenStompsRaiseTheRageAndKillTheBossOnce) {
  struct Row {
    int hp, phase;
  };
  // After stomp 1..6.
  const Row rows[] = {{6, 1}, {5, 1}, {4, 2}, {3, 2}, {2, 3}, {1, 3}};
  for (bool thrower : {false, true}) {
    SCOPED_TRACE(thrower ? "fire thrower" : "charger");
    *g.mammoth = GMammoth();
    // The boss was just replaced as a whole, so its id, arena and place have to be set again.
    boss().id = "boss_a", boss().arenaLeft = 1000, boss().arenaRight = 2000, boss().x = 1400;
    boss().y = kGround - boss().boxH();
    if (thrower) makeThrower(false);
    g.score = 10;
    g.bossPaid = false;  // a new boss of a new run
    sound->events.clear();
    GameEngineState::bossPoints.reset();
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(i + 1);
      g.hitTimer = i % 2 ? 1.0 : 0;  // a stomp counts during invulnerability too
      boss().x = 1400;
      landOnBoss();
      EXPECT_EQ(boss().hp, rows[i].hp);
      EXPECT_EQ(boss().phase, rows[i].phase);
      EXPECT_TRUE(boss().hitStun);
      EXPECT_DOUBLE_EQ(boss().hitFlash, 0.6);
      // A charger answers a stomp with a charge at once, while a thrower is stunned for 2, 1.2 or
      // 0.6 s depending on the phase it has just entered.
      EXPECT_EQ(boss().state, thrower ? MammothState::stunned : MammothState::charging);
      if (thrower) {
        EXPECT_DOUBLE_EQ(boss().stunTimer, rows[i].phase == 1 ? 2 : rows[i].phase == 2 ? 1.2 : 0.6);
      }
      EXPECT_LT(g.vy, 0);  // thrown up
      EXPECT_FALSE(g.onGround);
      EXPECT_DOUBLE_EQ(g.stompGrace, 0.5);
      // No time passes between these stomps, so the grace period would not run out by itself.
      g.stompGrace = 0;
    }
    EXPECT_EQ(g.hp, 5);
    EXPECT_EQ(sound->count("hit:boss_a"), 0);  // no hit sound for a stomp
    landOnBoss();
    EXPECT_TRUE(boss().dead);
    EXPECT_EQ(boss().state, MammothState::dead);
    // The score began at 10, which shows that the points are added and do not replace it.
    EXPECT_EQ(g.score, 10 + ScoreRules::forEnemy("mammoth"));
    // A dead boss takes no more stomps and scores nothing more; its death animation runs out.
    for (int i = 0; i < 300; ++i) landOnBoss(), bossStep();
    EXPECT_EQ(g.score, 10 + ScoreRules::forEnemy("mammoth"));
    EXPECT_EQ(sound->count("death:boss_a"), 1);
    // Three seconds of steps have gone by, yet the timer stopped within two steps of the end of
    // the animation.
    EXPECT_GE(boss().deathTimer, boss().deathFrames * boss().deathFrameSec);
    EXPECT_LT(boss().deathTimer, boss().deathFrames * boss().deathFrameSec + 2 * kDt);
  }
}

// A value already stored is paid out as it is, here the arbitrary 777. Only after a reset do the
// points come from the score rules again.
TEST_F(BossTest, BossPointsAreWorkedOutOnceForTheRun) {
  GameEngineState::bossPoints = 777;  // already known from an earlier boss
  boss().hp = 1;
  landOnBoss();
  EXPECT_EQ(g.score, 777);
  EXPECT_EQ(game_screen::bossPoints(), 777);
  GameEngineState::bossPoints.reset();
  EXPECT_EQ(game_screen::bossPoints(), ScoreRules::forEnemy("mammoth"));
}

TEST_F(BossTest, SideContactHurtsOnlyWhenThePlayerIsNotProtected) {
  struct Row {
    const char* name;
    double hitTimer, stompGrace;
    bool hurt;
  } rows[] = {{"open", 0, 0, true}, {"after a hit", 0.5, 0, false}, {"after a stomp", 0, 0.3, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // With vy at 0 the contact cannot pass for a falling stomp, so the boss must keep its 7 hp in
    // each row.
    g.hp = 5, g.hitTimer = r.hitTimer, g.stompGrace = r.stompGrace, g.vy = 0;
    sound->events.clear();
    // A stun of 5 s holds the boss still, so only the player's place decides the contact.
    boss().state = MammothState::stunned, boss().stunTimer = 5;
    g.px = boss().x + boss().boxW() - 30;  // standing inside the boss's right side
    game_screen::snapPlayerTo(g, kGround);
    bossStep();
    EXPECT_EQ(g.hp, r.hurt ? 4 : 5);
    EXPECT_EQ(sound->count("hit:boss_a"), r.hurt ? 1 : 0);
    if (r.hurt) {
      EXPECT_GT(g.vx, 0);  // thrown away to the right
      EXPECT_DOUBLE_EQ(g.hitTimer, 1.5);
    }
    EXPECT_EQ(boss().hp, 7);
  }
}

TEST_F(BossTest, ADeathByTheBossEndsOnlyTheBossStep) {
  std::vector<std::string> seen;
  // The observer is a plain function pointer and the lambda can capture nothing, so the list
  // travels through the user pointer.
  game_screen::setPhaseObserver([](void* u, const char* n) { static_cast<std::vector<std::string>*>(u)->push_back(n); },
                                &seen);
  // One hit is enough to kill.
  g.hp = 1;
  boss().state = MammothState::stunned, boss().stunTimer = 5;
  g.px = boss().x + 20;
  game_screen::snapPlayerTo(g, kGround);
  g.onGround = true;
  game_screen::update(g, kDt);
  // The observer is removed while the list still exists. Left in place, it would write to a dead
  // local in later tests.
  game_screen::setPhaseObserver(nullptr, nullptr);
  EXPECT_TRUE(g.playerDying);
  EXPECT_NE(std::find(seen.begin(), seen.end(), "bossStep"), seen.end());
  // The boulder sound phase is still the last one seen, so the death did not cut the rest of the
  // update short.
  EXPECT_EQ(seen.back(), "updateBoulderRollLoop");
}

TEST_F(BossTest, AChargeRunsToTheArenaEndAndTheStunLastsByPhase) {
  struct Row {
    int phase;
    double speed, stun;
  } rows[] = {{1, 200, 2}, {2, 260, 1.2}, {3, 325, 0.6}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.phase);
    boss().phase = r.phase, boss().x = 1400, boss().state = MammothState::idle, boss().idleTimer = 0;
    boss().facingRight = true;
    // Four seconds of walking, then it turns to the player on the left and charges.
    double t = 0;
    while (boss().state == MammothState::idle && t < 10) bossStep(), t += kDt;
    // The limit of 10 s above keeps a boss that never charges from hanging the test, and this
    // assertion then stops it before the loops below.
    ASSERT_EQ(boss().state, MammothState::charging);
    EXPECT_NEAR(t, 4, 2 * kDt);
    EXPECT_FALSE(boss().facingRight);
    const double x0 = boss().x;
    bossStep();
    // One step of the charge moves the boss left by its speed times 0.01 s: 2 px in phase 1, 2.6
    // in phase 2, 3.25 in phase 3.
    EXPECT_NEAR(x0 - boss().x, r.speed * kDt, 1e-9);
    while (boss().state == MammothState::charging) bossStep();
    EXPECT_EQ(boss().state, MammothState::stunned);
    // The boss ends exactly on the wall and not wherever the last step would have taken it.
    EXPECT_DOUBLE_EQ(boss().x, 1000);
    EXPECT_DOUBLE_EQ(boss().stunTimer, r.stun);
    t = 0;
    while (boss().state == MammothState::stunned) bossStep(), t += kDt;
    EXPECT_NEAR(t, r.stun, 2 * kDt);
    EXPECT_EQ(boss().state, MammothState::idle);  // a plain stun ends in the walk
  }
}

TEST_F(BossTest, AHitStunEndsInANewChargeForAChargerAndInTheWalkForAThrower) {
  for (bool thrower : {false, true}) {
    SCOPED_TRACE(thrower);
    boss().throwsFire = thrower;
    // The stun of 0.05 s is over about half way through the ten steps. An idle timer of 0.7 s is
    // far from the 4 s walk, so the charger's new charge comes from hitStun and not from that
    // timer.
    boss().state = MammothState::stunned, boss().stunTimer = 0.05, boss().hitStun = true;
    boss().idleTimer = 0.7;
    for (int i = 0; i < 10; ++i) bossStep();
    EXPECT_EQ(boss().state, thrower ? MammothState::idle : MammothState::charging);
    EXPECT_FALSE(boss().hitStun);
  }
}

// The large multipliers make single steps long enough to overshoot a wall, so the position must be
// held at the bounds. It is checked after each of 3000 steps, which is 30 s of play.
TEST_F(BossTest, TheArenaKeepsTheBoss) {
  struct Row {
    const char* name;
    double idleMult, chargeMult;
  } rows[] = {{"slow", 1, 1}, {"fast walk", 40, 1}, {"fast charge", 1, 30}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    boss().idleSpeedMult = r.idleMult, boss().chargeSpeedMult = r.chargeMult;
    boss().x = 1400, boss().state = MammothState::idle;
    bool turned = false;
    // The direction is read and not assumed, because the previous row may leave the boss facing
    // either way.
    const bool startRight = boss().facingRight;
    for (int i = 0; i < 3000; ++i) {
      bossStep();
      ASSERT_GE(boss().x, 1000);
      // x is the left edge, so a boss 240 px wide may go no further right than 1760.
      ASSERT_LE(boss().x + boss().boxW(), 2000);
      turned = turned || boss().facingRight != startRight;
    }
    EXPECT_TRUE(turned);
  }
}

TEST_F(BossTest, AFireThrowerThrowsOneFireAtTheSpawnFrameOfEachThrow) {
  for (bool axe : {false, true}) {
    SCOPED_TRACE(axe ? "axes" : "fires");
    g.fires.clear();
    sound->events.clear();
    makeThrower(axe);
    boss().x = 1400, boss().state = MammothState::idle, boss().idleTimer = 0, boss().facingRight = true;
    g.px = 1100;  // near enough: inside the arena, left of the boss
    game_screen::snapPlayerTo(g, kGround);
    g.hitTimer = 100;  // side contact does not matter here
    // With a cooldown of 1 s the first throw starts at 1.0, releases at 1.3 and ends at 1.6. The
    // next starts at 2.6, releases at 2.9 and ends at 3.2. The rows look about 0.05 s to either
    // side of these moments, so rounding in t does not matter.
    struct Row {
      double until;
      size_t fires;
      MammothState state;
    } rows[] = {{0.95, 0, MammothState::idle},     {1.25, 0, MammothState::throwing},
                {1.35, 1, MammothState::throwing}, {1.55, 1, MammothState::throwing},
                {1.65, 1, MammothState::idle},     {2.55, 1, MammothState::idle},
                {2.95, 2, MammothState::throwing}, {3.25, 2, MammothState::idle}};
    // The time runs on from row to row and is not reset.
    double t = 0;
    for (const Row& r : rows) {
      while (t < r.until) game_screen::updateMammoth(g, kDt, g.py + g.scaledSpriteH), t += kDt;
      SCOPED_TRACE(r.until);
      EXPECT_EQ(g.fires.size(), r.fires);
      EXPECT_EQ(boss().state, r.state);
    }
    EXPECT_EQ(sound->count("shot:boss_a"), 2);
    // The flight phase is not run here, so the fire still has the values it was thrown with.
    const GFire& f = *g.fires.front();
    EXPECT_DOUBLE_EQ(f.vx, -330);  // towards the player
    EXPECT_DOUBLE_EQ(f.gravity, 520);
    EXPECT_EQ(f.ownerId, "boss_a");
    EXPECT_EQ(f.burst, 0);
  }
}

// A far player keeps the throw from starting at all. Without torch points or a sheet the throw
// animation still starts, but it releases no fire.
TEST_F(BossTest, AFireThrowerThrowsNothingWhenThePlayerIsFarOrItHasNoTorch) {
  struct Row {
    const char* name;
    double px;
    bool torch, sheet;
    bool starts;
  } rows[] = {{"player far", 200, true, true, false},
              {"no torch points", 1100, false, true, true},
              {"no shot sheet", 1100, true, false, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    g.fires.clear();
    g.enemySheets.clear();
    makeThrower(false);
    // makeThrower sets up both the points and the sheet, so a row takes away just the one it is
    // about.
    if (!r.torch) boss().torchShot.clear();
    if (!r.sheet) g.enemySheets.clear();
    boss().state = MammothState::idle, boss().idleTimer = 0;
    g.px = r.px, g.hitTimer = 100;
    bool threw = false;
    for (int i = 0; i < 1000; ++i) bossStep(), threw = threw || boss().state == MammothState::throwing;
    EXPECT_EQ(threw, r.starts);
    EXPECT_TRUE(g.fires.empty());
  }
}

TEST_F(BossTest, FiresBurstOnTheGroundAndLeaveFarBeyondTheView) {
  struct Row {
    const char* name;
    double x, y, vx, vy;
    int steps;
    bool kept;
    // A negative value means that the exact rest is not checked, only that the burst is still
    // going on.
    double burst;
  } rows[] = {
      {"lands and bursts", 600, kGround - 1, 0, 200, 1, true, 0.35},
      {"burst runs out", 600, kGround - 1, 0, 200, 36, false, 0},
      {"bursting a while", 600, kGround - 1, 0, 200, 30, true, -1},
      {"still flying", 600, 100, 0, 0, 10, true, 0},
      {"right of the view within 300", 1280 + 290, 100, 0, -50, 1, true, 0},
      {"right of the view past 300", 1280 + 310, 100, 0, -50, 1, false, 0},
      {"left of the view past 300", -310, 100, 0, -50, 1, false, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    g.fires.clear();
    auto f = std::make_shared<GFire>();
    f->x = r.x, f->y = r.y, f->vx = r.vx, f->vy = r.vy, f->ownerId = "boss_a";
    g.fires.push_back(f);
    game_screen::StepContext c;
    c.dt = kDt;
    // In the landing rows the first step moves the fire from 499 to 501, past the ground at 500,
    // and starts a burst of 0.35 s. Thirty steps leave about 0.06 s of it, and by step 36 it has
    // run out and the fire is gone.
    for (int i = 0; i < r.steps; ++i) game_screen::updateFires(g, c);
    ASSERT_EQ(g.fires.size(), r.kept ? 1u : 0u);
    if (!r.kept) continue;
    if (r.burst >= 0) {
      EXPECT_DOUBLE_EQ(f->burst, r.burst);
    } else {
      EXPECT_GT(f->burst, 0);
    }
    // A bursting fire lies on the ground line itself, not at the depth its last step reached.
    if (f->burst > 0) {
      EXPECT_DOUBLE_EQ(f->y, kGround);
    }
  }
}

}  // namespace
}  // namespace orvanta
