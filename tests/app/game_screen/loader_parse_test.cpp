// The level parse: a fixture level and catalogue become the expected model; parsing twice gives
// the same model; a file that fails half-way keeps the previous model; hostile files load without
// a crash, a hang or a position that is not a number.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "app/data/game_bundle.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/model/level_parse.h"
#include "engine/assets.h"
#include "tests/support/fixtures.h"

namespace orvanta {
namespace {

constexpr double G = 0.87 * 720;  // ground line of a 1280 × 720 window, where the world scale is 1

// Besides normal entries the catalogue holds values that must be tidied or dropped: a type with
// spaces around it, a flag given as text, torch points that are no pairs and an anchor that is no
// number. Tests find entries by id alone, whatever section they stand in.
const char* kCatalog = R"({
  "players": [{"id": "player_egypt", "props": {"spriteW": 100, "spriteH": 120}, "textures": {"attack": "a.png"}}],
  "enemies": [
    {"id": "archer_horse", "type": "archer",
     "props": {"rides": true, "idleFrames": 4, "spearGravity": 300, "arrowGravity": 200, "groundOffsetY": 6}},
    {"id": "harpy_1", "type": " harpy ", "props": {"harmless": "true", "invulnerable": true}},
    {"id": "boss_sphinx", "type": "sphinx", "props": {"zoom": 1.2, "throwsFire": true, "shotFrames": 6,
     "torchWalk": [[1, 2], "x", [3]], "sheetAnchorX": {"main": 50, "run": "x"}}}
  ],
  "flags": [{"id": "flag_exam", "props": {"role": "exam", "zoom": 2, "yCorrect": 5}}, {"id": "flag_finish"}],
  "props": [
    {"id": "totem_a", "props": {"zoom": 1.5}}, {"id": "cart_a", "props": {"frames": 4, "frameSec": 0.05}},
    {"id": "tree_x", "props": {"zoom": 0.8, "yCorrect": 12}}, {"id": "portal_a", "props": {"zoom": 1.1, "yCorrect": 4}},
    {"id": "stone_a", "props": {"zoom": 0.5}}
  ]
})";

// The level mixes plain items with edge cases, so the numbers are chosen with care. Enemies stand
// just inside and just outside the zone cleared near the portal, a tree stands exactly on the
// pit's edge, and a second finish flag and a second boss follow the first. Changing an x here can
// move an item to the other side of such a limit.
const char* kLevel = R"({
  "theme": "egypt", "playerId": "player_egypt", "scrollsTotal": 7.9, "caveStart": "  ", "caveExit": " exit_b ",
  "playerStartX": 100,
  "flags": [{"id": "flag_finish", "x": 5000}, {"id": "flag_exam", "x": 5200},
            {"id": "flag_finish", "x": 6000, "label": "Конец"}],
  "questions": [{"text": "Q1", "options": ["a", "b"], "correct": 1}, {"text": "Q2", "options": ["a"], "correct": 3}],
  "platforms": [
    {"kind": "moveV", "x": 300, "y": -100, "w": 120, "h": 20, "color": "8B6914", "rangeStart": -50, "rangeEnd": 30},
    {"kind": "weird", "x": 600, "w": 50, "h": 10, "color": "80112233", "speed": 10, "fallDelay": 2}
  ],
  "enemies": [
    {"x": 1000, "label": "S"}, {"x": 1500, "type": "harpy", "label": "H"},
    {"id": "archer_horse", "x": 2500, "label": "A", "y": -30}, {"id": "mammoth", "type": "soldier", "x": 1, "label": "no"},
    {"type": "sphinx", "id": "boss_sphinx", "x": 4000, "label": "Boss"}, {"type": "mammoth", "x": 4500},
    {"id": "harpy_1", "x": 3300, "label": "HH"},
    {"x": 9059, "label": "stays"}, {"x": 9061, "label": "gone"}, {"x": 9599, "label": "gone"},
    {"x": 9600, "label": "stays too"}
  ],
  "scrolls": [{"id": "sc1", "x": 800, "title": "T", "text": "X", "image": "  ", "voice": "voice/sc1.mp3"},
              {"id": "sc2", "x": 900, "y": -50, "image": "../secret.png"}],
  "artifacts": [{"x": 1200, "label": "Меч"}],
  "obstacles": [
    {"type": "pit", "x": 3000, "w": 200, "h": 300, "label": "P"},
    {"id": "totem_a", "x": 3600, "w": 40, "label": "T1"}, {"type": "totem", "x": 4400, "label": "T2"},
    {"type": "moor", "x": 5500, "w": 300, "h": 50, "label": "M"},
    {"type": "boulder", "x": 7000, "w": 100, "label": "B"},
    {"type": "boulder", "slopeDir": "up_left", "x": 7200, "w": 100, "h": 50, "label": "BS"},
    {"id": "cart_a", "x": 8000, "rangeStart": -100, "rangeEnd": 200, "speed": 40, "label": "C", "textureId": 2}
  ],
  "trees": [{"x": 3000, "id": "tree_x"}, {"x": 100, "imageIndex": 1}, {"x": 150, "imageIndex": 3},
            {"x": 3500, "id": "tree_x"}],
  "ferns": [{"x": 200}, {"x": 3100, "h": 50}],
  "portals": [{"id": "portal_a", "x": 9000, "target": "side1", "label": "Side", "returnOffset": 300},
              {"id": "portal_a", "x": 9500, "target": "../../etc/passwd"}],
  "decorStones": [{"id": "stone_a", "x": 400}],
  "rollingBoulders": [{"x": 10000}]
})";

