/*
 * Tests the file and system wrappers against the real operating system, comparing results with
 * direct system or standard library calls where it can. File tests work in a temporary folder made
 * for each test and removed after it. The atomic write tests look at both the content and the
 * folder listing, because a forgotten temporary shows up only as an extra name. Some tests change
 * state of the whole process, such as environment variables or the file size limit, and put it
 * back so that later tests are not affected.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <regex>
#include <set>

#include "engine/platform.h"

namespace orvanta::engine {
namespace {

namespace stdfs = std::filesystem;
using ::testing::HasSubstr;

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the X's in place, so the template has to be a writable array.
    char tmpl[] = "/tmp/orvanta-sys-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    stdfs::remove_all(dir, ec);
  }
  std::string at(const std::string& name) const { return dir + "/" + name; }
  // Returns bare names in a set, so the order in which the system lists them does not matter.
  // Hidden files are included, which lets a temporary with a leading dot be noticed.
  std::set<std::string> entries(const std::string& folder) const {
    std::set<std::string> names;
    for (const auto& e : stdfs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
  }
  std::string dir;
};

using FsTest = TempDir;

TEST_F(FsTest, AtomicWriteCreatesAndReplacesWithoutLeftovers) {
  std::string path = at("settings.json");
  fs::writeTextAtomic(path, "first");
  EXPECT_EQ(fs::readText(path), "first");
  // The contents go from short to long to empty, so both growing and shrinking are covered and a
  // remainder of the earlier text would show.
  fs::writeTextAtomic(path, "второй, longer than the first");
  EXPECT_EQ(fs::readText(path), "второй, longer than the first");
  fs::writeTextAtomic(path, "");
  EXPECT_EQ(fs::readText(path), "");
  EXPECT_EQ(entries(dir), std::set<std::string>{"settings.json"});
}

TEST_F(FsTest, AtomicWriteKeepsTheFileModeItReplaces) {
  std::string path = at("private");
  fs::writeText(path, "old");
  // An atomic write puts a new file in place of the old one, and a new file has a mode of its own.
  // 0600 is narrower than the usual default, so a mode that was not carried over is noticed.
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  fs::writeTextAtomic(path, "new");
  // The mask keeps the nine read, write and execute bits and drops the set-id and sticky bits.
  EXPECT_EQ(stdfs::status(path).permissions() & stdfs::perms::all, stdfs::perms::owner_read | stdfs::perms::owner_write);
}

TEST_F(FsTest, AtomicWriteThatCannotRenameLeavesTargetAndNoTemporary) {
  // A non-empty folder cannot be replaced by a file.
  std::string path = at("target");
  fs::createDirectories(path + "/inner");
  fs::writeText(path + "/inner/keep", "kept");
  try {
    // The folder around the target is writable, so the temporary can be made and the failure comes
    // at the rename. The listing below proves that the temporary was removed after that.
    fs::writeTextAtomic(path, "new");
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_THAT(e.what(), HasSubstr(path));
  }
  EXPECT_EQ(fs::readText(path + "/inner/keep"), "kept");
  EXPECT_EQ(entries(dir), std::set<std::string>{"target"});
}

TEST_F(FsTest, AtomicWriteThatFailsMidWriteKeepsOldContent) {
  std::string path = at("save.json");
  fs::writeText(path, "old content");
  std::string big(4096, 'x');

  // A file size limit makes the write of the temporary fail part way (root is bound by it too).
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  // With SIGXFSZ ignored, a write beyond the limit fails with EFBIG; by default the signal would
  // end the test program.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be
  // restored without special rights. At 100 bytes the 4096 byte text cannot be written whole.
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The message is kept and checked after the limit is lifted. If nothing is thrown it stays
  // empty, and the check for the EFBIG text fails.
  std::string error;
  try {
    fs::writeTextAtomic(path, big);
  } catch (const FileError& e) {
    error = e.what();
  }
  setrlimit(RLIMIT_FSIZE, &old);  // restored before any assertion writes output
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_THAT(error, HasSubstr(std::strerror(EFBIG)));
  EXPECT_EQ(fs::readText(path), "old content");
  EXPECT_EQ(entries(dir), std::set<std::string>{"save.json"});
}

TEST_F(FsTest, AppendCreatesThenAppends) {
  std::string path = at("journal.log");
  fs::appendAndFlush(path, "one\n");
  // Appending nothing is allowed and changes nothing, so the length is 4 + 4 = 8.
  fs::appendAndFlush(path, "");
  fs::appendAndFlush(path, "two\n");
  EXPECT_EQ(fs::readText(path), "one\ntwo\n");
  EXPECT_EQ(fs::length(path), 8);
}

TEST_F(FsTest, WholeFileRoundTripsBinaryAndCopyOverwrites) {
  // Zeros, 10 and 13 are included so that stopping at a NUL or converting line ends would alter
  // the result.
  Bytes data = {0, 1, 2, 255, 0, 10, 13};
  fs::writeBytes(at("a.bin"), data);
  EXPECT_EQ(fs::readBytes(at("a.bin")), data);
  // The target is longer (24 bytes) than the source (7), so a copy that did not cut it down would
  // leave old bytes at the end.
  fs::writeText(at("b.bin"), "a longer earlier content");
  fs::copy(at("a.bin"), at("b.bin"));
  EXPECT_EQ(fs::readBytes(at("b.bin")), data);
  fs::rename(at("b.bin"), at("c.bin"));
  EXPECT_FALSE(fs::exists(at("b.bin")));
  EXPECT_EQ(fs::readBytes(at("c.bin")), data);
  fs::remove(at("c.bin"));
  EXPECT_FALSE(fs::exists(at("c.bin")));
}

TEST_F(FsTest, CreateDirectoriesMakesEveryMissingParent) {
  std::string deep = at("a/b/c");
  fs::createDirectories(deep);
  fs::createDirectories(deep);  // already there: fine
  EXPECT_TRUE(stdfs::is_directory(deep));
}

TEST_F(FsTest, FailuresNameThePathAndTheReason) {
  std::string missing = at("missing.txt");
  std::string file = at("file.txt");
  fs::writeText(file, "x");
  // path is the text the error message must contain. For rename and copy it is the missing source,
  // not the target.
  struct Case {
    const char* name;
    std::function<void()> op;
    std::string path;
    std::string reason;
  };
  const std::string noEnt = std::strerror(ENOENT);
  std::vector<Case> cases = {
      {"readBytes", [&] { fs::readBytes(missing); }, missing, noEnt},
      {"readText", [&] { fs::readText(missing); }, missing, noEnt},
      {"length", [&] { fs::length(missing); }, missing, noEnt},
      {"writeText into missing folder", [&] { fs::writeText(at("no/x"), "x"); }, at("no/x"), noEnt},
      {"writeTextAtomic into missing folder", [&] { fs::writeTextAtomic(at("no/x"), "x"); }, at("no/x"), noEnt},
      {"append into missing folder", [&] { fs::appendAndFlush(at("no/x"), "x"); }, at("no/x"), noEnt},
      {"rename", [&] { fs::rename(missing, at("y")); }, missing, noEnt},
      {"copy", [&] { fs::copy(missing, at("y")); }, missing, noEnt},
      {"remove", [&] { fs::remove(missing); }, missing, noEnt},
      {"open", [&] { fs::RandomAccessFile f(missing); }, missing, noEnt},
      {"createDirectories under a file", [&] { fs::createDirectories(file + "/sub"); }, file + "/sub", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.op();
      // Recorded without leaving the test, so one operation that fails to throw does not hide the
      // others.
      ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.path));
      EXPECT_THAT(e.what(), HasSubstr(c.reason));
    }
  }
}

TEST(FsPaths, JoinAndParent) {
  EXPECT_EQ(fs::join("/home/u", "orvanta_game"), "/home/u/orvanta_game");
  // A slash at the end of the folder is not doubled.
  EXPECT_EQ(fs::join("/home/u/", "x.json"), "/home/u/x.json");
  EXPECT_EQ(fs::join("data", "builtin"), "data/builtin");
  EXPECT_EQ(fs::parentOf("/opt/game/orvanta_game"), "/opt/game");
  // A bare name has no folder part, and the result is then empty rather than a dot.
  EXPECT_EQ(fs::parentOf("file"), "");
}

TEST_F(FsTest, RandomAccessReadsAtOffsetsAndShortAtTheEnd) {
  Bytes data(100);
  // Each byte equals its own offset, so the bytes read show where the read began.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i);
  fs::writeBytes(at("r.bin"), data);
  fs::RandomAccessFile f(at("r.bin"));
  fs::RandomAccessFile other(at("r.bin"));
  other.setPosition(90);  // its own position, not shared with f
  struct Case {
    int64_t pos;
    size_t n;
    size_t expectedFrom, expectedLen;
  };
  // A read that crosses the end is cut short: 10 bytes from 95 of 100 give 5. At the end (100) or
  // beyond it (250) the result is empty and not an error. Those cases use 0 as expectedFrom
  // because data.begin() + 250 would lie outside the vector.
  for (const Case& c : {Case{0, 10, 0, 10}, Case{50, 7, 50, 7}, Case{95, 10, 95, 5}, Case{100, 10, 0, 0},
                        Case{250, 4, 0, 0}, Case{3, 0, 3, 0}}) {
    SCOPED_TRACE(c.pos);
    f.setPosition(c.pos);
    Bytes got = f.read(c.n);
    EXPECT_EQ(got, Bytes(data.begin() + c.expectedFrom, data.begin() + c.expectedFrom + c.expectedLen));
  }
  f.setPosition(20);
  EXPECT_EQ(f.read(2), (Bytes{20, 21}));
  EXPECT_EQ(f.read(2), (Bytes{22, 23}));  // reading moves on
  // Still at 90 after the reads through f, although both objects have the same file open.
  EXPECT_EQ(other.read(2), (Bytes{90, 91}));
  EXPECT_THROW(f.setPosition(-1), FileError);
  f.close();
  // Closing twice is allowed, but reading after a close is an error.
  f.close();
  EXPECT_THROW(f.read(1), FileError);
}

// Holds the value a variable had and puts it back on destruction, also when an assertion leaves
// the test early. Only the name's pointer is kept, so the name must outlive the object, as a
// literal does.
class EnvVar {
 public:
  explicit EnvVar(const char* name) : name_(name) {
    // The value is copied at once, because the memory getenv points to may change with a later
    // setenv. An empty old_ means that the variable was not set, which differs from set to an
    // empty text.
    if (const char* v = getenv(name)) old_ = v;
  }
  ~EnvVar() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  // Null removes the variable; an empty text sets it to empty.
  void set(const char* v) {
    if (v) setenv(name_, v, 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Sys, EnvTellsUnsetFromEmpty) {
  EnvVar var("ORVANTA_SYS_TEST");
  var.set(nullptr);
  EXPECT_EQ(sys::env("ORVANTA_SYS_TEST"), std::nullopt);
  var.set("");
  EXPECT_EQ(sys::env("ORVANTA_SYS_TEST"), std::optional<std::string>(""));
  var.set("значение");
  EXPECT_EQ(sys::env("ORVANTA_SYS_TEST"), std::optional<std::string>("значение"));
}

TEST(Sys, LocaleNameFromTheEnvironment) {
  EnvVar all("LC_ALL"), messages("LC_MESSAGES"), lang("LANG");
  struct Case {
    const char *lcAll, *lcMessages, *lang, *expected;
  };
  // LC_ALL comes before LC_MESSAGES, and that before LANG; an unset or empty variable is passed
  // over. The encoding after a dot and the modifier after @ are cut off, so de_DE@euro gives de_DE
  // even though LANG names en_US. POSIX, or no variable at all, gives C.
  for (const Case& c : {
           Case{"ru_RU.UTF-8", "en_US.UTF-8", "de_DE.UTF-8", "ru_RU"},
           Case{nullptr, "de_DE@euro", "en_US.UTF-8", "de_DE"},
           Case{"", "", "en_GB.ISO-8859-1", "en_GB"},
           Case{nullptr, nullptr, "ru_RU", "ru_RU"},
           Case{nullptr, nullptr, "C.UTF-8", "C"},
           Case{nullptr, nullptr, "POSIX", "C"},
           Case{nullptr, nullptr, nullptr, "C"},
       }) {
    all.set(c.lcAll);
    messages.set(c.lcMessages);
    lang.set(c.lang);
    EXPECT_EQ(sys::localeName(), c.expected) << (c.lang ? c.lang : "(unset)");
  }
}

TEST(Sys, SecureRandomGivesTheAskedLength) {
  // 100000 is well over the 256 bytes getentropy allows in one call, so a source with such a limit
  // has to be asked repeatedly.
  for (size_t n : {0, 1, 32, 100000}) EXPECT_EQ(sys::secureRandom(n).size(), n);
  // Two draws of 32 random bytes are practically never equal, so this catches a buffer that was
  // left unfilled.
  EXPECT_NE(sys::secureRandom(32), sys::secureRandom(32));
}

TEST(Sys, ProgramAndSystemFacts) {
  std::string exe = sys::runningProgramPath();
  EXPECT_TRUE(stdfs::path(exe).is_absolute());
  // This is the name of the test binary itself and must change with it.
  EXPECT_EQ(stdfs::path(exe).filename(), "engine_sys_tests");
  EXPECT_EQ(sys::currentDirectory(), stdfs::current_path().string());

  EXPECT_EQ(sys::osName(), "linux");
  utsname u{};
  ASSERT_EQ(uname(&u), 0);
  EXPECT_THAT(sys::osVersion(), HasSubstr(u.release));
  // Two or three numbers joined by dots, then a space, must open the text; what follows is left
  // free.
  EXPECT_TRUE(std::regex_search(sys::runtimeVersion(), std::regex(R"(^\d+\.\d+(\.\d+)? )"))) << sys::runtimeVersion();
}

TEST(Sys, LookupProgramSymbol) {
  // Starts with old text to prove that a successful lookup clears the error.
  std::string error = "stale";
  void* found = sys::lookupProgramSymbol("getpid", &error);
  EXPECT_EQ(found, reinterpret_cast<void*>(&getpid));
  EXPECT_EQ(error, "");
  void* missing = sys::lookupProgramSymbol("OrvantaNoSuchFunction", &error);
  EXPECT_EQ(missing, nullptr);
  EXPECT_THAT(error, HasSubstr("OrvantaNoSuchFunction"));
}

}  // namespace
}  // namespace orvanta::engine
