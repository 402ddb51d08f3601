// Weak stand-ins for the game screen's operations that other modules define. Each one gives way to
// the real definition at link time; whoever defines one deletes its stand-in here as well, because
// a static library link may pick the stand-in when nothing else pulls in the real object.
#include <cmath>
#include <limits>

#include "app/data/game_bundle.h"
#include "app/screens/game_screen/model/game_engine_state.h"

#define ORVANTA_STAND_IN __attribute__((weak))

namespace orvanta {

// ---- objects catalogue, level file, parse, enemy and boss construction ----
ORVANTA_STAND_IN engine::Task<void> GameEngineState::loadCatalog() { co_return; }
ORVANTA_STAND_IN engine::Task<void> GameEngineState::loadLevelJson() { co_return; }
ORVANTA_STAND_IN engine::Task<void> GameEngineState::loadBossQuestionPool() { co_return; }
ORVANTA_STAND_IN std::optional<FireConfig> GameEngineState::fireCfgFromJson(const JsonValue&) { return std::nullopt; }
ORVANTA_STAND_IN std::optional<SmokeConfig> GameEngineState::smokeCfgFromJson(const JsonValue&) { return std::nullopt; }
ORVANTA_STAND_IN std::vector<engine::Point> GameEngineState::anchorsFromJson(const JsonValue&) { return {}; }
ORVANTA_STAND_IN engine::Color GameEngineState::colorFromHex(const JsonValue&, engine::Color fallback) { return fallback; }
ORVANTA_STAND_IN void GameEngineState::parseLevelData() {
  if (!levelJson) {
    initLevel();
    return;
  }
  levelBuilt = true;
}
ORVANTA_STAND_IN double GameEngineState::catalogGroundOffset(const std::optional<std::string>&) const { return 0; }
ORVANTA_STAND_IN std::string GameEngineState::legacyTreeIdFromIndex(std::optional<int>) const { return "tree_olive"; }
ORVANTA_STAND_IN ObstacleType GameEngineState::obstacleTypeFromCatalogId(const std::string&) { return ObstacleType::pit; }
ORVANTA_STAND_IN std::optional<engine::Rect> GameEngineState::rectProp(const JsonValue&) { return std::nullopt; }
ORVANTA_STAND_IN std::optional<engine::Size> GameEngineState::sizeProp(const JsonValue&) { return std::nullopt; }
ORVANTA_STAND_IN std::vector<engine::Point> GameEngineState::offsetList(const JsonValue&) { return {}; }
ORVANTA_STAND_IN std::map<std::string, double> GameEngineState::numMap(const JsonValue&) { return {}; }

// ---- boss sheet geometry ----
ORVANTA_STAND_IN double GMammoth::boxW() const { return boxH() * 240 / 180; }
ORVANTA_STAND_IN double GMammoth::boxH() const { return dispH() / 1.45; }
ORVANTA_STAND_IN double GMammoth::dispH() const { return scale * 180 * zoom * 1.45; }
ORVANTA_STAND_IN std::optional<double> GMammoth::anchorFor(const std::string&) const { return std::nullopt; }
ORVANTA_STAND_IN std::optional<double> GMammoth::anchorYFor(const std::string&) const { return std::nullopt; }
ORVANTA_STAND_IN std::optional<double> GMammoth::nativeHFor(const std::string&) const { return std::nullopt; }
ORVANTA_STAND_IN engine::Rect GMammoth::spriteRect(std::optional<double>, std::optional<double>, std::optional<double>,
                                                   double, double, double) const {
  return {x, y, boxW(), boxH()};
}
ORVANTA_STAND_IN engine::Point GMammoth::torchWorld(engine::Point, std::optional<double>, std::optional<double>,
                                                    std::optional<double>, double, double) const {
  return {x, y};
}

// ---- weapon state ----
ORVANTA_STAND_IN bool GameEngineState::isRomanLevel() const { return playerId == std::optional<std::string>("player_rome"); }
ORVANTA_STAND_IN bool GameEngineState::spearActive() const { return isRomanLevel() && spearCount > 0; }
ORVANTA_STAND_IN bool GameEngineState::swordActive() const { return false; }
ORVANTA_STAND_IN bool GameEngineState::hasNativeAttack() const { return true; }

// ---- textures ----
ORVANTA_STAND_IN engine::Task<engine::ImageRef> GameEngineState::loadImage(std::string path) {
  auto source = game_bundle::gameAssets;
  engine::Bytes bytes = co_await source->load(path);
  co_return engine::decodePng(bytes, path);
}
ORVANTA_STAND_IN engine::Task<engine::ImageRef> GameEngineState::tryLoadImage(std::string path) {
  try {
    auto source = game_bundle::gameAssets;
    engine::Bytes bytes = co_await source->load(path);
    co_return engine::decodePng(bytes, path);
  } catch (...) {
    co_return nullptr;
  }
}
ORVANTA_STAND_IN engine::Task<void> GameEngineState::loadSprites() { co_return; }

// ---- dialogs and scroll plates ----
ORVANTA_STAND_IN std::string GameEngineState::dlgTheme() const { return parallaxTheme(); }
ORVANTA_STAND_IN engine::Task<void> GameEngineState::loadPictureFont(
    std::string name, std::function<void(std::shared_ptr<const PictureFont>)> store) {
  auto alive = liveness();
  auto font = co_await PictureFont::tryLoad("assets/fonts/" + name + ".png", "assets/fonts/" + name + ".font.json");
  if (!*alive || !font) co_return;
  setState([&] { store(font); });
}

// ---- frames and composition ----
ORVANTA_STAND_IN void GameEngineState::buildScene(engine::Frame&) {}

}  // namespace orvanta
