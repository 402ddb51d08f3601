// Checks of built level files before anyone plays them: keys and types as the level parse reads
// them, unique scroll ids, catalogue ids, pictures through the level's theme chains, scroll
// voices, exam answers, highlight keys and titles that fit the heads-up display.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/screens/game_screen/model/entities.h"

namespace orvanta::level_lint {

// Whether an asset key ("assets/images/x.png") names a file of the content.
using AssetProbe = std::function<bool(const std::string& key)>;

struct Finding {
  std::string level;    // file name without ".json": "level3", "level27a"
  std::string item;     // where: "title", "enemies[2]", "scrolls[0] 1-1"; empty for the whole file
  std::string problem;  // what is wrong, in plain words
};

// "level3 enemies[2]: problem"
std::string describe(const Finding& f);

struct Content {
  Catalog catalog;
  AssetProbe exists;
};

// The bar shrinks a title that is too wide for its zone. At the design width of 1280 px the
// shrunk letters must stay at least this size (of the full 30 px): 13 px still reads, and the
// game's own longest built-in title shows at about 13.4 px.
inline constexpr double kMinTitleScale = 13.0 / 30.0;
inline constexpr double kDesignWidth = 1280;

// The factor the heads-up display shrinks "N. title" by in the title zone of its chapter's bar,
// in a window `width` px wide (1: shown at full size).
double hudTitleScale(int levelNumber, const std::string& title, double width = kDesignWidth);

// Checks one level file's text; `name` is its file name without ".json".
std::vector<Finding> lintLevel(const std::string& name, const std::string& text, const Content& content);

// Checks across the levels of one build: a scroll id used by two levels.
std::vector<Finding> lintAcross(const std::vector<std::pair<std::string, std::string>>& nameAndText);

// Every level file the build made under <builtin>/assets/levels, against the built catalogue and
// the built assets (the theme fonts of the folder measure the titles).
std::vector<Finding> lintBuiltin(const std::string& builtinDir);

// The readings of the level text sources under `levelsDir` (each <name>/text.txt): every homograph
// of the list written without a stress mark, and every scroll the speech normaliser cannot say right
// (it refuses what it would say wrong), each with its line ("level3 text.txt:12: ...").
std::vector<Finding> lintReadings(const std::string& levelsDir, const std::string& pronunciationsFile,
                                  const std::string& homographsFile);
// The pictures of `drawn` (keys below the built-in folder, as a level picture set's manifest lists
// them) that no level file asks for through the chains the checks try, no catalogue entry names
// and no plant rig holds: drawn for nothing (or under a name nothing looks for).
std::vector<Finding> unusedPictures(const std::string& builtinDir, const std::vector<std::string>& drawn);

}  // namespace orvanta::level_lint
