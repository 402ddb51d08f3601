#include "app/main.h"

#include <filesystem>
#ifdef _WIN32
#include <cctype>
#endif

#include "app/audio/music.h"
#include "app/data/audio_settings.h"
#include "app/data/crash_log.h"
#include "app/data/game_bundle.h"
#include "app/data/level_data.h"
#include "app/data/level_progress.h"
#include "app/screens/game_screen/level_routes.h"
#include "app/screens/menu_screen.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/platform.h"
#include "engine/runtime.h"

namespace orvanta {

namespace {
std::shared_ptr<OrvantaGameAppState>& shownApp() {
  static std::shared_ptr<OrvantaGameAppState> app;
  return app;
}
std::function<void(const std::string&)>& startUpTrace() {
  static std::function<void(const std::string&)> t;
  return t;
}
void trace(const std::string& step) {
  engine::traceStartStep(step.c_str());
  if (startUpTrace()) startUpTrace()(step);
}
constexpr const char* kHostProgramName = "orvanta_game";
}  // namespace

// ---- root element ----

OrvantaGameAppState::OrvantaGameAppState() {
  auto menu = std::make_unique<MenuScreen>();
  menu->onToggleFullscreen = [this] { toggleFullscreen(); };
  navigator_ = std::make_unique<engine::Navigator>(std::move(menu), &main::routeObserver());
}

OrvantaGameAppState::~OrvantaGameAppState() { dispose(); }

void OrvantaGameAppState::start() {
  // The switch lives in the host program: bind it from the running program, never by opening a
  // file by name (which could load a planted library).
  try {
    std::string program = std::filesystem::path(engine::sys::runningProgramPath()).filename().string();
#ifdef _WIN32
    // Windows names the program orvanta_game.exe, in any letter case.
    std::string lower = program;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (lower == std::string(kHostProgramName) + ".exe") program = kHostProgramName;
#endif
    if (program != kHostProgramName)
      throw std::runtime_error("the running program is " + program + ", not " + kHostProgramName);
    std::string error;
    void* sym = engine::sys::lookupProgramSymbol("ToggleFullscreen", &error);
    if (!sym) throw std::runtime_error(error);
    auto fn = reinterpret_cast<void (*)()>(sym);
    toggleFullscreenFunc = [fn] { fn(); };
  } catch (const std::exception& e) {
    engine::debugPrint(std::string("Error loading fullscreen function: ") + e.what());
  }
  keyListener_ = engine::stage().addKeyListener([this](const engine::KeyEvent& e) { handleKeyEvent(e); });
  auto alive = alive_;
  engine::loop().addPostFrameCallback([this, alive] {
    if (*alive) restoreFullscreenLater();
  });
}

void OrvantaGameAppState::restoreFullscreenLater() {
  auto alive = alive_;
  engine::loop().addTimer(300'000, [this, alive] {
    if (*alive && AudioSettings::fullscreen && !isFullscreen) toggleFullscreen();
  });
}

void OrvantaGameAppState::toggleFullscreen() {
  try {
    if (!toggleFullscreenFunc) throw std::runtime_error("the full-screen function is not bound");
    toggleFullscreenFunc();
    isFullscreen = !isFullscreen;
    engine::loop().requestFrame();
  } catch (const std::exception& e) {
    engine::debugPrint(std::string("Error toggling fullscreen: ") + e.what());
  }
}

void OrvantaGameAppState::handleKeyEvent(const engine::KeyEvent& event) {
  if (event.isDown() && event.key == engine::LogicalKey::escape) toggleFullscreen();
}

void OrvantaGameAppState::build(engine::Frame& frame) {
  frame.canvas.drawRect(engine::Rect{0, 0, frame.size.width, frame.size.height}, engine::Paint::fill(0xFF000000));
  navigator_->build(frame);
}

bool OrvantaGameAppState::onKey(const engine::KeyEvent& e) { return navigator_->dispatchKey(e); }
bool OrvantaGameAppState::onTextInput(const std::string& t) { return navigator_->dispatchText(t); }

void OrvantaGameAppState::dispose() {
  if (!*alive_) return;
  *alive_ = false;
  if (keyListener_) engine::stage().removeKeyListener(keyListener_);
  keyListener_ = 0;
  navigator_.reset();
}

// ---- entry and start-up ----

namespace main {

engine::RouteObserver& routeObserver() {
  static engine::RouteObserver* observer = new engine::RouteObserver();
  return *observer;
}

std::shared_ptr<OrvantaGameAppState> appState() { return shownApp(); }

void setStartUpTrace(std::function<void(const std::string&)> t) { startUpTrace() = std::move(t); }

void onZoneError(std::exception_ptr error, const std::optional<std::string>& stack) {
  CrashLog::record(engine::describeError(error), stack, "zone");
}

void onFrameworkError(const engine::FrameworkErrorDetails& d) {
  CrashLog::recordFrameworkError(FrameworkErrorDetails{d.error, d.stack, d.context, d.library});
  engine::presentFrameworkErrorToConsole(d);
}

bool onPlatformError(std::exception_ptr error) {
  CrashLog::record(engine::describeError(error), std::nullopt, "platform");
  return false;
}

engine::Task<void> startUp(std::optional<std::string> pakFile) {
  trace("bindings");
  engine::setFrameworkErrorHook(onFrameworkError);
  trace("frameworkErrorHook");
  engine::setPlatformErrorHook(onPlatformError);
  trace("platformErrorHook");
  if (pakFile)
    co_await game_bundle::initGameAssets(*pakFile);
  else
    co_await game_bundle::initGameAssets();
  trace("gameAssets");
  // The menu's pictures decode on the workers while the stores below are read.
  engine::setDefaultAssetSource(game_bundle::gameAssets);
  MenuScreen::prefetchPictures();
  co_await LevelProgress::load();
  trace("progress");
  try {
    CrashLog::startSession();
  } catch (const std::exception& e) {
    // No data folder: every store works without its file, so the game still starts.
    engine::debugPrint(std::string("crash journal unavailable: ") + e.what());
  }
  trace("crashSession");
  co_await LevelMetadata::load();
  trace("levelTitles");
  co_await AudioSettings::load();
  trace("settings");
  // The music starts whenever its asset has loaded; start-up goes on at once.
  engine::unawaited(Music::I.setVolume(AudioSettings::musicVolume));
  engine::unawaited(Music::I.play("sounds/music_menu.mp3"));
  trace("music");
  game_screen::installNavigatorLevelFlow();
  auto app = std::make_shared<OrvantaGameAppState>();
  shownApp() = app;
  app->start();
  engine::runApp(app);
  trace("root");
}

void main(const std::vector<std::string>&) {
  // The guarded zone: every failure nobody awaits ends up in the journal.
  engine::setUnhandledErrorHook([](std::exception_ptr e) { onZoneError(e, std::nullopt); });
  engine::unawaited(startUp());
}

}  // namespace main
}  // namespace orvanta
