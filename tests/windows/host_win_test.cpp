// The Windows host's decisions: arguments from the command line, the title bar's theme from the
// registry, and the window's placement at a monitor's DPI.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/win_args.h"
#include "host/win_window.h"

namespace orvanta::host {
namespace {

// The first item of the command line is the program and is dropped, even when it is a quoted path
// with Cyrillic letters. A command line holding nothing else gives an empty list.
TEST(WinArgs, EveryArgumentButTheProgramArrivesAsUtf8) {
  struct Case {
    const wchar_t* commandLine;
    std::vector<std::string> args;
  };
  // Quotes keep a space inside one argument, and an empty pair still counts as an argument. A
  // backslash before a quote makes the quote literal, so a\"b arrives as a"b. Two backslashes
  // before a closing quote become one and the quote still closes, so "c\\" arrives as c\.
  const Case cases[] = {
      {L"orvanta_game.exe", {}},
      {L"\"C:\\Игры\\orvanta_game.exe\" Привет мир", {"Привет", "мир"}},
      {L"orvanta_game.exe \"два слова\" \"\" ёж", {"два слова", "", "ёж"}},
      {L"orvanta_game.exe a\\\"b \"c\\\\\"", {"a\"b", "c\\"}},  // the Windows quoting rules
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(utf16ToUtf8(c.commandLine));
    EXPECT_EQ(argumentsOf(c.commandLine), c.args);
  }
}

// One broken unit empties the whole result. The letters around the lone low surrogate are not
// kept, so a caller never gets a partly converted string.
TEST(WinArgs, TextThatIsNotValidUtf16BecomesEmpty) {
  EXPECT_EQ(utf16ToUtf8(nullptr), "");
  EXPECT_EQ(utf16ToUtf8(L""), "");
  const wchar_t broken[] = {L'a', wchar_t(0xDC00), L'b', 0};
  EXPECT_EQ(utf16ToUtf8(broken), "");
  // The two surrogates combine to U+1F3DB: 0x3C shifted left by ten, plus 0x3DB, plus 0x10000. In
  // UTF-8 that takes the four bytes expected below; converting each half alone would give invalid
  // text.
  const wchar_t pair[] = {wchar_t(0xD83C), wchar_t(0xDFDB), 0};  // one character beyond 16 bits
  EXPECT_EQ(utf16ToUtf8(pair), "\xF0\x9F\x8F\x9B");
}

TEST(WinTheme, TheTitleBarIsDarkExactlyWhenAppsUseTheDarkTheme) {
  struct Case {
    std::optional<DWORD> value;
    std::optional<bool> dark;
  };
  // A missing value stays undecided and is not taken for light. Zero alone means dark, so an
  // unexpected 2 counts as light.
  const Case cases[] = {{std::nullopt, std::nullopt}, {0u, true}, {1u, false}, {2u, false}};
  for (const Case& c : cases) EXPECT_EQ(darkTitleBarFor(c.value), c.dark);
}

// The current user's theme value, set for one test and put back afterwards.
class ThemeValue : public ::testing::Test {
 protected:
  static constexpr const wchar_t* kKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
  // The tests write to the real user's setting, so its value is read before a test touches it. An
  // empty optional records that there was nothing to put back.
  void SetUp() override { saved = readAppsUseLightTheme(); }
  // Runs even after a failed assertion in the test body. Writing through set also restores the
  // 32-bit type after a test has stored a string under the same name.
  void TearDown() override {
    if (saved) set(*saved);
    else RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, L"AppsUseLightTheme");
  }
  // A failed ASSERT_EQ returns from this helper only. The failure is recorded, but the calling
  // test goes on.
  static void set(DWORD v) {
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"AppsUseLightTheme", REG_DWORD, &v, sizeof v), ERROR_SUCCESS);
  }
  std::optional<DWORD> saved;
};

TEST_F(ThemeValue, TheRegistryValueDecidesAndOnlyA32BitValueCounts) {
  set(0);
  EXPECT_EQ(darkTitleBarFor(readAppsUseLightTheme()), true);
  set(1);
  EXPECT_EQ(darkTitleBarFor(readAppsUseLightTheme()), false);
  // With its terminating null this string takes four bytes, the same as a DWORD. Its size
  // therefore cannot give it away, and the reader has to check the stored type.
  const wchar_t text[] = L"0";
  ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"AppsUseLightTheme", REG_SZ, text, sizeof text), ERROR_SUCCESS);
  EXPECT_EQ(readAppsUseLightTheme(), std::nullopt);
  RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, L"AppsUseLightTheme");
  EXPECT_EQ(readAppsUseLightTheme(), std::nullopt);
}

