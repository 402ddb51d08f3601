/*
 * Opens the framed top-level window and keeps the engine's view filling its client area. create()
 * hands the object to CreateWindowExW, windowProc ties it to the handle at WM_NCCREATE, and later
 * messages reach the virtual handleMessage, where HostWindow lets the engine answer first. The
 * window stays hidden until the view's first frame calls show(). Teardown can begin in destroy()
 * or with WM_DESTROY; both run onDestroy, which drops the engine's view controller. The window
 * class is shared by the process and lives as long as some Win32Window object does.
 */
#include "host/win_window.h"

#include <dwmapi.h>

#include "engine/plugins.h"

namespace orvanta::host {

namespace {

constexpr wchar_t kMainWindowClass[] = L"OrvantaMainWindow";
constexpr DWORD kImmersiveDarkMode = 20;  // the window attribute of a dark title bar
bool gClassRegistered = false;

}  // namespace

// Any value but 0 counts as light: 0 gives true, 1 gives false.
std::optional<bool> darkTitleBarFor(std::optional<DWORD> appsUseLightTheme) {
  if (!appsUseLightTheme) return std::nullopt;
  return *appsUseLightTheme == 0;
}

std::optional<DWORD> readAppsUseLightTheme() {
  DWORD value = 0, size = sizeof value;
  // RRF_RT_REG_DWORD makes the call fail for a value of another type, so value is used only when a
  // real DWORD was stored in it.
  LSTATUS r = RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                           L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
  if (r != ERROR_SUCCESS) return std::nullopt;
  return value;
}

// 1280 at 144 dpi gives 1920; 10 at 120 dpi gives 12.5, cut to 12.
int scaleForDpi(int length, unsigned dpi) { return int(double(length) * double(dpi) / 96.0); }

// Counts Win32Window objects, not native windows: an object whose window is closed still keeps the
// class registered.
int Win32Window::activeWindowCount_ = 0;

Win32Window::Win32Window() { ++activeWindowCount_; }

Win32Window::~Win32Window() {
  // The count drops before destroy() so that the last object finds 0 there and unregisters the
  // class. In this destructor onDestroy resolves to the empty base version, so a derived class
  // must release its own things in its own destructor.
  --activeWindowCount_;
  destroy();
}

bool Win32Window::create(const std::wstring& title, Point origin, Size size) {
  // A second create() on the same object replaces its earlier window.
  destroy();
  HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!gClassRegistered) {
    WNDCLASSW wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &Win32Window::windowProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(101));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kMainWindowClass;
    RegisterClassW(&wc);
    gClassRegistered = true;
  }
  HMONITOR monitor = MonitorFromPoint(POINT{origin.x, origin.y}, MONITOR_DEFAULTTONEAREST);
  unsigned dpi = engine::win::monitorDpi(monitor);
  // At 144 dpi the origin {10, 10} becomes {15, 15} and the size {1280, 720} becomes 1920 by 1080.
  // The monitor itself was looked up with the unscaled origin.
  engine::WindowBox box{scaleForDpi(origin.x, dpi), scaleForDpi(origin.y, dpi), scaleForDpi(size.width, dpi),
                        scaleForDpi(size.height, dpi)};
  // The box is the whole window, title bar and frame included: on a small monitor it is fitted
  // into the area the task bar leaves, as the Linux host fits the window with its frame.
  MONITORINFO info{};
  // GetMonitorInfoW fails unless cbSize is set first; on failure the scaled box is used unfitted.
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info)) {
    const RECT& work = info.rcWork;
    box = engine::fitWindowInto(box, {work.left, work.top, work.right - work.left, work.bottom - work.top});
  }
  // Passing this as the last argument is what lets windowProc set window_ while this call is still
  // running, so the member is already valid when onCreate runs.
  HWND window = CreateWindowExW(0, kMainWindowClass, title.c_str(), WS_OVERLAPPEDWINDOW, box.x, box.y, box.w, box.h,
                                nullptr, nullptr, instance, this);
  if (!window) return false;
  updateTitleBarTheme(window);
  return onCreate();
}

