// Steps per second of the world step on a crowded level built in code: a long terrain line with
// pits and slopes, many enemies, moving and falling platforms, carts, rolling boulders and scrolls.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/sim/world_step.h"
#include "tests/support/sim_fixture.h"

namespace orvanta {
namespace {

constexpr double kLevelLength = 20000;

std::unique_ptr<GameEngineState> crowdedLevel() {
  auto g = std::make_unique<GameEngineState>(GameEngine{LevelInfo{3, "Проба"}, std::nullopt, 0});
  // The scaled constants of a 1280 x 720 window; the level itself is built below.
  auto& s = *g;
  testing::useDesignScale(s, 626.4);
  s.scaledArtifactRadius = 56;
  s.spritesReady = s.levelBuilt = true;
  s.levelEndX = kLevelLength;
  s.finishX = kLevelLength - 400;
  s.examX = kLevelLength - 500;
  s.px = 80;
  s.py = s.groundY - s.scaledSpriteH;
  s.onGround = true;
  s.keyRight = true;

  for (double x = 0; x <= kLevelLength; x += 80)
    s.terrain.push_back({x, s.groundY - 30 * ((static_cast<int>(x / 80) % 7) == 3)});
  s.platforms.push_back(std::make_shared<GPlatform>(0, s.groundY, kLevelLength, 200, engine::Color(0xFF553311), true));
  for (int i = 0; i < 60; ++i) {
    const double x = 600 + i * 320;
    auto p = std::make_shared<GPlatform>(x, s.groundY - 140 - (i % 3) * 40, 120, 20, engine::Color(0xFF886644), false);
    p->kind = static_cast<PlatformKind>(i % 4);
    p->rangeStart = p->kind == PlatformKind::moveV ? p->y - 80 : x - 100;
    p->rangeEnd = p->kind == PlatformKind::moveV ? p->y + 40 : x + 100;
    p->speed = 60;
    s.platforms.push_back(p);
  }
  for (int i = 0; i < 40; ++i) {
    const double x = 900 + i * 480;
    const auto type = static_cast<ObstacleType>(i % 6);
    auto o = std::make_shared<GObstacle>(x, s.groundY - 60, 120, 60, type, "O" + std::to_string(i));
    if (type == ObstacleType::pit) o->y = s.groundY, o->h = 400;
    if (type == ObstacleType::slope) o->slopeDir = "up_right", o->peakT = 0.5, o->peakDepth = 40;
    if (type == ObstacleType::cart) {
      o->id = "cart_wood";
      o->rangeStartX = x - 150;
      o->rangeEndX = x + 150;
      o->speed = 80;
    }
    s.obstacles.push_back(o);
  }
  for (int i = 0; i < 150; ++i) {
    const double x = 700 + i * 125;
    GEnemyOptions opt;
    opt.id = "enemy_" + std::to_string(i % 5);
    GEnemy e(x, s.groundY - 58, static_cast<EnemyType>(i % 5), "E-" + std::to_string(i), x - 120, x + 120, 60, opt);
    s.initialEnemies.push_back(e);
    s.enemies.push_back(std::make_shared<GEnemy>(e));
  }
  for (int i = 0; i < 30; ++i) {
    GRollingBoulder b(1500 + i * 600, s.groundY, 40, 1500 + i * 600, 200, 400, i % 2 ? 1 : -1);
    s.initialBoulders.push_back(b);
    s.rollingBoulders.push_back(std::make_shared<GRollingBoulder>(b));
  }
  for (int i = 0; i < 80; ++i)
    s.scrolls.push_back(std::make_shared<GScroll>(500 + i * 240, s.groundY - 10, "s" + std::to_string(i), "Свиток",
                                                  "Текст"));
  return g;
}

void BM_WorldStep(benchmark::State& state) {
  auto g = crowdedLevel();
  auto& s = *g;
  int64_t dying = 0;
  double maxX = 0;
  for (auto _ : state) {
    // Right held and jumping whenever on the ground, so the player hops over the props.
    s.keyJump = true;
    game_screen::update(s, 1.0 / 60);
    // Keep walking the level: back to the start near its end or after a level change.
    if (s.px > kLevelLength - 1500 || s.runAwayActive || s.examOpen || s.activeScroll) {
      s.px = 80;
      s.py = s.groundY - s.scaledSpriteH;
      s.runAwayActive = s.examOpen = false;
      s.activeScroll.reset();
      s.keyRight = true;
    }
    benchmark::DoNotOptimize(s.camX);
    dying += s.playerDying;
    maxX = std::max(maxX, s.px);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["dying_share"] = static_cast<double>(dying) / static_cast<double>(state.iterations());
  state.counters["max_x"] = maxX;
}
BENCHMARK(BM_WorldStep);

}  // namespace
}  // namespace orvanta

BENCHMARK_MAIN();
