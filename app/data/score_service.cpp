#include "app/data/score_service.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "app/data/level_progress.h"
#include "engine/assets.h"
#include "engine/http.h"
#include "engine/log.h"

#ifndef ORVANTA_SERVER_URL
#define ORVANTA_SERVER_URL "https://orvanta-server.invalid"
#endif

namespace orvanta {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kPath = "/orvanta/orvanta.php?command=SCORE_SAVE";
constexpr size_t kDiagnosticChars = 400;

std::string& baseUrlSetting() {
  static std::string base = ORVANTA_SERVER_URL;
  return base;
}

// --- UTF-8 code points ---

std::u32string toCodePoints(std::string_view s) {
  const std::string valid = engine::decodeUtf8Lenient(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  std::u32string out;
  out.reserve(valid.size());
  for (size_t i = 0; i < valid.size();) {
    const auto b = static_cast<unsigned char>(valid[i]);
    const size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(valid[i + k]) & 0x3F);
    out.push_back(cp);
    i += len;
  }
  return out;
}

std::string toUtf8(const std::u32string& cps) {
  std::string out;
  out.reserve(cps.size());
  for (char32_t c : cps) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool isLineBreakOrTab(char32_t c) { return (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029; }

// Controls that must not reach a shown line: C0, DEL, C1 and the bidirectional overrides that
// could make a nickname display as something else.
bool isControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool isSpace(char32_t c) {
  return c == 0x20 || isLineBreakOrTab(c) || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

void trim(std::u32string& s) {
  size_t b = 0, e = s.size();
  while (b < e && isSpace(s[b])) ++b;
  while (e > b && isSpace(s[e - 1])) --e;
  s = s.substr(b, e - b);
}

// One line: line breaks and tabs become one space, other controls go.
std::u32string singleLine(const std::u32string& in) {
  std::u32string out;
  out.reserve(in.size());
  bool pendingSpace = false;
  for (char32_t c : in) {
    if (isLineBreakOrTab(c)) {
      pendingSpace = true;
      continue;
    }
    if (isControl(c)) continue;
    if (pendingSpace && !out.empty() && out.back() != U' ') out += U' ';
    pendingSpace = false;
    out += c;
  }
  return out;
}

// --- the answer ---

[[noreturn]] void typeError(const std::string& what) { throw std::runtime_error("score answer: " + what); }

const Json* member(const Json& obj, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return nullptr;
  return &*it;
}

// A number truncated to an int; none for values beyond the int range (checked before converting).
std::optional<int> truncatedInt(const Json& v) {
  constexpr int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(hi)) return std::nullopt;
    return static_cast<int>(u);
  }
  if (v.is_number_integer()) {
    const int64_t i = v.get<int64_t>();
    if (i < lo || i > hi) return std::nullopt;
    return static_cast<int>(i);
  }
  const double d = std::trunc(v.get<double>());
  if (!std::isfinite(d) || d < static_cast<double>(lo) || d > static_cast<double>(hi)) return std::nullopt;
  return static_cast<int>(d);
}

}  // namespace

std::optional<ScoreEntry> ScoreEntry::parse(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  const Json* rank = member(value, "rank");
  const Json* nick = member(value, "nick");
  const Json* score = member(value, "score");
  if (rank && !rank->is_number()) typeError("a row's \"rank\" is not a number");
  if (score && !score->is_number()) typeError("a row's \"score\" is not a number");
  if (nick && !nick->is_string()) typeError("a row's \"nick\" is not text");
  if (!rank || !nick || !score) return std::nullopt;
  const std::optional<int> r = truncatedInt(*rank), s = truncatedInt(*score);
  if (!r || !s) return std::nullopt;
  const Json* me = member(value, "me");
  ScoreEntry e;
  e.rank = *r;
  e.nick = ScoreService::plainText(nick->get<std::string>());
  e.score = *s;
  e.isMe = me && me->is_boolean() && me->get<bool>();
  return e;
}

std::string ScoreService::url() { return baseUrlSetting() + kPath; }

void ScoreService::setBaseUrl(std::string base) {
  if (base.empty()) base = ORVANTA_SERVER_URL;
  while (!base.empty() && base.back() == '/') base.pop_back();
  baseUrlSetting() = std::move(base);
}

std::string ScoreService::cleanNick(std::string_view nick) {
  std::u32string cps = singleLine(toCodePoints(nick));
  trim(cps);
  if (cps.size() > static_cast<size_t>(maxNickLength)) {
    cps.resize(maxNickLength);
    trim(cps);
  }
  return toUtf8(cps);
}

std::string ScoreService::plainText(std::string_view text) {
  std::u32string cps = singleLine(toCodePoints(text));
  trim(cps);
  return toUtf8(cps);
}

engine::Task<ScoreTable> ScoreService::save(std::string nick, int score) {
  Json body = Json::object();
  body["id"] = LevelProgress::ensurePlayerId();
  body["nick"] = cleanNick(nick);
  body["score"] = score;
  co_return co_await call(std::move(body));
}

engine::Task<ScoreTable> ScoreService::call(Json body) {
  engine::HttpRequest request;
  request.url = url();
  request.headers = {{"Content-Type", "application/json; charset=utf-8"}};
  request.body = body.dump(-1, ' ', false, Json::error_handler_t::replace);
  request.timeoutSeconds = timeoutSeconds;
  // Transport failures and the time limit reach the caller unchanged.
  const engine::HttpResponse response = co_await engine::httpPost(std::move(request));

  if (response.status != 200) throw ScoreException("Сервер ответил " + std::to_string(response.status));

  const std::string text = engine::decodeUtf8Lenient(response.body);
  const Json answer = Json::parse(text, nullptr, false);
  if (!answer.is_object()) {
    std::u32string head = toCodePoints(text);
    if (head.size() > kDiagnosticChars) head.resize(kDiagnosticChars);
    engine::debugPrint("orvanta.php SCORE_SAVE вернул не JSON: " + plainText(toUtf8(head)));
    throw ScoreException("Неверный ответ сервера");
  }

  const Json* ok = member(answer, "ok");
  if (ok && ok->is_boolean() && ok->get<bool>()) {
    ScoreTable table;
    if (const Json* top = member(answer, "top")) {
      if (!top->is_array()) typeError("\"top\" is not a list");
      for (const Json& row : *top)
        if (auto e = ScoreEntry::parse(row)) table.top.push_back(std::move(*e));
    }
    if (const Json* me = member(answer, "me")) table.me = ScoreEntry::parse(*me);
    const Json* inTop = member(answer, "inTop");
    table.inTop = inTop && inTop->is_boolean() && inTop->get<bool>();
    co_return table;
  }

  const Json* error = member(answer, "error");
  if (error && !error->is_string()) typeError("\"error\" is not text");
  std::string message = error ? plainText(error->get<std::string>()) : std::string();
  // A blank message would show an empty failure.
  if (message.empty()) message = "Ошибка сервера";
  throw ScoreException(message);
}

}  // namespace orvanta
