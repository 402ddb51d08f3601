// Saves of progress and settings killed at hundreds of random moments, and saves whose writes fail
// part-way: the files always load to a whole version, the last one or the one before, never to the
// defaults.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "app/data/audio_settings.h"
#include "app/data/level_progress.h"
#include "tests/support/fixtures.h"

namespace orvanta {
namespace {

const std::string kWriter = std::string(ORVANTA_BUILD_DIR) + "/tests/orvanta_store_writer";

// Starts the writer; returns its pid after it said "ready", or -1.
pid_t startWriter(long long versions = -1, rlim_t fileSizeLimit = RLIM_INFINITY) {
  int out[2];
  if (pipe(out) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    if (fileSizeLimit != RLIM_INFINITY) {
      signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing the writer
      rlimit r{fileSizeLimit, fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &r);
    }
    const std::string n = std::to_string(versions);
    execl(kWriter.c_str(), kWriter.c_str(), n.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  char buf[16] = {};
  ssize_t got = read(out[0], buf, sizeof buf - 1);
  close(out[0]);
  if (got <= 0 || std::string(buf).rfind("ready", 0) != 0) {
    if (pid > 0) waitpid(pid, nullptr, 0);
    return -1;
  }
  return pid;
}

// One HOME for the whole suite: the stores keep their file paths for the life of the process.
orvanta::testing::TempHome& killHome() {
  static orvanta::testing::TempHome home;
  return home;
}

class KillSafeSavesTest : public orvanta::testing::LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    killHome();
    std::filesystem::remove(LevelProgress::filePath());
    std::filesystem::remove(AudioSettings::filePath());
  }
  // The version both files load to, after checking each holds one whole version.
  struct Loaded {
    long long progress = -1;
    long long settings = -1;
  };
  Loaded load() {
    LevelProgress::scores.clear();
    LevelProgress::nick.clear();
    AudioSettings::musicVolume = AudioSettings::sfxVolume = AudioSettings::voiceVolume = -1;
    await(LevelProgress::load());
    await(AudioSettings::load());
    Loaded l;
    const int v = LevelProgress::scoreOf(1);
    if (LevelProgress::scoreOf(2) == v && LevelProgress::nick == "v" + std::to_string(v)) l.progress = v;
    const double m = AudioSettings::musicVolume;
    if (m >= 0 && AudioSettings::sfxVolume == m && AudioSettings::voiceVolume == m) l.settings = std::lround(m * 1000);
    return l;
  }
};

// The sanitizer build kills fewer writers: each of its starts takes long enough that most kills land
// before a write, and the normal build covers the moments.
#ifndef ORVANTA_KILL_MOMENTS
#define ORVANTA_KILL_MOMENTS 200
#endif

TEST_F(KillSafeSavesTest, KilledMidSaveTheFilesHoldTheLastOrThePreviousVersion) {
  std::mt19937 random(20261217);
  long long last = 0;
  for (int kill = 0; kill < ORVANTA_KILL_MOMENTS; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    pid_t pid = startWriter();
    ASSERT_GT(pid, 0) << "the writer did not start";
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 15'000));
    ::kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);

    const Loaded now = load();
    ASSERT_GE(now.progress, 1) << "progress lost its content";
    ASSERT_GE(now.settings, 0) << "settings lost their content";
    EXPECT_GE(now.progress, last) << "an older version came back";
    // Settings are saved right after progress, so they are the same version or one behind.
    EXPECT_TRUE(now.settings == now.progress % 1000 || now.settings == (now.progress - 1) % 1000)
        << "progress " << now.progress << ", settings " << now.settings;
    last = now.progress;
  }
}

TEST_F(KillSafeSavesTest, AWriteThatFailsPartWayKeepsTheOldFile) {
  pid_t first = startWriter(1);
  ASSERT_GT(first, 0);
  waitpid(first, nullptr, 0);
  const Loaded before = load();
  ASSERT_EQ(before.progress, 1);

  // Every file write stops after 16 bytes, as on a full disk.
  pid_t failing = startWriter(3, 16);
  if (failing > 0) waitpid(failing, nullptr, 0);
  const Loaded after = load();
  EXPECT_EQ(after.progress, 1);
  EXPECT_EQ(after.settings, 1);
}

}  // namespace
}  // namespace orvanta
