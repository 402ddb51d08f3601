// The fixed catalogue of the game's chapters and levels, and the title override from level files.
#pragma once

#include <string>
#include <vector>

#include "engine/task.h"

namespace orvanta {

enum class LevelType { normal, boss };

enum class LevelState { locked, unlocked, completed };

struct LevelInfo {
  int number = 0;
  std::string title;  // replaced once at start-up by the level file's own title
  LevelType type = LevelType::normal;
};

struct ChapterInfo {
  std::vector<LevelInfo> levels;  // play order
};

namespace level_data {
// The four chapters in order, built on first use. The shape never changes, so references to its
// LevelInfo objects stay valid for the whole run.
std::vector<ChapterInfo>& gameChapters();
}  // namespace level_data

class LevelMetadata {
 public:
  // Takes each level's title from "assets/levels/level<n>.json" when the file carries one;
  // a missing or broken file keeps the built-in title.
  static engine::Task<void> load();
};

}  // namespace orvanta
