// The moving ground and the rolling boulders: shuttling, falling and returning platforms, carts on
// the terrain, the player carried along, boulders that wait, roll and fall, and their roll sound.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/sim/sim_host.h"
#include "tests/support/sim_fixture.h"
#include "app/screens/game_screen/sim/world_step.h"

namespace orvanta {
namespace {

using game_screen::StepContext;

constexpr double kEps = 1e-9;

// The roll loop's requests, in order.
class RecordingSound : public game_screen::SimSound {
 public:
  std::vector<bool> roll;
  void setBoulderRoll(bool on) override { roll.push_back(on); }
};

std::shared_ptr<GPlatform> platform(double x, double y, double w, PlatformKind kind, bool isGround = false) {
  auto p = std::make_shared<GPlatform>(x, y, w, isGround ? 100 : 20, engine::Color(0xFF806040), isGround);
  p->kind = kind;
  return p;
}

std::shared_ptr<GObstacle> obstacle(ObstacleType t, double x, double y, double w, double h) {
  return std::make_shared<GObstacle>(x, y, w, h, t, "o");
}

class MovingTest : public ::testing::Test {
 protected:
  MovingTest() : g(GameEngine{LevelInfo{1, "Проба"}, std::nullopt, 0}), host_(testing::hostWith(sound)) {
    testing::useDesignScale(g, 500);
    g.px = 0;
    g.py = g.groundY - g.scaledSpriteH;
  }

  // Phases 11 and 12 of one step: the ground moves, then carries whoever stands on it. The standing
  // references are set by the caller, as the standing detection before them would.
  void moveGround(double dt) {
    StepContext c;
    c.dt = dt;
    game_screen::advancePlatformsAndCarts(g, c);
    game_screen::carryPlayer(g, c);
  }

  void rollBoulders(double dt) {
    StepContext c;
    c.dt = dt;
    game_screen::updateRollingBoulders(g, c);
    game_screen::updateBoulderRollLoop(g, c);
  }

  // Puts the player centre at x.
  void playerCentreAt(double x) { g.px = x - g.scaledSpriteW / 2; }

  std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
  GameEngineState g;

