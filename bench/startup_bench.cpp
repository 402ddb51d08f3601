// Time from launch to the first shown frame: the game's window mapped and showing a painted picture
// (not a black one) beside a bare SDL window made the same way,
// measured alternately in one run on the X display named by DISPLAY (e.g. under Xvfb, without a
// window manager). Each program runs with a fresh temporary HOME after one unmeasured warm-up.
//
//   startup_bench [runs]      (default 7)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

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
  pid_t pid = fork();
  if (pid == 0) {
    setenv("HOME", home.c_str(), 1);
    unsetenv("APPDATA");
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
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
  kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 100 && waitpid(pid, &status, WNOHANG) == 0; ++i) usleep(20'000);
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  return ms;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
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
  std::filesystem::remove_all(home);
  XCloseDisplay(dpy);
  return 0;
}
