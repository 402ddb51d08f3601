// The progress file: loaded at start-up; what it gave is saved and loads back the same.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/data/level_progress.h"
#include "fuzz/support.h"

using namespace orvanta;

namespace {

struct State {
  std::set<int> completed;
  // A vector compares in order, so the same scores loaded back in another order count as a
  // difference.
  std::vector<std::pair<int, int>> scores;
  std::string nick, playerId;
  bool operator==(const State&) const = default;
};

State taken() { return {LevelProgress::completed, LevelProgress::scores, LevelProgress::nick, LevelProgress::playerId}; }

void clear() {
  LevelProgress::completed.clear();
  LevelProgress::scores.clear();
  LevelProgress::nick.clear();
  LevelProgress::playerId.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUp();
  static const std::string path = LevelProgress::filePath();
  // The path is the same for every input, so a file set aside earlier must not remain.
  std::filesystem::remove(LevelProgress::keptAsidePath());
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // load opens it.
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  clear();
  fuzz::finish(LevelProgress::load());
  const State first = taken();
  fuzz::finish(LevelProgress::save());
  // Without this, a load that did nothing would leave the first values in place and pass the
  // comparison.
  clear();
  fuzz::finish(LevelProgress::load());
  if (!(taken() == first)) {
    fprintf(stderr, "progress did not load back as it was saved\n");
    std::abort();
  }
  return 0;
}
