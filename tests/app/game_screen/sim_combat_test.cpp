// The player's attacks and the enemies' behaviour: strikes at the hit frame, aimed spears, the
// throws, shots and dives of each kind on their timing, the patrol's turns, projectiles in flight
// and the points of a kill.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/sim/attacks.h"
#include "app/screens/game_screen/sim/damage.h"
#include "app/screens/game_screen/sim/sim_host.h"
#include "app/screens/game_screen/sim/world_step.h"
#include "tests/support/sim_fixture.h"

namespace orvanta {
namespace {

using game_screen::StepContext;

// Keeps each call as "event id" in order. Other sounds are not recorded, so a test can compare the
// whole list with the events it expects.
class RecordingSound : public game_screen::SimSound {
 public:
  std::vector<std::string> events;
  void enemyDeath(const std::optional<std::string>& id) override { events.push_back("death " + id.value_or("")); }
  void enemyShot(const std::optional<std::string>& id) override { events.push_back("shot " + id.value_or("")); }
  void enemyLand(const std::optional<std::string>& id) override { events.push_back("land " + id.value_or("")); }
};

constexpr double kGround = 500;

class CombatTest : public ::testing::Test {
 protected:
  // sound is declared before host_, so it exists when the host is built from it. The order of the
  // members matters here.
  CombatTest() : g(GameEngine{LevelInfo{1, "Проба"}, std::nullopt, 0}), host_(testing::hostWith(sound)) {
    testing::useDesignScale(g, kGround);
    g.px = 400;
    g.py = kGround - g.scaledSpriteH;
    g.facingRight = true;
    g.camX = 0;
    // A flat ground piece under the whole stretch.
    g.platforms = {std::make_shared<GPlatform>(-2000, kGround, 6000, 100, engine::Color(0xFF806040), true)};
    // The spear count is static and outlives the fixture, so it is cleared here and again in the
    // destructor.
    GameEngineState::spearCount = 0;
  }
  ~CombatTest() override { GameEngineState::spearCount = 0; }

  // Stands the enemy on the ground with a patrol range of 300 px to each side. Without an id it
  // gets "e0", "e1" and so on from the size of the list. The pointer is shared with the state, so
  // a test sees what the phases do to the enemy.
  std::shared_ptr<GEnemy> enemy(EnemyType type, double x, GEnemyOptions o = {}, double speed = 60) {
    if (!o.id) o.id = "e" + std::to_string(g.enemies.size());
    auto e = std::make_shared<GEnemy>(x, kGround - o.baseH, type, "E", x - 300, x + 300, speed, o);
    g.enemies.push_back(e);
    return e;
  }

  template <class Phase>
  void run(Phase phase, double dt, int steps) {
    // Each step gets a fresh context, so nothing passes from one step to the next except through
    // the state.
    for (int i = 0; i < steps; ++i) {
      StepContext c;
      c.dt = dt;
      phase(g, c);
    }
  }

  // Attack phase until the attack ends.
  void attackToEnd() {
    // At most 1000 steps, or 10 s, so an attack that never ends fails a check and does not hang
    // the test.
    for (int i = 0; i < 1000 && g.isAttacking; ++i) run(game_screen::advanceAttack, 0.01, 1);
  }

  std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
  GameEngineState g;