// The state is made in load() and not in SetUp, because a test may load several levels one after
// another. Each one goes through the full path from asset text to built model.
class ParseTest : public testing::LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    assets = std::make_shared<engine::MemoryAssets>();
    assets->put("assets/catalog/objects.json", std::string(kCatalog));
    game_bundle::gameAssets = assets;
    // This counter is static and outlives a state, so without the reset a test would depend on the
    // ones that ran before it.
    GameEngineState::spearCount = 0;
  }
  // The loop is drained before the state is destroyed, so that unfinished work cannot reach a dead
  // object, and the global assets are reset last.
  void TearDown() override {
    engine::loop().runUntilIdle();
    state.reset();
    game_bundle::resetForTests();
    LoopTest::TearDown();
  }
  // A level 7 screen laid out at 1280 × 720 that has loaded the level text.
  GameEngineState& load(const std::string& level, int number = 7) {
    assets->put("assets/levels/level" + std::to_string(number) + ".json", level);
    assets->clearTextCache();
    state = std::make_unique<GameEngineState>(GameEngine{LevelInfo{number, "", LevelType::normal}, std::nullopt, 0});
    state->layoutPass(engine::Size{1280, 720});
    await(state->loadLevelJson());
    return *state;
  }
  std::shared_ptr<engine::MemoryAssets> assets;
  std::unique_ptr<GameEngineState> state;
};

// Everything the parse builds, as text; a number that is not finite shows as "NaN!".
std::string describe(const GameEngineState& st) {
  std::ostringstream o;
  // Returns the stream so that text can follow a number. In the chains below the comma operator
  // runs the calls from left to right, and the << belongs to the last call alone.
  auto n = [&o](double v) -> std::ostringstream& {
    // Infinity gets the same mark as NaN, so one search for the text finds both.
    if (!std::isfinite(v)) o << "NaN! ";
    else o << v << ' ';
    return o;
  };
  n(st.finishX), n(st.examX), n(st.levelEndX), n(st.playerStartX), n(st.px) << st.scrollsTotal << '\n';
  for (auto& p : st.terrain) n(p.x), n(p.y);
  o << "\nplatforms ";
  for (auto& p : st.platforms) n(p->x), n(p->y), n(p->w), n(p->h), n(p->rangeStart), n(p->rangeEnd) << p->color.argb << ';';
  o << "\nobstacles ";
  for (auto& p : st.obstacles) n(p->x), n(p->y), n(p->w), n(p->h), n(p->zoom) << p->label << ';';
  o << "\nenemies ";
  for (auto& e : st.enemies) n(e->x), n(e->y), n(e->minX), n(e->maxX), n(e->speed) << e->frames << e->label << ';';
  // The boss is optional, and a level without one leaves no trace in the text.
  if (st.mammoth) n(st.mammoth->x), n(st.mammoth->y), n(st.mammoth->arenaLeft), n(st.mammoth->arenaRight);
  o << "\npickups ";
  for (auto& s : st.scrolls) n(s->x), n(s->y) << s->id << ';';
  for (auto& a : st.artifacts) n(a->x), n(a->y) << a->label << ';';
  o << "\nplants ";
  for (auto& t : st.trees) n(t->x), n(t->groundY) << t->id << ';';
  for (auto& f : st.ferns) n(f->x), n(f->groundY), n(f->height) << ';';
  for (auto& p : st.portals) n(p->x), n(p->returnOffset) << p->target << ';';
  for (auto& s : st.decorStones) n(s->x), n(s->groundY) << s->id << ';';
  for (auto& b : st.rollingBoulders) n(b->x), n(b->y), n(b->r), n(b->dir) << ';';
  for (auto& f : st.flags) n(f->x) << f->label << ';';
  o << st.questions.size() << ' ' << st.initialEnemies.size() << ' ' << st.initialBoulders.size();
  return o.str();
}

