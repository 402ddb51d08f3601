/*
 * Converts a Windows command line into UTF-8 arguments without the program's own path.
 */
#include "host/win_args.h"

#include <windows.h>
#include <shellapi.h>

namespace orvanta::host {

std::string utf16ToUtf8(const wchar_t* text) {
  if (!text) return {};
  // -1: the whole text with its terminator; invalid characters (an unpaired surrogate) fail.
  int n = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
  // n includes the terminator: 0 is a failure, 1 an empty text. For "Ж" n is 3, and the result
  // keeps 2 bytes.
  if (n <= 1) return {};
  std::string out(size_t(n), '\0');
  if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, out.data(), n, nullptr, nullptr) == 0) return {};
  out.resize(size_t(n) - 1);  // the terminator
  return out;
}

std::vector<std::string> argumentsOf(const wchar_t* commandLine) {
  std::vector<std::string> out;
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(commandLine, &count);
  if (!argv) return out;
  // An argument that cannot be converted stays as an empty string, so later ones keep their
  // positions.
  for (int i = 1; i < count; ++i) out.push_back(utf16ToUtf8(argv[i]));
  LocalFree(argv);
  return out;
}

std::vector<std::string> commandLineArguments() { return argumentsOf(GetCommandLineW()); }

}  // namespace orvanta::host
