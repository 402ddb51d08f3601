#include "app/audio/music.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/data/audio_settings.h"
#include "app/data/game_bundle.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "tests/support/fixtures.h"

namespace orvanta {
namespace {

using engine::FakeAudioBackend;

const std::string kMenu = "sounds/music_menu.mp3";
const std::string kLevel = "sounds/music_egypt.mp3";
// The player number is part of the text, so this fits the first player only; the restart test
// spells out the same line for #2.
const std::string kWired = "setAudioContext #1 playback media music focus=none speaker=off awake=off";

// Memory assets where chosen keys answer only when the test releases them.
class GatedAssets : public engine::MemoryAssets {
 public:
  std::map<std::string, engine::Completer<void>> gates;
  engine::Task<engine::Bytes> load(std::string key) override {
    // count() looks without inserting; operator[] on an ungated key would create a gate that
    // nobody opens, and the load would hang.
    if (gates.count(key)) co_await gates[key].task();
    co_return co_await MemoryAssets::load(key);
  }
};

class MusicTest : public testing::LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    fake = FakeAudioBackend::install();
    assets = std::make_shared<GatedAssets>();
    // Assets are stored under "assets/" while tracks are asked for without it, so the code under
    // test has to add the prefix.
    assets->put("assets/" + kMenu, std::string("MENU"));
    assets->put("assets/" + kLevel, std::string("LEVEL"));
    game_bundle::gameAssets = assets;
    // This value comes back in the expected calls as "setVolume #1 0.35".
    AudioSettings::musicVolume = 0.35;
    Music::I.resetForTests();
  }
  void TearDown() override {
    Music::I.resetForTests();
    // Takes the fake off the channel so that it does not stay installed for the next test.
    engine::channels().set(engine::kAudioChannel, nullptr);
    game_bundle::resetForTests();
    LoopTest::TearDown();
  }
  void play(const std::string& track) {
    engine::unawaited(Music::I.play(track));
    // Runs all work that is ready, so an ungated load has finished on return. A gated load stays
    // pending, and so does the restart delay, which needs advanceMs.
    engine::loop().runUntilIdle();
  }
  // The sources handed to the players, in order.
  std::vector<std::string> sources() const {
    std::vector<std::string> out;
    for (auto& c : fake->calls)
      if (c.rfind("setSource", 0) == 0) out.push_back(c);
    return out;
  }
  std::shared_ptr<FakeAudioBackend> fake;
  std::shared_ptr<GatedAssets> assets;
};

TEST_F(MusicTest, StartUpWiresThePlayerOnceThenPlaysTheMenuTrackLooping) {
  // Both requests start before the loop runs, yet one player is created. The volume appears twice
  // because the wiring applies the stored value and setVolume then applies its own.
  engine::unawaited(Music::I.setVolume(AudioSettings::musicVolume));
  engine::unawaited(Music::I.play(kMenu));
  engine::loop().runUntilIdle();
  EXPECT_EQ(fake->calls, (std::vector<std::string>{"create #1", kWired, "setReleaseMode #1 loop", "setVolume #1 0.35",
                                                   "setVolume #1 0.35", "setSource #1 audio/mpeg MENU", "resume #1"}));
  EXPECT_TRUE(fake->player(1).playing);
  EXPECT_TRUE(unhandled.empty());
}

TEST_F(MusicTest, OnlyAChangeOfTrackStartsANewSource) {
  struct Case {
    // played lists the contents of the tracks that reach the player, which can be fewer than the
    // requests; current is the last name asked for, readable or not.
    std::vector<std::string> requests;
    std::vector<std::string> played;
    std::string current;
  };
  const std::vector<Case> cases = {
      {{kMenu, kMenu}, {"MENU"}, kMenu},
      {{kMenu, kLevel, kMenu}, {"MENU", "LEVEL", "MENU"}, kMenu},
      // A track that cannot be read stays current: asking again does nothing.
      {{"sounds/missing.mp3", "sounds/missing.mp3"}, {}, "sounds/missing.mp3"},
      {{kMenu, "sounds/missing.mp3", kMenu}, {"MENU", "MENU"}, kMenu},
      // Names may not leave the asset folder.
      {{"../" + kMenu}, {}, "../" + kMenu},
  };
  for (auto& c : cases) {
    // A new fake and a reset player let each case start again at player #1 with no earlier calls.
    fake = FakeAudioBackend::install();
    Music::I.resetForTests();
    for (auto& r : c.requests) play(r);
    std::vector<std::string> want;
    for (auto& p : c.played) want.push_back("setSource #1 audio/mpeg " + p);
    EXPECT_EQ(sources(), want) << c.requests.size();
    EXPECT_EQ(Music::I.current, c.current);
  }
}

