// The process's command-line arguments as UTF-8 texts.
#pragma once

#include <string>
#include <vector>

namespace orvanta::host {
// The arguments after the program's own name, split by the Windows rules; empty when splitting fails.
std::vector<std::string> commandLineArguments();
// A wide text as UTF-8; empty for no text or one that is not valid UTF-16.
std::string utf16ToUtf8(const wchar_t* text);
// Splits a command line by the Windows rules and converts every argument but the first.
std::vector<std::string> argumentsOf(const wchar_t* commandLine);
}  // namespace orvanta::host
