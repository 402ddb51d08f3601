#include "app/data/level_progress.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#ifdef __linux__
#include <sys/mount.h>
#include <sys/statvfs.h>
#endif

#include <cerrno>
#include <cstring>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/data/crash_log.h"
#include "app/data/store_file.h"
#include "engine/file_faults.h"
#include "engine/instance_lock.h"
#include "engine/loop.h"
#include "tests/support/fixtures.h"

namespace orvanta {

// One HOME for the whole binary: the stores keep their file paths for the run.
testing::TempHome& storesHome() {
  static testing::TempHome home;
  return home;
}

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

namespace {

using Scores = std::vector<std::pair<int, int>>;

class LevelProgressTest : public testing::LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    storesHome();
    path = LevelProgress::filePath();
    std::filesystem::remove(path);
    std::filesystem::remove(LevelProgress::keptAsidePath());
    reset();
  }
  static void reset() {
    LevelProgress::completed.clear();
    LevelProgress::scores.clear();
    LevelProgress::nick.clear();
    LevelProgress::playerId.clear();
  }
  std::string path;
};

TEST_F(LevelProgressTest, FileIsInTheUserDataFolder) {
  EXPECT_EQ(std::filesystem::path(path), std::filesystem::path(storesHome().dataDir() + "/progress.json"));
}

TEST_F(LevelProgressTest, SaveWritesCompactMembersInFixedOrder) {
  struct Case {
    std::set<int> completed;
    Scores scores;
    std::string nick, playerId, file;
  };
  const std::vector<Case> cases = {
      {{}, {}, "", "", R"({"completed":[],"scores":{},"nick":"","playerId":""})"},
      {{1, 2}, {{1, 30}, {2, 45}}, "", "", R"({"completed":[1,2],"scores":{"1":30,"2":45},"nick":"","playerId":""})"},
      // Scores keep the order in which levels were first stored; completed is ascending.
      {{3, 1, 2}, {{7, 5}, {3, -9}}, "Иван", "0f0e", R"({"completed":[1,2,3],"scores":{"7":5,"3":-9},"nick":"Иван","playerId":"0f0e"})"},
      {{}, {}, "a\"b\\c\n", "", R"({"completed":[],"scores":{},"nick":"a\"b\\c\n","playerId":""})"},
  };
  for (const auto& c : cases) {
    LevelProgress::completed = c.completed;
    LevelProgress::scores = c.scores;
    LevelProgress::nick = c.nick;
    LevelProgress::playerId = c.playerId;
    await(LevelProgress::save());
    EXPECT_EQ(readFile(path), c.file);
  }
}