TEST_F(ThemeValue, TheWindowFollowsTheSettingWhenItChanges) {
  set(0);
  Win32Window window;
  // The title bar takes its colour at creation, so the value has to be in the registry before this
  // call.
  ASSERT_TRUE(window.create(L"Орванта", {10, 10}, {320, 200}));
  EXPECT_EQ(window.titleBarDark(), true);
  set(1);
  // SendMessageW runs the window procedure before it returns, so the new state can be read at once
  // without a message loop. The text in the last parameter names the group of settings that
  // changed.
  SendMessageW(window.handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
  EXPECT_EQ(window.titleBarDark(), false);
  set(0);
  // A second way to the same refresh: this message carries no setting name, yet the window must
  // read the registry again.
  SendMessageW(window.handle(), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
  EXPECT_EQ(window.titleBarDark(), true);
}

TEST(WinDpi, ThePlacementScalesWithTheMonitor) {
  struct Case {
    unsigned dpi;
    int x, y, w, h;
  };
  // Sizes scale by dpi / 96 and fractions are cut off: 10 at 120 dpi is 12.5 and gives 12, and at
  // 168 dpi 17.5 gives 17. MulDiv rounds to the nearest whole number and would give 13 and 18.
  const Case cases[] = {{96, 10, 10, 1280, 720}, {120, 12, 12, 1600, 900}, {144, 15, 15, 1920, 1080},
                        {168, 17, 17, 2240, 1260}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    EXPECT_EQ(scaleForDpi(10, c.dpi), c.x);
    EXPECT_EQ(scaleForDpi(10, c.dpi), c.y);
    EXPECT_EQ(scaleForDpi(1280, c.dpi), c.w);
    EXPECT_EQ(scaleForDpi(720, c.dpi), c.h);
  }
}

// A child standing in for the engine's view: remembers the last WM_SIZE it got.
struct ViewStandIn {
  static LRESULT CALLBACK proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_SIZE) {
      ++sizes;
      lastSize = lp;
    }
    return DefWindowProcW(w, m, wp, lp);
  }
  static HWND make() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"OrvantaTestView";
    // Later calls find the class already registered and fail, which does no harm: the class lasts
    // as long as the process, and the window is created from it all the same.
    RegisterClassW(&wc);
    // Made as a top-level popup of 10 by 10 with no parent, so a test can see setContent both
    // adopt it and resize it.
    return CreateWindowExW(0, L"OrvantaTestView", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
  }
  // Static because the window procedure has no object to write to. All views share the counters,
  // so a test that counts must reset them first.
  static inline int sizes = 0;
  static inline LPARAM lastSize = 0;
};

RECT windowRect(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return r;
}
bool sameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(WinWindow, CreatedHiddenAtTheScaledPlacementWithTheViewFillingIt) {
  Win32Window window;
  ASSERT_TRUE(window.create(L"Орванта", {10, 10}, {1280, 720}));
  HWND w = window.handle();
  EXPECT_FALSE(IsWindowVisible(w));  // shown only at the first frame
  // The test machine may have any density, so the expected rectangle is worked out from the
  // monitor nearest the requested point.
  unsigned dpi = engine::win::monitorDpi(MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONEAREST));
  RECT r = windowRect(w);
  EXPECT_EQ(r.left, scaleForDpi(10, dpi));
  EXPECT_EQ(r.top, scaleForDpi(10, dpi));
  EXPECT_EQ(r.right - r.left, scaleForDpi(1280, dpi));
  EXPECT_EQ(r.bottom - r.top, scaleForDpi(720, dpi));
  wchar_t title[32] = {};
  GetWindowTextW(w, title, 32);
  EXPECT_EQ(std::wstring(title), L"Орванта");

  HWND view = ViewStandIn::make();
  window.setContent(view);
  EXPECT_EQ(GetParent(view), w);
  RECT client = window.clientArea(), inner{};
  GetClientRect(view, &inner);
  // A client rectangle starts at 0, 0, so comparing the two compares their sizes.
  EXPECT_TRUE(sameRect(client, inner));
  window.show();
  EXPECT_TRUE(IsWindowVisible(w));
}

