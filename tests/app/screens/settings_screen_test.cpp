/*
 * Checks the settings dialog and its glow button against a recording canvas and a fake audio
 * backend. SettingsTest pushes the dialog over a blank screen; slider drags write the static
 * AudioSettings volumes at once, while the two switches reach the store on save, and cancel puts
 * the volumes back. Releasing a sound slider loads its preview asynchronously, so tests drain the
 * loop before reading the backend's calls, and GatedAssets holds loads back to control their
 * order. GlowButtonTest runs the button alone. Settings, audio and assets are shared globals, so
 * the fixture sets them up again before a test and resets audio and assets after it.
 */
#include "app/screens/settings_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/audio/music.h"
#include "app/data/audio_settings.h"
#include "app/data/game_bundle.h"
#include "app/data/platform_env.h"
#include "engine/audio.h"
#include "engine/plugins.h"
#include "tests/support/navigator_root.h"
#include "tests/support/ui_fixture.h"

using namespace orvanta;
using engine::Point;
using engine::Rect;
using orvanta::testing::TempHome;
using orvanta::testing::UiTest;

namespace {

// Sound loads that finish only when the test lets them.
class GatedAssets : public engine::AssetSource {
 public:
  engine::Task<engine::Bytes> load(std::string key) override {
    engine::Completer<engine::Bytes> c;
    // Stores a copy of the completer while the caller gets a task from the local one, which works
    // because copies complete the same task.
    pending.push_back({key, c});
    return c.task();
  }
  // Finishes request i, counted in load order, with the key's own characters as its bytes. Entries
  // stay in the list, so indexes do not shift, and at() throws when that load was never asked for.
  void release(size_t i) {
    auto& [key, c] = pending.at(i);
    c.complete(engine::Bytes(key.begin(), key.end()));
  }
  std::vector<std::pair<std::string, engine::Completer<engine::Bytes>>> pending;
};

class Blank : public engine::Screen {
 public:
  void build(engine::Frame& f) override { f.canvas.drawRect(Rect{0, 0, f.size.width, f.size.height}, engine::Paint::fill(0xFF101010)); }
};


struct Stored {
  double music, sfx, voice;
  bool fullscreen, hints;
  double scale;
};

void setStore(const Stored& s) {
  AudioSettings::musicVolume = s.music;
  AudioSettings::sfxVolume = s.sfx;
  AudioSettings::voiceVolume = s.voice;
  AudioSettings::fullscreen = s.fullscreen;
  AudioSettings::showHints = s.hints;
  AudioSettings::mobileScale = s.scale;
}

class SettingsTest : public UiTest {
 protected:
  static void SetUpTestSuite() {
    // The settings file's path is computed once per process: one data folder for every test.
    home = new TempHome();
    platform_env::resetForTests();
  }
  static void TearDownTestSuite() {
    delete home;
    home = nullptr;
  }

  void SetUp() override {
    UiTest::SetUp();
    fake = engine::FakeAudioBackend::install();
    Music::I.resetForTests();
    setStore({0.35, 1.0, 1.0, false, true, 1.5});
    for (const char* k : {"setup", "setup_save", "setup_cancel", "setup_slider1", "setup_slider2", "setup_on",
                          "setup_off"})
      assets->put(std::string("assets/images/") + k + ".png", orvanta::testing::pngOf(0xFF808080));
    assets->put("assets/sounds/player_pickup.mp3", std::string("pickup"));
    assets->put("assets/sounds/scrolls/l5_s1.mp3", std::string("voice"));
    game_bundle::gameAssets = assets;
    setSize({1672, 941});
    root = std::make_shared<orvanta::testing::NavigatorRoot>(std::make_unique<Blank>());
    engine::runApp(root);
    frame();
  }
  void TearDown() override {
    engine::stage().reset();
    root.reset();
    result.reset();
    Music::I.resetForTests();
    // Work still queued by the disposed screen and the music reset runs here, while the audio
    // channel still has its handler.
    engine::loop().runUntilIdle();
    engine::channels().set(engine::kAudioChannel, nullptr);
    game_bundle::resetForTests();
    UiTest::TearDown();
  }

