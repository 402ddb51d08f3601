// A level's opening, as the player waits for it: the time from the screen being pushed (the tap on
// the map's node) to the lifted loading veil, at 1280 x 720, 1920 x 1080 and 3840 x 2160, and the
// process's resident memory after each of ten openings in a row (growth from the second opening on
// would be a leak) and at its peak.
//
//   level_open_bench [assets.pak] [level name ...]      (default: level1)
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/data/game_bundle.h"
#include "bench/bench_levels.h"
#include "engine/cairo_canvas.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/runtime.h"
#include "engine/ui.h"
#include "tests/support/navigator_root.h"
#include "tests/support/resident_memory.h"

namespace {

using namespace orvanta;
using orvanta::testing::residentMb;

double peakMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;
}

// Opens the level, waits for its veil to lift, paints a few frames and closes it again.
// Returns the milliseconds to the lifted veil, or a negative number when it never lifted.
double openOnce(const bench::LevelRef& level, int w, int h) {
  engine::stage().setSize({double(w), double(h)});
  auto root = std::make_shared<testing::NavigatorRoot>();
  engine::stage().setRoot(root);
  engine::CairoCanvas canvas(w, h);
  const auto t0 = std::chrono::steady_clock::now();
  root->nav.push(level.engine().createState(), engine::RouteOptions::none());
  auto& state = dynamic_cast<GameEngineState&>(root->nav.top()->screen());
  const bool lifted = bench::waitForVeil(state, canvas);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  int64_t elapsed = 0;
  for (int i = 0; i < 30; ++i) {
    elapsed += 16'667;
    state.onTick(elapsed);
    engine::Frame f(canvas, {double(w), double(h)});
    state.build(f);
  }
  root->nav.popUntilFirst();
  engine::loop().runUntilIdle();
  engine::stage().reset();
  return lifted ? ms : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string pak = argc > 1 ? argv[1] : std::string(ORVANTA_BUILD_DIR) + "/data/assets.pak";
  std::vector<std::string> only(argv + std::min(argc, 2), argv + argc);
  if (only.empty()) only.push_back("level1");

  engine::limitAllocatorArenas();  // as the game's host does
  engine::setDebugPrintSink([](const std::string&) {});  // the game's diagnostics would hide the figures
  auto load = game_bundle::initGameAssets(pak);
  engine::loop().runUntil([&] { return load.isDone(); });
  load.get();
  engine::setDefaultAssetSource(game_bundle::gameAssets);
  std::printf("resident before any level: %.1f MB\n", residentMb());

  for (const bench::LevelRef& level : bench::builtLevels(std::string(ORVANTA_BUILD_DIR) + "/data/builtin", only)) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{3840, 2160}}) {
      const double first = openOnce(level, w, h);
      const double second = openOnce(level, w, h);
      std::printf("%-10s %dx%d: veil lifted after %.0f ms (first opening), %.0f ms (second)\n", level.name.c_str(), w,
                  h, first, second);
    }
    std::printf("%-10s resident after each of ten openings at 1280x720 (MB):", level.name.c_str());
    for (int i = 0; i < 10; ++i) {
      openOnce(level, 1280, 720);
      std::printf(" %.1f", residentMb());
    }
    std::printf("\n");
  }
  std::printf("peak resident: %.1f MB\n", peakMb());
  return 0;
}
