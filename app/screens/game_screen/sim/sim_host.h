// What the world simulation needs from outside: sound events, the level flow (next level,
// finale, side levels, overlays that open) and random numbers. The simulation never touches the
// window, the audio device or the navigator itself, so it runs headless in tests; the game installs
// the real implementations, tests install recording ones.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/data/level_data.h"
#include "app/screens/game_screen/model/entities.h"
#include "engine/random.h"
#include "engine/task.h"

namespace orvanta {

class GameEngineState;
struct GameEngine;

namespace game_screen {

// Sound events of the run. The player's sounds use the run's player id; an enemy's sound with no
// id plays nothing. Every default is silent.
class SimSound {
 public:
  virtual ~SimSound() = default;
  virtual void jump() {}
  virtual void land() {}
  virtual void setRun(bool /*on*/) {}
  virtual void setMoor(bool /*on*/) {}
  virtual void setBoulderRoll(bool /*on*/) {}
  virtual void stopLoops() {}
  virtual void pickup() {}
  virtual void finish() {}
  virtual void death() {}
  virtual void enemyIdle(const std::optional<std::string>& /*id*/) {}
  virtual void enemyHit(const std::optional<std::string>& /*id*/) {}
  virtual void enemyDeath(const std::optional<std::string>& /*id*/) {}
  virtual void enemyShot(const std::optional<std::string>& /*id*/) {}
  virtual void enemyLand(const std::optional<std::string>& /*id*/) {}
};

// Moves between screens on behalf of one level run (`from`). Every default does nothing, so a
// headless run stays on its level.
class LevelFlow {
 public:
  virtual ~LevelFlow() = default;
  // Replaces the run's screen with the next level's, without a transition.
  virtual void openNextLevel(GameEngineState& /*from*/, const LevelInfo& /*next*/) {}
  // Replaces the run's screen with the finale, with the 900 ms fade.
  virtual void openFinale(GameEngineState& /*from*/) {}
  // Pushes a side level's screen without a transition; completes with its route's result (none:
  // closed without one).
  virtual engine::Task<std::optional<bool>> pushSideLevel(GameEngineState& from, GameEngine sideLevel);
  // Closes a side level's own route with a result.
  virtual void closeSideLevel(GameEngineState& /*from*/, bool /*result*/) {}
  // The exam or a stone tablet has just opened; the world is paused from the next frame.
  virtual void examOpened(GameEngineState& /*from*/) {}
  virtual void tabletOpened(GameEngineState& /*from*/, const GScroll& /*scroll*/) {}
};

// The simulation's outside world, one per process (the sound effects are one per run anyway, and
// the level flow is told which run asks).
struct SimHost {
  std::shared_ptr<SimSound> sound = std::make_shared<SimSound>();
  std::shared_ptr<LevelFlow> flow = std::make_shared<LevelFlow>();
  // Shuffles that need no fixed sequence (the exam's question order); tests seed it.
  std::shared_ptr<engine::SeededRandom> random;
};

SimHost& simHost();
// Never null: a silent sound and a staying flow when nothing was installed.
SimSound& simSound();
LevelFlow& levelFlow();
engine::SeededRandom& simRandom();

// Installs a host for a scope and puts the previous one back (tests).
class ScopedSimHost {
 public:
  explicit ScopedSimHost(SimHost host) : saved_(simHost()) { simHost() = std::move(host); }
  ~ScopedSimHost() { simHost() = std::move(saved_); }
  ScopedSimHost(const ScopedSimHost&) = delete;
  ScopedSimHost& operator=(const ScopedSimHost&) = delete;

 private:
  SimHost saved_;
};

}  // namespace game_screen
}  // namespace orvanta
