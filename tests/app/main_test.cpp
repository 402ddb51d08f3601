#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/audio/music.h"
#include "app/data/audio_settings.h"
#include "engine/audio.h"
#include "engine/plugins.h"
#include "app/data/crash_log.h"
#include "app/data/game_bundle.h"
#include "app/data/level_progress.h"
#include "app/data/platform_env.h"
#include "app/main.h"
#include "app/screens/menu_screen.h"
#include "engine/platform.h"
#include "tests/support/ui_fixture.h"

using namespace orvanta;
using orvanta::testing::TempHome;
using orvanta::testing::UiTest;

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class StartUpTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    home = std::make_unique<TempHome>();
    platform_env::resetForTests();
    CrashLog::resetForTests();
    game_bundle::resetForTests();
    engine::setUnhandledErrorHook([](std::exception_ptr e) { main::onZoneError(e, std::nullopt); });
    pak = home->path() + "/assets.pak";
    engine::FakeAudioBackend::install();
  }
  void TearDown() override {
    engine::stage().reset();
    main::setStartUpTrace(nullptr);
    engine::setFrameworkErrorHook(nullptr);
    engine::setPlatformErrorHook(nullptr);
    UiTest::TearDown();
    game_bundle::resetForTests();
    CrashLog::resetForTests();
    platform_env::resetForTests();
    AudioSettings::fullscreen = false;
    Music::I.resetForTests();
    engine::channels().set(engine::kAudioChannel, nullptr);
    home.reset();
  }
  void start() {
    auto t = main::startUp(pak);
    engine::loop().runUntil([&] { return t.isDone(); });
    t.get();
    frame();
  }
  std::string journal() { return slurp(home->dataDir() + "/crash.log"); }

  std::unique_ptr<TempHome> home;
  std::string pak;
};

TEST_F(StartUpTest, DecodesTheMenuPicturesBeforeItsFirstFrame) {
  const uint64_t frames = engine::loop().frameCount();
  auto t = main::startUp(std::string(ORVANTA_BUILD_DIR) + "/data/assets.pak");
  engine::loop().runUntilIdle();
  ASSERT_TRUE(t.isDone());
  EXPECT_EQ(engine::loop().frameCount(), frames);  // the menu has not drawn yet
  for (const char* key : {"assets/images/start.png", "assets/images/btn1.png", "assets/images/btn2.png"})
    EXPECT_TRUE(engine::PictureCache::instance().get(key)) << key;
}

TEST_F(StartUpTest, RunsItsStepsInOrderAndShowsTheMenu) {
  std::vector<std::string> steps;
  main::setStartUpTrace([&](const std::string& s) { steps.push_back(s); });
  ASSERT_FALSE(std::filesystem::exists(home->dataDir()));
  start();
  EXPECT_EQ(steps, (std::vector<std::string>{"bindings", "frameworkErrorHook", "platformErrorHook", "gameAssets",
                                             "progress", "crashSession", "levelTitles", "settings", "music", "root"}));
  // The data folder appears with the first journal, whose first entry is the banner.
  EXPECT_TRUE(std::filesystem::is_directory(home->dataDir()));
  std::string j = journal();
  EXPECT_NE(j.find("══════ ЗАПУСК  v1.0.1  "), std::string::npos) << j;
  EXPECT_FALSE(std::filesystem::exists(home->dataDir() + "/crash_prev.log"));
  ASSERT_NE(main::appState(), nullptr);
  EXPECT_NE(dynamic_cast<MenuScreen*>(&main::appState()->navigator().top()->screen()), nullptr);
  EXPECT_NE(canvas->findText("v1.0.1"), nullptr);
  EXPECT_EQ(Music::I.current, "sounds/music_menu.mp3");
}

TEST_F(StartUpTest, MovesThePreviousRunsJournalAside) {
  std::filesystem::create_directories(home->dataDir());
  std::ofstream(home->dataDir() + "/crash.log") << "2026-01-01 10:00:00  old run\n";
  start();
  EXPECT_EQ(slurp(home->dataDir() + "/crash_prev.log"), "2026-01-01 10:00:00  old run\n");
  EXPECT_EQ(journal().find("old run"), std::string::npos);
}

struct PakCase {
  const char* name;
  std::optional<std::string> bytes;  // none: no file
  const char* lineStart;
};

class PakFallbackTest : public StartUpTest, public ::testing::WithParamInterface<PakCase> {};

