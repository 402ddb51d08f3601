// Guards around files the program only opens: bounded reads, the shared-library check made before
// the loader maps a file, and the one-copy-per-folder lock.
#include <curl/curl.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/instance_lock.h"
#include "engine/library_file.h"

namespace orvanta::engine {
namespace {

namespace stdfs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/orvanta-files-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    stdfs::remove_all(dir, ec);
  }
  std::string write(const std::string& name, const std::string& bytes) {
    std::string path = dir + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
  }
  std::string dir;
};

TEST_F(FilesTest, BoundedReadsRefuseFilesOverTheLimit) {
  struct Case {
    size_t bytes, limit;
    bool read;
  };
  for (const Case c : {Case{0, 0, true}, Case{10, 10, true}, Case{11, 10, false}, Case{size_t{3} << 20, 1024, false}}) {
    SCOPED_TRACE(std::to_string(c.bytes) + " of " + std::to_string(c.limit));
    const std::string path = write("f", std::string(c.bytes, 'x'));
    if (c.read)
      EXPECT_EQ(readFileAtMost(path, c.limit).size(), c.bytes);
    else
      EXPECT_THROW(readFileAtMost(path, c.limit), FileTooLarge);
  }
  EXPECT_THROW(readFileAtMost(dir + "/missing", 10), FileError);
}

// A real shared library, whole, passes; cut anywhere or damaged, it is refused before mapping.
TEST_F(FilesTest, SharedLibraryCheckRefusesDamagedFiles) {
  Dl_info info{};
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&curl_easy_init), &info), 0);
  std::ifstream in(info.dli_fname, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string library = ss.str();
  ASSERT_GT(library.size(), 8192u);
  EXPECT_EQ(sharedLibraryDefect(write("whole.so", library)), "");

  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"empty", ""},
      {"header only", library.substr(0, 64)},
      {"first page", library.substr(0, 4096)},
      {"half", library.substr(0, library.size() / 2)},
      {"one byte short", library.substr(0, library.size() - 1)},
      {"zeroed", std::string(library.size(), '\0')},
      {"text", "not a library\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(sharedLibraryDefect(write("bad.so", c.bytes)), "");
  }
  EXPECT_NE(sharedLibraryDefect(dir + "/missing.so"), "");
}

TEST_F(FilesTest, TheInstanceLockAdmitsOneHolderAtATime) {
  const std::string lock = dir + "/game.lock";
  // Another process holds it until it ends.
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  pid_t holder = fork();
  if (holder == 0) {
    char c = acquireInstanceLock(lock) == InstanceLock::held ? 'h' : 'x';
    if (::write(ready[1], &c, 1) != 1 || ::read(release[0], &c, 1) < 0) _exit(1);
    _exit(0);
  }
  char answer = 0;
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  EXPECT_EQ(answer, 'h');
  EXPECT_EQ(acquireInstanceLock(lock), InstanceLock::busy);
  char go = 'g';
  ASSERT_EQ(::write(release[1], &go, 1), 1);
  int status = 0;
  waitpid(holder, &status, 0);
  EXPECT_EQ(acquireInstanceLock(lock), InstanceLock::held);
  EXPECT_EQ(acquireInstanceLock(lock), InstanceLock::busy);  // held by this process now

  struct Case {
    const char* name;
    std::string path;
  };
  stdfs::create_directories(dir + "/folder");
  stdfs::create_symlink(dir + "/elsewhere", dir + "/link.lock");
  for (const auto& c : {Case{"no folder", dir + "/missing/game.lock"}, Case{"a folder", dir + "/folder"},
                        Case{"a symbolic link", dir + "/link.lock"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(acquireInstanceLock(c.path), InstanceLock::error);
  }
  for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
}

// Another running copy: runs `body` in a child process that then waits; the answer is the letter it sends back. The child
// ends when the guard goes.
struct OtherCopy {
  template <class Body>
  explicit OtherCopy(Body body) {
    int ready[2];
    if (pipe(ready) != 0 || pipe(release) != 0) return;
    pid = fork();
    if (pid == 0) {
      releaseDataFolderForTests();  // what this process holds is not the other copy's
      char c = body();
      if (::write(ready[1], &c, 1) != 1 || ::read(release[0], &c, 1) < 0) _exit(1);
      _exit(0);
    }
    if (::read(ready[0], &answer, 1) != 1) answer = '?';
    ::close(ready[0]);
    ::close(ready[1]);
  }
  ~OtherCopy() {
    char go = 'g';
    if (::write(release[1], &go, 1) != 1) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ::close(release[0]);
    ::close(release[1]);
  }
  pid_t pid = -1;
  int release[2] = {-1, -1};
  char answer = 0;
};

char holdLetter(const std::string& folder) {
  switch (holdDataFolder(folder)) {
    case InstanceLock::held:
      return 'h';
    case InstanceLock::busy:
      return 'b';
    case InstanceLock::error:
      return 'e';
  }
  return '?';
}

// The folder itself is the lock: what lies inside it where a lock file would be (a folder, a link,
// a file nobody may open) stops nothing, a second copy finds it busy, and a folder that cannot be
// made is an error with the system's reason.
TEST_F(FilesTest, TheDataFolderItselfIsLockedWhateverItHolds) {
  const std::string folder = dir + "/orvanta_game";
  stdfs::create_directories(folder + "/orvanta_game.lock");
  stdfs::create_symlink(dir + "/elsewhere", folder + "/link.lock");
  write("orvanta_game/root.lock", "");
  stdfs::permissions(folder + "/root.lock", stdfs::perms::none);
  {
    OtherCopy first([&] { return holdLetter(folder); });
    EXPECT_EQ(first.answer, 'h');
    EXPECT_EQ(holdDataFolder(folder), InstanceLock::busy);
    EXPECT_THROW(confirmDataFolder(folder), FileError);
  }
  EXPECT_EQ(holdDataFolder(folder), InstanceLock::held);
  EXPECT_EQ(holdDataFolder(folder), InstanceLock::held);  // taken again by its holder
  {
    OtherCopy second([&] { return holdLetter(folder); });
    EXPECT_EQ(second.answer, 'b');
  }

  write("a file", "x");
  std::string reason;
  EXPECT_EQ(holdDataFolder(dir + "/a file/orvanta_game", &reason), InstanceLock::error);
  EXPECT_FALSE(reason.empty());
  releaseDataFolderForTests();
}

// A folder renamed while this copy runs: once another copy has made and taken a new folder at the
// path, this copy's writes are refused there, and the renamed folder keeps what it had. A folder
// deleted while this copy runs is made again and taken at the next write.
TEST_F(FilesTest, WritesGoOnlyIntoTheHeldFolderWhichIsMadeAgainWhenDeleted) {
  const std::string folder = dir + "/orvanta_game";
  ASSERT_EQ(holdDataFolder(folder), InstanceLock::held);
  EXPECT_NO_THROW(confirmDataFolder(folder));

  stdfs::remove_all(folder);
  EXPECT_NO_THROW(confirmDataFolder(folder));
  EXPECT_TRUE(stdfs::is_directory(folder));
  {
    OtherCopy other([&] { return holdLetter(folder); });
    EXPECT_EQ(other.answer, 'b');
  }

  stdfs::rename(folder, dir + "/renamed");
  OtherCopy other([&] { return holdLetter(folder); });
  ASSERT_EQ(other.answer, 'h');
  EXPECT_THROW(confirmDataFolder(folder), FileError);
  EXPECT_THROW(confirmDataFolder(folder), FileError);
  releaseDataFolderForTests();
}

}  // namespace
}  // namespace orvanta::engine
