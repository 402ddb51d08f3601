// orvanta_game: creates the window, starts the engine with the data folder beside the program,
// hands the command-line arguments to the app and offers the full-screen switch.
#include <SDL.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/crash_guard.h"
#include "engine/platform.h"
#include "engine/plugins.h"
#include "engine/runtime.h"
#include "host/message_box.h"
#include "host/single_copy.h"

// The one export the app binds by name. No exception may cross it.
extern "C" __attribute__((visibility("default"))) void ToggleFullscreen() {
  try {
    orvanta::engine::requestFullscreenToggle();
  } catch (...) {
  }
}

int main(int argc, char** argv) {
  // A native crash anywhere from here on leaves its record in the crash journal.
  orvanta::engine::installCrashGuard();
  // Two copies on one user data folder would overwrite each other's progress and journal.
  if (orvanta::host::refuseSecondCopy()) return 1;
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
  // A player starting from the desktop sees no stderr: a failure to start is also shown in a
  // message box, once the failed window is gone.
  config.onStartFailure = orvanta::host::noteStartFailure;
  const int result = orvanta::engine::runHost(config);
  orvanta::host::showStartFailure();
  return result;
}
