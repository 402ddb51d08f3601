// The sprite loader: the name chains and their link order, refused names from content, the run
// sheet's required fallback, the parallel first batch and the one-by-one groups, the catalogue
// groups, the near layer's opaque fraction, the plant rig files and a screen that goes away.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

#include "app/data/game_bundle.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/model/objects_catalog.h"
#include "engine/assets.h"
#include "tests/support/fixtures.h"
#include "tests/support/ui_fixture.h"

namespace orvanta {
namespace {

using testing::pngOf;

const std::string kImages = "assets/images/";

// Memory assets that record every key asked and hold chosen keys back until released.
class RecordingAssets : public engine::MemoryAssets {
 public:
  std::vector<std::string> asked;
  std::map<std::string, engine::Completer<void>> gates;
  engine::Task<engine::Bytes> load(std::string key) override {
    asked.push_back(key);
    if (gates.count(key)) {
      auto gate = gates[key].task();
      co_await gate;
    }
    auto loading = MemoryAssets::load(key);
    engine::Bytes bytes = co_await loading;
    co_return bytes;
  }
  void picture(const std::string& file) { put(kImages + file, pngOf(0xFF336699)); }
  void hold(const std::string& file) { gates[kImages + file]; }
  void release(const std::string& file) { gates[kImages + file].complete(); }
  bool wasAsked(const std::string& file) const {
    return std::count(asked.begin(), asked.end(), kImages + file) > 0;
  }
  // The picture files asked, without the folder.
  std::vector<std::string> images() const {
    std::vector<std::string> out;
    for (const auto& k : asked)
      if (k.rfind(kImages, 0) == 0) out.push_back(k.substr(kImages.size()));
    return out;
  }
};

// A picture from a per-pixel colour (ARGB, not premultiplied).
engine::ImageRef painted(int w, int h, const std::function<uint32_t(int, int)>& argb) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t c = argb(x, y);
      const uint32_t a = c >> 24;
      auto pre = [a](uint32_t v) { return v * a / 255; };
      const uint32_t px = (a << 24) | (pre((c >> 16) & 0xFF) << 16) | (pre((c >> 8) & 0xFF) << 8) | pre(c & 0xFF);
      std::memcpy(data + size_t(y) * stride + size_t(x) * 4, &px, 4);
    }
  cairo_surface_mark_dirty(s);
  return std::make_shared<engine::Image>(s, "painted");
}

class TexturesTest : public testing::LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    assets = std::make_shared<RecordingAssets>();
    game_bundle::gameAssets = assets;
  }
  void TearDown() override {
    engine::loop().runUntilIdle();
    state.reset();
    game_bundle::resetForTests();
    LoopTest::TearDown();
  }
  GameEngineState& make(int level, std::optional<std::string> sideFile = std::nullopt) {
    state = std::make_unique<GameEngineState>(GameEngine{LevelInfo{level, "", LevelType::normal}, sideFile, 0});
    return *state;
  }
  std::shared_ptr<RecordingAssets> assets;
  std::unique_ptr<GameEngineState> state;
};

const char* kHero = R"({"players": [{"id": "hero", "textures": {"run": "hero_run.png", "jump": "hero_jump.png",
                        "stay": "../stay.png"}}]})";

// ---- name chains ----

