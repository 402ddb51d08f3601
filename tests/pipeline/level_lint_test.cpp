// The level lint against a small sound level and a table of broken copies of it: each fault must
// be reported with the level, the item and what is wrong.
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/data/level_data.h"
#include "app/screens/game_screen/model/objects_catalog.h"
#include "tools/level_lint.h"

namespace orvanta {
namespace {

using level_lint::Content;
using level_lint::Finding;

const char* kCatalogue = R"({
  "players": [{"id": "player_primal", "type": "player",
               "textures": {"run": "1_run.png", "jump": "1_jump.png", "fall": "1_fall_m.png",
                            "stay": "1_stay.png", "runAway": "1_run_away.png"}}],
  "enemies": [{"id": "wolf", "type": "beast", "textures": {"main": "wolf.png"}},
              {"id": "thrower", "type": "spearman", "textures": {"idle": "thrower_idle.png", "spear": "thrower_spear.png"}}],
  "bosses": [{"id": "boss_mamont", "type": "mammoth", "textures": {"main": "mamont.png", "death": "mamont_death.png"}}],
  "buildings": [{"id": "cave_start", "type": "building", "textures": {"main": "cave_start.png"}},
                {"id": "cave_exit", "type": "building", "textures": {"main": "cave_exit.png"}}],
  "flags": [{"id": "flag_finish", "type": "flag", "textures": {"main": "flag1_primal.png"}, "props": {"role": "finish"}},
            {"id": "flag_exam", "type": "flag", "textures": {"main": "flag2_primal.png"}, "props": {"role": "exam"}}],
  "trees": [{"id": "tree_1", "type": "tree", "textures": {"main": "tree_1.png"}}],
  "stones": [{"id": "stone_1", "type": "stone", "textures": {"main": "stone_1.png"}}]
})";

const char* kLevel = R"({
  "title": "Первые земледельцы", "paragraph": "Как люди научились выращивать хлеб.",
  "theme": "primal", "playerId": "player_primal", "scrollsTotal": 2,
  "caveStartFire": {"count": 8, "cycle": 1.1, "colorOuter": "#FF7A1A", "anchors": [{"x": 112, "y": 432}]},
  "flags": [{"id": "flag_finish", "x": 3000}, {"id": "flag_exam", "x": 3200}],
  "questions": [{"text": "Что сеяли первые земледельцы?", "options": ["Пшеницу", "Картофель", "Кукурузу", "Рис"], "correct": 0}],
  "platforms": [{"x": 0, "w": 4000, "h": 200, "color": "7A5A34", "isGround": true},
                {"x": 500, "y": -100, "w": 150, "h": 26, "color": "8B6914"}],
  "enemies": [{"id": "wolf", "x": 900, "label": "Волк"}],
  "scrolls": [{"id": "2-1", "x": 400, "title": "Серп", "text": "Серпом жали колосья.", "voice": "sounds/scrolls/l2_s1.mp3"},
              {"id": "2-2", "x": 800, "title": "Мотыга", "text": "Мотыгой рыхлили землю.", "voice": "sounds/scrolls/l2_s2.mp3",
               "image": "assets/images/scrolls/hoe.png"}],
  "artifacts": [{"x": 1200, "label": "Амулет"}],
  "obstacles": [{"type": "pit", "x": 1500, "w": 200, "h": 300, "label": "Яма"},
                {"type": "moor", "x": 2000, "w": 440, "h": 60, "label": "Болото"},
                {"type": "totem", "x": 2600, "label": "Тотем"}],
  "trees": [{"id": "tree_1", "x": 300}],
  "decorStones": [{"id": "stone_1", "x": 350}],
  "ferns": [{"x": 700}]
})";

std::set<std::string> soundAssets() {
  std::set<std::string> keys;
  for (const char* f : {"1_run.png", "1_jump.png", "1_fall_m.png", "1_stay.png", "1_run_away.png", "wolf.png",
                        "thrower_idle.png", "thrower_spear.png", "mamont.png", "mamont_death.png", "cave_start.png",
                        "cave_exit.png", "flag1_primal.png", "flag2_primal.png", "tree_1.png", "stone_1.png",
                        "bg_far_primal.png", "bg_mid_primal.png", "bg_near_primal.png", "scroll_primal.png",
                        "1_moor_primal.png", "1_totem.png", "yama_left_primal.png", "yama_right_primal.png",
                        "platform_primal.png", "1_amulet.png", "scrolls/hoe.png", "fern/part1.png", "fern/part2.png",
                        "fern/part3.png", "fern/part4.png", "fern/part5.png", "fern/fern.json"})
    keys.insert(std::string("assets/images/") + f);
  keys.insert("assets/sounds/scrolls/l2_s1.mp3");
  keys.insert("assets/sounds/scrolls/l2_s2.mp3");
  keys.insert("assets/levels/level27a.json");
  return keys;
}

