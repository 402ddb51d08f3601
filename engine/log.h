// Diagnostic lines of the app and the engine: standard output, one line each, flushed at once.
// Tests install a sink to read them.
#pragma once

#include <functional>
#include <string>

namespace orvanta::engine {

void debugPrint(const std::string& line);
// Replaces the output (nullptr: standard output again); returns the previous sink.
std::function<void(const std::string&)> setDebugPrintSink(std::function<void(const std::string&)> sink);

}  // namespace orvanta::engine