TEST_F(TexturesTest, ChainsTryTheirLinksInOrder) {
  using Chain = std::function<engine::Task<engine::ImageRef>(GameEngineState&)>;
  struct Case {
    const char* name;
    int level;  // 7: egypt and egypt; 25: greece2 and greece2; 40: rome over egypt
    std::optional<std::string> sideFile;
    std::function<void(GameEngineState&)> setup;
    Chain chain;
    std::vector<std::string> present, asked;
    std::optional<std::string> got;
  };
  auto none = [](GameEngineState&) {};
  auto nearIndia = [](GameEngineState& g) { g.bgNearTheme = "india"; };
  auto hero = [](GameEngineState& g) {
    g.catalog = objects_catalog::parse(kHero);
    g.playerId = "hero";
  };
  const Case cases[] = {
      {"themed", 7, {}, none, [](auto& g) { return g.tryLoadThemedImage("1_stone"); }, {},
       {"1_stone_egypt.png", "1_stone.png"}, {}},
      {"parallax-themed, equal themes: no link twice", 25, {}, none,
       [](auto& g) { return g.tryLoadParallaxThemedImage("flag1"); }, {}, {"flag1_greece2.png", "flag1.png"}, {}},
      {"parallax-themed, rome over egypt", 40, {}, none,
       [](auto& g) { return g.tryLoadParallaxThemedImage("scroll"); }, {},
       {"scroll_rome.png", "scroll_egypt.png", "scroll.png"}, {}},
      {"the first link that loads ends the chain", 40, {}, none,
       [](auto& g) { return g.tryLoadParallaxThemedImage("scroll"); }, {"scroll_egypt.png", "scroll.png"},
       {"scroll_rome.png", "scroll_egypt.png"}, "scroll_egypt.png"},
      {"parsed level: the file's theme and the player's", 7, {},
       [](GameEngineState& g) {
         g.levelParsed = true;
         g.levelTheme = "china";
         g.playerId = "player_primal";
       },
       [](auto& g) { return g.tryLoadParallaxThemedImage("exam"); }, {}, {"exam_china.png", "exam_primal.png", "exam.png"},
       {}},
      {"near picture from the near theme", 7, {}, nearIndia, [](auto& g) { return g.tryLoadBgNearImage(); }, {},
       {"bg_near_india.png"}, {}},
      {"the level's own near picture has no fallback", 7, {},
       [](GameEngineState& g) { g.bgNearFile = "near_7.png"; }, [](auto& g) { return g.tryLoadBgNearImage(); }, {},
       {"near_7.png"}, {}},
      {"second near layer", 40, {}, none, [](auto& g) { return g.tryLoadBgNear2Image(); }, {}, {"bg_near2_rome.png"},
       {}},
      {"far layer: the level's file, then the parallax theme", 40, {},
       [](GameEngineState& g) { g.bgFarFile = "far.png"; }, [](auto& g) { return g.tryLoadBgFarImage(); }, {},
       {"far.png", "bg_far_rome.png"}, {}},
      {"middle layer: an empty file name is no link", 40, {}, [](GameEngineState& g) { g.bgMidFile = ""; },
       [](auto& g) { return g.tryLoadBgMidImage(); }, {"bg_mid_rome.png"}, {"bg_mid_rome.png"}, "bg_mid_rome.png"},
      {"generic slope with a near theme", 7, {}, nearIndia, [](auto& g) { return g.tryLoadStone32Image(); }, {},
       {"stone32_india.png", "stone32.png"}, {}},
      {"generic slope without one", 40, {}, none, [](auto& g) { return g.tryLoadStone32Image(); }, {},
       {"stone32_rome.png", "stone32_egypt.png", "stone32.png"}, {}},
      {"platform of level27a", 25, "level27a", [](GameEngineState& g) { g.bgNearTheme = "crete"; },
       [](auto& g) { return g.tryLoadPlatformImage(); }, {},
       {"platform_level27a.png", "platform_crete.png", "platform_greece2.png", "platform.png"}, {}},
      {"platform of level27a when it exists", 25, "level27a", none, [](auto& g) { return g.tryLoadPlatformImage(); },
       {"platform_level27a.png", "platform.png"}, {"platform_level27a.png"}, "platform_level27a.png"},
      {"pit of a side level", 40, "level40b", none, [](auto& g) { return g.tryLoadYamaLeftImage(); }, {},
       {"yama_left_level40b.png", "yama_left_rome.png", "yama_left_egypt.png", "yama_left.png"}, {}},
      {"pit of a main level", 7, {}, nearIndia, [](auto& g) { return g.tryLoadYamaRightImage(); }, {},
       {"yama_right_india.png", "yama_right_egypt.png", "yama_right.png"}, {}},
      {"player state: own texture, then themed", 7, {}, hero,
       [](auto& g) { return g.loadPlayerStateImage("jump", "1_jump"); }, {}, {"hero_jump.png", "1_jump_egypt.png", "1_jump.png"},
       {}},
      {"player state without an own texture", 7, {}, hero,
       [](auto& g) { return g.loadPlayerStateImage("fall", "1_fall_m"); }, {}, {"1_fall_m_egypt.png", "1_fall_m.png"},
       {}},
      {"attack: the own texture only", 7, {}, hero, [](auto& g) { return g.tryLoadPlayerAttackImage(); }, {}, {}, {}},
      {"building: its main texture", 7, {},
       [](GameEngineState& g) {
         g.catalog = objects_catalog::parse(R"({"b": [{"id": "hut", "textures": {"main": "hut.png"}}]})");
         g.caveExitId = "hut";
       },
       [](auto& g) { return g.tryLoadCaveExitImage(); }, {"hut.png"}, {"hut.png"}, "hut.png"},
      // Names from content that would leave the picture folder are failed links, never asked.
      {"refused level file name", 40, {}, [](GameEngineState& g) { g.bgFarFile = "../../secret.png"; },
       [](auto& g) { return g.tryLoadBgFarImage(); }, {}, {"bg_far_rome.png"}, {}},
      {"refused catalogue texture", 7, {}, hero, [](auto& g) { return g.loadPlayerStateImage("stay", "1_stay"); }, {},
       {"1_stay_egypt.png", "1_stay.png"}, {}},
      {"refused near theme", 7, {}, [](GameEngineState& g) { g.bgNearTheme = "x/../../y"; },
       [](auto& g) { return g.tryLoadBgNearImage(); }, {}, {}, {}},
      {"refused side level name", 7, "a/../../../up", none, [](auto& g) { return g.tryLoadYamaLeftImage(); }, {},
       {"yama_left_egypt.png", "yama_left.png"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    assets = std::make_shared<RecordingAssets>();
    game_bundle::gameAssets = assets;
    for (const auto& f : c.present) assets->picture(f);
    auto& g = make(c.level, c.sideFile);
    c.setup(g);
    engine::ImageRef got = await(c.chain(g));
    EXPECT_EQ(assets->images(), c.asked);
    EXPECT_EQ(assets->asked.size(), c.asked.size());
    if (c.got) {
      ASSERT_TRUE(got);
      EXPECT_EQ(got->name(), kImages + *c.got);
    } else {
      EXPECT_FALSE(got);
    }
  }
  EXPECT_TRUE(lines.empty());
}

TEST_F(TexturesTest, ABuildingWithoutAMainTextureSaysWhere) {
  auto& g = make(7);
  g.catalog = objects_catalog::parse(R"({"b": [{"id": "hut", "textures": {"side": "hut.png"}}]})");
  EXPECT_FALSE(await(g.loadBuildingImage("hut")));
  EXPECT_FALSE(await(g.loadBuildingImage("cave_start")));
  EXPECT_TRUE(assets->asked.empty());
  EXPECT_EQ(lines, (std::vector<std::string>{"building \"hut\" не найден в objects.json → \"buildings\"",
                                             "building \"cave_start\" не найден в objects.json → \"buildings\""}));
}

TEST_F(TexturesTest, LoadImageFailsWhereTryLoadImageGivesNone) {
  assets->put(kImages + "bad.png", std::string("not a picture"));
  assets->picture("good.png");
  auto& g = make(1);
  for (const char* key : {"assets/images/none.png", "assets/images/bad.png", "../assets/images/good.png"}) {
    SCOPED_TRACE(key);
    EXPECT_THROW(await(g.loadImage(key)), std::exception);
    EXPECT_FALSE(await(g.tryLoadImage(key)));
  }
  auto good = await(g.tryLoadImage(kImages + "good.png"));
  ASSERT_TRUE(good);
  EXPECT_EQ(good->width(), 2);
}

// ---- the run sheet ----

TEST_F(TexturesTest, RunSheetFallsBackToTheRequiredPlainSheet) {
  struct Case {
    const char* name;
    std::vector<std::string> present;
    std::optional<std::string> want;  // none: the loader fails
  };
  const Case cases[] = {
      {"own texture", {"hero_run.png", "player_egypt.png", "1_run.png"}, "hero_run.png"},
      {"theme's player sheet", {"player_egypt.png", "1_run.png"}, "player_egypt.png"},
      {"plain sheet", {"1_run.png"}, "1_run.png"},
      {"nothing at all", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    assets = std::make_shared<RecordingAssets>();
    game_bundle::gameAssets = assets;
    for (const auto& f : c.present) assets->picture(f);
    auto& g = make(7);
    g.catalog = objects_catalog::parse(kHero);
    g.playerId = "hero";
    if (c.want) {
      await(g.loadSprites());
      ASSERT_TRUE(g.runSheet);
      EXPECT_EQ(g.runSheet->name(), kImages + *c.want);
      EXPECT_TRUE(g.spritesReady);
    } else {
      EXPECT_THROW(await(g.loadSprites()), engine::AssetNotFound);
      // The chain's links were tried in turn, each once; no picture stored, no veil lifted.
      std::vector<std::string> runLinks;
      for (const std::string& f : assets->images())
        if (f == "hero_run.png" || f == "player_egypt.png" || f == "1_run.png") runLinks.push_back(f);
      EXPECT_EQ(runLinks, (std::vector<std::string>{"hero_run.png", "player_egypt.png", "1_run.png"}));
      EXPECT_FALSE(g.runSheet);
      EXPECT_FALSE(g.bgFarImage);
      EXPECT_FALSE(g.spritesReady);
    }
  }
}

// ---- loader order ----

// Every picture is asked at once, so the loads share the workers; each group is stored in its turn.
TEST_F(TexturesTest, EveryPictureIsAskedAtOnceAndTheGroupsStoredInTurn) {
  assets->put("assets/catalog/objects.json", std::string(R"({"trees": [
    {"id": "tree_a", "type": "tree", "textures": {"main": "tree_a.png"}},
    {"id": "tree_b", "type": "tree", "textures": {"main": "tree_b.png"}}]})"));
  assets->picture("1_run.png");
  assets->picture("tree_a.png");
  assets->picture("tree_b.png");
  assets->picture("bg_far_egypt.png");
  assets->hold("bg_far_egypt.png");
  assets->hold("tree_a.png");
  auto& g = make(7);
  await(g.loadCatalog());

  auto loading = g.loadSprites();
  engine::loop().runUntilIdle();
  // The first batch picture is held, yet every other one of the batch has been asked.
  for (const char* f : {"bg_far_egypt.png", "bg_mid_egypt.png", "1_jump_egypt.png", "scroll_egypt.png", "mamont.png",
                        "yama_right.png", "bg_near2_egypt.png", "sword.png", "player_icon_nojump.png"})
    EXPECT_TRUE(assets->wasAsked(f)) << f;
  EXPECT_FALSE(g.runSheet);  // stored with the whole batch
  // The later groups are asked meanwhile too, but stored after the batch.
  EXPECT_TRUE(assets->wasAsked("tree_a.png"));
  EXPECT_TRUE(assets->wasAsked("tree_b.png"));
  EXPECT_TRUE(g.treeImages.empty());

  assets->release("bg_far_egypt.png");
  engine::loop().runUntilIdle();
  ASSERT_TRUE(g.runSheet && g.bgFarImage);
  // The trees wait for their whole group.
  EXPECT_TRUE(g.treeImages.empty());
  EXPECT_EQ(std::count(assets->asked.begin(), assets->asked.end(), kImages + "tree_a.png"), 1);

  assets->release("tree_a.png");
  await(std::move(loading));
  EXPECT_TRUE(g.spritesReady);
  EXPECT_EQ(g.treeImages.size(), 2u);
}

TEST_F(TexturesTest, LoaderFillsEveryGroupFromTheCatalogueAndTheLevel) {
  assets->put("assets/catalog/objects.json", std::string(R"({
    "players": [{"id": "hero", "textures": {"run": "hero_run.png", "attack": "hero_attack.png"}}],
    "trees": [{"id": "tree_a", "type": "tree", "textures": {"main": "tree_a.png"}},
              {"id": "tree_b", "type": "tree", "textures": {"main": "tree_missing.png"}}],
    "stones": [{"id": "stone_a", "type": "stone", "textures": {"main": "stone_a.png"}}],
    "totems": [{"id": "totem_a", "type": "totem", "textures": {"main": "totem_a.png"}}],
    "carts": [{"id": "cart_a", "type": "cart", "textures": {"main": "cart_a.png"}}],
    "slopes": [{"id": "slope_a", "textures": {"main": "slope_a.png"}}],
    "flags": [{"id": "flag_a", "textures": {"main": "flag_a.png"}}],
    "buildings": [{"id": "cave_start", "textures": {"main": "cave.png"}}],
    "enemies": [
      {"id": "archer", "type": "archer", "textures": {"main": "archer.png", "shoot": "archer_shoot.png",
                                                      "arrow": "missing.png", "odd": 5}},
      {"id": "ghost", "type": "soldier", "textures": {"main": "ghost.png"}},
      {"id": "boss_mamont", "textures": {"run": "mamont_run.png"}},
      {"id": "unused", "textures": {"main": "unused.png"}}]})"));
  for (const char* f : {"hero_run.png", "hero_attack.png", "tree_a.png", "stone_a.png", "totem_a.png", "cart_a.png",
                        "slope_a.png", "flag_a.png", "cave.png", "archer.png", "archer_shoot.png", "mamont_run.png",
                        "unused.png", "portal_a.png", "stone32_egypt.png", "bg_mid_egypt_fire.png", "fern/part1.png",
                        "fern/part3.png", "reed/part5.png"})
    assets->picture(f);
  // A near picture whose lowest 4 of 10 rows are clear.
  assets->put(kImages + "bg_near_egypt.png",
              engine::encodePng(*painted(16, 10, [](int, int y) { return y < 6 ? 0xFF000000u : 0u; })));
  assets->put(kImages + "fern/fern.json", std::string(R"({"skeleton": {"zoom": 1.5, "frameInterval": 300}})"));
  assets->put(kImages + "sugarcane/Trostrink_shugar.json", std::string(R"({"skeleton": {"zoom": 0.8}})"));

  auto& g = make(7);
  await(g.loadCatalog());
  g.playerId = "hero";
  g.levelJson = JsonValue::parse(R"({"enemies": [{"id": "archer"}, {"id": "archer"}, {"id": "ghost"},
                                                  {"type": "mammoth"}, "junk"]})");
  auto slope = [](std::optional<std::string> id) {
    auto o = std::make_shared<GObstacle>(100, 400, 200, 100, ObstacleType::slope, "s");
    o->id = std::move(id);
    return o;
  };
  g.obstacles = {slope("slope_a"), slope("slope_b"), slope(std::nullopt), slope("slope_b")};
  g.portals = {std::make_shared<GPortal>(10, "portal_a", "side", "", 400, 1, 0),
               std::make_shared<GPortal>(20, "portal_b", "side", "", 400, 1, 0)};
  g.flags = {std::make_shared<GFlag>(GFlag{50, "flag_a", "finish", "", 1, 0})};

  await(g.loadSprites());
  EXPECT_TRUE(g.spritesReady);
  ASSERT_TRUE(g.runSheet && g.attackSheet && g.caveStartImage && g.bgNearImage);
  EXPECT_FALSE(g.caveExitImage);
  EXPECT_EQ(g.runSheet->name(), kImages + "hero_run.png");
  EXPECT_EQ(g.stone32File, std::optional<std::string>("stone32_egypt.png"));
  EXPECT_DOUBLE_EQ(g.bgNearOpaqueFraction, 0.6);

  auto ids = [](const std::map<std::string, engine::ImageRef>& m) {
    std::vector<std::string> out;
    for (const auto& [id, pic] : m) out.push_back(id + (pic ? "" : "(none)"));
    return out;
  };
  using Ids = std::vector<std::string>;
  EXPECT_EQ(ids(g.treeImages), Ids{"tree_a"});
  EXPECT_EQ(ids(g.stoneImages), Ids{"stone_a"});
  EXPECT_EQ(ids(g.totemImages), Ids{"totem_a"});
  EXPECT_EQ(ids(g.cartImages), Ids{"cart_a"});
  EXPECT_EQ(ids(g.slopeImages), Ids{"slope_a"});
  EXPECT_EQ(ids(g.portalImages), Ids{"portal_a"});
  EXPECT_EQ(ids(g.flagImages), Ids{"flag_a"});
  // An enemy none of whose textures load has no entry; one loaded texture is enough.
  ASSERT_EQ(g.enemySheets.size(), 2u);
  EXPECT_EQ(ids(g.enemySheets.at("archer")), (Ids{"main", "shoot"}));
  EXPECT_EQ(ids(g.enemySheets.at("boss_mamont")), Ids{"run"});
  EXPECT_EQ(std::count(assets->asked.begin(), assets->asked.end(), kImages + "archer.png"), 1);
  EXPECT_FALSE(assets->wasAsked("unused.png"));

  EXPECT_TRUE(g.bgMidFireImage);
  EXPECT_TRUE(g.fernParts[0] && !g.fernParts[1] && g.fernParts[2]);
  EXPECT_TRUE(g.reedParts[4]);
  EXPECT_TRUE(assets->wasAsked("sugarcane/part6.png"));
  EXPECT_DOUBLE_EQ(g.fernZoom, 1.5);
  EXPECT_DOUBLE_EQ(g.fernHalfPeriod, 0.6);
  EXPECT_DOUBLE_EQ(g.sugarCaneZoom, 0.8);
  EXPECT_DOUBLE_EQ(g.papyrusZoom, 1);

  // The slope without a picture is named once; the missing rig files keep their defaults.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "горка \"slope_b\" не найдена в objects.json → \"slopes\""), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "building \"cave_exit\" не найден в objects.json → \"buildings\""),
            1);
  for (const char* rig : {"Papyrus", "Reed", "Oleandr"})
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.rfind(std::string(rig) + " config load error: ", 0) == 0; }),
              1)
        << rig;
  EXPECT_EQ(lines.size(), 5u);
  EXPECT_TRUE(unhandled.empty());
}

