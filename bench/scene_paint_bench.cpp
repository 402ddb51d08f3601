// Milliseconds per frame of every level present in the built content, at 1280 x 720 (or the size
// given) in the Cairo backend. Each level is opened on the built asset pack, its pictures load, and
// the player is then stood at evenly spaced places from the start to the finish, one frame painted
// at each while the world clock advances, so every stretch of the level is measured. Printed per
// level: the median and the 99th percentile of the whole game screen's build (painter and HUD),
// beside the blit floor: one full-screen alpha blit of a picture, measured in the same run.
// Two looks no level file has yet are measured too: level 27's built-in stand-in with its far dust
// band ("level27"), and level 1 in the dark ages' theme with its screen-wide fog ("fog").
//
//   scene_paint_bench [assets.pak] [WIDTHxHEIGHT] [level name ...]
//
// ORVANTA_BENCH_FRAMES sets the frames per level (300); ORVANTA_BENCH_SHOTS names a folder that
// gets every 25th frame as a PNG.
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/data/game_bundle.h"
#include "app/data/level_data.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/painter/game_painter.h"
#include "app/screens/game_screen/sim/world_step.h"
#include "bench/bench_levels.h"
#include "engine/cairo_canvas.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/ui.h"
#include "tests/support/navigator_root.h"

namespace {

using namespace orvanta;

struct Spread {
  double median = 0, p99 = 0;
};

Spread spreadOf(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  Spread s;
  s.median = ms[ms.size() / 2];
  s.p99 = ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.99))];
  return s;
}

// Times paintOne for each frame; `between` runs after each, untimed.
template <class F, class G>
Spread timeFrames(int frames, F paintOne, G between) {
  std::vector<double> ms;
  ms.reserve(frames);
  for (int i = 0; i < frames; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    paintOne(i);
    auto t1 = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    between(i);
  }
  return spreadOf(std::move(ms));
}

// One full-screen blit of a half-transparent picture: the least any frame of the game can cost.
Spread blitFloor(int w, int h, int frames) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.8, 0.5, 0.2, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.2, 0.6, 0.6);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  cairo_destroy(cr);
  engine::Image picture(s, "blit-floor");
  engine::CairoCanvas canvas(w, h);
  engine::Paint paint;
  return timeFrames(
      frames,
      [&](int) {
        canvas.drawImage(picture, engine::Rect{0, 0, double(w), double(h)}, paint);
        canvas.flush();
      },
      [](int) {});
}

// The file name the fog look is opened under.
constexpr const char* kFogLevel = "level1fog";

// The game's assets with a few extra files laid over them.
class OverlayAssets : public engine::AssetSource {
 public:
  explicit OverlayAssets(std::shared_ptr<engine::AssetSource> base) : base_(std::move(base)) {}
  void put(const std::string& key, const std::string& text) { extra_[key] = engine::Bytes(text.begin(), text.end()); }
  engine::Task<engine::Bytes> load(std::string key) override {
    auto it = extra_.find(key);
    if (it != extra_.end()) co_return it->second;
    co_return co_await base_->load(std::move(key));
  }

 private:
  std::shared_ptr<engine::AssetSource> base_;
  std::map<std::string, engine::Bytes> extra_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::string pak = argc > 1 ? argv[1] : std::string(ORVANTA_BUILD_DIR) + "/data/assets.pak";
  int w = 1280, h = 720;
  if (argc > 2 && std::sscanf(argv[2], "%dx%d", &w, &h) != 2) {
    std::fprintf(stderr, "size must be WIDTHxHEIGHT\n");
    return 2;
  }
  std::vector<std::string> only(argv + std::min(argc, 3), argv + argc);
  // More frames for a profiler's sake: ORVANTA_BENCH_FRAMES.
  const char* framesEnv = std::getenv("ORVANTA_BENCH_FRAMES");
  const int kFrames = framesEnv ? std::clamp(std::atoi(framesEnv), 2, 1'000'000) : 300;

  engine::stage().setSize({double(w), double(h)});
  engine::setDebugPrintSink([](const std::string&) {});  // the game's diagnostics would hide the figures
  auto load = game_bundle::initGameAssets(pak);
  engine::loop().runUntil([&] { return load.isDone(); });
  load.get();
  auto assets = std::make_shared<OverlayAssets>(game_bundle::gameAssets);
  engine::setDefaultAssetSource(assets);

  const std::string builtin = std::string(ORVANTA_BUILD_DIR) + "/data/builtin";
  std::vector<bench::LevelRef> levels = bench::builtLevels(builtin, only);
  auto wanted = [&only](const std::string& name) {
    return only.empty() || std::find(only.begin(), only.end(), name) != only.end();
  };
  if (wanted("level27") && std::none_of(levels.begin(), levels.end(), [](auto& l) { return l.number == 27; }))
    levels.push_back({"level27", 27, false});
  if (wanted("fog")) {
    std::ifstream in(builtin + "/assets/levels/level1.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string json = text.str();
    const std::string theme = "\"theme\": \"primal\"";
    if (const size_t at = json.find(theme); at != std::string::npos) {
      json.replace(at, theme.size(), "\"theme\": \"darkages\"");
      // Opened as a side level of level 1, as a portal would open it.
      assets->put("assets/levels/" + std::string(kFogLevel) + ".json", json);
      levels.push_back({kFogLevel, 1, true});
    }
  }

  // Every 25th frame written as a picture into this folder, to compare what two builds draw.
  const char* shots = std::getenv("ORVANTA_BENCH_SHOTS");

  const Spread floor = blitFloor(w, h, kFrames);
  std::printf("blit floor at %dx%d: median %.2f ms, p99 %.2f ms\n", w, h, floor.median, floor.p99);

  int failures = 0;
  for (const bench::LevelRef& level : levels) {
    const std::string label = level.name == kFogLevel ? "fog" : level.name;
    auto root = std::make_shared<testing::NavigatorRoot>();
    engine::stage().setRoot(root);
    root->nav.push(level.engine().createState(), engine::RouteOptions::none());
    auto& state = dynamic_cast<GameEngineState&>(root->nav.top()->screen());
    engine::CairoCanvas canvas(w, h);
    if (!bench::waitForVeil(state, canvas)) {
      std::printf("%-10s the level's pictures did not load\n", label.c_str());
      ++failures;
    } else {
      int64_t elapsed = 0;
      const double start = state.px, span = std::max(1.0, state.finishX - start);
      const Spread frame = timeFrames(kFrames, [&](int i) {
        game_screen::placePlayerOnTerrain(state, start + span * i / (kFrames - 1));
        elapsed += 16'667;
        state.onTick(elapsed);
        engine::Frame f(canvas, {double(w), double(h)});
        state.build(f);
        canvas.flush();
      },
      [&](int i) {
        if (shots && i % 25 == 0) canvas.writePng(std::string(shots) + "/" + label + "_" + std::to_string(i) + ".png");
        // Between frames the game's loop runs: pictures a frame asked for (the HUD bar, the
        // tablet) finish loading and show in the frames after, as they do in play.
        engine::loop().runUntilIdle();
      });
      std::printf("%-10s median %6.2f ms (%4.1f floors)  p99 %6.2f ms (%4.1f floors)\n", label.c_str(),
                  frame.median, frame.median / floor.median, frame.p99, frame.p99 / floor.median);
    }
    root->nav.popUntilFirst();
    engine::loop().runUntilIdle();
    engine::stage().reset();
  }
  return failures == 0 ? 0 : 1;
}
