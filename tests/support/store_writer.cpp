// A process that saves progress and settings over and over, for the kill tests: it loads both
// stores, then writes version after version, each save awaited before the next. Version v has the
// score v for levels 1 and 2, the nickname "v<v>", and every volume at (v mod 1000) / 1000.
// It prints "ready" once its first version is on disk.
//
//   orvanta_store_writer [versions]      (default: until killed)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/data/audio_settings.h"
#include "app/data/level_progress.h"
#include "engine/loop.h"

using namespace orvanta;

namespace {

template <class T>
void await(engine::Task<T> t) {
  engine::loop().runUntil([&] { return t.isDone(); });
  t.get();
}

}  // namespace

int main(int argc, char** argv) {
  const long long versions = argc > 1 ? std::atoll(argv[1]) : -1;
  await(LevelProgress::load());
  await(AudioSettings::load());
  long long v = LevelProgress::scoreOf(1);
  for (long long n = 0; versions < 0 || n < versions; ++n) {
    ++v;
    LevelProgress::scores = {{1, int(v)}, {2, int(v)}};
    LevelProgress::nick = "v" + std::to_string(v);
    const double volume = double(v % 1000) / 1000.0;
    AudioSettings::musicVolume = AudioSettings::sfxVolume = AudioSettings::voiceVolume = volume;
    await(LevelProgress::save());
    await(AudioSettings::save());
    if (n == 0) {
      std::puts("ready");
      std::fflush(stdout);
    }
  }
  return 0;
}
