// Play tests of the real program on a virtual X server: a fresh HOME, the server, and the
// window's picture read back as the player sees it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/fixtures.h"
#include "tests/support/x_session.h"

namespace orvanta::testing {

class PlayFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(VirtualDisplay::toolsPresent())
        << "Xvfb, xdotool and ImageMagick are needed (scripts/deps.sh installs them)";
    ASSERT_FALSE(display.name().empty()) << "the virtual X server did not start";
  }

  std::string x(const std::string& args) { return display.run(args); }
  std::string windowId(pid_t pid) { return display.windowOf(pid); }
  // The window's picture; kept as `keep` when that is named.
  engine::ImageRef shot(const std::string& win, const std::filesystem::path& keep = {}) {
    return display.shot(win, std::filesystem::path(home.path()) / "shot.png", keep);
  }

  TempHome home;
  VirtualDisplay display;
};

}  // namespace orvanta::testing
