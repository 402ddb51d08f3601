#include "engine/instance_lock.h"

#include <cerrno>
#include <filesystem>

#include "engine/platform.h"

#ifdef _WIN32
#include <windows.h>

#include "engine/platform_win.h"
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace orvanta::engine {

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
  // Others may open the file (a second start must get as far as asking for the lock); the lock
  // itself is exclusive and goes with the handle, which stays open for the process' life.
  HANDLE file = CreateFileW(win::widen(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return InstanceLock::error;
  OVERLAPPED at{};
  if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
    return InstanceLock::held;
  const DWORD why = GetLastError();
  CloseHandle(file);
  return why == ERROR_LOCK_VIOLATION || why == ERROR_IO_PENDING ? InstanceLock::busy : InstanceLock::error;
}
#endif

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
