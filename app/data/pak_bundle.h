// The asset pack: "OPAK", the index length L (u32, little-endian), a JSON index of
// key -> [offset, length] and the data area. Keys the pack lacks, and entries whose bytes are out of
// range, cut short or not of their kind (a picture that is no whole PNG, a JSON file that does not
// parse, a sound that is no run of MP3 frames), come from the built-in assets; each such entry is
// logged once.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/task.h"

namespace orvanta {

// A pack that cannot be read as one, or an asset of it that cannot be served.
class PakError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PakBundle : public engine::CachingAssetSource {
 public:
  // One index entry as listed; an element that is not an integer is kept empty, so that only the
  // loads of its key fail.
  using Entry = std::vector<std::optional<int64_t>>;

  PakBundle(std::string path, std::map<std::string, Entry> index, int64_t dataOffset, int64_t fileLength);

  // Reads and checks the header and the index on a worker thread.
  static engine::Task<std::shared_ptr<PakBundle>> open(std::string path);

  engine::Task<engine::Bytes> load(std::string key) override;
  // The built-in assets: their copy stands in for a picture or level of the pack that cannot be
  // decoded or parsed.
  std::shared_ptr<engine::AssetSource> fallback() const override;
  int assetCount() const { return static_cast<int>(index.size()); }

  std::string path;
  std::map<std::string, Entry> index;
  int64_t dataOffset;

 private:
  // The entry's bytes; throws PakError when they are out of range, cut short or damaged.
  engine::Task<engine::Bytes> readEntry(std::string key, Entry entry);
  int64_t fileLength_;
};

}  // namespace orvanta