// The checks run section by section through one load. Sizes are asserted with ASSERT_EQ before the
// elements are read, since an index past the end of a vector would be undefined behaviour.
TEST_F(ParseTest, FixtureBecomesTheExpectedModel) {
  auto& st = load(kLevel);
  ASSERT_TRUE(st.levelParsed);
  ASSERT_TRUE(st.levelBuilt);
  EXPECT_DOUBLE_EQ(st.worldScale, 1);
  // The sprite size comes from the catalogue entry named by playerId. It also sets the boss's
  // pixel scale further down.
  EXPECT_DOUBLE_EQ(st.scaledSpriteW, 100);
  EXPECT_DOUBLE_EQ(st.scaledSpriteH, 120);

  // Marks
  EXPECT_EQ(st.scrollsTotal, 7);
  // A name of spaces alone counts as missing and gets the default, while " exit_b " is trimmed.
  EXPECT_EQ(st.caveStartId, "cave_start");
  EXPECT_EQ(st.caveExitId, "exit_b");
  // The first finish flag sets the mark, and the second one at 6000 is kept as a flag but does not
  // move it. The exam mark comes from the flag whose catalogue role is "exam", and the level ends
  // 500 after it, at 5700.
  EXPECT_DOUBLE_EQ(st.finishX, 5000);
  EXPECT_DOUBLE_EQ(st.examX, 5200);
  EXPECT_DOUBLE_EQ(st.levelEndX, 5700);
  EXPECT_DOUBLE_EQ(st.playerStartX, 100);
  EXPECT_DOUBLE_EQ(st.px, 100);
  ASSERT_EQ(st.flags.size(), 3u);
  // A flag without a label gets one that fits its role, and a label in the level file replaces it.
  EXPECT_EQ(st.flags[0]->label, "ФИНИШ");
  EXPECT_EQ(st.flags[1]->label, "ЭКЗАМЕН");
  EXPECT_EQ(st.flags[1]->role, "exam");
  EXPECT_DOUBLE_EQ(st.flags[1]->zoom, 2);
  EXPECT_DOUBLE_EQ(st.flags[1]->yCorrect, 5);
  EXPECT_EQ(st.flags[2]->label, "Конец");
  // The question whose answer index points past its options is left out.
  ASSERT_EQ(st.questions.size(), 1u);
  EXPECT_EQ(st.questions[0].correct, 1);

  // Flat ground: no terrain line.
  EXPECT_TRUE(st.terrain.empty());

  // Platforms
  ASSERT_EQ(st.platforms.size(), 2u);
  const GPlatform& v = *st.platforms[0];
  EXPECT_EQ(v.kind, PlatformKind::moveV);
  EXPECT_DOUBLE_EQ(v.x, 300);
  EXPECT_NEAR(v.y, G - 100, 1e-9);
  // Both ends of the range are relative to the platform's own y: -100 - 50 gives G - 150 and -100
  // + 30 gives G - 70.
  EXPECT_NEAR(v.rangeStart, G - 150, 1e-9);
  EXPECT_NEAR(v.rangeEnd, G - 70, 1e-9);
  EXPECT_EQ(v.color.argb, 0xFF8B6914u);
  EXPECT_DOUBLE_EQ(v.speed, 60);
  EXPECT_DOUBLE_EQ(v.originY, v.y);
  const GPlatform& w = *st.platforms[1];
  // An unknown kind does not fail the parse but gives a platform that stays where it is.
  EXPECT_EQ(w.kind, PlatformKind::static_);
  // Eight digits already carry their alpha. The six digits of the first platform get a full alpha
  // of FF in front.
  EXPECT_EQ(w.color.argb, 0x80112233u);
  EXPECT_FALSE(w.isGround);
  // Without a range both ends fall on the platform's x.
  EXPECT_DOUBLE_EQ(w.rangeStart, 600);
  EXPECT_DOUBLE_EQ(w.rangeEnd, 600);
  EXPECT_DOUBLE_EQ(w.speed, 10);
  EXPECT_DOUBLE_EQ(w.fallDelay, 2);
  EXPECT_DOUBLE_EQ(w.respawnDelay, 5);

  // The boss and its arena between the totems around it; the second boss item is nothing.
  ASSERT_TRUE(st.mammoth);
  EXPECT_EQ(st.mammoth->id, "boss_sphinx");
  EXPECT_DOUBLE_EQ(st.mammoth->x, 4000);
  // The height is 180 * 1.2 = 216, from the zoom in the catalogue.
  EXPECT_NEAR(st.mammoth->y, G - 216, 1e-9);
  // The left bound is 3600 + 40, with the width as written in the level. The totem's built width
  // is 36, so taking it from the finished obstacle would give 3636.
  EXPECT_DOUBLE_EQ(st.mammoth->arenaLeft, 3640);
  EXPECT_DOUBLE_EQ(st.mammoth->arenaRight, 4400);
  EXPECT_TRUE(st.mammoth->throwsFire);
  EXPECT_EQ(st.mammoth->shotFrames, 6);
  // Only the full pair survives: the text and the one-element list are skipped. In the same way
  // the anchor "x" of the run sheet is missing from the map below.
  EXPECT_EQ(st.mammoth->torchWalk, (std::vector<engine::Point>{{1, 2}}));
  EXPECT_EQ(st.mammoth->sheetAnchorX, (std::map<std::string, double>{{"main", 50}}));
  EXPECT_DOUBLE_EQ(st.mammoth->pixelScale, 120.0 / 400);

  // Enemies: defaults by kind, catalogue values, portal return zone.
  std::vector<std::string> labels;
  for (auto& e : st.enemies) labels.push_back(e->label);
  // The order is that of the file. The boss items and the item with the id "mammoth" are no
  // ordinary enemies, although the latter names a soldier's type. Near the portal those at 9061
  // and 9599 are dropped, while 9059 and 9600 just stay.
  EXPECT_EQ(labels, (std::vector<std::string>{"S", "H", "A", "HH", "stays", "stays too"}));
  const GEnemy& s = *st.enemies[0];
  EXPECT_EQ(s.type, EnemyType::soldier);
  EXPECT_DOUBLE_EQ(s.minX, 850);
  EXPECT_DOUBLE_EQ(s.maxX, 1150);
  EXPECT_DOUBLE_EQ(s.speed, 70);
  EXPECT_EQ(s.frames, 10);
  EXPECT_NEAR(s.y, G - 48, 1e-9);
  EXPECT_DOUBLE_EQ(s.displayMult, 1);
  const GEnemy& h = *st.enemies[1];
  EXPECT_EQ(h.type, EnemyType::harpy);
  EXPECT_DOUBLE_EQ(h.maxX - h.minX, 500);
  EXPECT_EQ(h.frames, 6);
  EXPECT_DOUBLE_EQ(h.frameSec, 0.08);
  const GEnemy& a = *st.enemies[2];
  EXPECT_EQ(a.type, EnemyType::archer);
  EXPECT_TRUE(a.rides);
  EXPECT_EQ(a.idleFrames, 4);
  // Values the entry does not give still come from the archer's defaults, so frames is 9 and
  // frameSec 0.12 next to a catalogue value for rides.
  EXPECT_EQ(a.frames, 9);
  EXPECT_DOUBLE_EQ(a.frameSec, 0.12);
  // The entry sets spearGravity as well, and arrowGravity wins over it.
  EXPECT_DOUBLE_EQ(a.arrowGravity, 200);
  // groundOffsetY moves the drawing alone, and the position below comes from the item's y of -30.
  EXPECT_DOUBLE_EQ(a.drawOffsetY, 6);
  EXPECT_NEAR(a.y, G - 30, 1e-9);
  EXPECT_EQ(a.id, std::optional<std::string>("archer_horse"));
  const GEnemy& hh = *st.enemies[3];
  // The kind is read from " harpy " in the catalogue, so the spaces are trimmed before the
  // comparison.
  EXPECT_EQ(hh.type, EnemyType::harpy);
  EXPECT_FALSE(hh.harmless);  // the text "true" is no boolean
  EXPECT_TRUE(hh.invulnerable);

  // Pickups
  ASSERT_EQ(st.scrolls.size(), 2u);
  // A scroll without y hangs 100 above the ground and an artifact 70. A y of its own, like the -50
  // of the second scroll, replaces that height.
  EXPECT_NEAR(st.scrolls[0]->y, G - 100, 1e-9);
  // An image name of spaces alone counts as no image.
  EXPECT_FALSE(st.scrolls[0]->image);
  EXPECT_EQ(st.scrolls[0]->voice, std::optional<std::string>("voice/sc1.mp3"));
  EXPECT_NEAR(st.scrolls[1]->y, G - 50, 1e-9);
  EXPECT_FALSE(st.scrolls[1]->image);  // would leave the asset folder
  EXPECT_EQ(st.scrolls[1]->title, "");
  ASSERT_EQ(st.artifacts.size(), 1u);
  EXPECT_NEAR(st.artifacts[0]->y, G - 70, 1e-9);

  // Obstacles with their sizing; the moor takes the Egyptian moor picture's width, same centre.
  ASSERT_EQ(st.obstacles.size(), 7u);
  const GObstacle& pit = *st.obstacles[0];
  EXPECT_EQ(pit.type, ObstacleType::pit);
  // A pit starts at the ground line and goes down by its height, while standing obstacles have
  // their top above the line.
  EXPECT_NEAR(pit.y, G, 1e-9);
  EXPECT_DOUBLE_EQ(pit.h, 300);
  const GObstacle& t1 = *st.obstacles[1];
  // This item has no type, so the kind comes from the prefix of its id.
  EXPECT_EQ(t1.type, ObstacleType::totem);
  // The item asks for a width of 40, but a totem has its own size. Its catalogue zoom is kept
  // apart in zoom and is not multiplied in.
  EXPECT_DOUBLE_EQ(t1.w, 36);
  EXPECT_DOUBLE_EQ(t1.h, 110);
  EXPECT_DOUBLE_EQ(t1.zoom, 1.5);
  const GObstacle& moor = *st.obstacles[3];
  EXPECT_EQ(moor.type, ObstacleType::moor);
  // The width is about 802.3 and not the 300 of the item. Growing about the centre, 5500 + 150 =
  // 5650, keeps the moor where the level put it, so its left edge moves well before 5500.
  EXPECT_NEAR(moor.w, 1141 * 720.0 / 1024, 1e-9);
  EXPECT_NEAR(moor.x + moor.w / 2, 5650, 1e-9);
  const GObstacle& boulder = *st.obstacles[4];
  EXPECT_EQ(boulder.type, ObstacleType::boulder);
  EXPECT_NEAR(boulder.h, 40.92769440654843, 1e-9);
  EXPECT_NEAR(boulder.y, G - boulder.h, 1e-9);
  const GObstacle& slope = *st.obstacles[5];
  // The item says "boulder", but a slopeDir turns it into a slope.
  EXPECT_EQ(slope.type, ObstacleType::slope);
  EXPECT_EQ(slope.slopeDir, "up_left");
  const GObstacle& cart = *st.obstacles[6];
  EXPECT_EQ(cart.type, ObstacleType::cart);
  EXPECT_EQ(cart.frames, 4);
  EXPECT_DOUBLE_EQ(cart.frameSec, 0.05);
  // The cart's range is relative to its x: 8000 - 100 and 8000 + 200.
  EXPECT_DOUBLE_EQ(cart.rangeStartX, 7900);
  EXPECT_DOUBLE_EQ(cart.rangeEndX, 8200);
  EXPECT_DOUBLE_EQ(cart.speed, 40);

  // Plants: the tree on the pit's left edge and the fern over the pit are left out.
  std::vector<std::string> trees;
  for (auto& t : st.trees) trees.push_back(t->id);
  // A tree without an id is chosen by imageIndex, so 1 gives "tree_egypt_2" and 3 gives
  // "tree_olive". Of the two "tree_x" items only the one at 3500 is left, because the pit runs
  // from 3000 to 3200 and its edge counts as part of it.
  EXPECT_EQ(trees, (std::vector<std::string>{"tree_egypt_2", "tree_olive", "tree_x"}));
  EXPECT_DOUBLE_EQ(st.trees[2]->zoom, 0.8);
  EXPECT_DOUBLE_EQ(st.trees[2]->groundOffset, 12);
  ASSERT_EQ(st.ferns.size(), 1u);
  // The remaining fern gives no height and gets 180. The one with h 50 stood at 3100, over the
  // pit.
  EXPECT_DOUBLE_EQ(st.ferns[0]->height, 180);

  // Portals: the one whose target leaves the levels folder is none.
  ASSERT_EQ(st.portals.size(), 1u);
  EXPECT_EQ(st.portals[0]->target, "side1");
  EXPECT_DOUBLE_EQ(st.portals[0]->returnOffset, 300);
  EXPECT_DOUBLE_EQ(st.portals[0]->zoom, 1.1);
  EXPECT_DOUBLE_EQ(st.portals[0]->yCorrect, 4);

  // Stones and boulders
  ASSERT_EQ(st.decorStones.size(), 1u);
  EXPECT_DOUBLE_EQ(st.decorStones[0]->zoom, 0.5);
  ASSERT_EQ(st.rollingBoulders.size(), 1u);
  const GRollingBoulder& rb = *st.rollingBoulders[0];
  EXPECT_NEAR(rb.y, G, 1e-9);
  // A boulder without a direction rolls to the left, and without a radius it gets 35.
  EXPECT_DOUBLE_EQ(rb.dir, -1);
  EXPECT_DOUBLE_EQ(rb.r, 35);
  EXPECT_DOUBLE_EQ(rb.zoneOffset, 1080);

  // The initial lists hold just what remains after the filtering, so dropped enemies are missing
  // from both.
  EXPECT_EQ(st.initialEnemies.size(), st.enemies.size());
  EXPECT_EQ(st.initialBoulders.size(), 1u);
  EXPECT_EQ(st.pendingStartBadge, std::optional<PlayerBadge>(PlayerBadge::sword));
}

