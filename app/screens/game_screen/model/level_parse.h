// The level parse (GameEngineState::parseLevelData): the decoded level file becomes the level model
// at the window's current scale. A file that fails half-way leaves the previous complete model.
#pragma once

#include <string>

#include "app/screens/game_screen/model/entities.h"

namespace orvanta::level_parse {

// "FF" followed by hex, read as a hexadecimal number (its low 32 bits): a platform's colour.
// Throws level_json::FormatError when the text is not hexadecimal.
engine::Color platformColor(const std::string& hex);

// True when a content-given asset name may be used: it stays inside the asset folder.
bool safeAssetName(const std::string& name);

// A decoded rolling boulder's direction on a slope whose peak lies at peakT of its width.
double boulderDirOnSlope(const GObstacle& slope, double bx);

}  // namespace orvanta::level_parse
