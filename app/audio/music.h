// Background music: one track at a time on the one music player, looping while it stays current.
// Also the byte source of every sound asset and the audio context that every player of the game gets.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/audio.h"
#include "engine/task.h"

namespace orvanta {

class Music {
 public:
  static Music I;

  // The music player; replaced by hardRestart.
  std::shared_ptr<engine::AudioPlayer> player = std::make_shared<engine::AudioPlayer>();
  // Asset name of the current track, relative to "assets/" ("sounds/music_menu.mp3").
  std::optional<std::string> current;
  // The player has been configured (set before the configuration runs, so it runs once).
  bool wired = false;
  // Completion events of the player, with its error handler.
  engine::AudioSubscription completeSub;
  // A loop restart or a hard restart is running.
  bool restarting = false;
  // Tracks whose bytes could not be decoded (logged once each): never restarted, and silent when
  // asked for again, so a damaged track is not read and decoded again and again.
  std::set<std::string> undecodable;

  // Starts the track unless it is already current. Callers do not wait.
  engine::Task<void> play(std::string track);
  // Stores v clamped to 0..1 as the music volume and applies it. Callers do not wait.
  engine::Task<void> setVolume(double v);

  engine::Task<void> ensure();
  // Loads and plays the track on the player; one that cannot be decoded is marked undecodable.
  engine::Task<void> playCurrent(std::string track);
  engine::Task<void> wireUpPlayer();
  // A completed track starts again from the beginning.
  engine::Task<void> loopRestart();
  // After a playback error: 500 ms later a new player plays the same track, unless it cannot be decoded.
  engine::Task<void> hardRestart();

  // A fresh instance's state (tests): new player, nothing current, not wired.
  void resetForTests();
};

namespace music {

// The bytes of "assets/" + name through the game's asset source as an "audio/mpeg" source;
// none on any failure.
engine::Task<std::optional<engine::AudioSource>> audioSource(std::string name);

// Playback category, media usage, music content, no audio focus, speakerphone off, device not kept
// awake. The sound effects and the scroll voice give their players the same.
extern const engine::AudioContext gameAudioContext;

}  // namespace music

}  // namespace orvanta
