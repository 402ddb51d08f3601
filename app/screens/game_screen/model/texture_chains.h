// The name chains of a level's pictures: for each picture, the asset keys tried in turn, a themed
// file before a plainer one; the first that loads is shown. The loader and the level checks both
// read them from here, so a check always looks for what the game will try.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/contracts/picture_contracts.h"
#include "app/screens/game_screen/model/game_engine_state.h"

namespace orvanta::texture_chains {

// "assets/images/<file>".
std::string image(const std::string& file);

// <name>_<bg theme>, then <name>.
std::vector<std::string> themed(const GameEngineState& g, const std::string& name);
// <name>_<parallax theme> (when it differs from the bg theme), <name>_<bg theme>, <name>.
std::vector<std::string> parallaxThemed(const GameEngineState& g, const std::string& name);
// <name>_<near theme> only.
std::vector<std::string> nearBundle(const GameEngineState& g, const std::string& name);
// The level's own far or middle layer file, then <name>_<parallax theme>.
std::vector<std::string> levelBg(const GameEngineState& g, const std::optional<std::string>& file,
                                 const std::string& name);
// The level's own near layer file alone, or the near theme's bg_near.
std::vector<std::string> bgNear(const GameEngineState& g);
std::vector<std::string> platform(const GameEngineState& g);
// A pit edge ("yama_left", "yama_right"): the side level's own, the near theme's, then parallax-themed.
std::vector<std::string> pitEdge(const GameEngineState& g, const std::string& name);
std::vector<std::string> stone32(const GameEngineState& g);
// A building of the catalogue by id: its main texture; empty when the catalogue has none.
std::vector<std::string> building(const GameEngineState& g, const std::string& id);
// A player sheet ("jump", "fall", ...): the player's own texture, then <name>_<bg theme>, <name>.
std::vector<std::string> playerState(const GameEngineState& g, const std::string& key, const std::string& name);
// The run sheet: the player's own, player_<bg theme>, then the required "1_run.png" last.
std::vector<std::string> playerRun(const GameEngineState& g);
// The main texture of a catalogue entry; none when the entry or the texture is missing.
std::optional<std::string> catalogTexture(const Catalog& catalog, const std::optional<std::string>& id,
                                          const std::string& key);

// A swaying plant: part pictures <folder>/part1.png .. part<parts>.png and a rig file, both in the
// picture folder, shown in the levels of its plant theme (the picture contracts name them).
using PlantPictures = contracts::PlantRig;
inline constexpr const auto& kPlants = contracts::kPlantRigs;
// The plant of a plant theme; the fern for a theme without a plant of its own, as it is drawn.
const PlantPictures& plantOf(std::string_view plantTheme);
// The asset keys of a plant's part pictures, in order, and of its rig file.
std::vector<std::string> plantParts(const PlantPictures& plant);
std::string plantRig(const PlantPictures& plant);

}  // namespace orvanta::texture_chains
