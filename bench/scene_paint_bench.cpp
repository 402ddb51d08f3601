// Milliseconds per frame of every level present in the built content, at 1280 x 720 (or the size
// given), as the game's window makes a frame. Each level is opened on the built asset pack, its
// pictures load, and the player is then stood at evenly spaced places from the start to the
// finish, one frame made at each while the world clock advances, so every stretch of the level is
// measured. A frame is the whole of what the window's loop does for it: the world's tick, the
// clear, the game screen's painting (straight onto the raster on one thread, or recorded and
// drawn in bands on several), and the copy into a streaming texture. Printed per level and per
// thread count: the median and the 99th percentile, beside two floors measured in the same run:
// one full-screen alpha blit of a picture, and one full-screen copy into the texture.
// Two looks no level file has yet are measured too: level 27's built-in stand-in with its far dust
// band ("level27"), and level 1 in the dark ages' theme with its screen-wide fog ("fog").
//
//   scene_paint_bench [assets.pak] [WIDTHxHEIGHT] [level name ...]
//
// ORVANTA_BENCH_FRAMES sets the frames per level (300). ORVANTA_BENCH_THREADS lists the thread
// counts measured, e.g. "1,2,4" ("1,auto" unless set; auto is what the game picks at this size).
// Every 25th frame of a level drawn on more than one thread is also drawn on one from the same
// state, and the two pictures compared: the largest channel difference and the pixels that differ
// are printed. ORVANTA_BENCH_SHOTS names a folder that gets those frames as PNGs
// (<level>_<frame>.png for the one-thread drawing, <level>_<frame>_t<N>.png for N threads).
#include <SDL.h>
#include <cairo.h>
#include <time.h>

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
#include <thread>
#include <vector>

#include "app/data/game_bundle.h"
#include "app/data/level_data.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/painter/game_painter.h"
#include "app/screens/game_screen/sim/world_step.h"
#include "bench/bench_levels.h"
#include "engine/banded_raster.h"
#include "engine/cairo_canvas.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/ui.h"
#include "tests/support/navigator_root.h"
#include "tests/support/pixel_difference.h"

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

// The window's streaming texture (a software renderer's: headless, and the copy is the CPU's).
struct Texture {
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  Texture(int w, int h) {
    target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h) : nullptr;
  }
  ~Texture() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
  }
  void upload(const engine::CairoCanvas& c) {
    if (texture) SDL_UpdateTexture(texture, nullptr, c.data(), c.stride());
  }
};

// One full-screen copy of a frame into the texture: what every frame costs after its drawing.
Spread textureFloor(Texture& texture, int w, int h, int frames) {
  engine::CairoCanvas canvas(w, h);
  canvas.clear(engine::Color(0xFF336699));
  canvas.flush();
  return timeFrames(frames, [&](int) { texture.upload(canvas); }, [](int) {});
}

