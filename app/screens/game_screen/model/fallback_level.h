// The built-in level that needs no file: played under the loading veil until the level file is in,
// and for the whole run when the file is missing or cannot be read.
#pragma once

#include <string>

#include "app/screens/game_screen/model/entities.h"

namespace orvanta::game_screen {

// One enemy of the built-in level at design x: standing on the ground line, patrolling a range
// that depends on its kind, with every other value at the enemy defaults.
GEnemy fallbackEnemy(double x, EnemyType type, const std::string& label, double groundY, double scale);

}  // namespace orvanta::game_screen
