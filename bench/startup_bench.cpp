// Time from launch to the first shown frame: the game's window mapped and showing a painted picture
// (not a black one) beside a bare SDL window made the same way,
// measured alternately in one run on the X display named by DISPLAY (e.g. under Xvfb, without a
// window manager). Each program runs with a fresh temporary HOME after one unmeasured warm-up.
// Then a level's opening in the real program: from the click on the first level's node of the
// chapter map to the shown scene (the loading veil lifted), with the window at 1280 x 720 and
// resized to 3840 x 2160 (the X screen must be at least that large for the second).
//
// Last, the share of one core the game takes at 1920 x 1080 left alone on its menu (its glow
// pulsing) and on the chapter map.
//
//   startup_bench [runs]      (default 7)
//   startup_bench idle        (only the shares of a core left alone)
// Before Xlib, whose macros (None, Status, ...) would break the game's headers.
#include "tests/support/x_session.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using orvanta::testing::firstLevelNode;
using orvanta::testing::launchProgram;
using orvanta::testing::menuMapButton;
using orvanta::testing::stopProgram;
using Clock = std::chrono::steady_clock;

// True when the window shows more than black: a painted frame, not only a cleared one.
bool showsPicture(Display* dpy, Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(dpy, w, &a) || a.map_state != IsViewable || a.width < 8 || a.height < 8) return false;
  XImage* img = XGetImage(dpy, w, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
  if (!img) return false;
  bool painted = false;
  for (int y = 4; y < a.height && !painted; y += a.height / 16)
    for (int x = 4; x < a.width && !painted; x += a.width / 16) painted = (XGetPixel(img, x, y) & 0xFFFFFF) != 0;
  XDestroyImage(img);
  return painted;
}

// Starts `program` and returns the milliseconds until a new top-level window is mapped and shows a
// painted picture, or -1.
double timeToFirstMap(Display* dpy, const std::string& program, const std::string& home) {
  XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
  XSync(dpy, True);  // drops what came before the launch
  const auto t0 = Clock::now();
  const pid_t pid = launchProgram(program, home);
  double ms = -1;
  Window mapped = None;
  const int fd = ConnectionNumber(dpy);
  while (ms < 0 && Clock::now() - t0 < std::chrono::seconds(30)) {
    while (XPending(dpy)) {
      XEvent e;
      XNextEvent(dpy, &e);
      if (e.type == MapNotify && mapped == None) mapped = e.xmap.window;
    }
    if (mapped != None && showsPicture(dpy, mapped)) {
      ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      break;
    }
    fd_set set;
    FD_ZERO(&set);
    FD_SET(fd, &set);
    timeval tv{0, mapped == None ? 20'000 : 2'000};
    select(fd + 1, &set, nullptr, nullptr, &tv);
  }
  stopProgram(pid);
  return ms;
}

// A coarse grid of the window's pixels (0xRRGGBB each).
std::vector<unsigned long> grid(Display* dpy, Window w) {
  std::vector<unsigned long> g;
  XWindowAttributes a;
  if (!XGetWindowAttributes(dpy, w, &a) || a.width < 32 || a.height < 32) return g;
  XImage* img = XGetImage(dpy, w, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
  if (!img) return g;
  for (int j = 1; j < 24; ++j)
    for (int i = 1; i < 24; ++i) g.push_back(XGetPixel(img, a.width * i / 24, a.height * j / 24) & 0xFFFFFF);
  XDestroyImage(img);
  return g;
}

// Share of the grid that is neither black nor the old picture dimmed by one factor: a fade from the
// map into the black veil only dims the map, the level's scene changes the picture.
double sceneShare(const std::vector<unsigned long>& old, const std::vector<unsigned long>& now) {
  if (old.size() != now.size() || old.empty()) return 0;
  auto ch = [](unsigned long p, int k) { return double((p >> (8 * k)) & 0xFF); };
  double num = 0, den = 0;
  for (size_t i = 0; i < old.size(); ++i)
    for (int k = 0; k < 3; ++k) {
      num += ch(old[i], k) * ch(now[i], k);
      den += ch(old[i], k) * ch(old[i], k);
    }
  const double f = den > 0 ? num / den : 0;
  int differs = 0;
  for (size_t i = 0; i < old.size(); ++i) {
    double off = 0, bright = 0;
    for (int k = 0; k < 3; ++k) {
      off = std::max(off, std::abs(ch(now[i], k) - f * ch(old[i], k)));
      bright = std::max(bright, ch(now[i], k));
    }
    differs += off > 40 && bright > 24;
  }
  return double(differs) / double(old.size());
}

void xdo(const std::string& args) {
  const std::string cmd = "xdotool " + args + " >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", cmd.c_str());
}