// CPU time of every thread of the process so far.
double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// How many pixels of two drawings differ at all.
int differingPixels(const engine::CairoCanvas& a, const engine::CairoCanvas& b) {
  int n = 0;
  const int w = std::min(a.width(), b.width()), h = std::min(a.height(), b.height());
  for (int y = 0; y < h; ++y) {
    const auto* ra = reinterpret_cast<const uint32_t*>(a.data() + size_t(y) * a.stride());
    const auto* rb = reinterpret_cast<const uint32_t*>(b.data() + size_t(y) * b.stride());
    for (int x = 0; x < w; ++x) n += ra[x] != rb[x];
  }
  return n;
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
  std::vector<int> threadCounts;
  {
    const char* env = std::getenv("ORVANTA_BENCH_THREADS");
    std::stringstream list(env ? env : "1,auto");
    std::string item;
    while (std::getline(list, item, ','))
      threadCounts.push_back(item == "auto" ? engine::BandedRaster::threadsFor(w, h) : std::clamp(std::atoi(item.c_str()), 1, 64));
    if (threadCounts.empty()) threadCounts.push_back(1);
  }

  auto load1 = [] {
    std::ifstream in("/proc/loadavg");
    std::string l;
    std::getline(in, l);
    return l;
  };
  std::printf("load average at start: %s; cores online: %u\n", load1().c_str(), std::thread::hardware_concurrency());
  Texture texture(w, h);
  const Spread floor = blitFloor(w, h, kFrames);
  const Spread copyFloor = textureFloor(texture, w, h, kFrames);
  std::printf("blit floor at %dx%d: median %.2f ms, p99 %.2f ms; texture-copy floor: median %.2f ms, p99 %.2f ms\n",
              w, h, floor.median, floor.p99, copyFloor.median, copyFloor.p99);

  int failures = 0;
  const size_t n = threadCounts.size();
  for (const bench::LevelRef& level : levels) {
    const std::string label = level.name == kFogLevel ? "fog" : level.name;
    auto root = std::make_shared<testing::NavigatorRoot>();
    engine::stage().setRoot(root);
    root->nav.push(level.engine().createState(), engine::RouteOptions::none());
    auto& state = dynamic_cast<GameEngineState&>(root->nav.top()->screen());
    engine::CairoCanvas waiting(w, h);
    if (!bench::waitForVeil(state, waiting)) {
      std::printf("%-10s the level's pictures did not load\n", label.c_str());
      ++failures;
    } else {
      // The thread counts take turns frame by frame, so each meets the same load and the same
      // stretches of the level.
      std::vector<std::unique_ptr<engine::FrameRaster>> rasters;
      for (int t : threadCounts) {
        rasters.push_back(std::make_unique<engine::FrameRaster>(t));
        rasters.back()->resize(w, h);
      }
      engine::FrameRaster reference(1);
      reference.resize(w, h);
      std::vector<std::vector<double>> times(n), cpu(n);
      std::vector<int> worst(n, 0), differing(n, 0), compared(n, 0);
      int64_t elapsed = 0;
      const double start = state.px, span = std::max(1.0, state.finishX - start);
      const int total = kFrames * int(n);
      auto paintInto = [&](engine::FrameRaster& r) {
        r.paint(0xFF000000, [&](engine::Canvas& c) {
          engine::Frame f(c, {double(w), double(h)});
          state.build(f);
        });
      };
      for (int i = 0; i < total; ++i) {
        const size_t k = size_t(i) % n;
        engine::FrameRaster& raster = *rasters[k];
        const double c0 = processCpuMs();
        auto t0 = std::chrono::steady_clock::now();
        game_screen::placePlayerOnTerrain(state, start + span * i / std::max(1, total - 1));
        elapsed += 16'667;
        state.onTick(elapsed);
        paintInto(raster);
        texture.upload(*raster.canvas());
        auto t1 = std::chrono::steady_clock::now();
        times[k].push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        cpu[k].push_back(processCpuMs() - c0);
        const int frame = i / int(n);
        if (frame % 25 == 0) {
          const std::string name = std::string(shots ? shots : "") + "/" + label + "_" + std::to_string(frame);
          if (raster.threads() > 1) {
            paintInto(reference);
            const int d = testing::worstDifference(*reference.canvas(), *raster.canvas());
            worst[k] = std::max(worst[k], d);
            differing[k] = std::max(differing[k], differingPixels(*reference.canvas(), *raster.canvas()));
            ++compared[k];
            if (shots) {
              reference.canvas()->writePng(name + ".png");
              raster.canvas()->writePng(name + "_t" + std::to_string(raster.threads()) + ".png");
            }
          } else if (shots) {
            raster.canvas()->writePng(name + ".png");
          }
        }
        // Between frames the game's loop runs: pictures a frame asked for (the HUD bar, the
        // tablet) finish loading and show in the frames after, as they do in play.
        engine::loop().runUntilIdle();
      }
      for (size_t k = 0; k < n; ++k) {
        const Spread frame = spreadOf(times[k]);
        std::printf("%-10s %d thread%s median %6.2f ms (%4.1f blits, %4.1f copies)  p99 %6.2f ms  cpu median %6.2f ms",
                    label.c_str(), rasters[k]->threads(), rasters[k]->threads() == 1 ? " " : "s", frame.median,
                    frame.median / floor.median, frame.median / copyFloor.median, frame.p99, spreadOf(cpu[k]).median);
        if (compared[k] > 0)
          std::printf("  vs 1 thread on %d frames: worst channel %d, at most %d pixels differ", compared[k], worst[k],
                      differing[k]);
        std::printf("\n");
      }
    }
    root->nav.popUntilFirst();
    engine::loop().runUntilIdle();
    engine::stage().reset();
  }
  std::printf("load average at end: %s\n", load1().c_str());
  return failures == 0 ? 0 : 1;
}
