// Enemy and boss construction from level items and catalogue props, and the boss's sheet geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/data/game_bundle.h"
#include "app/screens/game_screen/model/boss_geometry.h"
#include "app/screens/game_screen/model/enemy_factory.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/model/objects_catalog.h"
#include "engine/assets.h"
#include "tests/support/fixtures.h"

namespace orvanta {
namespace {

// With no terrain this is the ground line, about 626.4. A feature of height h that stands on it
// has its top at G - h, which is how the expected y values below are written.
constexpr double G = 0.87 * 720;

// Each test gets empty in-memory assets and a fresh level 7 state. The helpers pass JSON text
// straight to the factories, so no level file is loaded and a test sees just the catalogue it sets
// itself.
class EnemyTest : public testing::LoopTest {
 protected:
  // The order matters: the assets are in place before the state is built, and the layout pass
  // comes last so that the factories already find a scale and a ground line.
  void SetUp() override {
    LoopTest::SetUp();
    game_bundle::gameAssets = std::make_shared<engine::MemoryAssets>();
    state = std::make_unique<GameEngineState>(GameEngine{LevelInfo{7, "", LevelType::normal}, std::nullopt, 0});
    // Flat ground of the built-in level at world scale 1.
    state->layoutPass(engine::Size{1280, 720});
  }
  // Pending loop work is drained while the state still exists, because a queued task may refer to
  // it. The global bundle is reset only after the state is gone, so nothing carries over into the
  // next test.
  void TearDown() override {
    engine::loop().runUntilIdle();
    state.reset();
    game_bundle::resetForTests();
    LoopTest::TearDown();
  }
  // Replaces the whole catalogue. Call it before enemy() or boss(), which look up an item's id
  // while they build.
  void catalog(const char* text) { state->catalog = objects_catalog::parse(text); }
  std::shared_ptr<GEnemy> enemy(const char* item) {
    return enemy_factory::buildEnemy(*state, JsonValue::parse(item), 1);
  }
  // The obstacles stand for the level's raw obstacle list, which is searched for totems. The
  // default empty list leaves the arena to the item's own bounds or to the fallback width.
  std::shared_ptr<GMammoth> boss(const char* item, const char* obstacles = "[]") {
    return enemy_factory::buildBoss(*state, JsonValue::parse(item), JsonValue::parse(obstacles), 1, G);
  }
  std::unique_ptr<GameEngineState> state;
};

// Without an id or a catalogue the kind alone picks the defaults. A soldier at 1000 with a patrol
// of 150 walks from 850 to 1150. The unknown kind "dragon" gets the soldier's full set instead of
// failing.
TEST_F(EnemyTest, DefaultsByKind) {
  const struct {
    const char* type;
    EnemyType kind;
    double patrol, speed;
    int frames, idleFrames;
    double frameSec;
  } cases[] = {
      {"soldier", EnemyType::soldier, 150, 70, 10, 6, 0.12}, {"spearman", EnemyType::spearman, 200, 80, 9, 6, 0.1},
      {"beast", EnemyType::beast, 180, 80, 9, 6, 0.067},     {"archer", EnemyType::archer, 200, 80, 9, 4, 0.12},
      {"harpy", EnemyType::harpy, 250, 70, 6, 6, 0.08},      {"dragon", EnemyType::soldier, 150, 70, 10, 6, 0.12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // The raw string stops inside an open quote, and the last piece closes both the text and the
    // object. The temporary string lives until the end of the full expression, so the pointer
    // stays valid while enemy() parses it.
    auto e = enemy((std::string(R"({"x": 1000, "label": "L", "type": ")") + c.type + "\"}").c_str());
    EXPECT_EQ(e->type, c.kind);
    EXPECT_DOUBLE_EQ(e->minX, 1000 - c.patrol);
    EXPECT_DOUBLE_EQ(e->maxX, 1000 + c.patrol);
    EXPECT_DOUBLE_EQ(e->speed, c.speed);
    EXPECT_EQ(e->frames, c.frames);
    EXPECT_EQ(e->idleFrames, c.idleFrames);
    EXPECT_DOUBLE_EQ(e->frameSec, c.frameSec);
    EXPECT_DOUBLE_EQ(e->displayMult, 1);
    EXPECT_DOUBLE_EQ(e->shootDisplayMult, 1);
    // The item gives no y, so the enemy is placed 48 above the ground, at about 578.4.
    EXPECT_NEAR(e->y, G - 48, 1e-9);
    EXPECT_EQ(e->throwFrames, 9);
    EXPECT_EQ(e->shootFrames, 13);
    EXPECT_DOUBLE_EQ(e->shootRange, 520);
    EXPECT_TRUE(e->attachArrow);
    EXPECT_FALSE(e->id);
  }
}

// An id takes the item's own type out of play. "h1" becomes a harpy although the item says beast,
// and "zz", which is not in the catalogue, becomes a soldier instead of falling back to the beast.
TEST_F(EnemyTest, AnIdDecidesTheKindAndAnUnknownIdIsASoldier) {
  catalog(R"({"e": [{"id": "h1", "type": "harpy"}]})");
  EXPECT_EQ(enemy(R"({"x": 0, "label": "a", "id": "h1", "type": "beast"})")->type, EnemyType::harpy);
  EXPECT_EQ(enemy(R"({"x": 0, "label": "a", "id": "zz", "type": "beast"})")->type, EnemyType::soldier);
}

// Numbers of the right type but out of range are corrected, not refused. Counts are cut to whole
// numbers and raised to at least 1, so 2.9 gives 2 and -3 gives 1, while durations and base sizes
// that are zero or negative return to their defaults.
TEST_F(EnemyTest, CatalogueNumbersAreValidated) {
  catalog(R"({"e": [
    {"id": "bad", "props": {"frames": 0, "idleFrames": -3, "throwFrames": 2.9, "frameSec": 0, "idleFrameSec": -1,
                            "shootDuration": 0, "patrolRange": -100, "baseW": 0, "baseH": -5, "displayMult": 2}},
    {"id": "ok", "props": {"frames": 7.8, "frameSec": 0.2, "patrolRange": 10, "speed": 5, "shootDisplayMult": 3,
                           "swordImmune": true, "harmless": 1, "stoneRadius": 4, "yCorrect": 9}}
  ]})");
  auto bad = enemy(R"({"x": 100, "label": "a", "id": "bad"})");
  EXPECT_EQ(bad->frames, 1);
  EXPECT_EQ(bad->idleFrames, 1);
  EXPECT_EQ(bad->throwFrames, 2);
  EXPECT_DOUBLE_EQ(bad->frameSec, 0.12);
  EXPECT_DOUBLE_EQ(bad->idleFrameSec, 0.54);
  EXPECT_DOUBLE_EQ(bad->shootDuration, 1.3);
  // A negative patrol range counts as 0, so both ends meet at the enemy's x. Taken as it stands,
  // -100 would put minX at 200 and maxX at 0.
  EXPECT_DOUBLE_EQ(bad->minX, 100);
  EXPECT_DOUBLE_EQ(bad->maxX, 100);
  EXPECT_DOUBLE_EQ(bad->baseW, 40);
  EXPECT_DOUBLE_EQ(bad->baseH, 58);
  // With no shootDisplayMult of its own the enemy takes displayMult for it. The link goes one way:
  // the "ok" entry sets just shootDisplayMult to 3 and its displayMult stays 1.
  EXPECT_DOUBLE_EQ(bad->shootDisplayMult, 2);

