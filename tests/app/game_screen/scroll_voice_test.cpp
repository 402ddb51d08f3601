// Scroll readings on a fake audio backend: start, replace, stop, end by itself, missing sound,
// failing player, disposal.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/audio/music.h"
#include "app/data/audio_settings.h"
#include "app/data/game_bundle.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "tests/support/fixtures.h"

namespace orvanta {
namespace {

// Starts and stops readings through the state's toggleScrollVoice and stopScrollVoice, and waits
// for each call to finish before looking at the result. The outcome is read from two sides: the
// state's playing id, player and end subscription, and the fake backend's record of its players.
// One player, number 1, is made at the first successful start and then reused. The backend and the
// in-memory sounds are in place before the state is created. The voice volume and the bundle's
// assets are global, so TearDown puts them back for later tests.
class ScrollVoiceTest : public testing::LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    fake = engine::FakeAudioBackend::install();
    assets = std::make_shared<engine::MemoryAssets>();
    // The contents are short distinct strings, so a player's source shows which reading it was
    // given.
    assets->put("assets/sounds/scrolls/a.mp3", std::string("voice-a"));
    assets->put("assets/sounds/scrolls/b.mp3", std::string("voice-b"));
    game_bundle::gameAssets = assets;
    oldVolume = AudioSettings::voiceVolume;
    state = std::make_unique<GameEngineState>(GameEngine{LevelInfo{1, "Уровень", LevelType::normal}, std::nullopt, 0});
  }
  void TearDown() override {
    // The state goes first, while the assets and the loop it works with are still there.
    state.reset();
    AudioSettings::voiceVolume = oldVolume;
    game_bundle::resetForTests();
    LoopTest::TearDown();
  }
  // The voice may be missing, which stands for a scroll without a reading; the picture is left out
  // in every case.
  static std::shared_ptr<GScroll> scroll(std::string id, std::optional<std::string> voice) {
    return std::make_shared<GScroll>(0, 0, std::move(id), "Заголовок", "Текст", std::nullopt, std::move(voice));
  }
  // Waits for the whole start or stop, so the checks that follow see the final state and not a
  // half-finished one.
  void toggle(const std::shared_ptr<GScroll>& s) { await(state->toggleScrollVoice(s)); }
  void stop() { await(state->stopScrollVoice()); }
  int count(const std::string& call) const {
    return int(std::count(fake->calls.begin(), fake->calls.end(), call));
  }

  std::shared_ptr<engine::FakeAudioBackend> fake;
  std::shared_ptr<engine::MemoryAssets> assets;
  std::unique_ptr<GameEngineState> state;
  double oldVolume = 1;
  // These paths lack the "assets/" prefix under which SetUp stores the files; finding them depends
  // on the state adding it.
  std::shared_ptr<GScroll> a = scroll("1-1", "sounds/scrolls/a.mp3");
  std::shared_ptr<GScroll> b = scroll("1-2", "sounds/scrolls/b.mp3");
};

TEST_F(ScrollVoiceTest, PlaysTheReadingOnceAtTheVoiceVolume) {
  // Must be set before the toggle, since the volume is read when a reading starts.
  AudioSettings::voiceVolume = 0.4;
  toggle(a);
  EXPECT_EQ(state->voiceScrollId, "1-1");
  ASSERT_EQ(fake->playerCount(), 1);
  auto& p = fake->player(1);
  EXPECT_TRUE(p.playing);
  EXPECT_EQ(p.source, "voice-a");
  EXPECT_DOUBLE_EQ(p.volume, 0.4);
  // With this mode the player stops at the end of the sound instead of starting it again.
  EXPECT_EQ(p.releaseMode, engine::ReleaseMode::stop);
  EXPECT_EQ(p.context, music::gameAudioContext);
  // Without a live subscription the state would not hear that the reading has ended, and the
  // scroll would go on showing as playing.
  EXPECT_TRUE(state->voiceCompleteSub && state->voiceCompleteSub->active());
}

TEST_F(ScrollVoiceTest, AnotherScrollReplacesTheReadingOnTheSamePlayer) {
  toggle(a);
  AudioSettings::voiceVolume = 0.7;  // taken again at each start
  toggle(b);
  EXPECT_EQ(state->voiceScrollId, "1-2");
  // The second reading goes to the existing player; a second player would let both voices sound
  // together.
  ASSERT_EQ(fake->playerCount(), 1);
  EXPECT_EQ(fake->player(1).source, "voice-b");
  EXPECT_TRUE(fake->player(1).playing);
  EXPECT_DOUBLE_EQ(fake->player(1).volume, 0.7);
  // A stop lies between the two readings.
  auto calls = fake->callsOf(1);
  // The search for a stop begins at the first setSource, so a stop made before any reading had
  // begun does not count. A result of 0 from rfind means that the call starts with that word.
  auto firstSource = std::find_if(calls.begin(), calls.end(), [](auto& c) { return c.rfind("setSource", 0) == 0; });
  ASSERT_NE(firstSource, calls.end());
  EXPECT_NE(std::find_if(firstSource, calls.end(), [](auto& c) { return c.rfind("stop", 0) == 0; }), calls.end());
}

