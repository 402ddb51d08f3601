// The file names the game looks a theme's pictures up by, derived once from its naming rules: the
// themed name of a picture N is N + "_" + theme (a few put the theme in the middle), and the plain
// N is the last fallback every theme shares.
#pragma once

#include <string>

namespace orvanta::art {

struct ThemeNames {
  std::string theme;

  std::string themed(const std::string& n) const { return n + "_" + theme + ".png"; }
  static std::string plain(const std::string& n) { return n + ".png"; }

  // Backdrop layers and the near layer's pieces.
  std::string bgFar() const { return themed("bg_far"); }
  std::string bgMid() const { return themed("bg_mid"); }
  std::string bgMidFire() const { return "bg_mid_" + theme + "_fire.png"; }
  std::string bgNear() const { return themed("bg_near"); }
  std::string bgNear2() const { return themed("bg_near2"); }
  std::string pitLeft() const { return themed("yama_left"); }
  std::string pitRight() const { return themed("yama_right"); }
  // Props.
  std::string moor() const { return themed("1_moor"); }
  std::string totem() const { return themed("1_totem"); }
  std::string boulder() const { return themed("1_stone"); }
  std::string platform() const { return themed("platform"); }
  std::string slope() const { return themed("stone32"); }
  std::string scroll() const { return themed("scroll"); }
  std::string exam() const { return themed("exam"); }
  std::string flag(int k) const { return themed("flag" + std::to_string(k)); }
  // The pit-edge stones stone_1.._4 and the catalogue's decorative stones and trees.
  std::string edgeStone(int k) const { return themed("stone_" + std::to_string(k)); }
  std::string stoneId(int k) const { return "stone_" + theme + "_" + std::to_string(k); }
  std::string treeId(int k) const { return "tree_" + theme + "_" + std::to_string(k); }
  // Buildings: the catalogue's start and exit, one picture each.
  std::string caveStart() const { return themed("cave_start"); }
  std::string caveExit() const { return themed("cave_exit"); }
  // An enemy kind's sheets: enemy_<kind>_<theme>[_<sheet>].png.
  std::string enemy(const std::string& kind) const { return "enemy_" + kind + "_" + theme + ".png"; }
  std::string enemy(const std::string& kind, const std::string& sheet) const {
    return "enemy_" + kind + "_" + theme + "_" + sheet + ".png";
  }
  // A hero's sheets: the run sheet is player_<hero>.png (the name the game falls back on), the
  // others player_<hero>_<sheet>.png.
  static std::string hero(const std::string& hero) { return "player_" + hero + ".png"; }
  static std::string hero(const std::string& hero, const std::string& sheet) {
    return "player_" + hero + "_" + sheet + ".png";
  }
};

// The plant rigs: folder, rig file and part count of each plant (parts are <folder>/part<k>.png).
struct PlantRigName {
  const char* folder;
  const char* rigFile;
  int parts;
};
inline constexpr PlantRigName kFern{"fern", "fern/fern.json", 5}, kPapyrus{"papyrus", "papyrus/Papirus.json", 3},
    kReed{"reed", "reed/Trastnic.json", 5}, kOleander{"oleandr", "oleandr/Oleandr.json", 4},
    kSugarCane{"sugarcane", "sugarcane/Trostrink_shugar.json", 6};

}  // namespace orvanta::art
