#include "app/audio/music.h"

#include <algorithm>
#include <cmath>

#include "app/data/audio_settings.h"
#include "app/data/game_bundle.h"
#include "engine/assets.h"
#include "engine/log.h"
#include "engine/loop.h"

namespace orvanta {

Music Music::I;

namespace music {

const engine::AudioContext gameAudioContext{
    engine::AudioContext::Category::playback, engine::AudioContext::Usage::media,
    engine::AudioContext::ContentType::music, engine::AudioContext::Focus::none,
    /*speakerphoneOn=*/false, /*stayAwake=*/false};

engine::Task<std::optional<engine::AudioSource>> audioSource(std::string name) {
  std::optional<engine::AudioSource> source;
  try {
    const std::string key = "assets/" + name;
    // Sound names come from content: they may not leave the asset folder.
    auto assets = game_bundle::gameAssets;
    if (assets && engine::isSafeAssetKey(key)) {
      auto bytes = co_await assets->load(key);
      source = engine::AudioSource{std::make_shared<const engine::Bytes>(std::move(bytes)), "audio/mpeg"};
    }
  } catch (...) {
    source.reset();
  }
  co_return source;
}

}  // namespace music

namespace {
double clampUnit(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }
}  // namespace

engine::Task<void> Music::play(std::string track) {
  if (current == track) co_return;
  current = track;
  co_await ensure();  // a failure here is the caller's (it reaches the zone hook)
  if (undecodable.count(track)) {
    try {
      auto p = player;
      co_await p->stop();  // the previous track does not go on in its place
    } catch (...) {
    }
    co_return;
  }
  auto starting = playCurrent(track);
  co_await starting;
}

engine::Task<void> Music::playCurrent(std::string track) {
  std::optional<std::string> undecoded;
  try {
    auto source = co_await music::audioSource(track);
    // Loads finish in any order: a track asked for later may already be playing.
    if (source && current == track) {
      auto p = player;
      co_await p->play(*source);
    }
  } catch (const engine::AudioUnavailable&) {
    // No device: nothing is wrong with the track.
  } catch (const engine::AudioError& e) {
    undecoded = e.what();
  } catch (...) {
  }
  if (undecoded && undecodable.insert(track).second)
    engine::debugPrint("Музыка не декодируется, не играет: " + track + " (" + *undecoded + ")");
}

engine::Task<void> Music::setVolume(double v) {
  AudioSettings::musicVolume = clampUnit(v);
  co_await ensure();
  try {
    auto p = player;
    co_await p->setVolume(AudioSettings::musicVolume);
  } catch (...) {
  }
}

engine::Task<void> Music::ensure() {
  if (wired) co_return;
  wired = true;
  co_await wireUpPlayer();
}

engine::Task<void> Music::wireUpPlayer() {
  auto p = player;
  co_await p->setAudioContext(music::gameAudioContext);
  co_await p->setReleaseMode(engine::ReleaseMode::loop);
  co_await p->setVolume(AudioSettings::musicVolume);
  completeSub.cancel();
  completeSub = p->onComplete([this] { engine::unawaited(loopRestart()); },
                              [this](const std::string&) { engine::unawaited(hardRestart()); });
}

engine::Task<void> Music::loopRestart() {
  if (restarting || !current) co_return;
  restarting = true;
  try {
    auto p = player;
    co_await p->seek(0);
    co_await p->resume();
  } catch (...) {
  }
  restarting = false;
}

engine::Task<void> Music::hardRestart() {
  if (restarting || !current || undecodable.count(*current)) co_return;
  restarting = true;
  const std::string track = *current;
  try {
    co_await engine::loop().delay(500'000);
    if (current != track || undecodable.count(track)) {  // another track was asked for meanwhile: it plays on the old player
      restarting = false;
      co_return;
    }
    auto old = player;
    try {
      co_await old->dispose();
    } catch (...) {
    }
    player = std::make_shared<engine::AudioPlayer>();
    co_await wireUpPlayer();
    // A track asked for while the new player was being set up plays instead.
    if (current == track) {
      auto starting = playCurrent(track);
      co_await starting;
    }
  } catch (...) {
  }
  restarting = false;
}

void Music::resetForTests() {
  completeSub.cancel();
  if (player) engine::unawaited(player->dispose());
  player = std::make_shared<engine::AudioPlayer>();
  current.reset();
  wired = false;
  restarting = false;
  undecodable.clear();
}

}  // namespace orvanta
