// The player's attacks: a melee strike at the attack's hit frame and the aimed spear throw. The
// keyboard starts an attack; the world step runs it and flies the thrown spears.
#pragma once

#include "engine/image.h"

namespace orvanta {

class GameEngineState;
struct GEnemy;

namespace game_screen {

// Starts an attack (a throw when isThrow). The keyboard calls it only when no attack runs.
void startAttack(GameEngineState& g, bool isThrow);
// Drops a running attack (the player died or was reset).
void cancelAttack(GameEngineState& g);

bool canAttack(const GameEngineState& g);
// A melee attack uses the second ("jab") sheet whenever that sheet is loaded; a throw never does.
bool usingJabSheet(const GameEngineState& g);
engine::ImageRef attackSheetCur(const GameEngineState& g);
int attackFramesCur(const GameEngineState& g);
// The hit frame, kept inside the sheet's frames.
int attackHitFrameSafe(const GameEngineState& g);
double attackDisplayMultCur(const GameEngineState& g);
double attackFrameSecCur(const GameEngineState& g);

// An enemy killed by the player, thrown in direction d (+1 right, -1 left); scores its points.
void killEnemy(GameEngineState& g, GEnemy& e, double d);
// One hit on the living boss by a strike or a spear.
void hitBoss(GameEngineState& g);

}  // namespace game_screen
}  // namespace orvanta
