#include "engine/file_faults.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace orvanta::engine::fs {

namespace {
std::mutex faultMutex;
std::shared_ptr<const FileFault> installed;
// Checked without the lock: the steps of a normal run pay one load.
std::atomic<bool> anyFault{false};
}  // namespace

void setFileFaultForTests(FileFault fault) {
  std::lock_guard lock(faultMutex);
  installed = fault ? std::make_shared<const FileFault>(std::move(fault)) : nullptr;
  anyFault = installed != nullptr;
}

int injectedFault(FileStep step, const std::string& path) {
  if (!anyFault) return 0;
  std::shared_ptr<const FileFault> fault;
  {
    std::lock_guard lock(faultMutex);
    fault = installed;
  }
  return fault ? (*fault)(step, path) : 0;
}

}  // namespace orvanta::engine::fs