struct Fixture {
  std::string name = "level2";
  JsonValue level = JsonValue::parse(kLevel);
  std::set<std::string> assets = soundAssets();
};

std::vector<Finding> lint(const Fixture& f, const std::string& text) {
  Content content;
  content.catalog = objects_catalog::parse(kCatalogue);
  content.exists = [&f](const std::string& key) { return f.assets.count(key) > 0; };
  return level_lint::lintLevel(f.name, text, content);
}

std::string all(const std::vector<Finding>& found) {
  std::string s;
  for (const Finding& f : found) s += level_lint::describe(f) + "\n";
  return s;
}

TEST(LevelLint, TheSoundFixtureHasNoFindings) {
  Fixture f;
  const auto found = lint(f, f.level.dump());
  EXPECT_TRUE(found.empty()) << all(found);
}

struct Broken {
  const char* what;
  std::function<void(Fixture&)> breakIt;
  const char* expected;  // part of the message that must be reported
};

class BrokenLevel : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenLevel, IsReportedWithLevelItemAndProblem) {
  SCOPED_TRACE(GetParam().what);
  Fixture f;
  GetParam().breakIt(f);
  const auto found = lint(f, f.level.dump());
  EXPECT_NE(all(found).find(GetParam().expected), std::string::npos)
      << "expected \"" << GetParam().expected << "\" among:\n" << all(found);
}

void erase(JsonValue& j, const char* key) { j.erase(key); }