// A second parse has to replace the lists. If it added to them, each count and line in the text
// would double.
TEST_F(ParseTest, ParsingAgainGivesTheSameModel) {
  auto& st = load(kLevel);
  const std::string first = describe(st);
  // Marks one live enemy to show that the parse builds new enemies instead of keeping the old
  // objects.
  st.enemies[0]->isDead = true;
  st.parseLevelData();
  EXPECT_EQ(describe(st), first);
  EXPECT_FALSE(st.enemies[0]->isDead);
  EXPECT_EQ(first.find("NaN!"), std::string::npos);
}

// The points are given from right to left and must come out sorted by x. A point without y lies on
// the ground line. Platforms are then placed relative to the terrain under them, not to the flat
// line.
TEST_F(ParseTest, TerrainLineSortedAndPlacementFollowsIt) {
  auto& st = load(R"({"terrain": [{"x": 2000, "y": -20}, {"x": 0}],
      "platforms": [{"x": 1000, "y": -100, "w": 10, "h": 10, "color": "000000"}], "decorStones": []})");
  ASSERT_EQ(st.terrain.size(), 2u);
  EXPECT_EQ(st.terrain[0], (engine::Point{0, G}));
  EXPECT_EQ(st.terrain[1], (engine::Point{2000, G - 20}));
  EXPECT_NEAR(st.platforms[0]->y, st.placementGroundY(1000) - 100, 1e-9);
  // An empty list is a decision of the level: no stones are generated then, unlike when the key is
  // missing.
  EXPECT_TRUE(st.decorStones.empty());
}

