// A root element that is only a navigator over a home screen: screens under test push and pop
// routes through it as they do in the game.
#pragma once

#include <memory>

#include "engine/ui.h"

namespace orvanta::testing {

class BlankScreen : public engine::Screen {
 public:
  void build(engine::Frame&) override {}
};

class NavigatorRoot : public engine::RootElement {
 public:
  explicit NavigatorRoot(std::unique_ptr<engine::Screen> home = std::make_unique<BlankScreen>(),
                         engine::RouteObserver* observer = nullptr)
      : nav(std::move(home), observer) {}
  void build(engine::Frame& f) override { nav.build(f); }
  bool onKey(const engine::KeyEvent& e) override { return nav.dispatchKey(e); }
  engine::Navigator nav;
};

}  // namespace orvanta::testing