  SettingsScreen& open() {
    // The callback counts requests to switch full screen. The task is kept so that tests can read
    // what the dialog returned: a value after save, none after cancel.
    result.emplace(root->nav.pushForResult<SettingsResult>(std::make_unique<SettingsScreen>([this] { ++toggles; })));
    pump(400);  // the page transition
    return screen();
  }
  SettingsScreen& screen() { return static_cast<SettingsScreen&>(root->nav.routes().back()->screen()); }
  // Depth drops as soon as the dialog closes, but its route lives on through the exit transition,
  // which is why tests pump 400 ms before opening it again.
  bool closed() { return root->nav.depth() == 1; }

  // Window point of a slider value (the pointer holds the knob's centre).
  Point sliderPoint(int row, double v) {
    // The track is 400 units wide and the knob 48, so the knob's centre travels 352 units starting
    // at 24. For v = 0.5 that is unit 200, scaled by k into window pixels. Values above 1 give
    // points beyond that range, as the music drag does with 1.3.
    Rect r = SettingsScreen::toWindow(size, SettingsScreen::sliderRect(row));
    double k = r.w / 400;
    return Point{r.x + (24 + v * 352) * k, r.center().y};
  }
  Point center(Rect dialogUnits) { return SettingsScreen::toWindow(size, dialogUnits).center(); }
  void tapSlider(int row, double v) {
    tap(sliderPoint(row, v));
    frame();
  }
  void tapAt(Rect dialogUnits) {
    tap(center(dialogUnits));
    frame();
  }

  int fakeNumberOf(const engine::AudioPlayer& p) {
    for (int n = 1; n <= fake->playerCount(); ++n)
      if (fake->player(n).id == p.id()) return n;
    return 0;
  }
  // The preview player's requests (its creation left out).
  std::vector<std::string> previewCalls() {
    auto calls = fake->callsOf(fakeNumberOf(*screen().previewPlayer));
    std::erase_if(calls, [](const std::string& c) { return c.rfind("create", 0) == 0; });
    return calls;
  }
  double musicPlayerVolume() { return fake->player(fakeNumberOf(*Music::I.player)).volume; }
  int countOf(const std::vector<std::string>& calls, const std::string& prefix) {
    return int(std::count_if(calls.begin(), calls.end(), [&](auto& c) { return c.rfind(prefix, 0) == 0; }));
  }

