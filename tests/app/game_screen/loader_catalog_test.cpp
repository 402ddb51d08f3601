// The objects catalogue and the level file loader: groups and ids, failures that leave the
// catalogue empty, the loader's stored keys and emitters, its diagnostic line, side levels and the
// boss question pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>

#include "app/data/game_bundle.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/model/level_file.h"
#include "app/screens/game_screen/model/objects_catalog.h"
#include "engine/assets.h"
#include "engine/log.h"
#include "tests/support/fixtures.h"

namespace orvanta {
namespace {

class LoaderTest : public testing::LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    assets = std::make_shared<engine::MemoryAssets>();
    game_bundle::gameAssets = assets;
    GameEngineState::spearCount = 0;
  }
  void TearDown() override {
    engine::loop().runUntilIdle();
    state.reset();
    game_bundle::resetForTests();
    LoopTest::TearDown();
  }
  GameEngineState& make(int level, LevelType type = LevelType::normal,
                        std::optional<std::string> file = std::nullopt) {
    state = std::make_unique<GameEngineState>(GameEngine{LevelInfo{level, "", type}, std::move(file), 0});
    return *state;
  }
  std::shared_ptr<engine::MemoryAssets> assets;
  std::unique_ptr<GameEngineState> state;
};

// ---- catalogue ----

TEST_F(LoaderTest, CatalogueKeepsListGroupsAndLaterIdsWin) {
  assets->put("assets/catalog/objects.json", std::string(R"({
    "players": [{"id": "p1", "type": "player", "props": {"spriteW": 90}}],
    "enemies": [{"id": "e1", "type": "archer"}, {"type": "no id"}, {"id": null}],
    "buildings": [{"id": "p1", "props": {"zoom": 2}}],
    "version": 3
  })"));
  auto& st = make(1);
  await(st.loadCatalog());
  ASSERT_EQ(st.catalog.size(), 2u);
  EXPECT_EQ(st.catalogProps(std::string("p1")), JsonValue::parse(R"({"zoom": 2})"));
  EXPECT_EQ(st.enemyTypeFromCatalogId("e1"), EnemyType::archer);
  EXPECT_TRUE(lines.empty());
  // Once per screen: a second call reads nothing.
  const int reads = assets->loads;
  await(st.loadCatalog());
  EXPECT_EQ(assets->loads, reads);
}

TEST_F(LoaderTest, BrokenCatalogueLeavesItEmptyWithOneLine) {
  const struct {
    const char* name;
    std::optional<std::string> text;  // none: no file
  } cases[] = {
      {"missing file", std::nullopt},
      {"malformed JSON", R"({"players": [)"},
      {"top level a list", R"([{"id": "a"}])"},
      {"element a string", R"({"players": [{"id": "a"}, "b"]})"},
      {"id a number", R"({"players": [{"id": "a"}], "enemies": [{"id": 5}]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    assets = std::make_shared<engine::MemoryAssets>();
    game_bundle::gameAssets = assets;
    if (c.text) assets->put("assets/catalog/objects.json", *c.text);
    lines.clear();
    auto& st = make(1);
    await(st.loadCatalog());
    EXPECT_TRUE(st.catalog.empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("catalog load failed: ", 0), 0u) << lines[0];
    EXPECT_TRUE(st.catalogProps(std::string("a")).empty());
  }
}

TEST(ObjectsCatalog, PropsOfMissingIdsAndEntriesWithoutProps) {
  Catalog c = objects_catalog::parse(R"({"g": [{"id": "a"}, {"id": "b", "props": 5}]})");
  EXPECT_EQ(objects_catalog::find(c, std::nullopt), nullptr);
  ASSERT_NE(objects_catalog::find(c, std::string("a")), nullptr);
  EXPECT_TRUE(c.at("a").props().is_object() && c.at("a").props().empty());
  EXPECT_TRUE(c.at("b").props().empty());
}

// ---- emitters ----

TEST(LevelFileEmitters, ColoursOfEveryShape) {
  const engine::Color def(0xFF010203);
  const struct {
    JsonValue v;
    uint32_t want;
  } cases[] = {
      {"FF7A1A", 0xFFFF7A1A},
      {"  #FF7A1A ", 0xFFFF7A1A},
      {"7A1A", 0xFF007A1A},
      {"80112233", 0x80112233},
      {"#80112233", 0x80112233},
      {"1234567", 0x01234567},
      {"ABCDEF0123456789FF", 0x456789FF},  // long text: the low 32 bits
      {"", 0xFF010203},
      {"#", 0xFF010203},
      {"red", 0xFF010203},
      {"12 34", 0xFF010203},
      {nullptr, 0xFF010203},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v.dump());
    EXPECT_EQ(GameEngineState::colorFromHex(c.v, def).argb, c.want);
  }
  EXPECT_THROW(GameEngineState::colorFromHex(JsonValue(0xFF00FF), def), std::exception);
}