TEST_P(PakFallbackTest, FallsBackToTheBuiltInAssetsWithOneLine) {
  const auto& c = GetParam();
  if (c.bytes) std::ofstream(pak, std::ios::binary) << *c.bytes;
  start();
  std::vector<std::string> pakLines;
  for (auto& l : lines)
    if (l.rfind("assets.pak", 0) == 0) pakLines.push_back(l);
  ASSERT_EQ(pakLines.size(), 1u);
  EXPECT_EQ(pakLines[0].rfind(c.lineStart, 0), 0u) << pakLines[0];
  if (std::string(c.lineStart).find("открыт:") == std::string::npos) {
    EXPECT_NE(pakLines[0].find("— читаю из data/builtin"), std::string::npos) << pakLines[0];
  }
  ASSERT_NE(main::appState(), nullptr);  // the menu is shown either way
}

std::string pakOf(const std::string& index) {
  std::string s = "OPAK";
  uint32_t n = uint32_t(index.size());
  for (int i = 0; i < 4; ++i) s.push_back(char((n >> (8 * i)) & 0xFF));
  return s + index;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PakFallbackTest,
    ::testing::Values(PakCase{"missing", std::nullopt, "assets.pak не найден ("},
                      PakCase{"truncated", std::string("OPA"), "assets.pak не открылся ("},
                      PakCase{"wrongMagic", std::string("ZPAK\x02\0\0\0{}", 10), "assets.pak не открылся ("},
                      PakCase{"malformedIndex", pakOf("{not json"), "assets.pak не открылся ("},
                      PakCase{"valid", pakOf("{}"), "assets.pak открыт: 0 ассетов"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUpTest, FailuresOfEveryHookAreJournaledAndTheGameGoesOn) {
  start();
  // A task nobody awaits.
  engine::unawaited([]() -> engine::Task<void> {
    co_await engine::loop().delay(10);
    throw std::runtime_error("lost task");
  }());
  advanceMs(10);
  // A platform message handler.
  engine::dispatchPlatformMessage([] { throw std::runtime_error("plugin event"); });
  // A screen whose build fails.
  struct Broken : engine::Screen {
    void build(engine::Frame&) override { throw std::runtime_error("bad build"); }
    std::string debugName() const override { return "Broken"; }
  };
  main::appState()->navigator().push(std::make_unique<Broken>(), engine::RouteOptions::none());
  frame();
  std::string j = journal();
  EXPECT_NE(j.find("СБОЙ [zone]: lost task"), std::string::npos) << j;
  EXPECT_NE(j.find("СБОЙ [platform]: plugin event"), std::string::npos) << j;
  EXPECT_NE(j.find("СБОЙ [ui/building Broken]: bad build"), std::string::npos) << j;
  // Still running: the next frame paints the menu under the broken route.
  main::appState()->navigator().pop();
  EXPECT_NE(pump(16).findText("v1.0.1"), nullptr);
}

class FullscreenTest : public StartUpTest {
 protected:
  void startWithFakeSwitch() {
    start();
    main::appState()->toggleFullscreenFunc = [this] { ++toggles; };
  }
  void key(engine::KeyEventType t, engine::LogicalKey k = engine::LogicalKey::escape) {
    engine::stage().key(engine::KeyEvent{t, k});
  }
  int toggles = 0;
};

TEST_F(FullscreenTest, EscapeTogglesOnEveryKeyDownIncludingRepeats) {
  startWithFakeSwitch();
  using T = engine::KeyEventType;
  key(T::down);
  key(T::repeat);
  key(T::repeat);
  key(T::up);
  key(T::down, engine::LogicalKey::enter);
  EXPECT_EQ(toggles, 3);
  EXPECT_TRUE(main::appState()->isFullscreen);
}

TEST_F(FullscreenTest, DeferredToggleFollowsTheSavedSetting) {
  struct Case {
    bool saved;
    bool escapeFirst;
    int toggles;
    bool fullscreen;
  } cases[] = {{false, false, 0, false}, {true, false, 1, true}, {true, true, 1, true}};
  for (auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "saved=" << c.saved << " escape=" << c.escapeFirst);
    toggles = 0;
    engine::stage().reset();
    startWithFakeSwitch();
    AudioSettings::fullscreen = c.saved;
    frame();  // the first frame has been drawn: the 300 ms wait starts
    if (c.escapeFirst) key(engine::KeyEventType::down);
    advanceMs(299);
    EXPECT_EQ(toggles, c.escapeFirst ? 1 : 0);
    advanceMs(1);
    EXPECT_EQ(toggles, c.toggles);
    EXPECT_EQ(main::appState()->isFullscreen, c.fullscreen);
  }
}

TEST_F(FullscreenTest, AnotherProgramRunsWithoutTheSwitch) {
  start();  // this test program is not orvanta_game: binding fails
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("Error loading fullscreen function: ", 0) == 0;
  }));
  lines.clear();
  key(engine::KeyEventType::down);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("Error toggling fullscreen: ", 0), 0u);
  EXPECT_FALSE(main::appState()->isFullscreen);
}

}  // namespace
