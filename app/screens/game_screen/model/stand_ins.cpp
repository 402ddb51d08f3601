// Weak stand-ins for the game screen's operations that other modules define. Each one gives way to
// the real definition at link time; whoever defines one deletes its stand-in here as well, because
// a static library link may pick the stand-in when nothing else pulls in the real object.
#include <cmath>
#include <limits>

#include "app/data/game_bundle.h"
#include "app/screens/game_screen/model/game_engine_state.h"

#define ORVANTA_STAND_IN __attribute__((weak))

namespace orvanta {

// ---- dialogs and scroll plates ----
ORVANTA_STAND_IN std::string GameEngineState::dlgTheme() const { return parallaxTheme(); }
ORVANTA_STAND_IN engine::Task<void> GameEngineState::loadPictureFont(
    std::string name, std::function<void(std::shared_ptr<const PictureFont>)> store) {
  auto alive = liveness();
  auto font = co_await PictureFont::tryLoad("assets/fonts/" + name + ".png", "assets/fonts/" + name + ".font.json");
  if (!*alive || !font) co_return;
  setState([&] { store(font); });
}

}  // namespace orvanta
