#include "engine/instance_lock.h"

#include <cerrno>
#include <filesystem>

#include "engine/platform.h"

#ifndef _WIN32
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