TEST_F(TexturesTest, NothingIsStoredOnceTheScreenIsDisposed) {
  struct Case {
    const char* name;
    const char* held;
    bool batchDone;
  };
  const Case cases[] = {{"during the first batch", "sword.png", false},
                        {"during the catalogue groups", "tree_a.png", true},
                        {"during the plant rigs", "fern/fern.json", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    assets = std::make_shared<RecordingAssets>();
    game_bundle::gameAssets = assets;
    assets->put("assets/catalog/objects.json",
                std::string(R"({"trees": [{"id": "tree_a", "type": "tree", "textures": {"main": "tree_a.png"}}]})"));
    for (const char* f : {"1_run.png", "sword.png", "tree_a.png"}) assets->picture(f);
    assets->put(kImages + "fern/fern.json", std::string(R"({"skeleton": {"zoom": 3}})"));
    assets->hold(c.held);
    auto& g = make(7);
    await(g.loadCatalog());
    auto loading = g.loadSprites();
    engine::loop().runUntilIdle();
    EXPECT_EQ(g.runSheet != nullptr, c.batchDone);
    const size_t asked = assets->asked.size();
    g.dispose();
    assets->release(c.held);
    await(std::move(loading));
    EXPECT_FALSE(g.runSheet);
    EXPECT_FALSE(g.spritesReady);
    EXPECT_TRUE(g.treeImages.empty());
    EXPECT_DOUBLE_EQ(g.fernZoom, 1);
    EXPECT_EQ(assets->asked.size(), asked);  // the loader stops
  }
}

// ---- opaque fraction ----

TEST_F(TexturesTest, OpaqueBottomFraction) {
  struct Case {
    const char* name;
    engine::ImageRef picture;
    double want;
  };
  const Case cases[] = {
      {"lowest 40 rows clear", painted(20, 100, [](int, int y) { return y < 60 ? 0xFF102030u : 0u; }), 0.6},
      {"fully opaque", engine::solidImage(9, 7, engine::Color(0xFFFFFFFF), "s"), 1},
      {"fully clear", engine::solidImage(9, 7, engine::Color(0), "s"), 1},
      {"visible only off the sampled columns",
       painted(20, 10, [](int x, int y) { return x % 8 != 0 && y < 5 ? 0xFF000000u : 0u; }), 1},
      {"sampled column 16", painted(20, 10, [](int x, int y) { return x == 16 && y == 2 ? 0xFF000000u : 0u; }), 0.3},
      {"alpha 10 is clear", painted(8, 10, [](int, int y) { return y == 9 ? 0x0A000000u : (y == 4 ? 0x0B000000u : 0u); }),
       0.5},
      {"no picture", nullptr, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(await(GameEngineState::opaqueBottomFraction(c.picture)), c.want);
  }
}

// ---- plant rigs ----

TEST_F(TexturesTest, FernRigFileValuesAndDefaults) {
  struct Case {
    const char* name;
    std::optional<std::string> text;  // none: no file
    double zoom, halfPeriod;
    std::optional<std::string> line;
  };
  const Case cases[] = {
      {"frame interval only", R"({"skeleton": {"frameInterval": 300}})", 1, 0.6, {}},
      {"both, other keys ignored", R"({"skeleton": {"zoom": 1.25, "frameInterval": 100, "bones": []}, "x": 1})", 1.25,
       0.2, {}},
      {"empty skeleton", R"({"skeleton": {}})", 1, 0.4, {}},
      {"null values count as missing", R"({"skeleton": {"zoom": null, "frameInterval": null}})", 1, 0.4, {}},
      // The sway divides by the half period.
      {"a step that is not positive keeps the default", R"({"skeleton": {"zoom": 2, "frameInterval": 0}})", 2, 0.4,
       {}},
      {"missing file", std::nullopt, 1, 0.4, "Fern config load error: Asset not found: assets/images/fern/fern.json"},
      {"no skeleton", R"({"zoom": 2})", 1, 0.4, "Fern config load error: no \"skeleton\" object"},
      {"text zoom", R"({"skeleton": {"zoom": "2", "frameInterval": 300}})", 1, 0.4,
       "Fern config load error: \"zoom\" is not a number"},
      {"malformed", R"({"skeleton": )", 1, 0.4, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    assets = std::make_shared<RecordingAssets>();
    game_bundle::gameAssets = assets;
    if (c.text) assets->put(kImages + "fern/fern.json", *c.text);
    lines.clear();
    auto& g = make(1);
    await(g.loadFernConfig());
    EXPECT_DOUBLE_EQ(g.fernZoom, c.zoom);
    EXPECT_DOUBLE_EQ(g.fernHalfPeriod, c.halfPeriod);
    const bool fails = c.line || std::string(c.name) == "malformed";
    ASSERT_EQ(lines.size(), fails ? 1u : 0u);
    if (fails) {
      EXPECT_EQ(lines[0].rfind("Fern config load error: ", 0), 0u);
      EXPECT_EQ(lines[0], c.line.value_or(lines[0]));
    }
  }
}

TEST_F(TexturesTest, EachRigFileSetsItsOwnZoom) {
  struct Case {
    const char* file;
    engine::Task<void> (GameEngineState::*load)();
    double GameEngineState::*zoom;
    const char* label;
  };
  const Case cases[] = {
      {"papyrus/Papirus.json", &GameEngineState::loadPapyrusConfig, &GameEngineState::papyrusZoom, "Papyrus"},
      {"reed/Trastnic.json", &GameEngineState::loadReedConfig, &GameEngineState::reedZoom, "Reed"},
      {"oleandr/Oleandr.json", &GameEngineState::loadOleandrConfig, &GameEngineState::oleandrZoom, "Oleandr"},
      {"sugarcane/Trostrink_shugar.json", &GameEngineState::loadSugarCaneConfig, &GameEngineState::sugarCaneZoom,
       "SugarCane"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    assets = std::make_shared<RecordingAssets>();
    game_bundle::gameAssets = assets;
    lines.clear();
    auto& g = make(1);
    await((g.*c.load)());
    EXPECT_DOUBLE_EQ(g.*c.zoom, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string(c.label) + " config load error: Asset not found: assets/images/" + c.file);

    // Only the fern file's frame interval counts, here it is not even read.
    assets->put(kImages + c.file, std::string(R"({"skeleton": {"zoom": 0.7, "frameInterval": "fast"}})"));
    await((g.*c.load)());
    EXPECT_DOUBLE_EQ(g.*c.zoom, 0.7);
    EXPECT_DOUBLE_EQ(g.fernHalfPeriod, 0.4);
    EXPECT_EQ(lines.size(), 1u);
  }
}

}  // namespace
}  // namespace orvanta
