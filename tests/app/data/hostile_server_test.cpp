// The score table's and the crash upload's clients against servers that misbehave: every exchange
// ends within its time limit with its failure, memory stays bounded, and the game goes on.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "app/data/crash_log.h"
#include "app/data/level_progress.h"
#include "app/data/platform_env.h"
#include "app/data/score_service.h"
#include "engine/http.h"
#include "tests/support/fixtures.h"
#include "tests/support/hostile_server.h"
#include "tests/support/resident_memory.h"

namespace orvanta {
namespace {

using Way = testing::HostileServer::Way;
using testing::residentMb;

// Shortens both clients' time limits and points them at a misbehaving server. The home folder is a
// member, so it exists before SetUp resets platform_env and outlives TearDown.
class HostileServerTest : public orvanta::testing::LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    platform_env::resetForTests();
    CrashLog::resetForTests();
    LevelProgress::playerId = "pid-1";
    ScoreService::timeoutSeconds = 1.5;
    // Set after the reset above, so the reset cannot undo it.
    CrashLog::setUploadTimeoutForTests(1.5);
  }
  void TearDown() override {
    ScoreService::setBaseUrl("");
    // The limits, address and player id are static and would otherwise leak into later tests of
    // the same process.
    ScoreService::timeoutSeconds = 12;
    CrashLog::resetForTests();
    platform_env::resetForTests();
    LevelProgress::playerId.clear();
    LoopTest::TearDown();
  }
  orvanta::testing::TempHome home;
};

// A trivial job for the worker pool: getting 7 back shows that a worker is free to run it.
int workerEcho() { return 7; }

// What the finale shows for a failed post: the server's words, or the transport's.
std::string finaleText(const std::exception_ptr& e) {
  // The type behind an exception_ptr can only be found by throwing it again. A ScoreException
  // carries its own words, while a transport failure gets a fixed text.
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
    // The trickling server is the reason for a limit on the whole exchange: with a byte each
    // second, a limit of 1.5 s on silence alone would never run out. A redirect is a complete
    // answer, so it ends as a server error with its status and not as a lost connection.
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
    // Taken for each case with the server already running, so the growth measured below belongs to
    // the exchange. Holding the 100 MB body would go well beyond the 48 allowed.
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
    EXPECT_EQ(await(engine::loop().runBlocking(workerEcho)), 7) << "the game's workers are free again";
  }
  EXPECT_TRUE(unhandled.empty());
}

TEST_F(HostileServerTest, CrashUploadsEndWithARussianMessage) {
  // Without text in the previous journal the upload would be refused before it connected, and no
  // server would be tested.
  std::ofstream(CrashLog::prevFilePath(), std::ios::binary) << "2026-12-17 10:00:00  zone: boom\n";
  struct Case {
    const char* name;
    Way way;
    std::string_view shownStart;
  } cases[] = {
      {"never answers", Way::silent, "Нет связи с сервером: "},
      {"trickles a byte a second", Way::trickle, "Нет связи с сервером: "},
      {"resets the connection", Way::reset, "Нет связи с сервером: "},
      {"sends 100 MB with its length", Way::huge, "Нет связи с сервером: "},
      {"sends 100 MB without a length", Way::hugeUnsized, "Нет связи с сервером: "},
      {"redirects to itself", Way::redirectLoop, "Сервер ответил 302"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::HostileServer server(c.way);
    CrashLog::setServerUrlForTests(server.base());
    const double before = residentMb();
    std::optional<std::string> message;
    try {
      await(CrashLog::send());
    } catch (const CrashLogException& e) {
      // Only this type is caught; any other failure escapes and fails the test, since the player
      // would get no message from it.
      message = e.error;
    }
    ASSERT_TRUE(message) << "a hostile server's answer was taken as stored";
    // Compared by its start, because details of the transport failure follow the fixed words.
    EXPECT_EQ(message->rfind(c.shownStart, 0), 0u) << *message;
    EXPECT_EQ(server.connections(), 1) << "one upload, one connection: no redirect followed, no retry";
    EXPECT_LT(residentMb() - before, 48.0) << "the answer's body is capped, never held whole";
    EXPECT_EQ(await(engine::loop().runBlocking(workerEcho)), 7) << "the game's workers are free again";
  }
  EXPECT_TRUE(unhandled.empty());
}

}  // namespace
}  // namespace orvanta