const Broken kBroken[] = {
    {"required item key missing", [](Fixture& f) { erase(f.level["enemies"][0], "x"); },
     "level2 enemies[0] \"wolf\": \"x\" is missing"},
    {"item key of the wrong type", [](Fixture& f) { f.level["platforms"][1]["w"] = "150"; },
     "platforms[1]: \"w\" must be a number, not \"150\""},
    {"misspelt top key", [](Fixture& f) { f.level["platfroms"] = JsonValue::array(); }, "unknown key \"platfroms\""},
    {"misspelt item key", [](Fixture& f) { f.level["scrolls"][0]["voise"] = "x"; }, "unknown key \"voise\""},
    {"title missing", [](Fixture& f) { erase(f.level, "title"); }, "level2: \"title\" is missing"},
    {"whole number written as decimal", [](Fixture& f) { f.level["questions"][0]["correct"] = 1.5; },
     "\"correct\" must be a whole number"},
    {"list that is not a list", [](Fixture& f) { f.level["ferns"] = JsonValue::object(); }, "level2 ferns: must be a list"},
    {"item that is not an object", [](Fixture& f) { f.level["trees"].push_back(5); }, "trees[1]: must be an object"},
    {"regular enemy without label", [](Fixture& f) { erase(f.level["enemies"][0], "label"); },
     "enemies[0] \"wolf\": \"label\" is missing"},
    {"unknown enemy kind", [](Fixture& f) { f.level["enemies"].push_back({{"type", "dragon"}, {"x", 5}, {"label", "Д"}}); },
     "unknown enemy kind \"dragon\""},
    {"platform colour not hex", [](Fixture& f) { f.level["platforms"][1]["color"] = "brown"; },
     "\"color\" must be hex digits"},
    {"emitter that is not an object", [](Fixture& f) { f.level["bgFarFire"] = 7; }, "bgFarFire: must be an object"},
    {"emitter colour unreadable", [](Fixture& f) { f.level["caveStartFire"]["colorInner"] = "#orange"; },
     "caveStartFire: \"colorInner\" is not a colour"},
    {"emitter anchor without y", [](Fixture& f) { f.level["caveStartFire"]["anchors"][0].erase("y"); },
     "caveStartFire: anchors[0] must be an object"},
    {"unknown theme word", [](Fixture& f) { f.level["theme"] = "atlantis"; }, "unknown theme word \"atlantis\""},
    {"scroll id used twice", [](Fixture& f) { f.level["scrolls"][1]["id"] = "2-1"; },
     "scrolls[1] \"2-1\": scroll id \"2-1\" is used twice"},
    {"enemy id not in the catalogue", [](Fixture& f) { f.level["enemies"][0]["id"] = "wolf_grey"; },
     "catalogue id \"wolf_grey\" is not in the catalogue"},
    {"flag id of another kind", [](Fixture& f) { f.level["flags"][0]["id"] = "tree_1"; },
     "flags[0] \"tree_1\": catalogue id \"tree_1\" is of type \"tree\", not a flag"},
    {"player id not in the catalogue", [](Fixture& f) { f.level["playerId"] = "player_greek"; },
     "playerId: catalogue id \"player_greek\" is not in the catalogue"},
    {"start building not in the catalogue", [](Fixture& f) { f.level["caveStart"] = "hut"; },
     "caveStart: catalogue id \"hut\" is not in the catalogue"},
    {"scroll without voice", [](Fixture& f) { f.level["scrolls"][0]["voice"] = "  "; },
     "scrolls[0] \"2-1\": the scroll has no voice"},
    {"voice file not built", [](Fixture& f) { f.assets.erase("assets/sounds/scrolls/l2_s2.mp3"); },
     "the voice \"assets/sounds/scrolls/l2_s2.mp3\" is not in the content"},
    {"voice leaving the asset folder", [](Fixture& f) { f.level["scrolls"][0]["voice"] = "../secret.mp3"; },
     "leaves the asset folder"},
    {"scroll picture missing", [](Fixture& f) { f.assets.erase("assets/images/scrolls/hoe.png"); },
     "the picture \"assets/images/scrolls/hoe.png\" is not in the content"},
    {"scroll without text", [](Fixture& f) { f.level["scrolls"][0]["text"] = ""; }, "the scroll has no text"},
    {"scroll count off", [](Fixture& f) { f.level["scrollsTotal"] = 10; },
     "scrollsTotal: is 10 but the level has 2 scrolls"},
    {"answer outside its options", [](Fixture& f) { f.level["questions"][0]["correct"] = 4; },
     "questions[0]: the answer 4 is not one of its 4 options"},
    {"negative answer", [](Fixture& f) { f.level["questions"][0]["correct"] = -1; }, "the answer -1 is not one"},
    {"option given twice", [](Fixture& f) { f.level["questions"][0]["options"][1] = "Пшеницу"; },
     "option \"Пшеницу\" is given twice"},
    {"highlight in a chapter without maps", [](Fixture& f) { f.level["highlightMap"] = {"egypt"}; },
     "highlightMap: \"egypt\" is never shown"},
    {"map key not in its table",
     [](Fixture& f) {
       f.name = "level6";
       f.level["highlightMap"] = {"egypt", "athens"};
     },
     "level6 highlightMap: \"athens\" is not a place of the map 2_map"},
    {"period not in its table",
     [](Fixture& f) {
       f.name = "level6";
       f.level["highlightTimeline"] = {"romanEmpire"};
     },
     "\"romanEmpire\" is not a period of the time scale 2_time"},
    {"title too long for the bar",
     [](Fixture& f) {
       f.level["title"] = "Первобытные земледельцы и скотоводы на берегах великих рек древнего мира";
     },
     "level2 title: \"2. Первобытные земледельцы и скотоводы"},
    {"boss level without a boss", [](Fixture& f) { f.name = "level5"; },
     "level5 enemies: a boss level without a boss"},
    {"boss sheet missing",
     [](Fixture& f) {
       f.name = "level5";
       f.level["enemies"].push_back({{"type", "mammoth"}, {"x", 2800}});
       f.assets.erase("assets/images/mamont_death.png");
     },
     "picture \"death\" of \"boss_mamont\" \"assets/images/mamont_death.png\" is not in the content"},
    {"enemy sheet missing",
     [](Fixture& f) {
       f.level["enemies"].push_back({{"id", "thrower"}, {"x", 1900}, {"label", "Метатель"}});
       f.assets.erase("assets/images/thrower_spear.png");
     },
     "enemies[1] \"thrower\": picture \"spear\" of \"thrower\""},
    {"portal to another level's side level",
     [](Fixture& f) { f.level["portals"] = {{{"id", "portal_knossos"}, {"x", 100}, {"target", "level27a"}}}; },
     "target \"level27a\" is not a side level of level 2"},
    {"far layer through no link of its chain", [](Fixture& f) { f.assets.erase("assets/images/bg_far_primal.png"); },
     "bgFar: the bg_far layer: none of assets/images/bg_far_primal.png exists"},
    {"own near layer missing (it has no fall-back)",
     [](Fixture& f) { f.level["bgNear"] = "bg_near_cave.png"; },
     "bgNear: the bg_near layer: none of assets/images/bg_near_cave.png exists"},
    {"bog picture in no theme",
     [](Fixture& f) { f.assets.erase("assets/images/1_moor_primal.png"); },
     "the bog picture: none of assets/images/1_moor_primal.png, assets/images/1_moor.png exists"},
    {"near theme without its near layer", [](Fixture& f) { f.level["bgNearTheme"] = "egypt"; },
     "bgNearTheme: the bg_near layer: none of assets/images/bg_near_egypt.png exists"},
    {"plant part missing", [](Fixture& f) { f.assets.erase("assets/images/fern/part3.png"); },
     "ferns: the primal plant part \"assets/images/fern/part3.png\""},
    {"tree picture missing", [](Fixture& f) { f.assets.erase("assets/images/tree_1.png"); },
     "trees[0] \"tree_1\": the picture of \"tree_1\""},
    {"artefact picture missing", [](Fixture& f) { f.assets.erase("assets/images/1_amulet.png"); },
     "artifacts[0] \"Амулет\": the artefact picture"},
    {"player sheet through no link", [](Fixture& f) { f.assets.erase("assets/images/1_stay.png"); },
     "the player's standing sheet: none of assets/images/1_stay.png, assets/images/1_stay_primal.png"},
    {"file name of no level", [](Fixture& f) { f.name = "bonus"; }, "bonus: the file name is not level"},
    {"level the catalogue lacks", [](Fixture& f) { f.name = "level99"; }, "the level catalogue has no level 99"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BrokenLevel, ::testing::ValuesIn(kBroken));

TEST(LevelLint, ThemeChainsTakeTheirPlainerLinks) {
  Fixture f;
  // The plain names are later links of the same chains: the level still resolves every picture.
  for (const char* themed : {"scroll_primal.png", "1_moor_primal.png", "platform_primal.png"}) {
    f.assets.erase(std::string("assets/images/") + themed);
    std::string plain = themed;
    plain.erase(plain.find("_primal"), 7);
    f.assets.insert("assets/images/" + plain);
  }
  // Pit stones stand in for missing pit edges.
  f.assets.erase("assets/images/yama_left_primal.png");
  f.assets.erase("assets/images/yama_right_primal.png");
  f.assets.insert("assets/images/stone_1.png");
  const auto found = lint(f, f.level.dump());
  EXPECT_TRUE(found.empty()) << all(found);
}

TEST(LevelLint, TextThatIsNoLevelObject) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {{"{\"title\": ", "level2: not valid JSON"}, {"[1, 2]", "level2: the file is not a JSON object"}};
  for (const auto& c : cases) {
    Fixture f;
    EXPECT_NE(all(lint(f, c.text)).find(c.expected), std::string::npos) << c.text;
  }
}

