// File and process services on Windows: the same contract as platform.cpp, with UTF-8 paths
// converted to UTF-16 at every call so that any file name works whatever the code page.
#include <windows.h>
#include <bcrypt.h>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <algorithm>
#include <filesystem>

#include "engine/platform.h"
#include "engine/platform_win.h"
#include "engine/file_faults.h"
#include "engine/file_loops.h"

namespace orvanta::engine {

namespace win {

// Asks for the length first, then converts into a string of exactly that size. The byte count is
// passed explicitly, so no terminator is counted and embedded zeros survive: the two UTF-8 bytes
// of "é" give one unit. Empty input returns early because the system call treats a zero length as
// an error. With flags 0, malformed UTF-8 is replaced rather than refused.
std::wstring widen(const std::string& s) {
  if (s.empty()) return {};
  int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), nullptr, 0);
  if (n <= 0) return {};
  std::wstring out(size_t(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), out.data(), n);
  return out;
}

std::string narrow(const std::wstring& s) {
  if (s.empty()) return {};
  // Unpaired surrogates make the whole text empty rather than silently altered.
  int n = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, s.data(), int(s.size()), nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string out(size_t(n), '\0');
  if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, s.data(), int(s.size()), out.data(), n, nullptr, nullptr) != n)
    return {};
  return out;
}

std::string errorText(unsigned long code) {
  wchar_t* buf = nullptr;
  DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, code, 0, reinterpret_cast<wchar_t*>(&buf), 0, nullptr);
  // Copied before the system's buffer is freed; n is 0 when the code has no message, which leads
  // to the "system error 5" form below.
  std::wstring text = n && buf ? std::wstring(buf, n) : L"";
  if (buf) LocalFree(buf);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
  std::string out = narrow(text);
  return out.empty() ? "system error " + std::to_string(code) : out;
}

std::filesystem::path toPath(const std::string& utf8) { return std::filesystem::path(widen(utf8)); }

std::string fromPath(const std::filesystem::path& p) { return narrow(p.wstring()); }

}  // namespace win

namespace {

namespace stdfs = std::filesystem;
using win::widen;

// The path goes between quotes, so callers with two names pass them joined by "' to '" and the
// message reads: Cannot rename 'a' to 'b': reason.
[[noreturn]] void fail(const std::string& what, const std::string& path, const std::string& reason) {
  throw FileError(what + " '" + path + "': " + reason);
}
[[noreturn]] void failErrno(const std::string& what, const std::string& path, int err) {
  fail(what, path, std::strerror(err));
}
// Reads the thread's last error, so it must follow the failed call before another system call can
// replace that value.
[[noreturn]] void failLast(const std::string& what, const std::string& path) {
  fail(what, path, win::errorText(GetLastError()));
}

// Binary mode always: the files are UTF-8 and byte-exact; text mode would turn "\n" into "\r\n".
int openOrThrow(const std::string& path, int flags, const char* what) {
  int fd = -1;
  // Other openers are not shut out while the file is open, and child processes do not inherit the
  // descriptor.
  errno_t e = ::_wsopen_s(&fd, widen(path).c_str(), flags | _O_BINARY | _O_NOINHERIT, _SH_DENYNO,
                          _S_IREAD | _S_IWRITE);
  // The error normally comes back as the return value; errno is only the fallback for a negative
  // descriptor without one.
  if (e != 0 || fd < 0) failErrno(what, path, e ? e : errno);
  return fd;
}

// The descriptor calls the shared file loops run on (the C runtime's, in binary mode).
struct WinCrt {
  // kWriteNew also opens an existing file, emptying it at once; kAppend keeps the content and
  // creates the file if it is absent.
  static constexpr int kRead = _O_RDONLY, kWriteNew = _O_WRONLY | _O_CREAT | _O_TRUNC,
                       kAppend = _O_WRONLY | _O_APPEND | _O_CREAT;
  // The runtime counts in unsigned ints: at most 1 GB a call.
  static long read(int fd, char* buf, size_t n) { return ::_read(fd, buf, unsigned(std::min<size_t>(n, 1u << 30))); }
  // One call may take less than n: a 3 GB request is cut to 1 GB, so the caller has to go on from
  // the returned count.
  static long write(int fd, const char* buf, size_t n) {
    return ::_write(fd, buf, unsigned(std::min<size_t>(n, 1u << 30)));
  }
  static int close(int fd) { return ::_close(fd); }
  static int sync(int fd) { return ::_commit(fd); }
  static long long sizeHint(int) { return -1; }
  static int open(const std::string& path, int flags, const char* what) { return openOrThrow(path, flags, what); }
  [[noreturn]] static void fail(const std::string& what, const std::string& path, int err) { failErrno(what, path, err); }
};

using Fd = file_loops::Fd<WinCrt>;

// Two digits a byte, high half first, with leading zeros kept: 0x0A gives "0a". The six random
// bytes of a temporary name thus become twelve characters.
std::string hex(const Bytes& b) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (uint8_t c : b) {
    s += digits[c >> 4];
    s += digits[c & 15];
  }
  return s;
}

}  // namespace

