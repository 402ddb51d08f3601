// The crash journal's tests: a fresh HOME, local time read as UTC so that stamps are fixed, and
// the journal's remembered paths, filter and server forgotten before and after each test.
#pragma once

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/data/crash_log.h"
#include "app/data/level_progress.h"
#include "app/data/platform_env.h"
#include "tests/support/fixtures.h"

namespace orvanta::testing {

// The fake clock's start, as the journal stamps it in UTC.
inline const std::string kCrashStamp = "2027-01-15 08:00:00";

inline std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Length in UTF-16 code units, as the journal's limits count it.
inline size_t utf16Units(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) {
    if ((c & 0xC0) != 0x80) ++n;
    if (c >= 0xF0 && c <= 0xF4) ++n;  // a pair in UTF-16
  }
  return n;
}

class CrashLogFixture : public LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    if (const char* tz = std::getenv("TZ")) oldTz_ = tz;
    setenv("TZ", "UTC", 1);
    tzset();
    forget();
  }
  void TearDown() override {
    if (oldTz_) setenv("TZ", oldTz_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
    forget();
    LoopTest::TearDown();
  }

  TempHome home;

 private:
  static void forget() {
    platform_env::resetForTests();
    CrashLog::resetForTests();
    LevelProgress::playerId.clear();
    LevelProgress::completed.clear();
  }
  std::optional<std::string> oldTz_;
};

}  // namespace orvanta::testing