  static TempHome* home;
  std::shared_ptr<engine::FakeAudioBackend> fake;
  std::shared_ptr<orvanta::testing::NavigatorRoot> root;
  // The outer optional is empty until open() runs; the inner one is empty when the dialog was
  // cancelled.
  std::optional<engine::Task<std::optional<SettingsResult>>> result;
  int toggles = 0;
};

TempHome* SettingsTest::home = nullptr;

TEST(SettingsValues, PercentTextAndSliderMapping) {
  const std::pair<double, const char*> percents[] = {
      {0.125, "13%"}, {0.004, "0%"}, {0.005, "1%"}, {0.5, "50%"}, {1.7, "100%"}, {-0.3, "0%"}, {std::nan(""), "0%"}};
  // Rounding goes half up and the result is clamped: 0.125 is 12.5 and shows 13%, 0.004 shows 0%,
  // 1.7 shows 100%, and NaN falls to 0%.
  for (auto [v, text] : percents) EXPECT_EQ(SettingsScreen::pct(v), text) << v;
  const std::pair<double, double> positions[] = {{0, 0}, {10, 0}, {24, 0}, {200, 0.5}, {376, 1}, {390, 1}, {-50, 0}};
  // The mapping is (x - 24) / 352 clamped to 0..1: x = 200 gives 176 / 352 = 0.5, while 390 gives
  // more than 1 and is cut to 1.
  for (auto [x, v] : positions) EXPECT_DOUBLE_EQ(SettingsScreen::updateSlider(x), v) << x;
}

TEST_F(SettingsTest, LayoutScalesUniformlyAndCentresTheDesign) {
  struct Case {
    engine::Size window;
    Rect background;
  };
  const Case cases[] = {
      {{1672, 941}, {0, 0, 1672, 941}},
      {{2000, 941}, {164, 0, 1672, 941}},
      {{836, 941}, {0, 235.25, 836, 470.5}},
  };
  open();
  // The scale is the smaller of the two axis ratios, with the spare space split evenly. At 2000
  // wide the height limits it to 1, leaving 328 / 2 = 164 on the left; at 836 wide it is 0.5, so
  // the height is 470.5 and the top gap 235.25.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window.width);
    setSize(c.window);
    auto& rc = frame();
    ASSERT_NE(rc.findImage("assets/images/setup.png"), nullptr);
    EXPECT_EQ(rc.findImage("assets/images/setup.png")->deviceRect(), c.background);
    double k = c.background.w / 1672;
    Rect track = SettingsScreen::toWindow(c.window, SettingsScreen::sliderRect(0));
    // The dialog starts at (510, 280) in the design and the first track at (176, 23) within it. In
    // the 836 window, k = 0.5 puts the track at x 343 and y 386.75, 200 wide.
    EXPECT_EQ(track, (Rect{c.background.x + (510 + 176) * k, c.background.y + (280 + 23) * k, 400 * k, 30 * k}));
    EXPECT_EQ(rc.findImage("assets/images/setup_slider1.png")->deviceRect(), track);
    // The music knob at 35 %.
    Rect knob = rc.findImage("assets/images/setup_slider2.png")->deviceRect();
    EXPECT_NEAR(knob.x, track.x + 0.35 * 352 * k, 1e-9);
    EXPECT_NEAR(knob.w, 48 * k, 1e-9);
    EXPECT_EQ(rc.findImage("assets/images/setup_save.png")->deviceRect(),
              SettingsScreen::toWindow(c.window, Rect{30, 315, 262, 65}));
    EXPECT_EQ(rc.findImage("assets/images/setup_cancel.png")->deviceRect(),
              SettingsScreen::toWindow(c.window, Rect{330, 314, 270, 66}));
  }
  auto& rc = frame();
  for (const char* text : {"Фоновая музыка", "Эффекты", "Чтение свитков", "Полный экран", "Подсказки", "35%", "100%"})
    EXPECT_NE(rc.findText(text), nullptr) << text;
  EXPECT_NE(rc.findImage("assets/images/setup_on.png"), nullptr);   // hints on
  EXPECT_NE(rc.findImage("assets/images/setup_off.png"), nullptr);  // full screen off
}

TEST_F(SettingsTest, MusicFollowsTheDragAndCancelRestoresTheThreeVolumes) {
  setStore({0.4, 0.8, 0.6, false, true, 1.5});
  open();
  engine::stage().pointerMove(sliderPoint(0, 0.2));
  engine::stage().pointerDown(sliderPoint(0, 0.2));
  engine::loop().runUntilIdle();
  EXPECT_DOUBLE_EQ(AudioSettings::musicVolume, 0.2);
  EXPECT_DOUBLE_EQ(musicPlayerVolume(), 0.2);
  for (double v : {0.5, 0.9, 1.3}) {
    engine::stage().pointerMove(sliderPoint(0, v));
    engine::loop().runUntilIdle();
    EXPECT_DOUBLE_EQ(AudioSettings::musicVolume, std::min(v, 1.0));
    EXPECT_DOUBLE_EQ(musicPlayerVolume(), std::min(v, 1.0));
  }
  engine::stage().pointerUp(sliderPoint(0, 1.3));
  EXPECT_NE(frame().findText("100%"), nullptr);
  tapSlider(1, 0.1);
  tapSlider(2, 0.3);
  EXPECT_NEAR(AudioSettings::sfxVolume, 0.1, 1e-9);
  EXPECT_NEAR(AudioSettings::voiceVolume, 0.3, 1e-9);

  // Cancel must undo volumes already written live, including the two sliders changed by plain
  // taps, and also bring the music player back to 0.4.
  tapAt(SettingsScreen::cancelRect());
  EXPECT_TRUE(closed());
  EXPECT_DOUBLE_EQ(AudioSettings::musicVolume, 0.4);
  EXPECT_DOUBLE_EQ(AudioSettings::sfxVolume, 0.8);
  EXPECT_DOUBLE_EQ(AudioSettings::voiceVolume, 0.6);
  EXPECT_DOUBLE_EQ(musicPlayerVolume(), 0.4);
  ASSERT_TRUE(result->isDone());
  EXPECT_FALSE(result->get().has_value());
  EXPECT_EQ(toggles, 0);
}

