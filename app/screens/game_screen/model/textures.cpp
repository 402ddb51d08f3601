// Pictures of a level: the sprite loader, the name chains that try a themed file before a plainer
// one, the near layer's opaque fraction and the plant rig files.
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <stdexcept>
#include <utility>

#include "app/data/game_bundle.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/model/texture_chains.h"
#include "engine/assets.h"
#include "engine/log.h"
#include "engine/picture_load.h"

namespace orvanta {

namespace {

const std::string kImages = "assets/images/";

using texture_chains::catalogTexture;
using texture_chains::image;

// Reads and decodes one picture. Keys built from content text may not leave the asset folder.
engine::Task<engine::ImageRef> decodeAsset(std::string key) {
  if (!engine::isSafeAssetKey(key)) throw std::runtime_error("unsafe asset key: " + key);
  auto source = game_bundle::gameAssets;
  if (!source) throw std::runtime_error("no asset source");
  // A picture that cannot be decoded takes the built-in copy. Kept decoded for the next level.
  auto loading = engine::keptPictures().load(source, key);
  engine::ImageRef picture = co_await loading;
  co_return picture;
}

engine::Task<engine::ImageRef> tryDecodeAsset(std::string key) {
  try {
    auto decoding = decodeAsset(std::move(key));
    engine::ImageRef picture = co_await decoding;
    co_return picture;
  } catch (...) {
    co_return nullptr;
  }
}

// The first link of a chain that loads; a key already tried is not tried again.
engine::Task<engine::ImageRef> firstLoadable(std::vector<std::string> keys) {
  std::set<std::string> tried;
  for (const std::string& key : keys) {
    if (!tried.insert(key).second) continue;
    auto loading = tryDecodeAsset(key);
    engine::ImageRef picture = co_await loading;
    if (picture) co_return picture;
  }
  co_return nullptr;
}

// Every key, in the keys' order; none for a key that fails. All are asked at once, so the group
// costs one round of reading and decoding on the workers, not one round a picture.
engine::Task<std::vector<engine::ImageRef>> loadInTurn(std::vector<std::string> keys) {
  std::vector<engine::Task<engine::ImageRef>> loads;
  loads.reserve(keys.size());
  for (const std::string& key : keys) loads.push_back(tryDecodeAsset(key));
  std::vector<engine::ImageRef> pictures;
  pictures.reserve(loads.size());
  for (auto& loading : loads) pictures.push_back(co_await loading);
  co_return pictures;
}

// Starts reading and decoding pictures that are awaited later: the load then finds them decoded
// or under way, so the groups awaited one after the other cost one round on the workers.
void prefetch(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) engine::unawaited(tryDecodeAsset(key));
}

// Lowest row with a visible sampled pixel, as a share of the height; 1 when there is none.
double bottomFraction(const engine::Image* picture) {
  if (!picture || picture->width() <= 0 || picture->height() <= 0) return 1;
  const int w = picture->width(), h = picture->height();
  for (int y = h - 1; y >= 0; --y)
    for (int x = 0; x < w; x += 8)
      if (picture->pixel(x, y).alpha8() > 10) return double(y + 1) / h;
  return 1;
}

struct Rig {
  double zoom = 1;
  double frameInterval = 200;  // ms per sway step
};

double rigNumber(const JsonValue& skeleton, const char* key, double fallback) {
  auto it = skeleton.find(key);
  if (it == skeleton.end() || it->is_null()) return fallback;
  if (!it->is_number()) throw std::runtime_error(std::string("\"") + key + "\" is not a number");
  const double v = it->get<double>();
  return std::isfinite(v) ? v : fallback;
}

Rig parseRig(const std::string& text, bool withFrameInterval) {
  const JsonValue root = JsonValue::parse(text);
  if (!root.is_object()) throw std::runtime_error("the rig file is not a JSON object");
  auto skeleton = root.find("skeleton");
  if (skeleton == root.end() || !skeleton->is_object()) throw std::runtime_error("no \"skeleton\" object");
  Rig rig;
  rig.zoom = rigNumber(*skeleton, "zoom", rig.zoom);
  if (withFrameInterval) {
    // The sway divides by the half period: a step that is not positive keeps the default.
    const double step = rigNumber(*skeleton, "frameInterval", rig.frameInterval);
    if (step > 0) rig.frameInterval = step;
  }
  return rig;
}

using RigStore = void (*)(GameEngineState&, const Rig&);

// Reads one rig file and stores its values in a state change; a failure prints its line and
// leaves the defaults.
engine::Task<void> loadRig(GameEngineState* state, std::string file, std::string label, bool withFrameInterval,
                           RigStore store) {
  auto alive = state->liveness();
  const bool watched = *alive;
  std::string error;
  try {
    auto source = game_bundle::gameAssets;
    if (!source) throw std::runtime_error("no asset source");
    auto reading = source->loadString(file);
    const std::string text = co_await reading;
    const Rig rig = parseRig(text, withFrameInterval);
    if ((watched && !*alive) || state->disposed()) co_return;
    state->setState([&] { store(*state, rig); });
    co_return;
  } catch (const std::exception& e) {
    error = e.what();
  }
  engine::debugPrint(label + " config load error: " + error);
}

}  // namespace

