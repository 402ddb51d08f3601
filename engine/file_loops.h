// The whole-file loops both systems share (read to the end, write everything, append and flush),
// written once over a system's descriptor calls. `Sys` gives:
//   static long read(int fd, char* buf, size_t n);         // bytes, 0 at the end, < 0 with errno set
//   static long write(int fd, const char* buf, size_t n);  // bytes written, < 0 with errno set
//   static int close(int fd);                              // 0, or -1 with errno set
//   static int sync(int fd);                               // 0, or -1 with errno set
//   static long long sizeHint(int fd);                     // a regular file's size, or -1
//   static int open(const std::string& path, int flags, const char* what);  // throws on failure
//   [[noreturn]] static void fail(const std::string& what, const std::string& path, int err);
//   static constexpr int kRead, kWriteNew, kAppend;        // open flags
// Internal to the platform layer's sources.
#pragma once

#include <cerrno>
#include <cstddef>
#include <string>

namespace orvanta::engine::file_loops {

// A descriptor closed when the scope ends.
template <class Sys>
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) Sys::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now so that a failing close can be reported.
  int close() {
    int r = Sys::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

template <class Sys>
void writeAll(int fd, const char* data, size_t n, const std::string& path) {
  while (n > 0) {
    long w = Sys::write(fd, data, n);
    if (w < 0) Sys::fail("Cannot write", path, errno);
    data += w;
    n -= static_cast<size_t>(w);
  }
}

// Reads up to `n` bytes, fewer only at the end of the file; the count read.
template <class Sys>
size_t readUpTo(int fd, char* buf, size_t n, const std::string& path) {
  size_t got = 0;
  while (got < n) {
    long r = Sys::read(fd, buf + got, n - got);
    if (r < 0) Sys::fail("Cannot read", path, errno);
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  return got;
}

// Reads until the end of the file (the size may change while reading).
template <class Sys, class Out>
Out readAll(const std::string& path) {
  Fd<Sys> fd(Sys::open(path, Sys::kRead, "Cannot open"));
  Out out;
  if (long long size = Sys::sizeHint(fd.get()); size > 0) out.reserve(static_cast<size_t>(size));
  char buf[64 * 1024];
  for (;;) {
    long r = Sys::read(fd.get(), buf, sizeof buf);
    if (r < 0) Sys::fail("Cannot read", path, errno);
    if (r == 0) break;
    out.insert(out.end(), buf, buf + r);
  }
  return out;
}

template <class Sys>
void syncOrThrow(int fd, const std::string& path) {
  if (Sys::sync(fd) != 0) Sys::fail("Cannot flush", path, errno);
}

template <class Sys>
void writeWhole(const std::string& path, const char* data, size_t n) {
  Fd<Sys> fd(Sys::open(path, Sys::kWriteNew, "Cannot open for writing"));
  writeAll<Sys>(fd.get(), data, n, path);
  if (fd.close() != 0) Sys::fail("Cannot write", path, errno);
}

// Appends and returns once the text is on disk.
template <class Sys>
void appendAndFlush(const std::string& path, const std::string& text) {
  Fd<Sys> fd(Sys::open(path, Sys::kAppend, "Cannot open for appending"));
  writeAll<Sys>(fd.get(), text.data(), text.size(), path);
  syncOrThrow<Sys>(fd.get(), path);
  if (fd.close() != 0) Sys::fail("Cannot write", path, errno);
}

}  // namespace orvanta::engine::file_loops
