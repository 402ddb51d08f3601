// Ground heights over pits, polylines, slopes, moors and cart decks, and the fit of a sprite on the
// terrain.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/sim/ground_queries.h"

namespace orvanta {
namespace {

constexpr double kEps = 1e-9;

std::unique_ptr<GameEngineState> makeState(int level = 1) {
  auto st = GameEngine{LevelInfo{level, "t", LevelType::normal}, std::nullopt, 0}.createState();
  st->groundY = 500;
  st->worldScale = 1;
  st->bgScale = 1;
  st->scaledSpriteH = 80;
  return st;
}

std::shared_ptr<GObstacle> obstacle(ObstacleType t, double x, double y, double w, double h) {
  return std::make_shared<GObstacle>(x, y, w, h, t, "o");
}

std::shared_ptr<GPlatform> ground(double x, double y, double w) {
  return std::make_shared<GPlatform>(x, y, w, 100, engine::Color(0xFF000000), true);
}

// ---- ground height ----

struct GroundCase {
  double x;
  bool ignorePits;
  double want;
};

TEST(GroundQueries, LocalGroundOverPitsAndGroundPieces) {
  auto st = makeState();
  st->obstacles = {obstacle(ObstacleType::pit, 100, 490, 200, 20)};
  st->platforms = {ground(400, 480, 200), ground(700, 520, 100),
                   std::make_shared<GPlatform>(900, 300, 100, 20, engine::Color(0xFF000000), false)};
  const GroundCase cases[] = {
      {125, false, 500},   // exactly on the rim: still ground
      {125.5, false, 1500},
      {200, false, 1500},
      {274.5, false, 1500},
      {275, false, 500},   // right rim
      {200, true, 500},    // pits ignored
      {500, false, 480},   // a raised ground piece wins
      {400, false, 480},   // its ends included
      {750, false, 500},   // a piece below the ground line does not lower it
      {950, false, 500},   // floating platforms are not ground
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(st->localGroundY(c.x, c.ignorePits), c.want) << "x=" << c.x << " ignore=" << c.ignorePits;
  }

  // The rim scales with the world.
  st->worldScale = 2;
  EXPECT_DOUBLE_EQ(st->localGroundY(140), 500);
  EXPECT_DOUBLE_EQ(st->localGroundY(151), 1500);
}

TEST(GroundQueries, PolylineEndsSegmentsAndSteps) {
  auto st = makeState();
  EXPECT_DOUBLE_EQ(st->placementGroundY(123), 500);  // no line: the flat ground
  st->terrain = {{100, 400}, {200, 450}, {300, 450}, {300, 420}, {400, 380}};
  // Pits still count over the line; platforms no longer do.
  st->platforms = {ground(0, 300, 1000)};
  const std::pair<double, double> cases[] = {
      {-50, 400}, {100, 400}, {150, 425}, {250, 450}, {300, 450}, {350, 400}, {400, 380}, {900, 380},
  };
  for (auto [x, want] : cases) {
    EXPECT_DOUBLE_EQ(st->placementGroundY(x), want) << x;
    EXPECT_DOUBLE_EQ(st->localGroundY(x), want) << x;
    EXPECT_DOUBLE_EQ(game_screen::polylineY(st->terrain, st->groundY, x), want) << x;
  }
  st->obstacles = {obstacle(ObstacleType::pit, 100, 490, 200, 20)};
  EXPECT_DOUBLE_EQ(st->localGroundY(200), 1500);
}

// ---- slopes ----

struct SlopeCase {
  const char* name;
  std::string dir;
  double peakT, peakDepth, bottomLift;
  double x, want;
};

TEST(GroundQueries, SlopeSurface) {
  // Box x 100..200, y 200..250.
  const SlopeCase cases[] = {
      {"flat", "none", 0.5, 0.2, 0, 150, 200},
      {"flat left of it", "none", 0.5, 0.2, 0, 0, 200},
      {"rising: bottom at the left", "up_right", 1, 0, 0, 100, 250},
      {"rising: halfway", "up_right", 1, 0, 0, 150, 225},
      {"rising: top at the right", "up_right", 1, 0, 0, 200, 200},
      {"left of the box: clamped", "up_right", 1, 0, 0, 50, 250},
      {"right of the box: clamped", "up_right", 1, 0, 0, 260, 200},
      {"peak at the left end", "up_left", 0, 0, 0, 100, 200},
      {"peak at the left end, falling", "up_left", 0, 0, 0, 150, 225},
      {"peak at the left end with depth", "up_left", 0, 0.4, 0, 100, 220},
      {"middle peak", "up_right", 0.5, 0.2, 0, 150, 210},
      {"middle peak, left flank", "up_right", 0.5, 0.2, 0, 125, 230},
      {"middle peak, right flank", "up_right", 0.5, 0.2, 0, 175, 230},
      {"bottom lift caps the foot", "up_right", 1, 0, 10, 100, 240},
      {"bottom lift leaves the top", "up_right", 1, 0, 10, 200, 200},
  };
  for (const auto& c : cases) {
    GObstacle s(100, 200, 100, 50, ObstacleType::slope, "s");
    s.slopeDir = c.dir;
    s.peakT = c.peakT;
    s.peakDepth = c.peakDepth;
    s.bottomLift = c.bottomLift;
    EXPECT_NEAR(s.slopeTopY(c.x), c.want, kEps) << c.name;
  }
}

TEST(GroundQueries, SlopeWithoutWidthHasNoNaN) {
  GObstacle s(100, 200, 0, 50, ObstacleType::slope, "s");
  s.slopeDir = "up_right";
  for (double x : {99.0, 100.0, 101.0}) EXPECT_TRUE(std::isfinite(s.slopeTopY(x))) << x;
  EXPECT_DOUBLE_EQ(s.slopeTopY(99), 250);
  EXPECT_DOUBLE_EQ(s.slopeTopY(100), 200);
}

TEST(GroundQueries, SlopeWall) {
  const std::pair<double, bool> cases[] = {{0, true}, {0.001, true}, {0.0011, false}, {0.5, false},
                                           {0.9989, false}, {0.999, true}, {1, true}};
  for (auto [t, wall] : cases) {
    GObstacle s(0, 0, 10, 10, ObstacleType::slope, "s");
    s.peakT = t;
    EXPECT_EQ(s.slopeHasWall(), wall) << t;
  }
}

// ---- carts ----

GObstacle cart(std::vector<engine::Point> hull) {
  GObstacle c(1000, 300, 200, 100, ObstacleType::cart, "c");
  c.hullRight = hull;
  for (auto it = hull.rbegin(); it != hull.rend(); ++it) c.hullLeft.push_back({c.w - it->x, it->y});
  return c;
}

TEST(GroundQueries, CartDeck) {
  struct Case {
    const char* name;
    double dir, x, want;
  };
  const Case cases[] = {
      {"left of the outline: first point", 1, 990, 320},
      {"first point", 1, 1010, 320},
      {"halfway on the first segment", 1, 1055, 325},
      {"second segment", 1, 1125, 345},
      {"right of the outline: last point", 1, 1300, 360},
      {"facing left: mirrored outline", -1, 1190, 320},
      {"facing left: far end", -1, 1000, 360},
  };
  GObstacle c = cart({{10, 20}, {100, 30}, {150, 60}});
  for (const auto& k : cases) {
    c.dir = k.dir;
    EXPECT_NEAR(c.cartTopY(k.x), k.want, kEps) << k.name;
  }

  GObstacle flat = cart({});
  EXPECT_DOUBLE_EQ(flat.cartTopY(1100), 300);
  GObstacle single = cart({{10, 20}});
  EXPECT_DOUBLE_EQ(single.cartTopY(1100), 300);
  // Two points at one x: no division, the first point's height.
  GObstacle step = cart({{10, 20}, {10, 40}, {100, 40}});
  EXPECT_DOUBLE_EQ(step.cartTopY(1010), 320);
}

TEST(GroundQueries, TiltTurnsTheOutlineAboutTheBottomCentre) {
  GObstacle c = cart({{0, 100}, {200, 100}});  // a deck along the bottom edge
  c.tilt = 0.3;
  engine::Point pivot = c.tilted({100, 100});
  EXPECT_NEAR(pivot.x, 100, kEps);
  EXPECT_NEAR(pivot.y, 100, kEps);
  engine::Point p = c.tilted({200, 100});
  EXPECT_NEAR(p.x, 100 + 100 * std::cos(0.3), kEps);
  EXPECT_NEAR(p.y, 100 + 100 * std::sin(0.3), kEps);
  // Tilted clockwise, the deck is lower right of the pivot and higher left of it.
  EXPECT_NEAR(c.cartTopY(1100), 400, kEps);
  EXPECT_GT(c.cartTopY(1150), 400);
  EXPECT_LT(c.cartTopY(1050), 400);
}

// ---- moors ----

TEST(GroundQueries, MoorRamp) {
  struct Case {
    double x0, w, scale, x, want;
  };
  const Case cases[] = {
      {0, 100, 1, -1, 0},      {0, 100, 1, 0, 0},       {0, 100, 1, 17.5, 0.5}, {0, 100, 1, 35, 1},
      {0, 100, 1, 50, 1},      {0, 100, 1, 82.5, 0.5},  {0, 100, 1, 100, 0},    {0, 100, 1, 101, 0},
      {0, 2000, 1, 160, 0.5},  {0, 2000, 1, 320, 1},    {0, 2000, 2, 320, 0.5}, {0, 2000, 2, 640, 1},
      {50, 0, 1, 50, 1},  // no width: no ramp at all
  };
  for (const auto& c : cases) {
    GObstacle m(c.x0, 500, c.w, 20, ObstacleType::moor, "m");
    EXPECT_NEAR(game_screen::moorRamp(m, c.x, c.scale), c.want, kEps) << c.x0 << " " << c.w << " " << c.x;
  }
  // Smoothstep, not linear.
  GObstacle m(0, 500, 100, 20, ObstacleType::moor, "m");
  EXPECT_NEAR(game_screen::moorRamp(m, 8.75, 1), 0.15625, kEps);
}

TEST(GroundQueries, MoorSinkWithoutGeometry) {
  auto st = makeState(1);  // primal: no moor geometry
  st->worldScale = 2;
  st->scaledSpriteH = 160;
  st->obstacles = {obstacle(ObstacleType::pit, 0, 0, 10, 10), obstacle(ObstacleType::moor, 1000, 500, 2000, 20)};
  EXPECT_FALSE(st->moorGeom());
  EXPECT_DOUBLE_EQ(st->moorWaterLinePx(), 335);
  EXPECT_DOUBLE_EQ(st->moorWaterY(), 540);
  const double full = 40 + 80;  // water 20·s below the ground, floor half a player height lower
  EXPECT_DOUBLE_EQ(st->moorGroundSink(2000), full);
  EXPECT_DOUBLE_EQ(st->moorGroundSink(1000), 0);
  EXPECT_DOUBLE_EQ(st->moorGroundSink(3000), 0);
  EXPECT_DOUBLE_EQ(st->moorGroundSink(999), 0);
  EXPECT_NEAR(st->moorGroundSink(1320), full * 0.5, kEps);
}

TEST(GroundQueries, MoorSinkWithGeometryAndPicture) {
  auto st = makeState(6);  // egypt before the file is parsed
  st->bgScale = 0.5;
  st->obstacles = {obstacle(ObstacleType::moor, 0, 500, 1141 * 0.5, 20)};
  ASSERT_TRUE(st->moorGeom());
  EXPECT_DOUBLE_EQ(st->moorWaterLinePx(), 76);
  EXPECT_DOUBLE_EQ(st->moorWaterY(), 505);
  // Without the picture the floor is measured at bgScale.
  EXPECT_DOUBLE_EQ(st->moorGroundSink(280), 5 + 124 * 0.5);
  // With it, at the moor's own width over the picture's width.
  st->moorImage = engine::solidImage(1141 / 2, 10, engine::Color(0xFF000000), "moor");
  EXPECT_NEAR(st->moorGroundSink(280), 5 + 124 * (1141 * 0.5) / (1141 / 2), kEps);

  // The painter's own inputs give the same depth.
  game_screen::MoorSinkInputs in;
  in.groundY = 500;
  in.bgScale = 0.5;
  in.geom = game_screen::moorGeomFor("egypt");
  in.moorImageWidth = 1141 / 2;
  EXPECT_DOUBLE_EQ(game_screen::moorGroundSink(st->obstacles, in, 280), st->moorGroundSink(280));
}

TEST(GroundQueries, MoorGeometryTable) {
  const std::tuple<const char*, double, double, double, double> rows[] = {
      {"egypt", 1141, 76, 200, 10},
      {"phoenicia", 1141, 76, 200, 10},
      {"rome", 1141, 76, 200, 10},
      {"mesopotamia", 1499, 175, 305, 30},
  };
  for (auto [theme, w, water, floor, off] : rows) {
    auto g = game_screen::moorGeomFor(theme);
    ASSERT_TRUE(g) << theme;
    EXPECT_EQ(g->imageWidth, w);
    EXPECT_EQ(g->waterLinePx, water);
    EXPECT_EQ(g->floorLinePx, floor);
    EXPECT_EQ(g->waterOffset, off);
  }
  EXPECT_FALSE(game_screen::moorGeomFor("primal"));
  EXPECT_FALSE(game_screen::moorGeomFor("greece"));
}

TEST(GroundQueries, MoorBody) {
  struct Case {
    const char* name;
    int level;
    int pictureWidth;  // 0: none loaded
    double x;
    bool want;
  };
  // A moor at x 1000, 1141 wide: with the 1141 row the body spans 1163..2018.
  const Case cases[] = {
      {"egypt row, inside the body", 6, 0, 1500, true},
      {"egypt row, body start included", 6, 0, 1163, true},
      {"egypt row, body end included", 6, 0, 2018, true},
      {"egypt row, left shore", 6, 0, 1100, false},
      {"egypt row, right shore", 6, 0, 2100, false},
      {"outside every moor", 6, 0, 900, false},
      {"primal: the 1492 row", 1, 0, 1000 + 1141 * 256.0 / 1492 - 0.01, false},
      {"primal: the 1492 row, inside", 1, 0, 1000 + 1141 * 256.0 / 1492 + 0.01, true},
      {"picture of a width without a row: all body", 6, 1000, 1001, true},
      {"picture of the 1499 row", 6, 1499, 1000 + 1141 * 185.0 / 1499 - 0.01, false},
  };
  for (const auto& c : cases) {
    auto st = makeState(c.level);
    st->obstacles = {obstacle(ObstacleType::moor, 1000, 500, 1141, 20)};
    if (c.pictureWidth) st->moorImage = engine::solidImage(c.pictureWidth, 4, engine::Color(0xFF000000), "moor");
    EXPECT_EQ(st->inMoorBody(c.x), c.want) << c.name;
  }
}

TEST(GroundQueries, OnlyTheFirstMoorOverXDecides) {
  auto st = makeState(6);
  st->obstacles = {obstacle(ObstacleType::moor, 1000, 500, 1141, 20), obstacle(ObstacleType::moor, 900, 500, 1500, 20)};
  // On the first moor's shore: false, although the second moor's body covers x.
  EXPECT_FALSE(st->inMoorBody(1100));
}

// ---- pits and the terrain fit ----

TEST(GroundQueries, ClampOutOfPit) {
  auto st = makeState();
  st->obstacles = {obstacle(ObstacleType::pit, 100, 490, 200, 20)};
  const std::pair<double, double> cases[] = {
      {50, 50}, {125, 125}, {130, 125}, {199, 125}, {200, 275}, {270, 275}, {275, 275}, {400, 400},
  };
  for (auto [x, want] : cases) EXPECT_DOUBLE_EQ(st->clampOutOfPit(x), want) << x;
}

TEST(GroundQueries, TerrainFitFromProps) {
  EXPECT_FALSE(TerrainFit::fromProps(JsonValue::object()));
  EXPECT_FALSE(TerrainFit::fromProps(JsonValue::parse(R"({"terrainFit": true})")));
  auto d = TerrainFit::fromProps(JsonValue::parse(R"({"terrainFit": {}})"));
  ASSERT_TRUE(d);
  EXPECT_DOUBLE_EQ(d->front, 0.2);
  EXPECT_DOUBLE_EQ(d->back, 0.8);
  EXPECT_NEAR(d->maxTilt, 12 * std::numbers::pi / 180, kEps);
  auto f = TerrainFit::fromProps(JsonValue::parse(R"({"terrainFit": {"front": 0.1, "back": 0.9, "maxTilt": 30}})"));
  ASSERT_TRUE(f);
  EXPECT_DOUBLE_EQ(f->front, 0.1);
  EXPECT_DOUBLE_EQ(f->back, 0.9);
  EXPECT_NEAR(f->maxTilt, std::numbers::pi / 6, kEps);
}

TEST(GroundQueries, TerrainFitIsLookedUpOncePerId) {
  auto st = makeState();
  st->catalog["beast_1"] = CatalogEntry{"beast_1", JsonValue::parse(R"({"props": {"terrainFit": {"maxTilt": 6}}})")};
  st->catalog["plain"] = CatalogEntry{"plain", JsonValue::parse(R"({"props": {}})")};
  ASSERT_TRUE(st->terrainFitFor("beast_1"));
  EXPECT_FALSE(st->terrainFitFor("plain"));
  EXPECT_FALSE(st->terrainFitFor(""));
  // Later catalogue changes do not reach the cached answers, none included.
  st->catalog["beast_1"].json = JsonValue::object();
  st->catalog["plain"].json = JsonValue::parse(R"({"props": {"terrainFit": {}}})");
  EXPECT_TRUE(st->terrainFitFor("beast_1"));
  EXPECT_FALSE(st->terrainFitFor("plain"));
}

TEST(GroundQueries, FitOnTerrain) {
  auto st = makeState();
  st->terrain = {{0, 500}, {1000, 400}};  // rises to the right: -0.1 per pixel
  TerrainFit fit;  // probes at 0.2 and 0.8, 12 degrees
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<GObstacle>> pits;
    double left, width;
    bool some;
    double groundY, angle;
  };
  const double slopeAngle = std::atan2(-60.0, 600.0);  // probes 600 apart on a 0.1 grade
  const Case cases[] = {
      {"both probes on the line", {}, 0, 1000, true, 450, slopeAngle},
      {"front probe pushed out of a pit to its far rim", {obstacle(ObstacleType::pit, 150, 0, 100, 10)}, 0, 1000,
       true, (500 - 22.5 + 420) / 2, std::atan2(420 - (500 - 22.5), 800 - 225.0)},
      {"probes pushed onto one rim: no tilt", {obstacle(ObstacleType::pit, 0, 0, 1000, 10)}, 400, 100, true, 497.5,
       0},
  };
  for (const auto& c : cases) {
    st->obstacles = c.pits;
    auto g = st->fitOnTerrain(fit, c.left, c.width);
    ASSERT_EQ(g.has_value(), c.some) << c.name;
    EXPECT_NEAR(g->groundY, c.groundY, 1e-6) << c.name;
    EXPECT_NEAR(g->angle, c.angle, 1e-6) << c.name;
  }

