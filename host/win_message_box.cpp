// The Windows form: MessageBoxW with the text as UTF-16.
#include <windows.h>

#include "engine/platform.h"
#include "host/message_box.h"

namespace orvanta::host {

namespace {
std::wstring wide(const std::string& text) {
  // The first call measures and the second converts. text.size() leaves out the terminator, so the
  // result holds exactly n UTF-16 units. Empty text gives n = 0, which skips the second call and
  // returns an empty string.
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
  std::wstring out(size_t(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n);
  return out;
}
}  // namespace

void showMessageBox(const std::string& text, bool error) {
  // The check comes first because MessageBoxW does not return until the box is closed, which would
  // hold up a run with nobody at the screen.
  if (!messageBoxWanted(engine::sys::env("ORVANTA_NO_MESSAGE_BOX"), engine::sys::env("SDL_VIDEODRIVER"))) return;
  MessageBoxW(nullptr, wide(text).c_str(), L"Орванта",
              MB_OK | MB_SETFOREGROUND | (error ? MB_ICONERROR : MB_ICONINFORMATION));
}

}  // namespace orvanta::host
