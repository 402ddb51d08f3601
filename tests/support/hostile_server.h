// A web server on 127.0.0.1 that misbehaves on purpose, one way per instance: it never answers,
// trickles its answer a byte a second, resets the connection, sends a 100 MB answer, or redirects
// every request to itself. Raw sockets, so that nothing in a library smooths the misbehaviour over.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace orvanta::testing {

class HostileServer {
 public:
  enum class Way { silent, trickle, reset, huge, hugeUnsized, redirectLoop };

  explicit HostileServer(Way way) : way_(way) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(listener_, 16);
    socklen_t len = sizeof a;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~HostileServer() {
    stop_ = true;
    thread_.join();
    close(listener_);
  }
  HostileServer(const HostileServer&) = delete;
  HostileServer& operator=(const HostileServer&) = delete;

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int connections() const { return connections_; }
  // Bytes of answer body the server managed to hand to the client's socket.
  long long bodyBytesSent() const { return bodySent_; }

 private:
  bool readable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, ms) > 0;
  }
  // Reads the request up to the end of its headers and its declared body (enough for our clients).
  void readRequest(int fd) {
    std::string got;
    char buf[4096];
    while (!stop_ && got.find("\r\n\r\n") == std::string::npos) {
      if (!readable(fd, 50)) continue;
      ssize_t n = recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return;
      got.append(buf, size_t(n));
    }
    size_t end = got.find("\r\n\r\n");
    size_t cl = got.find("Content-Length: ");
    if (end == std::string::npos || cl == std::string::npos) return;
    size_t want = std::stoul(got.substr(cl + 16)) + end + 4;
    while (!stop_ && got.size() < want) {
      if (!readable(fd, 50)) continue;
      ssize_t n = recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return;
      got.append(buf, size_t(n));
    }
  }
  bool sendAll(int fd, const std::string& s) {
    size_t off = 0;
    while (off < s.size() && !stop_) {
      ssize_t n = send(fd, s.data() + off, s.size() - off, MSG_NOSIGNAL);
      if (n <= 0) return false;
      off += size_t(n);
    }
    return off == s.size();
  }
  void holdUntilClosed(int fd) {
    char buf[256];
    while (!stop_) {
      if (!readable(fd, 50)) continue;
      if (recv(fd, buf, sizeof buf, 0) <= 0) return;
    }
  }
  void answer(int fd) {
    readRequest(fd);
    switch (way_) {
      case Way::silent:
        holdUntilClosed(fd);
        break;
      case Way::trickle: {
        const std::string text = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 64\r\n\r\n";
        for (size_t i = 0; i < text.size() && !stop_; ++i) {
          if (send(fd, &text[i], 1, MSG_NOSIGNAL) <= 0) return;
          for (int t = 0; t < 20 && !stop_; ++t) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        break;
      }
      case Way::reset: {
        linger l{1, 0};
        setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        break;
      }
      case Way::huge:
      case Way::hugeUnsized: {
        const long long total = 100LL * 1024 * 1024;
        std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
        head += way_ == Way::huge ? "Content-Length: " + std::to_string(total) + "\r\n\r\n" : "Connection: close\r\n\r\n";
        if (!sendAll(fd, head)) return;
        const std::string chunk(64 * 1024, ' ');
        for (long long sent = 0; sent < total && !stop_; sent += static_cast<long long>(chunk.size())) {
          if (!sendAll(fd, chunk)) return;
          bodySent_ += static_cast<long long>(chunk.size());
        }
        break;
      }
      case Way::redirectLoop:
        sendAll(fd, "HTTP/1.1 302 Found\r\nLocation: " + base() +
                        "/orvanta/orvanta.php?command=SCORE_SAVE\r\nContent-Length: 0\r\n\r\n");
        holdUntilClosed(fd);
        break;
    }
  }
  void serve() {
    std::vector<std::thread> clients;
    while (!stop_) {
      if (!readable(listener_, 50)) continue;
      int fd = accept(listener_, nullptr, nullptr);
      if (fd < 0) continue;
      ++connections_;
      clients.emplace_back([this, fd] {
        answer(fd);
        close(fd);
      });
    }
    for (auto& t : clients) t.join();
  }

  Way way_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::atomic<long long> bodySent_{0};
  std::thread thread_;
};

}  // namespace orvanta::testing
