// A level's opening, as the player waits for it: the time from the screen being pushed (the tap on
// the map's node) to the lifted loading veil, at 1280 x 720, 1920 x 1080 and 3840 x 2160, once with
// no picture kept decoded (the first level of its theme in a run) and once again (the kept pictures
// of the theme serve it); then the process's resident memory over 30 openings in a row at
// 3840 x 2160, going round the levels named, with the bytes of the pictures kept. One opening
// before all is not measured: it pays for what any first screen of the process pays (fonts, the
// catalogue's text). The veil is awaited as the game's loop awaits it: the music's decoding, which
// the veil does not wait for, goes on beside.
//
//   level_open_bench [assets.pak] [level name ...]      (default: every built level)
//   ORVANTA_BENCH_SIZES=1920x1080,3840x2160 sets the sizes; ORVANTA_BENCH_OPENINGS=N the openings
//   over which memory is followed (30; 0 skips them).
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/data/game_bundle.h"
#include "bench/bench_levels.h"
#include "engine/cairo_canvas.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/picture_load.h"
#include "engine/runtime.h"
#include "engine/ui.h"
#include "tests/support/navigator_root.h"
#include "tests/support/resident_memory.h"

namespace {

using namespace orvanta;
using orvanta::testing::residentMb;

// CPU seconds of the whole process (every thread) so far.
double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double peakMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;
}

// Waits as the game's loop does: what has arrived runs and a frame is built, without waiting for
// the workers to fall idle (the chapter's music is decoded on one of them, and the veil does not
// wait for it). False when the veil has not lifted within 60 s.
bool waitForVeil(GameEngineState& state, engine::Canvas& canvas) {
  const engine::Size size = engine::stage().size();
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!(state.spritesReady && state.layoutReady) && !state.loadFailure) {
    if (std::chrono::steady_clock::now() > end) return false;
    if (!engine::loop().runPending()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    engine::Frame f(canvas, size);
    state.build(f);
  }
  return !state.loadFailure;
}

struct Opening {
  double ms = -1;     // to the lifted veil; negative when it never lifted
  double cpuMs = -1;  // CPU time of every thread meanwhile
};

// Opens the level, waits for its veil to lift, paints a few frames and closes it again.
Opening openOnce(const bench::LevelRef& level, int w, int h) {
  engine::stage().setSize({double(w), double(h)});
  auto root = std::make_shared<testing::NavigatorRoot>();
  engine::stage().setRoot(root);
  engine::CairoCanvas canvas(w, h);
  const auto t0 = std::chrono::steady_clock::now();
  const double cpu0 = cpuSeconds();
  root->nav.push(level.engine().createState(), engine::RouteOptions::none());
  auto& state = dynamic_cast<GameEngineState&>(root->nav.top()->screen());
  const bool lifted = waitForVeil(state, canvas);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  const double cpuMs = (cpuSeconds() - cpu0) * 1000;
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
  return lifted ? Opening{ms, cpuMs} : Opening{};
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

// "1280x720,1920x1080" as sizes; the three default sizes when unset or unreadable.
std::vector<std::pair<int, int>> sizesFrom(const char* text) {
  std::vector<std::pair<int, int>> sizes;
  std::stringstream in(text ? text : "");
  std::string item;
  while (std::getline(in, item, ',')) {
    int w = 0, h = 0;
    if (std::sscanf(item.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0) sizes.emplace_back(w, h);
  }
  if (sizes.empty()) sizes = {{1280, 720}, {1920, 1080}, {3840, 2160}};
  return sizes;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string pak = argc > 1 ? argv[1] : std::string(ORVANTA_BUILD_DIR) + "/data/assets.pak";
  const std::vector<std::string> only(argv + std::min(argc, 2), argv + argc);
  const std::vector<std::pair<int, int>> sizes = sizesFrom(std::getenv("ORVANTA_BENCH_SIZES"));
  const char* openingsText = std::getenv("ORVANTA_BENCH_OPENINGS");
  const int openings = openingsText ? std::max(0, std::atoi(openingsText)) : 30;
  const char* runsText = std::getenv("ORVANTA_BENCH_RUNS");
  const int runs = runsText ? std::max(1, std::atoi(runsText)) : 3;

  engine::limitAllocatorArenas();  // as the game's host does
  engine::setDebugPrintSink([](const std::string&) {});  // the game's diagnostics would hide the figures
  auto load = game_bundle::initGameAssets(pak);
  engine::loop().runUntil([&] { return load.isDone(); });
  load.get();
  engine::setDefaultAssetSource(game_bundle::gameAssets);
  std::printf("resident before any level: %.1f MB\n", residentMb());

  const std::vector<bench::LevelRef> levels = bench::builtLevels(std::string(ORVANTA_BUILD_DIR) + "/data/builtin", only);
  if (levels.empty()) return 1;
  openOnce(levels.front(), 1280, 720);
  std::printf("medians of %d runs; CPU: of every thread while the veil showed\n", runs);
  for (const bench::LevelRef& level : levels) {
    for (auto [w, h] : sizes) {
      std::vector<double> first, firstCpu, again;
      for (int run = 0; run < runs; ++run) {
        engine::keptPictures().clear();
        const Opening a = openOnce(level, w, h);
        const Opening b = openOnce(level, w, h);
        first.push_back(a.ms);
        firstCpu.push_back(a.cpuMs);
        again.push_back(b.ms);
      }
      std::printf("%-10s %dx%d: veil lifted after %.0f ms, CPU %.0f ms (no picture kept), %.0f ms (opened again)\n",
                  level.name.c_str(), w, h, median(first), median(firstCpu), median(again));
      std::fflush(stdout);
    }
  }
  if (openings == 0) return 0;
  std::printf("resident after each of %d openings at 3840x2160 (MB, kept pictures MB):", openings);
  for (int i = 0; i < openings; ++i) {
    openOnce(levels[size_t(i) % levels.size()], 3840, 2160);
    std::printf(" %.0f (%.0f)", residentMb(), double(engine::keptPictures().bytes()) / (1 << 20));
  }
  std::printf("\n");
  std::printf("peak resident: %.1f MB\n", peakMb());
  return 0;
}
