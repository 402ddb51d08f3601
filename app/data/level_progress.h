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

  static engine::Task<void> load();
  // Writes a snapshot of the state taken now; never fails, nobody needs to await it.
  static engine::Task<void> save();

  static void setScore(int level, int score);
  static void markCompleted(int level);
  static void setNick(const std::string& text);
  static std::string ensurePlayerId();

  static int scoreOf(int level);
  static int totalScore();
  static int totalScoreExcept(int level);
  static LevelState stateOf(int level);
  static bool isUnlocked(int level);
  static bool isReachedByProgress(int level);

  // A random version-4 UUID in lower case.
  static std::string genGuid();
  // Path of the progress file in the user data folder (computed once).
  static const std::string& filePath();
};

}  // namespace orvanta