  auto ok = enemy(R"({"x": 100, "y": 5, "label": "a", "id": "ok"})");
  EXPECT_EQ(ok->frames, 7);
  EXPECT_DOUBLE_EQ(ok->frameSec, 0.2);
  EXPECT_DOUBLE_EQ(ok->minX, 90);
  EXPECT_DOUBLE_EQ(ok->speed, 5);
  EXPECT_DOUBLE_EQ(ok->displayMult, 1);
  EXPECT_DOUBLE_EQ(ok->shootDisplayMult, 3);
  EXPECT_TRUE(ok->swordImmune);
  // The number 1 is not a boolean and reads as false here without an error. Other flags are
  // stricter: a text in "rides" fails the build.
  EXPECT_FALSE(ok->harmless);
  EXPECT_DOUBLE_EQ(ok->stoneRadius, 4);
  EXPECT_DOUBLE_EQ(ok->drawOffsetY, 9);
  // The item's y is an offset from the ground line, and positive values go down. yCorrect stays
  // out of this position and ends up in drawOffsetY.
  EXPECT_NEAR(ok->y, G + 5, 1e-9);
}

// A value of the wrong type stops the build, unlike a number out of range. The first two items
// fail through their catalogue props, the others through the item itself: x and label are
// required, while y and type may be missing but not of another type.
TEST_F(EnemyTest, WrongTypesFail) {
  catalog(R"({"e": [{"id": "t", "props": {"frames": "9"}}, {"id": "r", "props": {"rides": "yes"}}]})");
  for (const char* item : {R"({"x": 1, "label": "a", "id": "t"})", R"({"x": 1, "label": "a", "id": "r"})",
                           R"({"label": "a"})", R"({"x": 1})", R"({"x": 1, "label": 3})",
                           R"({"x": 1, "label": "a", "y": "up"})", R"({"x": 1, "label": "a", "type": 4})"}) {
    SCOPED_TRACE(item);
    EXPECT_THROW(enemy(item), std::exception);
  }
}

// The item's bounds count only as a pair. With just arenaLeft given it is dropped, and the nearest
// totems decide: the left bound is the right edge of the left totem, 600 + 40 = 640, and the right
// bound is the x of the right one, 2400. A totem is known by its type or by its id prefix. A side
// without a totem lies 400 from the boss, and of two totems at the same x the later wins, which
// gives 1200 + 30 = 1230.
TEST_F(EnemyTest, BossArenaFromItemOrTotems) {
  const struct {
    const char* name;
    const char* item;
    const char* obstacles;
    double left, right;
  } cases[] = {
      {"both bounds", R"({"type": "mammoth", "x": 1500, "arenaLeft": 1000, "arenaRight": 2000})", "[]", 1000, 2000},
      {"one bound: totems", R"({"type": "mammoth", "x": 1500, "arenaLeft": 1000})",
       R"([{"type": "totem", "x": 600, "w": 40, "label": "a"}, {"id": "totem_b", "x": 2400, "label": "b"},
           {"type": "pit", "x": 1400, "w": 10, "label": "p"}])",
       640, 2400},
      {"no totems", R"({"type": "sphinx", "x": 1500})", "[]", 1100, 1900},
      {"nearest, later of equals", R"({"type": "sphinx", "x": 1500})",
       R"([{"type": "totem", "x": 800, "w": 10, "label": "a"}, {"type": "totem", "x": 1200, "w": 10, "label": "b"},
           {"type": "totem", "x": 1200, "w": 30, "label": "c"}, {"type": "totem", "x": 3000, "label": "d"},
           {"type": "totem", "x": 1800, "w": 5, "label": "e"}])",
       1230, 1800},
      {"a totem at the boss counts on neither side", R"({"type": "sphinx", "x": 1500})",
       R"([{"type": "totem", "x": 1500, "w": 10, "label": "a"}])", 1100, 1900},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = boss(c.item, c.obstacles);
    EXPECT_DOUBLE_EQ(m->arenaLeft, c.left);
    EXPECT_DOUBLE_EQ(m->arenaRight, c.right);
  }
}

