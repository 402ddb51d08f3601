#include "app/data/platform_env.h"

#include <filesystem>
#include <optional>

#include "engine/platform.h"

namespace orvanta::platform_env {

namespace {
std::optional<std::string> cachedDir;
}

std::string appDataDir() {
  if (cachedDir) return *cachedDir;
  // A variable that is set but empty still counts; only an unset one falls through.
  std::string base;
  if (auto appData = engine::sys::env("APPDATA")) {
    base = *appData;
  } else if (auto home = engine::sys::env("HOME")) {
    base = *home;
  } else {
    base = engine::sys::currentDirectory();
  }
  std::string dir = (std::filesystem::path(base) / "orvanta_game").string();
  // Also fails when a file of that name is in the way.
  engine::fs::createDirectories(dir);
  cachedDir = dir;
  return dir;
}

void resetForTests() { cachedDir.reset(); }

}  // namespace orvanta::platform_env
