#include "app/data/platform_env.h"

#include <optional>

#include "engine/instance_lock.h"
#include "engine/platform.h"

namespace orvanta::platform_env {

namespace {
std::optional<std::string> cachedDir;
}

std::string appDataDir() {
  if (cachedDir) return *cachedDir;
  std::string dir = engine::userDataFolder();
  // Also fails when a file of that name is in the way.
  engine::fs::createDirectories(dir);
  cachedDir = dir;
  return dir;
}

void resetForTests() { cachedDir.reset(); }

}  // namespace orvanta::platform_env
