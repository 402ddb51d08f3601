#include "engine/instance_lock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>

#include "engine/platform.h"

#ifdef _WIN32
#include <windows.h>

#include "engine/platform_win.h"
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orvanta::engine {

namespace {

// What a folder is, whatever its path: the same identity means the same folder.
struct FolderId {
  unsigned long long device = 0, index = 0;
  bool operator==(const FolderId&) const = default;
};

#ifndef _WIN32
using Handle = int;
constexpr Handle kNoHandle = -1;

void closeHandle(Handle h) {
  if (h >= 0) ::close(h);
}

std::optional<FolderId> identityOf(const std::string& folder) {
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  return FolderId{static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

// The folder's own descriptor, locked: a flock on the folder itself, so no file inside it (a
// folder, a link or another user's file left where a lock file would be) can stop the lock.
InstanceLock lockFolder(const std::string& folder, Handle* out, FolderId* id, std::string* reason) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    *reason = std::strerror(errno);
    return InstanceLock::error;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    ::close(fd);
    *reason = std::strerror(why);
    return why == EWOULDBLOCK ? InstanceLock::busy : InstanceLock::error;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    *reason = std::strerror(errno);
    ::close(fd);
    return InstanceLock::error;
  }
  *id = FolderId{static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
  *out = fd;
  return InstanceLock::held;
}
#else
// The folder kept open and the lock file in it: both go when the folder is let go.
struct Handle {
  HANDLE dir = INVALID_HANDLE_VALUE;
  HANDLE lock = INVALID_HANDLE_VALUE;
};
const Handle kNoHandle{};

void closeHandle(Handle h) {
  if (h.dir != INVALID_HANDLE_VALUE) CloseHandle(h.dir);
  if (h.lock != INVALID_HANDLE_VALUE) CloseHandle(h.lock);
}

// The lock file opened and locked; its handle (the lock goes with it) in *out when held.
InstanceLock takeLockFile(const std::string& path, HANDLE* out) {
  // Others may open the file (a second start must get as far as asking for the lock); the lock
  // itself is exclusive and goes with the handle.
  HANDLE file = CreateFileW(win::widen(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return InstanceLock::error;
  OVERLAPPED at{};
  if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
    *out = file;
    return InstanceLock::held;
  }
  const DWORD why = GetLastError();
  CloseHandle(file);
  return why == ERROR_LOCK_VIOLATION || why == ERROR_IO_PENDING ? InstanceLock::busy : InstanceLock::error;
}

std::optional<FolderId> idOfHandle(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(h, &info) || !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return std::nullopt;
  return FolderId{info.dwVolumeSerialNumber,
                  (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

std::optional<FolderId> identityOf(const std::string& folder) {
  HANDLE h = CreateFileW(win::widen(folder).c_str(), FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  auto id = idOfHandle(h);
  CloseHandle(h);
  return id;
}

// A folder has no byte-range locks on Windows: the lock file in it is the lock, and the folder is
// kept open without delete sharing, so it cannot be renamed or deleted while this copy runs.
InstanceLock lockFolder(const std::string& folder, Handle* out, FolderId* id, std::string* reason) {
  HANDLE dir = CreateFileW(win::widen(folder).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (dir == INVALID_HANDLE_VALUE) {
    *reason = win::errorText(GetLastError());
    return InstanceLock::error;
  }
  auto found = idOfHandle(dir);
  if (!found) {
    *reason = win::errorText(GetLastError());
    CloseHandle(dir);
    return InstanceLock::error;
  }
  HANDLE lockFile = INVALID_HANDLE_VALUE;
  const InstanceLock lock = takeLockFile(fs::join(folder, "orvanta_game.lock"), &lockFile);
  if (lock != InstanceLock::held) {
    *reason = lock == InstanceLock::busy ? "the lock file is held" : "the lock file cannot be made or locked";
    CloseHandle(dir);
    return lock;
  }
  *id = *found;
  *out = Handle{dir, lockFile};
  return InstanceLock::held;
}
#endif

// The folder this process holds; one at a time (tests move between folders).
struct Held {
  std::string folder;
  FolderId id;
  Handle handle = kNoHandle;
};

std::mutex heldMutex;
std::optional<Held> held;

// Takes `folder` (made when missing) in place of what is held; with heldMutex locked.
InstanceLock holdLocked(const std::string& folder, std::string* reason) {
  std::string why;
  try {
    fs::createDirectories(folder);
  } catch (const std::exception& e) {
    if (reason) *reason = e.what();
    return InstanceLock::error;
  }
  Handle handle = kNoHandle;
  FolderId id;
  const InstanceLock result = lockFolder(folder, &handle, &id, &why);
  if (result != InstanceLock::held) {
    if (reason) *reason = why;
    return result;
  }
  // The folder left behind (renamed away, or another test's) is let go only now.
  if (held) closeHandle(held->handle);
  held = Held{folder, id, handle};
  return InstanceLock::held;
}

}  // namespace

#ifndef _WIN32
InstanceLock acquireInstanceLock(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return InstanceLock::error;
  // flock, not fcntl locks: those would be dropped when any descriptor of the file is closed.
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return InstanceLock::held;  // the descriptor stays open
  const int why = errno;
  ::close(fd);
  return why == EWOULDBLOCK ? InstanceLock::busy : InstanceLock::error;
}
#else
InstanceLock acquireInstanceLock(const std::string& path) {
  // The handle stays open for the process' life: the lock goes with it.
  HANDLE file = INVALID_HANDLE_VALUE;
  return takeLockFile(path, &file);
}
#endif

InstanceLock holdDataFolder(const std::string& folder, std::string* reason) {
  std::lock_guard lock(heldMutex);
  if (held && held->folder == folder && identityOf(folder) == held->id) return InstanceLock::held;
  return holdLocked(folder, reason);
}

void confirmDataFolder(const std::string& folder) {
  std::lock_guard lock(heldMutex);
  if (held && held->folder == folder) {
    const std::optional<FolderId> now = identityOf(folder);
    if (now == held->id) return;
    if (now)
      throw FileError("The data folder '" + folder +
                      "' is not the one this copy holds (it was renamed and another was made in its place)");
  }
  // Nothing held yet, another folder held, or the held one gone from its path: take this one.
  std::string reason;
  const InstanceLock result = holdLocked(folder, &reason);
  if (result == InstanceLock::busy)
    throw FileError("The data folder '" + folder + "' is held by another running copy");
  if (result == InstanceLock::error) throw FileError("Cannot take the data folder '" + folder + "': " + reason);
}

void releaseDataFolderForTests() {
  std::lock_guard lock(heldMutex);
  if (held) closeHandle(held->handle);
  held.reset();
}

std::string userDataFolder() {
  std::string base;
  if (auto appData = sys::env("APPDATA"))
    base = *appData;
  else if (auto home = sys::env("HOME"))
    base = *home;
  else
    base = sys::currentDirectory();
  return (std::filesystem::path(base) / "orvanta_game").string();
}

}  // namespace orvanta::engine