// ---- the name chains ----

namespace texture_chains {

std::string image(const std::string& file) { return kImages + file; }

std::optional<std::string> catalogTexture(const Catalog& catalog, const std::optional<std::string>& id,
                                          const std::string& key) {
  if (!id) return std::nullopt;
  auto entry = catalog.find(*id);
  if (entry == catalog.end()) return std::nullopt;
  const JsonValue& textures = entry->second.textures();
  auto it = textures.find(key);
  if (it == textures.end() || !it->is_string()) return std::nullopt;
  return image(it->get<std::string>());
}

std::vector<std::string> themed(const GameEngineState& g, const std::string& name) {
  return {image(name + "_" + g.bgTheme() + ".png"), image(name + ".png")};
}

std::vector<std::string> parallaxThemed(const GameEngineState& g, const std::string& name) {
  std::vector<std::string> keys;
  const std::string parallax = g.parallaxTheme(), bg = g.bgTheme();
  if (parallax != bg) keys.push_back(image(name + "_" + parallax + ".png"));
  keys.push_back(image(name + "_" + bg + ".png"));
  keys.push_back(image(name + ".png"));
  return keys;
}

std::vector<std::string> nearBundle(const GameEngineState& g, const std::string& name) {
  return {image(name + "_" + g.nearTheme() + ".png")};
}

std::vector<std::string> levelBg(const GameEngineState& g, const std::optional<std::string>& file,
                                 const std::string& name) {
  std::vector<std::string> keys;
  if (file && !file->empty()) keys.push_back(image(*file));
  keys.push_back(image(name + "_" + g.parallaxTheme() + ".png"));
  return keys;
}

std::vector<std::string> bgNear(const GameEngineState& g) {
  // The level's own near picture has no fallback.
  if (g.bgNearFile && !g.bgNearFile->empty()) return {image(*g.bgNearFile)};
  return nearBundle(g, "bg_near");
}

std::vector<std::string> platform(const GameEngineState& g) {
  std::vector<std::string> keys;
  if (g.widget.levelFile == "level27a") keys.push_back(image("platform_level27a.png"));
  if (g.bgNearTheme) keys.push_back(image("platform_" + *g.bgNearTheme + ".png"));
  for (std::string& k : parallaxThemed(g, "platform")) keys.push_back(std::move(k));
  return keys;
}

std::vector<std::string> pitEdge(const GameEngineState& g, const std::string& name) {
  std::vector<std::string> keys;
  if (g.widget.levelFile) keys.push_back(image(name + "_" + *g.widget.levelFile + ".png"));
  keys.push_back(image(name + "_" + g.nearTheme() + ".png"));
  for (std::string& k : parallaxThemed(g, name)) keys.push_back(std::move(k));
  return keys;
}

std::vector<std::string> stone32(const GameEngineState& g) {
  std::vector<std::string> keys{image("stone32_" + g.nearTheme() + ".png")};
  if (!g.bgNearTheme) keys.push_back(image("stone32_" + g.bgTheme() + ".png"));
  keys.push_back(image("stone32.png"));
  return keys;
}

std::vector<std::string> building(const GameEngineState& g, const std::string& id) {
  if (auto key = catalogTexture(g.catalog, id, "main")) return {*key};
  return {};
}

std::vector<std::string> playerState(const GameEngineState& g, const std::string& key, const std::string& name) {
  std::vector<std::string> keys;
  if (auto own = catalogTexture(g.catalog, g.playerId, key)) keys.push_back(*own);
  keys.push_back(image(name + "_" + g.bgTheme() + ".png"));
  keys.push_back(image(name + ".png"));
  return keys;
}

std::vector<std::string> playerRun(const GameEngineState& g) {
  std::vector<std::string> keys;
  if (auto own = catalogTexture(g.catalog, g.playerId, "run")) keys.push_back(*own);
  keys.push_back(image("player_" + g.bgTheme() + ".png"));
  keys.push_back(image("1_run.png"));
  return keys;
}

const PlantPictures& plantOf(std::string_view plantTheme) {
  for (const PlantPictures& p : kPlants)
    if (p.theme == plantTheme) return p;
  return kPlants[0];
}

std::vector<std::string> plantParts(const PlantPictures& plant) {
  std::vector<std::string> keys;
  for (size_t k = 1; k <= plant.parts; ++k)
    keys.push_back(image(std::string(plant.folder) + "/part" + std::to_string(k) + ".png"));
  return keys;
}

std::string plantRig(const PlantPictures& plant) { return image(std::string(plant.rigFile)); }

}  // namespace texture_chains

