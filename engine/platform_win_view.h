// The engine's view on Windows: a native window the host embeds, with the engine drawing into it
// and driven by that window's messages.
#pragma once
#ifdef _WIN32

#include <windows.h>

#include <functional>
#include <memory>

#include "engine/runtime.h"

namespace orvanta::engine::win {

class ViewController {
 public:
  // Starts the engine on a new view window of the given size (hidden until the host embeds it).
  // hasEngine() is false when the engine or the app could not be started.
  static std::unique_ptr<ViewController> create(int width, int height, const HostConfig& project);
  ~ViewController();
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  bool hasEngine() const;
  HWND view() const;  // the view's native window; nullptr when there is none
  // A message of the host's top-level window, seen before the host handles it. True when the
  // engine handled it; result then holds the answer.
  bool handleTopLevelMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);
  void setNextFrameCallback(std::function<void()> callback);  // runs once, after the next frame
  void forceRedraw();
  void reloadSystemFonts();

  struct Impl;

 private:
  ViewController();
  std::unique_ptr<Impl> impl_;
};

// Dots per inch of a monitor (96 when the system cannot tell).
unsigned monitorDpi(HMONITOR monitor);
// After the host opened a console: the engine's diagnostics go to it.
void resyncOutputStreams();

}  // namespace orvanta::engine::win

#endif
