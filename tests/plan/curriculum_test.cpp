// The curriculum plan that later chapters are written from must agree with what the game knows:
// the level catalogue, the theme words, the player characters, the highlight tables and portals.
#include <filesystem>
#include <fstream>
#include <set>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/data/level_data.h"
#include "app/screens/game_screen/fullscreen/fullscreen_image.h"
#include "tools/level_text.h"

namespace orvanta {
namespace {

using nlohmann::json;

const json& plan() {
  static const json doc = [] {
    std::ifstream in(std::string(ORVANTA_SOURCE_DIR) + "/content/curriculum.json");
    return json::parse(in);
  }();
  return doc;
}

// The chapter's map and time-scale tables, by chapter number.
const std::map<int, std::vector<std::string>> kMapSets = {
    {2, {"2_map", "2_map2"}}, {3, {"3_map_1", "3_map_2"}}, {4, {"4_map_1", "4_map_2"}}};
const std::map<int, std::string> kTimeSets = {{2, "2_time"}, {3, "3_time"}, {4, "4_time"}};

const std::set<std::string> kThemes = {"primal",      "egypt",     "greece",  "greece2", "greece3",
                                       "greece4",     "rome",      "mesopotamia", "phoenicia",
                                       "assyria",     "persia",    "india",   "china",   "knossos",
                                       "darkages"};
const std::set<std::string> kPlayers = {"player_primal", "player_egypt", "player_greek", "player_rome"};
const std::set<std::string> kEnemyKinds = {"soldier", "spearman", "archer", "beast", "harpy"};
const std::set<std::string> kPortals = {"portal_knossos", "portal_xerxes", "portal_darkages",
                                        "portal_carthage", "portal_myonnesus"};

TEST(Curriculum, PlansEveryLevelOfTheCatalogueWithItsChapterTypeAndTitle) {
  std::vector<const LevelInfo*> catalogue;
  std::map<int, int> chapterOf;
  int chapter = 0;
  for (const auto& c : level_data::gameChapters()) {
    ++chapter;
    for (const auto& level : c.levels) catalogue.push_back(&level), chapterOf[level.number] = chapter;
  }
  const json& levels = plan().at("levels");
  ASSERT_EQ(levels.size(), catalogue.size());
  for (size_t i = 0; i < levels.size(); ++i) {
    const json& l = levels[i];
    const LevelInfo& info = *catalogue[i];
    SCOPED_TRACE(info.number);
    EXPECT_EQ(l.at("number"), info.number);
    EXPECT_EQ(l.at("chapter"), chapterOf[info.number]);
    EXPECT_EQ(l.at("type") == "boss", info.type == LevelType::boss);
    EXPECT_EQ(!l.at("boss").is_null(), info.type == LevelType::boss);
    std::string title = l.at("title");
    EXPECT_FALSE(title.empty());
    // The built-in titles stay; the plan names the levels that have none.
    if (!info.title.empty()) {
      EXPECT_EQ(title, info.title);
    }
  }
}

TEST(Curriculum, ThemesCharactersEnemiesAndBossesAreOnesTheGameKnows) {
  auto check = [](const json& l) {
    EXPECT_TRUE(kThemes.count(l.at("theme"))) << l.at("theme");
    EXPECT_TRUE(kThemes.count(l.at("nearTheme"))) << l.at("nearTheme");
    EXPECT_TRUE(kPlayers.count(l.at("playerId"))) << l.at("playerId");
    EXPECT_FALSE(l.at("enemies").empty());
    for (const auto& kind : l.at("enemies")) EXPECT_TRUE(kEnemyKinds.count(kind)) << kind;
  };
  for (const auto& l : plan().at("levels")) {
    SCOPED_TRACE(l.at("number").dump());
    check(l);
    if (!l.at("boss").is_null()) {
      std::string type = l.at("boss").at("type");
      EXPECT_TRUE(type == "mammoth" || type == "sphinx") << type;
    }
  }
  for (const auto& s : plan().at("sideLevels")) {
    SCOPED_TRACE(s.at("file").dump());
    check(s);
  }
}

TEST(Curriculum, HighlightKeysHaveRowsInTheirChaptersTables) {
  for (const auto& l : plan().at("levels")) {
    int chapter = l.at("chapter");
    SCOPED_TRACE(l.at("number").dump());
    if (chapter == 1) {
      EXPECT_TRUE(l.at("highlightMap").empty());
      EXPECT_TRUE(l.at("highlightTimeline").empty());
      continue;
    }
    for (const std::string key : l.at("highlightMap")) {
      bool found = false;
      for (const auto& set : kMapSets.at(chapter)) found = found || game_screen::mapHighlightPoints(set).count(key);
      EXPECT_TRUE(found) << key;
    }
    for (const std::string key : l.at("highlightTimeline"))
      EXPECT_TRUE(game_screen::timelineHighlightRects(kTimeSets.at(chapter)).count(key)) << key;
  }
}

TEST(Curriculum, EveryPortalLeadsToItsOwnSideLevelAndBack) {
  std::map<std::string, json> sides;
  for (const auto& s : plan().at("sideLevels")) sides[s.at("file")] = s;
  EXPECT_TRUE(sides.count("level27a"));
  EXPECT_TRUE(sides.count("level43a"));
  std::set<std::string> reached;
  for (const auto& l : plan().at("levels")) {
    if (l.at("portal").is_null()) continue;
    const json& p = l.at("portal");
    SCOPED_TRACE(l.at("number").dump());
    EXPECT_TRUE(kPortals.count(p.at("id"))) << p.at("id");
    ASSERT_TRUE(sides.count(p.at("target"))) << p.at("target");
    const json& side = sides[p.at("target")];
    EXPECT_EQ(side.at("parent"), l.at("number"));
    EXPECT_EQ(side.at("portal"), p.at("id"));
    EXPECT_EQ(side.at("title"), p.at("label"));
    EXPECT_TRUE(reached.insert(p.at("target")).second);
  }
  EXPECT_EQ(reached.size(), sides.size()) << "a side level no portal leads to";
}

TEST(Curriculum, AboutTenTopicsALevelAndNoTopicTwice) {
  std::map<std::string, std::string> seen;
  auto take = [&](const json& l, const std::string& name) {
    EXPECT_GE(l.at("topics").size(), 8u) << name;
    EXPECT_LE(l.at("topics").size(), 12u) << name;
    for (const std::string topic : l.at("topics")) {
      auto [it, fresh] = seen.emplace(topic, name);
      EXPECT_TRUE(fresh) << "\"" << topic << "\" in " << name << " and " << it->second;
    }
  };
  for (const auto& l : plan().at("levels")) take(l, "level" + l.at("number").dump());
  for (const auto& s : plan().at("sideLevels")) take(s, s.at("file"));
}

// Each written level follows its plan: the planned title, one scroll a topic in the planned order,
// scrolls short enough to read and an exam of four-option questions, one a scroll in an ordinary level.
TEST(Curriculum, WrittenLevelsFollowThePlan) {
  std::map<std::string, json> planned;
  for (const auto& l : plan().at("levels")) planned["level" + l.at("number").dump()] = l;
  for (const auto& s : plan().at("sideLevels")) planned[s.at("file")] = s;
  namespace fs = std::filesystem;
  int written = 0;
  for (const auto& dir : fs::directory_iterator(fs::path(ORVANTA_SOURCE_DIR) / "content/levels")) {
    if (!fs::exists(dir.path() / "text.txt")) continue;
    std::string name = dir.path().filename().string();
    SCOPED_TRACE(name);
    ASSERT_TRUE(planned.count(name));
    const json& l = planned[name];
    auto text = level_text::parseFile(dir.path() / "text.txt");
    ++written;
    EXPECT_EQ(level_text::withoutStressMarks(text.title), l.at("title"));
    ASSERT_EQ(text.scrolls.size(), l.at("topics").size());
    for (size_t k = 0; k < text.scrolls.size(); ++k) {
      EXPECT_EQ(level_text::withoutStressMarks(text.scrolls[k].title), l.at("topics")[k]);
      std::istringstream words(text.scrolls[k].text);
      size_t count = std::distance(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>());
      EXPECT_GE(count, 30u) << text.scrolls[k].title;
      EXPECT_LE(count, 130u) << text.scrolls[k].title;
    }
    EXPECT_GE(text.questions.size(), 8u);
    // An ordinary level asks one question for each scroll; a boss level's exam is drawn from the
    // chapter's other levels, so its own questions only stand in when those cannot be read.
    if (l.at("type") != "boss") {
      EXPECT_EQ(text.questions.size(), text.scrolls.size());
    }
    for (const auto& q : text.questions) EXPECT_EQ(q.options.size(), 4u) << q.text;
  }
  EXPECT_GE(written, 5);
}

}  // namespace
}  // namespace orvanta
