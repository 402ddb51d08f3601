// The Linux host's window on a virtual X server: hidden until the app's first frame, its place
// and the stage filling it, and the full-screen switch's round trip under a window manager.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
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
