// Audio players. Each player reaches its backend through the named channel kAudioChannel (the
// audio plug-in's device mixer, or a test's FakeAudioBackend); with nothing on the channel every
// operation fails with AudioUnavailable.
//
// Requests to one player run in the order they were issued, each after the one before has
// finished, also when the caller does not wait for them. Completion and error events arrive on the
// UI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/plugins.h"
#include "engine/task.h"

namespace orvanta::engine {

using Bytes = std::vector<uint8_t>;
using AudioPlayerId = uint64_t;

// A failed audio request or a failed playback.
class AudioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// No audio plug-in is registered on the channel.
class AudioUnavailable : public AudioError {
 public:
  using AudioError::AudioError;
};

// What happens when a track reaches its end: start again, or stop and go back to the start.
enum class ReleaseMode { loop, stop };

// How the system should treat a player's sound. The desktop mixer plays every context alike;
// the values are kept for the backends that care.
struct AudioContext {
  enum class Category { playback, ambient };
  enum class Usage { media, game, assistant };
  enum class ContentType { music, speech, sonification, unknown };
  enum class Focus { none, gain, gainTransient };

  Category category = Category::playback;
  Usage usage = Usage::media;
  ContentType contentType = ContentType::music;
  Focus focus = Focus::none;
  bool speakerphoneOn = false;
  bool stayAwake = false;

  bool operator==(const AudioContext&) const = default;
};

// Sound bytes held in memory, with their MIME type ("audio/mpeg").
struct AudioSource {
  std::shared_ptr<const Bytes> bytes;
  std::string mimeType;
};

// What a backend serves. All calls come from the UI thread; the player's id names it. A backend
// reports events with deliverAudioComplete / deliverAudioError, on the UI thread.
class AudioBackend : public ChannelHandler {
 public:
  virtual void create(AudioPlayerId id) = 0;
  virtual Task<void> setAudioContext(AudioPlayerId id, AudioContext context) = 0;
  virtual Task<void> setReleaseMode(AudioPlayerId id, ReleaseMode mode) = 0;
  virtual Task<void> setVolume(AudioPlayerId id, double volume) = 0;
  // Prepares a source without playing it; the position goes back to 0.
  virtual Task<void> setSource(AudioPlayerId id, AudioSource source) = 0;
  virtual Task<void> resume(AudioPlayerId id) = 0;
  // Stops and goes back to the start; resume plays from 0.
  virtual Task<void> stop(AudioPlayerId id) = 0;
  virtual Task<void> seek(AudioPlayerId id, int64_t micros) = 0;
  virtual void dispose(AudioPlayerId id) = 0;
};

// Event delivery from a backend to its player (UI thread; unknown or disposed ids are ignored).
void deliverAudioComplete(AudioPlayerId id);
void deliverAudioError(AudioPlayerId id, const std::string& message);

struct AudioPlayerCore;

// A subscription to a player's completion events; cancelled by cancel() or when destroyed.
class AudioSubscription {
 public:
  AudioSubscription() = default;
  AudioSubscription(AudioSubscription&& o) noexcept;
  AudioSubscription& operator=(AudioSubscription&& o) noexcept;
  AudioSubscription(const AudioSubscription&) = delete;
  AudioSubscription& operator=(const AudioSubscription&) = delete;
  ~AudioSubscription() { cancel(); }

  void cancel();
  bool active() const;

 private:
  friend class AudioPlayer;
  AudioSubscription(std::weak_ptr<AudioPlayerCore> player, uint64_t id) : player_(std::move(player)), id_(id) {}
  std::weak_ptr<AudioPlayerCore> player_;
  uint64_t id_ = 0;
};

// One audio player with one owner. Nothing reaches the backend before the first request.
class AudioPlayer {
 public:
  AudioPlayer();
  // Disposes the player when that has not happened yet.
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  AudioPlayerId id() const;

  Task<void> setAudioContext(AudioContext context);
  Task<void> setReleaseMode(ReleaseMode mode);
  // Clamped to 0..1 (NaN counts as 0).
  Task<void> setVolume(double volume);
  // Prepares the source without playing it.
  Task<void> setSource(AudioSource source);
  Task<void> setSource(Bytes bytes, std::string mimeType);
  // Sets the source and plays it from the start.
  Task<void> play(AudioSource source);
  Task<void> play(Bytes bytes, std::string mimeType);
  Task<void> resume();
  Task<void> stop();
  Task<void> seek(int64_t micros);
  // Releases the player at once: the sound stops, later requests do nothing, subscriptions end.
  Task<void> dispose();
  bool disposed() const;

  // Completion events (a track in release mode stop reached its end); an error of the playback
  // goes to onError on the same subscription.
  AudioSubscription onComplete(std::function<void()> onDone,
                               std::function<void(const std::string&)> onError = nullptr);

