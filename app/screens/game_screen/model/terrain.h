// Terrain preparation: the tables it reads. The steps themselves are operations of the game
// screen's state (GameEngineState::refreshTotemSizes and the others).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace orvanta::game_screen {

// Top point (picture pixels) of a generic slope picture, by its file name; none for "stone32.png"
// and unknown files.
std::optional<engine::Point> stone32TopPoint(const std::string& file);

// Deck outline of a cart, in the pixels of one sheet frame from its top-left corner, left to right;
// empty for carts without one.
const std::vector<engine::Point>& cartOutline(const std::string& id);

// Seed of the decorative stone scatter of a level.
uint64_t scatterStoneSeed(int levelNumber);

// Upper bound of the stone scatter's steps, whatever the level's length and scale.
constexpr int kMaxScatterSteps = 5000;

}  // namespace orvanta::game_screen
