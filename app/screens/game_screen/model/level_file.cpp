#include "app/screens/game_screen/model/level_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "app/data/game_bundle.h"
#include "app/data/level_data.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "engine/assets.h"
#include "engine/log.h"

namespace orvanta {

namespace level_json {

namespace {

std::string quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

}  // namespace

const JsonValue* get(const JsonValue& obj, std::string_view key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return nullptr;
  return &*it;
}

double asNumber(const JsonValue& v, std::string_view what) {
  if (!v.is_number()) throw FormatError(std::string(what) + " is not a number");
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > kMaxMagnitude) throw FormatError(std::string(what) + " is out of range");
  return d;
}

double num(const JsonValue& obj, std::string_view key) {
  const JsonValue* v = get(obj, key);
  if (!v) throw FormatError(quoted(key) + " is missing");
  return asNumber(*v, quoted(key));
}

std::optional<double> optNum(const JsonValue& obj, std::string_view key) {
  const JsonValue* v = get(obj, key);
  if (!v) return std::nullopt;
  return asNumber(*v, quoted(key));
}

double numOr(const JsonValue& obj, std::string_view key, double fallback) {
  return optNum(obj, key).value_or(fallback);
}

std::optional<int> optInt(const JsonValue& obj, std::string_view key) {
  auto d = optNum(obj, key);
  // Within kMaxMagnitude, so the whole part fits an int.
  if (!d) return std::nullopt;
  return static_cast<int>(std::trunc(*d));
}

int intOr(const JsonValue& obj, std::string_view key, int fallback) { return optInt(obj, key).value_or(fallback); }

std::string str(const JsonValue& obj, std::string_view key) {
  const JsonValue* v = get(obj, key);
  if (!v) throw FormatError(quoted(key) + " is missing");
  if (!v->is_string()) throw FormatError(quoted(key) + " is not text");
  return v->get<std::string>();
}

std::optional<std::string> optStr(const JsonValue& obj, std::string_view key) {
  const JsonValue* v = get(obj, key);
  if (!v) return std::nullopt;
  if (!v->is_string()) throw FormatError(quoted(key) + " is not text");
  return v->get<std::string>();
}

bool boolOr(const JsonValue& obj, std::string_view key, bool fallback) {
  const JsonValue* v = get(obj, key);
  if (!v) return fallback;
  if (!v->is_boolean()) throw FormatError(quoted(key) + " is not a boolean");
  return v->get<bool>();
}

bool isTrue(const JsonValue& obj, std::string_view key) {
  const JsonValue* v = get(obj, key);
  return v && v->is_boolean() && v->get<bool>();
}

const JsonValue& list(const JsonValue& obj, std::string_view key) {
  static const JsonValue empty = JsonValue::array();
  const JsonValue* v = get(obj, key);
  if (!v) return empty;
  if (!v->is_array()) throw FormatError(quoted(key) + " is not a list");
  return *v;
}

const JsonValue& object(const JsonValue& item, std::string_view what) {
  if (!item.is_object()) throw FormatError("an item of " + quoted(what) + " is not an object");
  return item;
}

int frameCount(std::optional<int> v, int fallback) { return std::max(1, v.value_or(fallback)); }

double positiveOr(std::optional<double> v, double fallback) { return v && *v > 0 ? *v : fallback; }

std::optional<ExamQuestion> question(const JsonValue& item) {
  const JsonValue& q = object(item, "questions");
  ExamQuestion out;
  out.text = str(q, "text");
  const JsonValue* options = get(q, "options");
  if (!options) throw FormatError("\"options\" is missing");
  if (!options->is_array()) throw FormatError("\"options\" is not a list");
  for (const JsonValue& o : *options) {
    if (!o.is_string()) throw FormatError("an option is not text");
    out.options.push_back(o.get<std::string>());
  }
  if (!get(q, "correct")) throw FormatError("\"correct\" is missing");
  const int correct = intOr(q, "correct", 0);
  if (correct < 0 || correct >= static_cast<int>(out.options.size())) return std::nullopt;
  out.correct = correct;
  return out;
}

std::string trim(std::string_view s) {
  const char* blanks = " \t\r\n\f\v";
  auto b = s.find_first_not_of(blanks);
  if (b == std::string_view::npos) return {};
  auto e = s.find_last_not_of(blanks);
  return std::string(s.substr(b, e - b + 1));
}

}  // namespace level_json

