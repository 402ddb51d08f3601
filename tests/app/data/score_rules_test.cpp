/*
 * Checks the points given for one enemy and the best score that a level allows, computed from JSON
 * texts held in memory. `computeAll` reads the file of each requested level, follows its portals
 * to further files, sums enemies and scrolls, and leaves the results in a static cache that
 * `percentOf` reads. That cache and `game_bundle::gameAssets` outlive a test, so the fixture
 * clears the one and swaps the other in and out. Texts must be put into the assets before the
 * awaited call.
 */
#include "app/data/score_rules.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/game_bundle.h"
#include "engine/assets.h"
#include "tests/support/fixtures.h"

namespace orvanta {
namespace {

// The type is matched exactly, so "Soldier" scores 0 like an unknown type. Riding lifts an archer
// from 5 to 10 but leaves a harpy at 10, and an invulnerable enemy scores 0 whatever its type.
TEST(ScoreRulesTest, PointsPerEnemyKind) {
  struct Case {
    std::optional<std::string> type;
    bool rides, invulnerable;
    int points;
  };
  const Case cases[] = {
      {"soldier", false, false, 1},  {"beast", false, false, 1},    {"spearman", false, false, 5},
      {"archer", false, false, 5},   {"archer", true, false, 10},   {"harpy", false, false, 10},
      {"harpy", true, false, 10},    {"mammoth", false, false, 100}, {"sphinx", false, false, 100},
      {"mammoth", false, true, 0},   {"archer", true, true, 0},     {"dragon", false, false, 0},
      {"Soldier", false, false, 0},  {"", false, false, 0},         {std::nullopt, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type.value_or("<none>"));
    std::optional<std::string_view> t;
    // The view stays empty for a missing type, which keeps that case apart from the empty string.
    if (c.type) t = *c.type;
    EXPECT_EQ(ScoreRules::forEnemy(t, c.rides, c.invulnerable), c.points);
  }
  EXPECT_EQ(ScoreRules::forEnemy("mammoth"), 100);
}

class LevelMaxScoreTest : public testing::LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    LevelMaxScore::cache.clear();
    assets = std::make_shared<engine::MemoryAssets>();
    saved = game_bundle::gameAssets;
    // Both pointers share one object: `assets` keeps the concrete type so that tests can call
    // `put`, while the code under test reads through the general interface.
    game_bundle::gameAssets = assets;
  }
  void TearDown() override {
    game_bundle::gameAssets = saved;
    LevelMaxScore::cache.clear();
    LoopTest::TearDown();
  }
  void level(const std::string& name, const std::string& json) { assets->put("assets/levels/" + name + ".json", json); }
  void catalog(const std::string& json) { assets->put("assets/catalog/objects.json", json); }

  std::shared_ptr<engine::MemoryAssets> assets;
  std::shared_ptr<engine::AssetSource> saved;
};

// The two archers differ in `rides`: boolean true makes the rider worth 10, the string "true"
// leaves the foot archer at 5. The bare string and the entry without an id must not cost the
// entries before them.
const char* kCatalog = R"({
  "players": [{"id": "hero", "type": "player"}],
  "enemies": [
    {"id": "rider", "type": "archer", "props": {"rides": true}},
    {"id": "foot_archer", "type": "archer", "props": {"rides": "true"}},
    {"id": "ghost", "type": "harpy", "props": {"invulnerable": true}},
    {"id": "wolf", "type": "beast"},
    {"id": "boss_mamont", "type": "mammoth"},
    "not an entry",
    {"type": "harpy"}
  ],
  "version": 3
})";