TEST_F(MusicTest, VolumeIsClampedStoredAndApplied) {
  // 1.7 is cut to 1, -0.2 is raised to 0, and NAN, which compares false with every bound, has to
  // end as 0.
  const std::vector<std::pair<double, double>> cases = {{1.7, 1.0}, {-0.2, 0.0}, {0.5, 0.5}, {NAN, 0.0}};
  for (auto [in, want] : cases) {
    engine::unawaited(Music::I.setVolume(in));
    engine::loop().runUntilIdle();
    EXPECT_EQ(AudioSettings::musicVolume, want) << in;
    EXPECT_EQ(fake->player(1).volume, want) << in;
  }
  // The wiring took the stored volume once, at the first call.
  EXPECT_EQ(fake->calls[3], "setVolume #1 1");
}

TEST_F(MusicTest, ACompletedTrackStartsAgainFromTheBeginning) {
  play(kMenu);
  fake->emitComplete(1);
  engine::loop().runUntilIdle();
  auto calls = fake->callsOf(1);
  // The first resume belongs to play(). The completion adds just a seek to 0 and another resume,
  // so the source is not loaded again.
  EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
            (std::vector<std::string>{"resume #1", "seek #1 0", "resume #1"}));
  EXPECT_TRUE(fake->player(1).playing);
  EXPECT_FALSE(Music::I.restarting);
}

TEST_F(MusicTest, ACompletionWithoutATrackDoesNothing) {
  // Setting the volume wires player 1 without choosing a track, so the completion has a player to
  // come from but nothing to restart.
  engine::unawaited(Music::I.setVolume(0.2));
  engine::loop().runUntilIdle();
  size_t before = fake->calls.size();
  fake->emitComplete(1);
  engine::loop().runUntilIdle();
  EXPECT_EQ(fake->calls.size(), before);
}

TEST_F(MusicTest, APlaybackErrorRestartsTheTrackOnANewPlayerAfter500Ms) {
  play(kMenu);
  fake->emitError(1, "decoder gave up");
  fake->emitError(1, "again");  // a second error while the restart waits starts nothing more
  engine::loop().runUntilIdle();
  // 499 ms leaves the first player alone and one more millisecond reaches the 500 ms delay, which
  // pins the limit exactly.
  advanceMs(499);
  EXPECT_EQ(fake->playerCount(), 1);
  advanceMs(1);
  ASSERT_EQ(fake->playerCount(), 2);
  EXPECT_TRUE(fake->player(1).disposed);
  // The replacement goes through the full wiring again, since context, loop mode and volume belong
  // to a player and are not carried over.
  EXPECT_EQ(fake->callsOf(2),
            (std::vector<std::string>{"create #2", "setAudioContext #2 playback media music focus=none speaker=off awake=off",
                                      "setReleaseMode #2 loop", "setVolume #2 0.35", "setSource #2 audio/mpeg MENU",
                                      "resume #2"}));
  EXPECT_FALSE(Music::I.restarting);
  // Events now come from the new player only.
  fake->emitComplete(1);
  // Player 2 answers its completion with a resume, while player 1's call list still ends with its
  // dispose.
  fake->emitComplete(2);
  engine::loop().runUntilIdle();
  EXPECT_EQ(fake->calls.back(), "resume #2");
  EXPECT_EQ(fake->callsOf(1).back(), "dispose #1");
  EXPECT_EQ(fake->playerCount(), 2);
}

