/*
 * Renders a level file by running the real game screen without a window. renderLevel() checks the
 * name, lays the file over the built-in assets and calls paintAt(), which opens the screen on the
 * engine's stage, pumps frames through waitForVeil() and paints the world onto one wide canvas.
 * The stage, the loop and game_bundle::gameAssets are shared by the whole program, so they are put
 * back afterwards and only one render can run at a time.
 */
#include "tools/render_level.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

#include "app/data/game_bundle.h"
#include "app/data/level_data.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/painter/game_painter.h"
#include "engine/assets.h"
#include "engine/cairo_canvas.h"
#include "engine/loop.h"
#include "engine/text.h"
#include "engine/ui.h"

namespace orvanta::render_level {

namespace {

namespace fs = std::filesystem;

// Cairo's widest image surface is 32767 px; stay a little under it.
constexpr double kMaxWidth = 32000;

// The built-in folder with one level file laid over it under its asset key.
class OverlayAssets : public engine::CachingAssetSource {
 public:
  OverlayAssets(std::string key, engine::Bytes bytes, std::shared_ptr<engine::AssetSource> base)
      : key_(std::move(key)), bytes_(std::move(bytes)), base_(std::move(base)) {}
  // The key is taken by value, so the coroutine owns it while it is suspended. Only an exact match
  // gets the laid-over bytes, as a copy, so the same key can be loaded again.
  engine::Task<engine::Bytes> load(std::string key) override {
    if (key == key_) co_return bytes_;
    auto loading = base_->load(std::move(key));
    engine::Bytes bytes = co_await loading;
    co_return bytes;
  }

 private:
  std::string key_;
  engine::Bytes bytes_;
  std::shared_ptr<engine::AssetSource> base_;
};

// Draws nothing; it is the bottom route that stays when popUntilFirst() closes the level.
class Blank : public engine::Screen {
 public:
  void build(engine::Frame&) override {}
};

// A navigator over a blank home, as the chapter map opens a level over itself.
class Root : public engine::RootElement {
 public:
  Root() : nav(std::make_unique<Blank>()) {}
  void build(engine::Frame& f) override { nav.build(f); }
  bool onKey(const engine::KeyEvent& e) override { return nav.dispatchKey(e); }
  engine::Navigator nav;
};

// Opens the level at one height and paints it; the picture is none when it would be too wide.
Result paintAt(const GameEngine& engine, int height, double& wantedWidth) {
  Result result;
  const double width = std::round(height * 16.0 / 9.0);
  // Set before the level opens, since waitForVeil() builds its frames at the stage's size; a
  // height of 720 gives 1280 by 720.
  engine::stage().setSize({width, double(height)});
  auto root = std::make_shared<Root>();
  engine::stage().setRoot(root);
  root->nav.push(engine.createState(), engine::RouteOptions::none());
  // The navigator owns this screen, so the reference is used only until popUntilFirst() below.
  auto& state = dynamic_cast<GameEngineState&>(root->nav.top()->screen());
  engine::CairoCanvas screen(int(width), height);
  const bool ready = waitForVeil(state, screen);
  // Tested before readiness, so an unread file gets its own message even if the pictures are
  // missing too.
  if (!state.levelJson) result.error = "the level file could not be read (see the lines above)";
  else if (!ready) result.error = "the level's pictures never finished loading";
  if (result.error.empty()) {
    result.worldScale = state.worldScale;
    // A short level still fills one screen: at height 720, an end at 900 gives 1280 and an end at
    // 5000.2 gives 5001. The caller gets this width even when nothing is painted.
    wantedWidth = std::ceil(std::max(state.levelEndX, width));
    if (wantedWidth <= kMaxWidth) {
      GamePainter painter = GamePainter::fromState(state);
      painter.camX = 0;
      engine::CairoCanvas canvas(int(wantedWidth), height);
      canvas.clear(engine::Color(0xFF000000));
      painter.paint(canvas, {wantedWidth, double(height)});
      result.picture = canvas.snapshot("level");
    }
  }
  // Failed levels come through here too, so a second call starts from an emptied stage; the loop
  // runs what is still queued before the reset.
  root->nav.popUntilFirst();
  engine::loop().runUntilIdle();
  engine::stage().reset();
  return result;
}

}  // namespace

std::optional<GameEngine> engineForLevel(const std::string& name) {
  static const std::regex kName("level([1-9][0-9]{0,2})([a-z]*)");
  std::smatch m;
  // The pattern allows 1 to 999 without leading zeros, so the conversion to int below cannot
  // overflow.
  if (!std::regex_match(name, m, kName)) return std::nullopt;
  const int number = std::stoi(m[1].str());
  // Stands in when the catalogue has no such number; otherwise the search below overwrites it.
  LevelInfo info{number, name, LevelType::normal};
  for (const ChapterInfo& chapter : level_data::gameChapters())
    for (const LevelInfo& l : chapter.levels)
      if (l.number == number) info = l;
  // "level12b" keeps the catalogue entry of level 12, but its type is forced to normal and the
  // file name is passed along.
  if (m[2].length() > 0) {
    info.type = LevelType::normal;
    return GameEngine{info, name, 0};
  }
  return GameEngine{info, std::nullopt, 0};
}

bool waitForVeil(GameEngineState& state, engine::Canvas& canvas) {
  const engine::Size size = engine::stage().size();
  // The limit counts frames, not time. The loop is drained before each build, so a build sees
  // whatever the finished work has left.
  for (int i = 0; i < 20000 && !(state.spritesReady && state.layoutReady); ++i) {
    engine::loop().runUntilIdle();
    engine::Frame f(canvas, size);
    state.build(f);
  }
  return state.spritesReady && state.layoutReady;
}

Result renderLevel(const std::string& levelFile, const std::string& builtinDir, int height) {
  Result result;
  const std::string name = fs::path(levelFile).stem().string();
  const std::optional<GameEngine> engine = engineForLevel(name);
  if (!engine) {
    result.error = "the file name must be level<number>.json or level<number><letters>.json";
    return result;
  }
  std::ifstream in(levelFile, std::ios::binary);
  if (!in) {
    result.error = "cannot read " + levelFile;
    return result;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const std::string bytes = text.str();

  // With the error code, a missing font folder means no fonts are registered instead of an
  // exception.
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::path(builtinDir) / "assets" / "fonts" / "theme", ec))
    if (e.path().extension() == ".ttf") engine::registerFontFile(e.path().string());
  // Kept for the restore at the end; the early returns above come before the swap.
  auto before = game_bundle::gameAssets;
  game_bundle::gameAssets = std::make_shared<OverlayAssets>("assets/levels/" + name + ".json",
                                                            engine::Bytes(bytes.begin(), bytes.end()),
                                                            std::make_shared<engine::BuiltinAssets>(builtinDir));
  double wanted = 0;
  result = paintAt(*engine, height, wanted);
  // Neither an error nor a picture means too wide. The width is taken to grow with the height, so
  // 64000 wanted at 720 gives a second try at 360; the floor of 90 can still leave it too wide.
  if (result.error.empty() && !result.picture) {
    // Too long for one picture at this height: lower, so the whole level still fits.
    const int lower = std::max(90, int(std::floor(height * kMaxWidth / wanted)));
    result = paintAt(*engine, lower, wanted);
    if (result.error.empty() && !result.picture) result.error = "the level is too long to draw in one picture";
  }
  game_bundle::gameAssets = before;
  return result;
}

}  // namespace orvanta::render_level
