#include "app/screens/game_screen/model/objects_catalog.h"

#include <stdexcept>

#include "app/data/game_bundle.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "engine/assets.h"
#include "engine/log.h"

namespace orvanta {

namespace objects_catalog {

Catalog fromJson(const JsonValue& root) {
  if (!root.is_object()) throw std::runtime_error("the catalogue is not a JSON object");
  Catalog out;
  for (const auto& [group, entries] : root.items()) {
    // Members that are not lists are not groups.
    if (!entries.is_array()) continue;
    for (const JsonValue& e : entries) {
      if (!e.is_object()) throw std::runtime_error("an entry of \"" + group + "\" is not an object");
      auto id = e.find("id");
      if (id == e.end() || id->is_null()) continue;
      if (!id->is_string()) throw std::runtime_error("an \"id\" in \"" + group + "\" is not text");
      // A later entry with the same id replaces the earlier one.
      const std::string key = id->get<std::string>();
      out[key] = CatalogEntry{key, e};
    }
  }
  return out;
}

Catalog parse(const std::string& text) { return fromJson(JsonValue::parse(text)); }

const CatalogEntry* find(const Catalog& catalog, const std::optional<std::string>& id) {
  if (!id) return nullptr;
  auto it = catalog.find(*id);
  return it == catalog.end() ? nullptr : &it->second;
}

}  // namespace objects_catalog

engine::Task<void> GameEngineState::loadCatalog() {
  // Once per screen.
  if (!catalog.empty()) co_return;
  // A screen that went away meanwhile takes nothing (a state never mounted, in tests, is watched
  // by nobody).
  auto alive = liveness();
  const bool watched = *alive;
  std::string error;
  try {
    auto assets = game_bundle::gameAssets;
    if (!assets) throw std::runtime_error("no asset source");
    const std::string text = co_await assets->loadString(objects_catalog::kFile);
    if ((watched && !*alive) || disposed()) co_return;
    Catalog loaded = objects_catalog::parse(text);
    catalog = std::move(loaded);
    co_return;
  } catch (const std::exception& e) {
    error = e.what();
  }
  engine::debugPrint("catalog load failed: " + error);
}

}  // namespace orvanta