// Without flags finishX is read directly, and the other marks follow from it: the exam 300 after
// it and the level's end 500 after that, so 4000 gives 4300 and 4800.
TEST_F(ParseTest, NoFlagsAndNoStonesKey) {
  auto& st = load(R"({"finishX": 4000})");
  EXPECT_DOUBLE_EQ(st.finishX, 4000);
  EXPECT_DOUBLE_EQ(st.examX, 4300);
  EXPECT_DOUBLE_EQ(st.levelEndX, 4800);
  EXPECT_FALSE(st.mammoth);
  // Without the key the stones are generated.
  auto& other = load("{}");
  EXPECT_DOUBLE_EQ(other.finishX, 7600);
  EXPECT_FALSE(other.decorStones.empty());
}

// The parse either replaces the whole model or leaves it alone. Three situations are covered: a
// first load that fails, a later parse that fails, and a resize on top of a failing parse.
TEST_F(ParseTest, BrokenFileKeepsThePreviousModel) {
  // Fails at the enemies, after flags, marks, terrain and platforms were built.
  auto& st = load(R"({"finishX": 3000, "platforms": [{"x": 1, "w": 2, "h": 3, "color": "000000"}],
                      "enemies": [{"x": 10}]})");
  EXPECT_FALSE(st.levelParsed);
  ASSERT_TRUE(st.levelBuilt);
  // The fallback level of the first layout pass is still complete.
  EXPECT_DOUBLE_EQ(st.finishX, 7600);
  // The broken file has a single platform, so more than one shows that these belong to the
  // built-in level.
  EXPECT_GT(st.platforms.size(), 1u);
  EXPECT_FALSE(st.enemies.empty());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Level 7 parse failed: \"label\" is missing");

  // A parsed level stays whole when the same parse later fails (a catalogue entry gone wrong).
  auto& good = load(kLevel);
  const std::string before = describe(good);
  // The catalogue is changed in memory, so no reload is needed: parseLevelData reads it again and
  // fails at the first enemy that uses this entry.
  good.catalog.at("archer_horse").json["props"]["rides"] = "yes";
  good.parseLevelData();
  EXPECT_EQ(describe(good), before);
  // The flag describes the model that is still in place, so a failed repeat does not clear it.
  EXPECT_TRUE(good.levelParsed);

  // A resize whose parse fails gets the built-in level at the new scale.
  good.layoutPass(engine::Size{640, 360});
  EXPECT_TRUE(good.levelBuilt);
  EXPECT_DOUBLE_EQ(good.worldScale, 0.5);
  EXPECT_NEAR(good.platforms[0]->y, 0.87 * 360, 1e-9);
}