TEST_F(SettingsTest, ReleasingEffectsOrReadingPlaysItsPreview) {
  struct Case {
    int row;
    const char* source;
    bool stopsLater;
  };
  const Case cases[] = {{1, "pickup", false}, {2, "voice", true}};
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    fake->calls.clear();
    // A drag only previews when it is let go.
    engine::stage().pointerMove(sliderPoint(c.row, 0.9));
    engine::stage().pointerDown(sliderPoint(c.row, 0.9));
    engine::stage().pointerMove(sliderPoint(c.row, 0.6));
    engine::stage().pointerMove(sliderPoint(c.row, 0.25));
    engine::loop().runUntilIdle();
    EXPECT_TRUE(previewCalls().empty());
    EXPECT_NE(frame().findText("25%"), nullptr);
    engine::stage().pointerUp(sliderPoint(c.row, 0.25));
    engine::loop().runUntilIdle();
    EXPECT_DOUBLE_EQ(c.row == 1 ? AudioSettings::sfxVolume : AudioSettings::voiceVolume, 0.25);
    int n = fakeNumberOf(*screen().previewPlayer);
    // The order matters: stop comes before the new volume and source, and resume comes last, so
    // the sound starts with its own source at the new volume.
    std::vector<std::string> expected = {
        "setAudioContext #" + std::to_string(n) + " " + engine::toString(music::gameAudioContext),
        "stop #" + std::to_string(n),
        "setVolume #" + std::to_string(n) + " 0.25",
        "setSource #" + std::to_string(n) + " audio/mpeg " + c.source,
        "resume #" + std::to_string(n),
    };
    EXPECT_EQ(previewCalls(), expected);
    EXPECT_TRUE(fake->player(n).playing);
    advanceMs(3500);
    // The voice preview is cut off after 3.5 s; the pickup sound gets no timed stop, so its flag
    // is still set and is cleared by hand below.
    EXPECT_EQ(fake->player(n).playing, !c.stopsLater);
    fake->player(n).playing = false;
  }
  // A tap on the track moves the knob there and previews too.
  fake->calls.clear();
  tapSlider(1, 0.75);
  EXPECT_DOUBLE_EQ(AudioSettings::sfxVolume, 0.75);
  EXPECT_EQ(countOf(previewCalls(), "resume"), 1);
  EXPECT_NE(frame().findText("75%"), nullptr);
  // A drag let go outside the slider still ends there, with the value clamped.
  fake->calls.clear();
  // The point lies 900 pixels right of the middle of a 400-pixel track, so the value is clamped to
  // 1.
  Point from = sliderPoint(1, 0.5), away{from.x + 900, from.y + 200};
  engine::stage().pointerMove(from);
  engine::stage().pointerDown(from);
  engine::stage().pointerMove(away);
  engine::stage().pointerUp(away);
  engine::loop().runUntilIdle();
  EXPECT_DOUBLE_EQ(AudioSettings::sfxVolume, 1.0);
  EXPECT_EQ(countOf(previewCalls(), "resume"), 1);
}