TEST_F(ScrollVoiceTest, StoppingLeavesTheSilentState) {
  // The same scroll's button acts as "Стоп"; the tablet's close stops any reading.
  for (bool byToggle : {true, false}) {
    SCOPED_TRACE(byToggle ? "toggle" : "stop");
    toggle(a);
    ASSERT_EQ(state->voiceScrollId, "1-1");
    if (byToggle) toggle(a); else stop();
    EXPECT_FALSE(state->voiceScrollId);
    EXPECT_FALSE(state->voiceCompleteSub);
    EXPECT_FALSE(fake->player(1).playing);
  }
  EXPECT_EQ(fake->playerCount(), 1);
  // A stop with no reading under way must finish normally and leave the id empty.
  stop();  // nothing plays: harmless
  EXPECT_FALSE(state->voiceScrollId);
}

TEST_F(ScrollVoiceTest, AReadingThatEndsOrFailsClearsThePlayingScroll) {
  for (bool error : {false, true}) {
    SCOPED_TRACE(error ? "error" : "complete");
    toggle(a);
    ASSERT_EQ(state->voiceScrollId, "1-1");
    // An error and a normal end must leave the same state, or a broken sound would keep its button
    // on "Стоп".
    if (error) fake->emitError(1, "broken"); else fake->emitComplete(1);
    // The id is checked only after the loop has run, so that the event can reach the state first.
    engine::loop().runUntilIdle();
    EXPECT_FALSE(state->voiceScrollId);
  }
}

TEST_F(ScrollVoiceTest, NothingPlaysWithoutALoadableReading) {
  struct Case {
    const char* name;
    std::optional<std::string> voice;
  };
  for (const Case& c : {Case{"no voice", std::nullopt}, Case{"missing file", "sounds/scrolls/none.mp3"},
                        Case{"outside the assets", "../settings.json"}}) {
    SCOPED_TRACE(c.name);
    toggle(scroll("x", c.voice));
    EXPECT_FALSE(state->voiceScrollId);
    // No player may be created until a reading has been found, so a scroll without a usable one
    // leaves the backend untouched.
    EXPECT_EQ(fake->playerCount(), 0);
    EXPECT_FALSE(state->voicePlayer);
  }
  // A missing reading while another plays: that one stops, nothing new starts.
  toggle(a);
  toggle(scroll("x", "sounds/scrolls/none.mp3"));
  EXPECT_FALSE(state->voiceScrollId);
  EXPECT_FALSE(fake->player(1).playing);
}

TEST_F(ScrollVoiceTest, APlayerThatFailsToStartLeavesTheSilentState) {
  // Fails one step of the start at a time: volume, source and the start of playing. Whichever
  // fails, neither the id nor the subscription may remain.
  for (const char* op : {"setVolume", "setSource", "resume"}) {
    SCOPED_TRACE(op);
    fake->failing = {op};
    toggle(a);
    EXPECT_FALSE(state->voiceScrollId);
    EXPECT_FALSE(state->voiceCompleteSub);
    fake->failing.clear();
    toggle(a);  // works again afterwards
    EXPECT_EQ(state->voiceScrollId, "1-1");
    stop();
  }
  // The failures are handled inside the state and do not reach the loop as unhandled errors.
  EXPECT_TRUE(unhandled.empty());
}

TEST_F(ScrollVoiceTest, AFailingStopIsIgnored) {
  toggle(a);
  fake->failing = {"stop"};
  stop();
  // The id is cleared even though the backend refused to stop, so the button does not stay stuck.
  EXPECT_FALSE(state->voiceScrollId);
  toggle(b);  // the start stops first: the failure does not keep b from playing
  // Cleared only after b has started, so that the stop inside that start still fails.
  fake->failing.clear();
  EXPECT_EQ(state->voiceScrollId, "1-2");
  EXPECT_TRUE(unhandled.empty());
}

TEST_F(ScrollVoiceTest, DisposalEndsTheReading) {
  toggle(a);
  // The state object itself lives on until TearDown, so it can still be called below, as a late
  // tap would do.
  state->dispose();
  // Lets the release of the player finish before its disposed flag is read.
  engine::loop().runUntilIdle();
  EXPECT_TRUE(fake->player(1).disposed);
  EXPECT_FALSE(state->voicePlayer);
  // A reading asked for by a screen already gone makes no new player.
  toggle(b);
  // The count still includes the disposed player, so 1 means that no other was made.
  EXPECT_EQ(fake->playerCount(), 1);
  EXPECT_FALSE(state->voicePlayer);
}

}  // namespace
}  // namespace orvanta
