// The settings file: loaded at start-up; what it gave is saved and loads back the same.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "app/data/audio_settings.h"
#include "fuzz/support.h"

using namespace orvanta;

namespace {

auto taken() {
  using S = AudioSettings;
  // Compared exactly, with no tolerance for rounding: a volume must survive the trip through the
  // file bit for bit, and a NaN would differ from itself.
  return std::make_tuple(S::musicVolume, S::sfxVolume, S::voiceVolume, S::fullscreen, S::showHints, S::mobileScale);
}

void reset() {
  using S = AudioSettings;
  S::musicVolume = 0.35, S::sfxVolume = 1, S::voiceVolume = 1, S::fullscreen = false, S::showHints = true;
  S::mobileScale = 1.5;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUp();
  static const std::string path = AudioSettings::filePath();
  std::filesystem::remove(AudioSettings::keptAsidePath());
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  // These are statics that outlive a call, so each input starts from the same values.
  reset();
  fuzz::finish(AudioSettings::load());
  const auto first = taken();
  fuzz::finish(AudioSettings::save());
  // Makes a setting missing from the saved file visible: an sfxVolume loaded as 0.5 but not
  // written would come back as 1 and fail the comparison.
  reset();
  fuzz::finish(AudioSettings::load());
  if (taken() != first) {
    fprintf(stderr, "settings did not load back as they were saved\n");
    std::abort();
  }
  return 0;
}