TEST_F(LevelProgressTest, LoadTakesWhatTheFileGivesUpToTheFirstFault) {
  struct Case {
    const char* name;
    std::optional<std::string> file;  // nullopt: no file
    std::set<int> completed;
    Scores scores;
    std::string nick, playerId;
    bool keptAside;
  };
  const std::vector<Case> cases = {
      {"missing", std::nullopt, {}, {}, "", "", false},
      {"complete", R"({"completed":[1,2],"scores":{"1":30,"2":45},"nick":"Ая","playerId":"id-1"})", {1, 2}, {{1, 30}, {2, 45}}, "Ая", "id-1", false},
      {"any member order", R"({"playerId":"p","nick":"n","scores":{"9":1,"4":2},"completed":[4]})", {4}, {{9, 1}, {4, 2}}, "n", "p", false},
      {"empty", "", {}, {}, "", "", true},
      {"not json", "{\"completed\":[1,", {}, {}, "", "", true},
      {"not an object", "[1,2]", {}, {}, "", "", true},
      {"completed not a list", R"({"completed":"1","nick":"n"})", {}, {}, "", "", true},
      {"completed with text", R"({"completed":[1,"2",3],"scores":{"1":5},"nick":"n","playerId":"p"})", {1}, {}, "", "", true},
      {"completed with a real", R"({"completed":[2.0],"nick":"n"})", {}, {}, "", "", true},
      {"completed out of range", R"({"completed":[1,4294967297],"nick":"n"})", {1}, {}, "", "", true},
      {"bad score members skipped", R"({"completed":[],"scores":{"7":12.9,"x":5,"3":"4","-2":-1.5,"8":1e12,"1 ":1},"nick":" Петя ","playerId":"\tid\n"})", {}, {{7, 12}, {-2, 0}}, "Петя", "id", true},
      {"negative scores raised to zero", R"({"scores":{"1":-2147483648,"2":-5,"3":40}})", {}, {{1, 0}, {2, 0}, {3, 40}}, "", "", false},
      {"scores not an object", R"({"scores":[1],"nick":"n","playerId":"p"})", {}, {}, "n", "p", true},
      {"nick wrong type", R"({"completed":[1,2],"scores":{"1":3},"nick":5,"playerId":"p"})", {1, 2}, {{1, 3}}, "", "", true},
      {"playerId wrong type", R"({"nick":"n","playerId":false})", {}, {}, "n", "", true},
      {"unicode spaces trimmed", "{\"nick\":\"\xC2\xA0\xE3\x80\x80Лёва\xE2\x80\x83\"}", {}, {}, "Лёва", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(path);
    std::filesystem::remove(LevelProgress::keptAsidePath());
    if (c.file) writeFile(path, *c.file);
    reset();
    await(LevelProgress::load());
    EXPECT_EQ(LevelProgress::completed, c.completed);
    EXPECT_EQ(LevelProgress::scores, c.scores);
    EXPECT_EQ(LevelProgress::nick, c.nick);
    EXPECT_EQ(LevelProgress::playerId, c.playerId);

    // The first overwrite keeps a damaged file aside, byte for byte.
    await(LevelProgress::save());
    auto aside = readFile(LevelProgress::keptAsidePath());
    if (c.keptAside)
      EXPECT_EQ(aside, c.file);
    else
      EXPECT_FALSE(aside.has_value());
  }
}

TEST_F(LevelProgressTest, DamagedFileIsKeptAsideOnceOnly) {
  const std::string damaged = R"({"completed":[1,"2",3],"scores":{"1":99},"nick":"n"})";
  writeFile(path, damaged);
  await(LevelProgress::load());
  EXPECT_EQ(readFile(path), damaged);  // loading alone changes nothing on disk

  LevelProgress::setScore(1, 10);
  LevelProgress::markCompleted(2);
  engine::loop().runUntilIdle();
  EXPECT_EQ(readFile(LevelProgress::keptAsidePath()), damaged);
  EXPECT_EQ(readFile(path), R"({"completed":[1,2],"scores":{"1":10},"nick":"","playerId":""})");
}

TEST_F(LevelProgressTest, FailedWriteLeavesTheOldFileWhole) {
  LevelProgress::completed = {1};
  await(LevelProgress::save());
  const auto old = readFile(path);
  ASSERT_TRUE(old);

  // The file system refuses to grow any file past the old file's size, so the new content can
  // only be written partly; a crash half-way through a write looks the same on disk.
  LevelProgress::nick = std::string(200, 'x');
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = old->size() + 8;
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  await(LevelProgress::save());
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(readFile(path), old);
  for (const auto& e : std::filesystem::directory_iterator(storesHome().dataDir()))
    EXPECT_EQ(e.path().filename().string().find(".progress.json"), std::string::npos) << "temporary left";

  // The next save writes the whole state.
  await(LevelProgress::save());
  EXPECT_EQ(readFile(path), R"({"completed":[1],"scores":{},"nick":")" + std::string(200, 'x') + R"(","playerId":""})");
}

// A file larger than a store can be is damage: the defaults stand, it is never read whole, and it
// goes aside (moved, not copied) at the first save; one at the limit is read as usual.
TEST_F(LevelProgressTest, AnOversizedFileIsDamagedAndNotRead) {
  const std::string head = R"({"completed":[1],"nick":")", tail = R"("})";
  auto fileOf = [&](size_t bytes) { return head + std::string(bytes - head.size() - tail.size(), 'x') + tail; };
  struct Case {
    size_t bytes;
    bool taken;
  };
  for (const Case c : {Case{StoreFile::kMaxBytes, true}, Case{StoreFile::kMaxBytes + 1, false},
                       Case{size_t{100} << 20, false}}) {
    SCOPED_TRACE(c.bytes);
    std::filesystem::remove(LevelProgress::keptAsidePath());
    const std::string file = fileOf(c.bytes);
    writeFile(path, file);
    reset();
    await(LevelProgress::load());
    EXPECT_EQ(LevelProgress::completed, c.taken ? std::set<int>{1} : std::set<int>{});
    EXPECT_EQ(LevelProgress::nick.size(), c.taken ? c.bytes - head.size() - tail.size() : 0);
    await(LevelProgress::save());
    EXPECT_EQ(std::filesystem::exists(LevelProgress::keptAsidePath()), !c.taken);
    if (!c.taken) {
      EXPECT_EQ(std::filesystem::file_size(LevelProgress::keptAsidePath()), c.bytes);
    }
  }
  std::filesystem::remove(LevelProgress::keptAsidePath());
}

// Each new damaged file is kept aside without destroying the earlier ones, up to a few of them.
TEST_F(LevelProgressTest, EarlierDamagedOriginalsAreKeptNumbered) {
  const int rounds = StoreFile::kKeptCopies + 2;
  auto damaged = [](int i) { return "{\"completed\": [" + std::to_string(i); };
  for (int i = 1; i <= rounds; ++i) {
    writeFile(path, damaged(i));
    await(LevelProgress::load());
    await(LevelProgress::save());
  }
  const std::string bad = LevelProgress::keptAsidePath();
  for (int n = 0; n < StoreFile::kKeptCopies; ++n) {
    const std::string copy = n == 0 ? bad : bad + "." + std::to_string(n);
    EXPECT_EQ(readFile(copy), damaged(rounds - n)) << copy;
    std::filesystem::remove(copy);
  }
  EXPECT_FALSE(std::filesystem::exists(bad + "." + std::to_string(StoreFile::kKeptCopies)));
}

// Temporaries of saves killed mid-write go at the next load; other files stay.
TEST_F(LevelProgressTest, LoadRemovesStaleTemporaries) {
  const std::string dir = storesHome().dataDir();
  const std::vector<std::string> stale = {dir + "/.progress.json.tmp-Ab12Cd", dir + "/.progress.json.tmp-000000"};
  const std::vector<std::string> kept = {dir + "/.settings.json.tmp-Ab12Cd", dir + "/progress.json.tmp-Ab12Cd",
                                         dir + "/.progress.json.tmp-"};
  for (const auto& f : stale) writeFile(f, "{\"completed\":[");
  for (const auto& f : kept) writeFile(f, "x");
  await(LevelProgress::load());
  for (const auto& f : stale) EXPECT_FALSE(std::filesystem::exists(f)) << f;
  for (const auto& f : kept) {
    EXPECT_TRUE(std::filesystem::exists(f)) << f;
    std::filesystem::remove(f);
  }
}

// A save that fails keeps the screens silent but leaves its reason in the crash journal.
TEST_F(LevelProgressTest, AFailedSaveIsJournaled) {
  std::filesystem::create_directories(path + "/in the way");
  LevelProgress::nick = "n";
  await(LevelProgress::save());
  std::filesystem::remove_all(path);
  const auto journal = readFile(storesHome().dataDir() + "/crash.log");
  ASSERT_TRUE(journal);
  EXPECT_NE(journal->find("не удалось сохранить progress.json: "), std::string::npos) << *journal;
}

TEST_F(LevelProgressTest, OverlappingSavesLandInCallOrder) {
  // Saves pile up on the workers; whichever runs last, the file must end with the newest state.
  for (int round = 0; round < 5; ++round) {
    for (int i = 1; i <= 40; ++i) {
      LevelProgress::setNick(std::string(static_cast<size_t>(i) * 50, 'n'));
      LevelProgress::setScore(i % 7, i);
    }
    const std::string last = "last" + std::to_string(round);
    LevelProgress::setNick(last);
    engine::loop().runUntilIdle();
    auto file = readFile(path);
    ASSERT_TRUE(file);
    ASSERT_NE(file->find("\"nick\":\"" + last + "\""), std::string::npos) << "round " << round;
  }
}

TEST_F(LevelProgressTest, LevelStatesFollowTheHighestCompletedLevel) {
  using S = LevelState;
  const S L = S::locked, U = S::unlocked, C = S::completed;
  struct Case {
    std::set<int> completed;
    std::vector<S> levels1to8;
  };
  const std::vector<Case> cases = {
      {{}, {U, L, L, L, L, L, L, L}},
      {{1, 2, 3}, {C, C, C, U, L, L, L, L}},
      {{5}, {U, L, L, L, C, U, L, L}},  // a hand-edited file
      {{1, 7}, {C, L, L, L, L, L, C, U}},
  };
  for (const auto& c : cases) {
    LevelProgress::completed = c.completed;
    for (int level = 1; level <= 8; ++level) {
      EXPECT_EQ(LevelProgress::stateOf(level), c.levels1to8[level - 1]) << "level " << level;
      EXPECT_EQ(LevelProgress::isUnlocked(level), c.levels1to8[level - 1] != L) << "level " << level;
    }
  }
}

TEST_F(LevelProgressTest, ScoresAndTotals) {
  LevelProgress::setScore(3, 40);
  LevelProgress::setScore(1, 25);
  LevelProgress::setScore(3, 10);  // lower, still replaces
  EXPECT_EQ(LevelProgress::scores, (Scores{{3, 10}, {1, 25}}));
  EXPECT_EQ(LevelProgress::scoreOf(3), 10);
  EXPECT_EQ(LevelProgress::scoreOf(2), 0);
  EXPECT_EQ(LevelProgress::totalScore(), 35);
  EXPECT_EQ(LevelProgress::totalScoreExcept(1), 10);
  EXPECT_EQ(LevelProgress::totalScoreExcept(9), 35);
  engine::loop().runUntilIdle();
  EXPECT_EQ(readFile(path), R"({"completed":[],"scores":{"3":10,"1":25},"nick":"","playerId":""})");

  // Hand-edited huge scores do not overflow the sums.
  LevelProgress::scores = {{1, 2000000000}, {2, 2000000000}};
  EXPECT_EQ(LevelProgress::totalScore(), 2147483647);
}

TEST_F(LevelProgressTest, OperationsSaveOnlyWhenTheyChangeSomething) {
  LevelProgress::markCompleted(4);
  engine::loop().runUntilIdle();
  EXPECT_EQ(readFile(path), R"({"completed":[4],"scores":{},"nick":"","playerId":""})");

  std::filesystem::remove(path);
  LevelProgress::markCompleted(4);
  engine::loop().runUntilIdle();
  EXPECT_FALSE(std::filesystem::exists(path));

  LevelProgress::setNick("  Маша \n");
  engine::loop().runUntilIdle();
  EXPECT_EQ(LevelProgress::nick, "Маша");
  EXPECT_EQ(readFile(path), R"({"completed":[4],"scores":{},"nick":"Маша","playerId":""})");
}

TEST_F(LevelProgressTest, PlayerIdIsMadeOnceAndSaved) {
  const std::string id = LevelProgress::ensurePlayerId();
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"))) << id;
  engine::loop().runUntilIdle();
  EXPECT_EQ(readFile(path), R"({"completed":[],"scores":{},"nick":"","playerId":")" + id + R"("})");

  std::filesystem::remove(path);
  EXPECT_EQ(LevelProgress::ensurePlayerId(), id);
  engine::loop().runUntilIdle();
  EXPECT_FALSE(std::filesystem::exists(path));

  std::set<std::string> ids;
  for (int i = 0; i < 200; ++i) ids.insert(LevelProgress::genGuid());
  EXPECT_EQ(ids.size(), 200u);
}

// A data folder deleted during play is made again by the next save (and the journal's next line).
TEST_F(LevelProgressTest, ADataFolderDeletedDuringPlayIsMadeAgainAtTheNextSave) {
  LevelProgress::completed = {1};
  await(LevelProgress::save());
  std::filesystem::remove_all(storesHome().dataDir());
  LevelProgress::completed = {1, 2};
  await(LevelProgress::save());
  EXPECT_EQ(readFile(path), R"({"completed":[1,2],"scores":{},"nick":"","playerId":""})");
  std::filesystem::remove_all(storesHome().dataDir());
  CrashLog::write("после удаления папки");
  const auto journal = readFile(storesHome().dataDir() + "/crash.log");
  ASSERT_TRUE(journal);
  EXPECT_NE(journal->find("после удаления папки"), std::string::npos);
}

// The progress of a long game with one damaged value (a score no int holds), as the issue saw it.
std::string longGameWithOneDamagedScore() {
  std::string completed, scores;
  for (int level = 1; level <= 52; ++level) {
    completed += (level > 1 ? "," : "") + std::to_string(level);
    scores += (level > 1 ? ",\"" : "\"") + std::to_string(level) + "\":" + (level == 7 ? "-99999999999" : "100");
  }
  return R"({"completed":[)" + completed + R"(],"scores":{)" + scores + R"(},"nick":"Ира","playerId":""})";
}

std::vector<std::string> temporariesIn(const std::string& dir) {
  std::vector<std::string> found;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().rfind(".progress.json.tmp-", 0) == 0) found.push_back(e.path().string());
  return found;
}