 private:
  std::shared_ptr<AudioPlayerCore> core_;
};

// ---- Decoding and mixing (used by the device backend; open for tests) ----

// Decoded sound: interleaved stereo 16-bit samples at the mixer's rate.
struct Pcm {
  static constexpr int kRate = 44100;
  std::vector<int16_t> samples;
  size_t frames() const { return samples.size() / 2; }
};

// Decodes MP3 bytes, converting to stereo at Pcm::kRate by linear interpolation. Throws AudioError
// for bytes that hold no MP3 audio, and for sounds longer than kMaxDecodedSeconds.
inline constexpr int kMaxDecodedSeconds = 20 * 60;
std::shared_ptr<const Pcm> decodeMp3(const uint8_t* data, size_t size);
// What is structurally wrong with MP3 bytes, without decoding them: after an optional ID3v2 tag,
// MPEG audio frames must follow one another to the end (an ID3v1 tag may close the file). Empty
// when the structure is whole; zeroed or foreign bytes, and a track cut inside a frame, are not.
std::string mp3Defect(const uint8_t* data, size_t size);

// Linear-interpolation resampling of interleaved float samples (tests and the decoder).
std::vector<float> resampleLinear(const std::vector<float>& in, int channels, int fromRate, int toRate);

// The players' voices, mixed into one stereo stream. mix() runs on the audio thread, everything
// else on the UI thread; a mutex guards the voices.
class AudioMixer {
 public:
  struct Voice {
    std::shared_ptr<const Pcm> pcm;
    size_t pos = 0;  // frames
    bool playing = false;
    bool loop = false;
    float volume = 1.0f;
  };

  void add(AudioPlayerId id);
  void remove(AudioPlayerId id);
  // Runs f on the voice under the lock (nothing when the id is unknown).
  void with(AudioPlayerId id, const std::function<void(Voice&)>& f);
  std::optional<Voice> snapshot(AudioPlayerId id);

  // Adds every playing voice into out (frames x 2 floats, zeroed first; nullptr only advances).
  // Returns the players whose non-looping track reached its end: they stop and go back to 0.
  std::vector<AudioPlayerId> mix(float* out, size_t frames);
  // Frames until the first non-looping playing voice ends (-1 when none).
  int64_t framesToFirstEnd();

 private:
  std::mutex mu_;
  std::map<AudioPlayerId, Voice> voices_;
};

// The audio plug-in's backend: one SDL audio device (opened on first need) whose callback mixes
// every playing player. Without a usable device (no audio subsystem, the "dummy" driver, a failed
// open) nothing is heard but playback still runs on the loop's clock: positions advance, loops
// wrap and a track that ends reports its completion when it would have ended.
class SdlAudioBackend : public AudioBackend {
 public:
  SdlAudioBackend();
  ~SdlAudioBackend() override;

  void create(AudioPlayerId id) override;
  Task<void> setAudioContext(AudioPlayerId id, AudioContext context) override;
  Task<void> setReleaseMode(AudioPlayerId id, ReleaseMode mode) override;
  Task<void> setVolume(AudioPlayerId id, double volume) override;
  Task<void> setSource(AudioPlayerId id, AudioSource source) override;
  Task<void> resume(AudioPlayerId id) override;
  Task<void> stop(AudioPlayerId id) override;
  Task<void> seek(AudioPlayerId id, int64_t micros) override;
  void dispose(AudioPlayerId id) override;

  // Starts deciding on the device on another thread (the host does, while its window comes up).
  void openDeviceInBackground();
  // Whether a real device plays (false: playback runs on the loop's clock).
  bool hasDevice();
  // Position of a player in microseconds, and whether it plays (tests, diagnostics).
  int64_t positionMicros(AudioPlayerId id);
  bool isPlaying(AudioPlayerId id);

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

// A backend for tests: records every request in order ("setVolume #1 0.35") and answers at once.
// Players are numbered #1, #2, … in the order they were created on this backend.
class FakeAudioBackend : public AudioBackend {
 public:
  // Makes a fake and puts it on the audio channel.
  static std::shared_ptr<FakeAudioBackend> install();

  struct PlayerState {
    AudioPlayerId id = 0;
    bool disposed = false;
    bool playing = false;
    double volume = 1.0;
    ReleaseMode releaseMode = ReleaseMode::stop;
    std::optional<AudioContext> context;
    std::string source;  // the source as recorded (text of short printable bytes, else "<n bytes>")
    int64_t positionMicros = 0;
  };

  std::vector<std::string> calls;
  // Operation names ("setSource", "resume", …) that fail with an AudioError until removed.
  std::vector<std::string> failing;

  int playerCount() const { return static_cast<int>(players_.size()); }
  // Player #n (1-based).
  PlayerState& player(int n);
  // The events a backend would post: delivered on the UI thread at the next loop turn.
  void emitComplete(int n);
  void emitError(int n, const std::string& message);
  // Only the calls of player #n.
  std::vector<std::string> callsOf(int n) const;

  void create(AudioPlayerId id) override;
  Task<void> setAudioContext(AudioPlayerId id, AudioContext context) override;
  Task<void> setReleaseMode(AudioPlayerId id, ReleaseMode mode) override;
  Task<void> setVolume(AudioPlayerId id, double volume) override;
  Task<void> setSource(AudioPlayerId id, AudioSource source) override;
  Task<void> resume(AudioPlayerId id) override;
  Task<void> stop(AudioPlayerId id) override;
  Task<void> seek(AudioPlayerId id, int64_t micros) override;
  void dispose(AudioPlayerId id) override;

 private:
  int ordinal(AudioPlayerId id) const;
  PlayerState* find(AudioPlayerId id);
  Task<void> record(AudioPlayerId id, const std::string& op, const std::string& arg);
  std::vector<PlayerState> players_;
};

// Text of an enum value for logs and fakes.
const char* toString(ReleaseMode mode);
std::string toString(const AudioContext& context);

}  // namespace orvanta::engine
