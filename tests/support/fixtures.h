// Shared test fixtures: a temporary HOME, a fake clock on the loop, captured diagnostic lines.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/instance_lock.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/task.h"

namespace orvanta::testing {

// A fresh temporary folder as HOME (APPDATA unset), removed afterwards.
class TempHome {
 public:
  TempHome() {
    char tmpl[] = "/tmp/orvanta-test-XXXXXX";
    dir_ = mkdtemp(tmpl);
    if (const char* a = std::getenv("APPDATA")) oldAppData_ = a, hadAppData_ = true;
    if (const char* h = std::getenv("HOME")) oldHome_ = h, hadHome_ = true;
    unsetenv("APPDATA");
    setenv("HOME", dir_.c_str(), 1);
  }
  ~TempHome() {
    if (hadAppData_) setenv("APPDATA", oldAppData_.c_str(), 1);
    if (hadHome_) setenv("HOME", oldHome_.c_str(), 1);
    else unsetenv("HOME");
    // Windows cannot delete a folder this process holds open (the data folder and its lock file):
    // removing it regardless loops inside the runtime until the process runs out of handles.
    engine::releaseDataFolderForTests();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::string& path() const { return dir_; }
  std::string dataDir() const { return dir_ + "/orvanta_game"; }

 private:
  std::string dir_, oldAppData_, oldHome_;
  bool hadAppData_ = false, hadHome_ = false;
};

// A fake clock on the loop, captured debug lines and unhandled task failures; the loop is reset
// afterwards and no coroutine frame may be left.
class LoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock = std::make_shared<engine::FakeClock>();
    engine::loop().setClock(clock);
    engine::setDebugPrintSink([this](const std::string& l) { lines.push_back(l); });
    engine::resetDebugPrintOnceForTests();
    engine::setUnhandledErrorHook([this](std::exception_ptr e) {
      try {
        std::rethrow_exception(e);
      } catch (const std::exception& ex) {
        unhandled.push_back(ex.what());
      } catch (...) {
        unhandled.push_back("?");
      }
    });
  }
  void TearDown() override {
    engine::loop().reset();
    engine::setUnhandledErrorHook(nullptr);
    engine::setDebugPrintSink(nullptr);
  }
  // Runs the loop until the task has finished (real workers included) and returns its result.
  template <class T>
  T await(engine::Task<T> t) {
    engine::loop().runUntil([&] { return t.isDone(); });
    return t.get();
  }
  void advanceMs(double ms) {
    clock->advanceMs(ms);
    engine::loop().runUntilIdle();
  }
  std::shared_ptr<engine::FakeClock> clock;
  std::vector<std::string> lines;
  std::vector<std::string> unhandled;
};

}  // namespace orvanta::testing