// The height above the ground has three sources. Without frame data it is 180 times the zoom, so
// 1.2 gives 216. With only a frame it is 0.2 * 290 / 1.45 = 40. With a body box it runs from the
// top of the box to the bottom of the frame, 0.2 * (300 - 50) = 50, so the frame's lower edge
// stands on the ground.
TEST_F(EnemyTest, BossSizeAndValues) {
  catalog(R"({"b": [
    {"id": "z12", "props": {"zoom": 1.2}},
    {"id": "frame", "props": {"hitFrame": [400, 290]}},
    {"id": "both", "props": {"hitFrame": [400, 300], "hitBox": [100, 50, 200, 150], "shotFrames": 0,
                             "deathFrameSec": 0, "shotFrameSec": -1, "deathFrames": -2, "sheetFrameH": {"run": 120}}}
  ]})");
  // spriteH 80 of the default settings: one sheet pixel is 0.2 world pixels.
  const struct {
    const char* id;
    double height;
  } cases[] = {{"z12", 216}, {"frame", 0.2 * 290 / 1.45}, {"both", 0.2 * 300 * (1 - 50.0 / 300)}, {"none", 180}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    auto m = boss((std::string(R"({"type": "mammoth", "x": 10, "id": ")") + c.id + "\"}").c_str());
    EXPECT_NEAR(m->y, G - c.height, 1e-9);
    EXPECT_DOUBLE_EQ(m->x, 10);
    EXPECT_DOUBLE_EQ(m->pixelScale, 0.2);
    EXPECT_EQ(m->hp, 7);
    EXPECT_EQ(m->phase, 1);
    EXPECT_EQ(m->state, MammothState::idle);
    EXPECT_TRUE(m->facingRight);
    // These floors must hold for "both" too, whose catalogue entry gives zero or negative counts
    // and times. A time of 0 could not serve as a divisor for picking a frame.
    EXPECT_GE(m->shotFrames, 1);
    EXPECT_GE(m->deathFrames, 1);
    EXPECT_GT(m->shotFrameSec, 0);
    EXPECT_GT(m->deathFrameSec, 0);
  }
  // A boss item without an id still gets one, and this catalogue has no entry for it, so the
  // values below are the plain defaults.
  auto plain = boss(R"({"type": "mammoth", "x": 10})");
  EXPECT_EQ(plain->id, "boss_mamont");
  EXPECT_EQ(plain->deathFrames, 15);
  EXPECT_DOUBLE_EQ(plain->fireSpeed, 330);
  EXPECT_DOUBLE_EQ(plain->fireGravity, 520);
  EXPECT_DOUBLE_EQ(plain->shotCooldown, 3);
  auto both = boss(R"({"type": "mammoth", "x": 10, "id": "both"})");
  EXPECT_EQ(both->shotFrames, 1);
  EXPECT_EQ(both->deathFrames, 1);
  EXPECT_DOUBLE_EQ(both->deathFrameSec, 0.1);
  EXPECT_EQ(both->nativeHFor("run"), std::optional<double>(120));
}

