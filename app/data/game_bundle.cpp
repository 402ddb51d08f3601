#include "app/data/game_bundle.h"

#include <optional>

#include "app/data/pak_bundle.h"
#include "engine/log.h"
#include "engine/platform.h"

namespace orvanta::game_bundle {

namespace {
// Runs before main: a failure here must not end the program.
std::shared_ptr<engine::AssetSource> builtinOrRelative() {
  try {
    return engine::BuiltinAssets::instance();
  } catch (...) {
    return std::make_shared<engine::BuiltinAssets>(engine::BuiltinAssets::folderName);
  }
}
}  // namespace

std::shared_ptr<engine::AssetSource> gameAssets = builtinOrRelative();

std::string pakPath() {
  using namespace engine::fs;
  return join(join(parentOf(engine::sys::runningProgramPath()), "data"), "assets.pak");
}

namespace {

const std::string kFallback = std::string(" — читаю из ") + engine::BuiltinAssets::folderName;

engine::Task<void> choose(std::optional<std::string> pakFile) {
  gameAssets = engine::BuiltinAssets::instance();
  std::string failure;
  try {
    std::string path = pakFile ? *pakFile : pakPath();
    if (!engine::fs::exists(path)) {
      engine::debugPrint("assets.pak не найден (" + path + ")" + kFallback);
      co_return;
    }
    auto opening = PakBundle::open(path);
    std::shared_ptr<PakBundle> pak = co_await opening;
    gameAssets = pak;
    engine::debugPrint("assets.pak открыт: " + std::to_string(pak->assetCount()) + " ассетов");
    co_return;
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "неизвестная ошибка";
  }
  engine::debugPrint("assets.pak не открылся (" + failure + ")" + kFallback);
}

}  // namespace

engine::Task<void> initGameAssets() { return choose(std::nullopt); }

engine::Task<void> initGameAssets(std::string pakFile) { return choose(std::move(pakFile)); }

void resetForTests() { gameAssets = engine::BuiltinAssets::instance(); }

}  // namespace orvanta::game_bundle
