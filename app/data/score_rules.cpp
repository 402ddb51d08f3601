#include "app/data/score_rules.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/data/game_bundle.h"
#include "engine/assets.h"

namespace orvanta {

namespace {

using Json = nlohmann::ordered_json;

// Keeps 5 × raw within an int even for absurdly large files.
constexpr int64_t kMaxRaw = std::numeric_limits<int>::max() / 5;

int64_t saturate(int64_t raw) { return raw > kMaxRaw ? kMaxRaw : raw; }

[[noreturn]] void typeError(const std::string& file, const std::string& what, const char* expected) {
  throw std::runtime_error("level file " + file + ": " + what + " is not " + expected);
}

// The member, or nullptr when it is absent or null.
const Json* member(const Json& obj, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return nullptr;
  return &*it;
}

// A list member of a level file: absent gives none, any other type fails the computation.
const Json* listOf(const Json& level, const char* key, const std::string& file) {
  const Json* v = member(level, key);
  if (v && !v->is_array()) typeError(file, std::string("\"") + key + "\"", "a list");
  return v;
}

std::optional<std::string> textOf(const Json& obj, const char* key, const std::string& file) {
  const Json* v = member(obj, key);
  if (!v) return std::nullopt;
  if (!v->is_string()) typeError(file, std::string("an enemy's \"") + key + "\"", "text");
  return v->get<std::string>();
}

}  // namespace

int ScoreRules::forEnemy(std::optional<std::string_view> type, bool rides, bool invulnerable) {
  if (invulnerable || !type) return 0;
  const std::string_view t = *type;
  if (t == "soldier" || t == "beast") return 1;
  if (t == "spearman") return 5;
  if (t == "archer") return rides ? 10 : 5;
  if (t == "harpy") return 10;
  if (t == "mammoth" || t == "sphinx") return 100;
  return 0;
}

std::map<int, int> LevelMaxScore::cache;

engine::Task<std::map<int, int>> LevelMaxScore::computeAll(std::vector<int> levels) {
  if (!cache.empty()) co_return cache;
  const EnemyCatalog catalog = co_await loadEnemyCatalog();
  std::map<int, int> best;
  for (int n : levels) {
    std::set<std::string> visited;
    const int raw = co_await rawOf("level" + std::to_string(n), catalog, visited);
    best[n] = 5 * raw;
  }
  // Another map may have filled it meanwhile; the first result stays.
  if (cache.empty()) cache = std::move(best);
  co_return cache;
}

std::optional<int> LevelMaxScore::percentOf(int level, int score) {
  auto it = cache.find(level);
  const int64_t max = it == cache.end() ? 0 : it->second;
  if (max < 1) return std::nullopt;
  if (score <= 0) return 0;
  if (score >= max) return 100;
  // score / max × 100 rounded half up, in integers so that exact halves are not lost to binary
  // fractions (29 of 200 is 14.5 %, shown as 15).
  return static_cast<int>((200 * static_cast<int64_t>(score) + max) / (2 * max));
}

engine::Task<int> LevelMaxScore::rawOf(std::string name, const EnemyCatalog& catalog,
                                       std::set<std::string>& visited) {
  if (!visited.insert(name).second) co_return 0;
  // Portal targets come from content: they may not leave the levels folder.
  const std::string key = "assets/levels/" + name + ".json";
  auto assets = game_bundle::gameAssets;
  if (!assets || !engine::isSafeAssetKey(key)) co_return 0;

  Json level;
  bool read = false;
  try {
    const std::string text = co_await assets->loadString(key);
    level = Json::parse(text, nullptr, false);
    read = level.is_object();
  } catch (...) {
    read = false;
  }
  if (!read) co_return 0;

  int64_t raw = 0;
  if (const Json* enemies = listOf(level, "enemies", name)) {
    for (const Json& e : *enemies) {
      if (!e.is_object()) continue;
      const std::optional<std::string> id = textOf(e, "id", name);
      std::optional<std::string> type = textOf(e, "type", name);
      EnemyScoreInfo info;
      if (id) {
        auto it = catalog.find(*id);
        if (it != catalog.end()) info = it->second;
      }
      if (!type) type = info.type;
      raw += ScoreRules::forEnemy(type, info.rides, info.invulnerable);
    }
  }
  if (const Json* scrolls = listOf(level, "scrolls", name)) raw += 20 * static_cast<int64_t>(scrolls->size());
  if (const Json* portals = listOf(level, "portals", name)) {
    for (const Json& p : *portals) {
      if (!p.is_object()) continue;
      const Json* target = member(p, "target");
      if (!target || !target->is_string()) continue;
      raw += co_await rawOf(target->get<std::string>(), catalog, visited);
      raw = saturate(raw);
    }
  }
  co_return static_cast<int>(saturate(raw));
}

engine::Task<LevelMaxScore::EnemyCatalog> LevelMaxScore::loadEnemyCatalog() {
  EnemyCatalog out;
  auto assets = game_bundle::gameAssets;
  if (!assets) co_return out;
  try {
    const std::string text = co_await assets->loadString("assets/catalog/objects.json");
    const Json root = Json::parse(text);
    if (!root.is_object()) co_return out;
    for (const auto& group : root.items()) {
      if (!group.value().is_array()) continue;
      for (const Json& e : group.value()) {
        if (!e.is_object()) continue;
        const Json* id = member(e, "id");
        if (!id || !id->is_string()) continue;
        static const Json kNoProps = Json::object();
        const Json* props = member(e, "props");
        if (!props) props = &kNoProps;
        if (!props->is_object()) throw std::runtime_error("catalog entry props is not an object");
        const Json* type = member(e, "type");
        if (type && !type->is_string()) throw std::runtime_error("catalog entry type is not text");
        auto flag = [&](const char* key) {
          const Json* v = member(*props, key);
          return v && v->is_boolean() && v->get<bool>();
        };
        EnemyScoreInfo info;
        if (type) info.type = type->get<std::string>();
        info.rides = flag("rides");
        info.invulnerable = flag("invulnerable");
        out[id->get<std::string>()] = std::move(info);
      }
    }
  } catch (...) {
    // What was read before the fault stays.
  }
  co_return out;
}

}  // namespace orvanta
