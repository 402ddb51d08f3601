// The world step: one pass over the player, the moving ground, the enemies, the projectiles, the
// boss, the pickups, the level marks and the camera, in a fixed order. Later phases see what earlier
// phases of the same step changed, so the order below is part of the game's behaviour.
//
// Every phase is a free function over the game screen's state and the step's shared values; each
// can end the step early. The operations the phases call are free functions too, named after the
// state's operations they stand for.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "app/screens/game_screen/model/entities.h"
#include "app/screens/game_screen/sim/sim_host.h"

namespace orvanta {

class GameEngineState;

namespace game_screen {

// ---- frame tick ----

// The longest frame the world integrates; a longer one is dropped, not clamped.
constexpr double kMaxStepDt = 0.1;

// Turns the ticker's elapsed time into a frame time and says whether the world may advance;
// `lastTickElapsed` is updated whatever the answer. dt is set to the frame time.
bool tickAdvances(GameEngineState& g, int64_t elapsedMicros, double& dt);
// A scroll, the scroll list, the exam or a portal is in front: the world does not move.
bool worldPaused(const GameEngineState& g);

// One world step of dt seconds: start badge, then run-away, dying or alive mode.
void update(GameEngineState& g, double dt);

// ---- the alive step ----

enum class StepFlow { next, end };

// Values one alive step hands from phase to phase (the simulation's "old x", "previous bottom" and
// the contacts taken before the carrying).
struct StepContext {
  double dt = 0;
  double oldX = 0;             // px at the start of the step
  double prevBottom = 0;       // body bottom before the vertical move (horizontal move phase)
  bool inMoorWater = false;    // moor state phase
  bool stoodBefore = false;    // onGround before the vertical move
  double centerX = 0;          // player centre x at the vertical move
  double sink = 0;             // moorGroundSink(centerX)
  bool centerInPit = false;    // playerCenterInPit(centerX)
  double bodyLeft = 0, bodyRight = 0, bodyMidX = 0;  // body edges at the standing detection
};

using Phase = StepFlow (*)(GameEngineState& g, StepContext& c);

struct PhaseEntry {
  const char* name;
  Phase run;
  // A death in this phase ends the step (player hits); a death elsewhere (the boss) does not.
  bool deathEndsStep;
};

// The alive phases in their order.
std::span<const PhaseEntry> alivePhases();

// Runs the phases in order until one ends the step. `observer`, when set, hears each phase's name
// just before it runs (tests record the order with it).
void runPhases(GameEngineState& g, StepContext& c, std::span<const PhaseEntry> phases);
using PhaseObserver = void (*)(void* user, const char* phaseName);
void setPhaseObserver(PhaseObserver observer, void* user);

// Run-away and dying modes.
void runAwayStep(GameEngineState& g, double dt);
void dyingStep(GameEngineState& g, double dt);

// Alive phases, in order.
StepFlow updateMoorState(GameEngineState& g, StepContext& c);            // 1
StepFlow applyHorizontalInput(GameEngineState& g, StepContext& c);       // 2
StepFlow applyKnockback(GameEngineState& g, StepContext& c);             // 3
StepFlow applyJump(GameEngineState& g, StepContext& c);                  // 4
StepFlow applyGravity(GameEngineState& g, StepContext& c);               // 5
StepFlow moveHorizontally(GameEngineState& g, StepContext& c);           // 6
StepFlow checkExitTrigger(GameEngineState& g, StepContext& c);           // 7
StepFlow blockSideways(GameEngineState& g, StepContext& c);              // 8
StepFlow moveVertically(GameEngineState& g, StepContext& c);             // 9
StepFlow detectStanding(GameEngineState& g, StepContext& c);             // 10
StepFlow advancePlatformsAndCarts(GameEngineState& g, StepContext& c);   // 11
StepFlow carryPlayer(GameEngineState& g, StepContext& c);                // 12
StepFlow followTerrain(GameEngineState& g, StepContext& c);              // 13
StepFlow landOnRaisedSurfaces(GameEngineState& g, StepContext& c);       // 14
StepFlow playMovementSounds(GameEngineState& g, StepContext& c);         // 15
StepFlow fallOutReset(GameEngineState& g, StepContext& c);               // 16
StepFlow advanceClockAndTimers(GameEngineState& g, StepContext& c);      // 17
StepFlow updateRollingBoulders(GameEngineState& g, StepContext& c);      // 18
StepFlow boulderHits(GameEngineState& g, StepContext& c);                // 19
StepFlow cartHits(GameEngineState& g, StepContext& c);                   // 20
StepFlow updateEnemies(GameEngineState& g, StepContext& c);              // 21
StepFlow updateEnemySpears(GameEngineState& g, StepContext& c);          // 22
StepFlow updatePlayerSpears(GameEngineState& g, StepContext& c);         // 23
StepFlow updateArrows(GameEngineState& g, StepContext& c);               // 24
StepFlow updateFires(GameEngineState& g, StepContext& c);                // 25
StepFlow enemyContacts(GameEngineState& g, StepContext& c);              // 26
StepFlow enemySpearHits(GameEngineState& g, StepContext& c);             // 27
StepFlow arrowHits(GameEngineState& g, StepContext& c);                  // 28
StepFlow fireHits(GameEngineState& g, StepContext& c);                   // 29
StepFlow advanceAttack(GameEngineState& g, StepContext& c);              // 30
StepFlow updateDeadEnemies(GameEngineState& g, StepContext& c);          // 31
StepFlow bossStep(GameEngineState& g, StepContext& c);                   // 32
StepFlow pickUpScroll(GameEngineState& g, StepContext& c);               // 33
StepFlow updateFlyingIcons(GameEngineState& g, StepContext& c);          // 34
StepFlow pickUpArtifacts(GameEngineState& g, StepContext& c);            // 35
StepFlow checkFinishCheer(GameEngineState& g, StepContext& c);           // 36
StepFlow checkExamStart(GameEngineState& g, StepContext& c);             // 37
StepFlow checkSideLevelExit(GameEngineState& g, StepContext& c);         // 38
StepFlow checkPortalEntry(GameEngineState& g, StepContext& c);           // 39
StepFlow updateCamera(GameEngineState& g, StepContext& c);               // 40
StepFlow updatePlayerAnimation(GameEngineState& g, StepContext& c);      // 41
StepFlow countDownBadge(GameEngineState& g, StepContext& c);             // 42
StepFlow advancePlantClocks(GameEngineState& g, StepContext& c);         // 43
StepFlow greetBoss(GameEngineState& g, StepContext& c);                  // 44
StepFlow greetEnemiesAndCarts(GameEngineState& g, StepContext& c);       // 45
StepFlow updateBoulderRollLoop(GameEngineState& g, StepContext& c);      // 46

// ---- terms shared by the phases ----

struct PlayerBody {
  double left, right, top, bottom;
};
PlayerBody playerBody(const GameEngineState& g);
double playerCenterX(const GameEngineState& g);
bool bossAlive(const GameEngineState& g);
// The player's centre lies within the boss's arena: only from there does a strike or spear harm it,
// so no place outside the arena's walls is a safe spot to fight from.
bool playerInArena(const GameEngineState& g);
// World x range of things that count as on screen: camX - 200 s to camX + screenW + 200 s.
struct ViewBand {
  double left, right;
};
ViewBand viewBand(const GameEngineState& g);

// ---- clocks, camera, animation and badges ----

// `boulderTime` += dt (alive and dying steps).
void advanceWorldClock(GameEngineState& g, double dt);
// The start badge, once sprites and layout are ready (every mode).
void showPendingStartBadge(GameEngineState& g);
void showBadge(GameEngineState& g, PlayerBadge badge);
// How far the painter raises the badge for the tall characters.
double badgeLiftY(const GameEngineState& g);

// ---- player movement, damage, death and respawn ----

bool playerCenterInPit(const GameEngineState& g, double centerX);
// hitTimer and stompGrace count down (after the world clock).
void countDownHitTimers(GameEngineState& g, double dt);
void startDeathAnim(GameEngineState& g);
void respawnPlayer(GameEngineState& g);
void restoreEnemiesAndBoulders(GameEngineState& g);

// ---- moving platforms, carts and rolling boulders ----

void updatePlatforms(GameEngineState& g, double dt);
void updateCarts(GameEngineState& g, double dt);
// Centre y of a boulder (its y is the contact point at the bottom).
double cy(const GRollingBoulder& b);
// Fell off the world: more than 400 screen pixels below the ground line.
bool isFallen(const GRollingBoulder& b, double groundY);
bool playerReachedTrigger(const GRollingBoulder& b, double x);

// ---- enemies, the boss, pickups, portals and completion ----

int pointsFor(const GameEngineState& g, const GEnemy& enemy);
// Adds the enemy's (or the boss's) points to the score unless it has paid in this run of the level.
void payFor(GameEngineState& g, const GEnemy& enemy);
void payForBoss(GameEngineState& g);
bool playerAboveEnemy(const GameEngineState& g, const GEnemy& enemy, double u);
void updateMammoth(GameEngineState& g, double dt, double previousBottom);
void throwFire(GameEngineState& g, GMammoth& boss);
double caveEndTriggerX(const GameEngineState& g);
double portalTriggerX(const GameEngineState& g, const GPortal& portal);
// Asynchronous, not awaited.
void enterPortal(GameEngineState& g, std::shared_ptr<GPortal> portal);
void gotoNextLevel(GameEngineState& g);
// Where the player stands again after leaving a side level early: before the portal, clear of pits.
double abandonReturnX(const GameEngineState& g, const GPortal& portal);
void placePlayerOnTerrain(GameEngineState& g, double x);
void resetInputKeys(GameEngineState& g);
// The entry and exit buildings, from their catalogue props.
double caveStartZoom(const GameEngineState& g);
double caveExitZoom(const GameEngineState& g);
double caveStartYCorrect(const GameEngineState& g);
double caveExitYCorrect(const GameEngineState& g);
std::optional<double> caveExitRunAwayX(const GameEngineState& g);

}  // namespace game_screen
}  // namespace orvanta
