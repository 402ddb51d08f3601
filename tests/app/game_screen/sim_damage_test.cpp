// Damage, stomps, invulnerability, death and respawn over a small flat level built in code, run
// for a number of fixed steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/sim/damage.h"
#include "app/screens/game_screen/sim/movement.h"
#include "app/screens/game_screen/sim/sim_host.h"
#include "tests/support/sim_fixture.h"
#include "app/screens/game_screen/sim/world_step.h"

namespace orvanta {
namespace {

constexpr double kDt = 1.0 / 60;
constexpr int kEntryScore = 30;

class RecordingSound : public game_screen::SimSound {
 public:
  std::vector<std::string> events;
  void stopLoops() override { events.push_back("stopLoops"); }
  void death() override { events.push_back("death"); }
  void enemyHit(const std::optional<std::string>& id) override { events.push_back("hit:" + id.value_or("-")); }
  void enemyDeath(const std::optional<std::string>& id) override { events.push_back("death:" + id.value_or("-")); }
  void enemyLand(const std::optional<std::string>& id) override { events.push_back("land:" + id.value_or("-")); }
};

// A flat level at 1280 x 720 scale, entered with a score of 30; the player stands at x 1000
// (body from 1025 to 1055, feet at 500).
class DamageTest : public ::testing::Test {
 public:  // the case tables place their sources through these
  DamageTest() : host_(testing::hostWith(sound)) {
    testing::useDesignScale(g, 500);
    g.playerStartX = 80;
    g.levelEndX = 5000;
    g.platforms.push_back(std::make_shared<GPlatform>(0, g.groundY, 5000, 60, engine::Color(), true));
    g.px = 1000;
    game_screen::snapPlayerTo(g, g.groundY);
    g.camX = g.px - g.scaledCamOffset;
  }
  ~DamageTest() override { GameEngineState::spearCount = 0; }

  std::shared_ptr<GEnemy> enemy(double x, double y, std::optional<std::string> id = "enemy_a") {
    GEnemyOptions o;
    o.id = std::move(id);
    auto e = std::make_shared<GEnemy>(x, y, EnemyType::soldier, "E", x, x, 0, o);
    g.enemies.push_back(e);
    return e;
  }
  std::shared_ptr<GSpear> spear(double x, double y, double vx, std::optional<std::string> owner = std::nullopt) {
    auto s = std::make_shared<GSpear>();
    s->x = x, s->y = y, s->vx = vx, s->ownerId = std::move(owner);
    g.enemySpears.push_back(s);
    return s;
  }
  std::shared_ptr<GArrow> arrow(double x, double y, double vx, std::optional<std::string> owner, double r = 0) {
    auto a = std::make_shared<GArrow>();
    a->x = x, a->y = y, a->vx = vx, a->ownerId = std::move(owner), a->stoneRadius = r;
    g.arrows.push_back(a);
    return a;
  }
  std::shared_ptr<GFire> fire(double x, double y, double vx) {
    auto f = std::make_shared<GFire>();
    f->x = x, f->y = y, f->vx = vx, f->ownerId = "boss_a";
    g.fires.push_back(f);
    return f;
  }
  double chestY() const { return g.py + 40; }
  double bodyLeft() const { return g.px + 25; }
  double bodyRight() const { return g.px + 55; }
  void step() { game_screen::update(g, kDt); }
  bool has(const std::string& e) const {
    return std::find(sound->events.begin(), sound->events.end(), e) != sound->events.end();
  }

  std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
  GameEngineState g{GameEngine{LevelInfo{1, "Проба"}, std::nullopt, kEntryScore}};