TEST_F(SettingsTest, OnlyTheNewestPreviewPlays) {
  for (bool newerArrivesFirst : {false, true}) {
    SCOPED_TRACE(newerArrivesFirst);
    auto gated = std::make_shared<GatedAssets>();
    game_bundle::gameAssets = gated;
    open();
    tapSlider(2, 0.3);
    tapSlider(2, 0.7);
    ASSERT_EQ(gated->pending.size(), 2u);
    gated->release(newerArrivesFirst ? 1 : 0);
    gated->release(newerArrivesFirst ? 0 : 1);
    engine::loop().runUntilIdle();
    auto calls = previewCalls();
    // Whichever load ends first, one source is set and one resume sent, so one of the two loads
    // must end without reaching the player.
    EXPECT_EQ(countOf(calls, "setSource"), 1);
    EXPECT_EQ(countOf(calls, "resume"), 1);
    EXPECT_EQ(countOf(calls, "stop"), 2);  // each preview stops the one before
    // The first preview's pending stop went with it: one stop, 3.5 s after the second.
    advanceMs(3500);
    // The list was not cleared: two stops from the taps plus one timed stop make three, and a
    // surviving timer from the first preview would make four.
    EXPECT_EQ(countOf(previewCalls(), "stop"), 3);
    tapAt(SettingsScreen::cancelRect());
    pump(400);
    game_bundle::gameAssets = assets;
  }
}

TEST_F(SettingsTest, SaveWritesTheSettingsAndSwitchesOnlyWhenTheOptionChanged) {
  struct Case {
    bool startFullscreen;
    int fullscreenTaps, hintsTaps;
    int expectedSwitches;
  };
  // Taps flip the option, so their parity decides: {false, 2, 1, 0} turns full screen on and off
  // again, which ends unchanged and must not call the switch, while its single hints tap saves
  // hints as off.
  const Case cases[] = {{false, 0, 0, 0}, {false, 1, 0, 1}, {false, 2, 1, 0}, {true, 1, 1, 1}, {true, 0, 2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.startFullscreen << c.fullscreenTaps << c.hintsTaps);
    setStore({0.35, 1.0, 1.0, c.startFullscreen, true, 1.25});
    toggles = 0;
    open();
    engine::stage().pointerMove(sliderPoint(0, 0.5));
    engine::stage().pointerDown(sliderPoint(0, 0.5));
    engine::stage().pointerUp(sliderPoint(0, 0.5));
    for (int i = 0; i < c.fullscreenTaps; ++i) tapAt(SettingsScreen::toggleRect(3));
    for (int i = 0; i < c.hintsTaps; ++i) tapAt(SettingsScreen::toggleRect(4));
    // The comparison acts as exclusive or: an odd number of taps inverts the starting value. Hints
    // start on in these cases, so an even count leaves them on.
    bool fullscreen = c.startFullscreen != (c.fullscreenTaps % 2 == 1);
    bool hints = c.hintsTaps % 2 == 0;
    // The store's options change only on save.
    EXPECT_EQ(AudioSettings::fullscreen, c.startFullscreen);
    EXPECT_TRUE(AudioSettings::showHints);
    EXPECT_NE(frame().findImage(fullscreen ? "assets/images/setup_on.png" : "assets/images/setup_off.png"), nullptr);

    // Two taps before the next frame still save once.
    tap(center(SettingsScreen::saveRect()));
    tap(center(SettingsScreen::saveRect()));
    EXPECT_EQ(toggles, c.expectedSwitches);
    EXPECT_TRUE(closed());
    ASSERT_TRUE(result->isDone());
    EXPECT_TRUE(result->get().has_value());
    EXPECT_DOUBLE_EQ(AudioSettings::musicVolume, 0.5);
    EXPECT_EQ(AudioSettings::fullscreen, fullscreen);
    EXPECT_EQ(AudioSettings::showHints, hints);
    EXPECT_DOUBLE_EQ(AudioSettings::mobileScale, 1.25);
    engine::loop().runUntilIdle();
    EXPECT_DOUBLE_EQ(musicPlayerVolume(), 0.5);
    std::ifstream in(AudioSettings::filePath());
    std::stringstream text;
    text << in.rdbuf();
    // Compared as exact text, so key order, spacing and number format such as 1.0 are part of what
    // is checked.
    EXPECT_EQ(text.str(), std::string("{\"musicVolume\":0.5,\"sfxVolume\":1.0,\"voiceVolume\":1.0,\"fullscreen\":") +
                              (fullscreen ? "true" : "false") + ",\"showHints\":" + (hints ? "true" : "false") +
                              ",\"mobileScale\":1.25}");
    pump(400);
  }
}

