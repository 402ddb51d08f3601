// An automatic player that finishes a loaded level through the real world step, with key events
// only: it collects every scroll and artefact, defeats the boss, answers the exam and walks into
// the exit. A planner reads the level's geometry (pits, platforms, lifts, falling platforms, carts,
// totems, rolling boulders, enemies, projectiles) and decides which keys to hold; a key scheduler
// can shift every press and release at random, as a child's hands would.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvanta {
class GameEngineState;
struct GameEngine;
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
  // Opens the side level a portal pushes, loaded and ready to play as the game's screen would have
  // it. The player then finishes the side level with the same hands and comes back through the
  // game's own return. Without it a portal's side level closes at once, as if left early.
  std::function<std::unique_ptr<GameEngineState>(const GameEngine&)> openSideLevel;
};

struct AutoplayResult;

// One trip through a portal: what the side level was entered with and what came back.
struct PortalVisit {
  std::string target;
  std::string portalId;
  bool sideFinished = false;     // left through the side level's own exit
  bool sideExamDone = false;     // its exam was answered to the end
  int scoreIn = 0;               // the parent's score when the portal was entered
  int sideScoreOut = 0;          // the side level's score at its exit
  int parentScoreBack = 0;       // the parent's score once back
  int storedBefore = 0, storedAfter = 0;  // the parent level's stored score around the trip
  bool portalUsed = false;       // the parent marked the portal finished
  double returnX = 0, expectedReturnX = 0;  // where the player stood once back, and where it should
  std::shared_ptr<AutoplayResult> side;     // the side level's own run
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
  std::vector<PortalVisit> portals;
};

AutoplayResult autoplay(GameEngineState& g, const AutoplayOptions& options);

// Horizontal distance of a running jump on flat ground, from the state's movement constants.
double runningJumpDistance(const GameEngineState& g);

}  // namespace orvanta::testing
