// The file of a whole-file store (progress, settings) in the user data folder: read on a worker,
// saves land in call order (a later save never lands before an earlier one), every write is atomic,
// and a file the last load could not fully take is kept aside as <file>.bad before it is first
// overwritten. Nothing here fails loudly.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/task.h"

namespace orvanta {

class StoreFile {
 public:
  explicit StoreFile(std::string fileName);
  // In the user data folder, computed on first use (throws when the folder cannot be made).
  const std::string& path();
  std::string keptAsidePath() { return path() + ".bad"; }
  // Hands the file's text, when there is one, to `take`, which tells whether it took all of it.
  engine::Task<void> load(std::function<bool(const std::string&)> take);
  // Writes the whole text; errors are swallowed (the state in memory stays right for the run).
  engine::Task<void> save(std::string text);

 private:
  struct Disk;
  std::string fileName_;
  std::optional<std::string> path_;
  std::shared_ptr<Disk> disk_;  // shared with reads and writes still running on workers
  uint64_t issued_ = 0;         // UI thread only
};

}  // namespace orvanta