// A text inside the box list or in a flag fails the build. The label may be missing, as in the
// items above, but when present it must be a text. Only x is required.
TEST_F(EnemyTest, BossPropertyFaults) {
  catalog(R"({"b": [{"id": "bad", "props": {"hitBox": [1, "a", 3, 4]}},
                    {"id": "fire", "props": {"throwsFire": "yes"}}]})");
  EXPECT_THROW(boss(R"({"type": "mammoth", "x": 1, "id": "bad"})"), std::exception);
  EXPECT_THROW(boss(R"({"type": "mammoth", "x": 1, "id": "fire"})"), std::exception);
  EXPECT_THROW(boss(R"({"type": "mammoth", "x": 1, "label": 2})"), std::exception);
  EXPECT_THROW(boss(R"({"type": "mammoth"})"), std::exception);
}

// The readers treat a wrong shape and a wrong element differently. A list that is too short, or a
// value that is no list, counts as not given, and extra elements are ignored. Once a list is long
// enough, an element that is no number throws. numMap is the lenient one and just drops such
// entries.
TEST(PropReaders, ShapesOfLists) {
  EXPECT_EQ(GameEngineState::rectProp(JsonValue::parse("[1, 2, 3, 4, 9]")), (engine::Rect{1, 2, 3, 4}));
  EXPECT_FALSE(GameEngineState::rectProp(JsonValue::parse("[1, 2, 3]")));
  EXPECT_FALSE(GameEngineState::rectProp(JsonValue::parse(R"({"x": 1})")));
  EXPECT_EQ(GameEngineState::sizeProp(JsonValue::parse("[5, 6]")), (engine::Size{5, 6}));
  EXPECT_FALSE(GameEngineState::sizeProp(JsonValue::parse("[5]")));
  EXPECT_THROW(GameEngineState::sizeProp(JsonValue::parse(R"([5, "6"])")), std::exception);
  EXPECT_EQ(GameEngineState::offsetList(JsonValue::parse(R"([[1, 2], [3], "x", [4, 5, 6]])")),
            (std::vector<engine::Point>{{1, 2}, {4, 5}}));
  EXPECT_THROW(GameEngineState::offsetList(JsonValue::parse(R"([[1, null]])")), std::exception);
  EXPECT_EQ(GameEngineState::numMap(JsonValue::parse(R"({"a": 1, "b": "2", "c": 2.5, "d": null})")),
            (std::map<std::string, double>{{"a", 1}, {"c", 2.5}}));
  EXPECT_TRUE(GameEngineState::numMap(JsonValue::parse("[1]")).empty());
}