namespace {

// One picture of an enemy's sheets: the catalogue id, the texture's name and its asset key.
struct EnemySheet {
  std::string id, texture, key;
};

// Every texture of each distinct enemy id of the level file.
std::vector<EnemySheet> enemySheetsOf(const GameEngineState& g) {
  std::vector<EnemySheet> sheets;
  std::set<std::string> enemyIds;
  const JsonValue* items = nullptr;
  if (g.levelJson && g.levelJson->is_object()) {
    auto it = g.levelJson->find("enemies");
    if (it != g.levelJson->end() && it->is_array()) items = &*it;
  }
  static const JsonValue noItems = JsonValue::array();
  for (const JsonValue& item : items ? *items : noItems) {
    if (!item.is_object()) continue;
    std::optional<std::string> id;
    auto idIt = item.find("id");
    auto typeIt = item.find("type");
    if (idIt != item.end() && idIt->is_string())
      id = idIt->get<std::string>();
    else if (typeIt != item.end() && typeIt->is_string() && typeIt->get<std::string>() == "mammoth")
      id = "boss_mamont";
    if (!id || !enemyIds.insert(*id).second) continue;
    auto entry = g.catalog.find(*id);
    if (entry == g.catalog.end()) continue;
    for (const auto& [texture, file] : entry->second.textures().items())
      if (file.is_string()) sheets.push_back({*id, texture, image(file.get<std::string>())});
  }
  return sheets;
}

// What the loader asks after the run sheet and the fixed pictures: the catalogue's props, the
// level's slopes, enemies, portals and flags, the fire strip and the plants' parts.
std::vector<std::string> laterPictureKeys(const GameEngineState& g) {
  std::vector<std::string> keys;
  for (const auto& [id, entry] : g.catalog) {
    const auto type = entry.type();
    if (!type || (*type != "tree" && *type != "stone" && *type != "totem" && *type != "cart")) continue;
    if (auto key = catalogTexture(g.catalog, id, "main")) keys.push_back(*key);
  }
  for (const auto& o : g.obstacles)
    if (o && o->type == ObstacleType::slope && o->id)
      if (auto key = catalogTexture(g.catalog, o->id, "main")) keys.push_back(*key);
  for (const EnemySheet& sheet : enemySheetsOf(g)) keys.push_back(sheet.key);
  for (const auto& p : g.portals)
    if (p) keys.push_back(image(p->id + ".png"));
  for (const auto& f : g.flags)
    if (f)
      if (auto key = catalogTexture(g.catalog, f->id, "main")) keys.push_back(*key);
  keys.push_back(image("bg_mid_" + g.parallaxTheme() + "_fire.png"));
  for (const texture_chains::PlantPictures& plant : texture_chains::kPlants)
    for (std::string& key : texture_chains::plantParts(plant)) keys.push_back(std::move(key));
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

}  // namespace

// ---- single pictures ----

engine::Task<engine::ImageRef> GameEngineState::loadImage(std::string path) { return decodeAsset(std::move(path)); }

engine::Task<engine::ImageRef> GameEngineState::tryLoadImage(std::string path) {
  return tryDecodeAsset(std::move(path));
}

// ---- name chains ----

engine::Task<engine::ImageRef> GameEngineState::tryLoadThemedImage(std::string name) {
  return firstLoadable(texture_chains::themed(*this, name));
}

engine::Task<engine::ImageRef> GameEngineState::tryLoadParallaxThemedImage(std::string name) {
  return firstLoadable(texture_chains::parallaxThemed(*this, name));
}

engine::Task<engine::ImageRef> GameEngineState::tryNearBundleImage(std::string name) {
  return firstLoadable(texture_chains::nearBundle(*this, name));
}

engine::Task<engine::ImageRef> GameEngineState::tryLoadLevelBgImage(std::optional<std::string> file,
                                                                     std::string name) {
  return firstLoadable(texture_chains::levelBg(*this, file, name));
}

engine::Task<engine::ImageRef> GameEngineState::tryLoadBgFarImage() { return tryLoadLevelBgImage(bgFarFile, "bg_far"); }

engine::Task<engine::ImageRef> GameEngineState::tryLoadBgMidImage() { return tryLoadLevelBgImage(bgMidFile, "bg_mid"); }

engine::Task<engine::ImageRef> GameEngineState::tryLoadBgNearImage() {
  return firstLoadable(texture_chains::bgNear(*this));
}

engine::Task<engine::ImageRef> GameEngineState::tryLoadBgNear2Image() { return tryNearBundleImage("bg_near2"); }

engine::Task<engine::ImageRef> GameEngineState::tryLoadPlatformImage() {
  return firstLoadable(texture_chains::platform(*this));
}

engine::Task<engine::ImageRef> GameEngineState::tryLoadYamaImage(std::string name) {
  return firstLoadable(texture_chains::pitEdge(*this, name));
}

engine::Task<engine::ImageRef> GameEngineState::tryLoadYamaLeftImage() { return tryLoadYamaImage("yama_left"); }

engine::Task<engine::ImageRef> GameEngineState::tryLoadYamaRightImage() { return tryLoadYamaImage("yama_right"); }

engine::Task<engine::ImageRef> GameEngineState::tryLoadStone32Image() {
  return firstLoadable(texture_chains::stone32(*this));
}

engine::Task<engine::ImageRef> GameEngineState::loadBuildingImage(std::string id) {
  std::vector<std::string> keys = texture_chains::building(*this, id);
  if (keys.empty()) engine::debugPrint("building \"" + id + "\" не найден в objects.json → \"buildings\"");
  return firstLoadable(std::move(keys));
}

engine::Task<engine::ImageRef> GameEngineState::tryLoadCaveStartImage() { return loadBuildingImage(caveStartId); }

engine::Task<engine::ImageRef> GameEngineState::tryLoadCaveExitImage() { return loadBuildingImage(caveExitId); }

engine::Task<engine::ImageRef> GameEngineState::loadPlayerStateImage(std::string key, std::string name) {
  return firstLoadable(texture_chains::playerState(*this, key, name));
}

engine::Task<engine::ImageRef> GameEngineState::tryLoadPlayerAttackImage() {
  std::vector<std::string> keys;
  if (auto own = catalogTexture(catalog, playerId, "attack")) keys.push_back(*own);
  return firstLoadable(std::move(keys));
}

engine::Task<double> GameEngineState::opaqueBottomFraction(engine::ImageRef picture) {
  co_return bottomFraction(picture.get());
}

// ---- plant rigs ----

engine::Task<void> GameEngineState::loadFernConfig() {
  return loadRig(this, texture_chains::plantRig(texture_chains::plantOf("primal")), "Fern", true, [](GameEngineState& g, const Rig& r) {
    g.fernZoom = r.zoom;
    g.fernHalfPeriod = r.frameInterval * 2 / 1000;
  });
}

engine::Task<void> GameEngineState::loadPapyrusConfig() {
  return loadRig(this, texture_chains::plantRig(texture_chains::plantOf("egypt")), "Papyrus", false,
                 [](GameEngineState& g, const Rig& r) { g.papyrusZoom = r.zoom; });
}

engine::Task<void> GameEngineState::loadReedConfig() {
  return loadRig(this, texture_chains::plantRig(texture_chains::plantOf("mesopotamia")), "Reed", false,
                 [](GameEngineState& g, const Rig& r) { g.reedZoom = r.zoom; });
}

engine::Task<void> GameEngineState::loadOleandrConfig() {
  return loadRig(this, texture_chains::plantRig(texture_chains::plantOf("phoenicia")), "Oleandr", false,
                 [](GameEngineState& g, const Rig& r) { g.oleandrZoom = r.zoom; });
}

engine::Task<void> GameEngineState::loadSugarCaneConfig() {
  return loadRig(this, texture_chains::plantRig(texture_chains::plantOf("india")), "SugarCane", false,
                 [](GameEngineState& g, const Rig& r) { g.sugarCaneZoom = r.zoom; });
}

// ---- the loader ----

engine::Task<void> GameEngineState::loadSprites() {
  // A screen that went away meanwhile takes nothing more (a state never mounted, in tests, is
  // watched by nobody); the loader then stops, since every later change would be skipped too.
  auto alive = liveness();
  const bool watched = *alive;
  auto gone = [this, alive, watched] { return (watched && !*alive) || disposed(); };

  // Everything the later groups will ask is asked now, with the run sheet and the fixed pictures.
  prefetch(laterPictureKeys(*this));

  // The run sheet first: its last link is required.
  std::vector<std::string> runKeys = texture_chains::playerRun(*this);
  const std::string requiredRun = runKeys.back();
  runKeys.pop_back();
  auto runLoad = firstLoadable(std::move(runKeys));

  // The fixed pictures: all asked at once, then awaited.
  struct Pending {
    engine::ImageRef GameEngineState::*field;
    engine::Task<engine::ImageRef> task;
    engine::ImageRef picture;
  };
  std::vector<Pending> batch;
  auto ask = [&batch](engine::ImageRef GameEngineState::*field, engine::Task<engine::ImageRef> task) {
    batch.push_back(Pending{field, std::move(task), nullptr});
  };
  ask(&GameEngineState::bgFarImage, tryLoadBgFarImage());
  ask(&GameEngineState::bgMidImage, tryLoadBgMidImage());
  ask(&GameEngineState::bgNearImage, tryLoadBgNearImage());
  ask(&GameEngineState::jumpSheet, loadPlayerStateImage("jump", "1_jump"));
  ask(&GameEngineState::fallSheet, loadPlayerStateImage("fall", "1_fall_m"));
  ask(&GameEngineState::staySheet, loadPlayerStateImage("stay", "1_stay"));
  ask(&GameEngineState::runAwaySheet, loadPlayerStateImage("runAway", "1_run_away"));
  ask(&GameEngineState::attackSheet, tryLoadPlayerAttackImage());
  ask(&GameEngineState::scrollImage, tryLoadParallaxThemedImage("scroll"));
  ask(&GameEngineState::amuletImage, tryLoadImage(image("1_amulet.png")));
  ask(&GameEngineState::platformImage, tryLoadPlatformImage());
  ask(&GameEngineState::moorImage, tryLoadParallaxThemedImage("1_moor"));
  ask(&GameEngineState::totemImage, tryLoadParallaxThemedImage("1_totem"));
  ask(&GameEngineState::stoneImage, tryLoadThemedImage("1_stone"));
  ask(&GameEngineState::stone32Image, tryLoadStone32Image());
  ask(&GameEngineState::mammothImage, tryLoadImage(image("mamont.png")));
  ask(&GameEngineState::mammothDeathImage, tryLoadImage(image("mamont_death.png")));
  ask(&GameEngineState::caveStartImage, tryLoadCaveStartImage());
  ask(&GameEngineState::caveExitImage, tryLoadCaveExitImage());
  ask(&GameEngineState::flagImage1, tryLoadParallaxThemedImage("flag1"));
  ask(&GameEngineState::flagImage2, tryLoadParallaxThemedImage("flag2"));
  ask(&GameEngineState::examImage, tryLoadParallaxThemedImage("exam"));
  ask(&GameEngineState::stone1Image, tryLoadParallaxThemedImage("stone_1"));
  ask(&GameEngineState::stone2Image, tryLoadParallaxThemedImage("stone_2"));
  ask(&GameEngineState::stone3Image, tryLoadParallaxThemedImage("stone_3"));
  ask(&GameEngineState::stone4Image, tryLoadParallaxThemedImage("stone_4"));
  ask(&GameEngineState::pitLeftImage, tryLoadYamaLeftImage());
  ask(&GameEngineState::pitRightImage, tryLoadYamaRightImage());
  ask(&GameEngineState::bgNear2Image, tryLoadBgNear2Image());
  ask(&GameEngineState::swordImage, tryLoadImage(image("sword.png")));
  ask(&GameEngineState::spearItemImage, tryLoadImage(image("spear_item.png")));
  ask(&GameEngineState::spearThrowSheet, tryLoadImage(image("player_rome_spear_throw.png")));
  ask(&GameEngineState::iconAttack, tryLoadImage(image("player_icon_attak.png")));
  ask(&GameEngineState::iconAttack2, tryLoadImage(image("player_icon_attak2.png")));
  ask(&GameEngineState::iconJump, tryLoadImage(image("player_icon_jump.png")));
  ask(&GameEngineState::iconNoJump, tryLoadImage(image("player_icon_nojump.png")));
  engine::ImageRef run = co_await runLoad;
  if (gone()) co_return;
  if (!run) {
    auto required = loadImage(requiredRun);
    run = co_await required;
    if (gone()) co_return;
  }
  for (Pending& p : batch) p.picture = co_await p.task;
  if (gone()) co_return;
  setState([&] {
    runSheet = run;
    for (Pending& p : batch) this->*p.field = p.picture;
    stone32File.reset();
    if (stone32Image && stone32Image->name().rfind(kImages, 0) == 0)
      stone32File = stone32Image->name().substr(kImages.size());
    refreshTotemSizes();
    refreshSlopes();
    snapRollingBouldersToSlopes();
  });

  if (bgNearImage) {
    auto measuring = opaqueBottomFraction(bgNearImage);
    const double fraction = co_await measuring;
    if (gone()) co_return;
    setState([&] { bgNearOpaqueFraction = fraction; });
  }

  // Catalogue groups, one picture after the other. The lists are taken before the first await:
  // a rebuild of the level meanwhile must not pull them from under the loop.
  struct Wanted {
    std::string id, key;
  };
  auto keysOf = [](const std::vector<Wanted>& wanted) {
    std::vector<std::string> keys;
    for (const Wanted& w : wanted) keys.push_back(w.key);
    return keys;
  };
  auto store = [](const std::vector<Wanted>& wanted, const std::vector<engine::ImageRef>& pictures,
                  std::map<std::string, engine::ImageRef>& into) {
    for (size_t i = 0; i < wanted.size() && i < pictures.size(); ++i)
      if (pictures[i]) into[wanted[i].id] = pictures[i];
  };
  std::vector<Wanted> trees, stones, totems, carts;
  for (const auto& [id, entry] : catalog) {
    const auto type = entry.type();
    auto key = catalogTexture(catalog, id, "main");
    if (!type || !key) continue;
    if (*type == "tree") trees.push_back({id, *key});
    if (*type == "stone") stones.push_back({id, *key});
    if (*type == "totem") totems.push_back({id, *key});
    if (*type == "cart") carts.push_back({id, *key});
  }

  const std::array<std::pair<std::vector<Wanted>*, std::map<std::string, engine::ImageRef>*>, 3> props{
      {{&trees, &treeImages}, {&stones, &stoneImages}, {&totems, &totemImages}}};
  for (const auto& group : props) {
    auto loading = loadInTurn(keysOf(*group.first));
    const std::vector<engine::ImageRef> pictures = co_await loading;
    if (gone()) co_return;
    store(*group.first, pictures, *group.second);
  }
  refreshTotemSizes();

  auto cartLoad = loadInTurn(keysOf(carts));
  const std::vector<engine::ImageRef> cartPictures = co_await cartLoad;
  if (gone()) co_return;
  store(carts, cartPictures, cartImages);
  refreshCartSizes();

  std::vector<Wanted> slopes;
  std::set<std::string> slopeIds;
  for (const auto& o : obstacles) {
    if (!o || o->type != ObstacleType::slope || !o->id || slopeImages.count(*o->id)) continue;
    if (!slopeIds.insert(*o->id).second) continue;
    auto key = catalogTexture(catalog, o->id, "main");
    if (!key) {
      engine::debugPrint("горка \"" + *o->id + "\" не найдена в objects.json → \"slopes\"");
      continue;
    }
    slopes.push_back({*o->id, *key});
  }
  auto slopeLoad = loadInTurn(keysOf(slopes));
  const std::vector<engine::ImageRef> slopePictures = co_await slopeLoad;
  if (gone()) co_return;
  store(slopes, slopePictures, slopeImages);
  refreshSlopes();
  snapRollingBouldersToSlopes();

  // Enemy sheets: every texture of each distinct enemy id of the level file.
  const std::vector<EnemySheet> sheets = enemySheetsOf(*this);
  std::vector<std::string> sheetKeys;
  for (const EnemySheet& sheet : sheets) sheetKeys.push_back(sheet.key);
  auto sheetLoad = loadInTurn(std::move(sheetKeys));
  const std::vector<engine::ImageRef> sheetPictures = co_await sheetLoad;
  if (gone()) co_return;
  std::map<std::string, std::map<std::string, engine::ImageRef>> loadedSheets;
  for (size_t i = 0; i < sheets.size() && i < sheetPictures.size(); ++i)
    if (sheetPictures[i]) loadedSheets[sheets[i].id][sheets[i].texture] = sheetPictures[i];
  setState([&] {
    for (auto& [id, byKey] : loadedSheets) enemySheets[id] = std::move(byKey);
  });

  // Portals and flags of the level as it stands now.
  std::vector<Wanted> portalPics;
  for (const auto& p : portals)
    if (p && !portalImages.count(p->id) &&
        std::none_of(portalPics.begin(), portalPics.end(), [&](const Wanted& w) { return w.id == p->id; }))
      portalPics.push_back({p->id, image(p->id + ".png")});
  auto portalLoad = loadInTurn(keysOf(portalPics));
  const std::vector<engine::ImageRef> portalPictures = co_await portalLoad;
  if (gone()) co_return;
  setState([&] { store(portalPics, portalPictures, portalImages); });

  std::vector<Wanted> flagPics;
  for (const auto& f : flags) {
    if (!f || flagImages.count(f->id) ||
        std::any_of(flagPics.begin(), flagPics.end(), [&](const Wanted& w) { return w.id == f->id; }))
      continue;
    if (auto key = catalogTexture(catalog, f->id, "main")) flagPics.push_back({f->id, *key});
  }
  auto flagLoad = loadInTurn(keysOf(flagPics));
  const std::vector<engine::ImageRef> flagPictures = co_await flagLoad;
  if (gone()) co_return;
  setState([&] { store(flagPics, flagPictures, flagImages); });

  auto fireLoad = tryLoadImage(image("bg_mid_" + parallaxTheme() + "_fire.png"));
  engine::ImageRef fire = co_await fireLoad;
  if (gone()) co_return;
  if (fire) setState([&] { bgMidFireImage = fire; });

  // Plant rigs: the part pictures, then the rig file.
  struct Plant {
    const char* theme;
    engine::ImageRef* parts;
    size_t count;
    engine::Task<void> (GameEngineState::*config)();
  };
  const Plant plants[] = {
      {"primal", fernParts.data(), fernParts.size(), &GameEngineState::loadFernConfig},
      {"egypt", papyrusParts.data(), papyrusParts.size(), &GameEngineState::loadPapyrusConfig},
      {"mesopotamia", reedParts.data(), reedParts.size(), &GameEngineState::loadReedConfig},
      {"phoenicia", oleandrParts.data(), oleandrParts.size(), &GameEngineState::loadOleandrConfig},
      {"india", sugarCaneParts.data(), sugarCaneParts.size(), &GameEngineState::loadSugarCaneConfig},
  };
  static_assert(texture_chains::kPlants[0].parts == std::tuple_size_v<decltype(fernParts)> &&
                    texture_chains::kPlants[1].parts == std::tuple_size_v<decltype(papyrusParts)> &&
                    texture_chains::kPlants[2].parts == std::tuple_size_v<decltype(reedParts)> &&
                    texture_chains::kPlants[3].parts == std::tuple_size_v<decltype(oleandrParts)> &&
                    texture_chains::kPlants[4].parts == std::tuple_size_v<decltype(sugarCaneParts)>,
                "every plant's part pictures fit the state's slots");
  // Every plant's parts are asked at once; each plant's parts are stored, then its rig is read.
  std::vector<engine::Task<std::vector<engine::ImageRef>>> partLoads;
  for (const Plant& plant : plants)
    partLoads.push_back(loadInTurn(texture_chains::plantParts(texture_chains::plantOf(plant.theme))));
  for (size_t i = 0; i < std::size(plants); ++i) {
    const Plant& plant = plants[i];
    const std::vector<engine::ImageRef> parts = co_await partLoads[i];
    if (gone()) co_return;
    for (size_t k = 0; k < plant.count && k < parts.size(); ++k) plant.parts[k] = parts[k];
    auto configLoad = (this->*plant.config)();
    co_await configLoad;
    if (gone()) co_return;
  }

  setState([&] { spritesReady = true; });
}

}  // namespace orvanta
