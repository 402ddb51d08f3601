#include "app/data/crash_log.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/data/level_progress.h"
#include "app/data/platform_env.h"
#include "app/data/store_file.h"
#include "engine/assets.h"
#include "engine/crash_guard.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/instance_lock.h"
#include "engine/platform.h"

namespace orvanta {

engine::WallTime CrashLog::lastEntryAt{};
std::string CrashLog::lastMessage;

namespace {

constexpr const char* kVersion = "v1.0.1";
constexpr int64_t kTrimAboveBytes = 65536;
constexpr size_t kKeepUnits = 49152;
constexpr size_t kMaxStackLines = 40;
constexpr size_t kDiagnosticUnits = 400;
constexpr double kUploadTimeoutSeconds = 20;

std::optional<std::string> journalPath;
std::optional<std::string> prevJournalPath;
std::optional<std::string> serverUrlOverride;
double uploadTimeoutSeconds = kUploadTimeoutSeconds;

engine::WallTime now() { return engine::loop().clock().wallNow(); }

// "YYYY-MM-DD HH:MM:SS" in local time.
std::string stamp(engine::WallTime t) {
  std::time_t secs = std::chrono::system_clock::to_time_t(t);
  std::tm local = engine::sys::localTime(secs);
  char rest[32];
  std::snprintf(rest, sizeof rest, "-%02d-%02d %02d:%02d:%02d", local.tm_mon + 1, local.tm_mday, local.tm_hour,
                local.tm_min, local.tm_sec);
  return std::to_string(local.tm_year + 1900) + rest;
}

bool isAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string trimRight(std::string s) {
  while (!s.empty() && isAsciiSpace(s.back())) s.pop_back();
  return s;
}

bool isBlank(const std::string& s) {
  for (char c : s)
    if (!isAsciiSpace(c)) return false;
  return true;
}

// Length of the well-formed UTF-8 sequence at s[i], or 0 when the byte there starts none.
size_t sequenceAt(std::string_view s, size_t i) {
  auto b = static_cast<unsigned char>(s[i]);
  size_t len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
  if (len <= 1) return len;
  if (i + len > s.size() || !engine::isValidUtf8(reinterpret_cast<const uint8_t*>(s.data() + i), len)) return 0;
  return len;
}

// Characters count in UTF-16 code units, as the journal's limits do; a malformed byte counts as
// the one replacement character it reads as.
size_t unitsOf(size_t sequenceLength) { return sequenceLength == 4 ? 2 : 1; }

size_t utf16Length(std::string_view s) {
  size_t units = 0;
  for (size_t i = 0; i < s.size();) {
    size_t len = sequenceAt(s, i);
    units += unitsOf(len);
    i += len ? len : 1;
  }
  return units;
}

// Byte offset where the last `maxUnits` code units of s begin; never inside a character.
size_t tailStart(std::string_view s, size_t maxUnits) {
  std::vector<std::pair<size_t, size_t>> chars;  // byte offset, units
  chars.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    size_t len = sequenceAt(s, i);
    chars.emplace_back(i, unitsOf(len));
    i += len ? len : 1;
  }
  size_t units = 0, start = s.size();
  for (auto it = chars.rbegin(); it != chars.rend() && units + it->second <= maxUnits; ++it) {
    units += it->second;
    start = it->first;
  }
  return start;
}

// The first `maxUnits` code units of s, whole characters only.
std::string headUnits(std::string_view s, size_t maxUnits) {
  size_t units = 0, i = 0;
  while (i < s.size()) {
    size_t len = sequenceAt(s, i);
    if (units + unitsOf(len) > maxUnits) break;
    units += unitsOf(len);
    i += len ? len : 1;
  }
  return std::string(s.substr(0, i));
}

// Text from the server may carry line breaks or terminal escapes; it is shown as one plain line.
std::string withoutControls(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x20 || b == 0x7F) continue;
    // U+0080..U+009F
    if (b == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) <= 0x9F &&
        static_cast<unsigned char>(s[i + 1]) >= 0x80) {
      ++i;
      continue;
    }
    out += s[i];
  }
  return out;
}

// The last `maxBytes` bytes of a file (all of it when shorter), read without reading the rest.
std::string readTail(const std::string& path, int64_t maxBytes) {
  engine::fs::RandomAccessFile file(path);
  const int64_t length = engine::fs::length(path);
  if (length > maxBytes) file.setPosition(length - maxBytes);
  engine::Bytes bytes = file.read(static_cast<size_t>(std::min(length, maxBytes)));
  return std::string(bytes.begin(), bytes.end());
}