 private:
  game_screen::ScopedSimHost host_;
};

// ---- one hit from each source ----

struct HitCase {
  const char* name;
  std::function<void(DamageTest&, GameEngineState&)> place;
  double dir;  // which way the hit throws the player
  double hop;  // times the jump force
  std::vector<std::string> sounds;
  std::function<void(GameEngineState&)> after;  // what became of the source
};

class HitSourceTest : public DamageTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitSourceTest, TakesOnePointHopsAndIsProtected) {
  const auto& p = GetParam();
  p.place(*this, g);
  const double px = g.px;
  step();
  EXPECT_EQ(g.hp, 4);
  EXPECT_FALSE(g.playerDying);
  EXPECT_DOUBLE_EQ(g.hitTimer, game_screen::kHitInvulnerability);
  EXPECT_DOUBLE_EQ(g.vy, p.hop * g.scaledJumpForce);
  EXPECT_DOUBLE_EQ(g.vx, p.dir * 1.5 * g.scaledWalkSpeed);
  EXPECT_EQ(sound->events, p.sounds);
  if (p.after) p.after(g);
  // The hit's sideways speed is not a push: the next step's input replaces it.
  step();
  EXPECT_DOUBLE_EQ(g.px, px);
  EXPECT_EQ(g.hp, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, HitSourceTest,
    ::testing::Values(
        HitCase{"EnemyFromTheSide",
                [](DamageTest& t, GameEngineState& g) { t.enemy(1040, g.groundY - 58); },
                -1, 0.55, {"hit:enemy_a"}, nullptr},
        HitCase{"EnemyBehindThePlayer",
                [](DamageTest& t, GameEngineState& g) { t.enemy(990, g.groundY - 58); },
                1, 0.55, {"hit:enemy_a"}, nullptr},
        HitCase{"SpearWithoutThrower",
                [](DamageTest& t, GameEngineState&) { t.spear(t.bodyRight() + 10, t.chestY(), 1); },
                1, 0.5, {"hit:spearman_primal"},
                [](GameEngineState& g) { EXPECT_TRUE(g.enemySpears.empty()); }},
        HitCase{"Arrow",
                [](DamageTest& t, GameEngineState&) { t.arrow(t.bodyLeft() - 10, t.chestY(), -1, "archer_a"); },
                -1, 0.5, {"hit:archer_a"},
                [](GameEngineState& g) { EXPECT_TRUE(g.arrows.empty()); }},
        HitCase{"ArrowWithoutShooter",
                [](DamageTest& t, GameEngineState&) { t.arrow(t.bodyLeft(), t.chestY(), 1, std::nullopt); },
                1, 0.5, {"hit:archer_nubia"}, nullptr},
        HitCase{"StoneReachesFartherByItsRadius",
                [](DamageTest& t, GameEngineState&) { t.arrow(t.bodyRight() + 16 + 8, t.chestY(), -1, "slinger", 10); },
                -1, 0.5, {"hit:slinger", "land:slinger"}, nullptr},
        HitCase{"Fire",
                [](DamageTest& t, GameEngineState&) { t.fire(t.bodyRight() + 20, t.chestY(), 1); },
                1, 0.5, {"hit:boss_a"},
                [](GameEngineState& g) {
                  ASSERT_EQ(g.fires.size(), 1u);
                  EXPECT_DOUBLE_EQ(g.fires[0]->burst, 0.35);
                  EXPECT_EQ(g.fires[0]->vx, 0);
                }},
        HitCase{"RollingBoulder",
                [](DamageTest&, GameEngineState& g) {
                  auto b = std::make_shared<GRollingBoulder>(1080, g.groundY, 40, 1080, 0, 0, -1);
                  b->activated = true;
                  g.rollingBoulders.push_back(b);
                },
                -1, 0.5, {}, nullptr},
        HitCase{"CartSide",
                [](DamageTest&, GameEngineState& g) {
                  g.obstacles.push_back(
                      std::make_shared<GObstacle>(1045, g.groundY - 60, 100, 60, ObstacleType::cart, "c"));
                },
                -1, 0.5, {}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamageTest, ProjectilesJustOutOfReachMiss) {
  spear(bodyRight() + 17, chestY(), -1);
  arrow(bodyLeft() - 17, chestY(), 1, "archer_a");
  arrow(bodyRight() + 16 + 11, chestY(), -1, "slinger", 10);
  fire(bodyLeft() - 27, chestY(), 1);
  spear(bodyLeft(), g.py + 5, 1);  // above the head band
  step();
  EXPECT_EQ(g.hp, 5);
  EXPECT_EQ(g.enemySpears.size(), 2u);
  EXPECT_EQ(g.arrows.size(), 2u);
  EXPECT_TRUE(sound->events.empty());
}

TEST_F(DamageTest, ACartStoodOnCarriesNoDamage) {
  auto cart = std::make_shared<GObstacle>(900, g.groundY - 60, 200, 60, ObstacleType::cart, "c");
  g.obstacles.push_back(cart);
  game_screen::snapPlayerTo(g, cart->y);  // centre 1040, on the deck
  for (int i = 0; i < 30; ++i) step();
  EXPECT_EQ(g.standingCart, cart);
  EXPECT_TRUE(g.onGround);
  EXPECT_DOUBLE_EQ(g.py + g.scaledSpriteH, cart->y);
  EXPECT_EQ(g.hp, 5);
}

TEST_F(DamageTest, FallingOntoABoulderBouncesWithoutDamage) {
  auto b = std::make_shared<GRollingBoulder>(1040, g.groundY, 40, 1040, 0, 0, -1);
  b->activated = true;
  g.rollingBoulders.push_back(b);
  // Feet a little above the boulder's centre, coming down.
  g.py = g.groundY - 40 - 5 - g.scaledSpriteH;
  g.vy = 100;
  g.onGround = false;
  step();
  EXPECT_EQ(g.hp, 5);
  EXPECT_DOUBLE_EQ(g.vy, 0.55 * g.scaledJumpForce);
  EXPECT_EQ(g.hitTimer, 0);
}

// ---- stomps ----

TEST_F(DamageTest, StompKillsBouncesScoresAndClearsNearbyThrows) {
  auto e = enemy(1040, g.groundY - 58);
  // Falling, feet 5 px into the enemy's top.
  g.py = e->y + 5 - g.scaledSpriteH;
  g.vy = 100;
  g.onGround = false;
  g.score = 10;
  // The clearing box reaches 60 px beyond the enemy's box, edges included.
  spear(e->x - 60, e->y - 60, 1);
  auto farSpear = spear(e->x + 40 + 61, e->y, -1);
  arrow(e->x + 40 + 60, e->y + 58 + 60, -1, "archer_a");
  auto nearFire = fire(e->x, e->y, 0);
  const int points = game_screen::pointsFor(g, *e);

  step();
  EXPECT_TRUE(e->isDead);
  // The same step's fall of dead enemies (a later phase) has already run once.
  EXPECT_DOUBLE_EQ(e->deathAnimTimer, 1.4 - kDt);
  EXPECT_DOUBLE_EQ(e->deathVx, 0.22 * g.screenW);  // flung away from the player, to the right
  EXPECT_DOUBLE_EQ(e->deathVy, -0.55 * g.scaledJumpForce + g.scaledGravity * kDt);
  EXPECT_DOUBLE_EQ(e->deathRotSpeed, 14);
  EXPECT_TRUE(e->arrowSpawned);
  EXPECT_DOUBLE_EQ(g.vy, 0.55 * g.scaledJumpForce);
  EXPECT_FALSE(g.onGround);
  EXPECT_EQ(g.score, 10 + points);
  EXPECT_EQ(g.hp, 5);
  EXPECT_DOUBLE_EQ(g.stompGrace, game_screen::kStompGrace);
  EXPECT_EQ(g.enemySpears, std::vector<std::shared_ptr<GSpear>>{farSpear});
  EXPECT_TRUE(g.arrows.empty());
  EXPECT_EQ(g.fires, std::vector<std::shared_ptr<GFire>>{nearFire});
  EXPECT_EQ(sound->events, std::vector<std::string>{"death:enemy_a"});
}

TEST_F(DamageTest, LandingOnAnInvulnerableEnemyNeitherKillsNorHurts) {
  auto e = enemy(1040, g.groundY - 58);
  e->invulnerable = true;
  g.py = e->y + 5 - g.scaledSpriteH;
  g.vy = 100;
  g.onGround = false;
  step();
  EXPECT_FALSE(e->isDead);
  EXPECT_EQ(g.hp, 5);
  EXPECT_GT(g.vy, 0);
  EXPECT_EQ(g.stompGrace, 0);
}

TEST_F(DamageTest, HarmlessEnemyDoesNothingAndTheNextOneStillHurts) {
  auto calm = enemy(1040, g.groundY - 58, "calm");
  calm->harmless = true;
  enemy(990, g.groundY - 58, "angry");
  step();
  EXPECT_EQ(g.hp, 4);
  EXPECT_EQ(sound->events, std::vector<std::string>{"hit:angry"});
  EXPECT_DOUBLE_EQ(g.vx, 1.5 * g.scaledWalkSpeed);
}

// ---- invulnerability ----

struct WindowCase {
  const char* name;
  bool byStomp;
  double seconds;
};

class InvulnerabilityWindow : public DamageTest, public ::testing::WithParamInterface<WindowCase> {};

// A spear waits at the player's chest every step; damage comes again only once the window is over.
TEST_P(InvulnerabilityWindow, NoDamageUntilItEnds) {
  const auto& p = GetParam();
  if (p.byStomp) {
    auto e = enemy(1040, g.groundY - 58);
    g.py = e->y + 5 - g.scaledSpriteH;
    g.vy = 100;
    g.onGround = false;
  }
  const int hp0 = g.hp;
  std::vector<double> hitTimes;
  double t = 0;
  for (int i = 0; i < 200 && hitTimes.size() < 2; ++i) {
    if (g.enemySpears.empty()) spear(0, 0, 0);
    g.enemySpears[0]->x = bodyLeft();
    g.enemySpears[0]->y = chestY();
    const int before = g.hp;
    step();
    t += kDt;
    if (g.hp < before) hitTimes.push_back(t);
  }
  if (p.byStomp) {
    ASSERT_FALSE(hitTimes.empty());
    EXPECT_EQ(g.hp, hp0 - static_cast<int>(hitTimes.size()));
    EXPECT_GE(hitTimes[0], p.seconds - 1e-9);
    EXPECT_LE(hitTimes[0], p.seconds + 2 * kDt);
  } else {
    ASSERT_EQ(hitTimes.size(), 2u);
    EXPECT_NEAR(hitTimes[0], kDt, 1e-12);
    EXPECT_GE(hitTimes[1] - hitTimes[0], p.seconds - 1e-9);
    EXPECT_LE(hitTimes[1] - hitTimes[0], p.seconds + 2 * kDt);
  }
}

INSTANTIATE_TEST_SUITE_P(Damage, InvulnerabilityWindow,
                         ::testing::Values(WindowCase{"AfterAHit", false, 1.5}, WindowCase{"AfterAStomp", true, 0.6}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- death and respawn ----

// The boss's blows go through the same reaction: it tells its caller whether the player died.
TEST_F(DamageTest, HitReactionReportsTheKillingBlow) {
  g.hp = 2;
  EXPECT_FALSE(game_screen::hitPlayer(g, -1, 0.5));
  EXPECT_EQ(g.hp, 1);
  EXPECT_FALSE(g.playerDying);
  EXPECT_TRUE(game_screen::playerProtected(g));
  EXPECT_TRUE(game_screen::hitPlayer(g, -1, 0.5));
  EXPECT_EQ(g.hp, 0);
  EXPECT_TRUE(g.playerDying);
  EXPECT_EQ(sound->events, (std::vector<std::string>{"stopLoops", "death"}));
}

TEST_F(DamageTest, LastPointStartsTheDeathAndTheRespawnRestoresTheLevel) {
  g.hp = 1;
  g.score = 100;
  g.swordFound = true;
  GameEngineState::spearCount = 3;
  GEnemy template_(2500, g.groundY - 58, EnemyType::soldier, "E", 2400, 2600, 0);
  g.initialEnemies = {template_};
  auto killed = std::make_shared<GEnemy>(template_);
  killed->isDead = true;
  g.enemies = {killed};
  g.initialBoulders = {GRollingBoulder(3000, g.groundY, 40, 3000, 100, 800, -1)};
  g.mammoth = std::make_shared<GMammoth>();
  g.mammoth->dead = true;
  g.mammoth->hp = 0;
  g.mammoth->phase = 2;
  g.mammoth->state = MammothState::dead;
  g.mammoth->x = 4000;
  g.mammoth->arenaRight = 4800;
  g.badge = PlayerBadge::noJump;
  g.badgeTimer = 1;
  g.wasInMoorWater = true;
  fire(4000, 100, 0);
  arrow(4000, 100, 0, "archer_a");
  spear(bodyRight() + 5, chestY(), -1, "spearman_a");
  g.camX = 0;  // an ordinary step would move it to the player
  const double startY = g.py;

  step();
  ASSERT_TRUE(g.playerDying);
  EXPECT_EQ(g.hp, 0);
  EXPECT_FALSE(g.swordFound);
  EXPECT_EQ(GameEngineState::spearCount, 0);
  EXPECT_EQ(g.hitTimer, 99);
  EXPECT_EQ(sound->events, (std::vector<std::string>{"hit:spearman_a", "stopLoops", "death"}));
  EXPECT_EQ(g.camX, 0);  // the rest of that step did not run
  EXPECT_LT(g.vy, 0);
  EXPECT_GT(g.vx, 0);

  // The death hop rises by half the ground line's height and drifts half a screen meanwhile.
  double highest = g.py;
  double xAtTop = g.px;
  int steps = 0;
  while (g.playerDying && steps < 1000) {
    step();
    ++steps;
    if (g.playerDying && g.py < highest) highest = g.py, xAtTop = g.px;
  }
  ASSERT_FALSE(g.playerDying);
  EXPECT_NEAR(startY - highest, g.groundY / 2, 10);
  EXPECT_NEAR(xAtTop - 1000, g.screenW / 2, 20);

  EXPECT_EQ(g.hp, 5);
  EXPECT_EQ(g.score, kEntryScore);
  EXPECT_DOUBLE_EQ(g.px, g.playerStartX);
  EXPECT_DOUBLE_EQ(g.py, g.groundY - g.scaledSpriteH);
  EXPECT_EQ(g.vx, 0);
  EXPECT_EQ(g.vy, 0);
  EXPECT_EQ(g.hitTimer, 0);
  EXPECT_EQ(g.playerDeathRot, 0);
  EXPECT_FALSE(g.wasInMoorWater);
  EXPECT_FALSE(g.badge.has_value());
  EXPECT_EQ(g.camY, 0);
  ASSERT_EQ(g.enemies.size(), 1u);
  EXPECT_NE(g.enemies[0], killed);
  EXPECT_FALSE(g.enemies[0]->isDead);
  ASSERT_EQ(g.rollingBoulders.size(), 1u);
  EXPECT_FALSE(g.rollingBoulders[0]->activated);
  EXPECT_TRUE(g.enemySpears.empty());
  EXPECT_TRUE(g.arrows.empty());
  EXPECT_TRUE(g.fires.empty());
  EXPECT_FALSE(g.mammoth->dead);
  EXPECT_EQ(g.mammoth->hp, 7);
  EXPECT_EQ(g.mammoth->phase, 1);
  EXPECT_EQ(g.mammoth->state, MammothState::idle);
  EXPECT_DOUBLE_EQ(g.mammoth->x, 4000);

  // Alive again and open to hits at once.
  spear(bodyLeft(), chestY(), 1);
  step();
  EXPECT_EQ(g.hp, 4);
}

}  // namespace
}  // namespace orvanta
