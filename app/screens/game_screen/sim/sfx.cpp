#include "app/screens/game_screen/sim/sfx.h"

#include <stdexcept>

#include "app/audio/music.h"
#include "app/data/audio_settings.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/sim/sim_host.h"

namespace orvanta {

Sfx& Sfx::I = *new Sfx();

namespace {

const char* const kBoulderId = "boulder_grey";

bool isLoopEvent(const std::string& event) { return event == "run" || event == "moor" || event == "roll"; }

// The simulation's sound events, played by the one effects player.
class SfxSound : public game_screen::SimSound {
 public:
  void jump() override { Sfx::I.jump(); }
  void land() override { Sfx::I.land(); }
  void setRun(bool on) override { Sfx::I.setRun(on); }
  void setMoor(bool on) override { Sfx::I.setMoor(on); }
  void setBoulderRoll(bool on) override { Sfx::I.setBoulderRoll(on); }
  void stopLoops() override { Sfx::I.stopLoops(); }
  void pickup() override { Sfx::I.pickup(); }
  void finish() override { Sfx::I.finish(); }
  void death() override { Sfx::I.death(); }
  void enemyIdle(const std::optional<std::string>& id) override { Sfx::I.enemyIdle(id); }
  void enemyHit(const std::optional<std::string>& id) override { Sfx::I.enemyHit(id); }
  void enemyDeath(const std::optional<std::string>& id) override { Sfx::I.enemyDeath(id); }
  void enemyShot(const std::optional<std::string>& id) override { Sfx::I.enemyShot(id); }
  void enemyLand(const std::optional<std::string>& id) override { Sfx::I.enemyLand(id); }
};

// The game's effects are wired up as soon as the game's code is loaded.
[[maybe_unused]] const bool kInstalled = (Sfx::install(), true);

}  // namespace

engine::Task<void> Sfx::init(Catalog catalog) {
  if (ready) co_return;
  ready = true;
  for (auto entry = catalog.begin(); entry != catalog.end(); ++entry) {
    const std::string id = entry->first;
    const JsonValue& sounds = entry->second.sounds();
    if (sounds.empty()) continue;
    std::map<std::string, std::shared_ptr<engine::AudioPlayer>> shots, loopPlayers;
    for (auto it = sounds.begin(); it != sounds.end(); ++it) {
      const std::string event = it.key();
      const bool loop = isLoopEvent(event);
      // A broken catalogue ends the loading here; what was stored before keeps working.
      if (!it.value().is_string()) throw std::runtime_error("sound \"" + event + "\" of " + id + " is not text");
      const std::string file = it.value().get<std::string>();
      auto& players = loop ? loopPlayers : shots;
      auto player = std::make_shared<engine::AudioPlayer>();
      players[event] = player;
      bool loaded = false;
      // Any failure of the player only silences this one event.
      try {
        co_await player->setAudioContext(music::gameAudioContext);
        co_await player->setReleaseMode(loop ? engine::ReleaseMode::loop : engine::ReleaseMode::stop);
        auto source = co_await music::audioSource(file);
        if (source) {
          co_await player->setSource(*source);
          loaded = true;
        }
      } catch (...) {
        loaded = false;
      }
      if (!loaded) {
        players.erase(event);
        quiet(player->dispose());
      }
    }
    if (!shots.empty()) oneShots[id] = std::move(shots);
    if (!loopPlayers.empty()) loops[id] = std::move(loopPlayers);
  }
}

void Sfx::jump() { replay(playerId, "jump"); }
void Sfx::land() { replay(playerId, "land"); }
void Sfx::setRun(bool on) { setLoop(playerId, "run", on, runOn); }
void Sfx::setMoor(bool on) { setLoop(playerId, "moor", on, moorOn); }
void Sfx::setBoulderRoll(bool on) { setLoop(kBoulderId, "roll", on, rollOn); }

void Sfx::stopLoops() {
  setRun(false);
  setMoor(false);
  setBoulderRoll(false);
}

void Sfx::pickup() { replay(playerId, "pickup"); }
void Sfx::finish() { replay(playerId, "finish"); }
void Sfx::death() { replay(playerId, "death"); }

void Sfx::enemyIdle(const std::optional<std::string>& id) {
  if (id) replay(*id, "idle");
}
void Sfx::enemyHit(const std::optional<std::string>& id) {
  if (id) replay(*id, "hit");
}
void Sfx::enemyDeath(const std::optional<std::string>& id) {
  if (id) replay(*id, "death");
}
void Sfx::enemyShot(const std::optional<std::string>& id) {
  if (id) replay(*id, "shot");
}
void Sfx::enemyLand(const std::optional<std::string>& id) {
  if (id) replay(*id, "land");
}

namespace {

std::shared_ptr<engine::AudioPlayer> lookUp(const Sfx::Players& players, const std::string& id,
                                            const std::string& event) {
  auto entry = players.find(id);
  if (entry == players.end()) return nullptr;
  auto player = entry->second.find(event);
  return player == entry->second.end() ? nullptr : player->second;
}

// Volume first, so every start uses the current effect volume.
void startFromTheTop(engine::AudioPlayer& player) {
  Sfx::quiet(player.setVolume(AudioSettings::sfxVolume));
  Sfx::quiet(player.seek(0));
  Sfx::quiet(player.resume());
}

}  // namespace

void Sfx::setLoop(const std::string& id, const std::string& event, bool on, bool& flag) {
  // The step asks every frame: only a change reaches the player.
  if (!ready || on == flag) return;
  flag = on;
  auto player = lookUp(loops, id, event);
  if (!player) return;
  if (on)
    startFromTheTop(*player);
  else
    quiet(player->stop());
}

void Sfx::replay(const std::string& id, const std::string& event) {
  if (!ready) return;
  if (auto player = lookUp(oneShots, id, event)) startFromTheTop(*player);
}

void Sfx::quiet(engine::Task<void> request) {
  if (request.valid()) request.onDone([] {});
}

void Sfx::install() {
  game_screen::simHost().sound = std::make_shared<SfxSound>();
  auto& hooks = game_screen::sfxHooks();
  hooks.init = [](const Catalog& catalog) { engine::unawaited(Sfx::I.init(catalog)); };
  hooks.setPlayerId = [](const std::string& id) { Sfx::I.playerId = id; };
  hooks.stopLoops = [] { Sfx::I.stopLoops(); };
}

void Sfx::resetForTests() {
  ready = false;
  oneShots.clear();
  loops.clear();
  runOn = moorOn = rollOn = false;
  playerId = "player_primal";
}

}  // namespace orvanta
