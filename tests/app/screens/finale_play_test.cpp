// The real program on a virtual X server, started with levels 1-52 completed: the last level runs
// its exit and completion into the finale (a test build of the app opens the level and puts the
// player at the door), the finale scene shows, a nickname typed through xdotool and Enter post the
// total score to a score table on 127.0.0.1, and its rows stand on the board.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/image.h"
#include "tests/support/fixtures.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Json = nlohmann::json;

namespace {

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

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
  Program(const fs::path& program, const std::string& home, const std::string& display, const std::string& server)
      : out_(fs::path(home) / "out.txt") {
    pid_ = fork();
    if (pid_ == 0) {
      setenv("HOME", home.c_str(), 1);
      setenv("DISPLAY", display.c_str(), 1);
      setenv("SDL_VIDEODRIVER", "x11", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      setenv("ORVANTA_PLAY_SCORE_SERVER", server.c_str(), 1);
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
      waitpid(pid_, nullptr, 0);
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

// The score script on 127.0.0.1: records each post, answers with a fixed table.
class ScoreTable {
 public:
  ScoreTable() {
    server_.Post("/orvanta/orvanta.php", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard<std::mutex> lock(mu_);
        posts_.push_back(req.body);
      }
      res.set_content(R"({"ok":true,"top":[{"rank":1,"nick":"Клеопатра","score":99000},)"
                      R"({"rank":2,"nick":"Пётр","score":1234,"me":true},{"rank":3,"nick":"Ганнибал","score":700}],)"
                      R"("me":{"rank":2,"nick":"Пётр","score":1234,"me":true},"inTop":true})",
                      "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~ScoreTable() {
    server_.stop();
    thread_.join();
  }
  std::vector<std::string> posts() {
    std::lock_guard<std::mutex> lock(mu_);
    return posts_;
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mu_;
  std::vector<std::string> posts_;
};

double distinctShare(const orvanta::engine::Image& img) {
  std::set<uint32_t> colours;
  for (int y = 0; y < img.height(); y += 7)
    for (int x = 0; x < img.width(); x += 7) colours.insert(img.pixel(x, y).argb & 0xF0F0F0);
  return double(colours.size());
}

double changedShare(const orvanta::engine::Image& a, const orvanta::engine::Image& b) {
  const int w = std::min(a.width(), b.width()), h = std::min(a.height(), b.height());
  long changed = 0, all = 0;
  for (int y = 0; y < h; y += 3) {
    for (int x = 0; x < w; x += 3) {
      auto p = a.pixel(x, y), q = b.pixel(x, y);
      double d = std::max({std::abs(p.r() - q.r()), std::abs(p.g() - q.g()), std::abs(p.b() - q.b())});
      changed += d > 0.1;
      ++all;
    }
  }
  return all ? double(changed) / all : 0;
}

class FinalePlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int st = 0;
    capture("command -v Xvfb xdotool import", &st);
    ASSERT_EQ(st, 0) << "Xvfb, xdotool and ImageMagick are needed (scripts/deps.sh installs them)";
    ASSERT_FALSE(display.name().empty()) << "the virtual X server did not start";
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

  std::string x(const std::string& args) { return capture("DISPLAY=" + display.name() + " " + args + " 2>/dev/null"); }
  std::string windowId(pid_t pid) {
    std::string id = x("xdotool search --onlyvisible --pid " + std::to_string(pid));
    return id.substr(0, id.find('\n'));
  }
  orvanta::engine::ImageRef shot(const std::string& win, const std::string& keep = "") {
    const fs::path file = fs::path(home.path()) / "shot.png";
    fs::remove(file);
    x("import -window " + win + " png:" + file.string());
    std::string bytes = slurp(file);
    if (bytes.empty()) return nullptr;
    if (!keep.empty()) fs::copy_file(file, fs::path(ORVANTA_BUILD_DIR) / keep, fs::copy_options::overwrite_existing);
    try {
      return orvanta::engine::decodePng(std::vector<uint8_t>(bytes.begin(), bytes.end()), "shot");
    } catch (...) {
      return nullptr;
    }
  }

  orvanta::testing::TempHome home;
  VirtualDisplay display;
  ScoreTable server;
  fs::path dir;
};

TEST_F(FinalePlayTest, TheLastLevelsCompletionLeadsToTheFinaleWhereTheNicknamePostsTheScore) {
  Program game(dir / "orvanta_game", home.path(), display.name(), server.base());
  std::string win;
  ASSERT_TRUE(waitFor([&] { return !(win = windowId(game.pid())).empty() || !game.running(); }, 60s)) << game.output();
  ASSERT_TRUE(game.running()) << game.output();

  auto said = [&](const std::string& line) { return game.output().find("play: " + line) != std::string::npos; };
  ASSERT_TRUE(waitFor([&] { return said("at exit"); }, 120s)) << game.output();
  ASSERT_TRUE(waitFor([&] { return said("finale"); }, 60s)) << game.output();
  // The completion was stored before the finale opened.
  Json progress = Json::parse(slurp(fs::path(home.dataDir()) / "progress.json"), nullptr, false);
  ASSERT_TRUE(progress.is_object());
  EXPECT_EQ(progress["completed"].size(), 53u);

  // The fade ends on the scene under the nickname dialog: a picture of many colours.
  std::this_thread::sleep_for(1500ms);
  orvanta::engine::ImageRef asked = shot(win, "finale_nick.png");
  ASSERT_TRUE(asked);
  EXPECT_GT(distinctShare(*asked), 60) << "the finale looks blank";

  x("xdotool windowfocus --sync " + win);
  x("xdotool type --delay 60 --window " + win + " 'Petr 1'");
  x("xdotool key --window " + win + " Return");
  ASSERT_TRUE(waitFor([&] { return !server.posts().empty(); }, 30s)) << game.output();
  const Json post = Json::parse(server.posts()[0], nullptr, false);
  ASSERT_TRUE(post.is_object()) << server.posts()[0];
  EXPECT_EQ(post["nick"], "Petr 1");
  EXPECT_EQ(post["id"], "play-1");
  int total = 0;
  for (int l = 1; l <= 52; ++l) total += 10 + l;
  EXPECT_EQ(post["score"], total);

  ASSERT_TRUE(waitFor([&] { return said("board Клеопатра|Пётр|Ганнибал|"); }, 30s)) << game.output();
  std::this_thread::sleep_for(500ms);
  orvanta::engine::ImageRef board = shot(win, "finale_board.png");
  ASSERT_TRUE(board);
  EXPECT_GT(changedShare(*asked, *board), 0.1);  // the dialog gave way to the board and the scene runs
  progress = Json::parse(slurp(fs::path(home.dataDir()) / "progress.json"), nullptr, false);
  EXPECT_EQ(progress["nick"], "Petr 1");
  EXPECT_EQ(progress["scores"].size(), 52u);
  EXPECT_TRUE(game.running()) << game.output();
}

}  // namespace