namespace level_file {

std::string assetKey(const std::string& name) { return "assets/levels/" + name + ".json"; }

namespace {

size_t utf8Chars(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// Every list and text of the file, at any depth, within the limits.
void checkSizes(const JsonValue& v, const std::string& where, size_t depth) {
  if ((v.is_array() || v.is_object()) && depth >= kMaxDepth)
    throw LevelTooLarge("списки вложены глубже " + std::to_string(kMaxDepth) + " раз, а глубже не бывает");
  if (v.is_array()) {
    if (v.size() > kMaxListEntries)
      throw LevelTooLarge("в списке «" + where + "» " + std::to_string(v.size()) + " записей, а больше " +
                          std::to_string(kMaxListEntries) + " не бывает");
    for (const JsonValue& e : v) checkSizes(e, where, depth + 1);
  } else if (v.is_object()) {
    for (const auto& [key, e] : v.items()) checkSizes(e, key, depth + 1);
  } else if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    if (where == "title" && utf8Chars(s) > kMaxTitleChars)
      throw LevelTooLarge("название уровня длиной " + std::to_string(utf8Chars(s)) + " знаков, а больше " +
                          std::to_string(kMaxTitleChars) + " не бывает");
    if (s.size() > kMaxTextBytes)
      throw LevelTooLarge("текст «" + where + "» длиной " + std::to_string(s.size()) + " байт, а больше " +
                          std::to_string(kMaxTextBytes) + " не бывает");
  }
}

}  // namespace

JsonValue decode(const std::string& text) {
  if (text.size() > kMaxFileBytes)
    throw LevelTooLarge("файл уровня занимает " + std::to_string(text.size()) + " байт, а больше " +
                        std::to_string(kMaxFileBytes) + " не бывает");
  JsonValue doc = JsonValue::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) throw level_json::FormatError("the level file is not JSON");
  if (!doc.is_object()) throw level_json::FormatError("the level file is not a JSON object");
  checkSizes(doc, "", 0);
  // The lists the level is built from hold placed entries.
  for (const char* key : {"flags", "terrain", "platforms", "enemies", "obstacles", "scrolls", "artifacts", "trees",
                          "ferns", "portals", "decorStones", "rollingBoulders"}) {
    for (const JsonValue& item : level_json::list(doc, key)) {
      level_json::num(level_json::object(item, key), "x");
    }
  }
  level_json::list(doc, "questions");
  return doc;
}

}  // namespace level_file

namespace lj = level_json;

// ---- emitters ----

engine::Color GameEngineState::colorFromHex(const JsonValue& value, engine::Color fallback) {
  if (value.is_null()) return fallback;
  if (!value.is_string()) throw lj::FormatError("a colour is not text");
  std::string s = lj::trim(value.get<std::string>());
  if (auto hash = s.find('#'); hash != std::string::npos) s.erase(hash, 1);
  if (s.empty()) return fallback;
  // Wrapping arithmetic keeps the low 32 bits of a number of any length.
  uint32_t v = 0;
  for (char c : s) {
    uint32_t d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return fallback;
    v = (v << 4) | d;
  }
  if (s.size() <= 6) v |= 0xFF000000u;
  return engine::Color(v);
}

std::vector<engine::Point> GameEngineState::anchorsFromJson(const JsonValue& value) {
  std::vector<engine::Point> out;
  if (value.is_null()) return out;
  if (!value.is_array()) throw lj::FormatError("\"anchors\" is not a list");
  for (const JsonValue& a : value) {
    const JsonValue& o = lj::object(a, "anchors");
    out.push_back({lj::num(o, "x"), lj::num(o, "y")});
  }
  return out;
}