// The result tells whether the window was visible before the call, so the first show of a hidden
// window returns false.
bool Win32Window::show() { return ShowWindow(window_, SW_SHOWNORMAL); }

void Win32Window::destroy() {
  // On a direct call the derived class lets go of its view while the parent window still exists.
  onDestroy();
  if (window_) {
    HWND w = window_;
    // DestroyWindow sends WM_DESTROY before it returns, and that handler calls destroy() again.
    // Clearing the member first makes the nested call find no window and keeps it from destroying
    // the same one twice.
    window_ = nullptr;
    DestroyWindow(w);
  }
  if (activeWindowCount_ == 0 && gClassRegistered) {
    UnregisterClassW(kMainWindowClass, GetModuleHandleW(nullptr));
    gClassRegistered = false;
  }
}

void Win32Window::setContent(HWND child) {
  childContent_ = child;
  // The engine's view starts as a pop-up; embedded, it becomes a child that fills the client area.
  LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
  // The style changes before SetParent because Windows wants WS_POPUP cleared and WS_CHILD set
  // before a desktop window gets a parent.
  SetWindowLongPtrW(child, GWL_STYLE, (style & ~LONG_PTR(WS_POPUP | WS_THICKFRAME)) | WS_CHILD | WS_VISIBLE);
  SetParent(child, window_);
  RECT r = clientArea();
  MoveWindow(child, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  SetFocus(child);
}

RECT Win32Window::clientArea() const {
  RECT r{};
  GetClientRect(window_, &r);
  return r;
}

LRESULT CALLBACK Win32Window::windowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Messages that arrive before this one, such as WM_GETMINMAXINFO, find no object in the user
  // data and get the default handling below.
  if (message == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    // Title bar and frame follow the monitor's DPI where the system offers it.
    if (HMODULE user32 = LoadLibraryExW(L"User32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
      using EnableFn = BOOL(WINAPI*)(HWND);
      // Looked up at run time so that the program also starts on a Windows without this function.
      // It has to be called during WM_NCCREATE to take effect.
      auto enable = reinterpret_cast<EnableFn>(reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
      if (enable) enable(window);
      FreeLibrary(user32);
    }
    static_cast<Win32Window*>(cs->lpCreateParams)->window_ = window;
    return DefWindowProcW(window, message, wparam, lparam);
  }
  if (auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
    return self->handleMessage(window, message, wparam, lparam);
  return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_DESTROY:
      // The system is already destroying this window, so the handle is cleared to keep destroy()
      // from calling DestroyWindow on it again.
      window_ = nullptr;
      destroy();
      if (quitOnClose_) PostQuitMessage(0);
      return 0;
    case WM_DPICHANGED: {
      // lparam carries the rectangle Windows suggests for the new DPI; taking it keeps the
      // window's apparent size. The resulting WM_SIZE then resizes the view.
      auto* r = reinterpret_cast<RECT*>(lparam);
      SetWindowPos(window, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SIZE:
      // WM_SIZE can come during creation, before setContent has given the window a child.
      if (childContent_) {
        RECT r = clientArea();
        MoveWindow(childContent_, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
      }
      return 0;
    case WM_ACTIVATE:
      // Keys go to the window with the focus, so the frame passes it on to the view.
      if (childContent_) SetFocus(childContent_);
      return 0;
    case WM_DWMCOLORIZATIONCOLORCHANGED:
    case WM_SETTINGCHANGE:  // the light/dark app setting announces itself as "ImmersiveColorSet"
      updateTitleBarTheme(window);
      return message == WM_SETTINGCHANGE ? DefWindowProcW(window, message, wparam, lparam) : 0;
  }
  // window_ is null once WM_DESTROY was handled, yet later messages such as WM_NCDESTROY still
  // need the default handling, so the handle from the message is used then.
  return DefWindowProcW(window_ ? window_ : window, message, wparam, lparam);
}

void Win32Window::updateTitleBarTheme(HWND window) {
  std::optional<bool> dark = darkTitleBarFor(readAppsUseLightTheme());
  if (!dark) return;
  BOOL value = *dark ? TRUE : FALSE;
  DwmSetWindowAttribute(window, kImmersiveDarkMode, &value, sizeof value);
  titleBarDark_ = dark;
}

// ---- HostWindow ----

HostWindow::HostWindow(const engine::HostConfig& project) : project_(project) {}

// The base destructor can no longer reach HostWindow::onDestroy, so the controller is released
// here, before the base destroys the native window.
HostWindow::~HostWindow() { viewController_.reset(); }

bool HostWindow::onCreate() {
  if (!Win32Window::onCreate()) return false;
  RECT frame = clientArea();
  viewController_.reset();
  viewController_ =
      engine::win::ViewController::create(frame.right - frame.left, frame.bottom - frame.top, project_);
  // Returning false makes create() fail although the native window exists; the caller has to call
  // destroy().
  if (!viewController_ || !viewController_->hasEngine() || !viewController_->view()) return false;
  registerPlugins();
  setContent(viewController_->view());
  // The callback is set before the redraw is asked for, so the frame that redraw brings cannot
  // pass without showing the window.
  viewController_->setNextFrameCallback([this] { showOnFirstFrame(); });
  viewController_->forceRedraw();
  return true;
}

void HostWindow::showOnFirstFrame() { show(); }

void HostWindow::onDestroy() { viewController_.reset(); }

LRESULT HostWindow::handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (viewController_) {
    LRESULT result = 0;
    // A message the engine handles ends here, and the base class does not see it.
    if (viewController_->handleTopLevelMessage(window, message, wparam, lparam, &result)) return result;
  }
  if (message == WM_FONTCHANGE && viewController_) viewController_->reloadSystemFonts();
  return Win32Window::handleMessage(window, message, wparam, lparam);
}

void HostWindow::toggleFullscreen() { host::toggleFullscreen(handle(), fullscreen_); }

void toggleFullscreen(HWND window, FullscreenState& state) {
  if (!window) return;
  if (!state.isFullscreen) {
    state.savedPlacement = WINDOWPLACEMENT{};
    state.savedPlacement.length = sizeof state.savedPlacement;
    GetWindowPlacement(window, &state.savedPlacement);
    // Style and placement are saved before either is changed, since both are needed to bring the
    // frame back.
    state.savedStyle = GetWindowLongW(window, GWL_STYLE);
    HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    // WS_VISIBLE alone drops the title bar and borders without hiding the window. The changed
    // style takes effect through SWP_FRAMECHANGED in the SetWindowPos below.
    SetWindowLongW(window, GWL_STYLE, WS_VISIBLE);
    const RECT& m = info.rcMonitor;  // the whole monitor, task bar included
    SetWindowPos(window, nullptr, m.left, m.top, m.right - m.left, m.bottom - m.top, SWP_NOZORDER | SWP_FRAMECHANGED);
    state.isFullscreen = true;
  } else {
    SetWindowLongW(window, GWL_STYLE, state.savedStyle);
    SetWindowPlacement(window, &state.savedPlacement);
    // Moves and resizes nothing; it makes Windows work out the frame again for the restored style.
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    state.isFullscreen = false;
  }
  RECT client{};
  GetClientRect(window, &client);
  if (HWND view = GetWindow(window, GW_CHILD)) {
    int w = client.right - client.left, h = client.bottom - client.top;
    SetWindowPos(view, nullptr, 0, 0, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    // SetWindowPos brings a WM_SIZE only when the size changes, so one is sent by hand to tell the
    // view its size in either case.
    SendMessageW(view, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w, h));
  }
}

void registerPlugins() { engine::registerPlugins(engine::PluginRegistry::instance()); }

}  // namespace orvanta::host
