// Checks a shared library file before the dynamic loader maps it: a file cut short or damaged would
// otherwise be mapped past its end and end the program with a bus error instead of a clear failure.
#pragma once

#include <string>

namespace orvanta::engine {

// What keeps the file at path from being a whole shared library for this machine (its header, the
// bounds of its segments and sections); "" when nothing does.
std::string sharedLibraryDefect(const std::string& path);

}  // namespace orvanta::engine
