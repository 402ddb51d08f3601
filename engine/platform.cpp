#include "engine/platform.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gnu/libc-version.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/file_faults.h"
#include "engine/file_loops.h"

namespace orvanta::engine {

namespace {

namespace stdfs = std::filesystem;

[[noreturn]] void fail(const std::string& what, const std::string& path, int err) {
  throw FileError(what + " '" + path + "': " + std::strerror(err));
}

[[noreturn]] void fail(const std::string& what, const std::string& path, const std::error_code& ec) {
  throw FileError(what + " '" + path + "': " + ec.message());
}

int openOrThrow(const std::string& path, int flags, const char* what, mode_t mode = 0666) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) fail(what, path, errno);
  return fd;
}

// The descriptor calls the shared file loops run on; an interrupted call is made again.
struct Posix {
  static constexpr int kRead = O_RDONLY, kWriteNew = O_WRONLY | O_CREAT | O_TRUNC, kAppend = O_WRONLY | O_APPEND | O_CREAT;
  static long read(int fd, char* buf, size_t n) {
    ssize_t r;
    do {
      r = ::read(fd, buf, n);
    } while (r < 0 && errno == EINTR);
    return long(r);
  }
  static long write(int fd, const char* buf, size_t n) {
    ssize_t w;
    do {
      w = ::write(fd, buf, n);
    } while (w < 0 && errno == EINTR);
    return long(w);
  }
  static int close(int fd) { return ::close(fd); }
  static int sync(int fd) {
    int r;
    do {
      r = ::fsync(fd);
    } while (r != 0 && errno == EINTR);
    return r;
  }
  static long long sizeHint(int fd) {
    struct stat st;
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? static_cast<long long>(st.st_size) : -1;
  }
  static int open(const std::string& path, int flags, const char* what) { return openOrThrow(path, flags, what); }
  [[noreturn]] static void fail(const std::string& what, const std::string& path, int err) {
    engine::fail(what, path, err);
  }
};

using Fd = file_loops::Fd<Posix>;

// The process's file creation mask, read without changing it (umask() would race other threads).
mode_t currentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
  }
  return 022;
}

}  // namespace

namespace fs {

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

int64_t length(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) fail("Cannot get the length of", path, errno);
  if (S_ISDIR(st.st_mode)) fail("Cannot get the length of", path, EISDIR);
  return static_cast<int64_t>(st.st_size);
}

Bytes readBytes(const std::string& path) { return file_loops::readAll<Posix, Bytes>(path); }

std::string readText(const std::string& path) { return file_loops::readAll<Posix, std::string>(path); }

void writeBytes(const std::string& path, const Bytes& data) {
  file_loops::writeWhole<Posix>(path, reinterpret_cast<const char*>(data.data()), data.size());
}

void writeText(const std::string& path, const std::string& text) {
  file_loops::writeWhole<Posix>(path, text.data(), text.size());
}

// Fails like the system would when a test asks for it.
void failIfInjected(FileStep step, const char* what, const std::string& path) {
  if (int err = injectedFault(step, path)) fail(what, path, err);
}

std::string writeTemporaryBeside(const std::string& path, const std::string& text) {
  // The temporary lives in the target's folder so that the rename stays on one file system.
  stdfs::path target(path);
  // Appended rather than joined with + (g++ 12 at -O3 warns falsely about the joined temporaries).
  std::string leaf = ".";
  leaf += target.filename().string();
  leaf += ".tmp-XXXXXX";
  std::string tmpl = (target.parent_path() / leaf).string();
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  failIfInjected(FileStep::temporary, "Cannot create a temporary file for", path);
  int raw = ::mkostemp(name.data(), O_CLOEXEC);
  if (raw < 0) fail("Cannot create a temporary file for", path, errno);
  std::string tmp(name.data());
  Fd fd(raw);
  try {
    // Keep the mode of the file being replaced; a new file gets the usual default.
    struct stat st;
    mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : (0666 & ~currentUmask());
    ::fchmod(fd.get(), mode);
    failIfInjected(FileStep::write, "Cannot write", tmp);
    file_loops::writeAll<Posix>(fd.get(), text.data(), text.size(), tmp);
    failIfInjected(FileStep::flush, "Cannot flush", tmp);
    file_loops::syncOrThrow<Posix>(fd.get(), tmp);
    if (fd.close() != 0) fail("Cannot write", tmp, errno);
  } catch (...) {
    ::unlink(tmp.c_str());
    throw;
  }
  return tmp;
}

