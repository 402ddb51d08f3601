// The boss: its step, its fire throw and the points it is worth.
#pragma once

namespace orvanta {

class GameEngineState;

namespace game_screen {

// Points for killing the boss, the same for every boss; worked out on first use and kept.
int bossPoints();

}  // namespace game_screen
}  // namespace orvanta
