#include "engine/platform_win_view.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "engine/loop.h"
#include "engine/platform.h"
#include "engine/platform_win.h"
#include "engine/text.h"

namespace orvanta::engine::win {

namespace {

constexpr wchar_t kViewClass[] = L"OrvantaEngineView";
constexpr wchar_t kViewProp[] = L"OrvantaEngineViewController";
constexpr UINT kWakeMessage = WM_APP + 1;
constexpr UINT_PTR kTickTimer = 1;

// Fontconfig reads the fonts.conf shipped beside the program unless the user points elsewhere.
void useFontConfigBesideProgram() {
  if (sys::env("FONTCONFIG_FILE")) return;
  std::string conf = fs::join(fs::parentOf(sys::runningProgramPath()), "fonts.conf");
  if (fs::exists(conf)) _wputenv_s(L"FONTCONFIG_FILE", widen(conf).c_str());
}

}  // namespace

struct ViewController::Impl {
  HWND hwnd = nullptr;
  SDL_Window* sdlWindow = nullptr;
  bool sdlUp = false;
  EngineSession session;
  bool engineUp = false;
  bool pumping = false;

  // Engine work of this thread: SDL's queued events, the loop's tasks and timers, a due frame.
  void pump() {
    if (pumping || !engineUp) return;  // SDL may dispatch messages while a frame is drawn
    pumping = true;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) session.handleEvent(ev);
    session.tick();
    pumping = false;
  }

  static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = static_cast<Impl*>(GetPropW(hwnd, kViewProp));
    if (self && (message == WM_TIMER || message == kWakeMessage)) {
      self->pump();
      return 0;
    }
    if (message == WM_ERASEBKGND) return 1;  // the engine paints every pixel
    return DefWindowProcW(hwnd, message, wparam, lparam);
  }
};

ViewController::ViewController() : impl_(std::make_unique<Impl>()) {}

std::unique_ptr<ViewController> ViewController::create(int width, int height, const HostConfig& project) {
  std::unique_ptr<ViewController> vc(new ViewController());
  Impl& d = *vc->impl_;
  useFontConfigBesideProgram();

  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (!GetClassInfoExW(instance, kViewClass, &wc)) {
    wc = WNDCLASSEXW{};
    wc.cbSize = sizeof wc;
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = &Impl::proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kViewClass;
    if (!RegisterClassExW(&wc)) {
      reportStartFailure(project, StartFailure::window, "Failed to create view controller. RegisterClassExW");
      return vc;
    }
  }
  // A pop-up until the host makes it its child. Made with a sizing frame so that SDL takes it for a
  // resizable window: SDL holds a borderless window it thinks fixed to its first size.
  d.hwnd = CreateWindowExW(0, kViewClass, L"", WS_POPUP | WS_THICKFRAME | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0,
                           width, height, nullptr, nullptr, instance, nullptr);
  if (!d.hwnd) {
    reportStartFailure(project, StartFailure::window, "Failed to create view controller. CreateWindowExW");
    return vc;
  }
  SetPropW(d.hwnd, kViewProp, &d);

  // The host runs the message loop; SDL only turns this window's messages into its events.
  SDL_SetHint(SDL_HINT_WINDOWS_ENABLE_MESSAGELOOP, "0");
  SDL_SetMainReady();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    reportStartFailure(project, StartFailure::display, std::string("Failed to create view controller. ") + SDL_GetError());
    return vc;
  }
  d.sdlUp = true;
  d.sdlWindow = SDL_CreateWindowFrom(d.hwnd);
  if (!d.sdlWindow) {
    reportStartFailure(project, StartFailure::window, std::string("Failed to create view controller. ") + SDL_GetError());
    return vc;
  }
  // The frame has done its work; the view has none.
  SetWindowLongPtrW(d.hwnd, GWL_STYLE, GetWindowLongPtrW(d.hwnd, GWL_STYLE) & ~LONG_PTR(WS_THICKFRAME));
  SetWindowPos(d.hwnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  if (!d.session.start(d.sdlWindow, project, nullptr)) return vc;
  d.engineUp = true;
  HWND hwnd = d.hwnd;
  loop().setWakeHook([hwnd] { PostMessageW(hwnd, kWakeMessage, 0, 0); });
  SetTimer(d.hwnd, kTickTimer, USER_TIMER_MINIMUM, nullptr);
  return vc;
}

ViewController::~ViewController() {
  Impl& d = *impl_;
  if (d.hwnd) KillTimer(d.hwnd, kTickTimer);
  d.engineUp = false;
  d.session.stop();
  if (d.sdlWindow) SDL_DestroyWindow(d.sdlWindow);
  if (d.sdlUp) SDL_Quit();
  if (d.hwnd) {
    RemovePropW(d.hwnd, kViewProp);
    DestroyWindow(d.hwnd);
  }
}

bool ViewController::hasEngine() const { return impl_->engineUp; }

HWND ViewController::view() const { return impl_->engineUp ? impl_->hwnd : nullptr; }

bool ViewController::handleTopLevelMessage(HWND, UINT, WPARAM, LPARAM, LRESULT*) {
  // Everything the engine needs reaches its own window; the host's messages stay the host's.
  return false;
}

void ViewController::setNextFrameCallback(std::function<void()> callback) {
  impl_->session.afterNextFrame(std::move(callback));
}

void ViewController::forceRedraw() {
  impl_->session.forceRedraw();
  if (impl_->hwnd) PostMessageW(impl_->hwnd, kWakeMessage, 0, 0);
}

void ViewController::reloadSystemFonts() {
  engine::reloadSystemFonts();
  forceRedraw();
}

unsigned monitorDpi(HMONITOR monitor) {
  // Present from Windows 8.1 on; looked up so that the program still starts without it.
  using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  static HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  static auto get = shcore ? reinterpret_cast<GetDpiForMonitorFn>(reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor"))) : nullptr;
  UINT x = 0, y = 0;
  if (get && monitor && get(monitor, 0 /* effective DPI */, &x, &y) == S_OK && x > 0) return x;
  HDC screen = GetDC(nullptr);
  int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? unsigned(dpi) : 96;
}

void resyncOutputStreams() {
  std::fflush(stdout);
  std::fflush(stderr);
  std::ios::sync_with_stdio(true);
  std::cout.clear();
  std::cerr.clear();
}

}  // namespace orvanta::engine::win
