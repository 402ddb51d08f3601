#include "app/data/audio_settings.h"

#include <cstdint>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/data/platform_env.h"
#include "engine/loop.h"
#include "engine/platform.h"

namespace orvanta {

namespace fs = engine::fs;
using Json = nlohmann::ordered_json;

double AudioSettings::musicVolume = 0.35;
double AudioSettings::sfxVolume = 1.0;
double AudioSettings::voiceVolume = 1.0;
bool AudioSettings::fullscreen = false;
bool AudioSettings::showHints = true;
double AudioSettings::mobileScale = 1.5;

namespace {

// Saves run on worker threads and may overlap. The disk state only moves forward: a save whose
// snapshot is older than the last one written is dropped.
struct DiskState {
  std::mutex m;
  uint64_t written = 0;
  bool keepAside = false;  // the file holds something the last load could not take
};
DiskState& disk() {
  static auto* d = new DiskState;  // never destroyed: a worker may still write at exit
  return *d;
}
uint64_t issued = 0;  // UI thread only
std::optional<std::string> cachedPath;

void writeInOrder(const std::string& path, const std::string& bad, const std::string& text, uint64_t gen) {
  DiskState& d = disk();
  std::lock_guard lock(d.m);
  if (gen <= d.written) return;
  if (d.keepAside) {
    if (fs::exists(path)) {
      try {
        fs::copy(path, bad);
      } catch (...) {
        fs::rename(path, bad);
      }
    }
    d.keepAside = false;
  }
  fs::writeTextAtomic(path, text);
  d.written = gen;
}

struct Field {
  const char* key;
  double* number;  // one of the two is set
  bool* flag;
};

const Field kFields[] = {
    {"musicVolume", &AudioSettings::musicVolume, nullptr},
    {"sfxVolume", &AudioSettings::sfxVolume, nullptr},
    {"voiceVolume", &AudioSettings::voiceVolume, nullptr},
    {"fullscreen", nullptr, &AudioSettings::fullscreen},
    {"showHints", nullptr, &AudioSettings::showHints},
    {"mobileScale", &AudioSettings::mobileScale, nullptr},
};

// Takes the fields in their fixed order and stops at the first value of the wrong type.
// False when the file held anything that was not taken.
bool readInto(const std::string& text) {
  auto doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) return false;
  for (const auto& f : kFields) {
    auto it = doc.find(f.key);
    if (it == doc.end()) continue;
    if (f.number) {
      if (!it->is_number()) return false;
      *f.number = it->get<double>();
    } else {
      if (!it->is_boolean()) return false;
      *f.flag = it->get<bool>();
    }
  }
  return true;
}

std::string snapshotText() {
  Json doc = Json::object();
  for (const auto& f : kFields) {
    if (f.number)
      doc[f.key] = *f.number;
    else
      doc[f.key] = *f.flag;
  }
  return doc.dump();
}

}  // namespace

std::string AudioSettings::filePath() {
  if (!cachedPath) cachedPath = fs::join(platform_env::appDataDir(), "settings.json");
  return *cachedPath;
}

std::string AudioSettings::keptAsidePath() { return filePath() + ".bad"; }

engine::Task<void> AudioSettings::load() {
  std::optional<std::string> text;
  bool readFailed = false;
  try {
    auto path = filePath();
    // Named before the await: g++ 12 destroys a temporary lambda inside co_await twice.
    auto read = [path]() -> std::optional<std::string> {
      std::lock_guard lock(disk().m);
      disk().keepAside = false;
      if (!fs::exists(path)) return std::nullopt;
      try {
        return fs::readText(path);
      } catch (...) {
        disk().keepAside = true;
        throw;
      }
    };
    auto reading = engine::loop().runBlocking(std::move(read));
    text = co_await reading;
  } catch (...) {
    readFailed = true;
  }
  if (readFailed || !text) co_return;
  if (!readInto(*text)) {
    std::lock_guard lock(disk().m);
    disk().keepAside = true;
  }
}

engine::Task<void> AudioSettings::save() {
  try {
    auto path = filePath();
    auto bad = keptAsidePath();
    auto text = snapshotText();
    uint64_t gen = ++issued;
    auto write = [path, bad, text, gen] { writeInOrder(path, bad, text, gen); };
    auto writing = engine::loop().runBlocking(std::move(write));
    co_await writing;
  } catch (...) {
    // The fields in memory stay valid for the run.
  }
}

}  // namespace orvanta
