// Diagnostic lines of the app and the engine: standard output, one line each, flushed at once.
// Tests install a sink to read them.
#pragma once

#include <functional>
#include <string>

namespace orvanta::engine {

void debugPrint(const std::string& line);
// Prints the line only the first time `topic` is given (a damaged asset is reported once, however
// often it is asked for); true when it printed.
bool debugPrintOnce(const std::string& topic, const std::string& line);
// Tests only: forgets the topics printed.
void resetDebugPrintOnceForTests();
// Replaces the output (nullptr: standard output again); returns the previous sink.
std::function<void(const std::string&)> setDebugPrintSink(std::function<void(const std::string&)> sink);

}  // namespace orvanta::engine