 private:
  game_screen::ScopedSimHost host_;
};

// ---- shuttling platforms ----

struct ShuttleCase {
  const char* what;
  PlatformKind kind;
  double start;           // x for moveH, y for moveV
  double endA, endB;      // rangeStart, rangeEnd
  double dir;
  std::vector<double> path;  // the moving coordinate after each step of 0.5 s at 60 px/s
  double dirAfter;
};

TEST_F(MovingTest, ShuttlingPlatformsTurnAtBothEnds) {
  const ShuttleCase cases[] = {
      {"right, turns at the far end and again at the near one", PlatformKind::moveH, 100, 100, 200, 1,
       {130, 160, 190, 200, 170, 140, 110, 100, 130}, 1},
      {"ends given in reverse order", PlatformKind::moveH, 100, 200, 100, 1,
       {130, 160, 190, 200, 170, 140, 110, 100, 130}, 1},
      {"starting to the left", PlatformKind::moveH, 150, 100, 200, -1, {120, 100, 130}, 1},
      {"vertical, moving up first", PlatformKind::moveV, 300, 240, 320, -1, {270, 240, 270, 300, 320, 290}, -1},
      {"vertical, reverse ends", PlatformKind::moveV, 300, 320, 240, -1, {270, 240, 270, 300, 320, 290}, -1},
      {"a step that lands exactly on an end turns there", PlatformKind::moveH, 140, 100, 200, 1, {170, 200, 170},
       -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const bool horizontal = c.kind == PlatformKind::moveH;
    auto p = platform(horizontal ? c.start : 500, horizontal ? 300 : c.start, 100, c.kind);
    p->rangeStart = c.endA;
    p->rangeEnd = c.endB;
    p->speed = 60;
    p->dir = c.dir;
    g.platforms = {p};
    for (size_t i = 0; i < c.path.size(); ++i) {
      const double before = horizontal ? p->x : p->y;
      game_screen::updatePlatforms(g, 0.5);
      const double now = horizontal ? p->x : p->y;
      EXPECT_DOUBLE_EQ(now, c.path[i]) << "step " << i;
      // The displacement is exactly what moved, and the other axis stays put.
      EXPECT_DOUBLE_EQ(horizontal ? p->dx : p->dy, now - before) << "step " << i;
      EXPECT_EQ(horizontal ? p->dy : p->dx, 0) << "step " << i;
      EXPECT_EQ(horizontal ? p->y : p->x, horizontal ? 300 : 500);
    }
    EXPECT_EQ(p->dir, c.dirAfter);
  }
}

TEST_F(MovingTest, StaticPlatformsAndGroundPiecesStayPut) {
  auto still = platform(100, 300, 100, PlatformKind::static_);
  still->speed = 60;
  still->rangeStart = 0;
  still->rangeEnd = 1000;
  auto ground = platform(0, 500, 2000, PlatformKind::static_, true);
  g.platforms = {still, ground};
  for (int i = 0; i < 10; ++i) game_screen::updatePlatforms(g, 0.1);
  EXPECT_EQ(still->x, 100);
  EXPECT_EQ(still->y, 300);
  EXPECT_EQ(ground->x, 0);
  EXPECT_EQ(ground->y, 500);
}

// ---- riding ----

struct RideCase {
  const char* what;
  PlatformKind kind;
  double dir;
  double wantDx, wantDy;  // the player's move over the whole ride
};

TEST_F(MovingTest, RidingAMovingPlatformCarriesThePlayer) {
  const RideCase cases[] = {
      {"moving right", PlatformKind::moveH, 1, 80, 0},
      {"moving left", PlatformKind::moveH, -1, -80, 0},
      {"moving up lifts the player in the same step", PlatformKind::moveV, -1, 0, -80},
      {"moving down", PlatformKind::moveV, 1, 0, 80},
      {"a static platform does not carry", PlatformKind::static_, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto p = platform(400, 300, 120, c.kind);
    p->speed = 40;
    p->dir = c.dir;
    p->rangeStart = c.kind == PlatformKind::moveV ? 100 : 0;
    p->rangeEnd = c.kind == PlatformKind::moveV ? 600 : 1000;
    g.platforms = {p};
    // Standing on its landing top.
    g.px = 420;
    g.py = p->y + 5 - g.scaledSpriteH;
    const double startX = g.px, startY = g.py;
    for (int i = 0; i < 8; ++i) {
      g.standingPlatform = p;
      moveGround(0.25);
      // Still exactly on the platform after every step.
      EXPECT_DOUBLE_EQ(g.px - p->x, 20) << "step " << i;
      EXPECT_DOUBLE_EQ(g.py + g.scaledSpriteH, p->y + 5) << "step " << i;
    }
    EXPECT_DOUBLE_EQ(g.px - startX, c.wantDx);
    EXPECT_DOUBLE_EQ(g.py - startY, c.wantDy);
  }
}

TEST_F(MovingTest, PlatformLeftOverFromAReplacedLevelCarriesNoOne) {
  auto old = platform(400, 300, 120, PlatformKind::moveH);
  old->speed = 40;
  old->rangeEnd = 1000;
  g.platforms = {old};
  g.standingPlatform = old;
  moveGround(0.25);
  ASSERT_EQ(old->dx, 10);
  const double x = g.px;

  // A resize rebuilds the lists; the reference kept from before still points at a live record.
  auto fresh = platform(400, 300, 120, PlatformKind::moveH);
  fresh->speed = 40;
  fresh->rangeEnd = 1000;
  g.platforms = {fresh};
  old.reset();
  moveGround(0.25);
  EXPECT_EQ(g.px, x);
  EXPECT_EQ(fresh->x, 410);
}

// The whole world step: the player's own standing detection and deck test around the moving
// ground.
struct FullRideCase {
  const char* what;
  PlatformKind kind;
  double dir;
};

TEST_F(MovingTest, WholeStepKeepsTheRiderOnAMovingPlatform) {
  const FullRideCase cases[] = {
      {"right", PlatformKind::moveH, 1},
      {"left", PlatformKind::moveH, -1},
      {"up", PlatformKind::moveV, -1},
      {"down", PlatformKind::moveV, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto p = platform(400, 300, 120, c.kind);
    p->speed = 40;
    p->dir = c.dir;
    p->rangeStart = c.kind == PlatformKind::moveV ? 100 : 0;
    p->rangeEnd = c.kind == PlatformKind::moveV ? 450 : 1000;
    g.platforms = {platform(0, 500, 3000, PlatformKind::static_, true), p};
    g.px = 420;
    g.py = p->y + 5 - g.scaledSpriteH;
    g.vy = 0;
    g.onGround = true;
    for (int i = 0; i < 50; ++i) {
      game_screen::update(g, 0.02);
      ASSERT_EQ(g.standingPlatform, p) << "step " << i;
      EXPECT_NEAR(g.px - p->x, 20, 1e-6) << "step " << i;
      EXPECT_NEAR(g.py + g.scaledSpriteH, p->y + 5, 1e-6) << "step " << i;
      EXPECT_TRUE(g.onGround);
    }
    // 50 steps at 40 px/s.
    EXPECT_NEAR(std::abs(p->x - 400) + std::abs(p->y - 300), 40, 1e-6);
  }
}

TEST_F(MovingTest, WholeStepLetsAFallingPlatformDropAwayUnderThePlayer) {
  auto p = platform(400, 300, 120, PlatformKind::falling);
  g.platforms = {platform(0, 500, 3000, PlatformKind::static_, true), p};
  g.px = 420;
  g.py = p->y + 5 - g.scaledSpriteH;
  g.onGround = true;
  for (int i = 0; i < 45; ++i) game_screen::update(g, 0.02);  // 0.9 s: still resting
  EXPECT_FALSE(p->falling);
  EXPECT_EQ(g.py + g.scaledSpriteH, 305);
  for (int i = 0; i < 100; ++i) game_screen::update(g, 0.02);
  // It fell through the ground line; the player fell the other way: onto the ground.
  EXPECT_TRUE(p->falling || p->fallen);
  EXPECT_GT(p->y, 500);
  EXPECT_EQ(g.standingPlatform, nullptr);
  EXPECT_TRUE(g.onGround);
  EXPECT_DOUBLE_EQ(g.py + g.scaledSpriteH, 500);
  EXPECT_EQ(g.px, 420);
}

TEST_F(MovingTest, WholeStepCarriesTheRiderOfACart) {
  // A cart without a deck outline is flat at its top.
  auto cart = obstacle(ObstacleType::cart, 400, 440, 120, 60);
  cart->speed = 50;
  cart->rangeStartX = 400;
  cart->rangeEndX = 700;
  g.platforms = {platform(0, 500, 3000, PlatformKind::static_, true)};
  g.obstacles = {cart};
  g.px = 420;
  g.py = 440 - g.scaledSpriteH;
  g.onGround = true;
  for (int i = 0; i < 50; ++i) {
    game_screen::update(g, 0.02);
    ASSERT_EQ(g.standingCart, cart) << "step " << i;
    EXPECT_NEAR(g.px - cart->x, 20, 1e-6) << "step " << i;
    EXPECT_DOUBLE_EQ(g.py + g.scaledSpriteH, 440);
  }
  EXPECT_NEAR(cart->x, 450, 1e-6);
}

// ---- falling platforms ----

TEST_F(MovingTest, FallingPlatformWaitsFallsAndComesBack) {
  auto p = platform(400, 300, 120, PlatformKind::falling);
  p->fallDelay = 1;
  p->respawnDelay = 5;
  g.platforms = {p};
  g.px = 420;
  g.py = p->y + 5 - g.scaledSpriteH;
  const double playerY = g.py;

  int fellAt = 0, goneAt = 0, backAt = 0;
  double lastY = p->y;
  for (int step = 1; step <= 40 && !backAt; ++step) {
    // The player stands on it until it drops away; then it is nobody's ground.
    g.standingPlatform = p->falling || p->fallen ? nullptr : p;
    moveGround(0.25);
    if (!fellAt && p->falling) fellAt = step;
    if (p->falling && !p->fallen && step > fellAt) {
      EXPECT_GT(p->y, lastY) << "step " << step;
      lastY = p->y;
    }
    if (!goneAt && p->fallen) goneAt = step;
    if (goneAt && !p->fallen) backAt = step;
  }
  // 4 x 0.25 s of standing; then 56.25, 168.75, 337.5, 562.5 px below the origin; then 5 s away.
  EXPECT_EQ(fellAt, 4);
  EXPECT_EQ(goneAt, 8);
  EXPECT_EQ(backAt, 28);
  EXPECT_EQ(p->x, 400);
  EXPECT_EQ(p->y, 300);
  EXPECT_FALSE(p->falling);
  EXPECT_EQ(p->standTime, 0);
  EXPECT_EQ(p->respawnTime, 0);
  EXPECT_EQ(p->fallVy, 0);
  // A falling platform never carries: the player was not moved by it.
  EXPECT_EQ(g.py, playerY);
  EXPECT_EQ(g.px, 420);
}

TEST_F(MovingTest, LeavingAFallingPlatformEarlyStartsTheCountAgain) {
  auto p = platform(400, 300, 120, PlatformKind::falling);
  p->fallDelay = 1;
  g.platforms = {p};
  // Stood on / off per step of 0.25 s.
  const bool visits[] = {true, true, true, false, true, true, true, false, true, true, true, true};
  int fellAt = 0;
  for (size_t i = 0; i < std::size(visits) && !fellAt; ++i) {
    g.standingPlatform = visits[i] ? p : nullptr;
    moveGround(0.25);
    if (p->falling) fellAt = static_cast<int>(i) + 1;
  }
  // Two visits of 0.75 s do not add up; the third one of a full second does.
  EXPECT_EQ(fellAt, 12);
}

// ---- carts ----

class CartTest : public MovingTest {
 protected:
  CartTest() {
    // Flat to x 1000, then rising 1 px in 5 toward the right.
    g.terrain = {{0, 500}, {1000, 500}, {2000, 300}};
    g.catalog["cart_ox"] =
        CatalogEntry{"cart_ox", JsonValue::parse(R"({"props": {"terrainFit": {"front": 0.2, "back": 0.8, "maxTilt": 30}}})")};
    g.catalog["cart_plain"] = CatalogEntry{"cart_plain", JsonValue::parse(R"({"props": {}})")};
  }
  std::shared_ptr<GObstacle> cart(double x, double speed, std::optional<std::string> id = "cart_ox") {
    auto c = obstacle(ObstacleType::cart, x, 100, 100, 60);
    c->id = std::move(id);
    c->speed = speed;
    return c;
  }
};

// The fitted ground of a 100 px cart with its left edge at x, from the terrain above.
double terrainAt(double x) { return x <= 1000 ? 500 : 500 - (x - 1000) / 5; }

struct CartFitCase {
  const char* what;
  double dt;
  double tiltShare;  // share of the ground's angle the tilt takes in one step
};

TEST_F(CartTest, ParkedCartFollowsTheTerrainHeightAndEasesItsTilt) {
  const CartFitCase cases[] = {
      {"a long step takes the angle at once", 0.1, 1},
      {"longer still, no overshoot", 0.5, 1},
      {"a short step eases", 0.02, 0.2},
  };
  const double angle = std::atan2(terrainAt(1280) - terrainAt(1220), 60);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto k = cart(1200, 0);
    k->dx = 3;  // left from an earlier ride
    g.obstacles = {k};
    game_screen::updateCarts(g, c.dt);
    EXPECT_EQ(k->x, 1200);
    EXPECT_EQ(k->dx, 3);  // a parked cart keeps its displacement
    EXPECT_NEAR(k->y, (terrainAt(1220) + terrainAt(1280)) / 2 - 60, kEps);
    EXPECT_NEAR(k->tilt, angle * c.tiltShare, kEps);
    EXPECT_LT(k->tilt, 0);  // the ground rises to the right
  }
}

TEST_F(CartTest, CartWithoutATerrainFitKeepsItsHeight) {
  auto plain = cart(1200, 50, "cart_plain");
  auto noId = cart(1200, 50, std::nullopt);
  g.obstacles = {plain, noId};
  for (int i = 0; i < 4; ++i) game_screen::updateCarts(g, 0.1);
  for (const auto& k : {plain, noId}) {
    EXPECT_EQ(k->y, 100);
    EXPECT_EQ(k->tilt, 0);
    EXPECT_NE(k->x, 1200);  // it still shuttles
  }
}

TEST_F(CartTest, MovingCartShuttlesOnTheTerrainAndCarriesItsRider) {
  auto k = cart(900, 100);
  k->rangeStartX = 1100;  // reverse order
  k->rangeEndX = 900;
  g.obstacles = {obstacle(ObstacleType::totem, 0, 400, 50, 100), k};
  g.px = 940;
  const double expected[] = {950, 1000, 1050, 1100, 1050, 1000};
  for (double want : expected) {
    const double before = k->x;
    const double riderBefore = g.px;
    g.standingCart = k;
    moveGround(0.5);
    EXPECT_DOUBLE_EQ(k->x, want);
    EXPECT_DOUBLE_EQ(k->dx, want - before);
    EXPECT_DOUBLE_EQ(g.px - riderBefore, k->dx);
    EXPECT_NEAR(k->y, (terrainAt(want + 20) + terrainAt(want + 80)) / 2 - 60, kEps);
  }
  // Off the cart, the player stays where the last ride left it.
  g.standingCart = nullptr;
  const double x = g.px;
  moveGround(0.5);
  EXPECT_EQ(g.px, x);
}

TEST_F(CartTest, PlayerOnAPlatformAndACartTakesBothMoves) {
  // A player counted as on both a shuttling platform and a cart takes both moves.
  auto p = platform(0, 300, 3000, PlatformKind::moveH);
  p->speed = 20;
  p->rangeEnd = 3000;
  auto k = cart(900, 100);
  k->rangeStartX = 900;
  k->rangeEndX = 1100;
  g.platforms = {p};
  g.obstacles = {k};
  g.standingPlatform = p;
  g.standingCart = k;
  g.px = 940;
  moveGround(0.5);
  EXPECT_DOUBLE_EQ(g.px, 940 + 10 + 50);
}

// ---- rolling boulders ----

TEST_F(MovingTest, BoulderQueries) {
  GRollingBoulder b(1000, 500, 30, 1000, 200, 300, 1);
  EXPECT_EQ(game_screen::cy(b), 470);

  struct FallCase {
    double y, scale;
    bool fallen;
  };
  // 400 screen pixels, whatever the world scale.
  for (auto c : {FallCase{900, 1, false}, FallCase{900.5, 1, true}, FallCase{900.5, 2, true}, FallCase{800, 0.5, false}}) {
    g.worldScale = c.scale;
    b.y = c.y;
    EXPECT_EQ(game_screen::isFallen(b, g.groundY), c.fallen) << c.y << " at scale " << c.scale;
  }

  struct TriggerCase {
    std::optional<double> triggerX;
    double x;
    bool reached;
  };
  const TriggerCase triggers[] = {
      {std::nullopt, 699, false}, {std::nullopt, 700, true},  // start x minus the zone
      {1300, 1299, false},        {1300, 1300, true},         // a slope's far end
      {1300, 800, false},
  };
  for (const auto& t : triggers) {
    b.triggerX = t.triggerX;
    EXPECT_EQ(game_screen::playerReachedTrigger(b, t.x), t.reached) << t.triggerX.value_or(-1) << " " << t.x;
  }
}

struct RestCase {
  const char* what;
  std::vector<std::shared_ptr<GObstacle>> obstacles;
  double wantY;
};

TEST_F(MovingTest, RestingBoulderSitsOnGroundSlopeOrBogFloor) {
  auto slope = obstacle(ObstacleType::slope, 900, 400, 200, 100);
  slope->slopeDir = "up_right";
  slope->peakT = 1;
  slope->peakDepth = 0;
  auto flat = obstacle(ObstacleType::slope, 900, 420, 200, 80);  // "none": flat at its top
  auto moor = obstacle(ObstacleType::moor, 0, 480, 2000, 60);
  const RestCase cases[] = {
      {"plain ground", {}, 500},
      {"halfway up a slope", {slope}, 450},
      {"a flat slope", {flat}, 420},
      {"the first slope spanning it wins", {flat, slope}, 420},
      // No moor picture geometry: water 20 px down, floor half a player below it.
      {"a bog floor", {moor}, 560},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g.obstacles = c.obstacles;
    g.platforms = {platform(0, 500, 3000, PlatformKind::static_, true)};
    auto b = std::make_shared<GRollingBoulder>(1000, 0, 30, 1000, 200, 300, 1);
    g.rollingBoulders = {b};
    playerCentreAt(100);
    rollBoulders(0.05);
    EXPECT_FALSE(b->activated);
    EXPECT_EQ(b->x, 1000);
    EXPECT_DOUBLE_EQ(b->y, c.wantY);
  }
}

TEST_F(MovingTest, BoulderWaitsTriggersRollsAndFallsIntoAPit) {
  // Ground to 1000, a narrow pit, ground again from 1060.
  g.platforms = {platform(0, 500, 1000, PlatformKind::static_, true),
                 platform(1060, 500, 2000, PlatformKind::static_, true)};
  g.obstacles = {obstacle(ObstacleType::pit, 1000, 490, 60, 20)};
  auto b = std::make_shared<GRollingBoulder>(800, 0, 25, 800, 200, 300, 1);  // trigger at 500
  g.rollingBoulders = {b};
  const double dt = 0.05;

  // Waiting while the player is short of the trigger.
  playerCentreAt(499);
  for (int i = 0; i < 5; ++i) rollBoulders(dt);
  EXPECT_FALSE(b->activated);
  EXPECT_EQ(b->x, 800);
  EXPECT_EQ(b->y, 500);

  // Reaching it starts the roll in the same step.
  playerCentreAt(500);
  rollBoulders(dt);
  EXPECT_TRUE(b->activated);
  EXPECT_DOUBLE_EQ(b->x, 810);
  EXPECT_DOUBLE_EQ(b->angle, 200.0 / 25 * dt);
  EXPECT_EQ(b->y, 500);

  // The player walking back does not stop it.
  playerCentreAt(0);
  double lastY = b->y;
  bool fell = false;
  for (int step = 0; step < 200 && !game_screen::isFallen(*b, g.groundY); ++step) {
    rollBoulders(dt);
    if (b->x <= 1000) {
      EXPECT_EQ(b->y, 500) << "rolls on the ground at x " << b->x;
    } else {
      // Over the pit and beyond: it only ever goes down, also past the far edge.
      EXPECT_GT(b->y, lastY) << "x " << b->x;
      fell = true;
    }
    lastY = b->y;
  }
  EXPECT_TRUE(fell);
  ASSERT_TRUE(game_screen::isFallen(*b, g.groundY));
  EXPECT_GT(b->x, 1060);  // it crossed the far edge without landing

  // Fallen: no more sideways motion or spin, still falling.
  const double x = b->x, angle = b->angle, y = b->y;
  rollBoulders(dt);
  EXPECT_EQ(b->x, x);
  EXPECT_EQ(b->angle, angle);
  EXPECT_GT(b->y, y);
}

TEST_F(MovingTest, BoulderRollingLeftWithoutRadiusStaysFinite) {
  g.platforms = {platform(0, 500, 3000, PlatformKind::static_, true)};
  auto b = std::make_shared<GRollingBoulder>(800, 500, 0, 800, 200, 300, -1);
  b->activated = true;
  g.rollingBoulders = {b};
  for (int i = 0; i < 10; ++i) rollBoulders(0.05);
  EXPECT_DOUBLE_EQ(b->x, 700);
  EXPECT_TRUE(std::isfinite(b->angle));
  EXPECT_EQ(b->y, 500);
}

// ---- roll sound ----

struct RollCase {
  const char* what;
  bool activated;
  double x;    // with the camera at 0 the view band is -200 .. 1480
  double y;    // 500 on the ground; below 900 the boulder has fallen
  bool dying;
  bool on;
};

TEST_F(MovingTest, RollSoundOnlyForARollingBoulderNearTheScreen) {
  const RollCase cases[] = {
      {"rolling in view", true, 600, 500, false, true},
      {"resting in view", false, 600, 500, false, false},
      {"overlapping the band's right end", true, 1505, 500, false, true},
      {"just beyond it", true, 1506, 500, false, false},
      {"overlapping the band's left end", true, -225, 500, false, true},
      {"just beyond it on the left", true, -226, 500, false, false},
      {"fallen", true, 600, 901, false, false},
      {"falling, not yet fallen", true, 600, 899, false, true},
      {"player dying", true, 600, 500, true, false},
  };
  g.camX = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto b = std::make_shared<GRollingBoulder>(c.x, c.y, 25, c.x, 0, 0, 1);
    b->activated = c.activated;
    g.rollingBoulders = {b};
    g.playerDying = c.dying;
    sound->roll.clear();
    StepContext ctx;
    game_screen::updateBoulderRollLoop(g, ctx);
    ASSERT_EQ(sound->roll.size(), 1u);
    EXPECT_EQ(sound->roll.back(), c.on);
  }
}

TEST_F(MovingTest, RollSoundStartsWithTheRollAndStopsWhenTheBoulderLeaves) {
  g.platforms = {platform(0, 500, 5000, PlatformKind::static_, true)};
  auto resting = std::make_shared<GRollingBoulder>(300, 500, 25, 300, 0, 0, 1);
  resting->triggerX = 10000;  // never reached
  auto b = std::make_shared<GRollingBoulder>(800, 500, 25, 800, 400, 300, 1);
  g.rollingBoulders = {resting, b};
  g.camX = 0;
  playerCentreAt(100);

  // Changes of the requested state, step by step.
  std::vector<std::pair<int, bool>> changes;
  auto record = [&](int step) {
    ASSERT_FALSE(sound->roll.empty());
    const bool on = sound->roll.back();
    if (changes.empty() || changes.back().second != on) changes.emplace_back(step, on);
  };
  for (int step = 0; step < 3; ++step) {
    rollBoulders(0.25);
    record(step);
  }
  playerCentreAt(500);
  for (int step = 3; step < 12; ++step) {
    rollBoulders(0.25);
    record(step);
  }
  // Off while waiting; on from the trigger step; off once its left side (x - 25) passes 1480,
  // which happens at x 1600 (step 10) after 100 px per step from 900.
  const std::vector<std::pair<int, bool>> want = {{0, false}, {3, true}, {10, false}};
  EXPECT_EQ(changes, want);
}

}  // namespace
}  // namespace orvanta
