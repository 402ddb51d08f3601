// The Linux host's window on a virtual X server: hidden until the app's first frame, its place
// and the stage filling it, and the full-screen switch's round trip under a window manager.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/fixtures.h"
#include "tests/support/x_session.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace orvanta::testing {
namespace {

const fs::path kProgram = fs::path(ORVANTA_BUILD_DIR) / "orvanta_game";

bool tools() { return VirtualDisplay::toolsPresent() && capture("command -v xwininfo xprop openbox") != ""; }

// Any window of the process, shown or not.
std::string anyWindowOf(const VirtualDisplay& d, pid_t pid) {
  std::string id = d.run("xdotool search --pid " + std::to_string(pid));
  return id.substr(0, id.find('\n'));
}

// A slow app entry keeps the window off the screen: it appears only once a frame is drawn.
TEST(HostWindowTest, TheWindowStaysHiddenUntilTheFirstFrame) {
  ASSERT_TRUE(tools()) << "Xvfb, xdotool, x11-utils and openbox are needed (scripts/deps.sh installs them)";
  TempHome home;
  VirtualDisplay display;
  ASSERT_FALSE(display.name().empty());
  const fs::path dir = fs::path(home.path()) / "bin";
  fs::create_directories(dir / "data");
  fs::copy_file(kProgram, dir / "orvanta_game");
  fs::copy_file(fs::path(ORVANTA_BUILD_DIR) / "libengine.so", dir / "libengine.so");
  fs::copy_file(fs::path(ORVANTA_BUILD_DIR) / "probe" / "data" / "app.so", dir / "data" / "app.so");
  fs::copy(fs::path(ORVANTA_BUILD_DIR) / "data" / "builtin", dir / "data" / "builtin", fs::copy_options::recursive);

  Program game(dir / "orvanta_game", home.path(), display.name(), {{"ORVANTA_PROBE_HOLD_MS", "3000"}});
  // The entry has started (and now holds): the window exists but is not shown.
  ASSERT_TRUE(waitFor([&] { return fs::exists(dir / "data" / "args.txt"); }, 60s)) << game.output();
  ASSERT_TRUE(waitFor([&] { return !anyWindowOf(display, game.pid()).empty(); }, 5s)) << game.output();
  EXPECT_EQ(display.windowOf(game.pid()), "") << "shown before the app's entry returned";
  EXPECT_TRUE(waitFor([&] { return !display.windowOf(game.pid()).empty(); }, 60s))
      << "never shown after the first frame\n"
      << game.output();
}

// The window takes its design place and size (the scale for the display's density is decided by
// firstWindowBox, tested with the engine: SDL reads no density from a virtual X server), and the
// stage fills it: the menu is drawn across the whole window.
TEST(HostWindowTest, TheWindowTakesItsPlaceAndTheStageFillsIt) {
  ASSERT_TRUE(tools());
  TempHome home;
  VirtualDisplay display("2560x1600x24");
  ASSERT_FALSE(display.name().empty());
  Program game(kProgram, home.path(), display.name());
  std::string win;
  ASSERT_TRUE(waitFor([&] { return !(win = display.windowOf(game.pid())).empty(); }, 120s))
      << (game.running() ? "running, " : "ended, ") << "output: " << game.output();
  const std::array<int, 4> rect{10, 10, 1280, 720};
  EXPECT_EQ(display.rectOf(win), rect);
  std::this_thread::sleep_for(3s);  // the menu's fade-in
  engine::ImageRef picture = display.shot(win, fs::path(home.path()) / "shot.png");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), rect[2]);
  // The menu's picture reaches the window's far corner.
  int lit = 0;
  for (int y = rect[3] * 3 / 4; y < rect[3]; y += 8)
    for (int x = rect[2] * 3 / 4; x < rect[2]; x += 8) {
      const auto p = picture->pixel(x, y);
      lit += p.r() + p.g() + p.b() > 0.15;
    }
  EXPECT_GT(lit, 100) << "the lower right quarter is dark";
}

// A shown window titled «Орванта» (found in the window tree: SDL's message box on X11 belongs to
// a child process and carries no process id).
std::string shownWindowTitledOrvanta(const VirtualDisplay& d) {
  const std::string tree = d.run("xwininfo -root -tree");
  for (size_t at = tree.find("\"Орванта\""); at != std::string::npos; at = tree.find("\"Орванта\"", at + 1)) {
    const size_t lineStart = tree.rfind('\n', at) + 1;
    const size_t idStart = tree.find("0x", lineStart);
    const std::string id = tree.substr(idStart, tree.find(' ', idStart) - idStart);
    if (d.run("xwininfo -id " + id).find("IsViewable") != std::string::npos) return id;
  }
  return "";
}

