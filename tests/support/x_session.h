// The real program on an X display, for the play tests and the start-up benchmark: a virtual X
// server, the program started with its own HOME, the places a player clicks, and xdotool and
// ImageMagick's import driving and reading its window. No test framework here, so that the
// benchmarks can use it too.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/screens/map_screen.h"
#include "engine/geometry.h"
#include "engine/image.h"

namespace orvanta::testing {

inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Output of a shell command (its exit status in `status`).
inline std::string capture(const std::string& cmd, int* status = nullptr) {
  std::string out;
  FILE* f = popen(cmd.c_str(), "r");
  if (!f) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  int st = pclose(f);
  if (status) *status = st;
  return out;
}

// Polls `pred` until it holds or `limit` has passed; its last answer.
inline bool waitFor(const std::function<bool()>& pred, std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return pred();
}

// Starts `program` with HOME set (APPDATA unset) and the given variables; stdout and stderr go to
// `output` when it is named. The caller ends it with stopProgram. Everything is prepared before
// the fork: the caller has threads, so the child may only make calls that take no locks.
inline pid_t launchProgram(const std::string& program, const std::string& home,
                           const std::vector<std::pair<std::string, std::string>>& env = {},
                           const std::string& output = "") {
  std::vector<std::pair<std::string, std::string>> set{{"HOME", home}};
  set.insert(set.end(), env.begin(), env.end());
  std::vector<std::string> entries;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    bool replaced = name == "APPDATA";
    for (const auto& kv : set) replaced = replaced || kv.first == name;
    if (!replaced) entries.push_back(entry);
  }
  for (const auto& [name, value] : set) entries.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (std::string& e : entries) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string path = program;
  char* argv[] = {path.data(), nullptr};
  const int out = output.empty() ? -1 : open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);

  pid_t pid = fork();
  if (pid == 0) {
    if (out >= 0) {
      dup2(out, STDOUT_FILENO);
      dup2(out, STDERR_FILENO);
    }
    execve(path.c_str(), argv, envp.data());
    _exit(127);
  }
  if (out >= 0) close(out);
  return pid;
}

// Asks the program to end; one that has not ended two seconds later is killed.
inline void stopProgram(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 100 && waitpid(pid, &status, WNOHANG) == 0; ++i) usleep(20'000);
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
}

// Where a player clicks in a w x h window: the menu's map button, and the first level's node on
// the chapter map (its fraction of the map picture, below the map's top bar).
inline engine::Point menuMapButton(double w, double h) {
  return {(545 + 591 / 2.0) * w / 1672, (574 + 107 / 2.0) * h / 941};
}
inline engine::Point firstLevelNode(double w) {
  const auto& fractions = map_screen::kNodeFractions();
  const double t = std::min(w / 1391, 1.0);
  return {fractions[0].first * w, 64 * t + fractions[0].second * w * 1131 / 1391};
}

// Share of sampled pixels (every `step`th, from `fromHeight` of the height down) whose colour
// differs clearly between two shots.
inline double changedShare(const engine::Image& a, const engine::Image& b, int step, double fromHeight = 0) {
  const int w = std::min(a.width(), b.width()), h = std::min(a.height(), b.height());
  long changed = 0, all = 0;
  for (int y = int(h * fromHeight); y < h; y += step) {
    for (int x = 0; x < w; x += step) {
      auto p = a.pixel(x, y), q = b.pixel(x, y);
      double d = std::max({std::abs(p.r() - q.r()), std::abs(p.g() - q.g()), std::abs(p.b() - q.b())});
      changed += d > 0.1;
      ++all;
    }
  }
  return all ? double(changed) / all : 0;
}

