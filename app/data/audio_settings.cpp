#include "app/data/audio_settings.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/data/store_file.h"

namespace orvanta {

using Json = nlohmann::ordered_json;

double AudioSettings::musicVolume = 0.35;
double AudioSettings::sfxVolume = 1.0;
double AudioSettings::voiceVolume = 1.0;
bool AudioSettings::fullscreen = false;
bool AudioSettings::showHints = true;
constexpr double kDefaultMobileScale = 1.5;
double AudioSettings::mobileScale = kDefaultMobileScale;

namespace {

StoreFile& storeFile() {
  static auto* f = new StoreFile("settings.json");  // never destroyed: a worker may still write at exit
  return *f;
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

// Numbers are taken as they are, in range or not: the music volume is brought into 0..1 when it
// is applied at start-up, and every player's gain and every slider clamp what they are given.
bool take(const std::string& text) { return readInto(text); }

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

std::string AudioSettings::filePath() { return storeFile().path(); }

std::string AudioSettings::keptAsidePath() { return storeFile().keptAsidePath(); }

engine::Task<void> AudioSettings::load() { return storeFile().load(take); }

engine::Task<void> AudioSettings::save() { return storeFile().save(snapshotText()); }

}  // namespace orvanta
