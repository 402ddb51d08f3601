// Shared by the fuzz targets: a private HOME, a silent log, and running a task on the UI loop.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "engine/log.h"
#include "engine/loop.h"
#include "engine/task.h"

namespace orvanta::fuzz {

// Once per process: a fresh HOME (the stores keep their paths for the run) and no log noise.
inline const std::string& setUp() {
  static const std::string home = [] {
    char tmpl[] = "/tmp/orvanta-fuzz-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    unsetenv("APPDATA");
    setenv("HOME", dir.c_str(), 1);
    engine::setDebugPrintSink([](const std::string&) {});
    // A failure nobody awaited is the reader's business to report, not a finding.
    engine::setUnhandledErrorHook([](std::exception_ptr) {});
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(std::getenv("HOME"), ec);
    });
    return dir;
  }();
  return home;
}

// Runs the loop until the task ends; its failure, if any, is rethrown.
template <class T>
T finish(engine::Task<T> task) {
  engine::loop().runUntil([&] { return task.isDone(); });
  return task.get();
}

inline std::string text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace orvanta::fuzz
