#include "app/data/pak_bundle.h"

#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/audio.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/platform.h"

namespace orvanta {

namespace {

// An index lists each asset in a few dozen bytes: this is far above any real one.
constexpr uint32_t kMaxIndexBytes = 16u << 20;

std::optional<int64_t> asInteger(const nlohmann::json& v) {
  if (v.is_number_unsigned()) {
    auto u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  if (v.is_number_integer()) return v.get<int64_t>();
  return std::nullopt;
}

std::shared_ptr<PakBundle> openBlocking(const std::string& path) {
  engine::fs::RandomAccessFile file(path);  // closed on every way out
  engine::Bytes head = file.read(8);
  if (head.size() < 8 || std::memcmp(head.data(), "OPAK", 4) != 0)
    throw PakError("Не pak-файл (нет магии OPAK): " + path);
  uint32_t indexLength = static_cast<uint32_t>(head[4]) | static_cast<uint32_t>(head[5]) << 8 |
                         static_cast<uint32_t>(head[6]) << 16 | static_cast<uint32_t>(head[7]) << 24;
  int64_t fileLength = engine::fs::length(path);
  // Checked before reading, so a damaged length cannot make us allocate gigabytes.
  if (8 + static_cast<int64_t>(indexLength) > fileLength) throw PakError("Индекс pak длиннее файла: " + path);
  if (indexLength > kMaxIndexBytes) throw PakError("Индекс pak слишком велик: " + path);
  engine::Bytes text = file.read(indexLength);
  if (text.size() < indexLength) throw PakError("Индекс pak длиннее файла: " + path);
  if (!engine::isValidUtf8(text.data(), text.size())) throw PakError("Индекс pak не в UTF-8: " + path);

  nlohmann::json json;
  try {
    json = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    throw PakError("Индекс pak не JSON: " + std::string(e.what()));
  }
  if (!json.is_object()) throw PakError("Индекс pak не объект JSON: " + path);
  std::map<std::string, PakBundle::Entry> index;
  for (const auto& [key, value] : json.items()) {
    if (!value.is_array()) throw PakError("Запись индекса pak не список: " + key);
    PakBundle::Entry entry;
    entry.reserve(value.size());
    for (const auto& element : value) entry.push_back(asInteger(element));
    index.emplace(key, std::move(entry));
  }
  file.close();
  return std::make_shared<PakBundle>(path, std::move(index), 8 + static_cast<int64_t>(indexLength), fileLength);
}

bool endsWith(const std::string& s, const char* suffix) {
  const size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// What is wrong with an asset's bytes, judged by its kind without decoding it whole; "" when nothing.
std::string contentDefect(const std::string& key, const engine::Bytes& bytes) {
  if (endsWith(key, ".png")) return engine::pngDefect(bytes);
  if (endsWith(key, ".mp3")) return engine::mp3Defect(bytes.data(), bytes.size());
  if (endsWith(key, ".json")) {
    if (!engine::isValidUtf8(bytes.data(), bytes.size()) || !nlohmann::json::accept(bytes.begin(), bytes.end()))
      return "не JSON";
  }
  return "";
}

}  // namespace

PakBundle::PakBundle(std::string path, std::map<std::string, Entry> index, int64_t dataOffset, int64_t fileLength)
    : path(std::move(path)), index(std::move(index)), dataOffset(dataOffset), fileLength_(fileLength) {}

// Tasks and lambdas are named before they are awaited: g++ 12 may destroy temporaries of a
// co_await expression twice.
engine::Task<std::shared_ptr<PakBundle>> PakBundle::open(std::string path) {
  auto job = [path] { return openBlocking(path); };
  auto opening = engine::loop().runBlocking(std::move(job));
  std::shared_ptr<PakBundle> pak = co_await opening;
  co_return pak;
}

engine::Task<engine::Bytes> PakBundle::load(std::string key) {
  auto it = engine::isSafeAssetKey(key) ? index.find(key) : index.end();
  std::string failure;
  if (it != index.end()) {
    try {
      auto reading = readEntry(key, it->second);
      engine::Bytes bytes = co_await reading;
      co_return bytes;
    } catch (const std::exception& e) {
      failure = e.what();
    }
    // A damaged entry of an intact index: the built-in copy stands in for it, said once per key.
    engine::debugPrintOnce("pak entry " + path + " " + key, failure + " — читаю из " + engine::BuiltinAssets::folderName);
  }
  std::shared_ptr<engine::BuiltinAssets> builtin = engine::BuiltinAssets::instance();
  auto fallback = builtin->load(key);
  engine::Bytes bytes = co_await fallback;
  co_return bytes;
}

std::shared_ptr<engine::AssetSource> PakBundle::fallback() const { return engine::BuiltinAssets::instance(); }

engine::Task<engine::Bytes> PakBundle::readEntry(std::string key, Entry entry) {
  if (entry.size() < 2 || !entry[0] || !entry[1] || *entry[0] < 0 || *entry[1] < 0)
    throw PakError("Неверная запись индекса pak: " + key);
  if (static_cast<uint64_t>(*entry[1]) > engine::kMaxAssetBytes) throw PakError("Слишком большой ассет в pak: " + key);
  // An entry that runs past the end of the file: the pack was cut short.
  const int64_t dataLength = fileLength_ - dataOffset;
  if (*entry[0] > dataLength || *entry[1] > dataLength - *entry[0]) throw PakError("Обрезанный ассет в pak: " + key);

  const int64_t position = dataOffset + *entry[0];
  const auto length = static_cast<size_t>(*entry[1]);
  // The bytes are checked on the worker too: the checksums of a large picture would hold up the UI
  // thread, one picture after another.
  auto job = [file = path, position, length, key] {
    // Each load has its own handle, so overlapping loads keep their own positions.
    engine::fs::RandomAccessFile f(file);
    f.setPosition(position);
    engine::Bytes b = f.read(length);
    f.close();
    if (b.size() < length) throw PakError("Обрезанный ассет в pak: " + key);
    if (std::string defect = contentDefect(key, b); !defect.empty())
      throw PakError("Повреждённый ассет в pak: " + key + " (" + defect + ")");
    return b;
  };
  auto reading = engine::loop().runBlocking(std::move(job));
  engine::Bytes bytes = co_await reading;
  co_return bytes;
}

}  // namespace orvanta