TEST(LevelFileEmitters, DefaultsBoundsAndFaults) {
  EXPECT_FALSE(GameEngineState::fireCfgFromJson(JsonValue("fire")));
  EXPECT_FALSE(GameEngineState::smokeCfgFromJson(JsonValue::array()));

  auto fire = GameEngineState::fireCfgFromJson(JsonValue::object());
  ASSERT_TRUE(fire);
  EXPECT_EQ(fire->count, 7);
  EXPECT_EQ(fire->colorOuter.argb, 0xFFFF7A1Au);
  EXPECT_TRUE(fire->anchors.empty());
  auto smoke = GameEngineState::smokeCfgFromJson(JsonValue::object());
  ASSERT_TRUE(smoke);
  EXPECT_EQ(smoke->count, 5);
  EXPECT_DOUBLE_EQ(smoke->cycle, 2.4);
  EXPECT_EQ(smoke->colorInner.argb, 0xFFBFBFBFu);

  fire = GameEngineState::fireCfgFromJson(JsonValue::parse(
      R"({"count": 3.9, "cycle": 0, "riseH": 50, "phaseStep": 0.5, "colorInner": "00FF00",
          "anchors": [{"x": 10, "y": 20}, {"x": 1.5, "y": -2}]})"));
  ASSERT_TRUE(fire);
  EXPECT_EQ(fire->count, 3);
  EXPECT_DOUBLE_EQ(fire->cycle, 1.1);  // a life of 0 s would divide by zero
  EXPECT_DOUBLE_EQ(fire->riseH, 50);
  EXPECT_DOUBLE_EQ(fire->phaseStep, 0.5);
  EXPECT_EQ(fire->colorInner.argb, 0xFF00FF00u);
  EXPECT_EQ(fire->anchors, (std::vector<engine::Point>{{10, 20}, {1.5, -2}}));

  // Particle counts are bounded both ways.
  EXPECT_EQ(GameEngineState::fireCfgFromJson(JsonValue::parse(R"({"count": 1e8})"))->count, 200);
  EXPECT_EQ(GameEngineState::fireCfgFromJson(JsonValue::parse(R"({"count": -5})"))->count, 0);

  for (const char* bad : {R"({"count": "7"})", R"({"anchors": {"x": 1}})", R"({"anchors": [{"x": "1", "y": 2}]})",
                          R"({"anchors": [{"y": 2}]})", R"({"colorOuter": 5})", R"({"count": 1e300})"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(GameEngineState::fireCfgFromJson(JsonValue::parse(bad)), std::exception);
  }
}

// ---- the level file ----

TEST_F(LoaderTest, StoresTheFileKeys) {
  assets->put("assets/levels/level7.json", std::string(R"({
    "theme": "mesopotamia", "bgNearTheme": "egypt", "bgFar": "far.png", "bgMid": "mid.png",
    "bgFarFire": {"count": 2}, "bgMidSmoke": {"cycle": 3}, "caveExitFire": "none",
    "playerId": "player_egypt", "highlightMap": ["a", "b"], "highlightTimeline": ["x", 1]
  })"));
  auto& st = make(7);
  await(st.loadLevelJson());
  EXPECT_TRUE(st.levelJson);
  EXPECT_EQ(st.levelTheme, "mesopotamia");
  EXPECT_EQ(st.bgNearTheme, std::optional<std::string>("egypt"));
  EXPECT_EQ(st.bgFarFile, std::optional<std::string>("far.png"));
  EXPECT_FALSE(st.bgNearFile);
  ASSERT_TRUE(st.bgFarFire);
  EXPECT_EQ(st.bgFarFire->count, 2);
  ASSERT_TRUE(st.bgMidSmoke);
  EXPECT_DOUBLE_EQ(st.bgMidSmoke->cycle, 3);
  EXPECT_FALSE(st.caveExitFire);
  EXPECT_FALSE(st.bgMidFire);
  EXPECT_EQ(st.playerId, std::optional<std::string>("player_egypt"));
  EXPECT_EQ(st.highlightMap, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(st.highlightTimeline.empty());
  // Not laid out yet: the first layout pass parses.
  EXPECT_FALSE(st.levelParsed);
  // The catalogue is missing: its line, then nothing else.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("catalog load failed: ", 0), 0u);
}

TEST_F(LoaderTest, ThemeFallsBackToTheLevelNumbersTheme) {
  assets->put("assets/levels/level7.json", std::string(R"({"theme": 5})"));
  auto& st = make(7);
  await(st.loadLevelJson());
  EXPECT_EQ(st.levelTheme, "egypt");
}

TEST_F(LoaderTest, AWronglyTypedKeyStopsTheKeysAfterIt) {
  assets->put("assets/levels/level3.json", std::string(R"({
    "bgFar": "far.png", "bgMid": 5, "bgNear": "near.png", "playerId": "p"
  })"));
  auto& st = make(3);
  st.layoutPass(engine::Size{1280, 720});
  lines.clear();
  await(st.loadLevelJson());
  EXPECT_EQ(st.bgFarFile, std::optional<std::string>("far.png"));
  EXPECT_FALSE(st.bgNearFile);
  EXPECT_FALSE(st.playerId);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "Level 3 JSON not found, using hardcoded: \"bgMid\" is not text");
  // The file counts as loaded and is parsed.
  EXPECT_TRUE(st.levelJson);
  EXPECT_TRUE(st.levelParsed);
}

TEST_F(LoaderTest, MissingOrBrokenFileKeepsTheFallbackLevel) {
  const struct {
    const char* name;
    std::optional<std::string> text;
  } cases[] = {{"missing", std::nullopt}, {"not JSON", "{"}, {"not an object", "[1, 2]"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    assets = std::make_shared<engine::MemoryAssets>();
    game_bundle::gameAssets = assets;
    if (c.text) assets->put("assets/levels/level4.json", *c.text);
    auto& st = make(4);
    st.layoutPass(engine::Size{1280, 720});
    const auto fallbackPlatforms = st.platforms;
    const auto fallbackEnemies = st.enemies;
    ASSERT_FALSE(fallbackPlatforms.empty());
    lines.clear();
    await(st.loadLevelJson());
    EXPECT_FALSE(st.levelJson);
    EXPECT_FALSE(st.levelParsed);
    EXPECT_TRUE(st.levelBuilt);
    EXPECT_EQ(st.platforms.size(), fallbackPlatforms.size());
    EXPECT_EQ(st.enemies.size(), fallbackEnemies.size());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].rfind("Level 4 JSON not found, using hardcoded: ", 0), 0u) << lines[1];
  }
}

