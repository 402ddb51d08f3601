// The real program, started as a player would: window on SDL's dummy video driver, the app loaded
// from data/app.so, closed by the quit request SDL makes of SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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

// Starts the program with HOME at `home`, its output going to `out`, with the given arguments.
pid_t launch(const fs::path& program, const std::string& home, const fs::path& out,
             const std::vector<std::string>& args = {}) {
  pid_t pid = fork();
  if (pid == 0) {
    setenv("HOME", home.c_str(), 1);
    unsetenv("APPDATA");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    FILE* f = freopen(out.c_str(), "w", stdout);
    (void)f;
    dup2(fileno(stdout), fileno(stderr));
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

// Starts the program with a fresh HOME; when `until` appears in the journal (or in `watched`), or
// the program ends by itself, asks it to quit and collects its exit code and output.
ProgramRun start(const fs::path& program, const std::string& home, const std::string& until,
                 const std::vector<std::string>& args = {}, const fs::path& watched = {}) {
  fs::path out = fs::path(home) / "out.txt";
  pid_t pid = launch(program, home, out, args);
  ProgramRun r;
  int status = 0;
  fs::path journal = watched.empty() ? fs::path(home) / "orvanta_game" / "crash.log" : watched;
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
  // Waits for the line itself: on a loaded machine the app may bind the switch well after its banner.
  ProgramRun r = start(dir / "other_game", home.path(), "Error loading fullscreen function: ", {},
                       fs::path(home.path()) / "out.txt");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Error loading fullscreen function: "), std::string::npos) << r.output;
}

TEST(HostTest, TheArgumentsReachTheAppsEntryAsGiven) {
  orvanta::testing::TempHome home;
  fs::path dir = fs::path(home.path()) / "bin";
  fs::create_directories(dir / "data");
  fs::copy_file(fs::path(ORVANTA_BUILD_DIR) / "orvanta_game", dir / "orvanta_game");
  fs::copy_file(fs::path(ORVANTA_BUILD_DIR) / "libengine.so", dir / "libengine.so");
  fs::copy_file(fs::path(ORVANTA_BUILD_DIR) / "probe" / "data" / "app.so", dir / "data" / "app.so");
  struct Case {
    std::vector<std::string> args;
    std::string written;
  };
  const Case cases[] = {
      {{}, "0\n"},
      {{"Привет, мир", "", "ёж «ели»"}, "3\n[Привет, мир]\n[]\n[ёж «ели»]\n"},
  };
  for (const Case& c : cases) {
    fs::remove(dir / "data" / "args.txt");
    start(dir / "orvanta_game", home.path(), "\n", c.args, dir / "data" / "args.txt");
    EXPECT_EQ(slurp(dir / "data" / "args.txt"), c.written);
  }
}

// A second start on the same user data folder says so in Russian and leaves, touching no file of
// the first copy; once the first has ended, a start takes the folder again.
TEST(HostTest, ASecondCopyOnTheSameDataFolderLeavesItsFilesAlone) {
  orvanta::testing::TempHome home;
  const fs::path program = fs::path(ORVANTA_BUILD_DIR) / "orvanta_game";
  const fs::path journal = fs::path(home.dataDir()) / "crash.log";
  pid_t first = launch(program, home.path(), fs::path(home.path()) / "first.txt");
  for (int i = 0; i < 600 && slurp(journal).find("ЗАПУСК") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const std::string journalBefore = slurp(journal);
  ASSERT_NE(journalBefore.find("ЗАПУСК"), std::string::npos);

  const fs::path out = fs::path(home.path()) / "second.txt";
  pid_t second = launch(program, home.path(), out);
  int status = 0;
  waitpid(second, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << slurp(out);
  EXPECT_NE(slurp(out).find("Игра «Орванта» уже запущена."), std::string::npos) << slurp(out);
  EXPECT_EQ(slurp(journal).rfind(journalBefore, 0), 0u) << "the first copy's journal was moved";
  EXPECT_FALSE(fs::exists(fs::path(home.dataDir()) / "crash_prev.log"));

  kill(first, SIGTERM);
  waitpid(first, &status, 0);
  fs::remove(journal);  // so that the next run's own banner is waited for
  ProgramRun again = start(program, home.path(), "ЗАПУСК");
  EXPECT_EQ(again.exitCode, 0) << again.output;
  EXPECT_NE(slurp(journal).find("ЗАПУСК"), std::string::npos);
}

// A data folder that cannot be had (a file in its place, so it can be neither made nor locked) is
// never written: the program says why, as it says a second copy runs, and ends with 1.
TEST(HostTest, ADataFolderThatCannotBeHeldIsNeverWritten) {
  orvanta::testing::TempHome home;
  const fs::path program = fs::path(ORVANTA_BUILD_DIR) / "orvanta_game";
  {
    std::ofstream(home.dataDir()) << "a file where the folder belongs";
  }
  const fs::path out = fs::path(home.path()) / "out.txt";
  pid_t pid = launch(program, home.path(), out);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << slurp(out);
  EXPECT_NE(slurp(out).find("Игра «Орванта» не может занять папку своих сохранений"), std::string::npos) << slurp(out);
  EXPECT_EQ(slurp(home.dataDir()), "a file where the folder belongs");
}

// A native crash of the running game (here a bus error sent from outside, as a replaced app file
// would raise one) ends the process by that signal and leaves its record with a stack in the
// journal; the next start keeps that journal as the previous run's, the one it offers to send.
TEST(HostTest, ANativeCrashIsRecordedInTheJournalTheNextStartOffers) {
  orvanta::testing::TempHome home;
  const fs::path program = fs::path(ORVANTA_BUILD_DIR) / "orvanta_game";
  const fs::path journal = fs::path(home.dataDir()) / "crash.log";
  pid_t game = launch(program, home.path(), fs::path(home.path()) / "crashed.txt");
  for (int i = 0; i < 600 && slurp(journal).find("ЗАПУСК") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_NE(slurp(journal).find("ЗАПУСК"), std::string::npos);
  kill(game, SIGBUS);
  int status = 0;
  waitpid(game, &status, 0);
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer's own handler runs after the record and ends the process with its exit code.
  EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0)) << status;
#else
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGBUS) << status;
#endif
  const std::string crashed = slurp(journal);
  EXPECT_NE(crashed.find("СБОЙ [signal]: SIGBUS"), std::string::npos) << crashed;
  EXPECT_NE(crashed.find("\n    "), std::string::npos) << "no stack\n" << crashed;

  // Waits for the old journal to be moved aside (the journal itself already holds a banner).
  const fs::path previous = fs::path(home.dataDir()) / "crash_prev.log";
  ProgramRun next = start(program, home.path(), "ЗАПУСК", {}, previous);
  EXPECT_EQ(next.exitCode, 0) << next.output;
  EXPECT_EQ(slurp(previous), crashed);
}

// A missing app and a damaged one (cut short anywhere, zeroed, not a library) take the same clear
// failure: a message and exit code 1, never a bus error, and no journal is started.
TEST(HostTest, MissingOrDamagedAppEndsWithOne) {
  const std::string app = slurp(fs::path(ORVANTA_BUILD_DIR) / "data" / "app.so");
  ASSERT_GT(app.size(), 4096u);
  struct Case {
    const char* name;
    std::optional<std::string> bytes;  // none: no app file at all
  };
  const std::vector<Case> cases = {
      {"missing", std::nullopt},
      {"header only", app.substr(0, 64)},
      {"first page", app.substr(0, 4096)},
      {"half", app.substr(0, app.size() / 2)},
      {"one byte short", app.substr(0, app.size() - 1)},
      {"zeroed", std::string(app.size(), '\0')},
      {"text", "not a library\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    orvanta::testing::TempHome home;
    fs::path dir = fs::path(home.path()) / "bin";
    fs::create_directories(dir / "data");
    fs::copy_file(fs::path(ORVANTA_BUILD_DIR) / "orvanta_game", dir / "orvanta_game");
    fs::copy_file(fs::path(ORVANTA_BUILD_DIR) / "libengine.so", dir / "libengine.so");
    if (c.bytes) std::ofstream(dir / "data" / "app.so", std::ios::binary) << *c.bytes;
    ProgramRun r = start(dir / "orvanta_game", home.path(), "never");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("Failed to create view controller"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(home.dataDir() + "/crash.log"));
  }
}

// Library search paths are relative to the program: a copy without its engine library beside it
// does not start on the build folder's.
TEST(HostTest, ACopiedProgramWithoutItsEngineLibraryFails) {
  orvanta::testing::TempHome home;
  fs::path dir = fs::path(home.path()) / "bin";
  fs::create_directories(dir);
  fs::copy_file(fs::path(ORVANTA_BUILD_DIR) / "orvanta_game", dir / "orvanta_game");
  fs::create_directory_symlink(fs::path(ORVANTA_BUILD_DIR) / "data", dir / "data");
  ProgramRun r = start(dir / "orvanta_game", home.path(), "ЗАПУСК");
  EXPECT_EQ(r.exitCode, 127) << r.output;
  EXPECT_NE(r.output.find("libengine.so"), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(home.dataDir() + "/crash.log"));
}

}  // namespace