  // The limit clamps a steep line.
  st->obstacles.clear();
  st->terrain = {{0, 500}, {1000, 0}};
  auto steep = st->fitOnTerrain(fit, 0, 1000);
  ASSERT_TRUE(steep);
  EXPECT_NEAR(steep->angle, -fit.maxTilt, kEps);
  // A negative limit from a catalogue is taken by its size.
  TerrainFit reversed = fit;
  reversed.maxTilt = -fit.maxTilt;
  EXPECT_NEAR(st->fitOnTerrain(reversed, 0, 1000)->angle, -fit.maxTilt, kEps);
}

TEST(GroundQueries, FitWithProbesOverPits) {
  auto st = makeState();
  TerrainFit fit;
  fit.front = 0.5;
  fit.back = 0.5;
  // Both probes at x 500, pushed to the far rim of a pit 0..1000, which lies over a second pit.
  st->obstacles = {obstacle(ObstacleType::pit, 0, 0, 1000, 10), obstacle(ObstacleType::pit, 900, 0, 200, 10)};
  EXPECT_FALSE(st->fitOnTerrain(fit, 0, 1000));

  // The back probe (800) goes to the near rim 725 of the first pit, inside the second one: the
  // front probe's height serves both and the fit stays level.
  fit.front = 0.2;
  fit.back = 0.8;
  st->obstacles = {obstacle(ObstacleType::pit, 700, 0, 300, 10), obstacle(ObstacleType::pit, 650, 0, 150, 10)};
  st->terrain = {{0, 480}, {2000, 380}};
  auto g = st->fitOnTerrain(fit, 0, 1000);
  ASSERT_TRUE(g);
  EXPECT_DOUBLE_EQ(g->groundY, 470);
  EXPECT_DOUBLE_EQ(g->angle, 0);
}

TEST(GroundQueries, EnemyFollowsTheTerrain) {
  auto st = makeState();
  st->settings.spriteH = 400;  // one sheet pixel per world pixel
  st->catalog["beast_1"] = CatalogEntry{"beast_1", JsonValue::parse(R"({"props": {"terrainFit": {"maxTilt": 45}}})")};
  st->catalog["soldier_1"] = CatalogEntry{"soldier_1", JsonValue::parse(R"({"props": {}})")};
  st->terrain = {{0, 500}, {1000, 400}};

  GEnemyOptions o;
  o.id = "beast_1";
  o.displayMult = 1;
  o.idleFrames = 4;
  o.frames = 2;
  GEnemy e(300, 0, EnemyType::beast, "b", 0, 1000, 50, o);
  EXPECT_FALSE(st->fitEnemyToTerrain(e, 40, 0.016));  // no sheets yet: plain ground height

  st->enemySheets["beast_1"]["main"] = engine::solidImage(400, 10, engine::Color(0xFF000000), "main");
  EXPECT_DOUBLE_EQ(st->enemyTextureW(e), 200);  // main sheet, 2 frames
  st->enemySheets["beast_1"]["wait"] = engine::solidImage(400, 10, engine::Color(0xFF000000), "wait");
  EXPECT_DOUBLE_EQ(st->enemyTextureW(e), 100);  // the idle sheet and its 4 frames win

  ASSERT_TRUE(st->fitEnemyToTerrain(e, 40, 0.05));
  // Frame 100 wide centred on the box at 300..340: probes at 290 and 350.
  const double yf = 500 - 29, yb = 500 - 35;
  EXPECT_NEAR(e.y, (yf + yb) / 2 - 48, 1e-9);
  const double angle = std::atan2(yb - yf, 60.0);
  EXPECT_NEAR(e.tilt, angle * 0.5, 1e-9);  // eased by 10 × dt
  ASSERT_TRUE(st->fitEnemyToTerrain(e, 40, 1));
  EXPECT_NEAR(e.tilt, angle, 1e-9);

  // Over a pit with both probes the enemy keeps its height and tilt.
  st->obstacles = {obstacle(ObstacleType::pit, 0, 0, 2000, 10), obstacle(ObstacleType::pit, -100, 0, 200, 10)};
  const double y = e.y, tilt = e.tilt;
  EXPECT_TRUE(st->fitEnemyToTerrain(e, 40, 1));
  EXPECT_EQ(e.y, y);
  EXPECT_EQ(e.tilt, tilt);

  // An entry without "terrainFit" never tilts.
  GEnemyOptions so;
  so.id = "soldier_1";
  GEnemy s(300, 0, EnemyType::soldier, "s", 0, 1000, 50, so);
  st->enemySheets["soldier_1"]["main"] = engine::solidImage(400, 10, engine::Color(0xFF000000), "main");
  EXPECT_FALSE(st->fitEnemyToTerrain(s, 40, 1));
  EXPECT_EQ(s.tilt, 0);
}

}  // namespace
}  // namespace orvanta
