// The boss and the regular enemies of a level file's "enemies" list, with their catalogue values.
#pragma once

#include <memory>

#include "app/screens/game_screen/model/entities.h"

namespace orvanta {

class GameEngineState;

namespace enemy_factory {

// "type" "mammoth" or "sphinx": the item is (or would be) the boss. A "type" that is not text throws.
bool isBossItem(const JsonValue& item);
// A totem of the "obstacles" list: "type" "totem" or an "id" beginning with "totem_".
bool isTotem(const JsonValue& item);

// The boss from its level item; obstacles is the file's "obstacles" list (the arena may come from
// its totems). s is the world scale and G the flat ground line captured at the parse's start.
std::shared_ptr<GMammoth> buildBoss(const GameEngineState& state, const JsonValue& item, const JsonValue& obstacles,
                                    double s, double G);

// A regular enemy; the state answers the catalogue and ground questions.
std::shared_ptr<GEnemy> buildEnemy(const GameEngineState& state, const JsonValue& item, double s);

}  // namespace enemy_factory
}  // namespace orvanta
