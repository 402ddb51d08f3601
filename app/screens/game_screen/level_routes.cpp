/*
 * Turns the level flow's requests into navigator operations on the asking screen's own route: the
 * next level and the finale replace it, a side level is pushed over it and awaited, and closing a
 * side level pops it with a bool. A request from a state that is unmounted or has no route does
 * nothing.
 */
#include "app/screens/game_screen/level_routes.h"

#include "app/screens/finale_screen.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/model/game_screen.h"
#include "engine/ui.h"

namespace orvanta::game_screen {

void NavigatorLevelFlow::openNextLevel(GameEngineState& from, const LevelInfo& next) {
  if (!from.mounted() || !from.route()) return;
  from.navigator().replace(from.route(), GameScreen{next}.createScreen(), engine::RouteOptions::none());
}

void NavigatorLevelFlow::openFinale(GameEngineState& from) {
  if (!from.mounted() || !from.route()) return;
  from.navigator().replace(from.route(), FinaleScreen{}.createScreen(), engine::RouteOptions::fade(900'000));
}

engine::Task<std::optional<bool>> NavigatorLevelFlow::pushSideLevel(GameEngineState& from, GameEngine sideLevel) {
  // Nothing is pushed in this case, and the caller gets nullopt at once.
  if (!from.mounted() || !from.route()) co_return std::nullopt;
  auto pushed = from.navigator().pushForResult<bool>(sideLevel.createState(), engine::RouteOptions::none());
  co_return co_await pushed;
}

void NavigatorLevelFlow::closeSideLevel(GameEngineState& from, bool result) {
  if (!from.mounted() || !from.route()) return;
  from.navigator().popRoute(from.route(), std::any(result));
}

void installNavigatorLevelFlow() { simHost().flow = std::make_shared<NavigatorLevelFlow>(); }

}  // namespace orvanta::game_screen
