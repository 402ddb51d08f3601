// orvanta_game.exe: prepares a console when one is wanted, starts the engine with the data folder
// beside the program and the command-line arguments, and runs the Windows message loop.
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <io.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "engine/crash_guard.h"
#include "engine/platform.h"
#include "engine/platform_win_view.h"
#include "host/message_box.h"
#include "host/single_copy.h"
#include "host/win_args.h"
#include "host/win_window.h"

namespace {

orvanta::host::HostWindow* mainWindow = nullptr;

void createConsole() {
  if (!AllocConsole()) return;
  FILE* unused = nullptr;
  if (freopen_s(&unused, "CONOUT$", "w", stdout) != 0) _dup2(_fileno(stdout), 1);
  if (freopen_s(&unused, "CONOUT$", "w", stderr) != 0) _dup2(_fileno(stdout), 2);
  std::ios::sync_with_stdio();
  orvanta::engine::win::resyncOutputStreams();
}

}  // namespace

// The one export of the program, by name and as ordinal 1 (see win_exports.def). No exception
// may cross it.
extern "C" __declspec(dllexport) void ToggleFullscreen() {
  try {
    if (mainWindow) mainWindow->toggleFullscreen();
  } catch (...) {
  }
}

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Libraries are never looked up in the working folder.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
  if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent()) createConsole();
  if (GetConsoleWindow()) {
    FILE* unused = nullptr;
    // An attached console: point the C streams at it (they were bound to nothing at start).
    if (_fileno(stdout) < 0) freopen_s(&unused, "CONOUT$", "w", stdout);
    if (_fileno(stderr) < 0) freopen_s(&unused, "CONOUT$", "w", stderr);
  }
  // A native crash anywhere from here on leaves its record in the crash journal.
  orvanta::engine::installCrashGuard();
  // Two copies on one user data folder would overwrite each other's progress and journal.
  if (orvanta::host::refuseSecondCopy()) return 1;
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  orvanta::engine::HostConfig project;
  project.dataDir = orvanta::engine::fs::join(
      orvanta::engine::fs::parentOf(orvanta::engine::sys::runningProgramPath()), "data");
  project.appLibrary = "app.dll";
  project.args = orvanta::host::commandLineArguments();
  // A player starting from the desktop sees no console: a failure to start is also shown in a
  // message box, once the failed window is gone.
  project.onStartFailure = orvanta::host::noteStartFailure;

  orvanta::host::HostWindow window(project);
  mainWindow = &window;
  if (!window.create(L"Орванта", {10, 10}, {1280, 720})) {
    // The engine's failures are noted where they happen; the frame window's own here.
    if (!orvanta::host::startFailureNoted())
      orvanta::engine::reportStartFailure(project, orvanta::engine::StartFailure::window, "CreateWindowExW");
    window.destroy();
    mainWindow = nullptr;
    orvanta::host::showStartFailure();
    return 1;
  }
  window.setQuitOnClose(true);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  CoUninitialize();
  return 0;
}