// A full disk at any step of the save that keeps a damaged original aside (the temporary's
// creation, its writing or flushing, the second name by link and by copy, the final rename)
// leaves the original where it is, whole: a restart finds the progress, and the next save that
// can be made keeps the original aside and writes the state.
TEST_F(LevelProgressTest, AFullDiskAtAnyStepOfASaveLeavesTheOriginalInPlace) {
  using engine::fs::FileStep;
  struct Case {
    const char* name;
    std::set<FileStep> failing;
    bool keptAside;  // the original already has its .bad name when the save fails
  };
  const std::vector<Case> cases = {
      {"temporary", {FileStep::temporary}, false},
      {"write", {FileStep::write}, false},
      {"flush", {FileStep::flush}, false},
      {"link and copy", {FileStep::link, FileStep::copy}, false},
      {"copy and write, as the full disk did", {FileStep::link, FileStep::copy, FileStep::write}, false},
      {"rename", {FileStep::rename}, true},
      {"every step", {FileStep::temporary, FileStep::write, FileStep::flush, FileStep::link, FileStep::copy,
                      FileStep::rename},
       false},
  };
  const std::string original = longGameWithOneDamagedScore();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(LevelProgress::keptAsidePath());
    writeFile(path, original);
    reset();
    await(LevelProgress::load());
    ASSERT_EQ(LevelProgress::completed.size(), 52u);

    engine::fs::setFileFaultForTests(
        [&](FileStep step, const std::string&) { return c.failing.count(step) ? ENOSPC : 0; });
    LevelProgress::markCompleted(53);  // an exam passed
    engine::loop().runUntilIdle();
    engine::fs::setFileFaultForTests(nullptr);

    EXPECT_EQ(readFile(path), original);
    EXPECT_EQ(temporariesIn(storesHome().dataDir()), std::vector<std::string>{});
    EXPECT_EQ(readFile(LevelProgress::keptAsidePath()), c.keptAside ? std::optional(original) : std::nullopt);

    // A restart still finds the 52 levels.
    reset();
    await(LevelProgress::load());
    EXPECT_EQ(LevelProgress::completed.size(), 52u);

    LevelProgress::markCompleted(53);
    engine::loop().runUntilIdle();
    EXPECT_EQ(readFile(LevelProgress::keptAsidePath()), original);
    reset();
    await(LevelProgress::load());
    EXPECT_EQ(LevelProgress::completed.size(), 53u);
    EXPECT_EQ(LevelProgress::scoreOf(10), 100);
  }
  for (int n = 1; n < StoreFile::kKeptCopies; ++n)
    std::filesystem::remove(LevelProgress::keptAsidePath() + "." + std::to_string(n));
  std::filesystem::remove(LevelProgress::keptAsidePath());
}

