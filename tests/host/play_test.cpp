// The real program on a virtual X server, played as a player would: the menu's map button, the
// first level's node on the chapter map, and the Right arrow held down in the level. Input goes
// through xdotool and the window is read back with ImageMagick's import.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "app/screens/map_screen.h"
#include "engine/image.h"
#include "tests/support/fixtures.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Output of a shell command (its exit status in `status`).
std::string capture(const std::string& cmd, int* status = nullptr) {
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

bool waitFor(const std::function<bool()>& pred, std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (pred()) return true;
    std::this_thread::sleep_for(100ms);
  }
  return pred();
}

// A virtual X server on a free display, stopped with the test.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      freopen("/dev/null", "w", stderr);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-dpi", "96", "-nolisten",
             "tcp", (char*)nullptr);
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

class Program {
 public:
  Program(const fs::path& program, const std::string& home, const std::string& display) : out_(fs::path(home) / "out.txt") {
    pid_ = fork();
    if (pid_ == 0) {
      setenv("HOME", home.c_str(), 1);
      setenv("DISPLAY", display.c_str(), 1);
      setenv("SDL_VIDEODRIVER", "x11", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      FILE* f = freopen(out_.c_str(), "w", stdout);
      (void)f;
      dup2(fileno(stdout), fileno(stderr));
      execl(program.c_str(), program.c_str(), (char*)nullptr);
      _exit(127);
    }
  }
  ~Program() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
  }
  bool running() {
    int status = 0;
    return pid_ > 0 && waitpid(pid_, &status, WNOHANG) == 0;
  }
  std::string output() const { return slurp(out_); }
  pid_t pid() const { return pid_; }

 private:
  fs::path out_;
  pid_t pid_ = -1;
};

class PlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int st = 0;
    capture("command -v Xvfb xdotool import", &st);
    ASSERT_EQ(st, 0) << "Xvfb, xdotool and ImageMagick are needed (scripts/deps.sh installs them)";
    ASSERT_FALSE(display.name().empty()) << "the virtual X server did not start";
  }

  std::string x(const std::string& args) { return capture("DISPLAY=" + display.name() + " " + args + " 2>/dev/null"); }

  // The program's shown window (found by its process: xdotool's name match misses Cyrillic titles).
  std::string windowId(pid_t pid) {
    std::string id = x("xdotool search --onlyvisible --pid " + std::to_string(pid));
    return id.substr(0, id.find('\n'));
  }

  orvanta::engine::ImageRef shot(const std::string& win) {
    const fs::path file = fs::path(home.path()) / "shot.png";
    fs::remove(file);
    x("import -window " + win + " png:" + file.string());
    std::string bytes = slurp(file);
    if (bytes.empty()) return nullptr;
    try {
      return orvanta::engine::decodePng(std::vector<uint8_t>(bytes.begin(), bytes.end()), "shot");
    } catch (...) {
      return nullptr;
    }
  }

  void click(const std::string& win, double px, double py) {
    x("xdotool mousemove --window " + win + " " + std::to_string(std::lround(px)) + " " + std::to_string(std::lround(py)));
    std::this_thread::sleep_for(200ms);
    x("xdotool click --window " + win + " 1");
  }

  orvanta::testing::TempHome home;
  VirtualDisplay display;
};

bool nearBlack(orvanta::engine::Color c) { return c.r() < 0.06 && c.g() < 0.06 && c.b() < 0.06; }

// Share of pixels in the lower part of two shots whose colour differs clearly.
double changedShare(const orvanta::engine::Image& a, const orvanta::engine::Image& b) {
  const int w = std::min(a.width(), b.width()), h = std::min(a.height(), b.height());
  long changed = 0, all = 0;
  for (int y = h * 2 / 5; y < h; y += 2) {
    for (int x = 0; x < w; x += 2) {
      auto p = a.pixel(x, y), q = b.pixel(x, y);
      double d = std::max({std::abs(p.r() - q.r()), std::abs(p.g() - q.g()), std::abs(p.b() - q.b())});
      changed += d > 0.1;
      ++all;
    }
  }
  return all ? double(changed) / all : 0;
}

TEST_F(PlayTest, MenuThenMapThenLevelOneWhereThePlayerWalks) {
  Program game(fs::path(ORVANTA_BUILD_DIR) / "orvanta_game", home.path(), display.name());
  std::string win;
  ASSERT_TRUE(waitFor([&] { return !(win = windowId(game.pid())).empty() || !game.running(); }, 60s)) << game.output();
  ASSERT_TRUE(game.running()) << game.output();
  x("xdotool windowfocus --sync " + win);

  // The menu has drawn (its picture is not black) once the window shows.
  orvanta::engine::ImageRef menu;
  ASSERT_TRUE(waitFor([&] { return (menu = shot(win)) && !nearBlack(menu->pixel(640, 200)); }, 30s)) << game.output();
  const double w = menu->width(), h = menu->height();

  // The map button of the menu.
  click(win, (545 + 591 / 2.0) * w / 1672, (574 + 107 / 2.0) * h / 941);
  orvanta::engine::ImageRef map;
  ASSERT_TRUE(waitFor([&] { return (map = shot(win)) && changedShare(*menu, *map) > 0.3; }, 30s)) << game.output();
  std::this_thread::sleep_for(600ms);  // the fade ends
  ASSERT_TRUE(map = shot(win));

  // The first level's node: its fraction of the map picture, below the top bar.
  const auto& fractions = orvanta::map_screen::kNodeFractions();
  const double t = std::min(w / 1391, 1.0);
  const double nodeX = fractions[0].first * w, nodeY = 64 * t + fractions[0].second * w * 1131 / 1391;
  click(win, nodeX, nodeY);

  // The level: its loading veil (black, often too short to catch) lifts and the scene settles,
  // two shots in a row alike and unlike the map.
  orvanta::engine::ImageRef scene, previous;
  ASSERT_TRUE(waitFor([&] {
    previous = scene;
    scene = shot(win);
    return previous && scene && changedShare(*map, *scene) > 0.3 && !nearBlack(scene->pixel(int(w / 2), int(h / 3))) &&
           changedShare(*previous, *scene) < 0.2;
  }, 90s)) << "the level did not show\n" << game.output();

  // Standing still changes little; walking right moves the player and the world.
  x("xdotool windowfocus --sync " + win);
  auto before = shot(win);
  std::this_thread::sleep_for(500ms);
  auto idle = shot(win);
  x("xdotool keydown --window " + win + " Right");
  std::this_thread::sleep_for(3000ms);
  x("xdotool keyup --window " + win + " Right");
  std::this_thread::sleep_for(300ms);
  auto walked = shot(win);
  ASSERT_TRUE(before && idle && walked);
  const double still = changedShare(*before, *idle), moved = changedShare(*before, *walked);
  std::printf("changed while standing %.4f, while walking %.4f\n", still, moved);
  EXPECT_GT(moved, 2 * still) << "still " << still << ", moved " << moved;
  EXPECT_GT(moved - still, 0.015) << "still " << still << ", moved " << moved;
  EXPECT_TRUE(game.running()) << game.output();
}

}  // namespace
