// The player's own motion, phase by phase in the order of the world step: moor state, walking,
// knockback, jump, gravity, the horizontal move with the level's ends, side blocking, the vertical
// move, standing detection, terrain following, raised surfaces and the movement sounds.
#include "app/screens/game_screen/sim/movement.h"

#include <algorithm>
#include <cmath>

#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/sim/world_step.h"

namespace orvanta::game_screen {

namespace {

bool isTotemOrBoulder(const GObstacle& o) { return o.type == ObstacleType::totem || o.type == ObstacleType::boulder; }

// Where feet meet a totem or a boulder: a totem's picture has a little air above its solid top.
double propTop(const GameEngineState& g, const GObstacle& o) {
  return o.type == ObstacleType::totem ? o.y + 10 * g.worldScale : o.y;
}

void putBodyRightAt(GameEngineState& g, double x) { g.px = x - (g.scaledSpriteW + g.scaledCollisionW) / 2; }
void putBodyLeftAt(GameEngineState& g, double x) { g.px = x - (g.scaledSpriteW - g.scaledCollisionW) / 2; }

double bodyBottom(const GameEngineState& g) { return g.py + g.scaledSpriteH; }

}  // namespace

void snapPlayerTo(GameEngineState& g, double y) {
  g.py = y - g.scaledSpriteH;
  g.vy = 0;
  g.onGround = true;
}

StepFlow updateMoorState(GameEngineState& g, StepContext& c) {
  // Only feet already standing below the ground line are in the water; one pixel of slack keeps
  // the flat ground's own height out of it.
  c.inMoorWater = g.onGround && bodyBottom(g) > g.groundY + 1 && g.inMoorBody(playerCenterX(g));
  if (c.inMoorWater != g.wasInMoorWater) {
    g.wasInMoorWater = c.inMoorWater;
    showBadge(g, c.inMoorWater ? PlayerBadge::noJump : PlayerBadge::canJump);
  }
  return StepFlow::next;
}

StepFlow applyHorizontalInput(GameEngineState& g, StepContext& c) {
  const double speed = g.scaledWalkSpeed * g.settings.walkSpeedMult;
  g.vx = 0;
  if (g.keyLeft) {
    g.vx = -speed;
    g.facingRight = false;
  }
  if (g.keyRight) {
    g.vx = speed;
    g.facingRight = true;
  }
  if (c.inMoorWater) g.vx *= 0.5;
  return StepFlow::next;
}

StepFlow applyKnockback(GameEngineState& g, StepContext&) {
  if (std::abs(g.knockbackVx) > 2 * g.worldScale) {
    g.vx += g.knockbackVx;
    // Per step, not per second: the push fades over a fixed number of frames.
    g.knockbackVx *= 0.78;
  } else {
    g.knockbackVx = 0;
  }
  return StepFlow::next;
}

StepFlow applyJump(GameEngineState& g, StepContext& c) {
  if (!g.keyJump) return StepFlow::next;
  if (c.inMoorWater) {
    // Bog water swallows the press instead of keeping it for later.
    g.keyJump = false;
  } else if (g.onGround) {
    g.vy = g.scaledJumpForce;
    g.keyJump = false;
    simSound().jump();
  }
  // In the air the press stays pending until there is ground underfoot.
  return StepFlow::next;
}

StepFlow applyGravity(GameEngineState& g, StepContext& c) {
  if (!g.onGround) g.vy += g.scaledGravity * c.dt;
  return StepFlow::next;
}

StepFlow moveHorizontally(GameEngineState& g, StepContext& c) {
  c.prevBottom = bodyBottom(g);
  g.px += g.vx * c.dt;
  const double rightLimit = bossAlive(g) ? g.mammoth->arenaRight - g.scaledSpriteW
                                         : std::max(g.levelEndX, caveEndTriggerX(g)) - g.scaledSpriteW / 2;
  // Not a clamp: with the ends crossed the right end wins, as the left one is tested first.
  if (g.px < g.playerStartX) g.px = g.playerStartX;
  if (g.px > rightLimit) g.px = rightLimit;
  return StepFlow::next;
}

StepFlow blockSideways(GameEngineState& g, StepContext& c) {
  const double s = g.worldScale;

  // Totems and boulders: only a side push, so a player who already overlaps one while standing
  // still stays where it is.
  for (const auto& op : g.obstacles) {
    const GObstacle& o = *op;
    if (!isTotemOrBoulder(o)) continue;
    const auto b = playerBody(g);
    if (c.prevBottom > propTop(g, o) && g.py < o.y + o.h && b.right > o.x && b.left < o.x + o.w) {
      if (g.vx > 0)
        putBodyRightAt(g, o.x);
      else if (g.vx < 0)
        putBodyLeftAt(g, o.x + o.w);
    }
  }

  // A slope whose peak is at one end has a vertical face there.
  for (const auto& op : g.obstacles) {
    const GObstacle& o = *op;
    if (o.type != ObstacleType::slope || !o.slopeHasWall()) continue;
    if (!(c.prevBottom > o.y && g.py < o.y + o.h)) continue;
    const auto b = playerBody(g);
    if (o.peakT > 0.001) {
      if (g.vx < 0 && b.left < o.x + o.w && b.right > o.x + o.w) {
        putBodyLeftAt(g, o.x + o.w);
        g.vx = 0;
      }
    } else if (g.vx > 0 && b.right > o.x && b.left < o.x) {
      putBodyRightAt(g, o.x);
      g.vx = 0;
    }
  }

  // Pit walls below the rim: a player down in the pit cannot walk out through its sides.
  const double bottom = bodyBottom(g);
  for (const auto& op : g.obstacles) {
    const GObstacle& o = *op;
    if (o.type != ObstacleType::pit) continue;
    const double leftWall = o.x;
    auto b = playerBody(g);
    if (bottom > g.localGroundY(leftWall) + 2 * s && b.right > leftWall && b.left < leftWall) {
      if (g.vx >= 0)
        putBodyRightAt(g, leftWall);
      else
        putBodyLeftAt(g, leftWall);
      g.vx = 0;
    }
    const double rightWall = o.x + o.w;
    b = playerBody(g);
    if (bottom > g.localGroundY(rightWall) + 2 * s && b.left < rightWall && b.right > rightWall) {
      if (g.vx > 0)
        putBodyRightAt(g, rightWall);
      else
        putBodyLeftAt(g, rightWall);
      g.vx = 0;
    }
  }
  return StepFlow::next;
}

StepFlow moveVertically(GameEngineState& g, StepContext& c) {
  g.py += g.vy * c.dt;
  c.stoodBefore = g.onGround;
  g.onGround = false;
  c.centerX = playerCenterX(g);
  c.sink = g.moorGroundSink(c.centerX);
  c.centerInPit = playerCenterInPit(g, c.centerX);
  return StepFlow::next;
}

bool playerCenterInPit(const GameEngineState& g, double centerX) {
  const double s = g.worldScale;
  for (const auto& op : g.obstacles) {
    const GObstacle& o = *op;
    if (o.type != ObstacleType::pit || !(o.x < centerX && centerX < o.x + o.w)) continue;
    // The opening itself, or a rim that the terrain raises well above the ground line.
    const bool inOpening = centerX > o.x + 25 * s && centerX < o.x + o.w - 25 * s;
    if (inOpening || g.localGroundY(centerX) < g.groundY - 10 * s) return true;
  }
  return false;
}

StepFlow detectStanding(GameEngineState& g, StepContext& c) {
  const double s = g.worldScale;
  const double tol = g.scaledCollisionTolerance;

  g.standingPlatform = nullptr;
  for (const auto& p : g.platforms) {
    if (p->fallen) continue;
    // Over a pit's opening the ground pieces on either side must not catch the player.
    if (c.centerInPit && p->isGround) continue;
    const double top = p->isGround ? p->y + c.sink : p->y + 5 * s;
    const auto b = playerBody(g);
    if (b.right > p->x && b.left < p->x + p->w && b.bottom >= top && b.bottom <= top + p->h + tol && g.vy >= 0 &&
        c.prevBottom <= top + tol) {
      snapPlayerTo(g, top);
      if (!p->isGround) g.standingPlatform = p;
      break;
    }
  }

  g.standingCart = nullptr;
  const auto b = playerBody(g);
  const double m = (b.left + b.right) / 2;
  for (const auto& o : g.obstacles) {
    if (o->type != ObstacleType::cart || !(o->x <= m && m <= o->x + o->w)) continue;
    const double d = b.bottom - o->cartTopY(m);
    if (d >= -20 * s && d <= 60 * s && g.vy > -80 * s) {
      g.standingCart = o;
      break;
    }
  }
  c.bodyLeft = b.left;
  c.bodyRight = b.right;
  c.bodyMidX = m;
  return StepFlow::next;
}

StepFlow followTerrain(GameEngineState& g, StepContext& c) {
  const double s = g.worldScale;
  auto follow = [&](double ground) {
    const double bottom = bodyBottom(g);
    if (c.stoodBefore && g.vy >= 0 && std::abs(bottom - ground) < 80 * s) {
      // Still walking: stay on the line over small steps up and down.
      snapPlayerTo(g, ground);
    } else if (!g.onGround && g.vy >= 0 && bottom >= ground && c.prevBottom <= ground + g.scaledCollisionTolerance) {
      snapPlayerTo(g, ground);
    }
  };

  if (!g.terrain.empty()) {
    const bool onSlope = std::any_of(g.obstacles.begin(), g.obstacles.end(), [&](const auto& o) {
      return o->type == ObstacleType::slope && o->x <= c.centerX && c.centerX <= o->x + o->w;
    });
    // One more step off the line after leaving a slope, so its foot does not yank the player down.
    const bool skip = onSlope || g.prevOnSlope;
    g.prevOnSlope = onSlope;
    if (!skip) follow(g.localGroundY(c.centerX) + c.sink);
  } else if (c.sink > 0 && !c.centerInPit && !g.standingPlatform) {
    // Flat ground: lets the player walk down onto the moor floor and out again.
    follow(g.localGroundY(c.centerX) + c.sink);
  }
  return StepFlow::next;
}

StepFlow landOnRaisedSurfaces(GameEngineState& g, StepContext& c) {
  const double s = g.worldScale;
  const double tol = g.scaledCollisionTolerance;

  if (!g.onGround) {
    for (const auto& op : g.obstacles) {
      const GObstacle& o = *op;
      if (!isTotemOrBoulder(o) || !(c.bodyRight > o.x && c.bodyLeft < o.x + o.w)) continue;
      const double top = propTop(g, o);
      const double bottom = bodyBottom(g);
      if (bottom >= top && bottom <= top + o.h + tol && g.vy >= 0 && c.prevBottom <= top + tol) {
        snapPlayerTo(g, top);
        break;
      }
    }
  }

  // Every matching surface snaps in turn, so of two overlapping ones the later in the list wins.
  auto surfaces = [&](ObstacleType type, auto topAt) {
    for (const auto& op : g.obstacles) {
      const GObstacle& o = *op;
      if (o.type != type || !(o.x <= c.bodyMidX && c.bodyMidX <= o.x + o.w)) continue;
      const double top = topAt(o);
      const double d = bodyBottom(g) - top;
      if (d >= -20 * s && d <= 60 * s && g.vy > -80 * s) snapPlayerTo(g, top);
    }
  };
  surfaces(ObstacleType::slope, [&](const GObstacle& o) { return o.slopeTopY(c.bodyMidX); });
  surfaces(ObstacleType::cart, [&](const GObstacle& o) { return o.cartTopY(c.bodyMidX); });
  return StepFlow::next;
}

StepFlow playMovementSounds(GameEngineState& g, StepContext& c) {
  auto& sound = simSound();
  if (g.onGround && !c.stoodBefore) sound.land();
  const bool moving = g.keyLeft != g.keyRight;
  sound.setRun(g.onGround && moving && !c.inMoorWater && !g.playerDying);
  sound.setMoor(c.inMoorWater && moving && !g.playerDying);
  return StepFlow::next;
}

}  // namespace orvanta::game_screen