 private:
  game_screen::ScopedSimHost host_;
};

// ---- melee strike ----

struct StrikeCase {
  const char* what;
  bool facingRight;
  double enemyX;
  // Negative values lift the enemy, since y grows downwards.
  double enemyDy;  // enemy top relative to its standing top
  GEnemyOptions options;
  bool dies;
};

TEST_F(CombatTest, StrikeKillsExactlyTheEnemiesInReachOnce) {
  // Player sprite box 400..480; strike box 480..570 facing right, 310..400 facing left.
  GEnemyOptions immune;
  immune.swordImmune = true;
  GEnemyOptions invulnerable;
  invulnerable.invulnerable = true;
  // The strike box ends at 570 and an enemy that begins there is not hit, while one at 560 is. The
  // enemy at 330 is out of reach facing right but lies within 310..400 facing left.
  const StrikeCase cases[] = {
      {"just inside the reach", true, 560, 0, {}, true},
      {"beyond the reach", true, 570, 0, {}, false},
      {"overlapping the player's own box only", true, 440, 0, {}, false},
      {"behind the player", true, 330, 0, {}, false},
      {"facing left hits behind", false, 330, 0, {}, true},
      {"far above the player", true, 500, -200, {}, false},
      {"sword immune", true, 500, 0, immune, false},
      {"invulnerable", true, 500, 0, invulnerable, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g.enemies.clear();
    g.score = 0;
    sound->events.clear();
    g.facingRight = c.facingRight;
    auto e = enemy(EnemyType::soldier, c.enemyX, c.options);
    e->y += c.enemyDy;
    // The second argument chooses the attack: false strikes, true throws a spear.
    game_screen::startAttack(g, false);
    attackToEnd();
    EXPECT_EQ(e->isDead, c.dies);
    // The attack runs on after its hit frame, so a single sound shows that the enemy is killed
    // only once.
    EXPECT_EQ(sound->events.size(), c.dies ? 1u : 0u);
    EXPECT_EQ(g.score, c.dies ? 1 : 0);
    if (c.dies) {
      // The body flies off in the direction of the strike at 0.22 * 1280 = 281.6 px/s.
      EXPECT_EQ(e->deathVx, (c.facingRight ? 1 : -1) * 0.22 * 1280);
      EXPECT_GT(e->deathVy, 0);
    }
  }
}

// A strike harms the boss only from inside its arena: standing outside its wall, where the boss's
// body cannot reach the player, the club touches it without harm.
TEST_F(CombatTest, StrikeHarmsTheBossOnlyFromInsideItsArena) {
  // Player sprite box 400..480 (centre 440); strike box 480..570 facing right.
  const struct {
    const char* what;
    // The boss stands at 500, inside the strike box, in each row. Only the wall moves, so it alone
    // decides: the player's centre at 440 counts as inside for walls at 420 and 440, but not for
    // 460.
    double arenaLeft;
    bool harmed;
  } cases[] = {
      {"player inside the arena", 420, true},
      {"player's centre on the wall", 440, true},
      {"player just outside the wall", 460, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto b = std::make_shared<GMammoth>();
    b->arenaLeft = c.arenaLeft;
    b->arenaRight = 2000;
    b->x = 500;
    b->y = kGround - 100;
    g.mammoth = b;
    game_screen::startAttack(g, false);
    attackToEnd();
    // A new boss has 7 hp, and a whole attack takes one at most.
    EXPECT_EQ(b->hp, c.harmed ? 6 : 7);
  }
  g.mammoth.reset();
}

TEST_F(CombatTest, StrikeLandsAtTheHitFrameAndKillsSeveral) {
  // Eight frames of 0.125 s make an attack of 1 s. The frame time is exact in binary, so the steps
  // below fall on frame borders without rounding error.
  g.settings.attackFrames = 8;
  g.settings.attackFrameSec = 0.125;
  g.settings.attackHitFrame = 20;  // beyond the sheet: the last frame
  auto a = enemy(EnemyType::soldier, 490);
  auto b = enemy(EnemyType::beast, 520);
  game_screen::startAttack(g, false);
  // Six steps reach 0.75 s, which is frame 6, one short of the strike.
  run(game_screen::advanceAttack, 0.125, 6);
  EXPECT_FALSE(a->isDead);
  EXPECT_EQ(g.attackFrame, 6);
  run(game_screen::advanceAttack, 0.125, 2);  // frame 7 reached
  EXPECT_TRUE(a->isDead);
  EXPECT_TRUE(b->isDead);
  // One point each for the soldier and the beast, both hit by the same strike.
  EXPECT_EQ(g.score, 2);
  run(game_screen::advanceAttack, 0.125, 1);
  EXPECT_FALSE(g.isAttacking);
  EXPECT_EQ(sound->events.size(), 2u);
}

TEST_F(CombatTest, DyingPlayerStartsNoAttack) {
  g.playerDying = true;
  game_screen::startAttack(g, false);
  EXPECT_FALSE(g.isAttacking);
}

// ---- spear throw ----

TEST_F(CombatTest, ThrownSpearAimsAtTheNearestTargetAhead) {
  // Of the characters in these tests only this one throws spears, and only while the count is
  // above zero.
  g.playerId = "player_rome";
  GameEngineState::spearCount = 2;
  auto behind = enemy(EnemyType::soldier, 420);  // nearest, but its centre is behind the hand
  auto far = enemy(EnemyType::soldier, 900);
  auto near = enemy(EnemyType::spearman, 700);
  game_screen::startAttack(g, true);
  attackToEnd();
  ASSERT_EQ(g.playerSpears.size(), 1u);
  EXPECT_EQ(GameEngineState::spearCount, 1);
  const auto& sp = *g.playerSpears[0];
  // The spear leaves from the right edge of the sprite, 400 + 80.
  EXPECT_EQ(sp.x, 480);
  EXPECT_EQ(sp.vx, 450);
  // The arc meets the nearest target ahead at 45 % of its height.
  const double t = (near->x + near->baseW / 2 - 480) / 450;
  EXPECT_NEAR(sp.y + sp.vy * t + 150 * t * t, near->y + 0.45 * near->baseH, 1e-6);
  // Up to 2 s of flight. The target is only about half a second away, so the loop normally ends
  // when the spear hits and is removed.
  for (int i = 0; i < 200 && !g.playerSpears.empty(); ++i) run(game_screen::updatePlayerSpears, 0.01, 1);
  EXPECT_TRUE(g.playerSpears.empty());
  EXPECT_TRUE(near->isDead);
  EXPECT_FALSE(far->isDead);
  EXPECT_FALSE(behind->isDead);
  // Only the spearman is paid for, at 5 points.
  EXPECT_EQ(g.score, 5);
}

TEST_F(CombatTest, ThrowWithoutTargetTakesTheFixedArc) {
  g.playerId = "player_rome";
  GameEngineState::spearCount = 1;
  // The hand is at 480, so this enemy stands 901 px away and must not be aimed at.
  enemy(EnemyType::soldier, 480 + 901);  // beyond the throw range
  game_screen::startAttack(g, true);
  attackToEnd();
  ASSERT_EQ(g.playerSpears.size(), 1u);
  // The spear takes 500 / 450 s to cover 500 px. An upward speed of 150 times that time, about 167
  // px/s, brings it back to the height of the hand after that distance.
  EXPECT_NEAR(g.playerSpears[0]->vy, -150.0 * 500 / 450, 1e-9);
  EXPECT_EQ(GameEngineState::spearCount, 0);
  // Throwing the last spear changes the badge to the sword.
  ASSERT_TRUE(g.badge.has_value());
  EXPECT_EQ(*g.badge, PlayerBadge::sword);
}

// ---- enemies' timing ----

TEST_F(CombatTest, SpearmanThrowsOnItsTimingAndNeverMoves) {
  auto e = enemy(EnemyType::spearman, 700);
  const double x = e->x, y = e->y;
  run(game_screen::updateEnemies, 0.1, 19);  // 1.9 s: the first throw waits 2 s
  EXPECT_TRUE(g.enemySpears.empty());
  EXPECT_FALSE(e->facingRight);
  // Released once the animation is past its third frame (9 frames in 0.75 s).
  run(game_screen::updateEnemies, 0.1, 4);
  // The time is now 2.3 s. The throw began at 2 s, and three of its nine frames take 0.25 s, so
  // the spear left at about 2.25 s.
  EXPECT_EQ(g.enemySpears.size(), 1u);
  run(game_screen::updateEnemies, 0.1, 15);  // 3.8 s: the next one is due at 4.5 s
  EXPECT_EQ(g.enemySpears.size(), 1u);
  // Ends at 4.8 s, just after the second release at about 4.75 s.
  run(game_screen::updateEnemies, 0.1, 10);
  EXPECT_EQ(g.enemySpears.size(), 2u);
  // The enemy was given a speed of 60, yet it must not patrol.
  EXPECT_EQ(e->x, x);
  EXPECT_EQ(e->y, y);
  // The player stands to the left of the enemy, so the spear flies left.
  EXPECT_LT(g.enemySpears[0]->vx, 0);
}

struct ArcherCase {
  const char* what;
  double playerPy;     // player sprite top
  double gravity;      // arrowGravity
  double stoneRadius;  // design px
  bool shoots;
};

// The archer stands at 560, to the right of the player. A steep target stops the shot altogether,
// with neither an arrow nor a sound.
TEST_F(CombatTest, ArcherShootsAimedOrLevelButNotSteeplyUp) {
  const ArcherCase cases[] = {
      {"arrow on an arc", kGround - 80, 200, 0, true},
      {"level shot with no gravity", kGround - 200, 0, 0, true},
      {"stone", kGround - 80, 200, 8, true},
      {"player steeply above", kGround - 600, 200, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g.enemies.clear();
    g.arrows.clear();
    sound->events.clear();
    g.py = c.playerPy;
    GEnemyOptions o;
    o.arrowGravity = c.gravity;
    o.stoneRadius = c.stoneRadius;
    o.id = "archer";
    auto e = enemy(EnemyType::archer, 560, o);
    run(game_screen::updateEnemies, 0.05, 40 + 30);  // 2 s wait, then most of the 1.3 s draw
    ASSERT_EQ(g.arrows.size(), c.shoots ? 1u : 0u);
    if (!c.shoots) continue;
    EXPECT_EQ(sound->events, std::vector<std::string>{"shot archer"});
    const auto& a = *g.arrows[0];
    EXPECT_EQ(a.vx, -360);
    EXPECT_EQ(a.stoneRadius, c.stoneRadius);
    // Without gravity there is no arc to aim, so the arrow flies level even though the player in
    // this row stands higher than the archer.
    if (c.gravity == 0) {
      EXPECT_EQ(a.vy, 0);
    }
    EXPECT_FALSE(e->facingRight);
  }
}

TEST_F(CombatTest, SyncedArcherWaitsForTheStartOfItsIdleCycle) {
  GEnemyOptions o;
  o.syncShootToWalk = true;
  o.idleFrames = 6;
  o.idleFrameSec = 0.5;  // cycle of 3 s; its first frame is 0..0.5 s
  auto e = enemy(EnemyType::archer, 560, o);
  // The wait is already over, so only the idle cycle can hold the shot back.
  e->shootTimer = 0;
  // The cycle is taken from this clock. At 1.0 s it is past its first frame, so the archer waits,
  // while 3.1 s is 0.1 s into the second cycle and the draw begins.
  g.boulderTime = 1.0;
  run(game_screen::updateEnemies, 0.1, 1);
  EXPECT_LE(e->shootAnimTimer, 0);
  g.boulderTime = 3.1;
  run(game_screen::updateEnemies, 0.1, 1);
  EXPECT_GT(e->shootAnimTimer, 0);
}

TEST_F(CombatTest, HarpyDivesWhenThePlayerIsNearEvenFromAbove) {
  // With speed 0 there is no patrol movement to mix with the dive.
  auto e = enemy(EnemyType::harpy, 560, {}, 0);
  e->y = 200;
  g.py = 0;  // well above the harpy: it dives regardless
  // The dive is already due, so the first step starts it.
  e->throwTimer = 0;
  g.boulderTime = 0;
  run(game_screen::updateEnemies, 0.7, 1);
  // The first update stores the height the harpy started at, and the dive returns to it.
  EXPECT_DOUBLE_EQ(*e->hoverBaseY, 200);
  EXPECT_DOUBLE_EQ(e->throwAnimTimer, 1.4);
  run(game_screen::updateEnemies, 0.7, 1);  // half way: the lowest point
  // The dive lasts 1.4 s, so 0.7 s is its middle, 160 px below the hover height of 200.
  EXPECT_NEAR(e->y, 360, 1e-9);
  run(game_screen::updateEnemies, 0.7, 1);  // dive over: back to bobbing
  EXPECT_NEAR(e->y, 200, 1e-9);
}

// ---- patrol ----

TEST_F(CombatTest, PatrolTurnsAtALedgeAndAtItsBounds) {
  // Ground ends at 700: a soldier walking right turns before stepping off.
  g.platforms = {std::make_shared<GPlatform>(0, kGround, 700, 100, engine::Color(0xFF806040), true)};
  auto e = enemy(EnemyType::soldier, 600, {}, 100);
  // The right bound lies far beyond the ledge, so only the end of the ground can turn the soldier.
  e->maxX = 5000;
  e->vx = 100;
  e->facingRight = true;
  double farthest = 0;
  // Forty steps of 5 px are more than enough to reach the ledge. The farthest right edge is kept
  // because the final position alone would not show a step over it.
  for (int i = 0; i < 40; ++i) {
    run(game_screen::updateEnemies, 0.05, 1);
    farthest = std::max(farthest, e->x + e->baseW);
  }
  EXPECT_LE(farthest, 700);
  EXPECT_LT(e->vx, 0);
  EXPECT_FALSE(e->facingRight);
  // A bound reached sends it away from the bound.
  e->x = e->minX + 1;
  run(game_screen::updateEnemies, 0.05, 1);
  // A step of 5 px to the left from 301 would end at 296, so the soldier is put back on its bound
  // of 300 as it turns.
  EXPECT_EQ(e->x, e->minX);
  EXPECT_GT(e->vx, 0);
  EXPECT_TRUE(e->facingRight);
}

// ---- projectiles ----

TEST_F(CombatTest, ProjectilesLandOrLeaveTheViewBand) {
  // Two points at the same height make a flat ground line under the whole flight.
  g.terrain = {{-2000, kGround}, {4000, kGround}};
  g.arrows = {std::make_shared<GArrow>(GArrow{500, 400, 100, 0, 300, "slinger", 8, 0}),
              std::make_shared<GArrow>(GArrow{500, 400, 100, 0, 300, "bowman", 0, 0}),
              std::make_shared<GArrow>(GArrow{500, 400, -500, 0, 0, "level", 0, 0})};
  g.enemySpears = {std::make_shared<GSpear>(GSpear{500, 400, 100, 0, 300, "s"})};
  // With a gravity of 300 a projectile falls the 100 px to the ground in about 0.82 s, so 0.9 s is
  // enough for the three that fall.
  run(game_screen::updateArrows, 0.1, 9);
  run(game_screen::updateEnemySpears, 0.1, 9);
  EXPECT_EQ(g.arrows.size(), 1u);  // the level one still flies, never lands
  EXPECT_TRUE(g.enemySpears.empty());
  // Only the stone makes a landing sound, under the id of its owner. The arrow and the spear land
  // silently.
  EXPECT_EQ(sound->events, std::vector<std::string>{"land slinger"});
  // The level arrow is at 50 after 0.9 s and at -400 after 1.8 s, which is outside the band and
  // removes it.
  run(game_screen::updateArrows, 0.1, 9);
  EXPECT_TRUE(g.arrows.empty());
}

// ---- points ----

TEST_F(CombatTest, PointsPerKind) {
  struct Case {
    EnemyType type;
    bool rides, invulnerable;
    int points;
  };
  // Riding doubles an archer's 5 points, and an invulnerable enemy is worth nothing whatever its
  // kind.
  const Case cases[] = {
      {EnemyType::soldier, false, false, 1}, {EnemyType::spearman, false, false, 5},
      {EnemyType::beast, false, false, 1},   {EnemyType::archer, false, false, 5},
      {EnemyType::archer, true, false, 10},  {EnemyType::harpy, false, false, 10},
      {EnemyType::soldier, false, true, 0},
  };
  for (const auto& c : cases) {
    GEnemyOptions o;
    o.rides = c.rides;
    o.invulnerable = c.invulnerable;
    EXPECT_EQ(game_screen::pointsFor(g, GEnemy(0, 0, c.type, "E", 0, 1, 1, o)), c.points)
        << toString(c.type) << (c.rides ? " riding" : "");
  }
}

TEST_F(CombatTest, DeadEnemiesFallAndSpinThenStop) {
  auto e = enemy(EnemyType::soldier, 490);
  game_screen::killEnemy(g, *e, 1);
  const double y0 = e->y;
  run(game_screen::updateDeadEnemies, 0.1, 20);
  EXPECT_GT(e->y, y0);
  EXPECT_GT(e->deathRot, 0);
  // The fall is over after 2 s, so further steps must not move the body. It stays in the list and
  // is not erased.
  const double y = e->y;
  run(game_screen::updateDeadEnemies, 0.1, 5);
  EXPECT_EQ(e->y, y);
  EXPECT_EQ(g.enemies.size(), 1u);
}

TEST_F(CombatTest, AnAttackDoesNotOutliveTheDeath) {
  game_screen::startAttack(g, false);
  ASSERT_TRUE(g.isAttacking);
  // Starting the death must clear the attack at once, or a strike still on its way could land
  // while the player is dying.
  game_screen::startDeathAnim(g);
  EXPECT_FALSE(g.isAttacking);
  EXPECT_EQ(g.attackTimer, 0);
}


// A found sword counts at level 13 but not at 12, and at level 14 no find is needed. An attack
// texture in the catalogue gives the native attack and puts the sword aside. Spears need both a
// count above zero and the exact id player_rome, which the similar player_romeo shows. The last
// column is true when at least one weapon is available.
TEST(WeaponStateTest, SwordSpearAndNativeAttackFollowLevelAndCatalogue) {
  struct Case {
    int level;
    std::string playerId;
    bool attackTexture, swordFound;
    int spears;
    bool sword, native, spear, can;
  } cases[] = {
      {5, "player_primal", true, false, 0, false, true, false, true},
      {12, "player_egypt", false, true, 0, false, false, false, false},
      {13, "player_egypt", false, false, 0, false, false, false, false},
      {13, "player_egypt", false, true, 0, true, false, false, true},
      {14, "player_greek", false, false, 0, true, false, false, true},
      {14, "player_greek", true, false, 0, false, true, false, true},
      {40, "player_rome", false, false, 0, true, false, false, true},
      {40, "player_rome", false, false, 2, true, false, true, true},
      {40, "player_romeo", false, false, 2, true, false, false, true},
  };
  for (const auto& c : cases) {
    GameEngineState g(GameEngine{LevelInfo{c.level, "Проба"}, std::nullopt, 0});
    g.playerId = c.playerId;
    // The native attack depends on the catalogue entry, so each row builds one with or without an
    // attack texture.
    g.catalog[c.playerId] = CatalogEntry{
        c.playerId, JsonValue::parse(c.attackTexture ? R"({"textures": {"attack": "a.png"}})" : R"({"textures": {}})")};
    g.swordFound = c.swordFound;
    GameEngineState::spearCount = c.spears;
    SCOPED_TRACE(::testing::Message() << c.level << " " << c.playerId << " spears " << c.spears);
    EXPECT_EQ(g.swordActive(), c.sword);
    EXPECT_EQ(g.hasNativeAttack(), c.native);
    EXPECT_EQ(g.spearActive(), c.spear);
    EXPECT_EQ(game_screen::canAttack(g), c.can);
  }
  // This test has no fixture to clear the static count, so it does that itself.
  GameEngineState::spearCount = 0;
}

}  // namespace
}  // namespace orvanta
