#include "app/data/level_progress.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/data/score_rules.h"
#include "app/data/store_file.h"
#include "engine/platform.h"

namespace orvanta {

using Json = nlohmann::ordered_json;

std::set<int> LevelProgress::completed;
std::vector<std::pair<int, int>> LevelProgress::scores;
std::string LevelProgress::nick;
std::string LevelProgress::playerId;

namespace {

StoreFile& storeFile() {
  static auto* f = new StoreFile("progress.json");  // never destroyed: a worker may still write at exit
  return *f;
}

std::optional<int> intValue(const Json& v) {
  if (v.is_number_unsigned()) {
    auto n = v.get<uint64_t>();
    if (n > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(n);
  }
  if (v.is_number_integer()) {
    auto n = v.get<int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(n);
  }
  return std::nullopt;
}

// A number truncated towards zero; out-of-range values are refused before the conversion.
std::optional<int> truncatedValue(const Json& v) {
  if (v.is_number_integer()) return intValue(v);
  if (!v.is_number_float()) return std::nullopt;
  double t = std::trunc(v.get<double>());
  if (!(t >= std::numeric_limits<int>::min() && t <= std::numeric_limits<int>::max())) return std::nullopt;
  return static_cast<int>(t);
}

std::optional<int> parseDecimal(const std::string& s) {
  size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
  if (i == s.size()) return std::nullopt;
  int64_t n = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    n = n * 10 + (s[i] - '0');
    if (n > int64_t{std::numeric_limits<int>::max()} + 1) return std::nullopt;
  }
  if (s[0] == '-') n = -n;
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(n);
}

// Length in bytes of a white-space code point at the start of s[i..], 0 when there is none.
size_t spaceAt(const std::string& s, size_t i) {
  auto c = static_cast<unsigned char>(s[i]);
  if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
  auto rest = s.size() - i;
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  if (c == 0xC2 && rest >= 2 && (b(1) == 0x85 || b(1) == 0xA0)) return 2;
  if (rest >= 3) {
    unsigned cp = ((c & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
    if ((c & 0xF0) == 0xE0 && (b(1) & 0xC0) == 0x80 && (b(2) & 0xC0) == 0x80 &&
        (cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
         cp == 0x205F || cp == 0x3000 || cp == 0xFEFF))
      return 3;
  }
  return 0;
}

// Without leading and trailing white space (ASCII and Unicode spaces).
std::string trimmed(const std::string& s) {
  size_t begin = 0;
  while (begin < s.size()) {
    size_t n = spaceAt(s, begin);
    if (n == 0) break;
    begin += n;
  }
  size_t end = begin;  // one past the last code point that is not white space
  for (size_t i = begin; i < s.size();) {
    size_t n = spaceAt(s, i);
    if (n == 0) {
      ++i;
      while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
      end = i;
    } else {
      i += n;
    }
  }
  return s.substr(begin, end - begin);
}

void storeScore(int level, int score) {
  for (auto& [l, s] : LevelProgress::scores) {
    if (l == level) {
      s = score;
      return;
    }
  }
  LevelProgress::scores.emplace_back(level, score);
}

// Reads the file's members into the state in their fixed order, stopping at the first fault.
// False when the file held anything that was not taken.
bool readInto(const std::string& text) {
  auto doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) return false;

  auto it = doc.find("completed");
  if (it != doc.end() && !it->is_array()) return false;
  LevelProgress::completed.clear();
  if (it != doc.end()) {
    for (const auto& e : *it) {
      auto n = intValue(e);
      if (!n) return false;
      LevelProgress::completed.insert(*n);
    }
  }

  bool whole = true;
  LevelProgress::scores.clear();
  it = doc.find("scores");
  if (it != doc.end()) {
    if (!it->is_object()) {
      whole = false;
    } else {
      for (const auto& [key, value] : it->items()) {
        auto level = parseDecimal(key);
        auto score = truncatedValue(value);
        // A score is never below zero; the game cannot earn one.
        if (level && score)
          storeScore(*level, std::max(*score, 0));
        else
          whole = false;
      }
    }
  }

  for (auto [key, field] : {std::pair{"nick", &LevelProgress::nick}, std::pair{"playerId", &LevelProgress::playerId}}) {
    it = doc.find(key);
    if (it != doc.end() && !it->is_string()) return false;
    *field = it == doc.end() ? "" : trimmed(it->get<std::string>());
  }
  return whole;
}

std::string snapshotText() {
  Json scoresObj = Json::object();
  for (const auto& [level, score] : LevelProgress::scores) scoresObj[std::to_string(level)] = score;
  Json doc = Json::object();
  doc["completed"] = Json(LevelProgress::completed);  // a set is ascending already
  doc["scores"] = std::move(scoresObj);
  doc["nick"] = LevelProgress::nick;
  doc["playerId"] = LevelProgress::playerId;
  return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}

int clampToInt(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

std::string LevelProgress::filePath() { return storeFile().path(); }

std::string LevelProgress::keptAsidePath() { return storeFile().keptAsidePath(); }

engine::Task<void> LevelProgress::load() { return storeFile().load(readInto); }

engine::Task<void> LevelProgress::save() { return storeFile().save(snapshotText()); }

void LevelProgress::setScore(int level, int score) {
  // Never above the level's best possible score, when it is known.
  if (auto best = LevelMaxScore::cache.find(level); best != LevelMaxScore::cache.end() && best->second >= 1)
    score = std::min(score, best->second);
  storeScore(level, score);
  engine::unawaited(save());
}

void LevelProgress::markCompleted(int level) {
  if (completed.insert(level).second) engine::unawaited(save());
}

void LevelProgress::setNick(const std::string& text) {
  nick = trimmed(text);
  engine::unawaited(save());
}

std::string LevelProgress::ensurePlayerId() {
  if (playerId.empty()) {
    playerId = genGuid();
    engine::unawaited(save());
  }
  return playerId;
}

int LevelProgress::scoreOf(int level) {
  for (const auto& [l, s] : scores)
    if (l == level) return s;
  return 0;
}

int LevelProgress::totalScore() {
  int64_t sum = 0;
  for (const auto& entry : scores) sum += entry.second;
  return clampToInt(sum);
}

int LevelProgress::totalScoreExcept(int level) {
  int64_t sum = 0;
  for (const auto& [l, s] : scores)
    if (l != level) sum += s;
  return clampToInt(sum);
}

LevelState LevelProgress::stateOf(int level) {
  if (completed.count(level)) return LevelState::completed;
  return isUnlocked(level) ? LevelState::unlocked : LevelState::locked;
}

bool LevelProgress::isUnlocked(int level) { return isReachedByProgress(level); }

bool LevelProgress::isReachedByProgress(int level) {
  int highest = completed.empty() ? 0 : *completed.rbegin();
  return level == 1 || completed.count(level) > 0 || int64_t{level} == int64_t{highest} + 1;
}

std::string LevelProgress::genGuid() {
  auto b = engine::sys::secureRandom(16);
  b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += hex[b[i] >> 4];
    out += hex[b[i] & 0x0F];
  }
  return out;
}

}  // namespace orvanta