// Starts the game, sizes its window, opens the chapter map and clicks the first level's node.
// Returns the milliseconds from the click to the level's scene shown, or -1.
double timeToLevel(Display* dpy, const std::string& program, const std::string& home, int width, int height) {
  XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
  XSync(dpy, True);
  const pid_t pid = launchProgram(program, home);
  const auto start = Clock::now();
  Window win = None;
  while (Clock::now() - start < std::chrono::seconds(30)) {
    while (XPending(dpy)) {
      XEvent e;
      XNextEvent(dpy, &e);
      if (e.type == MapNotify && win == None) win = e.xmap.window;
    }
    if (win != None && showsPicture(dpy, win)) break;
    usleep(20'000);
  }
  double ms = -1;
  if (win != None) {
    XMoveResizeWindow(dpy, win, 0, 0, unsigned(width), unsigned(height));
    XSync(dpy, False);
    usleep(1'500'000);  // the menu laid out again at the new size
    const std::string id = std::to_string(win);
    const double w = width, h = height;
    // The menu's map button, then the chapter map's first node (below the map's top bar), once the
    // map has replaced the menu and its fade has ended.
    const auto menu = grid(dpy, win);
    const orvanta::engine::Point button = menuMapButton(w, h);
    xdo("mousemove --window " + id + " " + std::to_string(int(button.x)) + " " + std::to_string(int(button.y)) +
        " click 1");
    for (int i = 0; i < 300 && sceneShare(menu, grid(dpy, win)) < 0.3; ++i) usleep(20'000);
    usleep(1'500'000);
    const auto map = grid(dpy, win);
    const orvanta::engine::Point node = firstLevelNode(w);
    xdo("mousemove --window " + id + " " + std::to_string(int(node.x)) + " " + std::to_string(int(node.y)));
    const auto t0 = Clock::now();
    xdo("click --window " + id + " 1");
    while (Clock::now() - t0 < std::chrono::seconds(60)) {
      if (sceneShare(map, grid(dpy, win)) > 0.3) {
        ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        break;
      }
      usleep(2'000);
    }
  }
  stopProgram(pid);
  return ms;
}

// CPU seconds (user and system) the process has used so far, from /proc.
double cpuSeconds(pid_t pid) {
  FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
  if (!f) return -1;
  char buf[1024] = {};
  const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  buf[n] = 0;
  // Fields after the command's closing parenthesis: state is the 3rd, utime the 14th, stime the 15th.
  const char* p = std::strrchr(buf, ')');
  if (!p) return -1;
  unsigned long utime = 0, stime = 0;
  if (std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) != 2) return -1;
  return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// The game left alone at width x height on its menu, or on the chapter map when `onMap`: the share
// of one core it takes (CPU time per wall second over `seconds`), or -1.
double idleShare(Display* dpy, const std::string& program, const std::string& home, int width, int height,
                 int seconds, bool onMap) {
  XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
  XSync(dpy, True);
  const pid_t pid = launchProgram(program, home);
  const auto start = Clock::now();
  Window win = None;
  while (Clock::now() - start < std::chrono::seconds(30)) {
    while (XPending(dpy)) {
      XEvent e;
      XNextEvent(dpy, &e);
      if (e.type == MapNotify && win == None) win = e.xmap.window;
    }
    if (win != None && showsPicture(dpy, win)) break;
    usleep(20'000);
  }
  double share = -1;
  if (win != None) {
    XMoveResizeWindow(dpy, win, 0, 0, unsigned(width), unsigned(height));
    XSync(dpy, False);
    usleep(2'000'000);  // laid out again, the menu's opening animations over
    if (onMap) {
      const auto menu = grid(dpy, win);
      const orvanta::engine::Point button = menuMapButton(width, height);
      xdo("mousemove --window " + std::to_string(win) + " " + std::to_string(int(button.x)) + " " +
          std::to_string(int(button.y)) + " click 1");
      for (int i = 0; i < 300 && sceneShare(menu, grid(dpy, win)) < 0.3; ++i) usleep(20'000);
      // The pointer leaves the window so that no hover lingers; the fade is over.
      xdo("mousemove 0 " + std::to_string(height + 50));
      usleep(2'000'000);
    }
    const double c0 = cpuSeconds(pid);
    const auto t0 = Clock::now();
    usleep(useconds_t(seconds) * 1'000'000);
    const double c1 = cpuSeconds(pid);
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    if (c0 >= 0 && c1 >= 0) share = (c1 - c0) / wall;
  }
  stopProgram(pid);
  return share;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const bool idleOnly = argc > 1 && std::string(argv[1]) == "idle";
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) {
    std::fprintf(stderr, "no X display (set DISPLAY, e.g. run under xvfb-run)\n");
    return 2;
  }
  const std::string game = std::string(ORVANTA_BUILD_DIR) + "/orvanta_game";
  const std::string bare = std::string(ORVANTA_BUILD_DIR) + "/bench/bare_window";
  char tmpl[] = "/tmp/orvanta-startup-XXXXXX";
  const std::string home = mkdtemp(tmpl);

  const Screen* screen = DefaultScreenOfDisplay(dpy);
  if (!idleOnly) {
    timeToFirstMap(dpy, bare, home);  // warm-up: libraries into the page cache, data folder made
    timeToFirstMap(dpy, game, home);
    std::vector<double> bareMs, gameMs;
    for (int i = 0; i < runs; ++i) {
      bareMs.push_back(timeToFirstMap(dpy, bare, home));
      gameMs.push_back(timeToFirstMap(dpy, game, home));
    }
    const double b = median(bareMs), g = median(gameMs);
    std::printf("launch to first shown frame (median of %d): bare SDL window %.0f ms, game menu %.0f ms, "
                "the game's own share %.0f ms\n", runs, b, g, g - b);

    for (auto [w, h] : {std::pair{1280, 720}, std::pair{3840, 2160}}) {
      if (screen->width < w || screen->height < h) {
        std::printf("level 1 at %dx%d: the X screen is %dx%d, too small\n", w, h, screen->width, screen->height);
        continue;
      }
      std::vector<double> levelMs;
      for (int i = 0; i < std::max(1, runs / 2); ++i) {
        double ms = -1;
        for (int attempt = 0; attempt < 3 && ms < 0; ++attempt) ms = timeToLevel(dpy, game, home, w, h);
        if (ms >= 0) levelMs.push_back(ms);
      }
      std::printf("click on level 1's node to its shown scene at %dx%d (median of %zu): %.0f ms\n", w, h,
                  levelMs.size(), median(levelMs));
    }
  }
  if (screen->width >= 1920 && screen->height >= 1080) {
    const double menu = idleShare(dpy, game, home, 1920, 1080, 5, false);
    std::printf("idle menu at 1920x1080 (its glow pulsing): %.1f %% of one core\n", menu * 100);
    const double map = idleShare(dpy, game, home, 1920, 1080, 5, true);
    std::printf("idle chapter map at 1920x1080: %.1f %% of one core\n", map * 100);
  }
  std::filesystem::remove_all(home);
  XCloseDisplay(dpy);
  return 0;
}
