#include "host/single_copy.h"

#include <SDL.h>

#include <cstdio>
#include <exception>
#include <string>

#include "engine/instance_lock.h"
#include "engine/platform.h"

namespace orvanta::host {

bool refuseSecondCopy() {
  const std::string folder = engine::userDataFolder();
  try {
    engine::fs::createDirectories(folder);
  } catch (const std::exception&) {
    // Without the folder there is nothing to lock or to overwrite: the game finds out later.
  }
  const std::string lock = engine::fs::join(folder, "orvanta_game.lock");
  if (engine::acquireInstanceLock(lock) != engine::InstanceLock::busy) return false;
  const char* text = "Игра «Орванта» уже запущена. Переключитесь на её окно.";
  std::fprintf(stderr, "%s\n", text);
  // Without a display (or a message box) the line above is the whole answer.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Орванта", text, nullptr);
  return true;
}

}  // namespace orvanta::host
