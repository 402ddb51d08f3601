#include "tools/level_lint.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "app/contracts/picture_contracts.h"
#include "app/data/level_data.h"
#include "app/screens/game_screen/fullscreen/fullscreen_image.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/model/objects_catalog.h"
#include "app/screens/game_screen/model/texture_chains.h"
#include "engine/assets.h"
#include "engine/text.h"
#include "tools/level_text.h"
#include "tools/speech_text.h"

namespace orvanta::level_lint {

namespace {

namespace fs = std::filesystem;

using texture_chains::image;

enum class Type { number, integer, text, boolean, list, object };

const char* typeName(Type t) {
  switch (t) {
    case Type::number: return "a number";
    case Type::integer: return "a whole number";
    case Type::text: return "text";
    case Type::boolean: return "true or false";
    case Type::list: return "a list";
    case Type::object: return "an object";
  }
  return "?";
}

bool hasType(const JsonValue& v, Type t) {
  switch (t) {
    case Type::number: return v.is_number();
    case Type::integer: return v.is_number_integer();
    case Type::text: return v.is_string();
    case Type::boolean: return v.is_boolean();
    case Type::list: return v.is_array();
    case Type::object: return v.is_object();
  }
  return false;
}

struct Key {
  const char* name;
  Type type;
  bool required = false;
};

// The keys the game reads, per item list and at the top (an absent or null optional key takes
// its default; a key the game does not know is most likely misspelt).
const std::map<std::string, std::vector<Key>>& itemKeys() {
  static const std::map<std::string, std::vector<Key>> keys = {
      {"flags", {{"id", Type::text, true}, {"x", Type::number, true}, {"label", Type::text}}},
      {"questions", {{"text", Type::text, true}, {"options", Type::list, true}, {"correct", Type::integer, true}}},
      {"terrain", {{"x", Type::number, true}, {"y", Type::number}}},
      {"platforms",
       {{"kind", Type::text},
        {"x", Type::number, true},
        {"y", Type::number},
        {"w", Type::number, true},
        {"h", Type::number, true},
        {"color", Type::text, true},
        {"isGround", Type::boolean},
        {"speed", Type::number},
        {"rangeStart", Type::number},
        {"rangeEnd", Type::number},
        {"fallDelay", Type::number},
        {"respawnDelay", Type::number}}},
      {"enemies",
       {{"type", Type::text},
        {"id", Type::text},
        {"x", Type::number, true},
        {"y", Type::number},
        {"label", Type::text},
        {"arenaLeft", Type::number},
        {"arenaRight", Type::number}}},
      {"scrolls",
       {{"id", Type::text, true},
        {"x", Type::number, true},
        {"y", Type::number},
        {"title", Type::text},
        {"text", Type::text},
        {"image", Type::text},
        {"voice", Type::text}}},
      {"artifacts", {{"x", Type::number, true}, {"y", Type::number}, {"label", Type::text, true}}},
      {"obstacles",
       {{"id", Type::text},
        {"type", Type::text},
        {"slopeDir", Type::text},
        {"x", Type::number, true},
        {"w", Type::number},
        {"h", Type::number},
        {"y", Type::number},
        {"zoom", Type::number},
        {"rangeStart", Type::number},
        {"rangeEnd", Type::number},
        {"speed", Type::number},
        {"label", Type::text, true},
        {"textureId", Type::integer},
        {"size", Type::text}}},
      {"trees", {{"x", Type::number, true}, {"id", Type::text}, {"imageIndex", Type::integer}}},
      {"ferns", {{"x", Type::number, true}, {"h", Type::number}, {"yCorrect", Type::number}}},
      {"portals",
       {{"id", Type::text, true},
        {"x", Type::number, true},
        {"target", Type::text, true},
        {"label", Type::text},
        {"returnOffset", Type::number}}},
      {"decorStones", {{"id", Type::text, true}, {"x", Type::number, true}}},
      {"rollingBoulders",
       {{"x", Type::number, true}, {"r", Type::number}, {"speed", Type::number}, {"zoneOffset", Type::number}}},
  };
  return keys;
}

const std::vector<Key>& topKeys() {
  static const std::vector<Key> keys = {
      {"title", Type::text, true},   {"paragraph", Type::text},      {"theme", Type::text},
      {"bgNearTheme", Type::text},   {"bgFar", Type::text},          {"bgMid", Type::text},
      {"bgNear", Type::text},        {"playerId", Type::text},       {"highlightMap", Type::list},
      {"highlightTimeline", Type::list}, {"scrollsTotal", Type::integer}, {"caveStart", Type::text},
      {"caveExit", Type::text},      {"playerStartX", Type::number}, {"finishX", Type::number},
  };
  return keys;
}

const std::vector<std::string> kEmitters = {"bgFarFire", "bgMidFire", "caveStartFire", "caveExitFire",
                                            "bgFarSmoke", "bgMidSmoke"};

const std::set<std::string> kThemes = {"primal",  "egypt",       "greece",    "greece2", "greece3",
                                       "greece4", "rome",        "mesopotamia", "phoenicia", "assyria",
                                       "persia",  "india",       "china",     "knossos", "darkages"};
const std::set<std::string> kEnemyWords = {"soldier", "spearman", "archer", "beast", "harpy", "mammoth", "sphinx"};
const std::set<std::string> kSlopeDirs = {"up_right", "up_left", "none"};

std::string trimmed(const std::string& s) {
  const char* blanks = " \t\r\n\f\v";
  const auto b = s.find_first_not_of(blanks);
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

bool isHex(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// "level12" -> 12 and no suffix; "level27a" -> 27 and "a".
std::optional<std::pair<int, std::string>> splitName(const std::string& name) {
  static const std::regex kName("level([1-9][0-9]{0,2})([a-z]*)");
  std::smatch m;
  if (!std::regex_match(name, m, kName)) return std::nullopt;
  return std::make_pair(std::stoi(m[1].str()), m[2].str());
}

std::optional<LevelInfo> catalogueLevel(int number) {
  for (const ChapterInfo& chapter : level_data::gameChapters())
    for (const LevelInfo& l : chapter.levels)
      if (l.number == number) return l;
  return std::nullopt;
}

// The heads-up title's text style (size 30, bold, with its shadow), as the display draws it.
engine::TextStyle hudTitleStyle() {
  engine::TextStyle s;
  s.size = 30;
  s.weight = 700;
  s.shadows = {engine::TextShadow{engine::Color(0xFF000000), engine::Point{0, 0}, 4}};
  return s;
}

// The set name of a chapter picture: "assets/images/2_map2.png" -> "2_map2".
std::string setName(const std::string& asset) {
  std::string s = asset.substr(asset.rfind('/') + 1);
  return s.substr(0, s.rfind('.'));
}

class Checker {
 public:
  Checker(std::string name, const Content& content) : name_(std::move(name)), content_(content) {}

  std::vector<Finding> run(const std::string& text) {
    JsonValue doc;
    try {
      doc = JsonValue::parse(text);
    } catch (const std::exception& e) {
      fail("", std::string("not valid JSON: ") + e.what());
      return std::move(out_);
    }
    if (!doc.is_object()) {
      fail("", "the file is not a JSON object");
      return std::move(out_);
    }
    doc_ = &doc;
    const auto parts = splitName(name_);
    if (!parts) {
      fail("", "the file name is not level<number> or level<number><letters>");
      return std::move(out_);
    }
    number_ = parts->first;
    side_ = !parts->second.empty();
    info_ = catalogueLevel(number_);
    if (!info_) {
      fail("", "the level catalogue has no level " + std::to_string(number_));
      return std::move(out_);
    }
    if (side_) info_->type = LevelType::normal;

    checkTopKeys();
    checkItems();
    if (!out_.empty()) return std::move(out_);  // the rest reads the keys as the game would
    setUpThemes();
    checkTitle();
    checkCatalogueIds();
    checkScrolls();
    checkQuestions();
    checkHighlights();
    checkBoss();
    checkPortals();
    checkPictures();
    return std::move(out_);
  }

 private:
  void fail(std::string item, std::string problem) { out_.push_back({name_, std::move(item), std::move(problem)}); }

  const JsonValue* top(const char* key) const {
    auto it = doc_->find(key);
    return it == doc_->end() || it->is_null() ? nullptr : &*it;
  }
  const JsonValue& list(const char* key) const {
    static const JsonValue none = JsonValue::array();
    const JsonValue* v = top(key);
    return v && v->is_array() ? *v : none;
  }
  static std::optional<std::string> text(const JsonValue& item, const char* key) {
    auto it = item.find(key);
    if (it == item.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  }
  static std::string where(const std::string& list, size_t i, const JsonValue& item) {
    std::string w = list + "[" + std::to_string(i) + "]";
    for (const char* key : {"id", "label"})
      if (auto v = text(item, key)) return w + " \"" + *v + "\"";
    return w;
  }

  void checkKeys(const std::string& item, const JsonValue& object, const std::vector<Key>& keys,
                 const std::set<std::string>& alsoKnown = {}) {
    for (const Key& k : keys) {
      auto it = object.find(k.name);
      if (it == object.end() || it->is_null()) {
        if (k.required) fail(item, std::string("\"") + k.name + "\" is missing");
      } else if (!hasType(*it, k.type)) {
        fail(item, std::string("\"") + k.name + "\" must be " + typeName(k.type) + ", not " + it->dump());
      }
    }
    for (const auto& [key, value] : object.items()) {
      const bool known = std::any_of(keys.begin(), keys.end(), [&](const Key& k) { return key == k.name; });
      if (!known && !alsoKnown.count(key)) fail(item, "unknown key \"" + key + "\"");
    }
  }

  void checkEmitter(const std::string& key, const JsonValue& e) {
    if (!e.is_object()) {
      fail(key, "must be an object (any other value silently means no emitter)");
      return;
    }
    checkKeys(key, e,
              {{"count", Type::integer},
               {"cycle", Type::number},
               {"riseH", Type::number},
               {"jitterW", Type::number},
               {"baseRadius", Type::number},
               {"colorOuter", Type::text},
               {"colorInner", Type::text},
               {"anchors", Type::list},
               {"phaseStep", Type::number}});
    if (auto it = e.find("count"); it != e.end() && it->is_number_integer() && (*it < 0 || *it > 200))
      fail(key, "\"count\" must be 0 to 200 particles, not " + it->dump());
    if (auto it = e.find("cycle"); it != e.end() && it->is_number() && !(it->get<double>() > 0))
      fail(key, "\"cycle\" must be above 0 seconds");
    for (const char* c : {"colorOuter", "colorInner"}) {
      auto it = e.find(c);
      if (it == e.end() || !it->is_string()) continue;
      std::string v = trimmed(it->get<std::string>());
      if (!v.empty() && v[0] == '#') v.erase(0, 1);
      if (!isHex(v) || v.size() > 8) fail(key, std::string("\"") + c + "\" is not a colour: " + it->dump());
    }
    if (auto it = e.find("anchors"); it != e.end() && it->is_array())
      for (size_t i = 0; i < it->size(); ++i) {
        const JsonValue& a = (*it)[i];
        if (!a.is_object() || !a.contains("x") || !a["x"].is_number() || !a.contains("y") || !a["y"].is_number())
          fail(key, "anchors[" + std::to_string(i) + "] must be an object with a number \"x\" and \"y\"");
      }
  }

  void checkTopKeys() {
    std::set<std::string> more(kEmitters.begin(), kEmitters.end());
    for (const auto& [list, keys] : itemKeys()) more.insert(list);
    checkKeys("", *doc_, topKeys(), more);
    if (auto t = text(*doc_, "title"); t && trimmed(*t).empty()) fail("title", "the title is blank");
    for (const char* key : {"theme", "bgNearTheme"})
      if (auto t = text(*doc_, key); t && !kThemes.count(*t)) fail(key, "unknown theme word \"" + *t + "\"");
    for (const char* key : {"highlightMap", "highlightTimeline"})
      for (const JsonValue& k : list(key))
        if (!k.is_string()) fail(key, "every key must be text, not " + k.dump());
    for (const std::string& e : kEmitters)
      if (const JsonValue* v = top(e.c_str())) checkEmitter(e, *v);
    for (const auto& [key, keys] : itemKeys())
      if (const JsonValue* v = top(key.c_str()); v && !v->is_array()) fail(key, "must be a list");
  }

  void checkItems() {
    for (const auto& [key, keys] : itemKeys()) {
      const JsonValue& items = list(key.c_str());
      for (size_t i = 0; i < items.size(); ++i) {
        const JsonValue& item = items[i];
        if (!item.is_object()) {
          fail(key + "[" + std::to_string(i) + "]", "must be an object");
          continue;
        }
        checkKeys(where(key, i, item), item, keys);
      }
    }
    const JsonValue& enemies = list("enemies");
    for (size_t i = 0; i < enemies.size(); ++i) {
      const JsonValue& e = enemies[i];
      if (!e.is_object()) continue;
      const auto type = text(e, "type");
      if (type && !kEnemyWords.count(*type)) fail(where("enemies", i, e), "unknown enemy kind \"" + *type + "\"");
      const bool boss = type && (*type == "mammoth" || *type == "sphinx");
      if (!boss && !text(e, "label")) fail(where("enemies", i, e), "\"label\" is missing");
    }
    const JsonValue& platforms = list("platforms");
    for (size_t i = 0; i < platforms.size(); ++i) {
      const JsonValue& p = platforms[i];
      if (!p.is_object()) continue;
      if (auto c = text(p, "color"); c && !isHex(*c))
        fail(where("platforms", i, p), "\"color\" must be hex digits RRGGBB or AARRGGBB, not \"" + *c + "\"");
      for (const char* d : {"w", "h"})
        if (auto it = p.find(d); it != p.end() && it->is_number() && !(it->get<double>() > 0))
          fail(where("platforms", i, p), std::string("\"") + d + "\" must be above 0");
    }
    const JsonValue& obstacles = list("obstacles");
    for (size_t i = 0; i < obstacles.size(); ++i) {
      const JsonValue& o = obstacles[i];
      if (!o.is_object()) continue;
      if (auto d = text(o, "slopeDir"); d && !kSlopeDirs.count(*d))
        fail(where("obstacles", i, o), "\"slopeDir\" must be up_right, up_left or none, not \"" + *d + "\"");
    }
  }

  // The themes as the game derives them once the file is parsed.
  // The level as the game holds it after the parse, as far as the pictures' name chains read it.
  void setUpThemes() {
    state_ = std::make_unique<GameEngineState>(
        GameEngine{*info_, side_ ? std::optional<std::string>(name_) : std::nullopt, 0});
    GameEngineState& state = *state_;
    state.catalog = content_.catalog;
    // A file without a theme takes the one its level number gives before the parse.
    state.levelTheme = text(*doc_, "theme").value_or(state.bgTheme());
    state.bgNearTheme = text(*doc_, "bgNearTheme");
    state.playerId = text(*doc_, "playerId");
    state.bgFarFile = text(*doc_, "bgFar");
    state.bgMidFile = text(*doc_, "bgMid");
    state.bgNearFile = text(*doc_, "bgNear");
    state.levelParsed = true;
    plant_ = state.plantTheme();
    mapSet_ = setName(state.chapterMapAsset());
    timeSet_ = setName(state.chapterTimeAsset());
  }

  void checkTitle() {
    if (side_) return;  // a side level's bar shows its parent level's title
    const std::string title = text(*doc_, "title").value_or("");
    const double k = hudTitleScale(number_, title);
    if (k < kMinTitleScale) {
      std::ostringstream s;
      s.precision(3);
      s << "\"" << number_ << ". " << title << "\" is too long for the heads-up display: its letters shrink to "
        << 30 * k << " px in a " << int(kDesignWidth) << " px wide window (at least " << 30 * kMinTitleScale
        << " px needed)";
      fail("title", s.str());
    }
  }

  // A catalogue id that must exist, of one of the given catalogue types (none: any type).
  void needEntry(const std::string& item, const std::string& id, const std::set<std::string>& types = {},
                 const std::string& kind = "") {
    auto it = content_.catalog.find(id);
    if (it == content_.catalog.end()) {
      fail(item, "catalogue id \"" + id + "\" is not in the catalogue");
      return;
    }
    if (types.empty()) return;
    const std::string type = it->second.type().value_or("");
    if (!types.count(type))
      fail(item, "catalogue id \"" + id + "\" is of type \"" + type + "\", not " + kind);
  }

  void checkCatalogueIds() {
    if (auto p = text(*doc_, "playerId")) needEntry("playerId", *p, {"player"}, "a player");
    for (const char* key : {"caveStart", "caveExit"})
      if (auto v = text(*doc_, key); v && !trimmed(*v).empty()) needEntry(key, trimmed(*v), {"building"}, "a building");
    auto each = [&](const char* key, const std::set<std::string>& types, const std::string& kind, bool required) {
      const JsonValue& items = list(key);
      for (size_t i = 0; i < items.size(); ++i) {
        auto id = text(items[i], "id");
        if (id) needEntry(where(key, i, items[i]), *id, types, kind);
        else if (required) fail(where(key, i, items[i]), "\"id\" is missing");
      }
    };
    each("flags", {"flag"}, "a flag", true);
    each("trees", {"tree"}, "a tree", false);
    each("decorStones", {"stone"}, "a stone", true);
    each("obstacles", {}, "", false);
    each("portals", {}, "", true);
    const JsonValue& enemies = list("enemies");
    for (size_t i = 0; i < enemies.size(); ++i) {
      const JsonValue& e = enemies[i];
      auto id = text(e, "id");
      if (!id) continue;
      const auto type = text(e, "type");
      const bool boss = type && (*type == "mammoth" || *type == "sphinx");
      if (boss) needEntry(where("enemies", i, e), *id, {"mammoth", "sphinx"}, "a boss");
      else needEntry(where("enemies", i, e), *id, {"soldier", "spearman", "archer", "beast", "harpy"}, "an enemy");
    }
  }

  void needAsset(const std::string& item, const std::string& what, const std::string& key) {
    if (!engine::isSafeAssetKey(key)) {
      fail(item, what + " \"" + key + "\" leaves the asset folder");
      return;
    }
    if (!content_.exists(key)) fail(item, what + " \"" + key + "\" is not in the content");
  }

  void checkScrolls() {
    const JsonValue& scrolls = list("scrolls");
    std::set<std::string> ids;
    for (size_t i = 0; i < scrolls.size(); ++i) {
      const JsonValue& s = scrolls[i];
      const std::string item = where("scrolls", i, s);
      const std::string id = text(s, "id").value_or("");
      if (trimmed(id).empty()) fail(item, "the scroll id is blank");
      else if (!ids.insert(id).second) fail(item, "scroll id \"" + id + "\" is used twice");
      if (trimmed(text(s, "text").value_or("")).empty()) fail(item, "the scroll has no text");
      const std::string voice = trimmed(text(s, "voice").value_or(""));
      if (voice.empty()) fail(item, "the scroll has no voice");
      else needAsset(item, "the voice", "assets/" + voice);  // voices are read under the asset folder
      const std::string picture = trimmed(text(s, "image").value_or(""));
      if (!picture.empty()) needAsset(item, "the picture", picture);
    }
    if (const JsonValue* total = top("scrollsTotal"); total && total->is_number_integer() && *total != scrolls.size())
      fail("scrollsTotal", "is " + total->dump() + " but the level has " + std::to_string(scrolls.size()) +
                               " scrolls");
    if (!top("scrollsTotal") && scrolls.size() != 10)
      fail("scrollsTotal", "is missing, so the display counts 10, but the level has " +
                               std::to_string(scrolls.size()) + " scrolls");
  }

  void checkQuestions() {
    const JsonValue& questions = list("questions");
    for (size_t i = 0; i < questions.size(); ++i) {
      const JsonValue& q = questions[i];
      const std::string item = "questions[" + std::to_string(i) + "]";
      if (trimmed(text(q, "text").value_or("")).empty()) fail(item, "the question is blank");
      const JsonValue& options = q.at("options");
      std::set<std::string> seen;
      for (const JsonValue& o : options) {
        if (!o.is_string() || trimmed(o.get<std::string>()).empty()) fail(item, "an option is blank or not text");
        else if (!seen.insert(trimmed(o.get<std::string>())).second)
          fail(item, "option \"" + o.get<std::string>() + "\" is given twice");
      }
      if (options.size() < 2) fail(item, "a question needs at least two options");
      const auto correct = q.at("correct").get<long long>();
      if (correct < 0 || correct >= static_cast<long long>(options.size()))
        fail(item, "the answer " + std::to_string(correct) + " is not one of its " + std::to_string(options.size()) +
                       " options (counted from 0)");
    }
  }

  void checkHighlights() {
    const bool shown = number_ > 5;  // the first chapter's bar has no map or time-scale buttons
    const auto& points = game_screen::mapHighlightPoints(mapSet_);
    const auto& rects = game_screen::timelineHighlightRects(timeSet_);
    for (const JsonValue& k : list("highlightMap")) {
      if (!k.is_string()) continue;
      const std::string key = k.get<std::string>();
      if (!shown) fail("highlightMap", "\"" + key + "\" is never shown: levels 1-5 have no map");
      else if (!points.count(key)) fail("highlightMap", "\"" + key + "\" is not a place of the map " + mapSet_);
    }
    for (const JsonValue& k : list("highlightTimeline")) {
      if (!k.is_string()) continue;
      const std::string key = k.get<std::string>();
      if (!shown) fail("highlightTimeline", "\"" + key + "\" is never shown: levels 1-5 have no time scale");
      else if (!rects.count(key))
        fail("highlightTimeline", "\"" + key + "\" is not a period of the time scale " + timeSet_);
    }
  }

  void checkBoss() {
    if (info_->type != LevelType::boss) return;
    for (const JsonValue& e : list("enemies")) {
      const auto type = text(e, "type");
      if (type && (*type == "mammoth" || *type == "sphinx")) return;
    }
    fail("enemies", "a boss level without a boss (an enemy of type mammoth or sphinx)");
  }

  void checkPortals() {
    const JsonValue& portals = list("portals");
    for (size_t i = 0; i < portals.size(); ++i) {
      const std::string target = text(portals[i], "target").value_or("");
      const auto parts = splitName(target);
      if (!parts || parts->second.empty() || parts->first != number_)
        fail(where("portals", i, portals[i]), "target \"" + target + "\" is not a side level of level " +
                                                  std::to_string(number_));
      else
        needAsset(where("portals", i, portals[i]), "the side level", "assets/levels/" + target + ".json");
    }
  }

  // ---- pictures, through the same name chains the game's loader tries ----

  // The first key of a chain that exists; a finding naming every key tried when none does.
  void needChain(const std::string& item, const std::string& what, const std::vector<std::string>& keys) {
    for (const std::string& key : keys)
      if (engine::isSafeAssetKey(key) && content_.exists(key)) return;
    std::string tried;
    std::set<std::string> named;
    for (const std::string& key : keys)
      if (named.insert(key).second) tried += (tried.empty() ? "" : ", ") + key;
    fail(item, what + ": none of " + (tried.empty() ? std::string("(no picture named)") : tried) + " exists");
  }

  std::vector<std::string> parallaxChain(const std::string& name) const {
    return texture_chains::parallaxThemed(*state_, name);
  }

  std::optional<std::string> texture(const std::optional<std::string>& id, const char* key) const {
    return texture_chains::catalogTexture(content_.catalog, id, key);
  }

  // Every texture of a catalogue entry, each a file of its own.
  void needTextures(const std::string& item, const std::string& id) {
    auto it = content_.catalog.find(id);
    if (it == content_.catalog.end()) return;
    if (it->second.textures().empty()) fail(item, "catalogue entry \"" + id + "\" names no picture");
    for (const auto& [key, file] : it->second.textures().items())
      if (file.is_string()) needAsset(item, "picture \"" + key + "\" of \"" + id + "\"", image(file.get<std::string>()));
  }

  template <class F>
  void forItems(const char* key, F f) {
    const JsonValue& items = list(key);
    for (size_t i = 0; i < items.size(); ++i) f(where(key, i, items[i]), items[i]);
  }

  void checkPictures() {
    const GameEngineState& state = *state_;
    auto playerChain = [&](const char* key, const std::string& name) {
      return texture_chains::playerState(state, key, name);
    };
    needChain("playerId", "the player's run sheet", texture_chains::playerRun(state));
    needChain("playerId", "the player's jump sheet", playerChain("jump", "1_jump"));
    needChain("playerId", "the player's fall sheet", playerChain("fall", "1_fall_m"));
    needChain("playerId", "the player's standing sheet", playerChain("stay", "1_stay"));
    needChain("playerId", "the player's run-away sheet", playerChain("runAway", "1_run_away"));

    needChain("bgFar", "the bg_far layer", texture_chains::levelBg(state, state.bgFarFile, "bg_far"));
    needChain("bgMid", "the bg_mid layer", texture_chains::levelBg(state, state.bgMidFile, "bg_mid"));
    const bool ownNear = state.bgNearFile && !state.bgNearFile->empty();
    needChain(ownNear ? "bgNear" : "bgNearTheme", "the bg_near layer", texture_chains::bgNear(state));

    for (const char* key : {"caveStart", "caveExit"}) {
      std::string id = trimmed(text(*doc_, key).value_or(""));
      if (id.empty()) id = key == std::string("caveStart") ? "cave_start" : "cave_exit";
      needChain(key, std::string("the ") + (key == std::string("caveStart") ? "start" : "exit") + " building \"" +
                         id + "\"",
                texture_chains::building(state, id));
    }

    if (!list("scrolls").empty()) needChain("scrolls", "the scroll picture", parallaxChain("scroll"));

    const JsonValue& flags = list("flags");
    if (flags.empty()) {
      needChain("flags", "the finish flag", parallaxChain("flag1"));
      needChain("flags", "the exam flag", parallaxChain("flag2"));
    }
    forItems("flags", [&](const std::string& item, const JsonValue& f) {
      std::vector<std::string> keys;
      const auto id = text(f, "id");
      if (auto t = texture(id, "main")) keys.push_back(*t);
      auto entry = id ? content_.catalog.find(*id) : content_.catalog.end();
      std::string role = "finish";
      if (entry != content_.catalog.end()) {
        auto r = entry->second.props().find("role");
        if (r != entry->second.props().end() && r->is_string()) role = r->get<std::string>();
      }
      for (const std::string& k : parallaxChain(role == "exam" ? "flag2" : "flag1")) keys.push_back(k);
      needChain(item, "the flag picture", keys);
    });

    bool pits = false, moors = false;
    forItems("obstacles", [&](const std::string& item, const JsonValue& o) {
      const auto id = text(o, "id");
      std::string type;
      if (id) {
        static const std::vector<std::pair<std::string, std::string>> kPrefixes = {
            {"moor_", "moor"}, {"totem_", "totem"}, {"slope_", "slope"}, {"boulder_", "boulder"}, {"cart_", "cart"}};
        type = "pit";
        for (const auto& [prefix, t] : kPrefixes)
          if (id->rfind(prefix, 0) == 0) type = t;
      } else {
        type = text(o, "type").value_or("pit");
        if (type != "moor" && type != "totem" && type != "slope" && type != "boulder") type = "pit";
      }
      if (type == "boulder" && text(o, "slopeDir").value_or("none") != "none") type = "slope";
      pits = pits || type == "pit";
      moors = moors || type == "moor";
      std::vector<std::string> keys;
      if (auto t = texture(id, "main")) keys.push_back(*t);
      if (type == "totem") {
        for (const std::string& k : parallaxChain("1_totem")) keys.push_back(k);
        needChain(item, "the totem picture", keys);
      } else if (type == "slope") {
        for (const std::string& k : texture_chains::stone32(state)) keys.push_back(k);
        needChain(item, "the slope picture", keys);
      } else if (type == "cart" || (type == "boulder" && id)) {
        needChain(item, "the " + type + " picture", keys);
      }
    });
    if (moors) needChain("obstacles", "the bog picture", parallaxChain("1_moor"));
    if (pits) {
      // Pit edges: the left and right edge pictures, or, without them, the pit stones.
      auto edge = [&](const std::string& name) { return texture_chains::pitEdge(state, name); };
      auto any = [&](const std::vector<std::string>& keys) {
        return std::any_of(keys.begin(), keys.end(),
                           [&](const std::string& k) { return engine::isSafeAssetKey(k) && content_.exists(k); });
      };
      const bool stones = any(parallaxChain("stone_1")) || any(parallaxChain("stone_2"));
      if (!stones || any(edge("yama_left")) || any(edge("yama_right"))) {
        needChain("obstacles", "the pit's left edge", edge("yama_left"));
        needChain("obstacles", "the pit's right edge", edge("yama_right"));
      }
    }

    bool raised = false;
    forItems("platforms", [&](const std::string&, const JsonValue& p) {
      raised = raised || !(p.contains("isGround") && p["isGround"].is_boolean() && p["isGround"].get<bool>());
    });
    if (raised) {
      needChain("platforms", "the platform picture", texture_chains::platform(state));
    }

    forItems("artifacts", [&](const std::string& item, const JsonValue& a) {
      static const std::map<std::string, std::string> kPictures = {
          {"Меч", "sword.png"}, {"Копьё", "spear_item.png"}, {"Амулет", "1_amulet.png"}};
      auto it = kPictures.find(text(a, "label").value_or(""));
      if (it != kPictures.end()) needAsset(item, "the artefact picture", image(it->second));
    });

    std::set<std::string> sheetIds;
    forItems("enemies", [&](const std::string& item, const JsonValue& e) {
      auto id = text(e, "id");
      if (!id && text(e, "type") == std::optional<std::string>("mammoth")) id = "boss_mamont";
      if (id && sheetIds.insert(*id).second) needTextures(item, *id);
      if (text(e, "type") == std::optional<std::string>("mammoth")) {
        needAsset(item, "the boss picture", image("mamont.png"));
        needAsset(item, "the boss death picture", image("mamont_death.png"));
      }
    });

    std::set<std::string> seen;
    for (const char* key : {"trees", "decorStones"})
      forItems(key, [&](const std::string& item, const JsonValue& t) {
        auto id = text(t, "id");
        if (!id || !seen.insert(*id).second) return;
        auto main = texture(id, "main");
        needChain(item, "the picture of \"" + *id + "\"", main ? std::vector<std::string>{*main} : std::vector<std::string>{});
      });
    forItems("portals", [&](const std::string& item, const JsonValue& p) {
      if (auto id = text(p, "id")) needAsset(item, "the portal picture", image(*id + ".png"));
    });
    if (!list("rollingBoulders").empty())
      needChain("rollingBoulders", "the boulder picture", texture_chains::themed(*state_, "1_stone"));

    if (!list("ferns").empty()) {
      const texture_chains::PlantPictures& plant = texture_chains::plantOf(plant_);
      for (const std::string& part : texture_chains::plantParts(plant))
        needAsset("ferns", "the " + plant_ + " plant part", part);
      needAsset("ferns", "the " + plant_ + " plant rig", texture_chains::plantRig(plant));
    }
  }

  std::string name_;
  const Content& content_;
  std::vector<Finding> out_;
  const JsonValue* doc_ = nullptr;
  int number_ = 0;
  bool side_ = false;
  std::optional<LevelInfo> info_;
  std::unique_ptr<GameEngineState> state_;
  std::string plant_, mapSet_, timeSet_;
};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

std::string describe(const Finding& f) {
  return f.level + (f.item.empty() ? "" : " " + f.item) + ": " + f.problem;
}

double hudTitleScale(int levelNumber, const std::string& title, double width) {
  GameEngineState state(GameEngine{LevelInfo{levelNumber, title, LevelType::normal}, std::nullopt, 0});
  const double b = width / 1672;
  const engine::Rect z = state.statusLayout().titleZone;
  const double zw = z.w * b, zh = z.h * b;
  engine::TextLayout layout(std::to_string(levelNumber) + ". " + title, hudTitleStyle());
  const engine::Size s = layout.size();
  if (s.width <= 0 || s.height <= 0) return 1;
  return std::min({1.0, zw / s.width, zh / s.height});
}

std::vector<Finding> lintLevel(const std::string& name, const std::string& text, const Content& content) {
  return Checker(name, content).run(text);
}

// A boss level's exam is ten questions drawn from its chapter's ordinary levels; its own questions
// are never asked. A boss level built beside fewer than ten such questions gets a short exam.
static void checkBossExams(const std::vector<std::pair<std::string, std::string>>& nameAndText, std::vector<Finding>& out) {
  std::map<std::string, size_t> questions;
  for (const auto& [name, text] : nameAndText) {
    JsonValue doc;
    try {
      doc = JsonValue::parse(text);
    } catch (...) {
      continue;  // reported by the level's own check
    }
    if (doc.is_object() && doc.contains("questions") && doc["questions"].is_array())
      questions[name] = doc["questions"].size();
    else
      questions[name] = 0;
  }
  for (const ChapterInfo& chapter : level_data::gameChapters()) {
    for (const LevelInfo& boss : chapter.levels) {
      const std::string bossName = "level" + std::to_string(boss.number);
      if (boss.type != LevelType::boss || !questions.count(bossName)) continue;
      size_t pool = 0;
      for (const LevelInfo& l : chapter.levels)
        if (l.type != LevelType::boss && questions.count("level" + std::to_string(l.number)))
          pool += questions["level" + std::to_string(l.number)];
      if (pool < 10)
        out.push_back({bossName, "questions",
                       "the boss exam draws ten questions from the chapter's ordinary levels, which hold only " +
                           std::to_string(pool) +
                           ": a boss level's own questions are never asked, so every must-know topic belongs in "
                           "an ordinary level's scrolls and exam"});
    }
  }
}

std::vector<Finding> lintAcross(const std::vector<std::pair<std::string, std::string>>& nameAndText) {
  std::vector<Finding> out;
  std::map<std::string, std::string> owner;
  for (const auto& [name, text] : nameAndText) {
    JsonValue doc;
    try {
      doc = JsonValue::parse(text);
    } catch (...) {
      continue;  // reported by the level's own check
    }
    if (!doc.is_object() || !doc.contains("scrolls") || !doc["scrolls"].is_array()) continue;
    for (const JsonValue& s : doc["scrolls"]) {
      if (!s.is_object() || !s.contains("id") || !s["id"].is_string()) continue;
      const std::string id = s["id"].get<std::string>();
      auto [it, fresh] = owner.emplace(id, name);
      if (!fresh && it->second != name)
        out.push_back({name, "scrolls \"" + id + "\"", "scroll id also used by " + it->second +
                                                        " (progress would count one scroll for both)"});
    }
  }
  checkBossExams(nameAndText, out);
  return out;
}

std::vector<Finding> lintBuiltin(const std::string& builtinDir) {
  const fs::path root(builtinDir);
  std::vector<Finding> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(root / "assets" / "fonts" / "theme", ec))
    if (e.path().extension() == ".ttf") engine::registerFontFile(e.path().string());

  Content content;
  try {
    content.catalog = objects_catalog::parse(readFile(root / objects_catalog::kFile));
  } catch (const std::exception& e) {
    out.push_back({"catalogue", objects_catalog::kFile, std::string("cannot be read: ") + e.what()});
    return out;
  }
  content.exists = [root](const std::string& key) {
    std::error_code ec;
    return fs::is_regular_file(root / key, ec) && fs::file_size(root / key, ec) > 0;
  };

  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& e : fs::directory_iterator(root / "assets" / "levels", ec))
    if (e.path().extension() == ".json") files.emplace_back(e.path().stem().string(), readFile(e.path()));
  std::sort(files.begin(), files.end());
  if (files.empty()) out.push_back({"levels", (root / "assets" / "levels").string(), "no level files found"});
  for (const auto& [name, text] : files) {
    auto found = lintLevel(name, text, content);
    out.insert(out.end(), found.begin(), found.end());
  }
  auto across = lintAcross(files);
  out.insert(out.end(), across.begin(), across.end());
  return out;
}

// --- The readings ---------------------------------------------------------------------------

namespace {

// The source's lines from `from` (counted from 1) to the next section.
std::vector<std::pair<int, std::string>> sectionLines(const std::string& source, int from) {
  std::vector<std::pair<int, std::string>> out;
  std::istringstream in(source);
  int n = 0;
  for (std::string l; std::getline(in, l);) {
    if (++n < from) continue;
    if (n > from && l.rfind("==", 0) == 0) break;
    out.emplace_back(n, l);
  }
  return out;
}

}  // namespace

std::vector<Finding> lintReadings(const std::string& levelsDir, const std::string& pronunciationsFile,
                                  const std::string& homographsFile) {
  std::vector<Finding> out;
  speech_text::Lexicon lexicon;
  speech_text::Homographs homographs;
  for (const std::string& file : {pronunciationsFile, homographsFile}) {
    std::error_code missing;
    if (!fs::is_regular_file(file, missing)) {
      out.push_back({"voices", file, "cannot be read"});
      return out;
    }
  }
  try {
    lexicon = speech_text::Lexicon::parse(readFile(pronunciationsFile), pronunciationsFile);
    homographs = speech_text::Homographs::parse(readFile(homographsFile), homographsFile);
  } catch (const std::exception& e) {
    out.push_back({"voices", "", e.what()});
    return out;
  }
  std::vector<fs::path> dirs;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(levelsDir, ec))
    if (fs::is_regular_file(e.path() / "text.txt")) dirs.push_back(e.path());
  std::sort(dirs.begin(), dirs.end());
  if (dirs.empty()) out.push_back({"levels", levelsDir, "no level text sources found"});
  for (const fs::path& dir : dirs) {
    const std::string name = dir.filename().string();
    const std::string source = readFile(dir / "text.txt");
    level_text::LevelText level;
    try {
      level = level_text::parse(source, "text.txt");
    } catch (const std::exception& e) {
      out.push_back({name, "", e.what()});
      continue;
    }
    for (const level_text::Scroll& scroll : level.scrolls) {
      const auto lines = sectionLines(source, scroll.line);
      auto at = [&](int line) { return "text.txt:" + std::to_string(line); };
      // Each line on its own finds where a word or a number is; the whole scroll is read at once
      // as well, as the readings are, so a fault across lines is not missed.
      bool found = false;
      for (const auto& [n, l] : lines) {
        std::string text = l;
        if (text.rfind("title:", 0) == 0) text = text.substr(6);
        else if (text.rfind("image:", 0) == 0 || text.rfind("#", 0) == 0 || n == scroll.line) continue;
        try {
          speech_text::normalize(text, lexicon);
        } catch (const speech_text::BadInput& e) {
          out.push_back({name, at(n), std::string("the reading cannot say this right: ") + e.what() +
                                          " (write it so that it can, in words if need be)"});
          found = true;
        }
        for (const std::string& form : homographs.unmarkedIn(text))
          out.push_back({name, at(n),
                         "\"" + form + "\" is read two ways: " + *homographs.find(form) +
                             "; mark the stress this sentence means by typing U+0301 (the combining acute "
                             "accent) right after the stressed vowel"});
      }
      if (found) continue;
      try {
        speech_text::scrollReading(scroll.title, scroll.text, lexicon);
      } catch (const speech_text::BadInput& e) {
        out.push_back({name, at(scroll.line), std::string("the reading cannot say this right: ") + e.what()});
      }
    }
  }
  return out;
}

std::vector<Finding> unusedPictures(const std::string& builtinDir, const std::vector<std::string>& drawn) {
  const fs::path root(builtinDir);
  std::set<std::string> used;
  Content content;
  try {
    content.catalog = objects_catalog::parse(readFile(root / objects_catalog::kFile));
  } catch (const std::exception& e) {
    return {{"catalogue", objects_catalog::kFile, std::string("cannot be read: ") + e.what()}};
  }
  // Every key a level's checks look for and find counts as used.
  content.exists = [root, &used](const std::string& key) {
    std::error_code ec;
    const bool there = fs::is_regular_file(root / key, ec);
    if (there) used.insert(key);
    return there;
  };
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(root / "assets" / "levels", ec))
    if (e.path().extension() == ".json") lintLevel(e.path().stem().string(), readFile(e.path()), content);
  for (const auto& [id, entry] : content.catalog)
    for (const auto& [key, file] : entry.textures().items())
      if (file.is_string()) used.insert(image(file.get<std::string>()));
  for (const auto& plant : texture_chains::kPlants) {
    used.insert(texture_chains::plantRig(plant));
    for (const auto& part : texture_chains::plantParts(plant)) used.insert(part);
  }
  // What the sprite loader asks for on every level beside the chains the checks try: the hero's
  // buttons and pickups, and per theme of a level (known by its far backdrop) the exam skin, the
  // ground strip, the backdrop's fire, the boulder and the pit stones.
  for (const char* file : {"sword.png", "spear_item.png", "player_rome_spear_throw.png", "player_icon_attak.png",
                           "player_icon_attak2.png", "player_icon_jump.png", "player_icon_nojump.png", "exam.png"})
    used.insert(image(file));
  const std::string far = image("bg_far_"), png = ".png";
  std::set<std::string> themes;
  for (const auto& key : used)
    if (key.rfind(far, 0) == 0 && key.size() > far.size() + png.size() && key.ends_with(png))
      themes.insert(key.substr(far.size(), key.size() - far.size() - png.size()));
  for (const auto& t : themes) {
    for (const std::string name : {"exam_", "bg_near2_", "1_stone_"}) used.insert(image(name + t + png));
    // A theme may have a second exam skin for its later levels (exam_<theme>2).
    for (const contracts::ExamSkin& skin : contracts::kExamSkins)
      if (skin.file == "exam_" + t + "2") used.insert(image(std::string(skin.file) + png));
    used.insert(image("bg_mid_" + t + "_fire.png"));
    for (int k = 1; k <= 4; ++k) used.insert(image("stone_" + std::to_string(k) + "_" + t + png));
  }
  std::vector<Finding> out;
  for (const auto& key : drawn)
    if (!used.count(key)) out.push_back({"pictures", key, "drawn, but no level, catalogue entry or plant uses it"});
  return out;
}

}  // namespace orvanta::level_lint
