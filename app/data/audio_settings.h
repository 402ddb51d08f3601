// The user's settings for the whole run: volumes, full-screen start, hints and the small-screen scale.
#pragma once

#include <string>

#include "engine/task.h"

namespace orvanta {

class AudioSettings {
 public:
  static double musicVolume;  // 0..1
  static double sfxVolume;    // 0..1
  static double voiceVolume;  // 0..1
  static bool fullscreen;
  static bool showHints;
  static double mobileScale;  // above 0

  // Reads settings.json; what the file cannot give keeps its start value, and values out of range
  // are brought into it (volumes into 0..1, a scale that is not positive back to its default).
  static engine::Task<void> load();
  // Writes all six fields. Never fails; nobody needs to await it.
  static engine::Task<void> save();

  // settings.json in the user data folder; computed once (throws while the folder cannot be made).
  static std::string filePath();
  // Where a damaged settings file is kept before it is first overwritten.
  static std::string keptAsidePath();
};

}  // namespace orvanta
