// Rolling boulders: they rest until the player comes near, then roll along the ground, drop into
// pits and keep falling; and the roll sound while one rolls near the screen.
#include <memory>

#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/sim/world_step.h"

namespace orvanta::game_screen {

namespace {

// Screen pixels below the ground line past which a boulder is gone (not scaled: it only has to be
// out of sight).
constexpr double kFallenDepth = 400;

// Ground under a boulder: the surface of the first slope spanning x, else the ground line.
double boulderGroundY(const GameEngineState& g, double x) {
  for (const auto& o : g.obstacles) {
    if (o && o->type == ObstacleType::slope && o->x <= x && x <= o->x + o->w) return o->slopeTopY(x);
  }
  return g.localGroundY(x);
}

bool groundPieceUnder(const GameEngineState& g, double x) {
  for (const auto& p : g.platforms) {
    if (p && p->isGround && p->x <= x && x <= p->x + p->w) return true;
  }
  return false;
}

}  // namespace

double cy(const GRollingBoulder& b) { return b.y - b.r; }

bool isFallen(const GRollingBoulder& b, double groundY) { return b.y > groundY + kFallenDepth; }

bool playerReachedTrigger(const GRollingBoulder& b, double x) {
  return x >= b.triggerX.value_or(b.startX - b.zoneOffset);
}

StepFlow updateRollingBoulders(GameEngineState& g, StepContext& c) {
  const double dt = c.dt;
  const double playerX = playerCenterX(g);
  for (const auto& ptr : g.rollingBoulders) {
    if (!ptr) continue;
    GRollingBoulder& b = *ptr;
    if (!b.activated) {
      // At rest it follows the ground under it (slopes and bog floors included).
      b.y = boulderGroundY(g, b.x) + g.moorGroundSink(b.x);
      if (!playerReachedTrigger(b, playerX)) continue;
      b.activated = true;
    }
    if (!isFallen(b, g.groundY)) {
      b.x += b.dir * b.speed * dt;
      // A ball without a radius cannot spin.
      if (b.r > 0) b.angle += b.dir * b.speed / b.r * dt;
    }
    // Once it has started to fall it never lands again, so it cannot climb out of a pit.
    if (b.vy <= 0 && groundPieceUnder(g, b.x)) {
      b.y = boulderGroundY(g, b.x) + g.moorGroundSink(b.x);
      b.vy = 0;
      continue;
    }
    b.vy += g.scaledGravity * dt;
    b.y += b.vy * dt;
  }
  return StepFlow::next;
}

StepFlow updateBoulderRollLoop(GameEngineState& g, StepContext&) {
  bool rolling = false;
  if (!g.playerDying) {
    const ViewBand band = viewBand(g);
    for (const auto& b : g.rollingBoulders) {
      if (b && b->activated && !isFallen(*b, g.groundY) && b->x + b->r >= band.left && b->x - b->r <= band.right) {
        rolling = true;
        break;
      }
    }
  }
  simSound().setBoulderRoll(rolling);
  return StepFlow::next;
}

}  // namespace orvanta::game_screen
