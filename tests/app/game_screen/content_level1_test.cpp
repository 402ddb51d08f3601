// The built content of level 1: the catalogue and the level file from the build's built-in assets
// load through the game's own loaders into a playable level (its pictures are checked with every
// theme's in tests/content/themes_test.cpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "app/data/game_bundle.h"
#include "app/screens/game_screen/model/enemy_factory.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "engine/assets.h"
#include "engine/image.h"
#include "tests/support/fixtures.h"

namespace orvanta {
namespace {

namespace fs = std::filesystem;

const fs::path kBuiltin = fs::path(ORVANTA_BUILD_DIR) / "data" / "builtin";
const fs::path kImages = kBuiltin / "assets" / "images";

// Width and height of a built picture; 0 × 0 when it is missing or not a PNG.
engine::Size pictureSize(const std::string& name) {
  std::ifstream in(kImages / name, std::ios::binary);
  if (!in) return {0, 0};
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    auto img = engine::decodePng(bytes, name);
    return img ? engine::Size{double(img->width()), double(img->height())} : engine::Size{0, 0};
  } catch (const std::exception&) {
    return {0, 0};
  }
}

class ContentLevel1Test : public testing::LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    game_bundle::gameAssets = std::make_shared<engine::BuiltinAssets>(kBuiltin.string());
    GameEngineState::spearCount = 0;
    state = std::make_unique<GameEngineState>(GameEngine{LevelInfo{1, "", LevelType::normal}, std::nullopt, 0});
    state->layoutPass(engine::Size{1280, 720});
    await(state->loadLevelJson());
  }
  void TearDown() override {
    engine::loop().runUntilIdle();
    state.reset();
    game_bundle::resetForTests();
    LoopTest::TearDown();
  }
  std::unique_ptr<GameEngineState> state;
};

TEST_F(ContentLevel1Test, LevelOneParsesIntoAPlayableLevel) {
  const GameEngineState& st = *state;
  for (const auto& l : lines) ADD_FAILURE() << "diagnostic line: " << l;
  ASSERT_TRUE(st.levelParsed);
  EXPECT_EQ(st.playerId, std::optional<std::string>("player_primal"));
  EXPECT_EQ(st.parallaxTheme(), "primal");
  EXPECT_EQ(st.bgTheme(), "primal");

  // The player has the catalogue's numbers and a native attack (the club).
  EXPECT_EQ(st.settings.runFrames, 8);
  EXPECT_EQ(st.settings.stayFrames, 6);
  EXPECT_EQ(st.settings.attackFrames, 6);
  EXPECT_TRUE(st.hasNativeAttack());

  // Marks in order: start < finish < exam < end, and everything to meet lies between start and finish.
  const double s = st.worldScale;
  EXPECT_LT(st.playerStartX, st.finishX);
  EXPECT_LT(st.finishX, st.examX);
  EXPECT_LT(st.examX, st.levelEndX);
  ASSERT_EQ(st.flags.size(), 2u);
  EXPECT_EQ(st.flags[0]->role, "finish");
  EXPECT_EQ(st.flags[1]->role, "exam");

  // Enemies of three kinds, none standing over a pit or a bog, each with its catalogue sheets.
  ASSERT_GE(st.enemies.size(), 4u);
  std::set<EnemyType> kinds;
  for (const auto& e : st.enemies) {
    SCOPED_TRACE(e->label);
    kinds.insert(e->type);
    ASSERT_TRUE(e->id);
    EXPECT_TRUE(st.catalog.count(*e->id));
    const double cx = e->x + e->baseW * s / 2;
    EXPECT_GT(cx, st.playerStartX + 300 * s);
    EXPECT_LT(cx, st.finishX);
    for (const auto& o : st.obstacles) {
      if (o->type == ObstacleType::pit || o->type == ObstacleType::moor) {
        EXPECT_FALSE(o->x <= cx && cx <= o->x + o->w) << "over " << o->label;
      }
    }
  }
  EXPECT_EQ(kinds, (std::set<EnemyType>{EnemyType::soldier, EnemyType::spearman, EnemyType::beast}));

  // Every kind of terrain item of the first level is there.
  std::set<ObstacleType> terrain;
  for (const auto& o : st.obstacles) terrain.insert(o->type);
  for (ObstacleType t : {ObstacleType::pit, ObstacleType::moor, ObstacleType::totem, ObstacleType::slope})
    EXPECT_TRUE(terrain.count(t)) << static_cast<int>(t);

  // Scrolls with real texts, all of them counted; an artefact; generated stones from the catalogue.
  ASSERT_FALSE(st.scrolls.empty());
  EXPECT_EQ(st.scrollsTotal, static_cast<int>(st.scrolls.size()));
  for (const auto& sc : st.scrolls) {
    EXPECT_FALSE(sc->title.empty()) << sc->id;
    EXPECT_FALSE(sc->text.empty()) << sc->id;
    EXPECT_LT(sc->x, st.finishX) << sc->id;
  }
  EXPECT_FALSE(st.artifacts.empty());
  ASSERT_FALSE(st.decorStones.empty());
  for (const auto& stone : st.decorStones) EXPECT_TRUE(st.catalog.count(stone->id)) << stone->id;
}

