/*
 * Sends scores through `ScoreService::save` to a scripted loopback server and checks both the
 * request and what the caller receives. An answer ends as a `ScoreTable`, as a `ScoreException`
 * with a text for the player, or as a plain runtime error when a member has the wrong type;
 * transport failures arrive as `engine::HttpError`. The base address, time limit and player id are
 * static, so the fixture sets or resets them around each test. A test scripts the answer before it
 * posts, and `lines` holds the diagnostics written meanwhile.
 */
#include "app/data/score_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "app/data/level_progress.h"
#include "engine/http.h"
#include "tests/support/fixtures.h"
#include "tests/support/loopback_script.h"

namespace orvanta {
namespace {

class ScoreServiceTest : public testing::LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    LevelProgress::playerId = "pid-1";
    ScoreService::setBaseUrl(server.base());
  }
  void TearDown() override {
    // Static values would carry over, for example the 0.2 second limit of the transport test.
    ScoreService::setBaseUrl("");
    ScoreService::timeoutSeconds = 12;
    LevelProgress::playerId = "";
    LoopTest::TearDown();
  }

  // The table, or the failure as it reached the caller.
  std::variant<ScoreTable, std::exception_ptr> post(const std::string& nick = "Вася", int score = 10) {
    // Catching here lets a table test hold success and failure in one variant and look into the
    // exception later.
    try {
      return await(ScoreService::save(nick, score));
    } catch (...) {
      return std::current_exception();
    }
  }

  testing::TempHome home;
  testing::LoopbackScript server{"/orvanta/orvanta.php", "{}"};
};

std::string scoreError(const std::exception_ptr& e) {
  // An `exception_ptr` can be examined only by throwing it again; the fallback text differs from
  // the messages the tests expect.
  try {
    std::rethrow_exception(e);
  } catch (const ScoreException& s) {
    return s.error;
  } catch (...) {
    return "<not a ScoreException>";
  }
}

TEST_F(ScoreServiceTest, SuccessfulAnswers) {
  using E = ScoreEntry;
  struct Case {
    const char* body;
    std::vector<ScoreEntry> top;
    std::optional<ScoreEntry> me;
    bool inTop;
  };
  // In the long row rank 2 has no nick, "row" is not an object and 1e300 does not fit an int, so
  // those three are dropped without failing the answer. Fractions are cut, 12.9 to 12, and flags
  // count only as boolean true. In the last row the bell and the direction mark vanish from the
  // nick, the line break becomes one space, and `me` without a score counts as absent.
  const Case cases[] = {
      {R"({"ok":true,"top":[],"inTop":false})", {}, std::nullopt, false},
      {R"({"ok":true})", {}, std::nullopt, false},
      {R"({"ok":true,"top":[{"rank":1,"nick":"Аня","score":900},{"rank":2,"score":800},
          {"rank":3.0,"nick":"Вася","score":12.9,"me":true},"row",{"rank":4,"nick":"Big","score":1e300},
          {"rank":5,"nick":"Пётр","score":-3,"me":"true"}],
          "me":{"rank":3,"nick":"Вася","score":12,"me":true},"inTop":true})",
       {E{1, "Аня", 900, false}, E{3, "Вася", 12, true}, E{5, "Пётр", -3, false}}, E{3, "Вася", 12, true}, true},
      {R"({"ok":true,"top":null,"me":"nobody","inTop":"true"})", {}, std::nullopt, false},
      {R"({"ok":true,"top":[{"rank":1,"nick":"a\u0007b\r\nc\u202Ed","score":1}],"me":{"rank":1,"nick":"x"}})",
       {E{1, "ab cd", 1, false}}, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    server.answer(200, c.body);
    auto result = post();
    // The streamed part is evaluated only on failure, when the variant does hold an exception;
    // otherwise `std::get` would throw.
    ASSERT_TRUE(std::holds_alternative<ScoreTable>(result)) << scoreError(std::get<std::exception_ptr>(result));
    const ScoreTable& t = std::get<ScoreTable>(result);
    EXPECT_EQ(t.top, c.top);
    EXPECT_EQ(t.me, c.me);
    EXPECT_EQ(t.inTop, c.inTop);
  }
  EXPECT_TRUE(lines.empty());
}

