// The real program, started as a player would: window on SDL's dummy video driver, the app loaded
// from data/app.so, closed by the quit request SDL makes of SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/fixtures.h"

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
  int exitCode = -1;
  std::string output;
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Starts the program with a fresh HOME; when `until` appears in the journal (or the program ends by
// itself), asks it to quit and collects its exit code and output.
ProgramRun start(const fs::path& program, const std::string& home, const std::string& until) {
  fs::path out = fs::path(home) / "out.txt";
  pid_t pid = fork();
  if (pid == 0) {
    setenv("HOME", home.c_str(), 1);
    unsetenv("APPDATA");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    FILE* f = freopen(out.c_str(), "w", stdout);
    (void)f;
    dup2(fileno(stdout), fileno(stderr));
    execl(program.c_str(), program.c_str(), (char*)nullptr);
    _exit(127);
  }
  ProgramRun r;
  int status = 0;
  fs::path journal = fs::path(home) / "orvanta_game" / "crash.log";
  for (int i = 0; i < 600; ++i) {  // up to a minute for a loaded machine
    if (waitpid(pid, &status, WNOHANG) == pid) {
      r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -2;
      r.output = slurp(out);
      return r;
    }
    if (slurp(journal).find(until) != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a few frames
  kill(pid, SIGTERM);
  waitpid(pid, &status, 0);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -2;
  r.output = slurp(out);
  return r;
}

TEST(HostTest, StartsTheAppWithItsBannerAndEndsWithZeroWhenClosed) {
  orvanta::testing::TempHome home;
  ProgramRun r = start(fs::path(ORVANTA_BUILD_DIR) / "orvanta_game", home.path(), "ЗАПУСК");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(slurp(home.dataDir() + "/crash.log").find("══════ ЗАПУСК  v1.0.1"), std::string::npos);
  // Started under its own name, the app binds the full-screen switch.
  EXPECT_EQ(r.output.find("Error loading fullscreen function"), std::string::npos) << r.output;
}

TEST(HostTest, AProgramOfAnotherNameRunsWithoutTheSwitch) {
  orvanta::testing::TempHome home;
  fs::path dir = fs::path(home.path()) / "bin";
  fs::create_directories(dir);
  fs::copy_file(fs::path(ORVANTA_BUILD_DIR) / "orvanta_game", dir / "other_game");
  fs::copy_file(fs::path(ORVANTA_BUILD_DIR) / "libengine.so", dir / "libengine.so");
  fs::create_directory_symlink(fs::path(ORVANTA_BUILD_DIR) / "data", dir / "data");
  ProgramRun r = start(dir / "other_game", home.path(), "ЗАПУСК");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Error loading fullscreen function: "), std::string::npos) << r.output;
}

TEST(HostTest, MissingAppEndsWithOne) {
  orvanta::testing::TempHome home;
  fs::path dir = fs::path(home.path()) / "bin";
  fs::create_directories(dir / "data");
  fs::copy_file(fs::path(ORVANTA_BUILD_DIR) / "orvanta_game", dir / "orvanta_game");
  fs::copy_file(fs::path(ORVANTA_BUILD_DIR) / "libengine.so", dir / "libengine.so");
  ProgramRun r = start(dir / "orvanta_game", home.path(), "never");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_FALSE(fs::exists(home.dataDir() + "/crash.log"));
}

}  // namespace
