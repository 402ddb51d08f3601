// Milliseconds per frame of the level-1 scene at 1280 x 720 in the Cairo backend: the game screen
// is opened on the built content (data/assets.pak), its pictures load, the player is put where the
// most of the level is on screen, and then frames are painted one after another while the world
// clock advances. Prints the median of the scene painter alone and of the whole screen's build.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/data/game_bundle.h"
#include "app/data/level_data.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/model/game_screen.h"
#include "app/screens/game_screen/painter/game_painter.h"
#include "app/screens/game_screen/sim/world_step.h"
#include "engine/cairo_canvas.h"
#include "engine/loop.h"
#include "engine/ui.h"
#include "tests/support/navigator_root.h"

namespace {

using namespace orvanta;

template <class F>
double medianMs(int frames, F paintOne) {
  std::vector<double> ms;
  ms.reserve(frames);
  for (int i = 0; i < frames; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    paintOne(i);
    auto t1 = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
  return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const std::string pak = argc > 1 ? argv[1] : std::string(ORVANTA_BUILD_DIR) + "/data/assets.pak";
  const double walkSeconds = argc > 2 ? std::atof(argv[2]) : 0.5;
  engine::stage().setSize({1280, 720});
  auto load = game_bundle::initGameAssets(pak);
  engine::loop().runUntil([&] { return load.isDone(); });
  load.get();
  engine::setDefaultAssetSource(game_bundle::gameAssets);

  auto root = std::make_shared<testing::NavigatorRoot>();
  engine::stage().setRoot(root);
  root->nav.push(GameScreen{LevelInfo{1, "Первые люди", LevelType::normal}}.createScreen(), engine::RouteOptions::none());
  auto& state = dynamic_cast<GameEngineState&>(root->nav.top()->screen());

  engine::CairoCanvas canvas(1280, 720);
  auto frame = [&] {
    engine::loop().runUntilIdle();
    engine::Frame f(canvas, {1280, 720});
    state.build(f);
  };
  for (int i = 0; i < 2000 && !(state.spritesReady && state.layoutReady); ++i) {
    frame();
    engine::loop().runUntil([] { return false; });
  }
  if (!state.spritesReady) {
    std::fprintf(stderr, "the level's pictures did not load\n");
    return 1;
  }

  // Stand where the most of the level is on screen, then walk a little so the camera settles.
  double bestX = state.px;
  int bestCount = -1;
  for (double x = 0; x < state.finishX; x += 100) {
    int count = 0;
    auto within = [&](double ix) { return ix >= x - 200 && ix <= x + 1080; };
    for (const auto& e : state.enemies) count += within(e->x);
    for (const auto& o : state.obstacles) count += within(o->x);
    for (const auto& p : state.platforms) count += !p->isGround && within(p->x);
    for (const auto& sc : state.scrolls) count += within(sc->x);
    if (count > bestCount) bestCount = count, bestX = x;
  }
  game_screen::placePlayerOnTerrain(state, bestX);
  int64_t elapsed = 0;
  auto tick = [&] {
    elapsed += 16'667;
    state.onTick(elapsed);
  };
  state.keyRight = true;
  for (int i = 0; i < int(walkSeconds * 60); ++i) tick();
  state.keyRight = false;

  const double sceneMs = medianMs(300, [&](int) {
    tick();
    GamePainter::fromState(state).paint(canvas, {1280, 720});
  });
  const double buildMs = medianMs(300, [&](int) {
    tick();
    engine::Frame f(canvas, {1280, 720});
    state.build(f);
  });
  std::printf("level 1 scene at 1280x720 (camera at x %.0f, %zu enemies in the level): painter %.2f ms/frame, screen build %.2f ms/frame (median of 300)\n",
              state.camX, state.enemies.size(), sceneMs, buildMs);
  root->nav.popUntilFirst();
  engine::stage().reset();
  return 0;
}
