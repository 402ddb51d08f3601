// Windows helpers of the platform layer: UTF-8 texts at the engine's interfaces, UTF-16 at the
// system's.
#pragma once
#ifdef _WIN32

#include <filesystem>
#include <string>

namespace orvanta::engine::win {
std::wstring widen(const std::string& utf8);
// UTF-16 to UTF-8; a text with an unpaired surrogate gives an empty text.
std::string narrow(const std::wstring& utf16);
std::string errorText(unsigned long code);  // the system's message for an error code
std::filesystem::path toPath(const std::string& utf8);
std::string fromPath(const std::filesystem::path& p);
}  // namespace orvanta::engine::win

#endif
