// The level file read and parsed into the level model at a 1280 × 720 window: once as a normal
// level and once as a chapter's boss level, whose question pool reads the same file for its levels.
#include <fstream>
#include <sstream>

#include "app/data/game_bundle.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/model/level_file.h"
#include "engine/assets.h"
#include "fuzz/support.h"

using namespace orvanta;

namespace {

std::string readCatalogue() {
  std::ifstream in(ORVANTA_SOURCE_DIR "/content/catalog/objects.json", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void loadAs(int number, LevelType type) {
  auto state = std::make_unique<GameEngineState>(GameEngine{LevelInfo{number, "", type}, std::nullopt, 0});
  state->layoutPass(engine::Size{1280, 720});
  try {
    fuzz::finish(state->loadLevelJson());
  } catch (const level_file::LevelTooLarge&) {
    // Refused as far beyond any level: the veil says so.
  }
  engine::loop().runUntilIdle();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUp();
  static const std::string catalogue = readCatalogue();
  auto assets = std::make_shared<engine::MemoryAssets>();
  assets->put("assets/catalog/objects.json", catalogue);
  const std::string level = fuzz::text(data, size);
  for (int n : {1, 2, 3, 4, 7}) assets->put("assets/levels/level" + std::to_string(n) + ".json", level);
  game_bundle::gameAssets = assets;
  loadAs(7, LevelType::normal);
  loadAs(5, LevelType::boss);
  game_bundle::resetForTests();
  engine::loop().reset();
  return 0;
}