// ---- sheet geometry ----

GMammoth geometryBoss(bool bodyBox) {
  GMammoth m;
  m.x = 1000, m.y = 500, m.scale = 1, m.zoom = 1, m.pixelScale = 0.2;
  if (bodyBox) {
    m.hitBox = engine::Rect{100, 50, 200, 150};
    m.hitFrame = engine::Size{400, 300};
  }
  return m;
}

void expectRect(engine::Rect got, engine::Rect want) {
  EXPECT_NEAR(got.x, want.x, 1e-9);
  EXPECT_NEAR(got.y, want.y, 1e-9);
  EXPECT_NEAR(got.w, want.w, 1e-9);
  EXPECT_NEAR(got.h, want.h, 1e-9);
}

// The picture is 1.45 times as high as the box: 180 * 1.45 = 261. A 400 by 300 frame is then 348
// wide, and centring it over the 240 wide box gives x = 120 - 174 = -54. The bottoms coincide, so
// y = 180 - 261 = -81.
TEST(BossGeometry, WithoutBodyBoxTheFrameIsCentredOnTheBox) {
  GMammoth m = geometryBoss(false);
  m.x = 0, m.y = 0;
  EXPECT_DOUBLE_EQ(m.boxH(), 180);
  EXPECT_DOUBLE_EQ(m.boxW(), 240);
  EXPECT_DOUBLE_EQ(m.dispH(), 261);
  expectRect(m.spriteRect(std::nullopt, std::nullopt, std::nullopt, 400, 300), {-54, -81, 348, 261});
  // The death sheet's own zoom scales it about the box's bottom centre.
  expectRect(m.spriteRect(std::nullopt, std::nullopt, std::nullopt, 400, 300, 2), {-228, -342, 696, 522});
  // Only the box is missing: the frame height sizes everything.
  m.hitFrame = engine::Size{400, 290};
  EXPECT_DOUBLE_EQ(m.dispH(), 58);
  EXPECT_DOUBLE_EQ(m.boxH(), 40);
}