TEST_F(LevelMaxScoreTest, BestScoresFromLevelFiles) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> levels;  // file name -> text
    bool withCatalog;
    std::map<int, int> best;
  };
  // Expected values are five times the raw sum, in which a scroll entry is worth 20 whatever it
  // contains. The first row gives 3 × 1 + 10 + 2 × 20 = 53, times 5 = 265. The ghost scores 0 even
  // as a "soldier", so catalogue flags hold when a level overrides the type. Levels 1 and 2 in the
  // portal row both reach 155, so files visited for one level are counted afresh for the next.
  const std::vector<Case> cases = {
      {"3 soldiers, a riding archer, 2 scrolls",
       {{"level1", R"({"enemies":[{"type":"soldier"},{"type":"soldier"},{"type":"soldier"},{"id":"rider"}],
                       "scrolls":[{"id":"a"},{}]})"}},
       true, {{1, 265}}},
      {"the item's own type wins over the catalogue's; unknown id without type scores nothing",
       {{"level1", R"({"enemies":[{"id":"wolf","type":"spearman"},{"id":"nobody"},{"id":"wolf"},
                       {"id":"ghost","type":"soldier"},{"id":"foot_archer"},{"id":"boss_mamont"},7,null]})"}},
       true, {{1, 5 * (5 + 0 + 1 + 0 + 5 + 100)}}},
      {"a portal cycle counts each file once; two portals to one side level count it once",
       {{"level1", R"({"scrolls":[1],"portals":[{"target":"side_a"},{"target":"side_a"},{"target":"side_b"}]})"},
        {"side_a", R"({"enemies":[{"type":"harpy"}],"portals":[{"target":"level1"},{"target":"side_a"}]})"},
        {"side_b", R"({"enemies":[{"type":"soldier"}],"portals":[{"target":"side_a"}]})"},
        {"level2", R"({"portals":[{"target":"side_a"}]})"}},
       true, {{1, 5 * (20 + 10 + 1)}, {2, 5 * (10 + 20 + 1)}}},  // level2 reaches level1 through side_a
      {"missing, broken and non-object files count 0, also as portal targets",
       {{"level1", R"({"scrolls":[1,2],"portals":[{"target":"gone"},{"target":"broken"},{"target":"list"},
                       {"target":7},{"id":"no_target"},"x"]})"},
        {"broken", R"({"scrolls":[1)"},
        {"list", R"([{"scrolls":[1]}])"},
        {"level3", "not json"}},
       true, {{1, 5 * 40}, {2, 0}, {3, 0}}},
      {"portal targets may not leave the levels folder",
       {{"level1", R"({"portals":[{"target":"../secret"},{"target":"/abs"},{"target":"a//b"}]})"},
        {"../secret", R"({"scrolls":[1]})"}},
       true, {{1, 0}}},
      {"without a catalogue enemies score by their written type alone",
       {{"level1", R"({"enemies":[{"id":"rider"},{"type":"archer","id":"rider"},{"type":"mammoth"}]})"}},
       false, {{1, 5 * (0 + 5 + 100)}}},
      {"absent or null lists are empty",
       {{"level1", R"({"enemies":null,"title":"x"})"}},
       true, {{1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rows reuse level number 1, and a filled cache would answer with the previous row's result.
    LevelMaxScore::cache.clear();
    // New assets keep files of an earlier row from turning up as portal targets; the global
    // pointer has to follow.
    assets = std::make_shared<engine::MemoryAssets>();
    game_bundle::gameAssets = assets;
    if (c.withCatalog) catalog(kCatalog);
    for (const auto& [name, text] : c.levels) level(name, text);
    std::vector<int> numbers;
    // The numbers come from the expected map, so a level without a file, such as level 2 in the
    // fourth row, is still requested and has to come back as 0.
    for (const auto& [n, _] : c.best) numbers.push_back(n);
    EXPECT_EQ(await(LevelMaxScore::computeAll(numbers)), c.best);
    EXPECT_EQ(LevelMaxScore::cache, c.best);
  }
}

TEST_F(LevelMaxScoreTest, CatalogueReading) {
  struct Case {
    const char* what;
    std::string catalogText;
    std::string enemyId;
    int points;  // raw points of one enemy with that id and no type of its own
  };
  // In the first row key order would read "alpha" before "zeta" and leave x a soldier worth 1;
  // file order reads "alpha" last and gives the harpy's 10. An id lost from the catalogue shows up
  // as 0 points, since the probe level writes no type.
  const Case cases[] = {
      {"a later entry with the same id wins (file order, not key order)",
       R"({"zeta":[{"id":"x","type":"soldier"}],"alpha":[{"id":"x","type":"harpy"}]})", "x", 10},
      {"entries before a damaged one are kept",
       R"({"enemies":[{"id":"a","type":"harpy"},{"id":"b","type":5},{"id":"c","type":"mammoth"}]})", "a", 10},
      {"entries after a damaged one are lost",
       R"({"enemies":[{"id":"a","type":"harpy"},{"id":"b","props":[]},{"id":"c","type":"mammoth"}]})", "c", 0},
      {"malformed catalogue gives no entries", R"({"enemies":[{"id":"a","type":"harpy"})", "a", 0},
      {"a catalogue that is not an object gives no entries", R"([{"id":"a","type":"harpy"}])", "a", 0},
      {"flags count only as boolean true", R"({"e":[{"id":"a","type":"archer","props":{"rides":1}}]})", "a", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same paths get new text in each row, so text read earlier is dropped before it is read
    // again.
    assets->clearTextCache();
    catalog(c.catalogText);
    const auto entries = await(LevelMaxScore::loadEnemyCatalog());
    // The set holds the files already counted, so it starts empty for each row; "probe" would
    // otherwise count as visited.
    std::set<std::string> visited;
    level("probe", R"({"enemies":[{"id":")" + c.enemyId + R"("}]})");
    assets->clearTextCache();
    // `rawOf` works below the factor of five, so a harpy gives 10 here and not 50.
    EXPECT_EQ(await(LevelMaxScore::rawOf("probe", entries, visited)), c.points);
  }
}

// A missing or unparsable file counts 0, but a readable level with a member of the wrong type
// makes the whole computation fail.
TEST_F(LevelMaxScoreTest, WronglyTypedMembersFailAndLeaveTheCacheEmpty) {
  const char* cases[] = {
      R"({"enemies":{}})",
      R"({"enemies":[{"id":5}]})",
      R"({"enemies":[{"type":["soldier"]}]})",
      R"({"scrolls":"three"})",
      R"({"portals":{"target":"side"}})",
      R"({"portals":[{"target":"side"}]})",  // the side level itself is faulty
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    assets = std::make_shared<engine::MemoryAssets>();
    game_bundle::gameAssets = assets;
    level("level2", R"({"scrolls":[1]})");
    level("level1", text);
    level("side", R"({"enemies":[{"type":1}]})");
    // Level 2 is valid and comes first in the request, so the empty cache shows that no partial
    // result is stored when level 1 fails.
    EXPECT_THROW(await(LevelMaxScore::computeAll({2, 1})), std::runtime_error);
    EXPECT_TRUE(LevelMaxScore::cache.empty());
  }
}

TEST_F(LevelMaxScoreTest, CacheIsFilledOnceAndReused) {
  level("level1", R"({"scrolls":[1]})");
  EXPECT_EQ(await(LevelMaxScore::computeAll({1})), (std::map<int, int>{{1, 100}}));
  level("level1", R"({"scrolls":[1,2,3]})");
  assets->clearTextCache();
  // The new text would give 300, and level 2 is asked for as well, yet the answer is the old map:
  // once the cache has content it is returned as it stands.
  EXPECT_EQ(await(LevelMaxScore::computeAll({1, 2})), (std::map<int, int>{{1, 100}}));
}

// With a best of 200, a score of 29 is 14.5 % and gives 15, where rounding halves to even would
// give 14. Scores below 0 or above the best clamp to 0 and 100, and the largest int must not
// overflow on the way. A best of 0 (level 3) and an unknown level (6) have no percentage.
TEST_F(LevelMaxScoreTest, PercentOfRoundsHalvesUpAndClamps) {
  EXPECT_EQ(LevelMaxScore::percentOf(1, 10), std::nullopt);  // nothing computed yet
  LevelMaxScore::cache = {{1, 200}, {2, 3}, {3, 0}, {4, 265}, {5, 1}};
  struct Case {
    int level, score;
    std::optional<int> percent;
  };
  const Case cases[] = {
      {1, 0, 0},     {1, 1, 1},     {1, 29, 15},   {1, 31, 16},   {1, 3, 2},    {1, 199, 100}, {1, 198, 99},
      {1, 200, 100}, {1, 900, 100}, {1, -7, 0},    {2, 1, 33},    {2, 2, 67},   {4, 265, 100}, {4, 132, 50},
      {5, 1, 100},   {5, 0, 0},     {1, 2147483647, 100},
      {3, 5, std::nullopt},        {6, 5, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + ": " + std::to_string(c.score));
    EXPECT_EQ(LevelMaxScore::percentOf(c.level, c.score), c.percent);
  }
}

}  // namespace
}  // namespace orvanta
