// The frame tick and the world step: which frames advance the world, the three modes of a step and
// the order of the alive phases.
#include "app/screens/game_screen/sim/world_step.h"

#include <array>
#include <cmath>

#include "app/screens/game_screen/model/game_engine_state.h"
#include "engine/ui.h"

namespace orvanta {

void GameEngineState::onTick(int64_t elapsedMicros) {
  // A paused world changes nothing by itself: its ticker asks for no frames until something else
  // does (a tap that closes the scroll, a pulse); the frames drawn meanwhile still tick it.
  if (ticker) engine::loop().setTickerIdle(*ticker, game_screen::worldPaused(*this));
  double dt = 0;
  if (!game_screen::tickAdvances(*this, elapsedMicros, dt)) return;
  // A minimised window shows nothing to play against.
  if (engine::stage().size().empty()) return;
  setState([this, dt] { game_screen::update(*this, dt); });
}

namespace game_screen {

bool tickAdvances(GameEngineState& g, int64_t elapsedMicros, double& dt) {
  dt = static_cast<double>(elapsedMicros - g.lastTickElapsed) / 1'000'000.0;
  // Always, so a dropped or paused frame's time is lost rather than caught up.
  g.lastTickElapsed = elapsedMicros;
  if (!(dt > 0 && dt <= kMaxStepDt)) return false;
  return !worldPaused(g);
}

bool worldPaused(const GameEngineState& g) { return g.activeScroll || g.scrollListOpen || g.examOpen || g.portalBusy; }

namespace {

PhaseObserver phaseObserver = nullptr;
void* phaseObserverUser = nullptr;

#define ORVANTA_PHASE(fn, deathEnds) PhaseEntry{#fn, &fn, deathEnds}

const std::array<PhaseEntry, 46> kAlivePhases{{
    ORVANTA_PHASE(updateMoorState, false),
    ORVANTA_PHASE(applyHorizontalInput, false),
    ORVANTA_PHASE(applyKnockback, false),
    ORVANTA_PHASE(applyJump, false),
    ORVANTA_PHASE(applyGravity, false),
    ORVANTA_PHASE(moveHorizontally, false),
    ORVANTA_PHASE(checkExitTrigger, false),
    ORVANTA_PHASE(blockSideways, false),
    ORVANTA_PHASE(moveVertically, false),
    ORVANTA_PHASE(detectStanding, false),
    ORVANTA_PHASE(advancePlatformsAndCarts, false),
    ORVANTA_PHASE(carryPlayer, false),
    ORVANTA_PHASE(followTerrain, false),
    ORVANTA_PHASE(landOnRaisedSurfaces, false),
    ORVANTA_PHASE(playMovementSounds, false),
    ORVANTA_PHASE(fallOutReset, false),
    ORVANTA_PHASE(advanceClockAndTimers, false),
    ORVANTA_PHASE(updateRollingBoulders, false),
    ORVANTA_PHASE(boulderHits, true),
    ORVANTA_PHASE(cartHits, true),
    ORVANTA_PHASE(updateEnemies, false),
    ORVANTA_PHASE(updateEnemySpears, false),
    ORVANTA_PHASE(updatePlayerSpears, false),
    ORVANTA_PHASE(updateArrows, false),
    ORVANTA_PHASE(updateFires, false),
    ORVANTA_PHASE(enemyContacts, true),
    ORVANTA_PHASE(enemySpearHits, true),
    ORVANTA_PHASE(arrowHits, true),
    ORVANTA_PHASE(fireHits, true),
    ORVANTA_PHASE(advanceAttack, false),
    ORVANTA_PHASE(updateDeadEnemies, false),
    ORVANTA_PHASE(bossStep, false),
    ORVANTA_PHASE(pickUpScroll, false),
    ORVANTA_PHASE(updateFlyingIcons, false),
    ORVANTA_PHASE(pickUpArtifacts, false),
    ORVANTA_PHASE(checkFinishCheer, false),
    ORVANTA_PHASE(checkExamStart, false),
    ORVANTA_PHASE(checkSideLevelExit, false),
    ORVANTA_PHASE(checkPortalEntry, false),
    ORVANTA_PHASE(updateCamera, false),
    ORVANTA_PHASE(updatePlayerAnimation, false),
    ORVANTA_PHASE(countDownBadge, false),
    ORVANTA_PHASE(advancePlantClocks, false),
    ORVANTA_PHASE(greetBoss, false),
    ORVANTA_PHASE(greetEnemiesAndCarts, false),
    ORVANTA_PHASE(updateBoulderRollLoop, false),
}};

#undef ORVANTA_PHASE

}  // namespace

// Phases made of operations of other parts of the simulation.
StepFlow advancePlatformsAndCarts(GameEngineState& g, StepContext& c) {
  updatePlatforms(g, c.dt);
  updateCarts(g, c.dt);
  return StepFlow::next;
}

StepFlow advanceClockAndTimers(GameEngineState& g, StepContext& c) {
  advanceWorldClock(g, c.dt);
  countDownHitTimers(g, c.dt);
  return StepFlow::next;
}

StepFlow bossStep(GameEngineState& g, StepContext& c) {
  // A death by the boss ends only the boss's own step.
  updateMammoth(g, c.dt, c.prevBottom);
  return StepFlow::next;
}

std::span<const PhaseEntry> alivePhases() { return kAlivePhases; }

void setPhaseObserver(PhaseObserver observer, void* user) {
  phaseObserver = observer;
  phaseObserverUser = user;
}

void runPhases(GameEngineState& g, StepContext& c, std::span<const PhaseEntry> phases) {
  for (const auto& phase : phases) {
    if (phaseObserver) phaseObserver(phaseObserverUser, phase.name);
    if (phase.run(g, c) == StepFlow::end) return;
    // A hit that killed the player leaves the rest of the world as it was.
    if (phase.deathEndsStep && g.playerDying) return;
  }
}

void runAwayStep(GameEngineState& g, double dt) {
  g.runAwayTime += dt;
  g.keyLeft = g.keyRight = g.keyJump = false;
  g.vx = 0;
  g.vy = 0;
  if (g.runAwayTime >= 1.4 && !g.levelFinished) {
    g.levelFinished = true;
    gotoNextLevel(g);
  }
}

void dyingStep(GameEngineState& g, double dt) {
  g.vy += g.scaledGravity * dt;
  g.py += g.vy * dt;
  g.px += g.vx * dt;
  g.playerDeathRot += g.playerDeathRotSpeed * dt;
  advanceWorldClock(g, dt);
  if (g.py > g.groundY + 350 * g.worldScale) respawnPlayer(g);
}

void update(GameEngineState& g, double dt) {
  showPendingStartBadge(g);
  if (g.runAwayActive) {
    runAwayStep(g, dt);
    return;
  }
  if (g.playerDying) {
    dyingStep(g, dt);
    return;
  }
  StepContext c;
  c.dt = dt;
  c.oldX = g.px;
  c.prevBottom = playerBody(g).bottom;
  runPhases(g, c, kAlivePhases);
}

// ---- terms ----

PlayerBody playerBody(const GameEngineState& g) {
  const double left = g.px + (g.scaledSpriteW - g.scaledCollisionW) / 2;
  return {left, left + g.scaledCollisionW, g.py, g.py + g.scaledSpriteH};
}

double playerCenterX(const GameEngineState& g) { return g.px + g.scaledSpriteW / 2; }

bool bossAlive(const GameEngineState& g) { return g.mammoth && !g.mammoth->dead; }

bool playerInArena(const GameEngineState& g) {
  if (!g.mammoth) return false;
  const double c = playerCenterX(g);
  return c >= g.mammoth->arenaLeft && c <= g.mammoth->arenaRight;
}

ViewBand viewBand(const GameEngineState& g) {
  const double margin = 200 * g.worldScale;
  return {g.camX - margin, g.camX + g.screenW + margin};
}

}  // namespace game_screen
}  // namespace orvanta
