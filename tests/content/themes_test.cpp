// Every theme the build draws pictures for (the curriculum's themes whose far backdrop is built):
// for each level the curriculum plans in such a theme the game's sprite loader runs over the
// build's picture folder and every picture it asks for loads at its first, themed link (so nothing
// falls back to a plainer stand-in), every field the scene draws from is filled, and each planned
// actor has every sheet its painter reads, split evenly into the catalogue's frame counts. The
// backdrops tile without a seam, the pictures keep their contracts (moor sizes, plain writing
// areas), and every picture a level picture set draws is asked for by some level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/contracts/picture_contracts.h"
#include "app/data/game_bundle.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/model/texture_chains.h"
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

engine::ImageRef picture(const std::string& file) {
  std::ifstream in(kBuiltin / kImages / file, std::ios::binary);
  if (!in) return nullptr;
  const engine::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return engine::decodePng(bytes, file);
}

// A side level of the plan counts once the build has made its level file.
bool sideLevelBuilt(const JsonValue& side) {
  return fs::exists(kBuiltin / "assets" / "levels" / (side.at("file").get<std::string>() + ".json"));
}

// The curriculum's themes whose pictures the build draws: those with their far backdrop.
std::set<std::string> builtThemes() {
  std::set<std::string> themes;
  const JsonValue plan = readJson(fs::path(ORVANTA_SOURCE_DIR) / "content" / "curriculum.json");
  std::vector<JsonValue> levels(plan.at("levels").begin(), plan.at("levels").end());
  for (const JsonValue& side : plan.value("sideLevels", JsonValue::array()))
    if (sideLevelBuilt(side)) levels.push_back(side);
  for (const JsonValue& l : levels) {
    const std::string theme = l.at("theme").get<std::string>();
    if (fs::exists(kBuiltin / kImages / ("bg_far_" + theme + ".png"))) themes.insert(theme);
  }
  return themes;
}

// Pictures a level asks for that belong to other heroes or plant families, or that its theme
// deliberately takes from the plain name.
bool foreignTo(const std::string& key, const std::string& theme, const std::string& playerId,
               const std::string& plantFolder) {
  const std::string name = key.substr(kImages.size());
  // Another hero's thrown spear.
  const std::string throwSheet = "_spear_throw.png";
  if (startsWith(name, "player_") && name.size() > throwSheet.size() &&
      name.compare(name.size() - throwSheet.size(), throwSheet.size(), throwSheet) == 0 &&
      name != playerId + throwSheet)
    return true;
  // A theme without an exam skin of its own writes on the plain one (the contracts list the own).
  if (name == "exam_" + theme + ".png" && &contracts::examSkin("exam_" + theme) == &contracts::kPlainExamSkin)
    return true;
  // The backdrop's fire is drawn only where a theme has one.
  if (name == "bg_mid_" + theme + "_fire.png") return true;
  for (const contracts::PlantRig& plant : contracts::kPlantRigs)
    if (plant.folder != plantFolder && startsWith(name, std::string(plant.folder) + "/")) return true;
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
      // A fire thrower's fire is drawn as flame, so it has no thrown picture.
      {"sphinx", {{"main", "walkFrames"}, {"run", "runFrames"}, {"shot", "shotFrames"}, {"death", "deathFrames"}}},
  };
  return table;
}

struct PlannedLevel {
  int number = 0;
  std::optional<std::string> levelFile;  // a side level's file
  std::string theme, nearTheme, playerId;
  std::vector<std::string> kinds;
  std::optional<std::string> bossId;
};

// The planned levels of the themes the build draws, with the side levels the build has made; a
// level whose near layer belongs to a theme not drawn yet (no near backdrop) waits for that theme.
std::vector<PlannedLevel> builtThemeLevels() {
  const JsonValue plan = readJson(fs::path(ORVANTA_SOURCE_DIR) / "content" / "curriculum.json");
  const std::set<std::string> themes = builtThemes();
  std::vector<JsonValue> levels(plan.at("levels").begin(), plan.at("levels").end());
  for (const JsonValue& side : plan.value("sideLevels", JsonValue::array()))
    if (sideLevelBuilt(side)) levels.push_back(side);
  std::vector<PlannedLevel> out;
  for (const JsonValue& l : levels) {
    if (!themes.count(l.at("theme").get<std::string>())) continue;
    PlannedLevel p;
    if (l.contains("file")) {
      p.number = l.at("parent").get<int>();
      p.levelFile = l.at("file").get<std::string>();
    } else {
      p.number = l.at("number").get<int>();
    }
    p.theme = l.at("theme").get<std::string>();
    p.nearTheme = l.value("nearTheme", p.theme);
    if (!fs::exists(kBuiltin / kImages / ("bg_near_" + p.nearTheme + ".png"))) continue;
    p.playerId = l.at("playerId").get<std::string>();
    for (const JsonValue& k : l.at("enemies")) p.kinds.push_back(k.get<std::string>());
    if (l.contains("boss") && l.at("boss").is_object()) p.bossId = l.at("boss").at("id").get<std::string>();
    out.push_back(p);
  }
  return out;
}