namespace {

// The fields that fires and smokes share.
template <class Cfg>
void readEmitter(const JsonValue& v, Cfg& c, engine::Color outer, engine::Color inner) {
  // The count sizes a drawing loop per anchor.
  if (auto n = lj::optNum(v, "count"))
    c.count = static_cast<int>(std::clamp(std::trunc(*n), 0.0, double(level_file::kMaxEmitterCount)));
  // A particle's life divides its clock.
  c.cycle = lj::positiveOr(lj::optNum(v, "cycle"), c.cycle);
  c.riseH = lj::numOr(v, "riseH", c.riseH);
  c.jitterW = lj::numOr(v, "jitterW", c.jitterW);
  c.baseRadius = lj::numOr(v, "baseRadius", c.baseRadius);
  static const JsonValue null;
  const JsonValue* co = lj::get(v, "colorOuter");
  const JsonValue* ci = lj::get(v, "colorInner");
  c.colorOuter = GameEngineState::colorFromHex(co ? *co : null, outer);
  c.colorInner = GameEngineState::colorFromHex(ci ? *ci : null, inner);
  const JsonValue* anchors = lj::get(v, "anchors");
  c.anchors = GameEngineState::anchorsFromJson(anchors ? *anchors : null);
}

}  // namespace

std::optional<FireConfig> GameEngineState::fireCfgFromJson(const JsonValue& value) {
  if (!value.is_object()) return std::nullopt;
  FireConfig c;
  readEmitter(value, c, c.colorOuter, c.colorInner);
  c.phaseStep = lj::numOr(value, "phaseStep", c.phaseStep);
  return c;
}

std::optional<SmokeConfig> GameEngineState::smokeCfgFromJson(const JsonValue& value) {
  if (!value.is_object()) return std::nullopt;
  SmokeConfig c;
  readEmitter(value, c, c.colorOuter, c.colorInner);
  return c;
}

// ---- loading ----

