#include "app/data/store_file.h"

#include <mutex>

#include "engine/loop.h"
#include "engine/platform.h"

namespace orvanta {

namespace fs = engine::fs;

// Saves run on worker threads and may overlap; the disk state only moves forward.
struct StoreFile::Disk {
  std::mutex m;
  uint64_t written = 0;
  bool keepAside = false;
};

StoreFile::StoreFile() : disk_(std::make_shared<Disk>()) {}

engine::Task<std::optional<std::string>> StoreFile::read(std::string path) {
  auto disk = disk_;
  // Named before the await: g++ 12 destroys a temporary lambda inside co_await twice.
  auto job = [disk, path]() -> std::optional<std::string> {
    std::lock_guard lock(disk->m);
    disk->keepAside = false;
    if (!fs::exists(path)) return std::nullopt;
    try {
      return fs::readText(path);
    } catch (...) {
      disk->keepAside = true;
      throw;
    }
  };
  auto reading = engine::loop().runBlocking(std::move(job));
  co_return co_await reading;
}

void StoreFile::markDamaged() {
  std::lock_guard lock(disk_->m);
  disk_->keepAside = true;
}

engine::Task<void> StoreFile::save(std::string path, std::string text) {
  try {
    auto disk = disk_;
    uint64_t gen = ++issued_;
    auto job = [disk, path, text, gen] {
      std::lock_guard lock(disk->m);
      if (gen <= disk->written) return;
      if (disk->keepAside) {
        if (fs::exists(path)) {
          std::string bad = keptAsidePath(path);
          try {
            fs::copy(path, bad);
          } catch (...) {
            fs::rename(path, bad);
          }
        }
        disk->keepAside = false;
      }
      fs::writeTextAtomic(path, text);
      disk->written = gen;
    };
    auto writing = engine::loop().runBlocking(std::move(job));
    co_await writing;
  } catch (...) {
  }
}

}  // namespace orvanta