// The main frame starts at 1000 - 100 * 0.2 = 980 and 500 - 50 * 0.2 = 490, and ends at 550, the
// bottom line for the other sheets. The anchored sheet is sized by its native height, 100 * 0.2 =
// 20. Its anchor pixel goes to the box centre, 1020 - 50 * 0.2 = 1010, and to the bottom line, 550
// - 80 * 0.2 = 534.
TEST(BossGeometry, WithBodyBoxSheetsKeepTheBodyInPlace) {
  const GMammoth m = geometryBoss(true);
  EXPECT_DOUBLE_EQ(m.boxW(), 40);
  EXPECT_DOUBLE_EQ(m.boxH(), 30);
  EXPECT_DOUBLE_EQ(m.dispH(), 60);
  const struct {
    const char* name;
    std::optional<double> ax, ay, nativeH;
    double frameW, frameH;
    engine::Rect want;
  } cases[] = {
      // The main sheet puts its body box exactly on the collision box.
      {"main", std::nullopt, std::nullopt, std::nullopt, 400, 300, {980, 490, 80, 60}},
      // No anchors: the box centre's pixel over the box centre, bottoms on one line.
      {"other sheet", std::nullopt, std::nullopt, std::nullopt, 200, 100, {980, 530, 40, 20}},
      {"anchored", 50.0, 80.0, 100.0, 300, 150, {1010, 534, 40, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectRect(m.spriteRect(c.ax, c.ay, c.nativeH, c.frameW, c.frameH), c.want);
  }
}

// A torch point is given in sheet pixels: 980 + 100 * 0.2 = 1000 and 490 + 150 * 0.2 = 520. Facing
// left mirrors it about the box centre at 1020, which gives x = 1040 and leaves the height alone.
TEST(BossGeometry, TorchPointsFollowTheFrameAndMirror) {
  GMammoth m = geometryBoss(true);
  engine::Point right = m.torchWorld({100, 150}, std::nullopt, std::nullopt, std::nullopt, 400, 300);
  EXPECT_NEAR(right.x, 1000, 1e-9);
  EXPECT_NEAR(right.y, 520, 1e-9);
  m.facingRight = false;
  engine::Point left = m.torchWorld({100, 150}, std::nullopt, std::nullopt, std::nullopt, 400, 300);
  EXPECT_NEAR(left.x, 2 * (m.x + m.boxW() / 2) - right.x, 1e-9);
  EXPECT_NEAR(left.y, right.y, 1e-9);
}

TEST(BossGeometry, LookupsAndEmptySheets) {
  GMammoth m = geometryBoss(true);
  m.sheetAnchorX = {{"run", 12}};
  m.sheetAnchorY = {{"run", 34}};
  m.sheetFrameH = {{"run", 0}};
  EXPECT_EQ(m.anchorFor("run"), std::optional<double>(12));
  EXPECT_EQ(m.anchorYFor("run"), std::optional<double>(34));
  // A sheet name without an entry gives an empty optional, which spriteRect takes as "no anchor"
  // or "no native height".
  EXPECT_FALSE(m.anchorFor("shot"));
  EXPECT_FALSE(m.nativeHFor("shot"));
  // A sheet without pixels or a native height of 0 gives no NaN.
  for (bool box : {true, false}) {
    GMammoth g = geometryBoss(box);
    g.sheetFrameH = m.sheetFrameH;
    // The pairs cover a zero height with and without a width, where a plain width / height would
    // be NaN or infinite, and a zero width alone. Both box settings are tried because they size
    // the picture in different ways.
    for (auto [fw, fh] : {std::pair{0.0, 0.0}, std::pair{100.0, 0.0}, std::pair{0.0, 50.0}}) {
      const engine::Rect r = g.spriteRect(std::nullopt, std::nullopt, g.nativeHFor("run"), fw, fh);
      const engine::Point p = g.torchWorld({5, 5}, std::nullopt, std::nullopt, g.nativeHFor("run"), fw, fh);
      for (double v : {r.x, r.y, r.w, r.h, p.x, p.y}) EXPECT_TRUE(std::isfinite(v)) << box << " " << fw << "x" << fh;
    }
  }
}

}  // namespace
}  // namespace orvanta