TEST(LevelLint, ScrollIdsAreUniqueAcrossLevels) {
  const auto found = level_lint::lintAcross({{"level1", R"({"scrolls": [{"id": "1-1"}, {"id": "1-2"}]})"},
                                             {"level2", R"({"scrolls": [{"id": "2-1"}, {"id": "1-2"}]})"}});
  ASSERT_EQ(all(found), "level2 scrolls \"1-2\": scroll id also used by level1 (progress would count one scroll for both)\n");
}

// A boss exam is drawn from its chapter's ordinary levels: built beside too few of their
// questions, the boss level is named; other chapters and enough questions pass.
TEST(LevelLint, BossExamNeedsTenQuestionsFromItsChapter) {
  auto asking = [](int n) {
    std::string list;
    for (int i = 0; i < n; ++i)
      list += std::string(i ? ", " : "") + R"({"text": "q", "options": ["a", "b"], "correct": 0})";
    return R"({"questions": [)" + list + "]}";
  };
  const struct {
    std::vector<std::pair<std::string, std::string>> files;
    std::string expected;
  } cases[] = {
      {{{"level1", asking(4)}, {"level2", asking(3)}, {"level5", asking(10)}, {"level6", asking(10)}},
       "level5 questions: the boss exam draws ten questions from the chapter's ordinary levels, which hold only 7: "
       "a boss level's own questions are never asked, so every must-know topic belongs in an ordinary level's "
       "scrolls and exam\n"},
      {{{"level1", asking(4)}, {"level4", asking(6)}, {"level5", asking(0)}}, ""},
      {{{"level1", asking(1)}, {"level2", asking(1)}}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(all(level_lint::lintAcross(c.files)), c.expected);
}

// The game's own titles must pass the same measure; a longer title shrinks more.
TEST(LevelLint, BuiltInTitlesFitTheBar) {
  for (const ChapterInfo& chapter : level_data::gameChapters())
    for (const LevelInfo& l : chapter.levels) {
      if (l.title.empty()) continue;
      EXPECT_GE(level_lint::hudTitleScale(l.number, l.title), level_lint::kMinTitleScale) << l.title;
    }
  EXPECT_LT(level_lint::hudTitleScale(2, "Очень длинное название уровня о жизни древних людей"),
            level_lint::hudTitleScale(2, "Охота"));
}

}  // namespace
}  // namespace orvanta
