// The game's sound effects: one preloaded player per catalogue entry and event, made when the
// first level starts and kept for the whole run. One-shots start again from the beginning; the
// three loops change only when their flag changes. Sound problems never reach the game.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/screens/game_screen/model/entities.h"
#include "engine/audio.h"
#include "engine/task.h"

namespace orvanta {

class Sfx {
 public:
  // Never destroyed: its players live until the process ends, past the audio registry's own end.
  static Sfx& I;

  using Players = std::map<std::string, std::map<std::string, std::shared_ptr<engine::AudioPlayer>>>;

  // Set before any work, so init runs once per process.
  bool ready = false;
  Players oneShots;  // catalogue id -> event -> player (release mode stop)
  Players loops;     // catalogue id -> "run" / "moor" / "roll" -> player (release mode loop)
  bool runOn = false;
  bool moorOn = false;
  bool rollOn = false;
  // Catalogue id whose sounds are the player character's.
  std::string playerId = "player_primal";

  // Makes and loads the players of every catalogue entry's "sounds". Not awaited by its caller.
  engine::Task<void> init(Catalog catalog);

  void jump();
  void land();
  void setRun(bool on);
  void setMoor(bool on);
  void setBoulderRoll(bool on);
  void stopLoops();
  void pickup();
  void finish();
  void death();
  // Nothing when id is none or has no such sound.
  void enemyIdle(const std::optional<std::string>& id);
  void enemyHit(const std::optional<std::string>& id);
  void enemyDeath(const std::optional<std::string>& id);
  void enemyShot(const std::optional<std::string>& id);
  void enemyLand(const std::optional<std::string>& id);

  void setLoop(const std::string& id, const std::string& event, bool on, bool& flag);
  void replay(const std::string& id, const std::string& event);
  // Ignores the request's failure.
  static void quiet(engine::Task<void> request);

  // Connects the effects to the simulation's sound events and to the game screen's hooks.
  static void install();
  // A fresh instance's state (tests): players dropped, flags cleared.
  void resetForTests();
};

}  // namespace orvanta
