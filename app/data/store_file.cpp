#include "app/data/store_file.h"

#include <filesystem>
#include <mutex>

#include "app/data/crash_log.h"
#include "app/data/platform_env.h"
#include "engine/assets.h"
#include "engine/instance_lock.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/platform.h"

namespace orvanta {

namespace fs = engine::fs;

// Saves run on worker threads and may overlap; the disk state only moves forward.
struct StoreFile::Disk {
  std::mutex m;
  uint64_t written = 0;
  bool keepAside = false;  // the file holds something the last load could not take
  bool oversized = false;  // ... and is too large to be worth a second copy
};

namespace {

// Moves the kept copies one number up (the oldest drops out) to free <file>.bad for the newest.
void shiftKeptCopies(const std::string& file) {
  auto numbered = [&](int n) { return n == 0 ? file + ".bad" : file + ".bad." + std::to_string(n); };
  if (!fs::exists(numbered(0))) return;  // a failed save before did the moving already
  const int last = StoreFile::kKeptCopies - 1;
  if (fs::exists(numbered(last))) fs::remove(numbered(last));
  for (int n = last - 1; n >= 0; --n)
    if (fs::exists(numbered(n))) fs::rename(numbered(n), numbered(n + 1));
}

// Puts `temporary` (already whole on disk) in the place of the damaged original `file`, keeping
// the original as <file>.bad. At every moment `file` holds the original or its whole replacement:
// the original gets its second name first (a link costs no space; a copy is the fallback), and
// when neither can be had the save fails with the original untouched. Only an oversized original,
// which was never read, may be renamed aside instead, and is renamed back when the replacement fails.
void keepAsideAndReplace(StoreFile::Disk& disk, const std::string& file, const std::string& temporary) {
  shiftKeptCopies(file);
  const std::string bad = file + ".bad";
  bool kept = false;
  try {
    fs::link(file, bad);
    kept = true;
  } catch (const engine::FileError&) {
  }
  if (!kept && !disk.oversized) {
    try {
      fs::copy(file, bad);
    } catch (...) {
      try {
        if (fs::exists(bad)) fs::remove(bad);  // a copy cut short by the full disk
      } catch (...) {
      }
      throw;
    }
    kept = true;
  }
  if (kept) {
    disk.keepAside = false;
    fs::replaceWithTemporary(temporary, file);
    return;
  }
  fs::rename(file, bad);
  try {
    fs::replaceWithTemporary(temporary, file);
  } catch (...) {
    try {
      fs::rename(bad, file);
    } catch (...) {
      // It stays whole as <file>.bad.
      disk.keepAside = false;
    }
    throw;
  }
  disk.keepAside = false;
}

}  // namespace

void StoreFile::removeStaleTemporaries(const std::string& file) {
  namespace stdfs = std::filesystem;
  const stdfs::path target(file);
  const std::string prefix = "." + target.filename().string() + ".tmp-";
  std::error_code ec;
  for (const auto& entry : stdfs::directory_iterator(target.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
        entry.is_regular_file(ec) && !entry.is_symlink(ec))
      stdfs::remove(entry.path(), ec);
  }
}

StoreFile::StoreFile(std::string fileName) : fileName_(std::move(fileName)), disk_(std::make_shared<Disk>()) {}

const std::string& StoreFile::path() {
  if (!path_) path_ = fs::join(platform_env::appDataDir(), fileName_);
  return *path_;
}

engine::Task<void> StoreFile::load(std::function<bool(const std::string&)> take) {
  std::optional<std::string> text;
  try {
    auto disk = disk_;
    // Named before the await: g++ 12 destroys a temporary lambda inside co_await twice.
    auto job = [disk, file = path()]() -> std::optional<std::string> {
      std::lock_guard lock(disk->m);
      disk->keepAside = false;
      disk->oversized = false;
      // Left by saves killed mid-write; no save of this store runs while the lock is held.
      removeStaleTemporaries(file);
      if (!fs::exists(file)) return std::nullopt;
      try {
        engine::Bytes bytes = engine::readFileAtMost(file, kMaxBytes);
        return std::string(bytes.begin(), bytes.end());
      } catch (const engine::FileTooLarge&) {
        // Damaged, not read: the defaults stand and the file goes aside at the first save.
        disk->keepAside = disk->oversized = true;
        return std::nullopt;
      } catch (...) {
        disk->keepAside = true;
        throw;
      }
    };
    auto reading = engine::loop().runBlocking(std::move(job));
    text = co_await reading;
  } catch (...) {
    co_return;
  }
  if (text && !take(*text)) {
    std::lock_guard lock(disk_->m);
    disk_->keepAside = true;
  }
}

engine::Task<void> StoreFile::save(std::string text) {
  std::string failure;
  try {
    auto disk = disk_;
    uint64_t gen = ++issued_;
    auto job = [disk, file = path(), text, gen] {
      std::lock_guard lock(disk->m);
      if (gen <= disk->written) return;
      // Never into a folder another copy holds; a deleted folder is made again.
      engine::confirmDataFolder(fs::parentOf(file));
      // The replacement is whole on disk before anything happens to the original.
      const std::string temporary = fs::writeTemporaryBeside(file, text);
      try {
        if (disk->keepAside && fs::exists(file))
          keepAsideAndReplace(*disk, file, temporary);
        else
          fs::replaceWithTemporary(temporary, file);
      } catch (...) {
        try {
          if (fs::exists(temporary)) fs::remove(temporary);
        } catch (...) {
        }
        throw;
      }
      disk->keepAside = false;
      disk->written = gen;
    };
    auto writing = engine::loop().runBlocking(std::move(job));
    co_await writing;
    co_return;
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "unknown error";
  }
  // The screens stay silent; the journal keeps a trace for a support request (and the output one
  // for when the journal itself cannot be written).
  engine::debugPrint("не удалось сохранить " + fileName_ + ": " + failure);
  CrashLog::write("не удалось сохранить " + fileName_ + ": " + failure);
}

}  // namespace orvanta
