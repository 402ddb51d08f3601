// The file of a whole-file store (progress, settings): read on a worker, saves land in call order
// (a later save never lands before an earlier one), every write is atomic, and a file the last
// load could not fully take is kept aside as <file>.bad before it is first overwritten.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/task.h"

namespace orvanta {

class StoreFile {
 public:
  StoreFile();
  // The file's text; none when it does not exist. A read error fails the task (and marks the file
  // damaged).
  engine::Task<std::optional<std::string>> read(std::string path);
  // The file held something the load could not take: keep it aside before the next write.
  void markDamaged();
  // Writes the whole text; errors are swallowed (the state in memory stays right for the run).
  engine::Task<void> save(std::string path, std::string text);

  static std::string keptAsidePath(const std::string& path) { return path + ".bad"; }

 private:
  struct Disk;
  std::shared_ptr<Disk> disk_;  // shared with writes still running on workers
  uint64_t issued_ = 0;         // UI thread only
};

}  // namespace orvanta