// A start-up failure (here no app file) is told in a message box on a display, which fits a small
// screen and which the player closes; with ORVANTA_NO_MESSAGE_BOX set it goes to stderr only.
// Either way the exit code is 1.
TEST(HostWindowTest, AStartUpFailureIsShownInAMessageBox) {
  ASSERT_TRUE(tools());
  TempHome home;
  VirtualDisplay display("640x400x24");
  ASSERT_FALSE(display.name().empty());
  ASSERT_TRUE(display.startWindowManager()) << "openbox did not start";
  const fs::path dir = fs::path(home.path()) / "bin";
  fs::create_directories(dir / "data");
  fs::copy_file(kProgram, dir / "orvanta_game");
  fs::copy_file(fs::path(ORVANTA_BUILD_DIR) / "libengine.so", dir / "libengine.so");
  const std::vector<std::pair<std::string, std::string>> x11{
      {"DISPLAY", display.name()}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}};
  const fs::path out = fs::path(home.path()) / "out.txt";
  auto ended = [](pid_t pid) {
    siginfo_t info{};
    return waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
  };
  auto exitCode = [&](pid_t pid) {
    if (!ended(pid)) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  pid_t shown = launchProgram((dir / "orvanta_game").string(), home.path(), x11, out.string());
  std::string box;
  EXPECT_TRUE(waitFor([&] { return !(box = shownWindowTitledOrvanta(display)).empty(); }, 60s))
      << "no message box; output: " << slurp(out);
  EXPECT_FALSE(ended(shown)) << "ended without waiting for the player";
  if (!box.empty()) {
    const std::array<int, 4> r = display.rectOf(box);
    EXPECT_LE(r[2], 640) << "wider than the screen";
    display.run("xdotool windowactivate --sync " + box);
    display.run("xdotool key Return");
  }
  EXPECT_TRUE(waitFor([&] { return ended(shown); }, 20s)) << "the message box did not close";
  EXPECT_EQ(exitCode(shown), 1);
  EXPECT_NE(slurp(out).find("Failed to create view controller"), std::string::npos) << slurp(out);

  auto quiet = x11;
  quiet.emplace_back("ORVANTA_NO_MESSAGE_BOX", "1");
  pid_t silent = launchProgram((dir / "orvanta_game").string(), home.path(), quiet, out.string());
  EXPECT_TRUE(waitFor([&] { return ended(silent); }, 60s)) << "waited for a message box";
  EXPECT_EQ(exitCode(silent), 1);
  EXPECT_NE(slurp(out).find("Failed to create view controller"), std::string::npos) << slurp(out);
}

// The window manager's frame: left, right, top, bottom (all -1 while the window has none yet).
std::array<int, 4> frameExtentsOf(const VirtualDisplay& d, const std::string& win) {
  std::array<int, 4> e{-1, -1, -1, -1};
  const std::string line = d.run("xprop -id " + win + " _NET_FRAME_EXTENTS");
  const size_t at = line.find('=');
  if (at == std::string::npos) return e;
  std::sscanf(line.c_str() + at + 1, "%d , %d , %d , %d", &e[0], &e[1], &e[2], &e[3]);
  return e;
}

// On a small screen under a window manager the whole window, title bar included, is on the
// screen: the game area sits below the title bar and its bottom rows (the author line) show.
TEST(HostWindowTest, OnASmallScreenTheWindowFitsWithItsTitleBar) {
  ASSERT_TRUE(tools());
  TempHome home;
  VirtualDisplay display("640x400x24");
  ASSERT_FALSE(display.name().empty());
  ASSERT_TRUE(display.startWindowManager()) << "openbox did not start";
  Program game(kProgram, home.path(), display.name());
  std::string win;
  ASSERT_TRUE(waitFor([&] { return !(win = display.windowOf(game.pid())).empty(); }, 120s))
      << (game.running() ? "running, " : "ended, ") << "output: " << game.output();
  std::array<int, 4> frame{}, rect{};
  auto onScreen = [&] {
    frame = frameExtentsOf(display, win);
    rect = display.rectOf(win);
    return frame[2] > 0 && rect[0] - frame[0] >= 0 && rect[1] - frame[2] >= 0 &&
           rect[0] + rect[2] + frame[1] <= 640 && rect[1] + rect[3] + frame[3] <= 400;
  };
  EXPECT_TRUE(waitFor(onScreen, 20s)) << "window at " << rect[0] << "," << rect[1] << " " << rect[2] << "x"
                                      << rect[3] << ", frame " << frame[0] << " " << frame[1] << " " << frame[2]
                                      << " " << frame[3];
  // As large as the screen leaves room for.
  EXPECT_EQ(rect[2] + frame[0] + frame[1], 640);
  EXPECT_EQ(rect[3] + frame[2] + frame[3], 400);
  EXPECT_TRUE(game.running()) << game.output();
}

// Under a window manager the switch covers the screen and comes back to the same place and size.
TEST(HostWindowTest, FullScreenCoversTheScreenAndComesBackToTheSamePlace) {
  ASSERT_TRUE(tools());
  TempHome home;
  VirtualDisplay display("1920x1200x24");
  ASSERT_FALSE(display.name().empty());
  ASSERT_TRUE(display.startWindowManager()) << "openbox did not start";
  Program game(kProgram, home.path(), display.name());
  std::string win;
  ASSERT_TRUE(waitFor([&] { return !(win = display.windowOf(game.pid())).empty(); }, 120s))
      << (game.running() ? "running, " : "ended, ") << "output: " << game.output();
  std::this_thread::sleep_for(2s);  // the window manager's framing and the menu's first frames
  const std::array<int, 4> framed = display.rectOf(win);
  EXPECT_EQ(framed[2], 1280);
  EXPECT_EQ(framed[3], 720);

  const std::array<int, 4> screen{0, 0, 1920, 1200};
  auto pressEscape = [&] {
    display.run("xdotool windowactivate --sync " + win);
    display.run("xdotool key --clearmodifiers Escape");
  };
  pressEscape();
  EXPECT_TRUE(waitFor([&] { return display.rectOf(win) == screen; }, 20s))
      << "full screen at " << display.rectOf(win)[0] << "," << display.rectOf(win)[1] << " "
      << display.rectOf(win)[2] << "x" << display.rectOf(win)[3];
  pressEscape();
  EXPECT_TRUE(waitFor([&] { return display.rectOf(win) == framed; }, 20s))
      << "back at " << display.rectOf(win)[0] << "," << display.rectOf(win)[1] << " " << display.rectOf(win)[2]
      << "x" << display.rectOf(win)[3];
  EXPECT_TRUE(game.running()) << game.output();
}

}  // namespace
}  // namespace orvanta::testing