TEST_F(ScoreServiceTest, RefusalsAndBadAnswers) {
  const std::string longBody(300, 'x');
  struct Case {
    int status;
    std::string body;
    std::string error;                  // ScoreException text, "" for a plain type error
    std::optional<std::string> line;  // diagnostic line
  };
  const std::string notJson = "orvanta.php SCORE_SAVE вернул не JSON: ";
  std::string cyr;
  // 450 two-byte letters are cut to 400 in the diagnostic, so the limit counts characters and a
  // cut cannot split a letter.
  for (int i = 0; i < 450; ++i) cyr += "я";
  std::string cyr400;
  for (int i = 0; i < 400; ++i) cyr400 += "я";
  // The status is judged before the body: a 500 with "ok":true is still a refusal. An error text
  // is cleaned first, and one that ends up empty gives way to the general message. "[1,2]" parses
  // but is not an object, so it is reported like text that is not JSON.
  const Case cases[] = {
      {500, R"({"ok":true,"top":[]})", "Сервер ответил 500", std::nullopt},
      {404, "Not Found", "Сервер ответил 404", std::nullopt},
      {200, R"({"ok":false})", "Ошибка сервера", std::nullopt},
      {200, R"({"ok":"true","top":[]})", "Ошибка сервера", std::nullopt},
      {200, R"({"ok":false,"error":"Ник\nзанят\u0000!"})", "Ник занят!", std::nullopt},
      {200, R"({"ok":false,"error":" \r\n "})", "Ошибка сервера", std::nullopt},
      {200, "{\"ok\":false,\"error\":\"\xff\"}", "\xEF\xBF\xBD", std::nullopt},
      {200, "<html>\r\n<b>Fatal</b>\r\n</html>", "Неверный ответ сервера", notJson + "<html> <b>Fatal</b> </html>"},
      {200, "[1,2]", "Неверный ответ сервера", notJson + "[1,2]"},
      {200, "", "Неверный ответ сервера", notJson},
      {200, cyr, "Неверный ответ сервера", notJson + cyr400},
      {200, R"({"ok":false,"error":5})", "", std::nullopt},
      {200, R"({"ok":true,"top":{}})", "", std::nullopt},
      {200, R"({"ok":true,"top":[{"rank":"1","nick":"a","score":1}]})", "", std::nullopt},
      {200, R"({"ok":true,"top":[],"me":{"rank":1,"nick":2,"score":1}})", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.substr(0, 60));
    // Lines collect across posts, and a row expects exactly one or none.
    lines.clear();
    server.answer(c.status, c.body);
    auto result = post();
    ASSERT_TRUE(std::holds_alternative<std::exception_ptr>(result));
    const auto& e = std::get<std::exception_ptr>(result);
    if (c.error.empty()) {
      // A type error: not a ScoreException, and not a transport failure either.
      EXPECT_EQ(scoreError(e), "<not a ScoreException>");
      EXPECT_THROW(std::rethrow_exception(e), std::runtime_error);
      // The check above accepts anything derived from `std::runtime_error`, so a transport error
      // is ruled out separately.
      try {
        std::rethrow_exception(e);
      } catch (const engine::HttpError&) {
        ADD_FAILURE() << "type error reported as a transport failure";
      } catch (...) {
      }
    } else {
      EXPECT_EQ(scoreError(e), c.error);
    }
    if (c.line) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0], *c.line);
    } else {
      EXPECT_TRUE(lines.empty());
    }
  }
}

TEST_F(ScoreServiceTest, RequestIsExactJsonWithCleanNick) {
  std::string longNick;
  for (int i = 0; i < 40; ++i) longNick += "ж";
  std::string nick32;
  for (int i = 0; i < 32; ++i) nick32 += "ж";
  const std::string thirtyOne(31, 'a');
  struct Case {
    std::string nick;
    int score;
    std::string body;
  };
  // The nick is trimmed, cut to 32 characters and trimmed again: 31 letters plus " tail" is cut
  // just after the space, which then goes too. Quotes and backslashes are escaped, so a nick
  // cannot add members to the object. A broken UTF-8 byte becomes the replacement character, and a
  // nick of blanks is sent as an empty string.
  const Case cases[] = {
      {"  Вася Пупкин \t", 1234, R"({"id":"pid-1","nick":"Вася Пупкин","score":1234})"},
      {longNick, 0, R"({"id":"pid-1","nick":")" + nick32 + R"(","score":0})"},
      {thirtyOne + " tail", 5, R"({"id":"pid-1","nick":")" + thirtyOne + R"(","score":5})"},
      {R"(x","score":999999,"id":"evil)", 7, R"({"id":"pid-1","nick":"x\",\"score\":999999,\"id\":\"evil","score":7})"},
      {"a\\b\nc\x01", -2, R"({"id":"pid-1","nick":"a\\b c","score":-2})"},
      {"bad\xC3", 1, "{\"id\":\"pid-1\",\"nick\":\"bad\xEF\xBF\xBD\",\"score\":1}"},
      {"   ", 3, R"({"id":"pid-1","nick":"","score":3})"},
  };
  server.answer(200, R"({"ok":true,"top":[]})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nick);
    ASSERT_TRUE(std::holds_alternative<ScoreTable>(post(c.nick, c.score)));
    // Requests pile up over the rows, so the latest is at the back.
    const auto seen = server.requests();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().body, c.body);
    EXPECT_EQ(seen.back().command, "SCORE_SAVE");
    EXPECT_EQ(seen.back().contentType, "application/json; charset=utf-8");
  }
}

TEST_F(ScoreServiceTest, MakesAnInstallationIdWhenThereIsNone) {
  LevelProgress::playerId = "";
  server.answer(200, R"({"ok":true})");
  ASSERT_TRUE(std::holds_alternative<ScoreTable>(post("n", 1)));
  // The new id is stored as well as sent, so the body can be compared with it; 36 is the length of
  // a UUID written with hyphens.
  ASSERT_EQ(LevelProgress::playerId.size(), 36u);
  EXPECT_EQ(server.requests().back().body, R"({"id":")" + LevelProgress::playerId + R"(","nick":"n","score":1})");
}

TEST_F(ScoreServiceTest, TransportFailuresPassUnwrapped) {
  // Time limit: the server answers far too late.
  ScoreService::timeoutSeconds = 0.2;
  server.answer(200, R"({"ok":true})", 1000);
  auto late = post();
  ASSERT_TRUE(std::holds_alternative<std::exception_ptr>(late));
  EXPECT_THROW(std::rethrow_exception(std::get<std::exception_ptr>(late)), engine::HttpTimeout);

  // No server at all: refused connection.
  ScoreService::timeoutSeconds = 12;
  // The base address still points at the stopped server, and the limit is long again, so the
  // refusal ends the request and not the clock.
  server.stop();
  auto refused = post();
  ASSERT_TRUE(std::holds_alternative<std::exception_ptr>(refused));
  const auto& e = std::get<std::exception_ptr>(refused);
  EXPECT_EQ(scoreError(e), "<not a ScoreException>");
  EXPECT_THROW(std::rethrow_exception(e), engine::HttpError);
  EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace orvanta