// Memory assets with a fallback source standing for the built-in copies, as the pack has.
class AssetsWithBuiltins : public engine::MemoryAssets {
 public:
  std::shared_ptr<engine::MemoryAssets> builtins = std::make_shared<engine::MemoryAssets>();
  std::shared_ptr<engine::AssetSource> fallback() const override { return builtins; }
};

// A level file of the pack that is valid JSON of the wrong kind (or no JSON), or of the right shape
// but not a level the parse can build, gives way to the intact built-in copy, said once per file.
TEST_F(LoaderTest, ALevelFileOfTheWrongKindTakesTheBuiltinCopy) {
  for (const char* packed : {"[1, 2]", "\"text\"", "{", R"({"enemies": [{"id": "wolf_primal"}]})",
                             R"({"trees": {"x": 5}})", R"({"scrolls": [7]})", R"({"flags": [{"id": 7, "x": 1}]})",
                             R"({"platforms": [{"x": 0, "y": 0, "w": 9, "h": 9, "color": "zz"}]})"}) {
    SCOPED_TRACE(packed);
    engine::resetDebugPrintOnceForTests();
    auto pack = std::make_shared<AssetsWithBuiltins>();
    pack->put("assets/levels/level4.json", std::string(packed));
    pack->builtins->put("assets/levels/level4.json", std::string(R"({"theme": "rome", "enemies": [{"x": 5}]})"));
    game_bundle::gameAssets = pack;
    for (int run = 0; run < 2; ++run) {
      auto& st = make(4);
      lines.clear();
      await(st.loadLevelJson());
      ASSERT_TRUE(st.levelJson);
      EXPECT_EQ(st.levelTheme, "rome");
      const auto said = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("Файл уровня не годится: assets/levels/level4.json (", 0) == 0 &&
               l.find("— читаю из data/builtin") != std::string::npos;
      });
      EXPECT_EQ(said, run == 0 ? 1 : 0);
    }
  }
}