// A virtual X server on a free display, stopped with the object, and the tools that drive it.
class VirtualDisplay {
 public:
  // screen: "WIDTHxHEIGHTxDEPTH"; dpi: what the server reports for its screen.
  explicit VirtualDisplay(const std::string& screen = "1600x1000x24", int dpi = 96) {
    const std::string dots = std::to_string(dpi);
    int fds[2];
    if (pipe(fds) != 0) return;
    // Prepared before the fork, as in launchProgram.
    const std::string fd = std::to_string(fds[1]);
    const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      if (quiet >= 0) dup2(quiet, STDERR_FILENO);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-dpi", dots.c_str(),
             "-nolisten", "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    if (quiet >= 0) close(quiet);
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (wm_ > 0) {
      kill(wm_, SIGTERM);
      waitpid(wm_, nullptr, 0);
    }
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // Empty when the server did not start.
  const std::string& name() const { return name_; }
  // Whether Xvfb, xdotool and ImageMagick's import are installed.
  static bool toolsPresent() {
    int status = 0;
    capture("command -v Xvfb xdotool import", &status);
    return status == 0;
  }

  // Starts a window manager (openbox) on the display, as a desktop has one: full screen and
  // maximised windows are its business. False when it is missing or did not come up.
  bool startWindowManager() {
    if (wm_ > 0 || name_.empty()) return wm_ > 0;
    wm_ = fork();
    if (wm_ == 0) {
      setenv("DISPLAY", name_.c_str(), 1);
      FILE* f = freopen("/dev/null", "w", stderr);
      (void)f;
      execlp("openbox", "openbox", static_cast<char*>(nullptr));
      _exit(127);
    }
    // Up once it has taken the root window's manager selection.
    return waitFor([&] { return run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos; },
                   std::chrono::seconds(20));
  }

  // A window's outer rectangle on the screen (x, y, width, height), from xwininfo; all -1 when
  // the window is gone.
  std::array<int, 4> rectOf(const std::string& win) const {
    std::array<int, 4> r{-1, -1, -1, -1};
    const std::string info = run("xwininfo -id " + win);
    const char* keys[] = {"Absolute upper-left X:", "Absolute upper-left Y:", "Width:", "Height:"};
    for (int i = 0; i < 4; ++i) {
      const size_t at = info.find(keys[i]);
      if (at != std::string::npos) r[size_t(i)] = std::atoi(info.c_str() + at + std::strlen(keys[i]));
    }
    return r;
  }

  // A command run against this display; its output.
  std::string run(const std::string& args) const { return capture("DISPLAY=" + name_ + " " + args + " 2>/dev/null"); }
  // The program's shown window (found by its process: xdotool's name match misses Cyrillic titles).
  std::string windowOf(pid_t pid) const {
    std::string id = run("xdotool search --onlyvisible --pid " + std::to_string(pid));
    return id.substr(0, id.find('\n'));
  }
  // The window's picture through `file`, which is also copied to `keep` when that is named.
  engine::ImageRef shot(const std::string& win, const std::filesystem::path& file,
                        const std::filesystem::path& keep = {}) const {
    std::filesystem::remove(file);
    run("import -window " + win + " png:" + file.string());
    std::string bytes = slurp(file);
    if (bytes.empty()) return nullptr;
    if (!keep.empty()) std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
    try {
      return engine::decodePng(std::vector<uint8_t>(bytes.begin(), bytes.end()), "shot");
    } catch (...) {
      return nullptr;
    }
  }
  void click(const std::string& win, engine::Point at) const {
    run("xdotool mousemove --window " + win + " " + std::to_string(std::lround(at.x)) + " " +
        std::to_string(std::lround(at.y)));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    run("xdotool click --window " + win + " 1");
  }

 private:
  pid_t pid_ = -1;
  pid_t wm_ = -1;
  std::string name_;
};

// The program on a display, with its output in <home>/out.txt; stopped with the object.
class Program {
 public:
  Program(const std::filesystem::path& program, const std::string& home, const std::string& display,
          std::vector<std::pair<std::string, std::string>> env = {})
      : out_(std::filesystem::path(home) / "out.txt") {
    env.insert(env.begin(), {{"DISPLAY", display}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}});
    pid_ = launchProgram(program.string(), home, env, out_.string());
  }
  ~Program() { stopProgram(pid_); }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool running() {
    int status = 0;
    return pid_ > 0 && waitpid(pid_, &status, WNOHANG) == 0;
  }
  std::string output() const { return slurp(out_); }
  pid_t pid() const { return pid_; }

 private:
  std::filesystem::path out_;
  pid_t pid_ = -1;
};

}  // namespace orvanta::testing
