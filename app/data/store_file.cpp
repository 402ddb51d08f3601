#include "app/data/store_file.h"

#include <mutex>

#include "app/data/platform_env.h"
#include "engine/loop.h"
#include "engine/platform.h"

namespace orvanta {

namespace fs = engine::fs;

// Saves run on worker threads and may overlap; the disk state only moves forward.
struct StoreFile::Disk {
  std::mutex m;
  uint64_t written = 0;
  bool keepAside = false;  // the file holds something the last load could not take
};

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
      if (!fs::exists(file)) return std::nullopt;
      try {
        return fs::readText(file);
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
  try {
    auto disk = disk_;
    uint64_t gen = ++issued_;
    auto job = [disk, file = path(), text, gen] {
      std::lock_guard lock(disk->m);
      if (gen <= disk->written) return;
      if (disk->keepAside) {
        if (fs::exists(file)) {
          std::string bad = file + ".bad";
          try {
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
  } catch (...) {
  }
}

}  // namespace orvanta