// The catalogue's actor of a kind for a theme: the entry of that type whose id ends in the theme,
// else in the theme's family (its name without the trailing number: the later Greek themes share
// the people of "greece").
std::optional<std::string> actorOf(const Catalog& catalog, const std::string& kind, const std::string& theme) {
  std::string family = theme;
  while (!family.empty() && std::isdigit(static_cast<unsigned char>(family.back()))) family.pop_back();
  for (const std::string& t : {theme, family})
    for (const auto& [id, entry] : catalog)
      if (entry.type() == kind && id.size() > t.size() + 1 && id.compare(id.size() - t.size() - 1, t.size() + 1, "_" + t) == 0)
        return id;
  return std::nullopt;
}

class ThemePicturesTest : public testing::LoopTest {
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
  // Opens the planned level (its file, or for a level not written yet the plan's themes, hero and
  // actors) and loads its pictures, recording what the loader asked for.
  void loadLevel(const PlannedLevel& plan, std::map<std::string, std::string>& actors) {
    assets->asked.clear();
    assets->missing.clear();
    state = std::make_unique<GameEngineState>(GameEngine{LevelInfo{plan.number, "", LevelType::normal}, plan.levelFile, 0});
    state->layoutPass(engine::Size{1280, 720});
    await(state->loadLevelJson());
    GameEngineState& g = *state;
    ASSERT_FALSE(g.catalog.empty());

    // The planned actors: those the level's file names (a sibling theme takes its people from
    // another theme's catalogue), else the catalogue ids of the level's theme.
    std::map<std::string, std::string> named;  // kind -> id
    if (g.levelJson && g.levelJson->is_object() && g.levelJson->contains("enemies"))
      for (const JsonValue& e : g.levelJson->at("enemies"))
        if (e.is_object() && e.contains("id") && e.at("id").is_string()) {
          const std::string id = e.at("id").get<std::string>();
          if (auto entry = g.catalog.find(id); entry != g.catalog.end() && entry->second.type())
            named.emplace(*entry->second.type(), id);
        }
    for (const std::string& kind : plan.kinds) {
      auto id = named.count(kind) ? std::optional<std::string>(named.at(kind)) : actorOf(g.catalog, kind, plan.theme);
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
    assets->asked.clear();
    assets->missing.clear();
    await(g.loadSprites());
  }
  std::shared_ptr<WatchedBuiltin> assets;
  std::unique_ptr<GameEngineState> state;
};

TEST_F(ThemePicturesTest, EveryLevelOfABuiltThemeFindsItsOwnPictures) {
  const std::vector<PlannedLevel> levels = builtThemeLevels();
  ASSERT_FALSE(levels.empty());
  for (const PlannedLevel& plan : levels) {
    SCOPED_TRACE("level " + plan.levelFile.value_or(std::to_string(plan.number)));
    assets->asked.clear();
    assets->missing.clear();
    std::map<std::string, std::string> actors;  // id -> kind
    ASSERT_NO_FATAL_FAILURE(loadLevel(plan, actors));
    GameEngineState& g = *state;
    const std::string plantFolder(texture_chains::plantOf(g.plantTheme()).folder);

    // Every picture asked loaded at once: no chain went on to a plainer name.
    for (const std::string& key : assets->missing) {
      // A side level may have pit edges of its own; without them its near theme's are next.
      if (plan.levelFile && (key == kImages + "yama_left_" + *plan.levelFile + ".png" ||
                             key == kImages + "yama_right_" + *plan.levelFile + ".png"))
        continue;
      if (startsWith(key, kImages)) {
        EXPECT_TRUE(foreignTo(key, plan.theme, plan.playerId, plantFolder)) << "not drawn: " << key;
      }
    }

    const struct {
      const char* name;
      const engine::ImageRef& picture;
    } fields[] = {
        {"run", g.runSheet},           {"jump", g.jumpSheet},         {"fall", g.fallSheet},
        {"stay", g.staySheet},         {"run away", g.runAwaySheet},
        {"scroll", g.scrollImage},     {"amulet", g.amuletImage},     {"platform", g.platformImage},
        {"moor", g.moorImage},         {"totem", g.totemImage},       {"stone", g.stoneImage},
        {"slope", g.stone32Image},     {"cave start", g.caveStartImage}, {"cave exit", g.caveExitImage},
        {"flag 1", g.flagImage1},      {"flag 2", g.flagImage2},      {"exam", g.examImage},
        {"pit stone 1", g.stone1Image}, {"pit stone 2", g.stone2Image}, {"pit stone 3", g.stone3Image},
        {"pit stone 4", g.stone4Image}, {"pit left", g.pitLeftImage}, {"pit right", g.pitRightImage},
        {"far", g.bgFarImage},         {"middle", g.bgMidImage},
        {"near", g.bgNearImage},       {"ground strip", g.bgNear2Image}, {"sword", g.swordImage},
        {"spear", g.spearItemImage},   {"icon attack", g.iconAttack}, {"icon attack 2", g.iconAttack2},
        {"icon jump", g.iconJump},     {"icon no jump", g.iconNoJump}, {"mammoth", g.mammothImage},
        {"mammoth death", g.mammothDeathImage},
    };
    for (const auto& f : fields) EXPECT_TRUE(f.picture) << f.name;
    // A hero without a weapon of his own strikes only once he holds the sword, and is then drawn as
    // the sword-bearing hero: an attack sheet is asked only of a hero who can strike.
    if (g.hasNativeAttack()) {
      EXPECT_TRUE(g.attackSheet) << "attack";
    } else if (g.swordActive() || g.spearActive()) {
      // The sword-bearing hero is the Egyptian boy: a hero of another people needs a weapon of his
      // own, or he would change into him.
      if (g.swordActive()) {
        EXPECT_EQ(plan.playerId, "player_egypt") << "drawn as player_egypt_sword";
      }
      // Armed, the hero is drawn as the armed hero of the catalogue, whose attack sheet is drawn.
      const std::string armed = g.spearActive() ? "player_rome_spear" : "player_egypt_sword";
      auto it = g.catalog.find(armed);
      ASSERT_NE(it, g.catalog.end()) << armed;
      auto attack = it->second.textures().find("attack");
      ASSERT_TRUE(attack != it->second.textures().end() && attack->is_string()) << armed << " attack";
      EXPECT_TRUE(fs::exists(kBuiltin / (kImages + attack->get<std::string>()))) << armed << " attack";
    }
    for (const std::string& key : texture_chains::plantParts(texture_chains::plantOf(g.plantTheme())))
      EXPECT_TRUE(fs::exists(kBuiltin / key)) << key;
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

// Nothing of an actor of a built theme is cut off by its frame: the first and last columns and the top row
// of every frame of every sheet are clear, so no limb, club or trunk ends in a straight edge.
TEST_F(ThemePicturesTest, ActorsStayInsideTheirFrames) {
  const JsonValue catalog = readJson(kBuiltin / "assets" / "catalog" / "objects.json");
  std::set<std::string> ids;
  for (const PlannedLevel& plan : builtThemeLevels()) {
    ids.insert(plan.playerId);
    if (plan.bossId) ids.insert(*plan.bossId);
  }
  const std::set<std::string> themes = builtThemes();
  const auto ofBuiltTheme = [&](const std::string& id) {
    return std::any_of(themes.begin(), themes.end(), [&](const std::string& t) {
      return id.size() > t.size() + 1 && id.compare(id.size() - t.size() - 1, t.size() + 1, "_" + t) == 0;
    });
  };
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
      if (!ids.count(id) && !ofBuiltTheme(id)) continue;
      const JsonValue& props = entry.at("props");
      const JsonValue& textures = entry.at("textures");
      std::vector<std::pair<std::string, std::string>> keys;
      if (kind == "player") {
        for (const auto& s : playerSheets) keys.emplace_back(s.key, s.framesProp);
        // One height for all of a hero's sheets, so the hero keeps his size between them.
        std::set<int> heights;
        for (const auto& s : playerSheets)
          if (textures.contains(s.key))
            if (const engine::ImageRef sheet = picture(textures.at(s.key).get<std::string>())) heights.insert(sheet->height());
        EXPECT_EQ(heights.size(), 1u) << id;
      }
      if (kind != "player" && sheetsByKind().count(kind)) keys = sheetsByKind().at(kind);
      for (const auto& [key, framesProp] : keys) {
        if (framesProp.empty() || !textures.contains(key)) continue;
        sheets.emplace_back(textures.at(key).get<std::string>(), props.at(framesProp).get<int>());
      }
    }
  }
  ASSERT_FALSE(sheets.empty());
  // Every picture the catalogue names is drawn.
  for (const char* group : {"players", "enemies", "bosses", "boulders", "buildings", "flags", "trees", "stones"}) {
    if (!catalog.contains(group)) continue;
    for (const JsonValue& entry : catalog.at(group)) {
      if (!entry.contains("textures")) continue;
      for (const auto& [key, file] : entry.at("textures").items())
        EXPECT_TRUE(file.is_string() && fs::exists(kBuiltin / kImages / file.get<std::string>()))
            << entry.value("id", std::string("?")) << " " << key;
    }
  }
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

// How far apart two pixels are: the largest difference of their premultiplied channels (0..255).
int distance(engine::Color a, engine::Color b) {
  const auto pre = [](engine::Color c, int shift) { return int((c.argb >> shift) & 0xFF) * c.alpha8() / 255; };
  int d = std::abs(int(a.alpha8()) - int(b.alpha8()));
  for (int shift : {0, 8, 16}) d = std::max(d, std::abs(pre(a, shift) - pre(b, shift)));
  return d;
}

// The backdrops repeat sideways: where the last column meets the first again no edge shows. The
// seam may differ no more than neighbouring columns inside the picture do (with a small floor).
TEST(ThemePictures, BackdropsTileWithoutASeam) {
  const std::set<std::string> themes = builtThemes();
  ASSERT_FALSE(themes.empty());
  for (const std::string& theme : themes) {
    for (const std::string layer : {"bg_far_", "bg_mid_", "bg_near_"}) {
      const std::string file = layer + theme + ".png";
      SCOPED_TRACE(file);
      const engine::ImageRef bg = picture(file);
      ASSERT_TRUE(bg);
      const int w = bg->width(), h = bg->height();
      double seam = 0, inside = 0;
      for (int y = 0; y < h; ++y) {
        seam += distance(bg->pixel(w - 1, y), bg->pixel(0, y));
        for (int x : {w / 4, w / 2, 3 * w / 4}) inside += distance(bg->pixel(x - 1, y), bg->pixel(x, y)) / 3.0;
      }
      EXPECT_LE(seam / h, std::max(2 * inside / h, 4.0)) << "the seam against the picture's own texture";
    }
  }
}

// Luminance spread (standard deviation, 0..255) and least opacity inside a box of a picture.
struct Plainness {
  double spread = 0;
  int minAlpha = 255;
};
Plainness plainness(const engine::Image& img, contracts::Box box) {
  double sum = 0, sum2 = 0;
  int n = 0, minAlpha = 255;
  for (int y = int(box.y); y < int(box.bottom()); ++y)
    for (int x = int(box.x); x < int(box.right()); ++x) {
      const engine::Color c = img.pixel(x, y);
      const double l = 0.3 * ((c.argb >> 16) & 0xFF) + 0.59 * ((c.argb >> 8) & 0xFF) + 0.11 * (c.argb & 0xFF);
      sum += l, sum2 += l * l, ++n;
      minAlpha = std::min(minAlpha, int(c.alpha8()));
    }
  const double mean = sum / n;
  return {std::sqrt(std::max(0.0, sum2 / n - mean * mean)), minAlpha};
}

// The box inside a picture of w × h that a box of the design size maps to, less a margin of 5 %.
contracts::Box mapped(contracts::Box b, double designW, double designH, int w, int h) {
  const double kx = w / designW, ky = h / designH;
  const double mx = 0.05 * b.w * kx, my = 0.05 * b.h * ky;
  return {b.x * kx + mx, b.y * ky + my, b.w * kx - 2 * mx, b.h * ky - 2 * my};
}

// The pictures keep what the game expects of them: a theme with its own moor geometry has a moor
// picture of exactly that width, whose water body the game knows; the exam skins and
// the dialog skins are of their size and keep their writing areas plain and opaque for the text.
TEST(ThemePictures, PicturesKeepTheirContracts) {
  for (const std::string& theme : builtThemes()) {
    SCOPED_TRACE(theme);
    const engine::ImageRef moor = picture("1_moor_" + theme + ".png");
    ASSERT_TRUE(moor);
    if (const contracts::MoorGeometry* g = contracts::moorGeometry(theme)) {
      EXPECT_EQ(moor->width(), long(g->imageWidth));
      EXPECT_TRUE(contracts::moorBody(moor->width())) << "a moor " << moor->width() << " px wide has no water body";
      EXPECT_LT(g->waterLinePx, g->floorLinePx);
      EXPECT_LE(g->floorLinePx, moor->height());
    }
  }
  // The near layer's ground stands at its contracted row: solid below it, open sky well above.
  for (const std::string& theme : builtThemes()) {
    const engine::ImageRef near = picture("bg_near_" + theme + ".png");
    ASSERT_TRUE(near);
    const int ground = int(contracts::kNearGroundRow * near->height());
    double below = 0, above = 0;
    for (int x = 0; x < near->width(); ++x) {
      below += near->pixel(x, ground + 30).alpha8() / 255.0;
      above += near->pixel(x, ground - 40).alpha8() / 255.0;
    }
    EXPECT_GT(below / near->width(), 0.99) << theme << ": the ground is not solid below its line";
    EXPECT_LT(above / near->width(), 0.2) << theme << ": the ground reaches far above its line";
  }
  std::vector<std::pair<std::string, contracts::Box>> exams{{"exam", contracts::kPlainExamSkin.writing}};
  for (const contracts::ExamSkin& s : contracts::kExamSkins) exams.emplace_back(std::string(s.file), s.writing);
  int checked = 0;
  for (const auto& [file, area] : exams) {
    const engine::ImageRef skin = picture(file + ".png");
    if (!skin) continue;  // a theme not drawn yet
    SCOPED_TRACE(file);
    ++checked;
    const Plainness p = plainness(*skin, mapped(area, contracts::kExamBoxW, contracts::kExamBoxH, skin->width(),
                                                skin->height()));
    EXPECT_LT(p.spread, 12) << "the writing area is not plain";
    EXPECT_GE(p.minAlpha, 200) << "the writing area lets the scene through";
  }
  EXPECT_GT(checked, 0);
  for (const contracts::DialogSkin& d : contracts::kDialogSkins) {
    const std::string file = std::string(d.file) + ".png";
    SCOPED_TRACE(file);
    const engine::ImageRef skin = picture(file);
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->width(), int(d.width));
    EXPECT_EQ(skin->height(), int(d.height));
    const Plainness p = plainness(*skin, mapped(d.writing, d.width, d.height, skin->width(), skin->height()));
    EXPECT_LT(p.spread, 12) << "the writing area is not plain";
    EXPECT_GE(p.minAlpha, 200);
  }
}

// Every picture a level picture set draws is asked for by the loader of some level of a built
// theme, named by the catalogue, or part of a plant rig: nothing is drawn that nothing uses.
TEST_F(ThemePicturesTest, EveryDrawnLevelPictureIsUsed) {
  std::set<std::string> used;
  for (const PlannedLevel& plan : builtThemeLevels()) {
    SCOPED_TRACE("level " + std::to_string(plan.number));
    std::map<std::string, std::string> actors;
    ASSERT_NO_FATAL_FAILURE(loadLevel(plan, actors));
    used.insert(assets->asked.begin(), assets->asked.end());
    // The exam dialog, not the sprite loader, opens the later Roman levels' own exam skin.
    if (state->examUsesRome2Skin()) used.insert(kImages + "exam_rome2.png");
    for (const auto& [id, entry] : state->catalog)
      for (const auto& [key, file] : entry.textures().items())
        if (file.is_string()) used.insert(kImages + file.get<std::string>());
  }
  for (const contracts::PlantRig& plant : contracts::kPlantRigs) {
    used.insert(kImages + std::string(plant.rigFile));
    for (size_t k = 1; k <= plant.parts; ++k)
      used.insert(kImages + std::string(plant.folder) + "/part" + std::to_string(k) + ".png");
  }
  const fs::path manifests = fs::path(ORVANTA_BUILD_DIR) / "content" / "manifests";
  std::ifstream sets(manifests / "level_sets.txt");
  ASSERT_TRUE(sets) << "no list of the level picture sets";
  std::string set, key;
  int drawn = 0;
  while (std::getline(sets, set)) {
    std::ifstream list(manifests / (set + ".txt"));
    ASSERT_TRUE(list) << set;
    while (std::getline(list, key)) {
      ++drawn;
      EXPECT_TRUE(used.count(key)) << set << " draws " << key << ", which nothing uses";
    }
  }
  EXPECT_GT(drawn, 0);
}

}  // namespace
}  // namespace orvanta