// A track whose bytes cannot be decoded is logged once and never restarted: its error does not
// start a loop of new players reading and decoding it again. Asked for again it stays silent; other
// tracks play as before.
TEST_F(MusicTest, AnUndecodableTrackIsLoggedOnceAndNotRestarted) {
  // Makes the backend's setSource fail, which stands for bytes that were read but cannot be
  // decoded.
  fake->failing = {"setSource"};
  play(kMenu);
  fake->emitError(1, "no MP3 audio");  // what the real backend posts beside the failure
  engine::loop().runUntilIdle();
  // 5000 ms in all, ten times the restart delay, so a repeating restart would show up as further
  // players.
  for (int i = 0; i < 10; ++i) advanceMs(500);
  EXPECT_EQ(fake->playerCount(), 1);
  EXPECT_EQ(sources().size(), 1u);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("Музыка не декодируется") != std::string::npos; }),
            1);

  // The backend works again from here, so the menu track's later silence comes from the music
  // player remembering the failure.
  fake->failing.clear();
  play(kLevel);
  play(kMenu);
  advanceMs(1000);
  EXPECT_EQ(sources(), (std::vector<std::string>{"setSource #1 audio/mpeg MENU", "setSource #1 audio/mpeg LEVEL"}));
  EXPECT_FALSE(fake->player(1).playing);
  // Asking for the bad track still ends the level music: the player is stopped, not left on the
  // earlier track.
  EXPECT_EQ(fake->calls.back(), "stop #1");
}

TEST_F(MusicTest, ATrackAskedForDuringTheRestartWaitWinsAndKeepsTheOldPlayer) {
  play(kMenu);
  fake->emitError(1, "decoder gave up");
  engine::loop().runUntilIdle();
  advanceMs(200);
  play(kLevel);
  // The error came at 0 ms and the new track at 200 ms; this reaches 600 ms, past the point where
  // the restart would have replaced the player.
  advanceMs(400);
  EXPECT_EQ(fake->playerCount(), 1);
  EXPECT_FALSE(fake->player(1).disposed);
  EXPECT_EQ(sources(), (std::vector<std::string>{"setSource #1 audio/mpeg MENU", "setSource #1 audio/mpeg LEVEL"}));
  EXPECT_FALSE(Music::I.restarting);
  // The next error restarts the new track.
  fake->emitError(1, "again");
  engine::loop().runUntilIdle();
  advanceMs(500);
  EXPECT_EQ(fake->callsOf(2).back(), "resume #2");
  EXPECT_EQ(fake->player(2).source, "LEVEL");
}

TEST_F(MusicTest, AnOlderTrackWhoseLoadEndsLastDoesNotOverrideANewerOne) {
  // operator[] creates the gate, so the menu track's load now waits until complete() is called.
  assets->gates[("assets/" + kMenu)];
  play(kMenu);
  play(kLevel);
  // The level track is already playing when the menu bytes arrive, so a late load must notice that
  // its track is no longer current and give up.
  assets->gates["assets/" + kMenu].complete();
  engine::loop().runUntilIdle();
  EXPECT_EQ(sources(), std::vector<std::string>{"setSource #1 audio/mpeg LEVEL"});
  EXPECT_EQ(Music::I.current, kLevel);
}

TEST_F(MusicTest, WithoutAnAudioPluginTheWiringFailureReachesTheZoneOnce) {
  engine::channels().set(engine::kAudioChannel, nullptr);
  play(kMenu);
  // A failed wiring surfaces as one unhandled error.
  EXPECT_EQ(unhandled.size(), 1u);
  play(kLevel);  // the player counts as wired; the failed play itself is ignored
  EXPECT_EQ(unhandled.size(), 1u);
}

TEST_F(MusicTest, AudioSourceReadsSoundAssetsAsMpegOrGivesNone) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {kMenu, "MENU"},
      {"sounds/missing.mp3", std::nullopt},
      {"../assets/" + kMenu, std::nullopt},
      {"/" + kMenu, std::nullopt},
      {"", std::nullopt},
  };
  for (auto& [name, want] : cases) {
    auto src = await(music::audioSource(name));
    // Stops the test on a mismatch, so want surely holds a value where it is dereferenced below.
    ASSERT_EQ(src.has_value(), want.has_value()) << name;
    if (src) {
      EXPECT_EQ(src->mimeType, "audio/mpeg");
      EXPECT_EQ(std::string(src->bytes->begin(), src->bytes->end()), *want);
    }
  }
}

}  // namespace
}  // namespace orvanta
