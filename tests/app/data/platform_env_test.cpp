/*
 * Checks how `appDataDir` picks a folder from APPDATA, HOME and the working folder, creates it and
 * remembers it. Each test gets a fresh temporary tree whose `cwd` subfolder becomes the working
 * folder. The environment, the working folder and the remembered answer belong to the whole
 * process, so the fixture saves or resets them before a test and puts them back after it. Tests
 * set the variables first and ask for the folder second, because a remembered answer ignores later
 * changes.
 */
#include "app/data/platform_env.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace orvanta {
namespace {

namespace stdfs = std::filesystem;

// Owns APPDATA, HOME and the working folder for one test and puts them back afterwards.
class AppDataDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/orvanta-env-XXXXXX";
    // `mkdtemp` writes the chosen name over the X's, so the template has to be a writable array.
    root = mkdtemp(tmpl);
    stdfs::create_directories(root + "/cwd");
    oldCwd = stdfs::current_path();
    stdfs::current_path(root + "/cwd");
    save("APPDATA", oldAppData);
    save("HOME", oldHome);
    platform_env::resetForTests();
  }
  void TearDown() override {
    // Leave the temporary tree before it is deleted, or the process would be left in a folder that
    // no longer exists.
    stdfs::current_path(oldCwd);
    restore("APPDATA", oldAppData);
    restore("HOME", oldHome);
    platform_env::resetForTests();
    stdfs::remove_all(root);
  }
  static void save(const char* name, std::optional<std::string>& into) {
    // An unset variable leaves nullopt, so `restore` unsets it again instead of setting it to
    // empty.
    if (const char* v = std::getenv(name)) into = v;
  }
  static void restore(const char* name, const std::optional<std::string>& value) {
    set(name, value);
  }
  static void set(const char* name, const std::optional<std::string>& value) {
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }

  std::string root;
  stdfs::path oldCwd;
  std::optional<std::string> oldAppData, oldHome;
};

struct EnvCase {
  const char* name;
  std::optional<std::string> appData;  // relative to the test's root; "" stays empty
  std::optional<std::string> home;
  std::string expected;                // "@" stands for the root
};

TEST_F(AppDataDirTest, ChoosesTheFolderFromTheEnvironmentAndCreatesIt) {
  const EnvCase cases[] = {
      {"appdata wins, missing parents made", "@/roaming/deep", "@/home", "@/roaming/deep/orvanta_game"},
      {"home when appdata is unset", std::nullopt, "@/home", "@/home/orvanta_game"},
      {"empty appdata still counts", "", "@/home", "orvanta_game"},
      {"empty home still counts", std::nullopt, "", "orvanta_game"},
      {"working folder when neither is set", std::nullopt, std::nullopt, "@/cwd/orvanta_game"},
  };
  auto expand = [&](std::optional<std::string> s) -> std::optional<std::string> {
    // "@/home" becomes root + "/home", while nullopt and "" pass through unchanged and stay
    // distinct.
    if (s && s->rfind("@", 0) == 0) return root + s->substr(1);
    return s;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform_env::resetForTests();
    set("APPDATA", expand(c.appData));
    set("HOME", expand(c.home));
    const std::string dir = platform_env::appDataDir();
    EXPECT_EQ(stdfs::path(dir), stdfs::path(*expand(c.expected)));
    // A relative answer is resolved in the working folder.
    EXPECT_TRUE(stdfs::is_directory(dir));
  }
}

TEST_F(AppDataDirTest, KeepsTheFirstAnswerForTheRun) {
  set("APPDATA", std::nullopt);
  set("HOME", root + "/first");
  const std::string first = platform_env::appDataDir();
  set("HOME", root + "/second");
  EXPECT_EQ(platform_env::appDataDir(), first);
  // The second HOME must not even be created, which shows that the later call did no new work.
  EXPECT_FALSE(stdfs::exists(root + "/second"));
}

TEST_F(AppDataDirTest, AFailedCreationIsThrownAndTriedAgainNextTime) {
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // call.
  std::ofstream(root + "/blocker") << "a file where a folder should be";
  set("APPDATA", std::nullopt);
  set("HOME", root + "/blocker");
  EXPECT_ANY_THROW(platform_env::appDataDir());
  set("HOME", root + "/home");
  // There is no reset in between: a failed attempt leaves nothing remembered, so HOME is read
  // again.
  EXPECT_EQ(stdfs::path(platform_env::appDataDir()), stdfs::path(root + "/home/orvanta_game"));
  EXPECT_TRUE(stdfs::is_directory(root + "/home/orvanta_game"));
}

TEST_F(AppDataDirTest, AFileInThePlaceOfTheFolderIsAFailure) {
  stdfs::create_directories(root + "/home");
  std::ofstream(root + "/home/orvanta_game") << "x";
  set("APPDATA", std::nullopt);
  set("HOME", root + "/home");
  EXPECT_ANY_THROW(platform_env::appDataDir());
}

}  // namespace
}  // namespace orvanta
