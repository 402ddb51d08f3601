/*
 * Collects the level files of a folder whose names fit a pattern, in level order.
 */
#include "bench/bench_levels.h"

#include <algorithm>
#include <filesystem>
#include <regex>

#include "tools/render_level.h"

namespace orvanta::bench {

GameEngine LevelRef::engine() const { return *render_level::engineForLevel(name); }

std::vector<LevelRef> builtLevels(const std::string& builtinDir, const std::vector<std::string>& only) {
  // At most three digits keeps std::stoi in range; level12b gives 12 and a non-empty suffix.
  static const std::regex kName("level([1-9][0-9]{0,2})([a-z]*)");
  std::vector<LevelRef> levels;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(builtinDir + "/assets/levels", ec)) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    std::smatch m;
    if (!std::regex_match(name, m, kName)) continue;
    if (!only.empty() && std::find(only.begin(), only.end(), name) == only.end()) continue;
    levels.push_back({name, std::stoi(m[1].str()), !m[2].str().empty()});
  }
  // Directory order is unspecified. Comparing numbers puts level2 before level10, and the name
  // then puts level2 before level2a.
  std::sort(levels.begin(), levels.end(), [](const LevelRef& a, const LevelRef& b) {
    return a.number != b.number ? a.number < b.number : a.name < b.name;
  });
  return levels;
}

}  // namespace orvanta::bench
