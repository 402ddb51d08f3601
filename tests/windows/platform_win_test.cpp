// The platform layer's Windows forms: UTF-8 paths, byte-exact files, atomic replace, the program's
// path and exports, secure random bytes, environment, local time and library loading.
#include <windows.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <string>

#include "engine/file_faults.h"
#include "engine/instance_lock.h"
#include "engine/platform.h"
#include "engine/platform_win.h"

namespace orvanta::engine {
namespace {

namespace stdfs = std::filesystem;

// Gives each test a folder of its own, named after the process and the test, so parallel runs do
// not meet.
class WinPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t tmp[MAX_PATH];
    ASSERT_GT(GetTempPathW(MAX_PATH, tmp), 0u);
    // GetTempPathW returns a path that ends in a backslash, so the folder name is joined directly.
    root = win::narrow(tmp) + "orvanta-win-" + std::to_string(GetCurrentProcessId()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::createDirectories(root);
  }
  void TearDown() override {
    std::error_code ec;
    // The error code form reports a failure without throwing, for instance when a file in the
    // folder is still held open.
    stdfs::remove_all(win::toPath(root), ec);
  }
  std::string root;
};

TEST_F(WinPlatformTest, FilesKeepEveryByteUnderAnyName) {
  struct Case {
    const char* name;
    std::string content;
  };
  // The third content needs its length of 5 spelled out, or the string would stop at the NUL. Its
  // literal is split because "b" is a hex digit and would otherwise join the \x1A escape.
  const Case cases[] = {
      {"plain.txt", "line\nnext\r\nlast"},         // no newline translation either way
      {"Прогресс сохранён.json", "{\"a\":1}\n"},  // Cyrillic file name
      {"ctrl-z.bin", std::string("a\x1A" "b\0c", 5)},  // end-of-file marker and NUL of text mode
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = fs::join(root, c.name);
    fs::writeText(path, c.content);
    EXPECT_TRUE(fs::exists(path));
    // The length is in bytes on disk. The first content has 15, and a translation of its lone
    // newline would make it 16.
    EXPECT_EQ(fs::length(path), int64_t(c.content.size()));
    EXPECT_EQ(fs::readText(path), c.content);
    fs::appendAndFlush(path, "\n+");
    EXPECT_EQ(fs::readText(path), c.content + "\n+");
  }
}

TEST_F(WinPlatformTest, AtomicWriteReplacesAnExistingFileAndLeavesNoTemporary) {
  std::string path = fs::join(root, "настройки.json");
  fs::writeTextAtomic(path, "first");
  fs::writeTextAtomic(path, "second\nversion");
  EXPECT_EQ(fs::readText(path), "second\nversion");
  int files = 0;
  // A temporary left beside the target would make the count 2.
  for (auto& e : stdfs::directory_iterator(win::toPath(root))) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST_F(WinPlatformTest, AtomicWriteIntoAMissingFolderFailsAndKeepsNothing) {
  std::string path = fs::join(fs::join(root, "нет"), "file.json");
  // The missing parent is not created on the way: the write has to fail and leave no file.
  EXPECT_THROW(fs::writeTextAtomic(path, "x"), FileError);
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(WinPlatformTest, RenameReplacesTheTargetLikePosix) {
  std::string a = fs::join(root, "a"), b = fs::join(root, "б");
  fs::writeText(a, "new");
  fs::writeText(b, "old");
  // Plain MoveFileW refuses a target that exists, so the wrapper has to ask for replacement.
  fs::rename(a, b);
  EXPECT_FALSE(fs::exists(a));
  EXPECT_EQ(fs::readText(b), "new");
}

TEST_F(WinPlatformTest, FailuresNameThePathAndTheReason) {
  std::string missing = fs::join(root, "нет-файла.txt");
  struct Case {
    const char* what;
    void (*call)(const std::string&);
  };
  // Lambdas without captures convert to plain function pointers, which lets one loop run all four
  // calls. The path must come back in UTF-8 inside the message, or the Cyrillic name would not be
  // found in it.
  const Case cases[] = {
      {"read", [](const std::string& p) { fs::readText(p); }},
      {"length", [](const std::string& p) { fs::length(p); }},
      {"remove", [](const std::string& p) { fs::remove(p); }},
      {"open", [](const std::string& p) { fs::RandomAccessFile f(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.call(missing);
      ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
  }
}

TEST_F(WinPlatformTest, RandomAccessReadsAtPositions) {
  std::string path = fs::join(root, "pack.bin");
  fs::writeText(path, "0123\n\n6789");
  fs::RandomAccessFile f(path);
  // Positions count bytes, and both newlines count as one each: offsets 4 to 6 hold two newlines
  // and "6".
  f.setPosition(4);
  Bytes b = f.read(3);
  EXPECT_EQ(std::string(b.begin(), b.end()), "\n\n6");
  f.setPosition(8);
  // Ten bytes are asked for with two left before the end. The read comes back short and is not an
  // error.
  b = f.read(10);
  EXPECT_EQ(std::string(b.begin(), b.end()), "89");
  EXPECT_THROW(f.setPosition(-1), FileError);
  f.close();
  EXPECT_THROW(f.read(1), FileError);
}

TEST_F(WinPlatformTest, FoldersAndPathPartsWithCyrillicNames) {
  std::string dir = fs::join(fs::join(root, "Данные"), "orvanta_game");
  // Creates both levels in one call, the Cyrillic parent included.
  fs::createDirectories(dir);
  EXPECT_TRUE(stdfs::is_directory(win::toPath(dir)));
  EXPECT_EQ(fs::parentOf(dir), fs::join(root, "Данные"));
  std::string file = fs::join(dir, "журнал.log");
  fs::writeText(file, "x");
  fs::copy(file, file + ".копия");
  EXPECT_EQ(fs::readText(file + ".копия"), "x");
  fs::remove(file + ".копия");
  EXPECT_FALSE(fs::exists(file + ".копия"));
}

// The lock goes with the handle: a second ask, even from this process, finds the folder taken.
TEST_F(WinPlatformTest, TheInstanceLockIsTakenOnceAndBadPlacesAreErrors) {
  const std::string lock = root + "\\Игра.lock";
  EXPECT_EQ(acquireInstanceLock(lock), InstanceLock::held);
  EXPECT_EQ(acquireInstanceLock(lock), InstanceLock::busy);
  fs::createDirectories(root + "\\folder");
  // A place where no lock file can be opened is an error and not busy, so a caller can tell a bad
  // path from a running copy. A folder standing where the lock file should be counts as such a
  // place.
  EXPECT_EQ(acquireInstanceLock(root + "\\missing\\game.lock"), InstanceLock::error);
  EXPECT_EQ(acquireInstanceLock(root + "\\folder"), InstanceLock::error);
}

// The held data folder cannot be renamed or deleted while this copy runs, another copy finds it
// busy (its lock file), and a write goes only into it.
TEST_F(WinPlatformTest, TheHeldDataFolderStaysInPlace) {
  const std::string folder = root + "\\данные";
  ASSERT_EQ(holdDataFolder(folder), InstanceLock::held);
  // Holding the same folder again from this process succeeds, unlike a second request for the lock
  // file itself, which reports busy.
  EXPECT_EQ(holdDataFolder(folder), InstanceLock::held);
  EXPECT_EQ(acquireInstanceLock(fs::join(folder, "orvanta_game.lock")), InstanceLock::busy);
  EXPECT_FALSE(MoveFileW(win::widen(folder).c_str(), win::widen(root + "\\прочь").c_str()));
  EXPECT_FALSE(RemoveDirectoryW(win::widen(folder).c_str()));
  EXPECT_NO_THROW(confirmDataFolder(folder));
  fs::writeTextAtomic(fs::join(folder, "progress.json"), "{}");
  EXPECT_EQ(fs::readText(fs::join(folder, "progress.json")), "{}");
  // While the folder is held it cannot be deleted, so TearDown could not remove it without this
  // call.
  releaseDataFolderForTests();
}

// A full disk at the temporary's write leaves the file as it was and no temporary behind.
TEST_F(WinPlatformTest, AFailedAtomicWriteLeavesTheFileAlone) {
  const std::string file = fs::join(root, "progress.json");
  fs::writeText(file, "old");
  // The hook is asked at each file step and returns an errno value to fail with, or 0 to let the
  // step proceed. It stays in force until cleared, so it is removed right after the failing write.
  // EXPECT_THROW does not stop the test, so the clearing is always reached.
  fs::setFileFaultForTests([](fs::FileStep step, const std::string&) { return step == fs::FileStep::write ? ENOSPC : 0; });
  EXPECT_THROW(fs::writeTextAtomic(file, "new"), FileError);
  fs::setFileFaultForTests(nullptr);
  EXPECT_EQ(fs::readText(file), "old");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : stdfs::directory_iterator(win::toPath(root))) ++entries;
  EXPECT_EQ(entries, 1);
  // Comes after the count because the link adds a second entry to the folder.
  fs::link(file, file + ".bad");
  EXPECT_EQ(fs::readText(file + ".bad"), "old");
}

TEST(WinSys, TheRunningProgramIsThisExecutable) {
  std::string program = sys::runningProgramPath();
  EXPECT_TRUE(fs::exists(program));
  std::string name = win::fromPath(win::toPath(program).filename());
  EXPECT_EQ(name.substr(name.size() - 4), ".exe");
}

// The export puts the function in the executable's own export table, where a lookup by name can
// find it. C linkage keeps the name free of C++ decoration.
extern "C" __declspec(dllexport) int orvantaWinTestExport() { return 7; }

TEST(WinSys, ProgramSymbolsAreFoundByNameAndMissingOnesExplained) {
  std::string error;
  void* f = sys::lookupProgramSymbol("orvantaWinTestExport", &error);
  ASSERT_NE(f, nullptr) << error;
  EXPECT_EQ(reinterpret_cast<int (*)()>(f)(), 7);
  EXPECT_EQ(sys::lookupProgramSymbol("NoSuchExport", &error), nullptr);
  EXPECT_NE(error.find("NoSuchExport"), std::string::npos);
}

TEST(WinSys, LibrariesLoadByPathAndFailuresSayWhy) {
  std::string error;
  EXPECT_EQ(sys::openLibrary("C:\\нет\\app.dll", &error), nullptr);
  EXPECT_NE(error.find("app.dll"), std::string::npos);
  // A bare file name is left to the system's search, unlike the full path above.
  void* kernel = sys::openLibrary("kernel32.dll", &error);
  ASSERT_NE(kernel, nullptr) << error;
  EXPECT_NE(sys::librarySymbol(kernel, "GetTickCount"), nullptr);
  EXPECT_EQ(sys::librarySymbol(kernel, "NoSuchFunction"), nullptr);
}

TEST(WinSys, SecureRandomFillsEveryByte) {
  for (size_t n : {size_t(0), size_t(1), size_t(16), size_t(100000)}) {
    Bytes a = sys::secureRandom(n), b = sys::secureRandom(n);
    EXPECT_EQ(a.size(), n);
    // Two single random bytes agree once in 256 tries, so a comparison there would fail now and
    // then. From 16 bytes up a match is practically impossible. Size 0 must give an empty result.
    if (n >= 16) {
      EXPECT_NE(a, b);
    }
  }
}

TEST(WinSys, EnvironmentTellsUnsetFromEmptyAndKeepsUtf8) {
  SetEnvironmentVariableW(L"ORVANTA_WIN_TEST", nullptr);
  EXPECT_FALSE(sys::env("ORVANTA_WIN_TEST"));
  // Windows reports a length of zero both for an empty variable and for a missing one, and only
  // the last error separates them. The wrapper has to keep that difference: an empty string here,
  // no value above.
  SetEnvironmentVariableW(L"ORVANTA_WIN_TEST", L"");
  EXPECT_EQ(sys::env("ORVANTA_WIN_TEST"), std::string());
  SetEnvironmentVariableW(L"ORVANTA_WIN_TEST", L"C:\\Пользователи\\Ученик");
  EXPECT_EQ(sys::env("ORVANTA_WIN_TEST"), std::string("C:\\Пользователи\\Ученик"));
  SetEnvironmentVariableW(L"ORVANTA_WIN_TEST", nullptr);
}

TEST(WinSys, TheSystemIsNamedAsItIs) {
  EXPECT_EQ(sys::osName(), "windows");
  std::string v = sys::osVersion();
  EXPECT_NE(v, "unknown");
  EXPECT_TRUE(v[0] >= '1' && v[0] <= '9') << v;
  // Holds only for a build made with mingw-w64, whose name has to appear in the runtime's version
  // text.
  EXPECT_NE(sys::runtimeVersion().find("mingw-w64"), std::string::npos);
}

TEST(WinSys, LocalTimeFollowsTheZone) {
  // In this notation the sign is reversed: minus 3 means three hours east of UTC. Time 0 is
  // therefore 03:00 on 1 January 1970, and tm_year, counted from 1900, is 70. The C runtime takes
  // up the change at _tzset.
  _putenv_s("TZ", "MSK-3");
  _tzset();
  std::tm t = sys::localTime(std::time_t(0));
  EXPECT_EQ(t.tm_year, 70);
  EXPECT_EQ(t.tm_hour, 3);
  // An empty value removes the variable, and the second _tzset returns the process to the system's
  // zone for later tests.
  _putenv_s("TZ", "");
  _tzset();
}

TEST(WinText, Utf16AndUtf8RoundTripAndBrokenTextIsEmpty) {
  EXPECT_EQ(win::narrow(win::widen("Орванта ёЁ «»")), "Орванта ёЁ «»");
  // A high surrogate must be followed by a low one, and "b" is not. The whole text is given up,
  // including the valid letters on both sides.
  EXPECT_EQ(win::narrow(std::wstring(L"a") + wchar_t(0xD800) + L"b"), "");
  EXPECT_EQ(win::widen(""), L"");
}

}  // namespace
}  // namespace orvanta::engine
