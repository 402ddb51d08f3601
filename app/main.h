// The app's entry: the error hooks that feed the crash journal, the start-up sequence, and the
// root element with the navigator, the route observer and the full-screen switch.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/task.h"
#include "engine/ui.h"

namespace orvanta {

class OrvantaGameAppState : public engine::RootElement {
 public:
  OrvantaGameAppState();
  ~OrvantaGameAppState() override;

  // The app's belief that the window is in full screen; flipped after each successful toggle.
  bool isFullscreen = false;
  // The host's ToggleFullscreen, once bound.
  std::function<void()> toggleFullscreenFunc;

  // Binds the host function, listens to raw keys and schedules the deferred full-screen check.
  void start();
  void toggleFullscreen();
  void handleKeyEvent(const engine::KeyEvent& event);
  void restoreFullscreenLater();
  bool mounted() const { return *alive_; }

  engine::Navigator& navigator() { return *navigator_; }

  void build(engine::Frame& frame) override;
  bool onKey(const engine::KeyEvent& e) override;
  bool onTextInput(const std::string& t) override;
  void dispose() override;

 private:
  std::unique_ptr<engine::Navigator> navigator_;
  int keyListener_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The root element: the app element carries no fields; everything lives in its state.
using OrvantaGameApp = OrvantaGameAppState;

namespace main {

// The entry the engine calls.
void main(const std::vector<std::string>& args);
// The start-up sequence; pakFile replaces the pack's usual place (tests).
engine::Task<void> startUp(std::optional<std::string> pakFile = std::nullopt);
void onZoneError(std::exception_ptr error, const std::optional<std::string>& stack);
void onFrameworkError(const engine::FrameworkErrorDetails& details);
bool onPlatformError(std::exception_ptr error);
engine::RouteObserver& routeObserver();
// The shown root (nullptr before start-up's last step).
std::shared_ptr<OrvantaGameAppState> appState();
// Each start-up step reports its name here (tests follow the order).
void setStartUpTrace(std::function<void(const std::string&)> trace);

}  // namespace main
}  // namespace orvanta
