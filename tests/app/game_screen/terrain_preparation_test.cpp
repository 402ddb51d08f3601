// Terrain preparation: props sized from their pictures and stood on the ground, slope peaks,
// totems out of the moor bands, seeded decorative stones, boulders on slopes, the ground to the
// cave and the pit gaps.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/model/terrain.h"
#include "engine/random.h"

namespace orvanta {
namespace {

// Checks the steps that fit a level's props to their pictures and to the ground, by calling them
// one at a time on small hand-made states. Sizes come from picture pixels times a scale, and a
// resized prop keeps its centre and stands on the ground below that centre. Steps that change an
// obstacle or a platform put a new record in the list, so pointer comparisons tell touched records
// from untouched ones; boulders are changed in place. Order matters between steps: boulders are
// snapped after the slopes have their final boxes. The last test runs the sequence before and
// after the pictures arrive.
constexpr double kEps = 1e-9;

// initLevel isn't called, so the obstacle list starts empty and a test adds just what it needs.
// With these values one picture pixel is one world unit and the ground is flat at 500, which keeps
// expected numbers easy to work out by hand.
std::unique_ptr<GameEngineState> makeState(int level = 1) {
  auto st = GameEngine{LevelInfo{level, "t", LevelType::normal}, std::nullopt, 0}.createState();
  st->groundY = 500;
  st->worldScale = 1;
  st->bgScale = 1;
  st->scaledSpriteW = 80;
  st->scaledSpriteH = 80;
  st->settings.spriteH = 400;  // pixelScale = worldScale
  return st;
}

// x and y are the top left corner, so a prop stands on the ground at 500 when y + h = 500, as with
// 390 + 110 for the totems. Without an id a prop can't be matched to a picture of its own.
std::shared_ptr<GObstacle> obstacle(ObstacleType t, double x, double y, double w, double h,
                                    std::optional<std::string> id = std::nullopt) {
  auto o = std::make_shared<GObstacle>(x, y, w, h, t, "o");
  o->id = std::move(id);
  return o;
}

// The sizing steps are tested through the picture's width and height, so a plain colour will do.
engine::ImageRef picture(int w, int h) { return engine::solidImage(w, h, engine::Color(0xFF336699), "p"); }

// Takes the whole catalogue record, so the JSON has to hold the "props" object itself.
CatalogEntry entry(const std::string& id, const char* json) { return CatalogEntry{id, JsonValue::parse(json)}; }

// ---- totems ----

TEST(TerrainPreparation, TotemsTakeTheirPictureSizeAboutTheirCentre) {
  // The box starts at x 1000 with width 36, so its centre is 1018. A picture 50 wide then gives x
  // = 1018 - 25 = 993, and 100 high gives y = 500 - 100 = 400. In the pit case the centre 3118
  // lies within 3000 to 3300, where the floor is 1000 lower: 1500 - 200 = 1300.
  struct Case {
    const char* name;
    bool own, generic;
    double zoom, scale, x;
    double wantW, wantH, wantX, wantY;
  };
  const Case cases[] = {
      {"no picture: unchanged", false, false, 1, 1, 1000, 36, 110, 1000, 390},
      {"generic picture", false, true, 1, 1, 1000, 50, 100, 993, 400},
      {"own picture wins", true, true, 1, 1, 1000, 20, 200, 1008, 300},
      {"zoom and scale multiply", true, false, 2, 0.5, 1000, 20, 200, 1008, 300},
      {"centre over a pit: pit depth", true, false, 1, 1, 3100, 20, 200, 3108, 1300},
  };
  for (const auto& c : cases) {
    auto st = makeState();
    st->worldScale = c.scale;
    // The pit is there in all five cases, but only the last totem has its centre over it.
    st->obstacles = {obstacle(ObstacleType::pit, 3000, 490, 300, 20),
                     obstacle(ObstacleType::totem, c.x, 390, 36, 110, "totem_a")};
    st->obstacles[1]->zoom = c.zoom;
    if (c.own) st->totemImages["totem_a"] = picture(20, 200);
    if (c.generic) st->totemImage = picture(50, 100);
    st->refreshTotemSizes();
    const auto& t = *st->obstacles[1];
    EXPECT_NEAR(t.w, c.wantW, kEps) << c.name;
    EXPECT_NEAR(t.h, c.wantH, kEps) << c.name;
    EXPECT_NEAR(t.x, c.wantX, kEps) << c.name;
    EXPECT_NEAR(t.y, c.wantY, kEps) << c.name;
    // Id and zoom have to survive the change of record: the next refresh looks the picture up by
    // id and multiplies by zoom again.
    EXPECT_EQ(t.id, std::optional<std::string>("totem_a"));
    EXPECT_EQ(t.zoom, c.zoom);
  }
}

// ---- carts ----

TEST(TerrainPreparation, CartsTakeOneFrameOfTheirSheetAndTheDeckOutline) {
  auto st = makeState();
  st->worldScale = 0.5;
  // Terrain at 450 while groundY stays 500, so the test shows that the cart stands on the terrain.
  st->terrain = {{0, 450}, {4000, 450}};
  // The centre is 1000 + 180 = 1180. At the new width of 400 the left edge goes to 980, a shift of
  // -20 that the range ends must share.
  auto c = obstacle(ObstacleType::cart, 1000, 240, 360, 210, "cart_persian");
  c->frames = 2;
  c->rangeStartX = 900;
  c->rangeEndX = 1500;
  c->speed = 40;
  c->dir = -1;
  c->tilt = 0.2;
  c->frameSec = 0.1;
  st->obstacles = {c};
  st->cartImages["cart_persian"] = picture(1600, 400);
  st->refreshCartSizes();

  const auto& n = *st->obstacles[0];
  // k = pixelScale × zoom = 0.5; one frame is 800 × 400 sheet pixels.
  EXPECT_DOUBLE_EQ(n.w, 400);
  EXPECT_DOUBLE_EQ(n.h, 200);
  EXPECT_DOUBLE_EQ(n.x, 1180 - 200);
  EXPECT_DOUBLE_EQ(n.y, 450 - 200);
  EXPECT_DOUBLE_EQ(n.rangeStartX, 900 - 20);  // the range moves with the cart
  EXPECT_DOUBLE_EQ(n.rangeEndX, 1500 - 20);
  EXPECT_EQ(n.speed, 40);
  EXPECT_EQ(n.frames, 2);
  EXPECT_EQ(n.frameSec, 0.1);
  // Direction and tilt start at -1 and 0.2 above, so these lines show that the new record resets
  // them, while speed and frame data are carried over.
  EXPECT_EQ(n.dir, 1);
  EXPECT_EQ(n.tilt, 0);
  const std::vector<engine::Point> right = {{17.5, 120}, {215, 122.5}, {252.5, 170}, {385, 162.5}};
  // The left outline mirrors the right one in the 400 wide box: 400 - 385 = 15 and 400 - 17.5 =
  // 382.5. The points are also listed in reverse, so x still rises from first to last.
  const std::vector<engine::Point> left = {{15, 162.5}, {147.5, 170}, {185, 122.5}, {382.5, 120}};
  EXPECT_EQ(n.hullRight, right);
  EXPECT_EQ(n.hullLeft, left);
  // The cart kept by a reference elsewhere is the old record, unchanged.
  EXPECT_EQ(c->w, 360);
  EXPECT_NE(st->obstacles[0], c);
}

TEST(TerrainPreparation, CartsWithoutPictureOrOutline) {
  auto st = makeState();
  auto a = obstacle(ObstacleType::cart, 1000, 290, 360, 210, "cart_plain");
  // Taken as one frame, the sheet gives 300 / 1 = 300; dividing by the zero itself would give no
  // usable width.
  a->frames = 0;  // a catalogue without frames still gives one frame
  auto b = obstacle(ObstacleType::cart, 2000, 290, 360, 210, "cart_missing");
  st->obstacles = {a, b};
  st->cartImages["cart_plain"] = picture(300, 100);
  st->refreshCartSizes();
  EXPECT_DOUBLE_EQ(st->obstacles[0]->w, 300);
  EXPECT_TRUE(st->obstacles[0]->hullRight.empty());
  EXPECT_TRUE(st->obstacles[0]->hullLeft.empty());
  EXPECT_EQ(st->obstacles[1], b);  // no picture: untouched
}

// ---- slopes ----

TEST(TerrainPreparation, SlopePeaksAndSizes) {
  // The peak is the top point over the picture size: topX 50 of 200 gives 0.25 along, topY 25 of
  // 100 gives 0.25 down. Facing left mirrors the first to 1 - 0.25 = 0.75. With no top point the
  // peak goes to the right end, or to the left end for up_left.
  struct Case {
    const char* name;
    std::string dir;
    const char* props;      // catalogue props of "slope_a"; nullptr: no catalogue entry
    bool own;               // slopeImages holds "slope_a"
    const char* generic;    // stone32File, or nullptr for no generic picture
    // wantPeakT and wantDepth may lie outside 0 to 1; the check below clamps them. With its own
    // small picture the egypt row gives 410 / 200 = 2.05 and 168 / 100 = 1.68, and both end at 1.
    double wantW, wantH, wantPeakT, wantDepth;
  };
  // Own picture 200 × 100; generic picture 800 × 400.
  const Case cases[] = {
      {"props with a top point", "up_right", R"({"topX": 50, "topY": 25})", true, nullptr, 200, 100, 0.25, 0.25},
      {"facing left mirrors the peak", "up_left", R"({"topX": 50, "topY": 25})", true, nullptr, 200, 100, 0.75, 0.25},
      {"top point outside the picture is clamped", "up_right", R"({"topX": 900, "topY": -4})", true, nullptr, 200, 100,
       1, 0},
      {"props zoom and background scale", "up_right", R"({"topX": 100, "topY": 0, "zoom": 2, "bgScale": true})", true,
       nullptr, 200 * 2 * 0.5, 100 * 2 * 0.5, 0.5, 0},
      {"props without a top point: peak at the end", "up_right", R"({"zoom": 1})", true, nullptr, 200, 100, 1, 0},
      {"no peak direction: right end", "none", R"({"zoom": 1})", true, nullptr, 200, 100, 1, 0},
      {"facing left without a top point: left end", "up_left", R"({"zoom": 1})", true, nullptr, 200, 100, 0, 0},
      {"own picture without props takes the generic row", "up_right", nullptr, true, "stone32_egypt.png", 100, 50,
       410.0 / 200, 168.0 / 100},
      {"generic themed picture: bgScale and its row", "up_right", nullptr, false, "stone32_egypt.png", 400, 200,
       410.0 / 800, 168.0 / 400},
      {"plain generic picture: pixelScale, peak at the end", "up_right", nullptr, false, "stone32.png", 800, 400, 1, 0},
      {"no picture at all: box kept, peak at the end", "up_left", nullptr, false, nullptr, 120, 60, 0, 0},
  };
  for (const auto& c : cases) {
    auto st = makeState();
    // bgScale differs from worldScale, so the width shows which one was used: the generic 800 wide
    // picture becomes 400 with the themed file but stays 800 with the plain one.
    st->bgScale = 0.5;
    if (c.props) st->catalog["slope_a"] = CatalogEntry{"slope_a", JsonValue{{"props", JsonValue::parse(c.props)}}};
    if (c.own) st->slopeImages["slope_a"] = picture(200, 100);
    if (c.generic) {
      st->stone32Image = picture(800, 400);
      st->stone32File = c.generic;
    }
    // The box has its centre at 1060 and its bottom at 500. Both must hold in every case, whatever
    // size the picture gives.
    auto s = obstacle(ObstacleType::slope, 1000, 440, 120, 60, "slope_a");
    s->slopeDir = c.dir;
    st->obstacles = {s};
    st->refreshSlopes();
    const auto& n = *st->obstacles[0];
    // The clamp keeps fractions inside the picture; the own-picture case above has a row
    // point beyond its small picture.
    double wantT = std::clamp(c.wantPeakT, 0.0, 1.0);
    EXPECT_NEAR(n.w, c.wantW, kEps) << c.name;
    EXPECT_NEAR(n.h, c.wantH, kEps) << c.name;
    EXPECT_NEAR(n.x + n.w / 2, 1060, kEps) << c.name;
    EXPECT_NEAR(n.y + n.h, 500, kEps) << c.name;
    EXPECT_NEAR(n.peakT, wantT, kEps) << c.name;
    EXPECT_NEAR(n.peakDepth, std::clamp(c.wantDepth, 0.0, 1.0), kEps) << c.name;
    EXPECT_EQ(n.slopeDir, c.dir) << c.name;
  }
}

TEST(TerrainPreparation, SlopeTextureTable) {
  const std::tuple<const char*, double, double> rows[] = {
      {"stone32_primal.png", 395, 162},      {"stone32_rome.png", 410, 164},     {"stone32_egypt.png", 410, 168},
      {"stone32_phoenicia.png", 397, 156},   {"stone32_mesopotamia.png", 388, 174}, {"stone32_persia.png", 388, 174},
      {"stone32_assyria.png", 388, 174},     {"stone32_india.png", 391, 158},    {"stone32_china.png", 376, 188},
      {"stone32_greece.png", 397, 156},      {"stone32_darkages.png", 397, 156},
  };
  // Top points are in pixels of the themed picture and are found by file name. The plain
  // stone32.png has no row, which is why its peak falls back to the slope's end.
  for (auto [file, x, y] : rows) {
    auto p = game_screen::stone32TopPoint(file);
    ASSERT_TRUE(p) << file;
    EXPECT_EQ(*p, (engine::Point{x, y})) << file;
  }
  EXPECT_FALSE(game_screen::stone32TopPoint("stone32.png"));

  auto st = makeState();
  // No id, no catalogue entry and no picture: the defaults come back. An infinite top.x marks a
  // missing top point, so code using it has to test for that before dividing.
  auto tex = st->slopeTextureFor(*obstacle(ObstacleType::slope, 0, 0, 10, 10));
  EXPECT_TRUE(std::isinf(tex.top.x));
  EXPECT_FALSE(tex.bgScale);
  EXPECT_EQ(tex.zoom, 1);
}

// ---- totems and moors ----

TEST(TerrainPreparation, TotemsLeaveTheMoorBands) {
  // A moor at 1000..1400: its band is 900..1500 (centre 1200). Totems 40 wide.
  struct Case {
    // A totem is judged by its centre, x + 20. It leaves to the left with its right edge on the
    // band, 860 + 40 = 900, or to the right with its left edge on 1500. Both band ends count as
    // inside, and the exact middle goes right.
    const char* name;
    double x, wantX;
  };
  const Case cases[] = {
      {"left of the band", 700, 700},
      {"centre on the band's left end", 880, 860},
      {"left half", 1000, 860},
      {"centre exactly in the middle: to the right", 1180, 1500},
      {"right half", 1300, 1500},
      {"centre on the band's right end", 1480, 1500},
      {"right of the band", 1600, 1600},
  };
  for (const auto& c : cases) {
    auto st = makeState();
    auto moor = obstacle(ObstacleType::moor, 1000, 490, 400, 20);
    auto t = obstacle(ObstacleType::totem, c.x, 390, 40, 110);
    st->obstacles = {moor, t};
    st->pushTotemsAwayFromMoors();
    ASSERT_EQ(st->obstacles.size(), 2u);
    // Same pointer: the moor only gives the band and isn't rebuilt.
    EXPECT_EQ(st->obstacles[0], moor) << c.name;
    EXPECT_EQ(st->obstacles[1]->type, ObstacleType::totem);
    EXPECT_DOUBLE_EQ(st->obstacles[1]->x, c.wantX) << c.name;
    EXPECT_DOUBLE_EQ(st->obstacles[1]->y, 390) << c.name;
  }
}

TEST(TerrainPreparation, ATotemPushedOutOfOneBandIntoTheNextMovesAgain) {
  auto st = makeState();
  // Bands 900..1500 and 1400..2100 overlap; pushed right out of the first, the totem lands in
  // the second, left of its middle, and goes to its left end.
  st->obstacles = {obstacle(ObstacleType::moor, 1000, 490, 400, 20), obstacle(ObstacleType::moor, 1500, 490, 500, 20),
                   obstacle(ObstacleType::totem, 1300, 390, 40, 110)};
  // The centre 1320 is right of 1200, so the totem goes to 1500; its centre 1520 is then left of
  // the second middle 1750, so it goes to 1400 - 40 = 1360. It has to stop there: the centre 1380
  // is again within the first band, and repeating until nothing moves would swing between 1500 and
  // 1360 without end.
  st->pushTotemsAwayFromMoors();
  EXPECT_DOUBLE_EQ(st->obstacles[2]->x, 1360);
}

// ---- decorative stones ----

std::unique_ptr<GameEngineState> stoneLevel(int number) {
  auto st = makeState(number);
  st->playerStartX = 80;
  st->levelEndX = 8000;
  // The first moor's left edge is free of other obstacles. The second moor starts at 2250, only 50
  // past the pit's right end at 2200, so a stone on its edge falls within the pit's margin.
  st->obstacles = {obstacle(ObstacleType::moor, 1000, 490, 440, 20), obstacle(ObstacleType::pit, 2000, 490, 200, 20),
                   obstacle(ObstacleType::moor, 2250, 490, 440, 20), obstacle(ObstacleType::slope, 4000, 440, 300, 60)};
  return st;
}

// Stones are held by pointer, and two runs make different records. Position and id as plain
// values, in list order, make the runs comparable.
std::vector<std::pair<double, std::string>> stonesOf(const GameEngineState& st) {
  std::vector<std::pair<double, std::string>> out;
  for (const auto& s : st.decorStones) out.emplace_back(s->x, s->id);
  return out;
}

TEST(TerrainPreparation, StonesFromTheSeedAreTheSameEveryTime) {
  auto a = stoneLevel(3);
  a->generateScatterStones();
  auto b = stoneLevel(3);
  b->generateScatterStones();
  // The second run has to seed again and replace the list. Appending would leave a with twice as
  // many stones as b.
  a->generateScatterStones();  // a second run on one state too
  ASSERT_FALSE(a->decorStones.empty());
  EXPECT_EQ(stonesOf(*a), stonesOf(*b));

  // Levels 3 and 4 both draw from the primal stones, so a difference has to come from the seed and
  // not from another set of names.
  auto other = stoneLevel(4);
  other->generateScatterStones();
  EXPECT_NE(stonesOf(*a), stonesOf(*other));
}

TEST(TerrainPreparation, StonesFollowTheDrawOrderOfTheGenerator) {
  // A level without obstacles: every drawn position is kept, so the sequence is fully known.
  auto st = makeState(7);
  st->playerStartX = 80;
  st->levelEndX = 2000;
  st->generateScatterStones();

  // The seed comes from the level number alone: 7 × 7919 + 13 = 55446.
  engine::SeededRandom rng(7 * 7919 + 13);
  std::vector<std::pair<double, std::string>> want;
  // Runs from 100 past the player's start to 100 short of the level's end: 180, 400 and so on up
  // to 1720, eight steps in all.
  for (double x = 180; x < 1900; x += 220) {
    // A skipped step uses one random number and a kept one uses three: chance, shift, picture.
    // Changing the order, or drawing the shift before the skip, would move every later stone in
    // existing levels.
    if (rng.nextDouble() < 0.3) continue;
    // The shift is at most 80 either way. It is drawn in its own statement, because C++ doesn't
    // fix the order in which the arguments of one call are evaluated.
    double xs = x + (rng.nextDouble() - 0.5) * 160;
    want.emplace_back(xs, "stone_egypt_" + std::to_string(rng.nextInt(8) + 1));  // level 7: egypt
  }
  EXPECT_EQ(stonesOf(*st), want);
}

TEST(TerrainPreparation, StonesKeepClearOfPitsMoorsAndSlopes) {
  for (int level : {1, 2, 3, 5, 9, 12}) {
    auto st = stoneLevel(level);
    st->worldScale = 1.5;
    st->generateScatterStones();
    const double s = 1.5;
    ASSERT_GE(st->decorStones.size(), 2u);
    // Level 5 is the last with primal names; 9 and 12 take the egypt ones.
    const std::regex idForm(level <= 5 ? "stone_primal_[1-8]" : "stone_egypt_[1-8]");
    // The moor stones come first: the first moor's left edge; the second lies within 60·s of the pit.
    EXPECT_EQ(st->decorStones[0]->x, 1000);
    // At scale 1.5 the pit's margin is 90, so it reaches to 2290 and covers the second moor's edge
    // at 2250. That stone must be dropped.
    EXPECT_NE(st->decorStones[1]->x, 2250);
    double prev = -1e9;
    // Starts at 1 because stone 0 sits on the moor's edge at 1000 and would fail the test for
    // stones in a moor.
    for (size_t i = 1; i < st->decorStones.size(); ++i) {
      const auto& d = *st->decorStones[i];
      EXPECT_TRUE(std::regex_match(d.id, idForm)) << d.id;
      EXPECT_EQ(d.zoom, 1);
      EXPECT_EQ(d.groundY, 0);
      EXPECT_EQ(d.yCorrect, 0);
      EXPECT_FALSE(2000 - 60 * s <= d.x && d.x <= 2200 + 60 * s) << "near the pit: " << d.x;
      EXPECT_FALSE(1000 <= d.x && d.x <= 1440) << "in a moor: " << d.x;
      EXPECT_FALSE(2250 <= d.x && d.x <= 2690) << "in a moor: " << d.x;
      EXPECT_FALSE(4000 - 40 * s <= d.x && d.x <= 4300 + 40 * s) << "near the slope: " << d.x;
      // The lowest possible position: the row starts at 80 + 150 = 230, and the shift takes off at
      // most 120, which leaves 110.
      EXPECT_GE(d.x, 80 + 100 * s - 80 * s);
      // Holds because a step is longer than two opposite shifts together: at scale 1, 220 against
      // 160.
      EXPECT_GT(d.x, prev);  // the row runs left to right
      prev = d.x;
    }
  }
}

TEST(TerrainPreparation, StoneLoopIsBounded) {
  auto flat = makeState(2);
  // The step of 220 is multiplied by the scale, so at 0 the position would never advance and an
  // unguarded loop wouldn't end.
  flat->worldScale = 0;  // no step at all
  flat->levelEndX = 8000;
  flat->generateScatterStones();
  EXPECT_TRUE(flat->decorStones.empty());

  auto endless = makeState(2);
  endless->levelEndX = 1e15;
  endless->generateScatterStones();
  // A step places at most one stone, so the step limit also limits the list. Reaching 1e15 in
  // steps of 220 would take about 4.5 trillion rounds.
  EXPECT_LE(endless->decorStones.size(), static_cast<size_t>(game_screen::kMaxScatterSteps));
  EXPECT_GT(endless->decorStones.size(), 100u);
}

// ---- boulders ----

TEST(TerrainPreparation, BouldersStandOnTheSlopeTheyStartOn) {
  // Slope 1000..1200, y 400..500, middle peak at 1100 with depth 0.
  struct Case {
    // At 1050 the boulder is halfway up the left face, so y = 400 + 100 × 0.5 = 450. Left of the
    // peak it rolls left and its trigger is cleared; on the peak or right of it, it rolls right
    // with the trigger at the slope's right end, 1200.
    const char* name;
    double peakT, startX;
    bool activated;
    double wantY, wantDir;
    std::optional<double> wantTrigger;
  };
  const Case cases[] = {
      {"left of a middle peak: rolls left", 0.5, 1050, false, 450, -1, std::nullopt},
      {"on the middle peak: rolls right", 0.5, 1100, false, 400, 1, 1200},
      {"right end included", 0.5, 1200, false, 500, 1, 1200},
      {"peak at the right end", 1, 1100, false, 450, -1, std::nullopt},
      {"peak at the left end", 0, 1100, false, 450, 1, 1200},
      {"off every slope: unchanged", 0.5, 1300, false, 123, -1, 77},
      {"already rolling: never moved", 0.5, 1050, true, 123, -1, 77},
  };
  for (const auto& c : cases) {
    auto st = makeState();
    auto s = obstacle(ObstacleType::slope, 1000, 400, 200, 100);
    s->slopeDir = "up_right";
    s->peakT = c.peakT;
    st->obstacles = {s};
    auto b = std::make_shared<GRollingBoulder>(c.startX, 123, 35, c.startX, 130, 1080, -1);
    // 77, like the y of 123 above, is a value the slope can't produce, so a boulder that should be
    // left alone shows it plainly.
    b->triggerX = 77;
    b->activated = c.activated;
    st->rollingBoulders = {b};
    st->snapRollingBouldersToSlopes();
    EXPECT_NEAR(b->y, c.wantY, kEps) << c.name;
    EXPECT_EQ(b->dir, c.wantDir) << c.name;
    EXPECT_EQ(b->triggerX, c.wantTrigger) << c.name;
  }
}

TEST(TerrainPreparation, ABoulderInBogWaterSinksWithTheFloor) {
  auto st = makeState(1);  // no moor geometry: floor 20 + 40 below the ground
  auto s = obstacle(ObstacleType::slope, 1000, 400, 200, 100);
  s->slopeDir = "none";
  st->obstacles = {obstacle(ObstacleType::moor, 500, 490, 2000, 20), s};
  auto b = std::make_shared<GRollingBoulder>(1100, 0, 35, 1100, 130, 1080, -1);
  st->rollingBoulders = {b};
  st->snapRollingBouldersToSlopes();
  // With direction "none" the slope's surface at 1100 is the top of its box, 400, not the 450 of a
  // rising face. The moor spans 500 to 2500, so its floor depth of 60 is added.
  EXPECT_DOUBLE_EQ(b->y, 400 + 60);
}

// ---- ground to the cave and pit gaps ----

std::shared_ptr<GPlatform> plat(double x, double w, bool ground) {
  // Ground pieces lie at 500 and are 200 high, floating ones at 400 and 20 high. The colour is
  // unusual so that a rebuilt piece can be seen to have kept it.
  return std::make_shared<GPlatform>(x, ground ? 500 : 400, w, ground ? 200 : 20, engine::Color(0xFF112233), ground);
}

TEST(TerrainPreparation, GroundReachesPastTheExitCave) {
  auto st = makeState();
  st->levelEndX = 5000;  // target 5000 + 2 × 80
  auto a = plat(-200, 3000, true);
  auto b = plat(3000, 1000, true);
  // It ends at 10000, past the target. If it were counted, the ground would seem long enough and
  // wouldn't be extended.
  auto c = plat(1000, 9000, false);  // not ground: ignored
  auto d = plat(3500, 500, true);    // same right end as b: the first one counts
  st->platforms = {a, b, c, d};
  st->extendGroundToCave();
  EXPECT_EQ(st->platforms[0], a);
  EXPECT_NE(st->platforms[1], b);
  EXPECT_EQ(st->platforms[2], c);
  EXPECT_EQ(st->platforms[3], d);
  EXPECT_DOUBLE_EQ(st->platforms[1]->x, 3000);
  // The target is 5000 + 2 × 80 = 5160, so the piece starting at 3000 becomes 2160 wide. Its left
  // end stays put.
  EXPECT_DOUBLE_EQ(st->platforms[1]->w, 2160);
  EXPECT_TRUE(st->platforms[1]->isGround);
  EXPECT_EQ(st->platforms[1]->color, engine::Color(0xFF112233));

  // Already far enough: the same record stays.
  auto far = st->platforms[1];
  st->extendGroundToCave();
  EXPECT_EQ(st->platforms[1], far);
}

TEST(TerrainPreparation, PitGapsCutTheGround) {
  struct Case {
    const char* name;
    // The opening is narrower than the pit by a rim of 25 on each side: a pit from 200 to 300
    // opens from 225 to 275.
    std::vector<std::pair<double, double>> pits;  // x, w
    // For the pit 500 to 540 the opening would run from 525 back to 515, so the pieces just meet
    // at 525. In the overlapping case the second opening, 275 to 325, lies inside 225 to 475 and
    // adds no piece.
    std::vector<std::pair<double, double>> want;  // ground pieces: x, right end
  };
  // One ground piece 0..1000.
  const Case cases[] = {
      {"one pit", {{200, 100}}, {{0, 225}, {275, 1000}}},
      {"two pits, listed out of order", {{600, 100}, {200, 100}}, {{0, 225}, {275, 625}, {675, 1000}}},
      {"pit over the left end", {{-50, 100}}, {{25, 1000}}},
      {"pit over the right end", {{950, 200}}, {{0, 975}}},
      {"pit narrower than its rims: no opening", {{500, 40}}, {{0, 525}, {525, 1000}}},
      {"overlapping pits: no ground inside either", {{200, 300}, {250, 100}}, {{0, 225}, {475, 1000}}},
      {"pit beside the ground", {{2000, 100}}, {{0, 1000}}},
  };
  for (const auto& c : cases) {
    auto st = makeState();
    for (auto [x, w] : c.pits) st->obstacles.push_back(obstacle(ObstacleType::pit, x, 490, w, 20));
    auto floating = plat(100, 50, false);
    st->platforms = {plat(0, 1000, true), floating};
    st->carvePitGaps();
    std::vector<std::pair<double, double>> got;
    for (const auto& p : st->platforms) {
      if (!p->isGround) continue;
      got.emplace_back(p->x, p->x + p->w);
      EXPECT_EQ(p->kind, PlatformKind::static_);
      EXPECT_EQ(p->y, 500);
      EXPECT_EQ(p->h, 200);
    }
    EXPECT_EQ(got, c.want) << c.name;
    // The same pointer at the end of the list: a platform that isn't ground passes through uncut
    // and keeps its place after the ground pieces.
    EXPECT_EQ(st->platforms.back(), floating) << c.name;
  }
}

TEST(TerrainPreparation, WithoutPitsThePlatformsStayAsTheyAre) {
  auto st = makeState();
  auto g = plat(0, 1000, true);
  // A moving kind on the ground makes a rebuild visible, since rebuilt pieces come out static.
  g->kind = PlatformKind::moveH;
  st->platforms = {g};
  st->carvePitGaps();
  ASSERT_EQ(st->platforms.size(), 1u);
  EXPECT_EQ(st->platforms[0], g);

  // With a pit anywhere, every ground piece is rebuilt static.
  st->obstacles = {obstacle(ObstacleType::pit, 5000, 490, 100, 20)};
  st->carvePitGaps();
  EXPECT_NE(st->platforms[0], g);
  EXPECT_EQ(st->platforms[0]->kind, PlatformKind::static_);
}

// ---- pictures arriving later ----

TEST(TerrainPreparation, PicturesArrivingLaterResizeAndRestandTheProps) {
  auto st = makeState(1);
  // The ground rises to the right, so a prop set down by its edge and not its centre would end at
  // the wrong height.
  st->terrain = {{0, 500}, {2000, 400}};
  auto totem = obstacle(ObstacleType::totem, 200, 0, 36, 110, "totem_a");
  auto cart = obstacle(ObstacleType::cart, 600, 0, 360, 210, "cart_a");
  auto slope = obstacle(ObstacleType::slope, 1000, 390, 200, 60, "slope_a");
  slope->slopeDir = "up_right";
  st->obstacles = {totem, cart, slope};
  // The test keeps this pointer and reads results through it, since boulders are updated in place.
  // The props have to be fetched from the list again after a refresh.
  auto boulder = std::make_shared<GRollingBoulder>(1150, 0, 35, 1150, 130, 1080, -1);
  st->rollingBoulders = {boulder};
  st->catalog["slope_a"] = entry("slope_a", R"({"props": {"topX": 50, "topY": 10}})");

  // Before any picture: boxes as parsed, the slope's peak at its end.
  st->refreshTotemSizes();
  st->refreshSlopes();
  st->snapRollingBouldersToSlopes();
  EXPECT_EQ(st->obstacles[0], totem);
  EXPECT_EQ(st->obstacles[1], cart);
  EXPECT_EQ(st->obstacles[2]->w, 200);
  EXPECT_EQ(st->obstacles[2]->peakT, 1);
  EXPECT_NEAR(boulder->y, 390 + 60 * 0.25, kEps);  // a quarter up the rising face

  // The catalogue pictures arrive, in the loader's order.
  st->totemImages["totem_a"] = picture(40, 100);
  st->refreshTotemSizes();
  st->cartImages["cart_a"] = picture(300, 150);
  st->refreshCartSizes();
  st->slopeImages["slope_a"] = picture(100, 40);
  st->refreshSlopes();
  // Has to come after refreshSlopes: the boulder's height, direction and trigger are read from the
  // slope's new box and peak.
  st->snapRollingBouldersToSlopes();

  // Looks the records up on each call, because the refresh steps may have replaced them since the
  // last one.
  auto check = [&] {
    const auto& t = *st->obstacles[0];
    EXPECT_DOUBLE_EQ(t.w, 40);
    EXPECT_DOUBLE_EQ(t.x + t.w / 2, 218);
    EXPECT_NEAR(t.y + t.h, st->placementGroundY(218), kEps);
    const auto& c = *st->obstacles[1];
    EXPECT_DOUBLE_EQ(c.w, 300);
    EXPECT_DOUBLE_EQ(c.x + c.w / 2, 780);
    EXPECT_NEAR(c.y + c.h, st->placementGroundY(780), kEps);
    const auto& s = *st->obstacles[2];
    EXPECT_DOUBLE_EQ(s.w, 100);
    EXPECT_DOUBLE_EQ(s.h, 40);
    // The old centre 1100 is kept, so the slope now covers 1050 to 1150. The top point 50 of 100
    // and 10 of 40 gives 0.5 and 0.25, which puts the peak at 1100.
    EXPECT_DOUBLE_EQ(s.x, 1050);
    EXPECT_NEAR(s.y + s.h, st->placementGroundY(1100), kEps);
    EXPECT_DOUBLE_EQ(s.peakT, 0.5);
    EXPECT_DOUBLE_EQ(s.peakDepth, 0.25);
    // The boulder at 1150 stands on the new slope, right of its peak: it rolls right.
    EXPECT_NEAR(boulder->y, s.slopeTopY(1150), kEps);
    EXPECT_EQ(boulder->dir, 1);
    // The slope's right end, which is also where the boulder stands; it still counts as on the
    // slope because the end is included.
    EXPECT_EQ(boulder->triggerX, std::optional<double>(1150));
  };
  check();
  // Running the steps again with the same pictures changes nothing.
  st->refreshTotemSizes();
  // Sizes have to come from the picture and not from the current box, or a second pass would scale
  // the props again.
  st->refreshCartSizes();
  st->refreshSlopes();
  st->snapRollingBouldersToSlopes();
  check();
  // References kept from before still see the old records.
  EXPECT_EQ(totem->w, 36);
  EXPECT_EQ(cart->w, 360);
}

}  // namespace
}  // namespace orvanta
