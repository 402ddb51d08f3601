#include "engine/audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/plugins.h"
#include "tests/support/fixtures.h"

namespace orvanta::engine {
namespace {

using orvanta::testing::LoopTest;

Bytes readFixture(const std::string& name) {
  std::ifstream in(std::string(ORVANTA_AUDIO_FIXTURES) + "/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

class AudioTest : public LoopTest {
 protected:
  void TearDown() override {
    channels().set(kAudioChannel, nullptr);
    LoopTest::TearDown();
  }
};

// ---- Plug-ins ----

TEST_F(AudioTest, HostRegistersAudioThenUrlPluginAndOnlyAudioOpensAChannel) {
  PluginRegistry::instance().clear();
  registerPlugins();
  EXPECT_EQ(PluginRegistry::instance().registrationOrder(),
            (std::vector<std::string>{kAudioPluginName, kUrlPluginName}));
  EXPECT_NE(channels().get<SdlAudioBackend>(kAudioChannel), nullptr);
  EXPECT_EQ(PluginRegistry::instance().registrarFor(kAudioPluginName).channelNames(),
            (std::vector<std::string>{kAudioChannel}));
  EXPECT_TRUE(PluginRegistry::instance().registrarFor(kUrlPluginName).channelNames().empty());
  PluginRegistry::instance().clear();
}

// ---- Players against the channel ----

TEST_F(AudioTest, WithoutAPluginEveryRequestFailsClearly) {
  AudioPlayer p;
  const std::vector<std::pair<const char*, std::function<Task<void>()>>> ops = {
      {"setAudioContext", [&] { return p.setAudioContext({}); }},
      {"setReleaseMode", [&] { return p.setReleaseMode(ReleaseMode::loop); }},
      {"setVolume", [&] { return p.setVolume(0.5); }},
      {"setSource", [&] { return p.setSource(text("x"), "audio/mpeg"); }},
      {"play", [&] { return p.play(text("x"), "audio/mpeg"); }},
      {"resume", [&] { return p.resume(); }},
      {"stop", [&] { return p.stop(); }},
      {"seek", [&] { return p.seek(0); }},
  };
  for (auto& [name, op] : ops) {
    SCOPED_TRACE(name);
    try {
      await(op());
      ADD_FAILURE() << "no failure";
    } catch (const AudioUnavailable& e) {
      EXPECT_NE(std::string(e.what()).find(kAudioChannel), std::string::npos);
    }
  }
  EXPECT_NO_THROW(await(p.dispose()));
}

TEST_F(AudioTest, VolumeIsClampedBeforeItReachesTheBackend) {
  auto fake = FakeAudioBackend::install();
  AudioPlayer p;
  const std::vector<std::pair<double, double>> cases = {{0.35, 0.35}, {1.7, 1.0}, {-0.2, 0.0}, {NAN, 0.0}, {1.0, 1.0}};
  for (auto [in, want] : cases) {
    await(p.setVolume(in));
    EXPECT_EQ(fake->player(1).volume, want) << in;
  }
}

// A fake whose setSource waits until the test lets it finish, like a decode on a worker.
class GatedFake : public FakeAudioBackend {
 public:
  Completer<void> gate;
  Task<void> setSource(AudioPlayerId id, AudioSource source) override {
    co_await FakeAudioBackend::setSource(id, source);
    co_await gate.task();
  }
};

TEST_F(AudioTest, RequestsIssuedWithoutWaitingRunInOrderAfterASlowOne) {
  auto fake = std::make_shared<GatedFake>();
  channels().set(kAudioChannel, fake);
  AudioPlayer p;
  auto play = p.play(text("A"), "audio/mpeg");
  auto vol = p.setVolume(0.5);
  auto seek = p.seek(0);
  auto resume = p.resume();
  EXPECT_EQ(fake->calls, (std::vector<std::string>{"create #1", "setSource #1 audio/mpeg A"}));
  EXPECT_FALSE(resume.isDone());
  fake->gate.complete();
  EXPECT_TRUE(resume.isDone());
  EXPECT_EQ(fake->calls, (std::vector<std::string>{"create #1", "setSource #1 audio/mpeg A", "resume #1",
                                                   "setVolume #1 0.5", "seek #1 0", "resume #1"}));
  play.get(), vol.get(), seek.get(), resume.get();
}

TEST_F(AudioTest, AFailedRequestFailsOnlyItsOwnTask) {
  auto fake = FakeAudioBackend::install();
  fake->failing = {"seek"};
  AudioPlayer p;
  auto seek = p.seek(0);
  auto resume = p.resume();
  EXPECT_THROW(await(std::move(seek)), AudioError);
  EXPECT_NO_THROW(await(std::move(resume)));
  EXPECT_TRUE(fake->player(1).playing == false);  // no source yet
}

TEST_F(AudioTest, EventsArriveOnTheUiThreadAtTheNextTurnUntilCancelledOrDisposed) {
  auto fake = FakeAudioBackend::install();
  AudioPlayer p;
  await(p.setSource(text("A"), "audio/mpeg"));
  int done = 0;
  std::vector<std::string> errors;
  std::thread::id where;
  auto sub = p.onComplete(
      [&] {
        ++done;
        where = std::this_thread::get_id();
      },
      [&](const std::string& e) { errors.push_back(e); });
  fake->emitComplete(1);
  EXPECT_EQ(done, 0);  // posted, not called inside the backend
  loop().runUntilIdle();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(where, std::this_thread::get_id());
  fake->emitError(1, "device lost");
  loop().runUntilIdle();
  EXPECT_EQ(errors, std::vector<std::string>{"device lost"});

  sub.cancel();
  fake->emitComplete(1);
  loop().runUntilIdle();
  EXPECT_EQ(done, 1);

  auto sub2 = p.onComplete([&] { ++done; });
  await(p.dispose());
  EXPECT_FALSE(sub2.active());
  fake->emitComplete(1);
  loop().runUntilIdle();
  EXPECT_EQ(done, 1);
  // Requests after disposal reach nothing.
  size_t before = fake->calls.size();
  await(p.resume());
  EXPECT_EQ(fake->calls.size(), before);
  EXPECT_EQ(fake->calls.back(), "dispose #1");
}

TEST_F(AudioTest, APlayerMovesToANewBackendOnTheChannel) {
  auto first = FakeAudioBackend::install();
  AudioPlayer p;
  await(p.resume());
  auto second = FakeAudioBackend::install();
  await(p.stop());
  EXPECT_EQ(first->calls, (std::vector<std::string>{"create #1", "resume #1"}));
  EXPECT_EQ(second->calls, (std::vector<std::string>{"create #1", "stop #1"}));
}

TEST_F(AudioTest, DestroyingAnUndisposedPlayerReleasesItOnTheBackend) {
  auto fake = FakeAudioBackend::install();
  {
    AudioPlayer p;
    await(p.resume());
  }
  EXPECT_TRUE(fake->player(1).disposed);
}

// ---- Decoding ----

TEST(AudioDecode, ResamplesLinearly) {
  struct Case {
    std::vector<float> in;
    int channels, from, to;
    std::vector<float> want;
  };
  const std::vector<Case> cases = {
      {{0, 1}, 1, 2, 4, {0, 0.5f, 1, 1}},
      {{0, 1, 2, 3}, 1, 4, 2, {0, 2}},
      {{0, 10, 1, 20}, 2, 1, 2, {0, 10, 0.5f, 15, 1, 20, 1, 20}},
      {{5, 6}, 1, 3, 3, {5, 6}},
  };
  for (auto& c : cases) EXPECT_EQ(resampleLinear(c.in, c.channels, c.from, c.to), c.want);
}

TEST(AudioDecode, DecodesMp3ToStereoAtTheMixerRate) {
  for (const char* name : {"tone44.mp3", "tone22m.mp3"}) {
    SCOPED_TRACE(name);
    Bytes b = readFixture(name);
    if (b.empty()) GTEST_SKIP() << "no MP3 fixtures (lame or sox missing)";
    auto pcm = decodeMp3(b.data(), b.size());
    // Half a second, plus what the encoder pads to whole frames.
    EXPECT_GE(pcm->frames(), Pcm::kRate * 0.49);
    EXPECT_LE(pcm->frames(), Pcm::kRate * 0.62);
    int peak = 0;
    bool sameSides = true;
    for (size_t i = 0; i < pcm->frames(); ++i) {
      peak = std::max(peak, std::abs(static_cast<int>(pcm->samples[i * 2])));
      sameSides = sameSides && pcm->samples[i * 2] == pcm->samples[i * 2 + 1];
    }
    EXPECT_GT(peak, 10000);  // the tone is there, at about half scale
    EXPECT_LT(peak, 24000);
    if (std::string(name) == "tone22m.mp3") {
      EXPECT_TRUE(sameSides);
    }
  }
}

TEST(AudioDecode, BytesWithoutMp3AudioAreRejected) {
  for (const std::string& s : {std::string(), std::string("not an mp3 at all, just text"), std::string(5000, '\0')}) {
    Bytes b(s.begin(), s.end());
    EXPECT_THROW(decodeMp3(b.data(), b.size()), AudioError) << s.size();
  }
}

// ---- Mixing ----

std::shared_ptr<Pcm> ramp(std::initializer_list<int16_t> left) {
  auto pcm = std::make_shared<Pcm>();
  for (int16_t v : left) pcm->samples.insert(pcm->samples.end(), {v, static_cast<int16_t>(-v)});
  return pcm;
}

std::vector<float> leftOf(const std::vector<float>& out) {
  std::vector<float> l;
  for (size_t i = 0; i < out.size(); i += 2) l.push_back(out[i] * 32768.0f);
  return l;
}

TEST(AudioMixing, LoopsWrapAndOtherTracksEndWithACompletion) {
  struct Case {
    bool loop;
    float volume;
    std::vector<float> want;
    bool ends;
  };
  const std::vector<Case> cases = {
      {true, 1.0f, {100, 200, 300, 100, 200, 300, 100}, false},
      {false, 1.0f, {100, 200, 300, 0, 0, 0, 0}, true},
      {false, 0.5f, {50, 100, 150, 0, 0, 0, 0}, true},
  };
  for (auto& c : cases) {
    AudioMixer m;
    m.add(7);
    m.with(7, [&](AudioMixer::Voice& v) {
      v.pcm = ramp({100, 200, 300});
      v.loop = c.loop;
      v.volume = c.volume;
      v.playing = true;
    });
    std::vector<float> out(14);
    auto ended = m.mix(out.data(), 7);
    EXPECT_EQ(leftOf(out), c.want);
    EXPECT_EQ(out[1] * 32768.0f, -c.want[0]);
    EXPECT_EQ(ended, c.ends ? std::vector<AudioPlayerId>{7} : std::vector<AudioPlayerId>{});
    auto v = m.snapshot(7);
    EXPECT_EQ(v->playing, !c.ends);
    if (c.ends) {
      EXPECT_EQ(v->pos, 0u);  // a resume plays it from the start
    }
  }
}

TEST(AudioMixing, SumsPlayersClampsAndSkipsStoppedOnes) {
  AudioMixer m;
  for (AudioPlayerId id : {1, 2, 3}) {
    m.add(id);
    m.with(id, [&](AudioMixer::Voice& v) {
      v.pcm = ramp({20000, 1000});
      v.playing = id != 3;
    });
  }
  std::vector<float> out(4);
  auto ended = m.mix(out.data(), 2);
  EXPECT_EQ(leftOf(out)[0], 32768.0f);  // 40000 clamps to full scale
  EXPECT_EQ(leftOf(out)[1], 2000.0f);
  EXPECT_EQ(ended, (std::vector<AudioPlayerId>{1, 2}));
}

// ---- The device backend without a device: playback runs on the loop's clock ----

class ClockPlaybackTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    tone = readFixture("tone44.mp3");
    backend = std::make_shared<SdlAudioBackend>();
    channels().set(kAudioChannel, backend);
  }
  Bytes tone;
  std::shared_ptr<SdlAudioBackend> backend;
};

TEST_F(ClockPlaybackTest, TheDummyDriverGivesNoDeviceButNoErrorsEither) {
  AudioPlayer p;
  EXPECT_NO_THROW(await(p.setVolume(0.3)));
  EXPECT_FALSE(backend->hasDevice());
  EXPECT_TRUE(unhandled.empty());
}

TEST_F(ClockPlaybackTest, ATrackPlaysForItsLengthThenCompletesOnce) {
  if (tone.empty()) GTEST_SKIP() << "no MP3 fixtures";
  AudioPlayer p;
  int done = 0;
  auto sub = p.onComplete([&] { ++done; });
  await(p.setSource(tone, "audio/mpeg"));
  EXPECT_FALSE(backend->isPlaying(p.id()));  // prepared, not playing
  advanceMs(1000);
  EXPECT_EQ(done, 0);
  await(p.resume());
  advanceMs(200);
  EXPECT_TRUE(backend->isPlaying(p.id()));
  EXPECT_NEAR(backend->positionMicros(p.id()), 200'000, 100);
  EXPECT_EQ(done, 0);
  advanceMs(400);  // past the end (about 500 ms)
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(backend->isPlaying(p.id()));
  EXPECT_EQ(backend->positionMicros(p.id()), 0);
  advanceMs(2000);
  EXPECT_EQ(done, 1);
  // Resume after the end plays it again from the start.
  await(p.resume());
  advanceMs(700);
  EXPECT_EQ(done, 2);
}

TEST_F(ClockPlaybackTest, ALoopingTrackWrapsWithoutCompleting) {
  if (tone.empty()) GTEST_SKIP() << "no MP3 fixtures";
  AudioPlayer p;
  int done = 0;
  auto sub = p.onComplete([&] { ++done; });
  await(p.setReleaseMode(ReleaseMode::loop));
  await(p.play(tone, "audio/mpeg"));
  advanceMs(5300);
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(backend->isPlaying(p.id()));
  EXPECT_LT(backend->positionMicros(p.id()), 600'000);
  // Switching to stop mode lets the current lap end with a completion.
  await(p.setReleaseMode(ReleaseMode::stop));
  advanceMs(700);
  EXPECT_EQ(done, 1);
}

TEST_F(ClockPlaybackTest, SeekStopAndDisposeChangeWhenTheTrackEnds) {
  if (tone.empty()) GTEST_SKIP() << "no MP3 fixtures";
  struct Case {
    const char* name;
    std::function<Task<void>(AudioPlayer&)> after;
    double waitMs;
    int want;
  };
  const std::vector<Case> cases = {
      {"seek near the end", [](AudioPlayer& p) { return p.seek(450'000); }, 150, 1},
      {"seek back to 0", [](AudioPlayer& p) { return p.seek(0); }, 300, 0},
      {"stop", [](AudioPlayer& p) { return p.stop(); }, 2000, 0},
      {"dispose", [](AudioPlayer& p) { return p.dispose(); }, 2000, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    AudioPlayer p;
    int done = 0;
    auto sub = p.onComplete([&] { ++done; });
    await(p.play(tone, "audio/mpeg"));
    advanceMs(250);
    await(c.after(p));
    advanceMs(c.waitMs);
    EXPECT_EQ(done, c.want);
  }
}

TEST_F(ClockPlaybackTest, BadBytesFailThePlayAndPostAnErrorEvent) {
  const std::vector<std::pair<Bytes, std::string>> cases = {
      {text("definitely not an mp3"), "audio/mpeg"},
      {tone.empty() ? text("x") : tone, "audio/ogg"},
  };
  for (auto& [bytes, mime] : cases) {
    SCOPED_TRACE(mime);
    AudioPlayer p;
    std::vector<std::string> errors;
    auto sub = p.onComplete([] {}, [&](const std::string& e) { errors.push_back(e); });
    EXPECT_THROW(await(p.play(bytes, mime)), AudioError);
    loop().runUntilIdle();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(backend->isPlaying(p.id()));
  }
}

TEST_F(ClockPlaybackTest, ANewSourceReplacesTheOneThatPlays) {
  if (tone.empty()) GTEST_SKIP() << "no MP3 fixtures";
  AudioPlayer p;
  int done = 0;
  auto sub = p.onComplete([&] { ++done; });
  await(p.play(tone, "audio/mpeg"));
  advanceMs(400);
  await(p.play(tone, "audio/mpeg"));
  advanceMs(300);  // the first one would have ended by now
  EXPECT_EQ(done, 0);
  EXPECT_NEAR(backend->positionMicros(p.id()), 300'000, 100);
  advanceMs(300);
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace orvanta::engine