// Cuts the journal down to its last part, starting at a line, once it is over the limit. Only the
// tail that can be kept is read, however large the file has grown.
void trimJournal(const std::string& path) {
  if (!engine::fs::exists(path) || engine::fs::length(path) <= kTrimAboveBytes) return;
  // A code unit takes at most three bytes (a four-byte sequence counts as two units).
  const std::string text = readTail(path, static_cast<int64_t>(3 * kKeepUnits));
  std::string_view tail(text);
  tail.remove_prefix(tailStart(tail, kKeepUnits));
  size_t nl = tail.find('\n');
  if (nl != std::string_view::npos && nl + 1 < tail.size()) tail.remove_prefix(nl + 1);
  engine::fs::writeTextAtomic(path, stamp(now()) + "  [начало журнала обрезано]\n" + std::string(tail));
}

std::string firstWord(const std::string& s) { return s.substr(0, s.find(' ')); }

std::string banner() {
  using namespace engine::sys;
  std::string b = std::string("══════ ЗАПУСК  ") + kVersion + "  " + osName() + " " + osVersion() + "  runtime " +
                  firstWord(runtimeVersion()) + "  локаль " + localeName() + "  режим release";
  if (!LevelProgress::playerId.empty()) b += "  id " + LevelProgress::playerId;
  return b + " ══════";
}

std::string serverUrl() { return serverUrlOverride ? *serverUrlOverride : std::string(ORVANTA_SERVER_URL); }

std::string jsonText(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// "bytes" truncated to an int; a number that does not fit is as wrong as one of another type.
int bytesCount(const nlohmann::json& v) {
  constexpr auto lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  if (v.is_number_unsigned()) {
    auto u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(hi)) throw std::out_of_range("Ответ сервера: \"bytes\" вне диапазона");
    return static_cast<int>(u);
  }
  if (v.is_number_integer()) {
    auto i = v.get<int64_t>();
    if (i < lo || i > hi) throw std::out_of_range("Ответ сервера: \"bytes\" вне диапазона");
    return static_cast<int>(i);
  }
  double d = std::trunc(v.get<double>());
  if (!(d >= lo && d <= hi)) throw std::out_of_range("Ответ сервера: \"bytes\" вне диапазона");
  return static_cast<int>(d);
}

}  // namespace

const std::string& CrashLog::filePath() {
  if (!journalPath) {
    journalPath = engine::fs::join(platform_env::appDataDir(), "crash.log");
    // A native crash is recorded here too, by the engine's handler.
    engine::setCrashJournalPath(*journalPath);
  }
  return *journalPath;
}

const std::string& CrashLog::prevFilePath() {
  if (!prevJournalPath) prevJournalPath = engine::fs::join(platform_env::appDataDir(), "crash_prev.log");
  return *prevJournalPath;
}