#ifdef __linux__  // tmpfs and mounting are Linux's
// The same on a real full file system (a small tmpfs over the data folder), where mounting is
// allowed: with no room at all the save fails and the original stays; with room for the small
// new file but not for a copy of the original, the link keeps it aside and the save succeeds.
TEST_F(LevelProgressTest, ARealFullDiskLeavesTheOriginalInPlace) {
  const std::string dir = storesHome().dataDir();
  engine::releaseDataFolderForTests();  // the mount puts another folder at the path
  if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0) {
    engine::releaseDataFolderForTests();
    GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
  }
  struct Unmount {
    std::string dir;
    ~Unmount() {
      ::umount2(dir.c_str(), MNT_DETACH);
      engine::releaseDataFolderForTests();
    }
  } unmount{dir};
  // A damaged original of 40 kB (cut short) and a filler that takes the rest.
  const std::string original = longGameWithOneDamagedScore().substr(0, 200) + std::string(40000, ' ');
  writeFile(path, original);
  ASSERT_EQ(readFile(path), original);
  auto fill = [&](size_t leaveFree) {
    std::filesystem::remove(dir + "/filler");
    struct statvfs st;
    ASSERT_EQ(::statvfs(dir.c_str(), &st), 0);
    const size_t free = st.f_bavail * st.f_frsize;
    writeFile(dir + "/filler", std::string(free > leaveFree ? free - leaveFree : 0, 'f'));
  };

  fill(0);
  reset();
  await(LevelProgress::load());
  LevelProgress::markCompleted(53);
  engine::loop().runUntilIdle();
  EXPECT_EQ(readFile(path), original);
  EXPECT_EQ(temporariesIn(dir), std::vector<std::string>{});

  fill(8192);
  LevelProgress::markCompleted(54);
  engine::loop().runUntilIdle();
  EXPECT_EQ(readFile(LevelProgress::keptAsidePath()), original);
  reset();
  await(LevelProgress::load());
  EXPECT_TRUE(LevelProgress::completed.count(54));
}
#endif


}  // namespace
}  // namespace orvanta
