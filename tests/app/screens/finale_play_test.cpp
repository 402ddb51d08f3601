// The real program on a virtual X server, started with levels 1-52 completed: the last level runs
// its exit and completion into the finale (a test build of the app opens the level and puts the
// player at the door), the finale scene shows, a nickname typed through xdotool and Enter post the
// total score to a score table on 127.0.0.1, and its rows stand on the board.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/image.h"
#include "tests/support/loopback_script.h"
#include "tests/support/play_fixture.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Json = nlohmann::json;
using orvanta::testing::changedShare;
using orvanta::testing::Program;
using orvanta::testing::slurp;
using orvanta::testing::waitFor;

namespace {

double distinctShare(const orvanta::engine::Image& img) {
  std::set<uint32_t> colours;
  for (int y = 0; y < img.height(); y += 7)
    for (int x = 0; x < img.width(); x += 7) colours.insert(img.pixel(x, y).argb & 0xF0F0F0);
  return double(colours.size());
}

class FinalePlayTest : public orvanta::testing::PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    if (HasFatalFailure()) return;
    // The program's folder: the real host and engine, the test build of the app, the real content.
    const fs::path build = ORVANTA_BUILD_DIR;
    dir = fs::path(home.path()) / "program";
    fs::create_directories(dir / "data");
    fs::copy_file(build / "orvanta_game", dir / "orvanta_game");
    fs::copy_file(build / "libengine.so", dir / "libengine.so");
    fs::copy_file(build / "finale_play" / "app.so", dir / "data" / "app.so");
    fs::create_directory_symlink(build / "data" / "builtin", dir / "data" / "builtin");
    if (fs::exists(build / "data" / "assets.pak"))
      fs::create_symlink(build / "data" / "assets.pak", dir / "data" / "assets.pak");
    // Levels 1-52 completed, with their scores.
    Json progress = {{"completed", Json::array()}, {"scores", Json::object()}, {"nick", ""}, {"playerId", "play-1"}};
    for (int l = 1; l <= 52; ++l) {
      progress["completed"].push_back(l);
      progress["scores"][std::to_string(l)] = 10 + l;
    }
    fs::create_directories(home.dataDir());
    std::ofstream(fs::path(home.dataDir()) / "progress.json") << progress.dump();
  }

  // The score script: answers every post with a fixed table.
  orvanta::testing::LoopbackScript server{
      "/orvanta/orvanta.php",
      R"({"ok":true,"top":[{"rank":1,"nick":"Клеопатра","score":99000},)"
      R"({"rank":2,"nick":"Пётр","score":1234,"me":true},{"rank":3,"nick":"Ганнибал","score":700}],)"
      R"("me":{"rank":2,"nick":"Пётр","score":1234,"me":true},"inTop":true})"};
  fs::path dir;
};

TEST_F(FinalePlayTest, TheLastLevelsCompletionLeadsToTheFinaleWhereTheNicknamePostsTheScore) {
  Program game(dir / "orvanta_game", home.path(), display.name(), {{"ORVANTA_PLAY_SCORE_SERVER", server.base()}});
  std::string win;
  ASSERT_TRUE(waitFor([&] { return !(win = windowId(game.pid())).empty() || !game.running(); }, 60s)) << game.output();
  ASSERT_TRUE(game.running()) << game.output();

  auto said = [&](const std::string& line) { return game.output().find("play: " + line) != std::string::npos; };
  ASSERT_TRUE(waitFor([&] { return said("at exit"); }, 120s)) << game.output();
  ASSERT_TRUE(waitFor([&] { return said("finale"); }, 60s)) << game.output();
  // The completion is stored as the finale opens; the save runs beside the loop, so on a busy
  // machine it may land a moment after the finale's first line.
  Json progress;
  EXPECT_TRUE(waitFor([&] {
    progress = Json::parse(slurp(fs::path(home.dataDir()) / "progress.json"), nullptr, false);
    return progress.is_object() && progress["completed"].size() == 53u;
  }, 10s)) << progress.dump();

  // The fade ends on the scene under the nickname dialog: a picture of many colours.
  std::this_thread::sleep_for(1500ms);
  orvanta::engine::ImageRef asked = shot(win, fs::path(ORVANTA_BUILD_DIR) / "finale_nick.png");
  ASSERT_TRUE(asked);
  EXPECT_GT(distinctShare(*asked), 60) << "the finale looks blank";

  x("xdotool windowfocus --sync " + win);
  x("xdotool type --delay 60 --window " + win + " 'Petr 1'");
  x("xdotool key --window " + win + " Return");
  ASSERT_TRUE(waitFor([&] { return !server.bodies().empty(); }, 30s)) << game.output();
  const Json post = Json::parse(server.bodies()[0], nullptr, false);
  ASSERT_TRUE(post.is_object()) << server.bodies()[0];
  EXPECT_EQ(post["nick"], "Petr 1");
  EXPECT_EQ(post["id"], "play-1");
  int total = 0;
  for (int l = 1; l <= 52; ++l) total += 10 + l;
  EXPECT_EQ(post["score"], total);

  ASSERT_TRUE(waitFor([&] { return said("board Клеопатра|Пётр|Ганнибал|"); }, 30s)) << game.output();
  std::this_thread::sleep_for(500ms);
  orvanta::engine::ImageRef board = shot(win, fs::path(ORVANTA_BUILD_DIR) / "finale_board.png");
  ASSERT_TRUE(board);
  EXPECT_GT(changedShare(*asked, *board, 3), 0.1);  // the dialog gave way to the board and the scene runs
  progress = Json::parse(slurp(fs::path(home.dataDir()) / "progress.json"), nullptr, false);
  EXPECT_EQ(progress["nick"], "Petr 1");
  EXPECT_EQ(progress["scores"].size(), 52u);
  EXPECT_TRUE(game.running()) << game.output();
}

}  // namespace
