// The player's progress: completed levels, saved scores, nickname and installation id.
// Loaded once at start-up and written back whole after every change.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/data/level_data.h"
#include "engine/task.h"

namespace orvanta {

class LevelProgress {
 public:
  static std::set<int> completed;
  // Level number -> saved score, in the order the levels were first stored.
  static std::vector<std::pair<int, int>> scores;
  static std::string nick;
  static std::string playerId;

  // Reads progress.json; a missing or damaged file keeps the start values for what it cannot give.
  static engine::Task<void> load();
  // Writes a snapshot of the state taken now. Never fails; nobody needs to await it.
  static engine::Task<void> save();

  // The new score wins, also when lower; never above the level's best possible (when known).
  static void setScore(int level, int score);
  static void markCompleted(int level);        // saves only when the level is new
  static void setNick(const std::string& text);
  static std::string ensurePlayerId();

  static int scoreOf(int level);
  static int totalScore();
  static int totalScoreExcept(int level);
  static LevelState stateOf(int level);
  static bool isUnlocked(int level);
  static bool isReachedByProgress(int level);

  // A random version-4 UUID in its 36-character lower-case form.
  static std::string genGuid();
  // progress.json in the user data folder; computed once (throws while the folder cannot be made).
  static std::string filePath();
  // Where a damaged progress file is kept before it is first overwritten.
  static std::string keptAsidePath();
};

}  // namespace orvanta
