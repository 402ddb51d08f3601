// Every chapter-1 level, as the curriculum plans it, finds its own pictures in the built-in assets:
// the game's sprite loader runs over the build's picture folder and every picture it asks for
// loads at its first, themed link (so nothing falls back to a plainer stand-in), every field the
// scene draws from is filled, and each planned enemy kind and the boss have every sheet their
// painter reads, split evenly into the catalogue's frame counts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/data/game_bundle.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "engine/assets.h"
#include "engine/image.h"
#include "tests/support/fixtures.h"

namespace orvanta {
namespace {

namespace fs = std::filesystem;

const fs::path kBuiltin = fs::path(ORVANTA_BUILD_DIR) / "data" / "builtin";
const std::string kImages = "assets/images/";

// The built-in folder, remembering which picture keys were asked and which of them were missing.
class WatchedBuiltin : public engine::BuiltinAssets {
 public:
  using BuiltinAssets::BuiltinAssets;
  std::vector<std::string> asked;
  std::set<std::string> missing;
  engine::Task<engine::Bytes> load(std::string key) override {
    asked.push_back(key);
    bool failed = false;
    engine::Bytes bytes;
    try {
      auto loading = BuiltinAssets::load(key);
      bytes = co_await loading;
    } catch (...) {
      failed = true;
    }
    if (failed) {
      missing.insert(key);
      throw engine::AssetNotFound(key);
    }
    co_return bytes;
  }
};

JsonValue readJson(const fs::path& path) {
  std::ifstream in(path);
  return JsonValue::parse(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Pictures a primal level asks for that belong to other heroes or plant families, or that the
// theme deliberately takes from the plain name.
bool foreignToPrimal(const std::string& key) {
  // The Roman hero's thrown spear.
  if (key == kImages + "player_rome_spear_throw.png") return true;
  // The primal exam dialog is the plain "exam" skin (the last row of the skin table).
  if (key == kImages + "exam_primal.png") return true;
  for (const char* family : {"papyrus/", "reed/", "oleandr/", "sugarcane/"})
    if (startsWith(key, kImages + family)) return true;
  return false;
}

// The sheet keys the painters read for a kind of actor, with the catalogue prop that counts the
// frames of each (empty: a single picture).
const std::map<std::string, std::vector<std::pair<std::string, std::string>>>& sheetsByKind() {
  static const std::map<std::string, std::vector<std::pair<std::string, std::string>>> table{
      {"soldier", {{"main", "frames"}}},
      {"harpy", {{"main", "frames"}}},
      {"beast", {{"main", "frames"}}},
      {"spearman", {{"idle", "idleFrames"}, {"throw", "throwFrames"}, {"spear", ""}}},
      {"archer", {{"wait", "idleFrames"}, {"shoot", "shootFrames"}, {"arrow", ""}}},
      {"mammoth",
       {{"main", "walkFrames"}, {"run", "runFrames"}, {"shot", "shotFrames"}, {"death", "deathFrames"}, {"axe", ""}}},
  };
  return table;
}

struct PlannedLevel {
  int number = 0;
  std::string theme, nearTheme, playerId;
  std::vector<std::string> kinds;
  std::optional<std::string> bossId;
};

std::vector<PlannedLevel> chapterOneLevels() {
  const JsonValue plan = readJson(fs::path(ORVANTA_SOURCE_DIR) / "content" / "curriculum.json");
  std::vector<PlannedLevel> out;
  for (const JsonValue& l : plan.at("levels")) {
    if (l.at("chapter").get<int>() != 1) continue;
    PlannedLevel p;
    p.number = l.at("number").get<int>();
    p.theme = l.at("theme").get<std::string>();
    p.nearTheme = l.value("nearTheme", p.theme);
    p.playerId = l.at("playerId").get<std::string>();
    for (const JsonValue& k : l.at("enemies")) p.kinds.push_back(k.get<std::string>());
    if (l.contains("boss") && l.at("boss").is_object()) p.bossId = l.at("boss").at("id").get<std::string>();
    out.push_back(p);
  }
  return out;
}

class PrimalPicturesTest : public testing::LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    assets = std::make_shared<WatchedBuiltin>(kBuiltin.string());
    game_bundle::gameAssets = assets;
  }
  void TearDown() override {
    engine::loop().runUntilIdle();
    state.reset();
    game_bundle::resetForTests();
    LoopTest::TearDown();
  }
  std::shared_ptr<WatchedBuiltin> assets;
  std::unique_ptr<GameEngineState> state;
};

// The catalogue's actor of a kind for a theme: the entry of that type whose id ends in the theme.
std::optional<std::string> actorOf(const Catalog& catalog, const std::string& kind, const std::string& theme) {
  for (const auto& [id, entry] : catalog)
    if (entry.type() == kind && id.size() > theme.size() && id.compare(id.size() - theme.size(), theme.size(), theme) == 0)
      return id;
  return std::nullopt;
}

TEST_F(PrimalPicturesTest, EveryChapterOneLevelFindsItsOwnPictures) {
  const std::vector<PlannedLevel> levels = chapterOneLevels();
  ASSERT_FALSE(levels.empty());
  for (const PlannedLevel& plan : levels) {
    SCOPED_TRACE("level " + std::to_string(plan.number));
    assets->asked.clear();
    assets->missing.clear();
    state = std::make_unique<GameEngineState>(GameEngine{LevelInfo{plan.number, "", LevelType::normal}, std::nullopt, 0});
    state->layoutPass(engine::Size{1280, 720});
    await(state->loadLevelJson());
    GameEngineState& g = *state;
    ASSERT_FALSE(g.catalog.empty());

    // The planned actors, as catalogue ids of the level's theme.
    std::map<std::string, std::string> actors;  // id -> kind
    for (const std::string& kind : plan.kinds) {
      auto id = actorOf(g.catalog, kind, plan.theme);
      ASSERT_TRUE(id) << "no " << kind << " of theme " << plan.theme << " in the catalogue";
      actors[*id] = kind;
    }
    if (plan.bossId) {
      ASSERT_TRUE(g.catalog.count(*plan.bossId)) << *plan.bossId;
      actors[*plan.bossId] = *g.catalog.at(*plan.bossId).type();
    }

    // A level whose file is not written yet is given the plan's themes, hero and actors.
    if (!g.levelJson) {
      g.levelTheme = plan.theme;
      g.bgNearTheme = plan.nearTheme;
      g.playerId = plan.playerId;
      JsonValue enemies = JsonValue::array();
      for (const auto& [id, kind] : actors) enemies.push_back(JsonValue{{"id", id}, {"type", kind}});
      g.levelJson = JsonValue{{"enemies", enemies}};
    }
    g.levelParsed = true;
    ASSERT_EQ(g.parallaxTheme(), plan.theme);
    ASSERT_EQ(g.plantTheme(), "primal");

    assets->asked.clear();
    assets->missing.clear();
    await(g.loadSprites());

    // Every picture asked loaded at once: no chain went on to a plainer name.
    for (const std::string& key : assets->missing) {
      if (startsWith(key, kImages)) {
        EXPECT_TRUE(foreignToPrimal(key)) << "not drawn: " << key;
      }
    }

    const struct {
      const char* name;
      const engine::ImageRef& picture;
    } fields[] = {
        {"run", g.runSheet},           {"jump", g.jumpSheet},         {"fall", g.fallSheet},
        {"stay", g.staySheet},         {"run away", g.runAwaySheet},  {"attack", g.attackSheet},
        {"scroll", g.scrollImage},     {"amulet", g.amuletImage},     {"platform", g.platformImage},
        {"moor", g.moorImage},         {"totem", g.totemImage},       {"stone", g.stoneImage},
        {"slope", g.stone32Image},     {"cave start", g.caveStartImage}, {"cave exit", g.caveExitImage},
        {"flag 1", g.flagImage1},      {"flag 2", g.flagImage2},      {"exam", g.examImage},
        {"pit stone 1", g.stone1Image}, {"pit stone 2", g.stone2Image}, {"pit stone 3", g.stone3Image},
        {"pit stone 4", g.stone4Image}, {"pit left", g.pitLeftImage}, {"pit right", g.pitRightImage},
        {"far", g.bgFarImage},         {"middle", g.bgMidImage},      {"middle fire", g.bgMidFireImage},
        {"near", g.bgNearImage},       {"ground strip", g.bgNear2Image}, {"sword", g.swordImage},
        {"spear", g.spearItemImage},   {"icon attack", g.iconAttack}, {"icon attack 2", g.iconAttack2},
        {"icon jump", g.iconJump},     {"icon no jump", g.iconNoJump}, {"mammoth", g.mammothImage},
        {"mammoth death", g.mammothDeathImage},
    };
    for (const auto& f : fields) EXPECT_TRUE(f.picture) << f.name;
    for (size_t k = 0; k < g.fernParts.size(); ++k) EXPECT_TRUE(g.fernParts[k]) << "fern part " << k + 1;
    EXPECT_EQ(g.stone32File, std::optional<std::string>("stone32_" + plan.nearTheme + ".png"));

    // Every sheet each actor's painter reads, whole frames of the catalogue's counts.
    for (const auto& [id, kind] : actors) {
      SCOPED_TRACE(id);
      ASSERT_TRUE(sheetsByKind().count(kind)) << kind;
      const JsonValue props = g.catalogProps(id);
      auto sheets = g.enemySheets.find(id);
      ASSERT_NE(sheets, g.enemySheets.end());
      for (const auto& [key, framesProp] : sheetsByKind().at(kind)) {
        auto picture = sheets->second.find(key);
        ASSERT_NE(picture, sheets->second.end()) << key;
        ASSERT_TRUE(picture->second) << key;
        if (framesProp.empty()) continue;
        ASSERT_TRUE(props.contains(framesProp)) << framesProp;
        const int frames = props.at(framesProp).get<int>();
        ASSERT_GT(frames, 0) << framesProp;
        EXPECT_EQ(picture->second->width() % frames, 0) << key << " in " << frames << " frames";
      }
    }
  }
}

// Nothing of a chapter-1 actor is cut off by its frame: the first and last columns and the top row
// of every frame of every sheet are clear, so no limb, club or trunk ends in a straight edge.
TEST_F(PrimalPicturesTest, ActorsStayInsideTheirFrames) {
  const JsonValue catalog = readJson(kBuiltin / "assets" / "catalog" / "objects.json");
  std::set<std::string> ids;
  for (const PlannedLevel& plan : chapterOneLevels()) {
    ids.insert(plan.playerId);
    if (plan.bossId) ids.insert(*plan.bossId);
  }
  const struct {
    const char* key;
    const char* framesProp;
  } playerSheets[] = {{"run", "runFrames"},   {"jump", "jumpFrames"},       {"fall", "fallFrames"},
                      {"stay", "stayFrames"}, {"runAway", "runAwayFrames"}, {"attack", "attackFrames"}};
  std::vector<std::pair<std::string, int>> sheets;  // file, frames
  for (const char* group : {"players", "enemies", "bosses"}) {
    for (const JsonValue& entry : catalog.at(group)) {
      const std::string id = entry.at("id").get<std::string>();
      const std::string kind = entry.at("type").get<std::string>();
      const bool primal = id.size() > 7 && id.compare(id.size() - 7, 7, "_primal") == 0;
      if (!ids.count(id) && !primal) continue;
      const JsonValue& props = entry.at("props");
      const JsonValue& textures = entry.at("textures");
      std::vector<std::pair<std::string, std::string>> keys;
      if (kind == "player")
        for (const auto& s : playerSheets) keys.emplace_back(s.key, s.framesProp);
      else if (sheetsByKind().count(kind))
        keys = sheetsByKind().at(kind);
      for (const auto& [key, framesProp] : keys) {
        if (framesProp.empty() || !textures.contains(key)) continue;
        sheets.emplace_back(textures.at(key).get<std::string>(), props.at(framesProp).get<int>());
      }
    }
  }
  ASSERT_FALSE(sheets.empty());
  for (const auto& [file, frames] : sheets) {
    SCOPED_TRACE(file);
    std::ifstream in(kBuiltin / "assets" / "images" / file, std::ios::binary);
    const engine::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const engine::ImageRef sheet = engine::decodePng(bytes, file);
    ASSERT_TRUE(sheet);
    const int fw = sheet->width() / frames, h = sheet->height();
    for (int f = 0; f < frames; ++f) {
      int touching = 0;
      for (int y = 0; y < h; ++y)
        for (int x : {f * fw, f * fw + fw - 1}) touching += sheet->pixel(x, y).alpha8() > 24;
      for (int x = f * fw; x < f * fw + fw; ++x) touching += sheet->pixel(x, 0).alpha8() > 24;
      EXPECT_EQ(touching, 0) << "frame " << f << " reaches its edge";
    }
  }
}

}  // namespace
}  // namespace orvanta