namespace fs {

// A failed attribute query of whatever cause counts as absent.
bool exists(const std::string& path) { return GetFileAttributesW(widen(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

int64_t length(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA d;
  if (!GetFileAttributesExW(widen(path).c_str(), GetFileExInfoStandard, &d)) failLast("Cannot get the length of", path);
  // The query succeeds for folders too, so they are refused here explicitly.
  if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) failErrno("Cannot get the length of", path, EISDIR);
  // Widened before the shift, since shifting a 32-bit value by 32 is undefined. High 1 and low 5
  // give 4294967301.
  return (int64_t(d.nFileSizeHigh) << 32) | d.nFileSizeLow;
}

Bytes readBytes(const std::string& path) { return file_loops::readAll<WinCrt, Bytes>(path); }

std::string readText(const std::string& path) { return file_loops::readAll<WinCrt, std::string>(path); }

void writeBytes(const std::string& path, const Bytes& data) {
  file_loops::writeWhole<WinCrt>(path, reinterpret_cast<const char*>(data.data()), data.size());
}

void writeText(const std::string& path, const std::string& text) {
  file_loops::writeWhole<WinCrt>(path, text.data(), text.size());
}

// Fails like the system would when a test asks for it.
void failIfInjected(FileStep step, const char* what, const std::string& path) {
  // Zero means no fault; another value is used as an errno code, so the injected failure takes the
  // same route as a real one.
  if (int err = injectedFault(step, path)) failErrno(what, path, err);
}

// For "a/b.json" the temporary is ".b.json.tmp-" plus twelve hex digits in folder a. Creation,
// writing, flushing and closing must all succeed before the name is returned; the caller then owns
// the file and has to rename or delete it.
std::string writeTemporaryBeside(const std::string& path, const std::string& text) {
  // The temporary lives in the target's folder so that the replace stays on one volume.
  stdfs::path target = win::toPath(path);
  failIfInjected(FileStep::temporary, "Cannot create a temporary file for", path);
  std::string tmp;
  int raw = -1;
  for (int attempt = 0; attempt < 16 && raw < 0; ++attempt) {
    tmp = win::fromPath(target.parent_path() / (L"." + target.filename().wstring() + L".tmp-")) + hex(sys::secureRandom(6));
    // _O_EXCL makes creation fail on a name already taken, so a file of another writer is never
    // opened or emptied.
    errno_t e = ::_wsopen_s(&raw, widen(tmp).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                            _SH_DENYRW, _S_IREAD | _S_IWRITE);
    if (e != 0) {
      raw = -1;
      // Only a name collision is worth another random name; other errors, such as a missing
      // folder, would repeat and are reported at once.
      if (e != EEXIST) failErrno("Cannot create a temporary file for", path, e);
    }
  }
  if (raw < 0) failErrno("Cannot create a temporary file for", path, EEXIST);
  // From here the descriptor belongs to fd, and failures must also delete the file, hence the try
  // block.
  Fd fd(raw);
  try {
    failIfInjected(FileStep::write, "Cannot write", tmp);
    file_loops::writeAll<WinCrt>(fd.get(), text.data(), text.size(), tmp);
    failIfInjected(FileStep::flush, "Cannot flush", tmp);
    file_loops::syncOrThrow<WinCrt>(fd.get(), tmp);
    // Closed explicitly so that a close error is reported, and because the rename that follows
    // cannot move a file still open without sharing.
    if (fd.close() != 0) failErrno("Cannot write", tmp, errno);
  } catch (...) {
    // Closed first: the temporary is open without sharing, so it cannot be deleted while open.
    if (fd.get() >= 0) fd.close();
    // A failure to delete is ignored so that the caller sees the original error.
    DeleteFileW(widen(tmp).c_str());
    throw;
  }
  return tmp;
}

void replaceWithTemporary(const std::string& temporary, const std::string& path) {
  try {
    failIfInjected(FileStep::rename, "Cannot replace", path);
    // Replaces in one step and returns only once the change is on disk.
    if (!MoveFileExW(widen(temporary).c_str(), widen(path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      failLast("Cannot replace", path);
  } catch (...) {
    // The exception already holds the system's reason, so this call may overwrite the last error
    // without harm.
    DeleteFileW(widen(temporary).c_str());
    throw;
  }
}

// The temporary is complete before the replace starts; if writing it throws, path has not been
// touched.
void writeTextAtomic(const std::string& path, const std::string& text) {
  replaceWithTemporary(writeTemporaryBeside(path, text), path);
}

void link(const std::string& from, const std::string& to) {
  failIfInjected(FileStep::link, "Cannot link", from + "' to '" + to);
  // The system call takes the new name first, the reverse of this function's order.
  if (!CreateHardLinkW(widen(to).c_str(), widen(from).c_str(), nullptr)) failLast("Cannot link", from + "' to '" + to);
}

void appendAndFlush(const std::string& path, const std::string& text) {
  failIfInjected(FileStep::write, "Cannot append to", path);
  file_loops::appendAndFlush<WinCrt>(path, text);
}

void rename(const std::string& from, const std::string& to) {
  failIfInjected(FileStep::rename, "Cannot rename", from + "' to '" + to);
  // Like the POSIX rename: an existing target is replaced.
  if (!MoveFileExW(widen(from).c_str(), widen(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    failLast("Cannot rename", from + "' to '" + to);
}

void copy(const std::string& from, const std::string& to) {
  failIfInjected(FileStep::copy, "Cannot copy", from + "' to '" + to);
  // FALSE means do not fail when the target exists, which gives the overwriting the interface
  // promises.
  if (!CopyFileW(widen(from).c_str(), widen(to).c_str(), FALSE)) failLast("Cannot copy", from + "' to '" + to);
}

// Files and folders need different system calls, so the attributes choose one. An absent path is
// an error, and a folder must be empty to be removed.
void remove(const std::string& path) {
  std::wstring w = widen(path);
  DWORD a = GetFileAttributesW(w.c_str());
  bool ok = a != INVALID_FILE_ATTRIBUTES && ((a & FILE_ATTRIBUTE_DIRECTORY) ? RemoveDirectoryW(w.c_str()) : DeleteFileW(w.c_str()));
  if (!ok) failLast("Cannot delete", path);
}

void createDirectories(const std::string& path) {
  failIfInjected(FileStep::createFolder, "Cannot create the folder", path);
  std::error_code ec;
  stdfs::path p = win::toPath(path);
  // Missing parents are created as well, and a folder that already exists is no error.
  stdfs::create_directories(p, ec);
  if (ec) fail("Cannot create the folder", path, ec.message());
  if (!stdfs::is_directory(p, ec)) failErrno("Cannot create the folder", path, ENOTDIR);
}

// Follows the path rules of the standard library: an absolute b replaces a instead of being
// appended to it.
std::string join(const std::string& a, const std::string& b) { return win::fromPath(win::toPath(a) / win::toPath(b)); }

std::string parentOf(const std::string& path) { return win::fromPath(win::toPath(path).parent_path()); }

// The parameter is opened, not path_: fd_ is declared first and so initialised while path_ is not
// yet built.
RandomAccessFile::RandomAccessFile(const std::string& path)
    : fd_(openOrThrow(path, _O_RDONLY, "Cannot open")), path_(path) {}

// A close error is dropped here, as a destructor must not throw; callers who need it call close().
RandomAccessFile::~RandomAccessFile() {
  if (fd_ >= 0) ::_close(fd_);
}

void RandomAccessFile::setPosition(int64_t pos) {
  if (fd_ < 0) failErrno("Cannot seek in closed file", path_, EBADF);
  if (pos < 0) failErrno("Cannot seek in", path_, EINVAL);
  // A position past the end is accepted; the next read then returns no bytes.
  if (::_lseeki64(fd_, pos, SEEK_SET) < 0) failErrno("Cannot seek in", path_, errno);
}

Bytes RandomAccessFile::read(size_t maxBytes) {
  if (fd_ < 0) failErrno("Cannot read closed file", path_, EBADF);
  Bytes out(maxBytes);
  // The buffer starts at full size and shrinks to what arrived: asking for 4096 with 100 left
  // gives 100 bytes.
  out.resize(file_loops::readUpTo<WinCrt>(fd_, reinterpret_cast<char*>(out.data()), maxBytes, path_));
  return out;
}

void RandomAccessFile::close() {
  if (fd_ < 0) return;
  int fd = fd_;
  // Marked closed before the call, so that after a failed close the destructor does not close the
  // same number again. A second close() does nothing.
  fd_ = -1;
  if (::_close(fd) != 0) failErrno("Cannot close", path_, errno);
}

}  // namespace fs

namespace sys {

std::string runningProgramPath() {
  std::wstring buf(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, buf.data(), DWORD(buf.size()));
    if (n == 0) failLast("Cannot resolve", "the running program");
    // A cut-off name returns the full buffer size, so only a smaller n proves the path complete.
    // Otherwise the buffer doubles, 260 to 520 to 1040, and the call is repeated.
    if (n < buf.size()) {
      buf.resize(n);
      return win::narrow(buf);
    }
    buf.resize(buf.size() * 2);
  }
}

std::string currentDirectory() {
  std::error_code ec;
  auto p = stdfs::current_path(ec);
  if (ec) fail("Cannot read", "the current folder", ec.message());
  return win::fromPath(p);
}

std::optional<std::string> env(const char* name) {
  std::wstring w = widen(name);
  // With no buffer the answer is the size including the terminator: "abc" gives 4 here and 3 from
  // the second call.
  DWORD n = GetEnvironmentVariableW(w.c_str(), nullptr, 0);
  if (n == 0) {
    if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    return std::string();
  }
  std::wstring v(n, L'\0');
  DWORD got = GetEnvironmentVariableW(w.c_str(), v.data(), n);
  // Success counts no terminator and is therefore below n. A value that grew between the two calls
  // reports a size of n or more and gives an empty text.
  v.resize(got < n ? got : 0);
  return win::narrow(v);
}

std::string osName() { return "windows"; }

std::string osVersion() {
  // The version functions of the Windows API answer with the manifest's view; the kernel's own
  // function tells the real system.
  using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  auto get = ntdll ? reinterpret_cast<RtlGetVersionFn>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion"))) : nullptr;
  OSVERSIONINFOW v{};
  // The structure's size must be filled in before the call, which uses it to tell which layout it
  // was given.
  v.dwOSVersionInfoSize = sizeof v;
  if (!get || get(&v) != 0) return "unknown";
  std::string s = std::to_string(v.dwMajorVersion) + "." + std::to_string(v.dwMinorVersion) + "." +
                  std::to_string(v.dwBuildNumber);
  using WineVersionFn = const char*(CDECL*)();
  // Wine's ntdll exports this extra function and the real one does not, so finding it tells the
  // two apart.
  auto wine = ntdll ? reinterpret_cast<WineVersionFn>(reinterpret_cast<void*>(GetProcAddress(ntdll, "wine_get_version"))) : nullptr;
  if (wine) s += std::string(" (wine ") + wine() + ")";
  return s;
}

std::string runtimeVersion() {
  std::string v = std::to_string(__GNUC__) + "." + std::to_string(__GNUC_MINOR__) + "." +
                  std::to_string(__GNUC_PATCHLEVEL__) + " g++ libstdc++ mingw-w64 " + __MINGW64_VERSION_STR;
  return v;
}

std::string localeName() {
  // Usual POSIX precedence: the first variable that is set and not empty decides, even if it
  // yields "C".
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    auto v = env(var);
    if (!v || v->empty()) continue;
    // Drops the encoding and modifier: "ru_RU.UTF-8" becomes "ru_RU". Without either mark the
    // whole value stays.
    std::string s = v->substr(0, v->find_first_of(".@"));
    if (s.empty() || s == "POSIX") return "C";
    return s;
  }
  wchar_t name[LOCALE_NAME_MAX_LENGTH];
  if (GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) <= 0) return "C";
  std::string s = win::narrow(name);
  for (char& c : s)
    if (c == '-') c = '_';  // "ru-RU" -> "ru_RU"
  return s.empty() ? "C" : s;
}

Bytes secureRandom(size_t n) {
  Bytes out(n);
  size_t got = 0;
  while (got < n) {
    // The system call counts in 32 bits, so larger requests are served in pieces of at most 1 GB.
    ULONG chunk = ULONG(std::min<size_t>(n - got, 1u << 30));
    NTSTATUS st = BCryptGenRandom(nullptr, out.data() + got, chunk, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    // Negative status values are failures; throwing keeps a partly filled buffer from reaching the
    // caller.
    if (st < 0) throw FileError("Cannot read secure random bytes: status " + std::to_string(long(st)));
    got += chunk;
  }
  return out;
}

void* lookupProgramSymbol(const std::string& symbol, std::string* error) {
  // A null name means the program's own file, so functions exported only by loaded libraries are
  // not found. The handle is not counted and needs no release.
  HMODULE self = GetModuleHandleW(nullptr);
  FARPROC f = self ? GetProcAddress(self, symbol.c_str()) : nullptr;
  if (!f) {
    if (error) *error = "undefined symbol: " + symbol + " (" + win::errorText(GetLastError()) + ")";
    return nullptr;
  }
  if (error) error->clear();
  return reinterpret_cast<void*>(f);
}

void* openLibrary(const std::string& path, std::string* error) {
  // Dependencies come from the library's own folder and the system, never the working folder.
  std::wstring w = widen(path);
  HMODULE h = LoadLibraryExW(w.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
  // Systems without these search flags refuse them with this error. The older flag also starts the
  // dependency search in the library's folder. Other failures are not retried, and the message
  // below describes the last attempt.
  if (!h && GetLastError() == ERROR_INVALID_PARAMETER)
    h = LoadLibraryExW(w.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!h && error) *error = path + ": " + win::errorText(GetLastError());
  return reinterpret_cast<void*>(h);
}

void* librarySymbol(void* library, const char* name) {
  // Accepts the null handle of a failed openLibrary and passes it on as a missing symbol.
  return library ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name)) : nullptr;
}

std::tm localTime(std::time_t t) {
  std::tm out{};
  // The Windows form takes the result first, unlike the C standard's function of that name, and
  // fills the caller's structure.
  localtime_s(&out, &t);
  return out;
}

}  // namespace sys

}  // namespace orvanta::engine
