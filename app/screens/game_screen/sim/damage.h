// What hurts the player, the death and the restart. The hit phases of the world step and the death
// and respawn operations are declared with the rest of the step.
#pragma once

namespace orvanta {

class GameEngineState;

namespace game_screen {

// Seconds without damage after a hit, and after a stomp.
constexpr double kHitInvulnerability = 1.5;
constexpr double kStompGrace = 0.6;

// The player takes one point of damage from direction `dir` (+1: thrown to the right, -1: to the
// left) and hops by `hop` times the jump force; at 0 points the death starts instead. True when
// this hit killed the player.
bool hitPlayer(GameEngineState& g, double dir, double hop);

// The player can take no damage now (after a hit, or just after a stomp).
bool playerProtected(const GameEngineState& g);

}  // namespace game_screen
}  // namespace orvanta