TEST(WinWindow, FullScreenCoversTheMonitorAndComesBackToTheSamePlace) {
  for (bool maximised : {false, true}) {
    SCOPED_TRACE(maximised ? "maximised" : "normal");
    Win32Window window;
    ASSERT_TRUE(window.create(L"Орванта", {10, 10}, {1280, 720}));
    HWND w = window.handle();
    HWND view = ViewStandIn::make();
    window.setContent(view);
    window.show();
    if (maximised) ShowWindow(w, SW_MAXIMIZE);
    // Taken after the window is shown and perhaps maximised, since this is the state that has to
    // come back.
    RECT before = windowRect(w);
    WINDOWPLACEMENT placementBefore{};
    placementBefore.length = sizeof placementBefore;
    GetWindowPlacement(w, &placementBefore);
    LONG styleBefore = GetWindowLongW(w, GWL_STYLE);

    // The same object must go to both calls: it tells the second one that the window is in full
    // screen and has to return.
    FullscreenState state;
    // Adopting the view and showing the window have already sent sizes. Clearing the count leaves
    // only those caused by the switch.
    ViewStandIn::sizes = 0;
    toggleFullscreen(w, state);
    EXPECT_TRUE(state.isFullscreen);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(w, MONITOR_DEFAULTTOPRIMARY), &info);
    EXPECT_TRUE(sameRect(windowRect(w), info.rcMonitor));
    EXPECT_EQ(GetWindowLongW(w, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);
    RECT client = window.clientArea();
    EXPECT_GE(ViewStandIn::sizes, 1);
    EXPECT_EQ(ViewStandIn::lastSize, MAKELPARAM(client.right, client.bottom));

    toggleFullscreen(w, state);
    EXPECT_FALSE(state.isFullscreen);
    // The placement comes back: normal position and size, and the maximised or normal state.
    WINDOWPLACEMENT now{};
    now.length = sizeof now;
    GetWindowPlacement(w, &now);
    EXPECT_TRUE(sameRect(now.rcNormalPosition, placementBefore.rcNormalPosition));
    EXPECT_EQ(now.showCmd, placementBefore.showCmd);
    // A maximised window is judged by its placement, where rcNormalPosition holds the rectangle it
    // would restore to. The rectangle on screen is compared only for a normal window.
    if (!maximised) {
      EXPECT_TRUE(sameRect(windowRect(w), before));
    }
    EXPECT_EQ(GetWindowLongW(w, GWL_STYLE), styleBefore);
    EXPECT_EQ(bool(IsZoomed(w)), maximised);
    client = window.clientArea();
    EXPECT_EQ(ViewStandIn::lastSize, MAKELPARAM(client.right, client.bottom));
  }
}

// Moved to a monitor of another density, the window takes the rectangle the system suggests and
// the view follows its client area.
TEST(WinWindow, ADpiChangeMovesTheWindowToTheSuggestedRectangle) {
  Win32Window window;
  ASSERT_TRUE(window.create(L"Орванта", {10, 10}, {1280, 720}));
  HWND w = window.handle();
  HWND view = ViewStandIn::make();
  window.setContent(view);
  window.show();
  // 1920 by 1080 is 1280 by 720 at 144 / 96, that is 1.5 times. The odd origin shows that the
  // position is taken from the suggestion too.
  RECT suggested{30, 40, 30 + 1920, 40 + 1080};
  SendMessageW(w, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_TRUE(sameRect(windowRect(w), suggested));
  RECT client = window.clientArea(), inner{};
  GetClientRect(view, &inner);
  EXPECT_TRUE(sameRect(client, inner));
}

TEST(WinWindow, NoWindowNoSwitch) {
  FullscreenState state;
  toggleFullscreen(nullptr, state);
  EXPECT_FALSE(state.isFullscreen);
}

TEST(WinWindow, ClosingEndsTheMessageLoopWithExitCodeZero) {
  Win32Window window;
  ASSERT_TRUE(window.create(L"Орванта", {10, 10}, {320, 200}));
  window.setQuitOnClose(true);
  // Destruction is handled before this call returns, so the handle must already be cleared on the
  // next line.
  DestroyWindow(window.handle());
  EXPECT_EQ(window.handle(), nullptr);
  MSG m{};
  bool quit = false;
  // PeekMessageW hands over WM_QUIT like any other message, whereas GetMessageW would answer with
  // zero. Draining the queue also keeps the quit from reaching a later test on this thread.
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      quit = true;
      EXPECT_EQ(m.wParam, 0u);
    }
  }
  EXPECT_TRUE(quit);
}

}  // namespace
}  // namespace orvanta::host
