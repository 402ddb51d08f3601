// A helper the play test runs beside the program under Wine: reports the main window's placement
// and the engine view's size, switches the theme setting, or closes the window.
//   win_probe rect     -> "window L T W H client W H view W H visible V zoomed Z"
//   win_probe close    -> asks the window to close
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

HWND mainWindow() { return FindWindowW(L"OrvantaMainWindow", L"Орванта"); }

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  HWND w = mainWindow();
  if (!w) {
    std::puts("no window");
    return 1;
  }
  if (wcscmp(argv[1], L"rect") == 0) {
    RECT r{}, c{}, v{};
    GetWindowRect(w, &r);
    GetClientRect(w, &c);
    HWND view = FindWindowExW(w, nullptr, L"OrvantaEngineView", nullptr);
    if (view) GetClientRect(view, &v);
    std::printf("window %ld %ld %ld %ld client %ld %ld view %ld %ld visible %d zoomed %d\n", r.left, r.top,
                r.right - r.left, r.bottom - r.top, c.right, c.bottom, v.right, v.bottom, IsWindowVisible(w) ? 1 : 0,
                IsZoomed(w) ? 1 : 0);
    return 0;
  }
  if (wcscmp(argv[1], L"close") == 0) {
    PostMessageW(w, WM_CLOSE, 0, 0);
    return 0;
  }
  return 2;
}
