// The player's own motion: walking, wading, jumping, gravity, the level's ends, side blocking and
// standing on the ground, platforms, props, slopes and cart decks. The phases themselves are
// declared with the rest of the world step.
#pragma once

namespace orvanta {

class GameEngineState;

namespace game_screen {

// Stands the player's feet at height y: the sprite's bottom goes there, the fall stops and the
// player counts as on the ground.
void snapPlayerTo(GameEngineState& g, double y);

}  // namespace game_screen
}  // namespace orvanta
