// The real program on a virtual X server, played as a player would: the menu's map button, the
// first level's node on the chapter map, and the Right arrow held down in the level. Input goes
// through xdotool and the window is read back with ImageMagick's import.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/image.h"
#include "tests/support/play_fixture.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using orvanta::testing::Program;
using orvanta::testing::waitFor;

namespace {

using PlayTest = orvanta::testing::PlayFixture;

// Share of pixels in the lower part of two shots whose colour differs clearly.
double lowerChange(const orvanta::engine::Image& a, const orvanta::engine::Image& b) {
  return orvanta::testing::changedShare(a, b, 2, 0.4);
}

bool nearBlack(orvanta::engine::Color c) { return c.r() < 0.06 && c.g() < 0.06 && c.b() < 0.06; }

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
  display.click(win, orvanta::testing::menuMapButton(w, h));
  orvanta::engine::ImageRef map;
  ASSERT_TRUE(waitFor([&] { return (map = shot(win)) && lowerChange(*menu, *map) > 0.3; }, 30s)) << game.output();
  std::this_thread::sleep_for(600ms);  // the fade ends
  ASSERT_TRUE(map = shot(win));

  // The first level's node on the chapter map.
  display.click(win, orvanta::testing::firstLevelNode(w));

  // The level: its loading veil (black, often too short to catch) lifts and the scene settles,
  // two shots in a row alike and unlike the map.
  orvanta::engine::ImageRef scene, previous;
  ASSERT_TRUE(waitFor([&] {
    previous = scene;
    scene = shot(win);
    return previous && scene && lowerChange(*map, *scene) > 0.3 && !nearBlack(scene->pixel(int(w / 2), int(h / 3))) &&
           lowerChange(*previous, *scene) < 0.2;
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
  const double still = lowerChange(*before, *idle), moved = lowerChange(*before, *walked);
  std::printf("changed while standing %.4f, while walking %.4f\n", still, moved);
  EXPECT_GT(moved, 2 * still) << "still " << still << ", moved " << moved;
  EXPECT_GT(moved - still, 0.015) << "still " << still << ", moved " << moved;
  EXPECT_TRUE(game.running()) << game.output();
}

}  // namespace
