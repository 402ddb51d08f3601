// The score table's and the crash upload's clients against servers that misbehave: every exchange
// ends within its time limit with its failure, memory stays bounded, and the game goes on.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/data/crash_log.h"
#include "app/data/level_progress.h"
#include "app/data/platform_env.h"
#include "app/data/score_service.h"
#include "engine/http.h"
#include "tests/support/fixtures.h"
#include "tests/support/hostile_server.h"

namespace orvanta {
namespace {

using Way = testing::HostileServer::Way;

double residentMb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      status >> kb;
      return kb / 1024.0;
    }
    std::getline(status, key);
  }
  return 0;
}

class HostileServerTest : public orvanta::testing::LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    platform_env::resetForTests();
    CrashLog::resetForTests();
    LevelProgress::playerId = "pid-1";
    ScoreService::timeoutSeconds = 1.5;
  }
  void TearDown() override {
    ScoreService::setBaseUrl("");
    ScoreService::timeoutSeconds = 12;
    CrashLog::resetForTests();
    platform_env::resetForTests();
    LevelProgress::playerId.clear();
    LoopTest::TearDown();
  }
  orvanta::testing::TempHome home;
};

// What the finale shows for a failed post: the server's words, or the transport's.
std::string finaleText(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const ScoreException& s) {
    return s.error;
  } catch (const engine::HttpError&) {
    return "Нет связи с сервером";
  } catch (...) {
    return "<other failure>";
  }
}

TEST_F(HostileServerTest, ScorePostsEndWithTheirFailure) {
  struct Case {
    const char* name;
    Way way;
    std::string shown;
  } cases[] = {
      {"never answers", Way::silent, "Нет связи с сервером"},
      {"trickles a byte a second", Way::trickle, "Нет связи с сервером"},
      {"resets the connection", Way::reset, "Нет связи с сервером"},
      {"sends 100 MB with its length", Way::huge, "Нет связи с сервером"},
      {"sends 100 MB without a length", Way::hugeUnsized, "Нет связи с сервером"},
      {"redirects to itself", Way::redirectLoop, "Сервер ответил 302"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::HostileServer server(c.way);
    ScoreService::setBaseUrl(server.base());
    const double before = residentMb();
    std::exception_ptr failure;
    try {
      await(ScoreService::save("Вася", 10));
    } catch (...) {
      failure = std::current_exception();
    }
    ASSERT_TRUE(failure) << "a hostile server's answer was taken as a table";
    EXPECT_EQ(finaleText(failure), c.shown);
    EXPECT_EQ(server.connections(), 1) << "one post, one connection: no redirect followed, no retry";
    EXPECT_LT(residentMb() - before, 48.0) << "the answer's body is capped, never held whole";
  }
  EXPECT_TRUE(unhandled.empty());
}

TEST_F(HostileServerTest, CrashUploadsEndWithARussianMessage) {
  std::ofstream(CrashLog::prevFilePath(), std::ios::binary) << "2026-12-17 10:00:00  zone: boom\n";
  for (Way way : {Way::reset, Way::huge, Way::hugeUnsized, Way::redirectLoop}) {
    SCOPED_TRACE(int(way));
    testing::HostileServer server(way);
    CrashLog::setServerUrlForTests(server.base());
    const double before = residentMb();
    std::string message;
    try {
      await(CrashLog::send());
    } catch (const CrashLogException& e) {
      message = e.error;
    }
    EXPECT_NE(message.find_first_of("\xD0\xD1"), std::string::npos) << "a Russian message, got: " << message;
    EXPECT_EQ(server.connections(), 1);
    EXPECT_LT(residentMb() - before, 48.0);
  }
  EXPECT_TRUE(unhandled.empty());
}

}  // namespace
}  // namespace orvanta
