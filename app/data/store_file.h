// The file of a whole-file store (progress, settings) in the user data folder: read on a worker,
// saves land in call order (a later save never lands before an earlier one), every write is atomic,
// and a file the last load could not fully take (damaged, or larger than a store ever is) is kept
// aside as <file>.bad before it is first overwritten, earlier kept copies moving on to .bad.1 ...
// Whatever step of a save fails (a full disk), the file stays as it was until its replacement is
// whole on disk. Saves go only into the data folder this copy holds (made again when deleted).
// Temporaries of saves killed mid-write are removed by the next load. Nothing here fails loudly:
// a failed save is only written to the crash journal.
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
  // A store file above this size is damaged and never read (real ones hold a few kilobytes).
  static constexpr size_t kMaxBytes = size_t{1} << 20;
  // Damaged originals kept: <file>.bad (the newest), <file>.bad.1, ... <file>.bad.<kKeptCopies - 1>.
  static constexpr int kKeptCopies = 5;

  explicit StoreFile(std::string fileName);
  // In the user data folder, computed on first use (throws when the folder cannot be made).
  const std::string& path();
  std::string keptAsidePath() { return path() + ".bad"; }
  // Hands the file's text, when there is one, to `take`, which tells whether it took all of it.
  engine::Task<void> load(std::function<bool(const std::string&)> take);
  // Writes the whole text; errors only reach the crash journal (the state in memory stays right).
  engine::Task<void> save(std::string text);

  // Deletes the temporaries beside `file` that its atomic writes leave when killed mid-write.
  static void removeStaleTemporaries(const std::string& file);

 public:
  struct Disk;

 private:
  std::string fileName_;
  std::optional<std::string> path_;
  std::shared_ptr<Disk> disk_;  // shared with reads and writes still running on workers
  uint64_t issued_ = 0;         // UI thread only
};

}  // namespace orvanta
