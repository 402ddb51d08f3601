/*
 * Drives CrashLog through its static calls and checks the exact bytes it leaves in crash.log and
 * crash_prev.log, or the text that read() returns. Tests put the two files into a known state with
 * writeFile, call the journal, then read the result back through the fixture's helpers. Time comes
 * from the fixture's clock, so expected entries open with kStamp and the repeat filter is
 * exercised by moving the clock, not by waiting. CrashLog keeps state between calls, so cases that
 * share an error text reset it first. Sizes are counted in two ways: file limits in bytes, the
 * kept tail in UTF-16 units.
 */
#include "app/data/crash_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/data/level_progress.h"
#include "app/data/platform_env.h"
#include "engine/assets.h"
#include "engine/platform.h"
#include "tests/support/crash_log_fixture.h"

namespace orvanta {
namespace {

namespace stdfs = std::filesystem;

// Binary mode keeps the bytes exactly as given, malformed ones included. The stream is a
// temporary, so it is flushed and closed when the statement ends and the next CrashLog call sees
// the whole file.
void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

using testing::readWholeFile;
using testing::utf16Units;
const std::string& kStamp = testing::kCrashStamp;

class CrashLogTest : public testing::CrashLogFixture {
 protected:
  void SetUp() override {
    CrashLogFixture::SetUp();
    // Tests write straight into this folder, and an ofstream does not create missing folders, so
    // it has to exist before the first writeFile.
    std::filesystem::create_directories(home.dataDir());
  }
  std::string journal() { return readWholeFile(home.dataDir() + "/crash.log"); }
  std::string journalPath() { return home.dataDir() + "/crash.log"; }
  std::string prevPath() { return home.dataDir() + "/crash_prev.log"; }
  // Counts entries by the first four characters of the stamp, its year, so it still works after
  // the clock has moved by seconds. After the first hit a line break must come before the year,
  // which keeps a year inside a message from counting. An empty journal gives 0.
  size_t entryCount() {
    size_t n = 0;
    std::string j = journal();
    for (size_t p = j.find(kStamp.substr(0, 4)); p != std::string::npos; p = j.find("\n" + kStamp.substr(0, 4), p + 1)) ++n;
    return n;
  }
};

// Every line ends in a line break, the last one too, so numberedLines(40) also checks that the
// final break is not taken for a 41st line.
std::string numberedLines(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += "#" + std::to_string(i) + " frame\n";
  return s;
}

// The journal's form of the same lines: the break comes before each line, so the result can be
// appended directly to a head and needs the entry's own final break.
std::string indented(int from, int to) {
  std::string s;
  for (int i = from; i <= to; ++i) s += "\n    #" + std::to_string(i) + " frame";
  return s;
}

TEST_F(CrashLogTest, RecordWritesTheHeadAndUpTo40StackLines) {
  struct Case {
    const char* name;
    std::optional<std::string> stack;
    std::string expectedText;
  };
  // The stack is cut after 40 lines and the rest is only counted: 45 lines give 40 plus a note of
  // 5. In the last case the end " \n \t\n" is dropped, leaving "a\n\nb", whose empty middle line
  // is still indented and so becomes four spaces.
  const Case cases[] = {
      {"no stack", std::nullopt, "СБОЙ [zone]: boom"},
      {"40 lines, no count", numberedLines(40), "СБОЙ [zone]: boom" + indented(1, 40)},
      {"41 lines", numberedLines(41), "СБОЙ [zone]: boom" + indented(1, 40) + "\n    … ещё 1 строк стека"},
      {"45 lines", numberedLines(45), "СБОЙ [zone]: boom" + indented(1, 40) + "\n    … ещё 5 строк стека"},
      {"trailing white space dropped, inner empty line kept", std::string("a\n\nb \n \t\n"),
       "СБОЙ [zone]: boom\n    a\n    \n    b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one head and the clock stands still, so the repeat filter would swallow
    // every case after the first if its memory carried over.
    CrashLog::resetForTests();
    std::filesystem::remove(journalPath());
    CrashLog::record("boom", c.stack, "zone");
    EXPECT_EQ(journal(), kStamp + "  " + c.expectedText + "\n");
  }
}

TEST_F(CrashLogTest, TheStampIsLocalTime) {
  // In POSIX notation the sign is reversed: MSK-3 lies three hours east of UTC, so the expected
  // 11:00:00 is 08:00:00 UTC. The zone has no summer time rule.
  setenv("TZ", "MSK-3", 1);
  // Makes the C library take up the changed TZ; localtime_r is not required to look at the
  // variable by itself.
  tzset();
  CrashLog::write("x");
  EXPECT_EQ(journal(), "2027-01-15 11:00:00  x\n");
}

TEST_F(CrashLogTest, TheSameErrorWithinTwoWholeSecondsIsJournaledOnce) {
  struct Step {
    // Counted from the previous step, not from the start of the case.
    double afterMs;
    const char* error;
    const char* source;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    size_t entries;
  };
  // The age is cut to whole seconds before the comparison, so 1999 ms counts as 1 and is dropped
  // while 2000 ms counts as 2 and is written. Only the latest head is remembered: e, f, e within
  // 200 ms gives three entries. In the last case the repeat at 1500 ms is dropped without
  // restarting the window, so the one at 3000 ms is 3 s after the written entry and goes in.
  const Case cases[] = {
      {"1.5 s apart", {{0, "e", "zone"}, {1500, "e", "zone"}}, 1},
      {"2.5 s apart", {{0, "e", "zone"}, {2500, "e", "zone"}}, 2},
      {"1.999 s truncates to 1", {{0, "e", "zone"}, {1999, "e", "zone"}}, 1},
      {"exactly 2 s", {{0, "e", "zone"}, {2000, "e", "zone"}}, 2},
      {"a different error in between", {{0, "e", "zone"}, {100, "f", "zone"}, {100, "e", "zone"}}, 3},
      {"another source is another head", {{0, "e", "zone"}, {100, "e", "platform"}}, 2},
      {"the window counts from the last entry written", {{0, "e", "zone"}, {1500, "e", "zone"}, {1500, "e", "zone"}}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CrashLog::resetForTests();
    std::filesystem::remove(journalPath());
    for (const auto& s : c.steps) {
      // The clock is not set back between cases; only the gaps inside a case matter, because the
      // filter is reset above.
      clock->advanceMs(s.afterMs);
      CrashLog::record(s.error, std::nullopt, s.source);
    }
    EXPECT_EQ(entryCount(), c.entries) << journal();
  }
}

// The stacks differ but the heads match 500 ms apart, so the second entry is dropped whole and its
// stack "two" is lost.
TEST_F(CrashLogTest, TheFilterComparesTheHeadOnly) {
  CrashLog::record("e", std::string("one"), "zone");
  clock->advanceMs(500);
  CrashLog::record("e", std::string("two"), "zone");
  EXPECT_EQ(journal(), kStamp + "  СБОЙ [zone]: e\n    one\n");
}

TEST_F(CrashLogTest, FrameworkErrorsNameTheirContextOrTheLibrary) {
  // The context wins when there is one, so "widgets" does not appear; the second error has an
  // empty context and falls back to the library. The two heads differ, so the filter lets both
  // through at the same instant.
  CrashLog::recordFrameworkError({"layout failed", std::string("at build"), "while building MenuScreen", "widgets"});
  CrashLog::recordFrameworkError({"tap failed", std::nullopt, "", "gestures library"});
  EXPECT_EQ(journal(), kStamp + "  СБОЙ [ui/while building MenuScreen]: layout failed\n    at build\n" + kStamp +
                           "  СБОЙ [ui/gestures library]: tap failed\n");
}

// Mostly Cyrillic lines of varied length, a few with characters outside the basic plane.
std::string journalOfBytes(size_t bytes) {
  std::string s;
  // Runs until the text is at least the wanted size; the resize then shortens it to bytes - 1 and
  // the closing line break brings it to exactly bytes.
  for (int i = 0; s.size() < bytes; ++i) {
    s += "2027-01-01 00:00:00  СБОЙ [zone]: ошибка номер " + std::to_string(i);
    // This character takes four bytes in UTF-8 and two UTF-16 units, while a Cyrillic letter takes
    // two bytes and one unit, so a trim that mixed up the two measures would keep a different
    // tail.
    if (i % 7 == 0) s += " 😀";
    s += std::string(i % 5, '!') + "\n";
  }
  // Pad the last line so the file has exactly the wanted size.
  s.resize(bytes - 1, 'x');
  return s + "\n";
}

TEST_F(CrashLogTest, TrimStartsAboveTheLimit) {
  // The limit is inclusive: a file of 65536 bytes stays whole and one more byte triggers the trim.
  // The size that counts is the one before the new entry is appended, since 65536 plus the entry
  // is already above the limit.
  for (size_t size : {size_t{65536}, size_t{65537}}) {
    SCOPED_TRACE(size);
    const std::string old = journalOfBytes(size);
    writeFile(journalPath(), old);
    CrashLog::write("новая запись");
    const std::string now = journal();
    const std::string entry = kStamp + "  новая запись\n";
    // The size comparison comes first because substr would throw if the journal were shorter than
    // the entry.
    ASSERT_TRUE(now.size() > entry.size() && now.substr(now.size() - entry.size()) == entry);
    const std::string before = now.substr(0, now.size() - entry.size());
    if (size == 65536) {
      EXPECT_TRUE(before == old) << "trimmed at the limit";
      continue;
    }
    const std::string marker = kStamp + "  [начало журнала обрезано]\n";
    ASSERT_TRUE(before.rfind(marker, 0) == 0) << "no trim marker";
    const std::string kept = before.substr(marker.size());
    // The last 49152 characters, from the first line that starts inside them.
    ASSERT_GE(old.size(), kept.size());
    EXPECT_TRUE(old.substr(old.size() - kept.size()) == kept) << "not the end of the old journal";
    ASSERT_LT(kept.size(), old.size());
    // The byte before the kept part is a line break, so the kept part starts with a whole line.
    EXPECT_EQ(old[old.size() - kept.size() - 1], '\n');
    // The break before the first kept line is counted too: a line is kept only if that break also
    // lies inside the window.
    EXPECT_LE(utf16Units("\n" + kept), 49152u);
    // Position size - kept - 1 holds the break just before the kept part, so the search starts one
    // byte earlier and finds the break before the last dropped line. Counted from there the text
    // exceeds 49152 units, which proves that no further line would have fitted.
    const size_t prevLineStart = old.rfind('\n', old.size() - kept.size() - 2);
    // Its line break before it lay outside the last 49152 characters.
    ASSERT_NE(prevLineStart, std::string::npos);
    EXPECT_GT(utf16Units(old.substr(prevLineStart)), 49152u);
  }
}

TEST_F(CrashLogTest, TrimNeverSplitsACharacterAndSurvivesMalformedBytes) {
  struct Case {
    const char* name;
    std::string old;
    // Empty means that the result is checked by its properties instead of against a fixed text.
    std::string kept;
  };
  std::string emoji;
  // 25000 pairs plus "b" are 50001 units, so 849 have to go: 424 whole pairs and half of the
  // 425th. Dropping that pair as well leaves 24575 pairs and "b", 49151 units.
  for (int i = 0; i < 25000; ++i) emoji += "😀";
  std::string tail24575;
  for (int i = 0; i < 24575; ++i) tail24575 += "😀";
  std::string badLines;
  // 0xff never occurs in UTF-8, and 0xd0 starts a two-byte character that the following space
  // breaks off.
  for (int i = 0; badLines.size() < 70000; ++i) badLines += "строка \xff\xd0 " + std::to_string(i) + "\n";
  const std::string lastBadLine = badLines.substr(badLines.rfind('\n', badLines.size() - 2) + 1);
  const Case cases[] = {
      // 50001 code units: the cut would fall inside a surrogate pair, so that character goes too.
      {"no line break, cut inside a pair", emoji + "b", tail24575 + "b"},
      {"malformed bytes are kept as they are", badLines, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(journalPath(), c.old);
    CrashLog::write("e");
    const std::string now = journal();
    const std::string marker = kStamp + "  [начало журнала обрезано]\n";
    ASSERT_TRUE(now.rfind(marker, 0) == 0) << "no trim marker";
    const std::string kept = now.substr(marker.size(), now.size() - marker.size() - (kStamp + "  e\n").size());
    if (!c.kept.empty()) {
      EXPECT_TRUE(kept == c.kept) << kept.size() << " bytes kept";
    } else {
      // Compared with the original bytes, so a trim that wrote the decoded text back, with
      // replacement characters in it, would fail here.
      EXPECT_TRUE(c.old.substr(c.old.size() - kept.size()) == kept) << "not the end of the old journal";
      EXPECT_EQ(c.old[c.old.size() - kept.size() - 1], '\n');
      EXPECT_LT(kept.size(), c.old.size());
      EXPECT_LE(utf16Units(kept), 49152u);
      EXPECT_EQ(kept.substr(kept.size() - lastBadLine.size()), lastBadLine);
    }
  }
}

TEST_F(CrashLogTest, StartSessionRotatesAndWritesTheBanner) {
  // A first run: nothing to move aside.
  CrashLog::startSession();
  EXPECT_FALSE(stdfs::exists(prevPath()));
  const std::string firstRun = journal();
  EXPECT_EQ(firstRun.rfind(kStamp + "  ══════ ЗАПУСК  v1.0.1  ", 0), 0u) << firstRun;
  EXPECT_EQ(std::count(firstRun.begin(), firstRun.end(), '\n'), 1);

  // A later run: this run's journal replaces the older one.
  CrashLog::record("boom", std::nullopt, "zone");
  writeFile(prevPath(), "older run\n");
  const std::string lastRun = journal();
  CrashLog::startSession();
  EXPECT_EQ(readWholeFile(prevPath()), lastRun);
  // The clock has not moved, so the second banner equals the first byte for byte, and nothing of
  // the old run is left in the new journal.
  EXPECT_EQ(journal(), firstRun);
}

TEST_F(CrashLogTest, ABlockedRotationLosesNothingAndRaisesNothing) {
  writeFile(journalPath(), "last run\n");
  // A folder with something in it can be neither replaced by renaming a file over it nor removed
  // by a plain remove, so the rotation has to fail. The old text then stays in crash.log and the
  // banner is appended to it.
  stdfs::create_directories(prevPath() + "/in the way");
  EXPECT_NO_THROW(CrashLog::startSession());
  const std::string j = journal();
  EXPECT_EQ(j.rfind("last run\n", 0), 0u);
  EXPECT_NE(j.find("ЗАПУСК"), std::string::npos);
}

TEST_F(CrashLogTest, TheBannerNamesSystemRuntimeLocaleAndId) {
  setenv("LC_ALL", "ru_RU.UTF-8", 1);
  for (const std::string id : {"", "4b1c3f5e-0d7a-4c52-9a43-2e7f6b1d8c90"}) {
    SCOPED_TRACE(id);
    LevelProgress::playerId = id;
    std::filesystem::remove(journalPath());
    CrashLog::startSession();
    const std::string runtime = engine::sys::runtimeVersion();
    // The banner takes the runtime version up to its first space, or all of it if there is none,
    // and the locale without its encoding suffix. An empty id leaves out the whole id field, label
    // included.
    const std::string expected = "══════ ЗАПУСК  v1.0.1  " + engine::sys::osName() + " " + engine::sys::osVersion() + "  runtime " +
                                 runtime.substr(0, runtime.find(' ')) + "  локаль ru_RU  режим release" +
                                 (id.empty() ? "" : "  id " + id) + " ══════";
    EXPECT_EQ(journal(), kStamp + "  " + expected + "\n");
  }
  // The environment belongs to the whole process, so a leftover locale would reach later tests.
  unsetenv("LC_ALL");
}

TEST_F(CrashLogTest, ReadGivesThePreviousJournal) {
  EXPECT_EQ(CrashLog::read(), "");
  writeFile(prevPath(), "строка\n");
  EXPECT_EQ(CrashLog::read(), "строка\n");
  // The space after the escape matters: a hex escape takes in every following hex digit, so
  // "\xffb" would be one number.
  writeFile(prevPath(), "a\xff b\n");
  EXPECT_EQ(CrashLog::read(), "a\xEF\xBF\xBD b\n");
  stdfs::remove(prevPath());
  // A folder under the journal's name exists but cannot be read as a file. The failure comes back
  // as text, unlike a missing file, which gives an empty string.
  stdfs::create_directories(prevPath());
  EXPECT_EQ(CrashLog::read().rfind("Журнал не читается: ", 0), 0u);
}

// However large a journal has grown, only its last part is read: the trim keeps the same tail as
// for a file just over the limit, and the upload text never exceeds the journal's own limit.
TEST_F(CrashLogTest, HugeJournalsAreReadOnlyAsFarAsTheirLimit) {
  const std::string huge = journalOfBytes(size_t{8} << 20);
  const std::string lastLine = huge.substr(huge.rfind('\n', huge.size() - 2) + 1);

  writeFile(journalPath(), huge);
  CrashLog::write("новая запись");
  const std::string now = journal();
  EXPECT_EQ(now.rfind(kStamp + "  [начало журнала обрезано]\n", 0), 0u);
  // The 200 units leave room for the trim marker and the new entry on top of the kept tail.
  EXPECT_LE(utf16Units(now), 49152u + 200);
  EXPECT_NE(now.find(lastLine + kStamp + "  новая запись\n"), std::string::npos);

  writeFile(prevPath(), huge);
  const std::string sent = CrashLog::read();
  // For the upload the limit is in bytes and includes the marker line, which here carries no
  // stamp.
  EXPECT_LE(sent.size(), 65536u);
  EXPECT_EQ(sent.rfind("[начало журнала обрезано]\n", 0), 0u);
  EXPECT_EQ(sent.substr(sent.size() - lastLine.size()), lastLine);
  EXPECT_EQ(sent.substr(std::string("[начало журнала обрезано]\n").size(), 5), "2027-") << "a whole first line";
}

// A trim killed mid-write leaves a temporary beside the journal; the next start removes it.
TEST_F(CrashLogTest, StartSessionRemovesStaleTemporaries) {
  const std::string stale = home.dataDir() + "/.crash.log.tmp-a1B2c3";
  // Same pattern with another base name, so a clean-up that matched only the ".tmp-" part would
  // delete this file as well.
  const std::string other = home.dataDir() + "/.notes.tmp-a1B2c3";
  writeFile(stale, "half");
  writeFile(other, "not ours");
  CrashLog::startSession();
  EXPECT_FALSE(stdfs::exists(stale));
  EXPECT_TRUE(stdfs::exists(other));
}

TEST_F(CrashLogTest, WithoutADataFolderOnlyTheRotationRaises) {
  char tmpl[] = "/tmp/orvanta-blocked-XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  writeFile(dir + "/file", "x");
  // HOME names a regular file, so no folder can be created below it, whatever rights the test runs
  // with.
  setenv("HOME", (dir + "/file").c_str(), 1);
  platform_env::resetForTests();
  CrashLog::resetForTests();
  EXPECT_NO_THROW(CrashLog::record("e", std::string("s"), "zone"));
  EXPECT_NO_THROW(CrashLog::write("x"));
  EXPECT_EQ(CrashLog::read().rfind("Журнал не читается: ", 0), 0u);
  // The one call that lets the failure out; record and write swallow it, and read turns it into
  // its message.
  EXPECT_ANY_THROW(CrashLog::startSession());
  stdfs::remove_all(dir);
}

}  // namespace
}  // namespace orvanta
