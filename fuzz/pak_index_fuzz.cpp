// The asset pack: its header and index, then every asset the index lists.
#include <fstream>

#include "app/data/pak_bundle.h"
#include "fuzz/support.h"

using namespace orvanta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzz::setUp() + "/assets.pak";
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  std::shared_ptr<PakBundle> pak;
  try {
    pak = fuzz::finish(PakBundle::open(path));
  } catch (const std::exception&) {
    return 0;
  }
  for (const auto& entry : pak->index) {
    try {
      fuzz::finish(pak->load(entry.first));
    } catch (const std::exception&) {
    }
  }
  return 0;
}