// The mammoth's sheets are drawn so that its body stands in one place in all of them: every
// frame has the size of the body box's frame, so each sheet is placed exactly where the walk
// sheet is, and the box is low enough for a jump from the ground to come down on it as a stomp.
TEST_F(ContentLevel1Test, MammothSheetsShareTheBodyBoxAndCanBeStomped) {
  const GameEngineState& st = *state;
  const double s = st.worldScale, G = st.groundY;
  const auto boss = enemy_factory::buildBoss(
      st, JsonValue::parse(R"({"type": "mammoth", "id": "boss_mamont", "x": 1000})"), JsonValue::parse("[]"), s, G);
  ASSERT_TRUE(boss && boss->hitBox && boss->hitFrame);
  const JsonValue props = st.catalogProps("boss_mamont");
  const JsonValue t = st.catalog.at("boss_mamont").textures();
  const struct {
    const char* key;
    int frames;
  } sheets[] = {{"main", props["walkFrames"].get<int>()},
                {"run", props["runFrames"].get<int>()},
                {"shot", boss->shotFrames},
                {"death", boss->deathFrames}};
  const engine::Rect walk = boss->spriteRect(boss->anchorFor("main"), boss->anchorYFor("main"),
                                             boss->nativeHFor("main"), boss->hitFrame->width, boss->hitFrame->height);
  for (const auto& sh : sheets) {
    SCOPED_TRACE(sh.key);
    const engine::Size size = pictureSize(t[sh.key]);
    ASSERT_GT(size.width, 0);
    EXPECT_EQ(int(size.width) % sh.frames, 0);
    const double fw = size.width / sh.frames;
    EXPECT_EQ(fw, boss->hitFrame->width);
    EXPECT_EQ(size.height, boss->hitFrame->height);
    const engine::Rect r = boss->spriteRect(boss->anchorFor(sh.key), boss->anchorYFor(sh.key),
                                            boss->nativeHFor(sh.key), fw, size.height);
    EXPECT_NEAR(r.x, walk.x, 1e-9);
    EXPECT_NEAR(r.y, walk.y, 1e-9);
    EXPECT_NEAR(r.bottom(), G, 1e-6);  // the feet stand on the ground line
  }
  EXPECT_GT(pictureSize(t["axe"]).width, 0);
  EXPECT_GT(pictureSize("mamont.png").width, 0);
  EXPECT_GT(pictureSize("mamont_death.png").width, 0);

  // A stomp needs the player's feet above the box's upper 40 % while coming down; the jump's
  // apex must clear that line with room to spare for imprecise timing.
  const double apex = st.scaledJumpForce * st.scaledJumpForce / (2 * st.scaledGravity);
  EXPECT_GT(apex, 0.6 * boss->boxH() + 30 * s);
  EXPECT_NEAR(boss->y + boss->boxH(), G, 1e-9);
}

}  // namespace
}  // namespace orvanta