// Each case says whether the file should parse. Wrong types and numbers beyond the limits refuse
// the whole file, while odd but readable values are corrected or their item is left out. Either
// way a complete level must exist afterwards.
TEST_F(ParseTest, HostileFilesLoadWithoutHarm) {
  const struct {
    const char* name;
    const char* level;
    bool parses;
  } cases[] = {
      {"huge x", R"({"enemies": [{"x": 1e308, "label": "a"}]})", false},
      {"huge count", R"({"scrollsTotal": 1e20})", false},
      {"number as text", R"({"scrollsTotal": "ten"})", false},
      {"list as text", R"({"enemies": "many"})", false},
      {"item not an object", R"({"flags": [5]})", false},
      {"x as text", R"({"terrain": [{"x": "a"}]})", false},
      {"colour not hex", R"({"platforms": [{"x": 0, "w": 5, "h": 5, "color": "zz"}]})", false},
      {"colour not text", R"({"platforms": [{"x": 0, "w": 5, "h": 5, "color": 255}]})", false},
      {"boss label a number", R"({"enemies": [{"type": "mammoth", "x": 1, "label": 5}]})", false},
      {"negative sizes", R"({"platforms": [{"x": 0, "w": -50, "h": -1, "color": "12"}],
                             "obstacles": [{"type": "pit", "x": 5, "w": -9, "h": -9, "label": "p"}]})", true},
      {"very long colour", R"({"platforms": [{"x": 0, "w": 5, "h": 5, "color": "0123456789abcdef0123456789abcdef"}]})",
       true},
      {"zero radius", R"({"rollingBoulders": [{"x": 10, "r": 0}, {"x": 20, "r": -4}]})", true},
      {"huge but finite", R"({"obstacles": [{"type": "pit", "x": 1e9, "w": 1e9, "label": "p"}], "finishX": -1e9})",
       true},
      {"tree index out of range", R"({"trees": [{"x": 5, "imageIndex": 1e9}, {"x": 6, "imageIndex": -7}]})", true},
      {"no right answer", R"({"questions": [{"text": "q", "options": [], "correct": 0}]})", true},
      {"portal out of the folder", R"({"portals": [{"id": "p", "x": 1, "target": "../x"},
                                                   {"id": "p", "x": 1, "target": "/abs"}]})", true},
      {"boss arena backwards", R"({"enemies": [{"type": "sphinx", "x": 10, "arenaLeft": 50, "arenaRight": -50}]})",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& st = load(c.level);
    EXPECT_EQ(st.levelParsed, c.parses);
    EXPECT_TRUE(st.levelBuilt);
    // The description is printed on failure to show which section holds the bad number.
    EXPECT_EQ(describe(st).find("NaN!"), std::string::npos) << describe(st);
    EXPECT_TRUE(st.portals.empty());
    // Negative sizes must not reach the model, since a platform of negative width would have its
    // right edge left of its x.
    for (auto& p : st.platforms) EXPECT_TRUE(p->w >= 0 && p->h >= 0);
    // Radii of 0 and -4 are both replaced by a positive one. A zero radius would make a division
    // by it infinite.
    for (auto& b : st.rollingBoulders) EXPECT_GT(b->r, 0);
    if (st.mammoth) {
      // The case with bounds of 50 and -50 must come out in order, or no position could lie inside
      // the arena.
      EXPECT_LE(st.mammoth->arenaLeft, st.mammoth->arenaRight);
    }
    // A file that fails leaves the built-in level, which has its own plants, so these checks hold
    // only for parsed files. There an index far out of range, in either direction, still gives an
    // existing tree id.
    if (c.parses) {
      for (auto& t : st.trees) EXPECT_TRUE(t->id == "tree_egypt_3" || t->id == "tree_egypt_1") << t->id;
      EXPECT_TRUE(st.questions.empty());
    }
  }
}

