#include "engine/audio.h"

#include <SDL.h>
#include <mpg123.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <sstream>
#include <thread>

#include "engine/loop.h"

namespace orvanta::engine {

// ---------------------------------------------------------------------------------------------
// Texts

const char* toString(ReleaseMode mode) { return mode == ReleaseMode::loop ? "loop" : "stop"; }

std::string toString(const AudioContext& c) {
  static const char* categories[] = {"playback", "ambient"};
  static const char* usages[] = {"media", "game", "assistant"};
  static const char* contents[] = {"music", "speech", "sonification", "unknown"};
  static const char* focuses[] = {"none", "gain", "gainTransient"};
  std::string s = categories[static_cast<int>(c.category)];
  s += std::string(" ") + usages[static_cast<int>(c.usage)];
  s += std::string(" ") + contents[static_cast<int>(c.contentType)];
  s += std::string(" focus=") + focuses[static_cast<int>(c.focus)];
  s += c.speakerphoneOn ? " speaker=on" : " speaker=off";
  s += c.stayAwake ? " awake=on" : " awake=off";
  return s;
}

namespace {

std::string number(double v) {
  std::ostringstream os;
  os << v;
  return os.str();
}

double clampVolume(double v) {
  if (std::isnan(v)) return 0.0;
  return std::clamp(v, 0.0, 1.0);
}

// A task that has already finished.
Task<void> finished() {
  Completer<void> c;
  c.complete();
  return c.task();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Players

struct AudioPlayerCore {
  AudioPlayerId id = 0;
  bool disposed = false;
  // The last request's completion: the next request waits for it.
  Task<void> tail;
  // The backend this player was created on; another backend on the channel creates it again.
  std::weak_ptr<AudioBackend> createdOn;
  struct Sub {
    std::function<void()> onDone;
    std::function<void(const std::string&)> onError;
  };
  std::map<uint64_t, Sub> subs;
  uint64_t nextSub = 1;
};

namespace {

std::map<AudioPlayerId, std::weak_ptr<AudioPlayerCore>>& livePlayers() {
  static auto* m = new std::map<AudioPlayerId, std::weak_ptr<AudioPlayerCore>>();
  return *m;
}

AudioPlayerId nextPlayerId() {
  static AudioPlayerId next = 1;
  return next++;
}

using Op = std::function<Task<void>(AudioBackend&, AudioPlayerId)>;

// Runs one request after the player's previous one. The queue itself never fails; a request's
// failure goes to its own task.
Task<void> runOp(std::shared_ptr<AudioPlayerCore> core, Op op) {
  Completer<void> mine;
  Task<void> prev = std::move(core->tail);
  core->tail = mine.task();
  if (prev.valid()) co_await prev;
  std::exception_ptr error;
  if (!core->disposed) {
    try {
      auto backend = channels().get<AudioBackend>(kAudioChannel);
      if (!backend)
        throw AudioUnavailable(std::string("No audio plug-in is registered on channel \"") + kAudioChannel +
                               "\"");
      if (core->createdOn.lock() != backend) {
        backend->create(core->id);
        core->createdOn = backend;
      }
      co_await op(*backend, core->id);
    } catch (...) {
      error = std::current_exception();
    }
  }
  mine.complete();
  if (error) std::rethrow_exception(error);
}

template <class F>
void forEachSub(AudioPlayerId id, F f) {
  auto it = livePlayers().find(id);
  if (it == livePlayers().end()) return;
  auto core = it->second.lock();
  if (!core || core->disposed) return;
  std::vector<uint64_t> ids;
  for (auto& [subId, sub] : core->subs) ids.push_back(subId);
  for (uint64_t subId : ids) {
    auto s = core->subs.find(subId);  // a callback may cancel later ones
    if (s == core->subs.end()) continue;
    auto sub = s->second;
    f(sub);
  }
}

}  // namespace

void deliverAudioComplete(AudioPlayerId id) {
  forEachSub(id, [](AudioPlayerCore::Sub& s) {
    if (s.onDone) s.onDone();
  });
}

void deliverAudioError(AudioPlayerId id, const std::string& message) {
  forEachSub(id, [&](AudioPlayerCore::Sub& s) {
    if (s.onError) s.onError(message);
  });
}

AudioSubscription::AudioSubscription(AudioSubscription&& o) noexcept
    : player_(std::move(o.player_)), id_(std::exchange(o.id_, 0)) {}

AudioSubscription& AudioSubscription::operator=(AudioSubscription&& o) noexcept {
  if (this != &o) {
    cancel();
    player_ = std::move(o.player_);
    id_ = std::exchange(o.id_, 0);
  }
  return *this;
}

void AudioSubscription::cancel() {
  if (auto core = player_.lock()) core->subs.erase(id_);
  player_.reset();
  id_ = 0;
}

bool AudioSubscription::active() const {
  auto core = player_.lock();
  return core && core->subs.count(id_);
}

AudioPlayer::AudioPlayer() : core_(std::make_shared<AudioPlayerCore>()) {
  core_->id = nextPlayerId();
  livePlayers()[core_->id] = core_;
}

AudioPlayer::~AudioPlayer() {
  if (!core_->disposed) unawaited(dispose());
  livePlayers().erase(core_->id);
}

AudioPlayerId AudioPlayer::id() const { return core_->id; }
bool AudioPlayer::disposed() const { return core_->disposed; }

Task<void> AudioPlayer::setAudioContext(AudioContext context) {
  return runOp(core_, [context](AudioBackend& b, AudioPlayerId id) { return b.setAudioContext(id, context); });
}

Task<void> AudioPlayer::setReleaseMode(ReleaseMode mode) {
  return runOp(core_, [mode](AudioBackend& b, AudioPlayerId id) { return b.setReleaseMode(id, mode); });
}

Task<void> AudioPlayer::setVolume(double volume) {
  double v = clampVolume(volume);
  return runOp(core_, [v](AudioBackend& b, AudioPlayerId id) { return b.setVolume(id, v); });
}

Task<void> AudioPlayer::setSource(AudioSource source) {
  if (!source.bytes) source.bytes = std::make_shared<Bytes>();
  return runOp(core_, [source](AudioBackend& b, AudioPlayerId id) { return b.setSource(id, source); });
}

Task<void> AudioPlayer::setSource(Bytes bytes, std::string mimeType) {
  return setSource(AudioSource{std::make_shared<const Bytes>(std::move(bytes)), std::move(mimeType)});
}

Task<void> AudioPlayer::play(AudioSource source) {
  if (!source.bytes) source.bytes = std::make_shared<Bytes>();
  return runOp(core_, [source](AudioBackend& b, AudioPlayerId id) -> Task<void> {
    co_await b.setSource(id, source);
    co_await b.resume(id);
  });
}

Task<void> AudioPlayer::play(Bytes bytes, std::string mimeType) {
  return play(AudioSource{std::make_shared<const Bytes>(std::move(bytes)), std::move(mimeType)});
}

Task<void> AudioPlayer::resume() {
  return runOp(core_, [](AudioBackend& b, AudioPlayerId id) { return b.resume(id); });
}

Task<void> AudioPlayer::stop() {
  return runOp(core_, [](AudioBackend& b, AudioPlayerId id) { return b.stop(id); });
}

Task<void> AudioPlayer::seek(int64_t micros) {
  return runOp(core_, [micros](AudioBackend& b, AudioPlayerId id) { return b.seek(id, micros); });
}

Task<void> AudioPlayer::dispose() {
  if (core_->disposed) return finished();
  // At once, not behind queued requests: the sound must end now; queued requests then do nothing.
  core_->disposed = true;
  core_->subs.clear();
  livePlayers().erase(core_->id);
  auto created = core_->createdOn.lock();
  if (created && channels().get<AudioBackend>(kAudioChannel) == created) created->dispose(core_->id);
  core_->createdOn.reset();
  return finished();
}

AudioSubscription AudioPlayer::onComplete(std::function<void()> onDone,
                                          std::function<void(const std::string&)> onError) {
  if (core_->disposed) return AudioSubscription();
  uint64_t subId = core_->nextSub++;
  core_->subs[subId] = AudioPlayerCore::Sub{std::move(onDone), std::move(onError)};
  return AudioSubscription(core_, subId);
}

// ---------------------------------------------------------------------------------------------
// Decoding

std::vector<float> resampleLinear(const std::vector<float>& in, int channels, int fromRate, int toRate) {
  if (channels <= 0 || fromRate <= 0 || toRate <= 0) return {};
  if (fromRate == toRate) return in;
  const int64_t inFrames = static_cast<int64_t>(in.size()) / channels;
  if (inFrames == 0) return {};
  const int64_t outFrames = (inFrames * toRate + fromRate - 1) / fromRate;
  std::vector<float> out(static_cast<size_t>(outFrames * channels));
  const double step = static_cast<double>(fromRate) / toRate;
  for (int64_t j = 0; j < outFrames; ++j) {
    double src = j * step;
    int64_t i0 = std::min<int64_t>(static_cast<int64_t>(src), inFrames - 1);
    int64_t i1 = std::min<int64_t>(i0 + 1, inFrames - 1);
    float t = static_cast<float>(src - static_cast<double>(i0));
    for (int c = 0; c < channels; ++c) {
      float a = in[i0 * channels + c], b = in[i1 * channels + c];
      out[j * channels + c] = a + (b - a) * t;
    }
  }
  return out;
}

namespace {

struct MemoryReader {
  const uint8_t* data;
  size_t size;
  size_t pos = 0;
};

ssize_t readMemory(void* handle, void* buf, size_t n) {
  auto* r = static_cast<MemoryReader*>(handle);
  size_t k = std::min(n, r->size - r->pos);
  if (k == 0) return 0;
  std::memcpy(buf, r->data + r->pos, k);
  r->pos += k;
  return static_cast<ssize_t>(k);
}

off_t seekMemory(void* handle, off_t offset, int whence) {
  auto* r = static_cast<MemoryReader*>(handle);
  int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<int64_t>(r->pos) : static_cast<int64_t>(r->size);
  int64_t p = base + offset;
  if (p < 0 || p > static_cast<int64_t>(r->size)) return -1;
  r->pos = static_cast<size_t>(p);
  return static_cast<off_t>(p);
}

}  // namespace

std::string mp3Defect(const uint8_t* data, size_t size) {
  size_t at = 0;
  // ID3v2: "ID3", version, flags, a 28-bit size in four 7-bit bytes, and an optional footer.
  if (size >= 10 && data[0] == 'I' && data[1] == 'D' && data[2] == '3') {
    for (int i = 6; i < 10; ++i)
      if (data[i] & 0x80) return "повреждённый тег ID3";
    const size_t tag = (size_t(data[6]) << 21) | (size_t(data[7]) << 14) | (size_t(data[8]) << 7) | size_t(data[9]);
    at = 10 + tag + ((data[5] & 0x10) ? 10 : 0);
    if (at > size) return "тег ID3 длиннее файла";
  }
  static const int kBitrates[2][3][15] = {
      // MPEG-1: layers I, II, III
      {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
       {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
       {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
      // MPEG-2 and 2.5: layers I, II, III
      {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
  static const int kRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};
  size_t frames = 0;
  while (at < size) {
    if (size - at == 128 && data[at] == 'T' && data[at + 1] == 'A' && data[at + 2] == 'G') break;  // ID3v1
    if (size - at < 4) return "обрезанный кадр MP3";
    const uint32_t h = (uint32_t(data[at]) << 24) | (uint32_t(data[at + 1]) << 16) | (uint32_t(data[at + 2]) << 8) |
                       uint32_t(data[at + 3]);
    const int version = (h >> 19) & 3, layer = (h >> 17) & 3, bitrate = (h >> 12) & 15, rate = (h >> 10) & 3;
    if ((h >> 21) != 0x7FF || version == 1 || layer == 0 || bitrate == 0 || bitrate == 15 || rate == 3)
      return frames == 0 ? "не MP3" : "посторонние байты после " + std::to_string(frames) + " кадров MP3";
    const bool mpeg1 = version == 3;
    const int row = version == 3 ? 0 : version == 2 ? 1 : 2;
    const int layerIndex = 3 - layer;  // 0: layer I, 1: II, 2: III
    const long kbps = kBitrates[mpeg1 ? 0 : 1][layerIndex][bitrate];
    const long hz = kRates[row][rate];
    const long padding = (h >> 9) & 1;
    long length;
    if (layerIndex == 0)
      length = (12 * kbps * 1000 / hz + padding) * 4;
    else if (layerIndex == 2 && !mpeg1)
      length = 72 * kbps * 1000 / hz + padding;
    else
      length = 144 * kbps * 1000 / hz + padding;
    if (length < 4 || size_t(length) > size - at) return "обрезанный кадр MP3";
    at += size_t(length);
    ++frames;
  }
  return frames == 0 ? "нет кадров MP3" : "";
}

std::shared_ptr<const Pcm> decodeMp3(const uint8_t* data, size_t size) {
  static std::once_flag once;
  std::call_once(once, [] { mpg123_init(); });
  int err = MPG123_OK;
  std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> mh(mpg123_new(nullptr, &err), [](mpg123_handle* h) {
    mpg123_close(h);
    mpg123_delete(h);
  });
  if (!mh) throw AudioError(std::string("MP3 decoder unavailable: ") + mpg123_plain_strerror(err));
  mpg123_param(mh.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  mpg123_format_none(mh.get());
  const long* rates = nullptr;
  size_t rateCount = 0;
  mpg123_rates(&rates, &rateCount);
  for (size_t i = 0; i < rateCount; ++i)
    mpg123_format(mh.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);

  MemoryReader reader{data, size};
  if (mpg123_replace_reader_handle(mh.get(), readMemory, seekMemory, nullptr) != MPG123_OK ||
      mpg123_open_handle(mh.get(), &reader) != MPG123_OK)
    throw AudioError(std::string("MP3 decoder: ") + mpg123_strerror(mh.get()));

  long rate = 0;
  int channels = 0, encoding = 0;
  std::vector<float> decoded;
  std::vector<unsigned char> buf(32768);
  std::string failure;
  for (;;) {
    size_t done = 0;
    int r = mpg123_read(mh.get(), buf.data(), buf.size(), &done);
    if (r == MPG123_NEW_FORMAT) {
      long newRate = 0;
      int newChannels = 0;
      mpg123_getformat(mh.get(), &newRate, &newChannels, &encoding);
      // A stream that changes its format half-way ends where the change is.
      if (channels != 0 && (newRate != rate || newChannels != channels)) break;
      rate = newRate;
      channels = newChannels;
    }
    if (done > 0 && channels > 0) {
      size_t n = done / sizeof(float);
      size_t old = decoded.size();
      decoded.resize(old + n);
      std::memcpy(decoded.data() + old, buf.data(), n * sizeof(float));
      if (decoded.size() / channels > static_cast<size_t>(rate) * kMaxDecodedSeconds)
        throw AudioError("MP3 sound is too long");
    }
    if (r == MPG123_OK || r == MPG123_NEW_FORMAT) continue;
    if (r == MPG123_DONE || r == MPG123_NEED_MORE) break;
    failure = mpg123_strerror(mh.get());
    break;
  }
  // A damaged tail keeps what decoded before it; nothing at all is a failure.
  if (decoded.empty() || channels <= 0 || rate <= 0)
    throw AudioError(failure.empty() ? "No MP3 audio in the data" : "MP3 decoding failed: " + failure);

  std::vector<float> resampled = resampleLinear(decoded, channels, static_cast<int>(rate), Pcm::kRate);
  auto pcm = std::make_shared<Pcm>();
  const size_t frames = resampled.size() / channels;
  pcm->samples.resize(frames * 2);
  auto toS16 = [](float f) {
    return static_cast<int16_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
  };
  for (size_t i = 0; i < frames; ++i) {
    float l = resampled[i * channels];
    float r = channels > 1 ? resampled[i * channels + 1] : l;
    pcm->samples[i * 2] = toS16(l);
    pcm->samples[i * 2 + 1] = toS16(r);
  }
  return pcm;
}

// ---------------------------------------------------------------------------------------------
// Mixing

void AudioMixer::add(AudioPlayerId id) {
  std::lock_guard<std::mutex> l(mu_);
  voices_.try_emplace(id);
}

void AudioMixer::remove(AudioPlayerId id) {
  std::lock_guard<std::mutex> l(mu_);
  voices_.erase(id);
}

void AudioMixer::with(AudioPlayerId id, const std::function<void(Voice&)>& f) {
  std::lock_guard<std::mutex> l(mu_);
  auto it = voices_.find(id);
  if (it != voices_.end()) f(it->second);
}

std::optional<AudioMixer::Voice> AudioMixer::snapshot(AudioPlayerId id) {
  std::lock_guard<std::mutex> l(mu_);
  auto it = voices_.find(id);
  if (it == voices_.end()) return std::nullopt;
  return it->second;
}

std::vector<AudioPlayerId> AudioMixer::mix(float* out, size_t frames) {
  if (out) std::fill(out, out + frames * 2, 0.0f);
  std::vector<AudioPlayerId> ended;
  std::lock_guard<std::mutex> l(mu_);
  for (auto& [id, v] : voices_) {
    if (!v.playing || !v.pcm) continue;
    const size_t len = v.pcm->frames();
    if (len == 0) {
      v.playing = false;
      ended.push_back(id);
      continue;
    }
    if (!out && v.loop) {  // advancing only: no need to walk every lap
      v.pos = (v.pos + frames) % len;
      continue;
    }
    size_t done = 0;
    while (done < frames) {
      if (v.pos >= len) {
        if (!v.loop) break;
        v.pos = 0;
      }
      size_t n = std::min(frames - done, len - v.pos);
      if (out) {
        const int16_t* s = v.pcm->samples.data() + v.pos * 2;
        float* o = out + done * 2;
        const float gain = v.volume / 32768.0f;
        for (size_t i = 0; i < n * 2; ++i) o[i] += s[i] * gain;
      }
      v.pos += n;
      done += n;
    }
    // A track that ends with this buffer reports it now rather than one buffer later.
    if (!v.loop && v.pos >= len) {
      v.playing = false;
      v.pos = 0;
      ended.push_back(id);
    }
  }
  if (out)
    for (size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  return ended;
}

int64_t AudioMixer::framesToFirstEnd() {
  std::lock_guard<std::mutex> l(mu_);
  int64_t best = -1;
  for (auto& [id, v] : voices_) {
    if (!v.playing || !v.pcm || v.loop) continue;
    int64_t left = static_cast<int64_t>(v.pcm->frames()) - static_cast<int64_t>(v.pos);
    if (left < 0) left = 0;
    if (best < 0 || left < best) best = left;
  }
  return best;
}

// ---------------------------------------------------------------------------------------------
// The device backend

struct SdlAudioBackend::Impl : std::enable_shared_from_this<SdlAudioBackend::Impl> {
  enum class Mode { unknown, opening, device, clock };
  AudioMixer mixer;
  std::atomic<Mode> mode = Mode::unknown;
  std::thread opener;
  SDL_AudioDeviceID device = 0;
  bool subsystem = false;
  // Clock mode: the loop-clock time the voices have been advanced to, and the pending end check.
  double syncedMicros = -1;
  EventLoop::Id timer = 0;

  ~Impl() {
    if (opener.joinable()) opener.join();
    if (device) SDL_CloseAudioDevice(device);  // waits for a running callback
    if (subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  static void callback(void* userdata, Uint8* stream, int len) {
    auto* self = static_cast<Impl*>(userdata);
    auto ended = self->mixer.mix(reinterpret_cast<float*>(stream), static_cast<size_t>(len) / (2 * sizeof(float)));
    for (AudioPlayerId id : ended) loop().post([id] { deliverAudioComplete(id); });
  }

  // Decides between a real device and the loop's clock, opening the device when there is one.
  // A background opening still running is waited for.
  void ensureMode() {
    if (mode == Mode::opening) {
      if (opener.joinable()) opener.join();
      return;
    }
    if (mode != Mode::unknown) return;
    mode = openDevice();
  }

  // Opening a sound server's device can take tens of milliseconds: the host starts it on its own
  // thread while the window comes up. Players made meanwhile keep still until it is decided.
  void openInBackground() {
    if (mode != Mode::unknown) return;
    mode = Mode::opening;
    std::weak_ptr<Impl> weak = shared_from_this();
    opener = std::thread([this, weak] {
      const Mode decided = openDevice();
      mode = decided;
      SDL_TLSCleanup();  // SDL's per-thread error state would outlive this thread
      loop().post([weak] {
        if (auto self = weak.lock()) self->reschedule();
      });
    });
  }

  Mode openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Mode::clock;
    subsystem = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0) return Mode::clock;
    SDL_AudioSpec want{}, have{};
    want.freq = Pcm::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Impl::callback;
    want.userdata = this;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to what the device wants
    if (!device) return Mode::clock;
    SDL_PauseAudioDevice(device, 0);
    return Mode::device;
  }

  // Clock mode: advances the voices to the loop's "now"; ended tracks report their completion.
  void sync() {
    if (mode != Mode::clock) return;
    const double now = static_cast<double>(loop().nowMicros());
    if (syncedMicros < 0 || now < syncedMicros) {  // first use, or another clock was installed
      syncedMicros = now;
      return;
    }
    const double elapsed = now - syncedMicros;
    const auto frames = static_cast<size_t>(std::floor(elapsed * Pcm::kRate / 1e6 + 1e-6));
    if (frames == 0) return;
    syncedMicros += frames * 1e6 / Pcm::kRate;
    for (AudioPlayerId id : mixer.mix(nullptr, frames)) loop().post([id] { deliverAudioComplete(id); });
  }

  // Clock mode: wakes up when the first playing track would end.
  void reschedule() {
    if (mode != Mode::clock) return;
    if (timer) loop().cancelTimer(timer);
    timer = 0;
    const int64_t frames = mixer.framesToFirstEnd();
    if (frames < 0) return;
    const double due = syncedMicros + std::ceil(frames * 1e6 / Pcm::kRate);
    const auto delay = static_cast<int64_t>(std::max(0.0, due - static_cast<double>(loop().nowMicros())));
    std::weak_ptr<Impl> weak = shared_from_this();
    timer = loop().addTimer(delay, [weak] {
      if (auto self = weak.lock()) {
        self->timer = 0;
        self->sync();
        self->reschedule();
      }
    });
  }

  bool exists(AudioPlayerId id) { return mixer.snapshot(id).has_value(); }

  void change(AudioPlayerId id, const std::function<void(AudioMixer::Voice&)>& f) {
    sync();
    mixer.with(id, f);
    reschedule();
  }
};

namespace {

Task<void> decodeInto(std::shared_ptr<SdlAudioBackend::Impl> impl, AudioPlayerId id, AudioSource source) {
  if (source.mimeType != "audio/mpeg" && source.mimeType != "audio/mp3") {
    std::string message = "Unsupported audio type: " + source.mimeType;
    loop().post([id, message] { deliverAudioError(id, message); });
    throw AudioError(message);
  }
  // The old source ends at once; the new one is ready when its decoding has finished.
  impl->change(id, [](AudioMixer::Voice& v) {
    v.playing = false;
    v.pos = 0;
    v.pcm = nullptr;
  });
  std::shared_ptr<const Pcm> pcm;
  std::string failure;
  // A named lambda: g++ 12 destroys a capturing lambda temporary of a co_await expression twice.
  auto decode = [bytes = source.bytes] { return decodeMp3(bytes->data(), bytes->size()); };
  try {
    pcm = co_await loop().runBlocking(std::move(decode));
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!impl->exists(id)) co_return;  // disposed meanwhile
  if (!pcm) {
    loop().post([id, failure] { deliverAudioError(id, failure); });
    throw AudioError(failure);
  }
  impl->change(id, [&](AudioMixer::Voice& v) {
    v.pcm = pcm;
    v.pos = 0;
    v.playing = false;
  });
}

}  // namespace

SdlAudioBackend::SdlAudioBackend() : impl_(std::make_shared<Impl>()) {}
SdlAudioBackend::~SdlAudioBackend() {
  if (impl_->timer) loop().cancelTimer(impl_->timer);
}

void SdlAudioBackend::create(AudioPlayerId id) {
  if (impl_->mode != Impl::Mode::opening) impl_->ensureMode();
  impl_->sync();
  impl_->mixer.add(id);
}

Task<void> SdlAudioBackend::setAudioContext(AudioPlayerId, AudioContext) { return finished(); }

Task<void> SdlAudioBackend::setReleaseMode(AudioPlayerId id, ReleaseMode mode) {
  impl_->change(id, [mode](AudioMixer::Voice& v) { v.loop = mode == ReleaseMode::loop; });
  return finished();
}

Task<void> SdlAudioBackend::setVolume(AudioPlayerId id, double volume) {
  float v = static_cast<float>(clampVolume(volume));
  impl_->mixer.with(id, [v](AudioMixer::Voice& voice) { voice.volume = v; });
  return finished();
}

Task<void> SdlAudioBackend::setSource(AudioPlayerId id, AudioSource source) {
  return decodeInto(impl_, id, std::move(source));
}

Task<void> SdlAudioBackend::resume(AudioPlayerId id) {
  impl_->change(id, [](AudioMixer::Voice& v) {
    if (v.pcm) v.playing = true;
  });
  return finished();
}

Task<void> SdlAudioBackend::stop(AudioPlayerId id) {
  impl_->change(id, [](AudioMixer::Voice& v) {
    v.playing = false;
    v.pos = 0;
  });
  return finished();
}

Task<void> SdlAudioBackend::seek(AudioPlayerId id, int64_t micros) {
  impl_->change(id, [micros](AudioMixer::Voice& v) {
    if (!v.pcm) return;
    double frame = std::max<double>(0.0, static_cast<double>(micros)) * Pcm::kRate / 1e6;
    v.pos = static_cast<size_t>(std::min<double>(frame, static_cast<double>(v.pcm->frames())));
  });
  return finished();
}

void SdlAudioBackend::dispose(AudioPlayerId id) {
  impl_->sync();
  impl_->mixer.remove(id);
  impl_->reschedule();
}

void SdlAudioBackend::openDeviceInBackground() { impl_->openInBackground(); }

bool SdlAudioBackend::hasDevice() {
  impl_->ensureMode();
  return impl_->mode == Impl::Mode::device;
}

int64_t SdlAudioBackend::positionMicros(AudioPlayerId id) {
  impl_->sync();
  auto v = impl_->mixer.snapshot(id);
  if (!v) return 0;
  return static_cast<int64_t>(std::llround(v->pos * 1e6 / Pcm::kRate));
}

bool SdlAudioBackend::isPlaying(AudioPlayerId id) {
  impl_->sync();
  auto v = impl_->mixer.snapshot(id);
  return v && v->playing;
}

// ---------------------------------------------------------------------------------------------
// The recording fake

std::shared_ptr<FakeAudioBackend> FakeAudioBackend::install() {
  auto fake = std::make_shared<FakeAudioBackend>();
  channels().set(kAudioChannel, fake);
  return fake;
}

int FakeAudioBackend::ordinal(AudioPlayerId id) const {
  for (size_t i = 0; i < players_.size(); ++i)
    if (players_[i].id == id) return static_cast<int>(i) + 1;
  return 0;
}

FakeAudioBackend::PlayerState* FakeAudioBackend::find(AudioPlayerId id) {
  int n = ordinal(id);
  return n ? &players_[n - 1] : nullptr;
}

FakeAudioBackend::PlayerState& FakeAudioBackend::player(int n) {
  if (n < 1 || n > playerCount()) throw std::out_of_range("no fake audio player #" + std::to_string(n));
  return players_[n - 1];
}

std::vector<std::string> FakeAudioBackend::callsOf(int n) const {
  std::vector<std::string> out;
  const std::string tag = " #" + std::to_string(n);
  for (auto& c : calls) {
    auto at = c.find(tag);
    if (at == std::string::npos) continue;
    size_t end = at + tag.size();
    if (end == c.size() || c[end] == ' ') out.push_back(c);
  }
  return out;
}

void FakeAudioBackend::emitComplete(int n) {
  auto& p = player(n);
  if (p.releaseMode == ReleaseMode::stop) {
    p.playing = false;
    p.positionMicros = 0;
  }
  AudioPlayerId id = p.id;
  loop().post([id] { deliverAudioComplete(id); });
}

void FakeAudioBackend::emitError(int n, const std::string& message) {
  AudioPlayerId id = player(n).id;
  loop().post([id, message] { deliverAudioError(id, message); });
}

Task<void> FakeAudioBackend::record(AudioPlayerId id, const std::string& op, const std::string& arg) {
  calls.push_back(op + " #" + std::to_string(ordinal(id)) + (arg.empty() ? "" : " " + arg));
  if (std::find(failing.begin(), failing.end(), op) != failing.end())
    throw AudioError("fake " + op + " failed");
  co_return;
}

void FakeAudioBackend::create(AudioPlayerId id) {
  if (!find(id)) {
    PlayerState p;
    p.id = id;
    players_.push_back(p);
  }
  calls.push_back("create #" + std::to_string(ordinal(id)));
}

namespace {
bool failed(const Task<void>& t) { return t.failed(); }
}  // namespace

Task<void> FakeAudioBackend::setAudioContext(AudioPlayerId id, AudioContext context) {
  auto t = record(id, "setAudioContext", toString(context));
  if (!failed(t))
    if (auto* p = find(id)) p->context = context;
  return t;
}

Task<void> FakeAudioBackend::setReleaseMode(AudioPlayerId id, ReleaseMode mode) {
  auto t = record(id, "setReleaseMode", toString(mode));
  if (!failed(t))
    if (auto* p = find(id)) p->releaseMode = mode;
  return t;
}

Task<void> FakeAudioBackend::setVolume(AudioPlayerId id, double volume) {
  auto t = record(id, "setVolume", number(volume));
  if (!failed(t))
    if (auto* p = find(id)) p->volume = volume;
  return t;
}

Task<void> FakeAudioBackend::setSource(AudioPlayerId id, AudioSource source) {
  const Bytes& b = *source.bytes;
  bool printable = !b.empty() && b.size() <= 40 &&
                   std::all_of(b.begin(), b.end(), [](uint8_t c) { return c >= 0x20 && c < 0x7f; });
  std::string text = printable ? std::string(b.begin(), b.end()) : "<" + std::to_string(b.size()) + " bytes>";
  auto t = record(id, "setSource", source.mimeType + " " + text);
  if (!failed(t))
    if (auto* p = find(id)) {
      p->source = text;
      p->playing = false;
      p->positionMicros = 0;
    }
  return t;
}

Task<void> FakeAudioBackend::resume(AudioPlayerId id) {
  auto t = record(id, "resume", "");
  if (!failed(t))
    if (auto* p = find(id)) p->playing = !p->source.empty();
  return t;
}

Task<void> FakeAudioBackend::stop(AudioPlayerId id) {
  auto t = record(id, "stop", "");
  if (!failed(t))
    if (auto* p = find(id)) {
      p->playing = false;
      p->positionMicros = 0;
    }
  return t;
}

Task<void> FakeAudioBackend::seek(AudioPlayerId id, int64_t micros) {
  auto t = record(id, "seek", std::to_string(micros));
  if (!failed(t))
    if (auto* p = find(id)) p->positionMicros = micros;
  return t;
}

void FakeAudioBackend::dispose(AudioPlayerId id) {
  calls.push_back("dispose #" + std::to_string(ordinal(id)));
  if (auto* p = find(id)) {
    p->disposed = true;
    p->playing = false;
  }
}

}  // namespace orvanta::engine
