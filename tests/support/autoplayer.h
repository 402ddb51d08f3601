// An automatic player that finishes a loaded level through the real world step, with key events
// only: it collects every scroll and artefact, defeats the boss, answers the exam and walks into
// the exit. A planner reads the level's geometry (pits, platforms, lifts, falling platforms, carts,
// totems, rolling boulders, enemies, projectiles) and decides which keys to hold; a key scheduler
// can shift every press and release at random, as a child's hands would.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvanta {
class GameEngineState;
}

namespace orvanta::testing {

struct AutoplayOptions {
  // 0 plays with exact timing. Otherwise every key event is aimed this far ahead and lands anywhere
  // within this many milliseconds of its aim (seeded).
  double jitterMs = 0;
  uint64_t seed = 1;
  double stepSec = 1.0 / 60;
  // Simulated seconds before the run counts as stuck for good.
  double timeLimitSec = 900;
  // Moves the event loop's clock on and runs what fell due (the exam's answer lock needs it).
  std::function<void(double ms)> advanceClock;
};

struct AutoplayResult {
  bool finished = false;
  double simSeconds = 0;
  int deaths = 0;
  int restarts = 0;  // falls out of the world
  int hits = 0;
  // The boss check: strikes made at a boss in reach from outside its arena, and whether the boss
  // ever lost a hit point while the player stood outside it.
  int outsideStrikes = 0;
  bool bossHurtFromOutside = false;
  // Where the player was and what it was after when the run ended unfinished, plus the deaths.
  std::string report;
  std::vector<std::string> events;
};

AutoplayResult autoplay(GameEngineState& g, const AutoplayOptions& options);

// Horizontal distance of a running jump on flat ground, from the state's movement constants.
double runningJumpDistance(const GameEngineState& g);

}  // namespace orvanta::testing
