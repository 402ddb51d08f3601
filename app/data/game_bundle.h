// The app's single asset source: the asset pack when it opens, else the built-in assets.
#pragma once

#include <memory>
#include <string>

#include "engine/assets.h"
#include "engine/task.h"

namespace orvanta::game_bundle {

// Every loader of game content reads through this; chosen once at start-up.
extern std::shared_ptr<engine::AssetSource> gameAssets;

// <folder of the running program>/data/assets.pak
std::string pakPath();

// Opens the pack at pakPath() and makes it gameAssets; falls back to the built-in assets.
engine::Task<void> initGameAssets();
// The same with the pack at another place (tests).
engine::Task<void> initGameAssets(std::string pakFile);

// Back to the built-in assets (tests only).
void resetForTests();

}  // namespace orvanta::game_bundle
