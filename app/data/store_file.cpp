#include "app/data/store_file.h"

#include <filesystem>
#include <mutex>

#include "app/data/crash_log.h"
#include "app/data/platform_env.h"
#include "engine/assets.h"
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
  const int last = StoreFile::kKeptCopies - 1;
  if (fs::exists(numbered(last))) fs::remove(numbered(last));
  for (int n = last - 1; n >= 0; --n)
    if (fs::exists(numbered(n))) fs::rename(numbered(n), numbered(n + 1));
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
      if (disk->keepAside) {
        if (fs::exists(file)) {
          shiftKeptCopies(file);
          std::string bad = file + ".bad";
          try {
            if (disk->oversized) throw engine::FileError("no second copy of an oversized file");
            fs::copy(file, bad);
          } catch (...) {
            fs::rename(file, bad);
          }
        }
        disk->keepAside = false;
      }
      fs::writeTextAtomic(file, text);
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
  // The screens stay silent; the journal keeps a trace for a support request.
  CrashLog::write("не удалось сохранить " + fileName_ + ": " + failure);
}

}  // namespace orvanta
