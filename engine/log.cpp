#include "engine/log.h"

#include <cstdio>
#include <mutex>
#include <set>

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

namespace {
std::mutex onceMutex;
std::set<std::string>& printedTopics() {
  static auto* topics = new std::set<std::string>();  // never destroyed: workers may print at exit
  return *topics;
}
}  // namespace

bool debugPrintOnce(const std::string& topic, const std::string& line) {
  {
    std::lock_guard lock(onceMutex);
    if (!printedTopics().insert(topic).second) return false;
  }
  debugPrint(line);
  return true;
}

void resetDebugPrintOnceForTests() {
  std::lock_guard lock(onceMutex);
  printedTopics().clear();
}

std::function<void(const std::string&)> setDebugPrintSink(std::function<void(const std::string&)> s) {
  auto old = std::move(sink());
  sink() = std::move(s);
  return old;
}

}  // namespace orvanta::engine
