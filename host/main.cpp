// orvanta_game: creates the window, starts the engine with the data folder beside the program,
// hands the command-line arguments to the app and offers the full-screen switch.
#include <SDL.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/instance_lock.h"
#include "engine/platform.h"
#include "engine/plugins.h"
#include "engine/runtime.h"

// The one export the app binds by name. No exception may cross it.
extern "C" __attribute__((visibility("default"))) void ToggleFullscreen() {
  try {
    orvanta::engine::requestFullscreenToggle();
  } catch (...) {
  }
}

namespace {

// Two copies on one user data folder would overwrite each other's progress and journal.
bool anotherCopyHasTheDataFolder() {
  const std::string folder = orvanta::engine::userDataFolder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string lock = (std::filesystem::path(folder) / "orvanta_game.lock").string();
  return orvanta::engine::acquireInstanceLock(lock) == orvanta::engine::InstanceLock::busy;
}

}  // namespace

int main(int argc, char** argv) {
  if (anotherCopyHasTheDataFolder()) {
    const char* text = "Игра «Орванта» уже запущена. Переключитесь на её окно.";
    std::fprintf(stderr, "%s\n", text);
    // Without a display (or a message box) the line above is the whole answer.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Орванта", text, nullptr);
    return 1;
  }
  orvanta::engine::HostConfig config;
  std::filesystem::path program = orvanta::engine::sys::runningProgramPath();
  config.dataDir = (program.parent_path() / "data").string();
  config.args.assign(argv + 1, argv + argc);  // the program's own path is never passed on
  config.title = "Орванта";
  config.x = 10;
  config.y = 10;
  config.width = 1280;
  config.height = 720;
  config.registerPlugins = [] { orvanta::engine::registerPlugins(); };
  return orvanta::engine::runHost(config);
}
