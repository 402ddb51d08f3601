// Every theme's sheet table (frame counts and frame sizes, stated once where the theme is drawn)
// agrees with the objects catalogue; and the file names the kit derives for a theme
// are the ones the game's loader asks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "tools/art/bosses/colossus.h"
#include "tools/art/bosses/sphinx.h"
#include "tools/art/kit/names.h"
#include "tools/art/kit/theme.h"

namespace orvanta::art {
namespace {

// Every catalogue file's groups joined: the game's (content/catalog/) and those of the themes whose
// levels are not built yet (tools/art/themes/<name>/catalog.json), which join the game's with them.
nlohmann::json catalogue() {
  namespace fs = std::filesystem;
  const fs::path src(ORVANTA_SOURCE_DIR);
  std::vector<fs::path> files;
  for (const auto& f : fs::directory_iterator(src / "content" / "catalog"))
    if (f.path().extension() == ".json") files.push_back(f.path());
  for (const auto& d : fs::directory_iterator(src / "tools" / "art" / "themes"))
    if (fs::exists(d.path() / "catalog.json")) files.push_back(d.path() / "catalog.json");
  nlohmann::json all = nlohmann::json::object();
  for (const auto& f : files) {
    std::ifstream in(f);
    const nlohmann::json part = nlohmann::json::parse(in);
    for (const auto& [group, items] : part.items())
      for (const auto& e : items) all[group].push_back(e);
  }
  return all;
}

const nlohmann::json* entry(const nlohmann::json& cat, const std::string& id) {
  for (const auto& [group, items] : cat.items())
    for (const auto& e : items)
      if (e.value("id", "") == id) return &e;
  return nullptr;
}

TEST(ThemeSheets, EveryRowMatchesTheCatalogue) {
  const nlohmann::json cat = catalogue();
  ASSERT_FALSE(allThemes().empty());
  for (const Theme* t : allThemes()) {
    std::set<std::string> files;
    for (const SheetRow& r : t->sheets) {
      SCOPED_TRACE(t->name + ": " + r.actor + "." + r.key);
      EXPECT_TRUE(files.insert(r.file).second) << "two rows draw " << r.file;
      EXPECT_GE(r.size.frames, 1);
      const nlohmann::json* e = entry(cat, r.actor);
      ASSERT_NE(e, nullptr) << "no catalogue entry";
      ASSERT_TRUE(e->contains("textures") && (*e)["textures"].contains(r.key)) << "no texture " << r.key;
      EXPECT_EQ((*e)["textures"][r.key], r.file);
      const nlohmann::json props = e->value("props", nlohmann::json::object());
      if (!r.framesProp.empty()) {
        ASSERT_TRUE(props.contains(r.framesProp));
        EXPECT_EQ(props[r.framesProp].get<int>(), r.size.frames);
      }
      if (!r.sizeProp.empty()) {
        ASSERT_TRUE(props.contains(r.sizeProp));
        EXPECT_EQ(props[r.sizeProp], nlohmann::json::array({r.size.fw, r.size.fh}));
      }
    }
  }
}

// Each sheet texture of a catalogue actor that a theme draws is in the theme's table, so no sheet
// of an actor is drawn with frame counts of its own.
TEST(ThemeSheets, EveryTextureOfADrawnActorHasARow) {
  const nlohmann::json cat = catalogue();
  for (const Theme* t : allThemes()) {
    std::set<std::string> actors;
    for (const SheetRow& r : t->sheets) actors.insert(r.actor);
    for (const std::string& a : actors) {
      const nlohmann::json* e = entry(cat, a);
      ASSERT_NE(e, nullptr) << a;
      for (const auto& [key, file] : (*e)["textures"].items()) {
        bool found = false;
        for (const SheetRow& r : t->sheets) found = found || (r.actor == a && r.key == key);
        EXPECT_TRUE(found) << t->name << ": " << a << "." << key << " (" << file << ") has no row";
      }
    }
  }
}

// The sphinx's fire leaves from the last torch point, so the catalogue's list runs to the release
// frame and each point lies on the cobra's mouth as that frame draws it.
TEST(ThemeSheets, TheSphinxFireLeavesTheCobrasMouth) {
  const nlohmann::json cat = catalogue();
  const nlohmann::json* e = entry(cat, "boss_sphinx");
  ASSERT_NE(e, nullptr);
  const nlohmann::json& props = (*e)["props"];
  EXPECT_TRUE(props.value("throwsFire", false));
  EXPECT_FALSE(props.value("throwsAxe", true));
  EXPECT_FALSE((*e)["textures"].contains("axe")) << "a thrown picture would replace the flame";
  EXPECT_EQ(props.at("shotFrames").get<int>(), kSphinxShotFrames);
  EXPECT_EQ(props.at("shotSpawnFrame").get<int>(), kSphinxSpawnFrame);
  const nlohmann::json& torch = props.at("torchShot");
  ASSERT_EQ(torch.size(), size_t(kSphinxSpawnFrame + 1));
  for (int i = 0; i <= kSphinxSpawnFrame; ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    const Pt want = sphinxTorch(i);
    EXPECT_NEAR(torch[size_t(i)][0].get<double>(), want.x, 1.0);
    EXPECT_NEAR(torch[size_t(i)][1].get<double>(), want.y, 1.0);
  }
}

// The colossus carries its torch everywhere: the walk sheet's torch points follow the cup on every
// frame (the game burns a flame there), and the fire sheet's run to the release frame, where the
// fire leaves the cup as that frame draws it.
TEST(ThemeSheets, TheColossusFireBurnsInItsTorch) {
  const nlohmann::json cat = catalogue();
  const nlohmann::json* e = entry(cat, "boss_colossus");
  ASSERT_NE(e, nullptr);
  const nlohmann::json& props = (*e)["props"];
  EXPECT_TRUE(props.value("throwsFire", false));
  EXPECT_FALSE(props.value("throwsAxe", true));
  EXPECT_FALSE((*e)["textures"].contains("axe")) << "a thrown picture would replace the flame";
  EXPECT_EQ(props.at("shotSpawnFrame").get<int>(), kColossusSpawnFrame);
  const struct {
    const char* list;
    const char* sheet;
    size_t points;
  } lists[] = {
      {"torchWalk", "main", size_t(kColossusWalkFrames)},
      {"torchShot", "shot", size_t(kColossusSpawnFrame + 1)},
  };
  for (const auto& l : lists) {
    SCOPED_TRACE(l.list);
    const nlohmann::json& torch = props.at(l.list);
    ASSERT_EQ(torch.size(), l.points);
    for (size_t i = 0; i < l.points; ++i) {
      SCOPED_TRACE("frame " + std::to_string(i));
      const Pt want = colossusTorch(l.sheet, int(i));
      EXPECT_NEAR(torch[i][0].get<double>(), want.x, 1.0);
      EXPECT_NEAR(torch[i][1].get<double>(), want.y, 1.0);
    }
  }
}

// The colossus bears its torch as the ancient bronzes did, forward at the chest, and slings the fire
// from a low swing: on no frame of its walk, run or fire sheet does the torch's cup rise above its
// head.
TEST(ThemeSheets, TheColossusNeverRaisesItsTorchOverItsHead) {
  const struct {
    const char* sheet;
    int frames;
  } sheets[] = {{"main", kColossusWalkFrames}, {"run", kColossusRunFrames}, {"shot", kColossusShotFrames}};
  for (const auto& s : sheets)
    for (int i = 0; i < s.frames; ++i) {
      SCOPED_TRACE(std::string(s.sheet) + " frame " + std::to_string(i));
      EXPECT_GT(colossusTorch(s.sheet, i).y, colossusHead(s.sheet, i).y);
    }
}

TEST(ThemeNames, FollowTheLoadersNamingRules) {
  const ThemeNames n{"egypt"};
  const std::pair<std::string, std::string> cases[] = {
      {n.bgFar(), "bg_far_egypt.png"},          {n.bgMid(), "bg_mid_egypt.png"},
      {n.bgNear(), "bg_near_egypt.png"},        {n.bgNear2(), "bg_near2_egypt.png"},
      {n.bgMidFire(), "bg_mid_egypt_fire.png"}, {n.pitLeft(), "yama_left_egypt.png"},
      {n.pitRight(), "yama_right_egypt.png"},   {n.moor(), "1_moor_egypt.png"},
      {n.totem(), "1_totem_egypt.png"},         {n.boulder(), "1_stone_egypt.png"},
      {n.platform(), "platform_egypt.png"},     {n.slope(), "stone32_egypt.png"},
      {n.scroll(), "scroll_egypt.png"},         {n.exam(), "exam_egypt.png"},
      {n.flag(1), "flag1_egypt.png"},           {n.flag(2), "flag2_egypt.png"},
      {n.edgeStone(3), "stone_3_egypt.png"},    {n.stoneId(2), "stone_egypt_2"},
      {n.treeId(1), "tree_egypt_1"},            {n.caveStart(), "cave_start_egypt.png"},
      {n.caveExit(), "cave_exit_egypt.png"},    {n.enemy("soldier"), "enemy_soldier_egypt.png"},
      {n.enemy("archer", "arrow"), "enemy_archer_egypt_arrow.png"},
      {ThemeNames::hero("egypt"), "player_egypt.png"},
      {ThemeNames::hero("egypt_sword", "attack"), "player_egypt_sword_attack.png"},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace orvanta::art
