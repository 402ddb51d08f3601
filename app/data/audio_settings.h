// The user's settings for the whole run: volumes, full-screen start, hints and the small-screen scale.
#pragma once

#include <string>

#include "engine/task.h"

namespace orvanta {

class AudioSettings {
 public:
  // Volumes are meant to be 0..1; a hand-edited file may give others, which every player and
  // slider clamps where it uses them.
  static double musicVolume;
  static double sfxVolume;
  static double voiceVolume;
  static bool fullscreen;
  static bool showHints;
  static double mobileScale;  // only loaded, shown and saved

  // Reads settings.json; what the file cannot give keeps its start value, and numbers are taken as
  // they are (start-up then brings the music volume into 0..1 as it applies it).
  static engine::Task<void> load();
  // Writes all six fields. Never fails; nobody needs to await it.
  static engine::Task<void> save();

  // settings.json in the user data folder; computed once (throws while the folder cannot be made).
  static std::string filePath();
  // Where a damaged settings file is kept before it is first overwritten.
  static std::string keptAsidePath();
};

}  // namespace orvanta
