/*
 * Runs HTTP POST requests, both blocking and awaited, against a real server on the loopback
 * interface. Each test gets its own server: SetUp adds the routes, binds a port and starts a
 * listening thread, and TearDown frees waiting handlers before it stops and joins. Handlers run on
 * the server's threads, so what they record for the test is guarded by mu. The tests on errors
 * catch HttpTimeout ahead of HttpError, so that a timeout is not taken for the failure they
 * expect.
 */
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/http.h"
#include "tests/support/fixtures.h"

namespace orvanta::engine {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The length 1000 is tied to the caps 999 and 1000 in the body limit test and to the ten parts of
// 100 bytes that /big-chunked sends; change them together.
std::string bigAnswer() { return std::string(1000, 'b'); }

class HttpTest : public testing::LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    server.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> l(mu);
      hits++;
      seenBody = req.body;
      seenToken = req.get_header_value("X-Token");
      seenType = req.get_header_value("Content-Type");
      // A status other than the usual 200 shows that the server's own value reaches the caller.
      res.status = 201;
      // The explicit length 4 keeps the NUL and the FF byte in the answer, so a client that
      // treated the body as a C string or as text would be caught.
      res.set_content(std::string("ok\0\xff", 4) + req.body, "application/octet-stream");
    });
    server.Post("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock<std::mutex> l(mu);
      // Waiting gives up mu, so other handlers and TearDown can still take it. The predicate
      // covers a release that came before the wait, and the 20 seconds bound the wait if no
      // release comes.
      cv.wait_for(l, std::chrono::seconds(20), [this] { return released; });
      res.set_content("late", "text/plain");
    });
    server.Post("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(bigAnswer(), "text/plain");
    });
    server.Post("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
      // A chunked answer announces no total length, so the client can find out that it is over the
      // cap only by counting what arrives.
      res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        std::string part(100, 'b');
        for (int i = 0; i < 10; ++i) sink.write(part.data(), part.size());
        sink.done();
        return true;
      });
    });
    // The target is the route that counts hits, so a client that followed the redirect would leave
    // a trace.
    server.Post("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo"); });
    server.Post("/teapot", [](const httplib::Request&, httplib::Response& res) {
      res.status = 418;
      res.set_content("no", "text/plain");
    });
    // The system picks a free port, and binding here rather than in the thread makes the number
    // known before a request is built.
    port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    // listen_after_bind returns only once the server stops, hence the separate thread.
    serverThread = std::thread([this] { server.listen_after_bind(); });
    // stop() before the server runs would be lost and leave the thread listening.
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void TearDown() override {
    {
      // The flag is set under mu so that a handler between its check and its wait cannot miss the
      // wake-up. Releasing has to come before stop and join, which would otherwise wait for a
      // handler in /slow for up to 20 seconds.
      std::lock_guard<std::mutex> l(mu);
      released = true;
    }
    cv.notify_all();
    server.stop();
    serverThread.join();
    LoopTest::TearDown();
  }
  HttpRequest request(const std::string& path, const std::string& host = "127.0.0.1") {
    HttpRequest r;
    r.url = "http://" + host + ":" + std::to_string(port) + path;
    r.timeoutSeconds = 10;
    return r;
  }
  static std::string text(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

  httplib::Server server;
  std::thread serverThread;
  int port = 0;
  std::mutex mu;
  std::condition_variable cv;
  bool released = false;
  int hits = 0;
  std::string seenBody, seenToken, seenType;
};

TEST_F(HttpTest, PostSendsHeadersAndBodyAndReturnsStatusAndBytes) {
  // Plain HTTP must work for this machine both by address and by name.
  for (std::string host : {"127.0.0.1", "localhost"}) {
    SCOPED_TRACE(host);
    HttpRequest r = request("/echo", host);
    r.headers = {{"X-Token", "abc"}, {"Content-Type", "application/json"}};
    r.body = "{\"очки\":5}";
    HttpResponse res = httpPostBlocking(r);
    EXPECT_EQ(res.status, 201);
    EXPECT_EQ(text(res.body), std::string("ok\0\xff", 4) + r.body);
    // The lock ends with each pass of the loop. Held over the next request, it would block the
    // /echo handler while this thread waits for its answer.
    std::lock_guard<std::mutex> l(mu);
    EXPECT_EQ(seenBody, r.body);
    EXPECT_EQ(seenToken, "abc");
    EXPECT_EQ(seenType, "application/json");
  }
}

TEST_F(HttpTest, AsyncPostResumesOnTheLoopWithTheAnswer) {
  HttpRequest r = request("/echo");
  r.headers = {{"Content-Type", "application/octet-stream"}};
  r.body = std::string(200000, 'z');  // larger than one send buffer
  HttpResponse res = await(httpPost(r));
  EXPECT_EQ(res.status, 201);
  // The answer is the 4 byte prefix plus the echoed body: 200004 bytes.
  EXPECT_EQ(res.body.size(), 4 + r.body.size());
}

