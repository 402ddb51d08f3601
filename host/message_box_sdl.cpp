// The Linux form: SDL's simple message box (on X11 without a video subsystem started).
#include <SDL.h>

#include "engine/platform.h"
#include "host/message_box.h"

namespace orvanta::host {

void showMessageBox(const std::string& text, bool error) {
  if (!messageBoxWanted(engine::sys::env("ORVANTA_NO_MESSAGE_BOX"), engine::sys::env("SDL_VIDEODRIVER"))) return;
  // Without a display the call fails at once; stderr already has the text.
  SDL_ShowSimpleMessageBox(error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION, "Орванта", text.c_str(), nullptr);
}

}  // namespace orvanta::host
