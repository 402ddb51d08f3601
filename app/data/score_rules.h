// Points for enemies, and the best score each level can store (for the map's percentages).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/task.h"

namespace orvanta {

class ScoreRules {
 public:
  // Points for killing an enemy of the given kind word ("soldier", ..., "mammoth" for any boss).
  static int forEnemy(std::optional<std::string_view> type, bool rides = false, bool invulnerable = false);
};

// What scoring needs of one objects-catalogue entry.
struct EnemyScoreInfo {
  std::optional<std::string> type;
  bool rides = false;
  bool invulnerable = false;
};

class LevelMaxScore {
 public:
  using EnemyCatalog = std::map<std::string, EnemyScoreInfo>;

  // Level number -> best possible stored score; filled once by the first computeAll.
  static std::map<int, int> cache;

  // Fills the cache from the level files (when it is still empty) and returns it. Fails, leaving
  // the cache empty, when a level file holds a wrongly typed enemy, scroll or portal member.
  static engine::Task<std::map<int, int>> computeAll(std::vector<int> levels);
  // Share of the level's best score reached, 0..100; none while no best score of at least 1 is known.
  static std::optional<int> percentOf(int level, int score);

  // Raw points of one level file and of the side levels its portals lead to, each file counted
  // once. `catalog` and `visited` must outlive the task.
  static engine::Task<int> rawOf(std::string name, const EnemyCatalog& catalog, std::set<std::string>& visited);
  // The catalogue's entries as far as they could be read (a damaged file gives what came before).
  static engine::Task<EnemyCatalog> loadEnemyCatalog();
};

}  // namespace orvanta