TEST_F(HttpTest, OtherStatusesAndRedirectsAreAnswersNotFollowed) {
  EXPECT_EQ(httpPostBlocking(request("/teapot")).status, 418);
  EXPECT_EQ(httpPostBlocking(request("/nowhere")).status, 404);
  EXPECT_EQ(httpPostBlocking(request("/moved")).status, 302);
  std::lock_guard<std::mutex> l(mu);
  // The redirect pointed at /echo, so a count of 0 shows that the 302 itself was returned and not
  // followed.
  EXPECT_EQ(hits, 0);
}

TEST_F(HttpTest, SlowAnswerTimesOut) {
  HttpRequest r = request("/slow");
  // Far below the 20 seconds the handler may wait, so the client's deadline comes first.
  r.timeoutSeconds = 0.3;
  try {
    httpPostBlocking(r);
    FAIL() << "no error";
  } catch (const HttpTimeout& e) {
    EXPECT_THAT(e.what(), HasSubstr("timed out"));
  }
  auto task = httpPost(r);
  EXPECT_THROW(await(std::move(task)), HttpTimeout);
}

TEST_F(HttpTest, BodyLargerThanTheCapFails) {
  struct Case {
    const char* path;
    size_t cap;
    bool ok;
  };
  // The cap is inclusive: 1000 bytes pass at 1000 and fail at 999, with or without an announced
  // length. A cap of 0 admits no body bytes and does not mean "no limit".
  for (const Case& c : {Case{"/big", 999, false}, Case{"/big", 1000, true}, Case{"/big-chunked", 999, false},
                        Case{"/big-chunked", 1000, true}, Case{"/big", 0, false}}) {
    SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.cap));
    HttpRequest r = request(c.path);
    r.maxBodyBytes = c.cap;
    if (c.ok) {
      EXPECT_EQ(text(httpPostBlocking(r).body), bigAnswer());
    } else {
      try {
        httpPostBlocking(r);
        // ADD_FAILURE records the failure and goes on, so the remaining cases still run; FAIL
        // would leave the test.
        ADD_FAILURE() << "no error";
      } catch (const HttpTimeout&) {
        ADD_FAILURE() << "a timeout";
      } catch (const HttpError& e) {
        EXPECT_THAT(e.what(), HasSubstr("larger than"));
      }
    }
  }
}

// Binds to port 0, which makes the system choose a free port, reads the number back with
// getsockname and closes the socket. Nothing listens on that port afterwards, so a connection to
// it is refused at once.
int closedPort() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  close(s);
  return ntohs(a.sin_port);
}

TEST_F(HttpTest, RefusedConnectionIsAnError) {
  HttpRequest r;
  r.url = "http://127.0.0.1:" + std::to_string(closedPort()) + "/score";
  try {
    httpPostBlocking(r);
    FAIL() << "no error";
  } catch (const HttpTimeout&) {
    FAIL() << "a timeout";
  } catch (const HttpError& e) {
    // The failure must come from connecting, not from the rule against plain HTTP, which lets
    // loopback addresses through.
    EXPECT_THAT(e.what(), Not(HasSubstr("Plain HTTP")));
  }
  // The IPv6 loopback counts as this machine too.
  r.url = "http://[::1]:" + std::to_string(closedPort()) + "/score";
  try {
    httpPostBlocking(r);
    FAIL() << "no error";
  } catch (const HttpError& e) {
    EXPECT_THAT(e.what(), Not(HasSubstr("Plain HTTP")));
  }
}

TEST_F(HttpTest, UnsafeRequestsFailBeforeConnecting) {
  // 192.0.2.1 is a documentation address: trying to connect would only end at the deadline.
  for (std::string url : {"http://192.0.2.1/score", "http://example.com/score", "HTTP://192.0.2.1/score",
                          "http://127.0.0.1.example.com/x", "http://localhost.example.com/x", "http://[::2]/x",
                          "http://127.0.0.1@192.0.2.1/x", "http://localhost:80@example.com/x",
                          "ftp://127.0.0.1/x", "file:///etc/passwd", "gopher://127.0.0.1/", "no url at all"}) {
    SCOPED_TRACE(url);
    HttpRequest r;
    r.url = url;
    r.timeoutSeconds = 5;
    try {
      httpPostBlocking(r);
      ADD_FAILURE() << "no error";
    } catch (const HttpTimeout&) {
      ADD_FAILURE() << "it tried to connect";
    } catch (const HttpError&) {
    }
  }
  // A header value with a line break would smuggle headers of its own.
  HttpRequest r = request("/echo");
  // This goes to the live server on purpose: the hit count below can then prove that the request
  // was never sent.
  r.headers = {{"X-Token", "abc\r\nX-Admin: 1"}};
  EXPECT_THROW(httpPostBlocking(r), HttpError);
  std::lock_guard<std::mutex> l(mu);
  EXPECT_EQ(hits, 0);
}

}  // namespace
}  // namespace orvanta::engine