engine::Task<void> GameEngineState::loadLevelJson() {
  const int number = widget.levelInfo.number;
  const std::string name = widget.levelFile ? *widget.levelFile : "level" + std::to_string(number);
  // A disposed screen takes nothing more; a state never mounted (tests) has no token to watch.
  auto alive = liveness();
  const bool watched = *alive;
  auto gone = [this, alive, watched] { return (watched && !*alive) || disposed(); };

  co_await loadCatalog();
  if (gone()) co_return;

  std::string error;
  bool failed = false;
  std::optional<std::string> tooLarge;
  try {
    // A side level's name comes from a portal in content: it may not leave the asset folder.
    const std::string key = level_file::assetKey(name);
    if (!engine::isSafeAssetKey(key)) throw std::runtime_error("unsafe level name: " + name);
    auto assets = game_bundle::gameAssets;
    if (!assets) throw std::runtime_error("no asset source");
    const std::string text = co_await assets->loadString(key);
    if (gone()) co_return;
    std::optional<JsonValue> decoded;
    std::string unfit;
    try {
      decoded = level_file::decode(text);
    } catch (const level_file::LevelTooLarge& e) {
      unfit = e.what();
      tooLarge = e.what();
    } catch (const std::exception& e) {
      unfit = e.what();
    }
    auto fallback = assets->fallback();
    if (decoded && fallback) {
      // Of the right shape but not a level the parse can build: the built-in copy stands in too.
      levelJson = std::move(*decoded);
      decoded.reset();
      if (auto fault = levelDataFault()) unfit = *fault;
      else decoded = std::move(*levelJson);
      levelJson.reset();
    }
    if (!decoded) {
      // Damaged or of another kind: the built-in copy stands in (said once per file).
      if (!fallback) throw std::runtime_error(unfit);
      engine::debugPrintOnce("level " + key, "Файл уровня не годится: " + key + " (" + unfit + ") — читаю из " +
                                                 engine::BuiltinAssets::folderName);
      const std::string builtinText = co_await fallback->loadString(key);
      if (gone()) co_return;
      try {
        decoded = level_file::decode(builtinText);
        tooLarge.reset();
      } catch (const level_file::LevelTooLarge& e) {
        tooLarge = e.what();
        throw;
      }
    }
    JsonValue doc = std::move(*decoded);
    levelJson = std::move(doc);
    const JsonValue& j = *levelJson;

    const JsonValue* theme = lj::get(j, "theme");
    levelTheme = theme && theme->is_string() ? theme->get<std::string>() : bgTheme();
    bgNearTheme = lj::optStr(j, "bgNearTheme");
    bgFarFile = lj::optStr(j, "bgFar");
    bgMidFile = lj::optStr(j, "bgMid");
    bgNearFile = lj::optStr(j, "bgNear");
    static const JsonValue null;
    auto at = [&j](const char* k) -> const JsonValue& {
      const JsonValue* v = lj::get(j, k);
      return v ? *v : null;
    };
    bgFarFire = fireCfgFromJson(at("bgFarFire"));
    bgFarSmoke = smokeCfgFromJson(at("bgFarSmoke"));
    bgMidFire = fireCfgFromJson(at("bgMidFire"));
    bgMidSmoke = smokeCfgFromJson(at("bgMidSmoke"));
    caveStartFire = fireCfgFromJson(at("caveStartFire"));
    caveExitFire = fireCfgFromJson(at("caveExitFire"));
    playerId = lj::optStr(j, "playerId");
    auto strings = [&j](const char* k) {
      std::vector<std::string> out;
      const JsonValue* v = lj::get(j, k);
      if (!v || !v->is_array()) return out;
      for (const JsonValue& e : *v) {
        if (!e.is_string()) return std::vector<std::string>{};
        out.push_back(e.get<std::string>());
      }
      return out;
    };
    highlightMap = strings("highlightMap");
    highlightTimeline = strings("highlightTimeline");
  } catch (const std::exception& e) {
    failed = true;
    error = e.what();
  }
  // A level too large to play is refused with its reason on the veil, not replaced by the stand-in.
  if (failed && tooLarge) throw level_file::LevelTooLarge(*tooLarge);
  if (failed) engine::debugPrint("Level " + std::to_string(number) + " JSON not found, using hardcoded: " + error);
  // A load that failed may have failed after the screen went away.
  if (gone()) co_return;

  if (widget.levelInfo.type == LevelType::boss) {
    co_await loadBossQuestionPool();
    if (gone()) co_return;
  }

  if (layoutReady) setState([this] { parseLevelData(); });
}

engine::Task<void> GameEngineState::loadBossQuestionPool() {
  auto alive = liveness();
  const bool watched = *alive;
  const int number = widget.levelInfo.number;
  const ChapterInfo* chapter = nullptr;
  for (const ChapterInfo& c : level_data::gameChapters()) {
    for (const LevelInfo& l : c.levels)
      if (l.number == number) chapter = &c;
    if (chapter) break;
  }
  if (!chapter) co_return;
  // The chapter table never changes shape, so the list stays valid across the loads.
  std::vector<int> numbers;
  for (const LevelInfo& l : chapter->levels)
    if (l.type != LevelType::boss) numbers.push_back(l.number);

  std::vector<ExamQuestion> pool;
  for (int n : numbers) {
    try {
      auto assets = game_bundle::gameAssets;
      if (!assets) break;
      const std::string text = co_await assets->loadString(level_file::assetKey("level" + std::to_string(n)));
      const JsonValue doc = JsonValue::parse(text);
      if (!doc.is_object()) continue;
      for (const JsonValue& q : lj::list(doc, "questions"))
        if (auto question = lj::question(q)) pool.push_back(std::move(*question));
    } catch (...) {
      // A broken file ends quietly; what it gave before stays in the pool.
    }
  }
  if ((watched && !*alive) || disposed()) co_return;
  bossQuestionPool = std::move(pool);
}

}  // namespace orvanta
