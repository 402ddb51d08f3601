// The Windows host's top-level window and the main window that runs the engine in it.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/platform_win_view.h"
#include "engine/runtime.h"

namespace orvanta::host {

// Whether the title bar should be dark for a "AppsUseLightTheme" registry value (none: leave it).
std::optional<bool> darkTitleBarFor(std::optional<DWORD> appsUseLightTheme);
// The current user's "AppsUseLightTheme" value, when it exists as a 32-bit value.
std::optional<DWORD> readAppsUseLightTheme();
// A length at 96 dots per inch scaled to dpi, truncated toward zero.
int scaleForDpi(int length, unsigned dpi);

// The framed window's placement and style, kept while the window covers its monitor.
struct FullscreenState {
  bool isFullscreen = false;
  WINDOWPLACEMENT savedPlacement{};
  LONG savedStyle = 0;
};
// Switches window between framed and covering its monitor, then sizes its first child (the
// engine's view) to the new client area and sends it WM_SIZE. Nothing happens without a window.
void toggleFullscreen(HWND window, FullscreenState& state);

class Win32Window {
 public:
  struct Point {
    int x, y;
  };
  struct Size {
    int width, height;
  };

  Win32Window();
  virtual ~Win32Window();
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Creates the window hidden, at origin and size scaled by the DPI of the monitor nearest origin.
  bool create(const std::wstring& title, Point origin, Size size);
  bool show();
  void destroy();
  void setContent(HWND child);
  RECT clientArea() const;
  HWND handle() const { return window_; }
  void setQuitOnClose(bool quit) { quitOnClose_ = quit; }
  // The dark title bar applied last (none until the registry value was read once).
  std::optional<bool> titleBarDark() const { return titleBarDark_; }

  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

 protected:
  virtual LRESULT handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  virtual bool onCreate() { return true; }
  virtual void onDestroy() {}
  void updateTitleBarTheme(HWND window);

 private:
  bool quitOnClose_ = false;
  HWND window_ = nullptr;
  HWND childContent_ = nullptr;
  std::optional<bool> titleBarDark_;
  static int activeWindowCount_;
};

class HostWindow : public Win32Window {
 public:
  explicit HostWindow(const engine::HostConfig& project);
  ~HostWindow() override;
  void toggleFullscreen();
  bool isFullscreen() const { return fullscreen_.isFullscreen; }

 protected:
  bool onCreate() override;
  void onDestroy() override;
  LRESULT handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  void showOnFirstFrame();

  engine::HostConfig project_;
  std::unique_ptr<engine::win::ViewController> viewController_;
  FullscreenState fullscreen_;
};

// Registers the audio-playback plug-in, then the URL-opening plug-in.
void registerPlugins();

}  // namespace orvanta::host