TEST_F(SettingsTest, ClosingEndsThePreviewAndItsPendingStop) {
  struct Case {
    bool sourceArrivesAfterClose;
  };
  // With the load released early, closing must cancel a waiting timed stop; released late, the
  // bytes arrive after the player is disposed and must cause no call.
  for (Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.sourceArrivesAfterClose);
    auto gated = std::make_shared<GatedAssets>();
    game_bundle::gameAssets = gated;
    open();
    tapSlider(2, 0.5);
    int n = fakeNumberOf(*screen().previewPlayer);
    ASSERT_NE(n, 0);
    if (!c.sourceArrivesAfterClose) gated->release(0);
    engine::loop().runUntilIdle();
    tapAt(SettingsScreen::cancelRect());
    pump(400);  // the route goes and the screen is disposed
    EXPECT_TRUE(fake->player(n).disposed);
    EXPECT_EQ(engine::loop().microsToNextTimer(), -1);  // no stop left pending
    if (c.sourceArrivesAfterClose) gated->release(0);
    // Cleared after the close, so the 4 s that follow, longer than the 3.5 s stop delay, must add
    // nothing for this player.
    fake->calls.clear();
    advanceMs(4000);
    EXPECT_TRUE(fake->callsOf(n).empty());
    EXPECT_FALSE(fake->player(n).playing);
    game_bundle::gameAssets = assets;
  }
  EXPECT_TRUE(unhandled.empty());
}

TEST_F(SettingsTest, PreviewFailuresAreSwallowed) {
  open();
  assets->put("assets/sounds/player_pickup.mp3", engine::Bytes{});
  // First the backend rejects these calls, then the backend works but the sounds are absent. In
  // both cases no resume may follow, no error may escape, and the slider's volume must still be
  // stored.
  fake->failing = {"setAudioContext", "stop", "setVolume", "setSource"};
  tapSlider(1, 0.4);
  fake->failing.clear();
  game_bundle::gameAssets = std::make_shared<engine::MemoryAssets>();  // no preview sounds at all
  tapSlider(2, 0.4);
  advanceMs(4000);
  EXPECT_TRUE(unhandled.empty());
  EXPECT_EQ(countOf(previewCalls(), "resume"), 0);
  EXPECT_DOUBLE_EQ(AudioSettings::sfxVolume, 0.4);
  EXPECT_DOUBLE_EQ(AudioSettings::voiceVolume, 0.4);
}

// ---- the glow button ----

class GlowScreen : public engine::Screen {
 public:
  GlowScreen() {
    // The pressed flag is read inside the tap callback, so the test can tell whether the button
    // was already let up at that moment.
    button = std::make_unique<settings_screen::GlowButtonState>(
        settings_screen::GlowButton{"assets/images/b.png", 200, 50, [this] {
                                      ++taps;
                                      pressedAtTap = button->pressed;
                                    }},
        [this] { markNeedsBuild(); });
  }
  void build(engine::Frame& f) override { button->build(f, Point{100, 100}, engine::Affine{}); }
  std::unique_ptr<settings_screen::GlowButtonState> button;
  int taps = 0;
  bool pressedAtTap = true;
};


class GlowButtonTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    assets->put("assets/images/b.png", orvanta::testing::pngOf(0xFF3050A0, 20, 5));
    root = std::make_shared<orvanta::testing::NavigatorRoot>(std::make_unique<GlowScreen>());
    engine::runApp(root);
    frame();
  }
  void TearDown() override {
    engine::stage().reset();
    root.reset();
    UiTest::TearDown();
  }
  GlowScreen& glow() { return static_cast<GlowScreen&>(root->nav.routes().front()->screen()); }
  settings_screen::GlowButtonState& state() { return *glow().button; }
  std::shared_ptr<orvanta::testing::NavigatorRoot> root;
  // Has to match the position in GlowScreen::build and the 200 by 50 size given to the button.
  const Rect box{100, 100, 200, 50};
};

TEST_F(GlowButtonTest, PointerSequencesAndTheirEffects) {
  struct Step {
    enum Kind { move, down, up } kind;
    Point at;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    bool hovered, pressed;
    int taps;
  };
  // The button ends at x = 300, so nearEdge to justOut is a 10-pixel slip that ends the hover but
  // keeps the press; farOut is 275 pixels below mid and cancels the press, which coming back does
  // not restore.
  const Point mid{200, 125}, nearEdge{295, 125}, justOut{305, 125}, farOut{200, 400};
  const Case cases[] = {
      {"hover", {{Step::move, mid}}, true, false, 0},
      {"press", {{Step::move, mid}, {Step::down, mid}}, true, true, 0},
      {"tap", {{Step::move, mid}, {Step::down, mid}, {Step::up, mid}}, true, false, 1},
      {"leave while pressed", {{Step::move, nearEdge}, {Step::down, nearEdge}, {Step::move, justOut}}, false, true, 0},
      {"release outside", {{Step::move, nearEdge}, {Step::down, nearEdge}, {Step::move, justOut}, {Step::up, justOut}},
       false, false, 0},
      {"dragged off and cancelled", {{Step::move, mid}, {Step::down, mid}, {Step::move, farOut}}, false, false, 0},
      {"cancelled then released", {{Step::move, mid}, {Step::down, mid}, {Step::move, farOut}, {Step::up, farOut}},
       false, false, 0},
      {"cancelled, back and released", {{Step::move, mid}, {Step::down, mid}, {Step::move, farOut}, {Step::move, mid},
       {Step::up, mid}}, true, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A case may leave the pointer down or hovering, so both are ended first; flags and the tap
    // count are cleared afterwards, so nothing caused by this clean-up is counted.
    engine::stage().pointerUp(farOut);
    engine::stage().pointerLeave();
    state().hovered = state().pressed = false;
    glow().taps = 0;
    frame();
    for (const auto& s : c.steps) {
      if (s.kind == Step::move) engine::stage().pointerMove(s.at);
      if (s.kind == Step::down) engine::stage().pointerDown(s.at);
      if (s.kind == Step::up) engine::stage().pointerUp(s.at);
    }
    EXPECT_EQ(state().hovered, c.hovered);
    EXPECT_EQ(state().pressed, c.pressed);
    EXPECT_EQ(glow().taps, c.taps);
    if (c.taps) {
      EXPECT_FALSE(glow().pressedAtTap);
    }
  }
}

TEST_F(GlowButtonTest, GlowAndPressNeverChangeTheButtonsArea) {
  auto shadows = [](engine::RecordingCanvas& rc) { return rc.opsOf("drawRRect"); };
  auto& resting = frame();
  EXPECT_TRUE(shadows(resting).empty());  // both shadows are fully transparent at rest
  EXPECT_EQ(resting.findImage("assets/images/b.png")->deviceRect(), box);
  EXPECT_EQ(engine::stage().cursor(), engine::Cursor::basic);

  engine::stage().pointerMove(box.center());
  EXPECT_EQ(engine::stage().cursor(), engine::Cursor::click);
  // After 140 ms the glow is expected at its final values. The first shadow reaches 8 beyond the
  // button on each side, which makes it 216 by 66 starting at (92, 92).
  auto& lit = pump(140);
  auto s = shadows(lit);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0]->rect, box.inflated(8));
  EXPECT_DOUBLE_EQ(s[0]->radius, 20);
  EXPECT_EQ(s[0]->paint.color, engine::Color(0xFFFFD700));
  EXPECT_DOUBLE_EQ(s[0]->paint.blurSigma, engine::blurRadiusToSigma(26));
  EXPECT_EQ(s[1]->rect, box.inflated(4));
  EXPECT_EQ(s[1]->paint.color, engine::Color(0xFFFFC800).withOpacity(0.45));
  EXPECT_DOUBLE_EQ(s[1]->paint.blurSigma, engine::blurRadiusToSigma(26 * 1.8));
  EXPECT_EQ(lit.findImage("assets/images/b.png")->deviceRect(), box);

  engine::stage().pointerDown(box.center());
  auto& pressed = pump(110);
  EXPECT_EQ(pressed.findImage("assets/images/b.png")->deviceRect(), box.translated(3, 3));
  EXPECT_EQ(shadows(pressed)[0]->rect, box.translated(3, 3).inflated(8));
  // The pointer area stays where the button is laid out.
  for (Point p : {Point{100, 100}, Point{299, 149}}) {
    engine::stage().pointerMove(p);
    EXPECT_TRUE(state().hovered) << p.x;
  }
  // The point (302, 152) lies on the shifted picture, which spans 103 to 303 and 103 to 153, but
  // outside the laid-out box ending at 300 and 150, so the hover must end.
  engine::stage().pointerMove({302, 152});
  EXPECT_FALSE(state().hovered);
}

}  // namespace

