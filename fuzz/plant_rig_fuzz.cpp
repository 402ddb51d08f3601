// The plant rig files: the same text as every plant's rig, read by the level screen's loaders.
#include "app/data/game_bundle.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "engine/assets.h"
#include "fuzz/support.h"

using namespace orvanta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUp();
  auto assets = std::make_shared<engine::MemoryAssets>();
  const std::string rig = fuzz::text(data, size);
  for (const char* key : {"fern/fern.json", "papyrus/Papirus.json", "reed/Trastnic.json", "oleandr/Oleandr.json",
                          "sugarcane/Trostrink_shugar.json"})
    assets->put(std::string("assets/images/") + key, rig);
  // Put in place before the state exists, so the loaders run against this input's rigs.
  game_bundle::gameAssets = assets;
  {
    // The inner block ends the state's life before the bundle and the loop are reset below.
    GameEngineState state(GameEngine{LevelInfo{1, "", LevelType::normal}, std::nullopt, 0});
    // finish rethrows a task's failure and nothing catches it here, so an exception leaving any of
    // these loaders ends the run.
    fuzz::finish(state.loadFernConfig());
    fuzz::finish(state.loadPapyrusConfig());
    fuzz::finish(state.loadReedConfig());
    fuzz::finish(state.loadOleandrConfig());
    fuzz::finish(state.loadSugarCaneConfig());
    // Drains work still queued on the loop while the state is alive.
    engine::loop().runUntilIdle();
  }
  game_bundle::resetForTests();
  engine::loop().reset();
  return 0;
}
