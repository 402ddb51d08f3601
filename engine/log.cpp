#include "engine/log.h"

#include <cstdio>

namespace orvanta::engine {

namespace {
std::function<void(const std::string&)>& sink() {
  static std::function<void(const std::string&)> s;
  return s;
}
}  // namespace

void debugPrint(const std::string& line) {
  if (sink()) {
    sink()(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

std::function<void(const std::string&)> setDebugPrintSink(std::function<void(const std::string&)> s) {
  auto old = std::move(sink());
  sink() = std::move(s);
  return old;
}

}  // namespace orvanta::engine