void replaceWithTemporary(const std::string& temporary, const std::string& path) {
  try {
    failIfInjected(FileStep::rename, "Cannot replace", path);
    if (::rename(temporary.c_str(), path.c_str()) != 0) fail("Cannot replace", path, errno);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
  // Make the rename itself durable; a failure here leaves the new content in place.
  const std::string parent = stdfs::path(path).parent_path().string();
  const std::string dir = parent.empty() ? "." : parent;
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

void writeTextAtomic(const std::string& path, const std::string& text) {
  replaceWithTemporary(writeTemporaryBeside(path, text), path);
}

void link(const std::string& from, const std::string& to) {
  failIfInjected(FileStep::link, "Cannot link", from + "' to '" + to);
  if (::link(from.c_str(), to.c_str()) != 0) fail("Cannot link", from + "' to '" + to, errno);
}

void appendAndFlush(const std::string& path, const std::string& text) {
  failIfInjected(FileStep::write, "Cannot append to", path);
  file_loops::appendAndFlush<Posix>(path, text);
}

void rename(const std::string& from, const std::string& to) {
  failIfInjected(FileStep::rename, "Cannot rename", from + "' to '" + to);
  if (::rename(from.c_str(), to.c_str()) != 0) fail("Cannot rename", from + "' to '" + to, errno);
}

void copy(const std::string& from, const std::string& to) {
  failIfInjected(FileStep::copy, "Cannot copy", from + "' to '" + to);
  std::error_code ec;
  stdfs::copy_file(from, to, stdfs::copy_options::overwrite_existing, ec);
  if (ec) fail("Cannot copy", from + "' to '" + to, ec);
}

void remove(const std::string& path) {
  if (::remove(path.c_str()) != 0) fail("Cannot delete", path, errno);
}

void createDirectories(const std::string& path) {
  failIfInjected(FileStep::createFolder, "Cannot create the folder", path);
  std::error_code ec;
  stdfs::create_directories(path, ec);
  if (ec) fail("Cannot create the folder", path, ec);
  if (!stdfs::is_directory(path, ec)) fail("Cannot create the folder", path, ENOTDIR);
}

std::string join(const std::string& a, const std::string& b) { return (stdfs::path(a) / b).string(); }

std::string parentOf(const std::string& path) { return stdfs::path(path).parent_path().string(); }

RandomAccessFile::RandomAccessFile(const std::string& path)
    : fd_(openOrThrow(path, O_RDONLY, "Cannot open")), path_(path) {}

RandomAccessFile::~RandomAccessFile() {
  if (fd_ >= 0) ::close(fd_);
}

void RandomAccessFile::setPosition(int64_t pos) {
  if (fd_ < 0) fail("Cannot seek in closed file", path_, EBADF);
  if (pos < 0) fail("Cannot seek in", path_, EINVAL);
  if (::lseek(fd_, static_cast<off_t>(pos), SEEK_SET) < 0) fail("Cannot seek in", path_, errno);
}

Bytes RandomAccessFile::read(size_t maxBytes) {
  if (fd_ < 0) fail("Cannot read closed file", path_, EBADF);
  Bytes out(maxBytes);
  out.resize(file_loops::readUpTo<Posix>(fd_, reinterpret_cast<char*>(out.data()), maxBytes, path_));
  return out;
}

void RandomAccessFile::close() {
  if (fd_ < 0) return;
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) fail("Cannot close", path_, errno);
}

}  // namespace fs

namespace sys {

std::string runningProgramPath() {
  std::error_code ec;
  auto p = stdfs::read_symlink("/proc/self/exe", ec);
  if (ec) fail("Cannot resolve", "/proc/self/exe", ec);
  return p.string();
}

std::string currentDirectory() {
  std::error_code ec;
  auto p = stdfs::current_path(ec);
  if (ec) fail("Cannot read", "the current folder", ec);
  return p.string();
}

std::optional<std::string> env(const char* name) {
  const char* v = std::getenv(name);
  if (!v) return std::nullopt;
  return std::string(v);
}

std::string osName() { return "linux"; }

std::string osVersion() {
  struct utsname u;
  if (::uname(&u) != 0) return "unknown";
  return std::string(u.release) + " " + u.version;
}

std::string runtimeVersion() {
#if defined(__clang__)
  std::string v = std::to_string(__clang_major__) + "." + std::to_string(__clang_minor__) + "." +
                  std::to_string(__clang_patchlevel__) + " clang++";
#elif defined(__GNUC__)
  std::string v = std::to_string(__GNUC__) + "." + std::to_string(__GNUC_MINOR__) + "." +
                  std::to_string(__GNUC_PATCHLEVEL__) + " g++";
#else
  std::string v = "0.0.0 c++";
#endif
#if defined(_LIBCPP_VERSION)
  v += " libc++";
#elif defined(__GLIBCXX__)
  v += " libstdc++";
#endif
  v += std::string(" glibc ") + gnu_get_libc_version();
  return v;
}

std::string localeName() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string s(v);
    // "ru_RU.UTF-8@euro" -> "ru_RU"
    s = s.substr(0, s.find_first_of(".@"));
    if (s.empty() || s == "POSIX") return "C";
    return s;
  }
  return "C";
}

Bytes secureRandom(size_t n) {
  Bytes out(n);
  size_t got = 0;
  while (got < n) {
    ssize_t r = ::getrandom(out.data() + got, n - got, 0);
    if (r < 0) {
      if (errno == EINTR) continue;
      throw FileError(std::string("Cannot read secure random bytes: ") + std::strerror(errno));
    }
    got += static_cast<size_t>(r);
  }
  return out;
}

void* lookupProgramSymbol(const std::string& symbol, std::string* error) {
  void* self = ::dlopen(nullptr, RTLD_NOW);
  if (!self) {
    const char* e = ::dlerror();
    if (error) *error = e ? e : "dlopen failed";
    return nullptr;
  }
  ::dlerror();  // clear any earlier failure
  void* sym = ::dlsym(self, symbol.c_str());
  const char* e = ::dlerror();
  std::string reason = e ? e : (sym ? "" : "undefined symbol: " + symbol);
  ::dlclose(self);  // the program itself stays loaded, and so does the symbol
  if (!reason.empty()) {
    if (error) *error = reason;
    return nullptr;
  }
  if (error) error->clear();
  return sym;
}

void* openLibrary(const std::string& path, std::string* error) {
  void* h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h && error) {
    const char* e = ::dlerror();
    *error = e ? e : "dlopen failed";
  }
  return h;
}

void* librarySymbol(void* library, const char* name) { return library ? ::dlsym(library, name) : nullptr; }

std::tm localTime(std::time_t t) {
  std::tm out{};
  ::localtime_r(&t, &out);
  return out;
}

}  // namespace sys

}  // namespace orvanta::engine
