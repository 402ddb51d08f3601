// File and process services. Whole-file operations are synchronous; callers that must not block
// the UI thread run them through EventLoop::runBlocking.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvanta::engine {

using Bytes = std::vector<uint8_t>;

// Every failure of these services: the message carries the path and the system's reason.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace fs {
bool exists(const std::string& path);  // a file or a folder
int64_t length(const std::string& path);  // throws FileError
Bytes readBytes(const std::string& path);
std::string readText(const std::string& path);  // raw bytes as a string
void writeBytes(const std::string& path, const Bytes& data);
void writeText(const std::string& path, const std::string& text);
// Writes to a temporary file beside path, flushes it to disk and renames it over path.
void writeTextAtomic(const std::string& path, const std::string& text);
// The two halves of writeTextAtomic, for callers with a step in between: the text in a new
// temporary file beside path, flushed to disk (its name is returned; path is untouched) ...
std::string writeTemporaryBeside(const std::string& path, const std::string& text);
// ... and that temporary renamed over path. On failure the temporary is deleted and path is as it was.
void replaceWithTemporary(const std::string& temporary, const std::string& path);
// A second name `to` for the file `from`, without copying it (fails where the file system has none,
// or when `to` exists).
void link(const std::string& from, const std::string& to);
void appendAndFlush(const std::string& path, const std::string& text);
void rename(const std::string& from, const std::string& to);
void copy(const std::string& from, const std::string& to);  // overwrites
void remove(const std::string& path);
void createDirectories(const std::string& path);
std::string join(const std::string& a, const std::string& b);
std::string parentOf(const std::string& path);

// A file opened for reading at positions; closed by close() or the destructor.
class RandomAccessFile {
 public:
  explicit RandomAccessFile(const std::string& path);  // throws FileError
  ~RandomAccessFile();
  RandomAccessFile(const RandomAccessFile&) = delete;
  RandomAccessFile& operator=(const RandomAccessFile&) = delete;
  void setPosition(int64_t pos);
  Bytes read(size_t maxBytes);  // up to maxBytes; fewer at the end of the file
  void close();

 private:
  int fd_ = -1;
  std::string path_;
};
}  // namespace fs

namespace sys {
// The running program's file with links resolved.
std::string runningProgramPath();
std::string currentDirectory();
// Unset and set-but-empty differ.
std::optional<std::string> env(const char* name);
std::string osName();     // "linux"
std::string osVersion();  // kernel release and version
std::string runtimeVersion();  // compiler and standard library, first word is the version
std::string localeName();      // e.g. "ru_RU"
Bytes secureRandom(size_t n);
// Looks up a function exported by the running program; nullptr with the reason in error.
void* lookupProgramSymbol(const std::string& symbol, std::string* error);
// Loads a library by path (its dependencies from its own folder and the system); nullptr with the
// reason in error.
void* openLibrary(const std::string& path, std::string* error);
void* librarySymbol(void* library, const char* name);
// The broken-down local time of t (thread-safe).
std::tm localTime(std::time_t t);
}  // namespace sys

}  // namespace orvanta::engine