void CrashLog::record(const std::string& error, const std::optional<std::string>& stack, const std::string& source) {
  try {
    std::string head = "СБОЙ [" + source + "]: " + error;
    const engine::WallTime at = now();
    // A burst of the same error is journaled once.
    if (head == lastMessage && std::chrono::duration_cast<std::chrono::seconds>(at - lastEntryAt).count() < 2) return;
    lastMessage = head;
    lastEntryAt = at;

    std::string text = std::move(head);
    if (stack) {
      const std::string trimmed = trimRight(*stack);
      std::vector<std::string_view> lines;
      for (size_t start = 0;;) {
        size_t end = trimmed.find('\n', start);
        lines.emplace_back(std::string_view(trimmed).substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
      }
      const size_t kept = std::min(lines.size(), kMaxStackLines);
      for (size_t i = 0; i < kept; ++i) text.append("\n    ").append(lines[i]);
      if (kept < lines.size()) text += "\n    … ещё " + std::to_string(lines.size() - kept) + " строк стека";
    }
    write(text);
  } catch (...) {
  }
}

void CrashLog::recordFrameworkError(const FrameworkErrorDetails& details) {
  try {
    record(details.error, details.stack, "ui/" + (details.context.empty() ? details.library : details.context));
  } catch (...) {
  }
}

void CrashLog::write(const std::string& text) {
  std::string path;
  try {
    path = filePath();
    // Never into a folder another copy holds; a deleted folder is made again.
    engine::confirmDataFolder(engine::fs::parentOf(path));
  } catch (...) {
    return;
  }
  try {
    trimJournal(path);
  } catch (...) {
    // The entry still goes into the untrimmed file.
  }
  try {
    engine::fs::appendAndFlush(path, stamp(now()) + "  " + text + "\n");
  } catch (...) {
  }
}

void CrashLog::startSession() {
  const std::string current = filePath();
  try {
    engine::confirmDataFolder(engine::fs::parentOf(current));
  } catch (...) {
    return;  // another copy's journal is never moved
  }
  // Temporaries of a trim killed mid-write.
  StoreFile::removeStaleTemporaries(current);
  try {
    const std::string& prev = prevFilePath();
    if (engine::fs::exists(current)) {
      try {
        if (engine::fs::exists(prev)) engine::fs::remove(prev);
        engine::fs::rename(current, prev);
      } catch (...) {
        try {
          engine::fs::copy(current, prev);
          engine::fs::writeText(current, "");
        } catch (...) {
        }
      }
    }
  } catch (...) {
  }
  std::string text;
  try {
    text = banner();
  } catch (...) {
    return;
  }
  write(text);
}

std::string CrashLog::read() {
  try {
    const std::string& path = prevFilePath();
    if (!engine::fs::exists(path)) return "";
    // Never more than the journal's own limit, whatever the file has grown to: its last lines.
    if (engine::fs::length(path) <= kTrimAboveBytes) {
      engine::Bytes whole = engine::readFileAtMost(path, kTrimAboveBytes);
      return engine::decodeUtf8Lenient(whole);
    }
    const std::string marker = "[начало журнала обрезано]\n";
    std::string text = readTail(path, kTrimAboveBytes - static_cast<int64_t>(marker.size()));
    size_t nl = text.find('\n');
    text = marker + (nl == std::string::npos ? text : text.substr(nl + 1));
    // Leniently: a damaged byte must not keep the rest of the journal from being sent.
    return engine::decodeUtf8Lenient(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  } catch (const std::exception& e) {
    return std::string("Журнал не читается: ") + e.what();
  } catch (...) {
    return "Журнал не читается";
  }
}

engine::Task<int> CrashLog::send() {
  const std::string journal = read();
  if (isBlank(journal))
    throw CrashLogException(
        "Журнал прошлой сессии пуст — отправлять нечего. Запустите игру ещё раз после сбоя и повторите.");

  std::string report = "---- отправлено " + stamp(now()) + " (журнал прошлой сессии) ----\n";
  report += std::string("версия: ") + kVersion + "\n";
  report += "система: " + engine::sys::osName() + " " + engine::sys::osVersion() + "\n";
  report += "установка: " + (LevelProgress::playerId.empty() ? std::string("—") : LevelProgress::playerId) + "\n";
  report += "пройдено уровней: " + std::to_string(LevelProgress::completed.size()) + "\n";
  report += std::string(32, '-') + "\n";
  report += "\n" + journal;
  report = engine::decodeUtf8Lenient(reinterpret_cast<const uint8_t*>(report.data()), report.size());
  const int reportChars = static_cast<int>(utf16Length(report));

  engine::HttpRequest request;
  request.url = serverUrl() + "/tools.php?command=CRASH&appid=16";
  request.headers = {{"Content-Type", "application/json; charset=utf-8"}};
  request.body = nlohmann::ordered_json{{"appid", 16}, {"log", report}}.dump();
  request.timeoutSeconds = uploadTimeoutSeconds;

  engine::HttpResponse response;
  std::optional<std::string> transportFailure;
  try {
    auto posting = engine::httpPost(std::move(request));
    response = co_await posting;
  } catch (const std::exception& e) {
    transportFailure = e.what();
  }
  if (transportFailure) throw CrashLogException("Нет связи с сервером: " + *transportFailure);
  if (response.status != 200) throw CrashLogException("Сервер ответил " + std::to_string(response.status));

  const std::string body = engine::decodeUtf8Lenient(response.body);
  const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
  if (answer.is_discarded() || !answer.is_object()) {
    engine::debugPrint("tools.php вернул не JSON: " + withoutControls(headUnits(body, kDiagnosticUnits)));
    throw CrashLogException("Неверный ответ сервера");
  }

  if (auto ok = answer.find("ok"); ok != answer.end() && ok->is_boolean() && ok->get<bool>()) {
    auto id = answer.find("id");
    const std::string idText = withoutControls(id == answer.end() ? "null" : jsonText(*id));
    write("журнал отправлен на сервер (" + std::to_string(reportChars) + " симв., запись " + idText + ")");
    auto bytes = answer.find("bytes");
    if (bytes == answer.end() || bytes->is_null()) co_return reportChars;
    if (!bytes->is_number()) throw std::invalid_argument("Ответ сервера: \"bytes\" не число");
    co_return bytesCount(*bytes);
  }

  auto error = answer.find("error");
  if (error == answer.end() || error->is_null()) throw CrashLogException("Ошибка сервера");
  if (!error->is_string()) throw std::invalid_argument("Ответ сервера: \"error\" не текст");
  throw CrashLogException(withoutControls(error->get<std::string>()));
}

void CrashLog::setServerUrlForTests(std::string url) { serverUrlOverride = std::move(url); }

void CrashLog::setUploadTimeoutForTests(double seconds) { uploadTimeoutSeconds = seconds; }

void CrashLog::resetForTests() {
  journalPath.reset();
  prevJournalPath.reset();
  serverUrlOverride.reset();
  uploadTimeoutSeconds = kUploadTimeoutSeconds;
  lastEntryAt = engine::WallTime{};
  lastMessage.clear();
}

}  // namespace orvanta