TEST(LevelParseHelpers, PlatformColours) {
  EXPECT_EQ(level_parse::platformColor("8B6914").argb, 0xFF8B6914u);
  EXPECT_EQ(level_parse::platformColor("80112233").argb, 0x80112233u);
  EXPECT_EQ(level_parse::platformColor("").argb, 0x000000FFu);
  // A "#" is no hex digit, and the text is refused instead of being read without it.
  EXPECT_THROW(level_parse::platformColor("#8B6914"), std::exception);
}

// The slope runs from 100 to 300 and its peak lies at 100 + 200 * peakT. With 0.5 that is 200: a
// boulder at 150 rolls left, one at 250 rolls right, and one exactly on the peak rolls right. With
// a peak at either end the slope has one side, so all boulders on it go the same way.
TEST(LevelParseHelpers, BoulderRollsDownTheSideItStandsOn) {
  GObstacle slope(100, 0, 200, 50, ObstacleType::slope, "s");
  const struct {
    double peakT, bx, dir;
  } cases[] = {{0.5, 150, -1}, {0.5, 200, 1}, {0.5, 250, 1}, {1.0, 250, -1}, {0.0, 150, 1}, {0.9995, 120, -1}};
  for (const auto& c : cases) {
    slope.peakT = c.peakT;
    EXPECT_EQ(level_parse::boulderDirOnSlope(slope, c.bx), c.dir) << c.peakT << " " << c.bx;
  }
}

// The prefix must stand at the very start of the id and include the underscore, and nothing needs
// to follow it. An id that matches no prefix, like "xmoor_", becomes a pit.
TEST(LevelParseHelpers, ObstacleKindsAndTreeIds) {
  EXPECT_EQ(GameEngineState::obstacleTypeFromCatalogId("moor_a"), ObstacleType::moor);
  EXPECT_EQ(GameEngineState::obstacleTypeFromCatalogId("totem_"), ObstacleType::totem);
  EXPECT_EQ(GameEngineState::obstacleTypeFromCatalogId("slope_1"), ObstacleType::slope);
  EXPECT_EQ(GameEngineState::obstacleTypeFromCatalogId("boulder_x"), ObstacleType::boulder);
  EXPECT_EQ(GameEngineState::obstacleTypeFromCatalogId("cart_1"), ObstacleType::cart);
  EXPECT_EQ(GameEngineState::obstacleTypeFromCatalogId("xmoor_"), ObstacleType::pit);
}

}  // namespace
}  // namespace orvanta
