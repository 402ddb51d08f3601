/*
 * Uploads the previous session's journal to a scripted server on the loopback interface and checks
 * both ends of the exchange. A test writes crash_prev.log, sets the server's answer where the
 * default will not do, and calls upload(), which sorts the result of CrashLog::send() into an
 * Outcome. The request is then read back from the server's record, and the current journal is
 * checked for the note that an accepted upload leaves. Lengths of reports and shortened pages are
 * in UTF-16 units, not bytes.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <variant>

#include "app/data/crash_log.h"
#include "app/data/level_progress.h"
#include "app/data/platform_env.h"
#include "engine/platform.h"
#include "tests/support/crash_log_fixture.h"
#include "tests/support/loopback_script.h"

namespace orvanta {
namespace {

using testing::utf16Units;
const std::string& kStamp = testing::kCrashStamp;

// The test framework builds a new fixture for each test, so the server starts with no recorded
// requests and with its default answer of plain success.
class CrashUploadTest : public testing::CrashLogFixture {
 protected:
  void SetUp() override {
    CrashLogFixture::SetUp();
    CrashLog::setServerUrlForTests(server.base());
  }
  void previousJournal(const std::string& text) {
    std::ofstream(CrashLog::prevFilePath(), std::ios::binary | std::ios::trunc) << text;
  }
  std::string journal() { return testing::readWholeFile(CrashLog::filePath()); }
  // The upload's outcome: its result, the player's message, or another failure's text.
  struct Outcome {
    std::optional<int> result;
    std::optional<std::string> message;
    std::optional<std::string> otherFailure;
  };
  // Exactly one field of the Outcome is filled. A failure that is neither of the two caught types
  // leaves the function and fails the test.
  Outcome upload() {
    Outcome o;
    try {
      o.result = await(CrashLog::send());
    } catch (const CrashLogException& e) {
      o.message = e.error;
    } catch (const std::exception& e) {
      o.otherFailure = e.what();
    }
    return o;
  }
  // The report as the server received it.
  std::string sentReport() { return nlohmann::json::parse(server.requests().back().body).at("log").get<std::string>(); }

  // The crash script.
  testing::LoopbackScript server{"/tools.php", R"({"ok":true})", "text/plain"};
};

const std::string kEmpty =
    "Журнал прошлой сессии пуст — отправлять нечего. Запустите игру ещё раз после сбоя и повторите.";

TEST_F(CrashUploadTest, AnEmptyJournalIsNotSent) {
  // The order matters: the first case needs the file to be absent, and the second one creates it.
  // A journal of nothing but white space counts as empty.
  for (std::optional<std::string> prev : {std::optional<std::string>(), std::optional<std::string>("\n \n\t\r\n")}) {
    SCOPED_TRACE(prev ? "blank lines" : "no file");
    if (prev) previousJournal(*prev);
    Outcome o = upload();
    EXPECT_EQ(o.message, kEmpty);
  }
  // Checked after both cases: the refusal comes before any connection is made.
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(CrashUploadTest, TheRequestCarriesTheReportAsJson) {
  struct Case {
    std::string playerId;
    std::set<int> completed;
    std::string installLine, levelsLine;
  };
  // An empty id is shown as a dash instead of leaving out the line, and the level line gives the
  // size of the set, so {1, 2, 3} gives 3.
  const Case cases[] = {
      {"", {}, "установка: —", "пройдено уровней: 0"},
      {"0f8e2c4a-1b3d-4e5f-8a9b-0c1d2e3f4a5b", {1, 2, 3}, "установка: 0f8e2c4a-1b3d-4e5f-8a9b-0c1d2e3f4a5b",
       "пройдено уровней: 3"},
  };
  // Quotes and a backslash need escaping in JSON; comparing after the parse shows that they
  // survive the round trip. The journal is written once for both cases, so the second also shows
  // that a successful upload leaves crash_prev.log in place.
  const std::string journalText = "2027-01-14 10:00:00  СБОЙ [zone]: \"кавычки\" и \\ обратная черта\n";
  previousJournal(journalText);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.installLine);
    LevelProgress::playerId = c.playerId;
    LevelProgress::completed = c.completed;
    ASSERT_TRUE(upload().result);
    ASSERT_FALSE(server.requests().empty());
    const testing::LoopbackScript::Seen seen = server.requests().back();
    EXPECT_EQ(seen.command, "CRASH");
    EXPECT_EQ(seen.appid, "16");
    EXPECT_EQ(seen.contentType, "application/json; charset=utf-8");
    // The ordered variant keeps the members as they stand in the text. The plain one sorts its
    // keys, so appid would come first there whatever was sent.
    const auto body = nlohmann::ordered_json::parse(seen.body);
    ASSERT_EQ(body.size(), 2u);
    EXPECT_EQ(body.begin().key(), "appid");
    EXPECT_TRUE(body["appid"].is_number_integer());
    EXPECT_EQ(body["appid"], 16);
    EXPECT_EQ(sentReport(), "---- отправлено " + kStamp + " (журнал прошлой сессии) ----\n" +
                                "версия: v1.0.1\n" + "система: " + engine::sys::osName() + " " + engine::sys::osVersion() + "\n" +
                                c.installLine + "\n" + c.levelsLine + "\n" + std::string(32, '-') + "\n\n" +
                                journalText);
  }
}

TEST_F(CrashUploadTest, AnswersOfTheServer) {
  struct Case {
    const char* name;
    int status;
    std::string answer;
    std::variant<int, std::string> expected;  // -1: the report's length; text: the player's message
    std::optional<std::string> note = std::nullopt;  // the record id in the journal note
    bool otherFailure = false;
  };
  // The status is judged before the body, so a 500 with "ok":true still fails. Only a boolean true
  // counts as success. A fractional byte count is cut, 12.9 to 12, and an answer without an id is
  // noted as null. Control characters are removed and the rest stays: "a\nb" followed by an escape
  // sequence becomes "ab[2J".
  const Case cases[] = {
      {"server error", 500, R"({"ok":true})", std::string("Сервер ответил 500")},
      {"redirect is not success", 302, "", std::string("Сервер ответил 302")},
      {"ok with id, no bytes", 200, R"({"ok":true,"id":7})", -1, "7"},
      {"ok with bytes", 200, R"({"ok":true,"bytes":123})", 123, "null"},
      {"bytes truncated", 200, R"({"ok":true,"bytes":12.9,"id":"r-1"})", 12, "r-1"},
      {"control characters in the id", 200, "{\"ok\":true,\"id\":\"a\\nb\\u001b[2J\"}", -1, "ab[2J"},
      {"server's error text", 200, R"({"ok":false,"error":"Журнал слишком велик"})",
       std::string("Журнал слишком велик")},
      {"control characters in the error", 200, "{\"ok\":false,\"error\":\"two\\nlines\\u0007\"}",
       std::string("twolines")},
      {"no error text", 200, R"({"ok":false})", std::string("Ошибка сервера")},
      {"ok that is not true", 200, R"({"ok":"true"})", std::string("Ошибка сервера")},
      {"not an object", 200, "[1,2]", std::string("Неверный ответ сервера")},
      {"bytes of the wrong type", 200, R"({"ok":true,"bytes":"12"})", 0, "null", true},
      {"bytes beyond an int", 200, R"({"ok":true,"bytes":1e300})", 0, "null", true},
      {"error of the wrong type", 200, R"({"ok":false,"error":5})", 0, std::nullopt, true},
  };
  previousJournal("2027-01-14 10:00:00  СБОЙ [zone]: boom\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CrashLog::resetForTests();
    // Set again after the reset, so the upload goes to the script whatever the reset does to the
    // address.
    CrashLog::setServerUrlForTests(server.base());
    // Each case compares the whole journal, so a note from the case before must not remain.
    std::filesystem::remove(CrashLog::filePath());
    lines.clear();
    server.answer(c.status, c.answer);
    Outcome o = upload();
    if (c.otherFailure) {
      EXPECT_TRUE(o.otherFailure);
    } else if (auto* n = std::get_if<int>(&c.expected)) {
      ASSERT_TRUE(o.result) << (o.message ? *o.message : "");
      EXPECT_EQ(*o.result, *n == -1 ? static_cast<int>(utf16Units(sentReport())) : *n);
    } else {
      // An unset message compares unequal to any text, so a missing message fails here without a
      // separate check.
      EXPECT_EQ(o.message, std::get<std::string>(c.expected));
    }
    // The note is expected even in the two cases where the byte count cannot be converted: the
    // server has accepted the report by then, and the note is written before the count is read.
    if (c.note) {
      EXPECT_EQ(journal(), kStamp + "  журнал отправлен на сервер (" + std::to_string(utf16Units(sentReport())) +
                               " симв., запись " + *c.note + ")\n");
    } else {
      EXPECT_EQ(journal(), "");
    }
    // Only an answer that is not a JSON object is printed.
    const bool notJson = std::holds_alternative<std::string>(c.expected) &&
                         std::get<std::string>(c.expected) == "Неверный ответ сервера";
    EXPECT_EQ(lines.size(), notJson ? 1u : 0u);
  }
}

TEST_F(CrashUploadTest, AnHtmlPageIsPrintedShortened) {
  std::string page = "<html>\n<body>\tОшибка";
  while (utf16Units(page) < 1000) page += " ёлка😀";
  server.answer(200, page);
  previousJournal("x\n");
  EXPECT_EQ(upload().message, "Неверный ответ сервера");
  ASSERT_EQ(lines.size(), 1u);
  const std::string prefix = "tools.php вернул не JSON: ";
  ASSERT_EQ(lines[0].rfind(prefix, 0), 0u);
  const std::string shown = lines[0].substr(prefix.size());
  EXPECT_LE(utf16Units(shown), 400u);
  EXPECT_GE(utf16Units(shown), 397u);  // 400 less the stripped line break and tab, maybe less half a pair
  // The line break and the tab vanish without a space in their place, while ordinary spaces stay.
  EXPECT_EQ(shown.rfind("<html><body>Ошибка ёлка😀", 0), 0u) << shown;
  EXPECT_EQ(journal(), "");
}

TEST_F(CrashUploadTest, MalformedBytesOfTheAnswerAreReplaced) {
  // The bad byte has to be replaced before parsing, because the JSON parser rejects malformed
  // UTF-8 and the server's words would be lost.
  server.answer(200, "{\"ok\":false,\"error\":\"bad \xff byte\"}");
  previousJournal("x\n");
  EXPECT_EQ(upload().message, "bad \xEF\xBF\xBD byte");
}

TEST_F(CrashUploadTest, NoConnectionIsReported) {
  // A port that was free a moment ago and has no listener now.
  int closedPort = 0;
  {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and bind picks a free one; getsockname then tells which. The socket
    // never listens, and it is closed before the upload, so the connection is refused.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    closedPort = ntohs(addr.sin_port);
    ::close(fd);
  }
  CrashLog::setServerUrlForTests("http://127.0.0.1:" + std::to_string(closedPort));
  previousJournal("x\n");
  Outcome o = upload();
  ASSERT_TRUE(o.message);
  EXPECT_EQ(o.message->rfind("Нет связи с сервером: ", 0), 0u) << *o.message;
  // Some detail of the failure must follow the fixed words.
  EXPECT_GT(o.message->size(), std::string("Нет связи с сервером: ").size());
}

TEST_F(CrashUploadTest, AMalformedJournalIsSentReadably) {
  // The lone lead byte cannot stand in a JSON string, so the report carries the replacement
  // character in its place and the rest of the line unchanged.
  previousJournal("сбой \xd0 здесь\n");
  ASSERT_TRUE(upload().result);
  EXPECT_NE(sentReport().find("сбой \xEF\xBF\xBD здесь\n"), std::string::npos);
}

}  // namespace
}  // namespace orvanta
