// Forced into the shared test sources when they are built as Windows programs: the few POSIX
// calls they use for their fixtures (temporary folders, environment, a refused port), in Windows form.
#pragma once
#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <direct.h>
#include <io.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

// The C runtime's and the process's environment both change, as with POSIX setenv.
inline int setenv(const char* name, const char* value, int overwrite) {
  if (!overwrite && std::getenv(name)) return 0;
  if (!*value) {  // an empty value would delete the variable in the C runtime
    _putenv_s(name, "");
    return SetEnvironmentVariableA(name, "") ? 0 : -1;
  }
  int r = _putenv_s(name, value);
  if (std::strcmp(name, "TZ") == 0) _tzset();
  return r;
}
inline int unsetenv(const char* name) {
  int r = _putenv_s(name, "");
  SetEnvironmentVariableA(name, nullptr);
  if (std::strcmp(name, "TZ") == 0) _tzset();
  return r;
}
// "/tmp/..." templates are made in the user's temporary folder.
inline char* mkdtemp(char* tmpl) {
  static thread_local std::string made;
  std::string t(tmpl);
  if (t.rfind("/tmp/", 0) == 0) {
    char tmp[MAX_PATH];
    GetTempPathA(MAX_PATH, tmp);
    t = std::string(tmp) + t.substr(5);
  }
  size_t x = t.rfind("XXXXXX");
  if (x == std::string::npos) return nullptr;
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned v = GetTickCount() * 2654435761u + unsigned(GetCurrentProcessId()) + unsigned(attempt) * 40503u;
    for (int i = 0; i < 6; ++i, v /= 36) t[x + size_t(i)] = "abcdefghijklmnopqrstuvwxyz0123456789"[v % 36];
    if (CreateDirectoryA(t.c_str(), nullptr)) {
      made = t;
      if (made.size() < std::strlen(tmpl) + 1) std::memcpy(tmpl, made.c_str(), made.size() + 1);
      return made.data();
    }
  }
  return nullptr;
}
// Sockets need the library started; curl does it too, but tests may open one first.
namespace orvanta_test_shim {
struct WinsockUp {
  WinsockUp() {
    WSADATA d;
    WSAStartup(MAKEWORD(2, 2), &d);
  }
};
inline WinsockUp winsockUp;
}  // namespace orvanta_test_shim
#endif