namespace {

// Each slider row: the label at the row's left in its 170-wide cell, the percentage right-aligned
// in the 48-wide cell after the slider, both centred on the row's height.
TEST_F(SettingsTest, PercentagesAreRightAlignedInTheirCellAndLabelsLeft) {
  // Three different text widths, one to three digits, show that the right edges line up whatever
  // the length.
  setStore({0.07, 0.5, 1.0, false, true, 1.5});
  open();
  auto& c = frame();
  const char* percents[3] = {"7%", "50%", "100%"};
  const char* labels[3] = {"Фоновая музыка", "Эффекты", "Чтение свитков"};
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(percents[row]);
    const Rect slider = SettingsScreen::sliderRect(row);
    const Rect cell = SettingsScreen::toWindow(size, Rect{slider.right(), slider.y, 48, slider.h});
    const engine::RecordedOp* percent = nullptr;
    // Matches the text and also the row, within 4 pixels of the cell's centre, so the same text
    // elsewhere is not taken; with several matches the last one wins.
    for (const engine::RecordedOp* t : c.opsOf("drawText"))
      if (t->text == percents[row] && std::abs(t->deviceRect().center().y - cell.center().y) < 4) percent = t;
    ASSERT_TRUE(percent);
    EXPECT_NEAR(percent->deviceRect().right(), cell.right(), 0.5);
    EXPECT_NEAR(percent->deviceRect().center().y, cell.center().y, 0.5);
    const engine::RecordedOp* label = c.findText(labels[row]);
    ASSERT_TRUE(label);
    // Just the x of this rectangle is used: 6 plus the 170-wide label cell gives 176, where the
    // slider begins.
    EXPECT_NEAR(label->deviceRect().x, SettingsScreen::toWindow(size, Rect{6, 0, 1, 1}).x, 0.5);
    EXPECT_NEAR(label->deviceRect().center().y, cell.center().y, 0.5);
  }
}

}  // namespace