// A level file far beyond any level is refused with its reason, which the loading veil shows, in
// place of the stand-in level; the built-in copy is still preferred when the pack's is the absurd one.
TEST_F(LoaderTest, AnAbsurdlyLargeLevelFileIsRefusedWithItsReason) {
  std::string enemies;
  for (size_t i = 0; i <= level_file::kMaxListEntries; ++i) enemies += (i ? "," : "") + std::string(R"({"x": 1})");
  std::string longTitle;
  for (size_t i = 0; i <= level_file::kMaxTitleChars; ++i) longTitle += "я";
  const std::string huge = R"({"title": "a", "pad": ")" + std::string(level_file::kMaxFileBytes, ' ') + R"("})";
  const struct {
    const char* name;
    std::string text;
    std::string reason;
  } cases[] = {
      {"enemies", R"({"enemies": [)" + enemies + "]}", "в списке «enemies» 1001 записей, а больше 1000 не бывает"},
      {"nested list", R"({"questions": [{"options": [)" + enemies + "]}]}",
       "в списке «options» 1001 записей, а больше 1000 не бывает"},
      {"title", R"({"title": ")" + longTitle + R"("})", "название уровня длиной 201 знаков, а больше 200 не бывает"},
      {"text", R"({"scrolls": [{"x": 1, "text": ")" + std::string(level_file::kMaxTextBytes + 1, 'a') + R"("}]})",
       "текст «text» длиной 16385 байт, а больше 16384 не бывает"},
      {"nesting", R"({"a": )" + std::string(40, '[') + std::string(40, ']') + "}",
       "списки вложены глубже 32 раз, а глубже не бывает"},
      {"file", huge, "файл уровня занимает " + std::to_string(huge.size()) + " байт, а больше 1048576 не бывает"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    assets = std::make_shared<engine::MemoryAssets>();  // texts are kept once read
    game_bundle::gameAssets = assets;
    assets->put("assets/levels/level4.json", c.text);
    auto& st = make(4);
    std::exception_ptr error;
    try {
      await(st.loadLevelJson());
    } catch (const level_file::LevelTooLarge&) {
      error = std::current_exception();
    }
    ASSERT_TRUE(error);
    EXPECT_FALSE(st.levelJson);
    EXPECT_EQ(GameEngineState::loadFailureTextFor(error),
              "Уровень не загрузился: " + c.reason + ". Нажмите «Выйти», чтобы вернуться на карту.");
  }
  EXPECT_EQ(GameEngineState::loadFailureTextFor(std::make_exception_ptr(std::runtime_error("x"))),
            GameEngineState::kLoadFailureText);

  auto pack = std::make_shared<AssetsWithBuiltins>();
  pack->put("assets/levels/level4.json", cases[0].text);
  pack->builtins->put("assets/levels/level4.json", std::string(R"({"theme": "rome"})"));
  game_bundle::gameAssets = pack;
  auto& st = make(4);
  await(st.loadLevelJson());
  EXPECT_EQ(st.levelTheme, "rome");
}

TEST_F(LoaderTest, SideLevelLoadsItsPortalTargetAndStaysInTheFolder) {
  assets->put("assets/levels/cave_side.json", std::string(R"({"theme": "rome"})"));
  auto& side = make(14, LevelType::normal, std::string("cave_side"));
  await(side.loadLevelJson());
  EXPECT_EQ(side.levelTheme, "rome");

  assets->put("secret.json", std::string(R"({"theme": "stolen"})"));
  for (const char* target : {"../../secret", "/etc/passwd", "a\\..\\..\\secret"}) {
    SCOPED_TRACE(target);
    lines.clear();
    auto& st = make(14, LevelType::normal, std::string(target));
    await(st.loadLevelJson());
    EXPECT_FALSE(st.levelJson);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("Level 14 JSON not found, using hardcoded: ", 0), 0u);
  }
}

// Memory assets whose level file answers only when the test releases it.
class GatedAssets : public engine::MemoryAssets {
 public:
  engine::Completer<void> gate;
  engine::Task<engine::Bytes> load(std::string key) override {
    if (key.rfind("assets/levels/", 0) == 0) co_await gate.task();
    co_return co_await MemoryAssets::load(key);
  }
};

