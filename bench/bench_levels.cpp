#include "bench/bench_levels.h"

#include <algorithm>
#include <filesystem>
#include <regex>

#include "app/data/level_data.h"
#include "engine/loop.h"
#include "engine/ui.h"

namespace orvanta::bench {

GameEngine LevelRef::engine() const {
  LevelInfo info{number, name, LevelType::normal};
  for (const ChapterInfo& chapter : level_data::gameChapters())
    for (const LevelInfo& l : chapter.levels)
      if (l.number == number) info = l;
  if (side) {
    info.type = LevelType::normal;
    return GameEngine{info, name, 0};
  }
  return GameEngine{info, std::nullopt, 0};
}

std::vector<LevelRef> builtLevels(const std::string& builtinDir, const std::vector<std::string>& only) {
  static const std::regex kName("level([0-9]+)([a-z]*)");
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
  std::sort(levels.begin(), levels.end(), [](const LevelRef& a, const LevelRef& b) {
    return a.number != b.number ? a.number < b.number : a.name < b.name;
  });
  return levels;
}

bool waitForVeil(GameEngineState& state, engine::Canvas& canvas) {
  const engine::Size size = engine::stage().size();
  for (int i = 0; i < 20000 && !(state.spritesReady && state.layoutReady); ++i) {
    engine::loop().runUntilIdle();
    engine::Frame f(canvas, size);
    state.build(f);
  }
  return state.spritesReady && state.layoutReady;
}

}  // namespace orvanta::bench
