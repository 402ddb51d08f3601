// A web script on 127.0.0.1 for the clients' tests: answers every POST to its path with the
// status, body and delay the test sets, and keeps what each request carried.
#pragma once

#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace orvanta::testing {

class LoopbackScript {
 public:
  struct Seen {
    std::string command, appid;  // query parameters
    std::string contentType, body;
  };

  LoopbackScript(const std::string& path, std::string body, std::string contentType = "application/json")
      : body_(std::move(body)), contentType_(std::move(contentType)) {
    server_.Post(path, [this](const httplib::Request& req, httplib::Response& res) {
      int status, delayMs;
      std::string body;
      {
        std::lock_guard<std::mutex> lock(mu_);
        seen_.push_back({req.get_param_value("command"), req.get_param_value("appid"),
                         req.get_header_value("Content-Type"), req.body});
        status = status_;
        body = body_;
        delayMs = delayMs_;
      }
      if (delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      res.status = status;
      res.set_content(body, contentType_);
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() before the accept loop runs would be lost and join() would wait forever.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackScript() { stop(); }
  LoopbackScript(const LoopbackScript&) = delete;
  LoopbackScript& operator=(const LoopbackScript&) = delete;

  void stop() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // The answer to the requests from now on; `delayMs` holds each answer back.
  void answer(int status, std::string body, int delayMs = 0) {
    std::lock_guard<std::mutex> lock(mu_);
    status_ = status;
    body_ = std::move(body);
    delayMs_ = delayMs;
  }
  std::vector<Seen> requests() {
    std::lock_guard<std::mutex> lock(mu_);
    return seen_;
  }
  std::vector<std::string> bodies() {
    std::vector<std::string> out;
    for (Seen& s : requests()) out.push_back(std::move(s.body));
    return out;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mu_;
  int status_ = 200;
  int delayMs_ = 0;
  std::string body_;
  const std::string contentType_;
  std::vector<Seen> seen_;
};

}  // namespace orvanta::testing