TEST_F(LoaderTest, ADisposedScreenTakesNothing) {
  auto gated = std::make_shared<GatedAssets>();
  gated->put("assets/catalog/objects.json", std::string(R"({"g": [{"id": "a"}]})"));
  gated->put("assets/levels/level2.json", std::string(R"({"theme": "rome", "playerId": "p"})"));
  game_bundle::gameAssets = gated;
  auto& st = make(2);
  st.layoutPass(engine::Size{1280, 720});
  auto load = st.loadLevelJson();
  engine::loop().runUntilIdle();
  EXPECT_EQ(st.catalog.size(), 1u);
  st.dispose();
  gated->gate.complete();
  await(std::move(load));
  EXPECT_FALSE(st.levelJson);
  EXPECT_FALSE(st.playerId);
  EXPECT_FALSE(st.levelParsed);
}

// ---- boss question pool ----

std::string questionsFile(int count, int tag) {
  JsonValue qs = JsonValue::array();
  for (int i = 0; i < count; ++i)
    qs.push_back({{"text", "Q" + std::to_string(tag) + "." + std::to_string(i)}, {"options", {"a", "b", "c"}},
                  {"correct", i % 3}});
  return JsonValue{{"questions", qs}}.dump();
}

TEST_F(LoaderTest, BossPoolGathersTheChaptersOtherLevels) {
  for (int n = 1; n <= 4; ++n) assets->put("assets/levels/level" + std::to_string(n) + ".json", questionsFile(6, n));
  // Level 3's third question is broken: the file gives its first two only.
  assets->put("assets/levels/level3.json", std::string(R"({"questions": [
      {"text": "a", "options": ["x"], "correct": 0}, {"text": "b", "options": ["x", "y"], "correct": 1},
      {"text": "c", "options": "x", "correct": 0}, {"text": "d", "options": ["x"], "correct": 0}]})"));
  // Level 4's answer index points past its options: that question is left out.
  assets->put("assets/levels/level4.json", std::string(R"({"questions": [
      {"text": "a", "options": ["x"], "correct": 1}, {"text": "b", "options": ["x", "y"], "correct": -1},
      {"text": "c", "options": ["x", "y"], "correct": 1.7}]})"));
  assets->put("assets/levels/level5.json", questionsFile(3, 5));  // the boss level itself
  auto& st = make(5, LevelType::boss);
  await(st.loadBossQuestionPool());
  ASSERT_EQ(st.bossQuestionPool.size(), 6u + 6u + 2u + 1u);
  EXPECT_EQ(st.bossQuestionPool[0].text, "Q1.0");
  EXPECT_EQ(st.bossQuestionPool[12].text, "a");
  EXPECT_EQ(st.bossQuestionPool[14].text, "c");
  EXPECT_EQ(st.bossQuestionPool[14].correct, 1);
  for (const auto& q : st.bossQuestionPool) {
    EXPECT_GE(q.correct, 0);
    EXPECT_LT(q.correct, static_cast<int>(q.options.size()));
  }
}

TEST_F(LoaderTest, BossLevelDrawsTenQuestionsFromThePool) {
  for (int n = 1; n <= 4; ++n) assets->put("assets/levels/level" + std::to_string(n) + ".json", questionsFile(6, n));
  assets->put("assets/levels/level5.json", questionsFile(3, 5));
  auto& st = make(5, LevelType::boss);
  st.layoutPass(engine::Size{1280, 720});
  await(st.loadLevelJson());
  ASSERT_EQ(st.bossQuestionPool.size(), 24u);
  ASSERT_TRUE(st.levelParsed);
  ASSERT_EQ(st.questions.size(), 10u);
  std::set<std::string> texts;
  for (const auto& q : st.questions) texts.insert(q.text);
  EXPECT_EQ(texts.size(), 10u);
  for (const auto& t : texts) EXPECT_NE(t.rfind("Q5.", 0), 0u) << "the boss level's own question " << t;
}

TEST_F(LoaderTest, BossLevelWithoutPoolUsesItsOwnQuestions) {
  assets->put("assets/levels/level5.json", questionsFile(3, 5));
  auto& st = make(5, LevelType::boss);
  st.layoutPass(engine::Size{1280, 720});
  await(st.loadLevelJson());
  EXPECT_TRUE(st.bossQuestionPool.empty());
  ASSERT_EQ(st.questions.size(), 3u);
  EXPECT_EQ(st.questions[2].text, "Q5.2");
}

}  // namespace
}  // namespace orvanta
