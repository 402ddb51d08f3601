// Damage from every source, the stomp, the two invulnerability timers, the death, the respawn and
// the reset of the living world.
#include "app/screens/game_screen/sim/damage.h"
#include "app/screens/game_screen/sim/attacks.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/sim/world_step.h"

namespace orvanta::game_screen {

namespace {

constexpr double kDeathSpinSpeed = 14;  // rad/s
constexpr double kDeathInvulnerability = 99;

StepFlow flowAfterHit(bool killed) { return killed ? StepFlow::end : StepFlow::next; }

// Camera height that shows the ground at the level's start.
double startCamY(const GameEngineState& g) { return std::max(0.0, g.groundY - g.localGroundY(g.playerStartX)); }

void placeAtStart(GameEngineState& g) {
  g.px = g.playerStartX;
  g.py = g.groundY - g.scaledSpriteH;
  g.vx = g.vy = 0;
  g.hitTimer = g.stompGrace = g.knockbackVx = 0;
}

template <class T>
bool pointInBox(const T& p, double left, double right, double top, double bottom) {
  return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
}

}  // namespace

bool playerProtected(const GameEngineState& g) { return g.hitTimer > 0 || g.stompGrace > 0; }

bool hitPlayer(GameEngineState& g, double dir, double hop) {
  g.hp -= 1;
  if (g.hp < 1) {
    startDeathAnim(g);
    return true;
  }
  // Lasts for the rest of this step only: it makes the player count as moving, the next step's
  // input replaces it.
  g.vx = dir * 1.5 * g.scaledWalkSpeed;
  g.vy = hop * g.scaledJumpForce;
  g.hitTimer = kHitInvulnerability;
  return false;
}

StepFlow fallOutReset(GameEngineState& g, StepContext&) {
  if (g.py <= g.groundY + 200 * g.worldScale) return StepFlow::next;
  // Falling out of the world costs neither points nor health.
  placeAtStart(g);
  g.camY = startCamY(g);
  restoreEnemiesAndBoulders(g);
  return StepFlow::next;
}

void countDownHitTimers(GameEngineState& g, double dt) {
  if (g.hitTimer > 0) g.hitTimer -= dt;
  if (g.stompGrace > 0) g.stompGrace -= dt;
}

StepFlow boulderHits(GameEngineState& g, StepContext&) {
  if (playerProtected(g)) return StepFlow::next;
  const double centerX = playerCenterX(g);
  const double centerY = g.py + g.scaledSpriteH / 2;
  const double reach = g.scaledCollisionW / 2;
  for (const auto& bp : g.rollingBoulders) {
    const GRollingBoulder& b = *bp;
    if (!b.activated || isFallen(b, g.groundY)) continue;
    // Boulders well off screen behind their direction of travel are gone for good.
    if (b.dir < 0 && b.x + b.r < g.camX - 2 * b.r) continue;
    if (b.dir > 0 && b.x - b.r > g.camX + g.screenW + 2 * b.r) continue;
    const double bcy = cy(b);
    const double dx = centerX - b.x, dy = centerY - bcy;
    if (dx * dx + dy * dy >= (b.r + reach) * (b.r + reach)) continue;
    if (g.vy < 0 || bcy <= g.py + g.scaledSpriteH) return flowAfterHit(hitPlayer(g, centerX > b.x ? 1 : -1, 0.5));
    // Falling onto it from above: a bounce, no damage.
    g.vy = 0.55 * g.scaledJumpForce;
    return StepFlow::next;
  }
  return StepFlow::next;
}

StepFlow cartHits(GameEngineState& g, StepContext& c) {
  if (playerProtected(g)) return StepFlow::next;
  const double s = g.worldScale;
  for (const auto& o : g.obstacles) {
    if (o->type != ObstacleType::cart || o == g.standingCart) continue;
    const auto b = playerBody(g);
    if (!(b.right > o->x && b.left < o->x + o->w)) continue;
    // Below the deck and within the cart's height: the player is at its side, not on it.
    if (b.bottom > o->cartTopY(c.bodyMidX) + 20 * s && g.py < o->y + o->h)
      return flowAfterHit(hitPlayer(g, c.bodyMidX > o->x + o->w / 2 ? 1 : -1, 0.5));
  }
  return StepFlow::next;
}

StepFlow enemyContacts(GameEngineState& g, StepContext& c) {
  const double s = g.worldScale;
  const auto b = playerBody(g);
  for (const auto& ep : g.enemies) {
    GEnemy& e = *ep;
    if (e.isDead) continue;
    const double left = e.x, right = e.x + e.baseW * s, top = e.y, bottom = e.y + e.baseH * s;
    if (!(b.right > left && b.left < right && b.bottom > top && g.py + 6 * s < bottom)) continue;

    if (g.vy >= 0 && c.prevBottom <= top + 0.4 * e.baseH * s) {
      if (e.invulnerable) continue;
      simSound().enemyDeath(e.id);
      const double away = e.x <= g.px ? -1 : 1;
      e.isDead = true;
      e.deathAnimTimer = 1.4;
      e.deathVx = away * 0.22 * g.screenW;
      e.deathVy = -0.55 * g.scaledJumpForce;
      e.deathRot = 0;
      e.deathRotSpeed = 14 * away;
      g.vy = 0.55 * g.scaledJumpForce;
      g.onGround = false;
      payFor(g, e);
      e.shootAnimTimer = 0;
      e.throwAnimTimer = 0;
      e.arrowSpawned = true;
      // What the stomped enemy had just thrown or shot goes with it.
      const double m = 60 * s;
      std::erase_if(g.enemySpears,
                    [&](const auto& p) { return pointInBox(*p, left - m, right + m, top - m, bottom + m); });
      std::erase_if(g.arrows, [&](const auto& p) { return pointInBox(*p, left - m, right + m, top - m, bottom + m); });
      g.stompGrace = kStompGrace;
      return StepFlow::next;
    }

    if (playerProtected(g)) return StepFlow::next;
    if (e.harmless) continue;
    simSound().enemyHit(e.id);
    return flowAfterHit(hitPlayer(g, e.x <= g.px ? 1 : -1, 0.55));
  }
  return StepFlow::next;
}

StepFlow enemySpearHits(GameEngineState& g, StepContext&) {
  if (playerProtected(g)) return StepFlow::next;
  const double s = g.worldScale;
  const auto b = playerBody(g);
  for (size_t i = g.enemySpears.size(); i-- > 0;) {
    const GSpear spear = *g.enemySpears[i];
    if (!pointInBox(spear, b.left - 16 * s, b.right + 16 * s, g.py + 6 * s, g.py + g.scaledSpriteH)) continue;
    simSound().enemyHit(spear.ownerId.value_or("spearman_primal"));
    g.enemySpears.erase(g.enemySpears.begin() + static_cast<std::ptrdiff_t>(i));
    return flowAfterHit(hitPlayer(g, spear.vx > 0 ? 1 : -1, 0.5));
  }
  return StepFlow::next;
}

StepFlow arrowHits(GameEngineState& g, StepContext&) {
  if (playerProtected(g)) return StepFlow::next;
  const double s = g.worldScale;
  const auto b = playerBody(g);
  for (size_t i = g.arrows.size(); i-- > 0;) {
    const GArrow arrow = *g.arrows[i];
    const double r = arrow.stoneRadius;
    if (!pointInBox(arrow, b.left - 16 * s - r, b.right + 16 * s + r, g.py + 6 * s - r, g.py + g.scaledSpriteH + r))
      continue;
    simSound().enemyHit(arrow.ownerId.value_or("archer_nubia"));
    if (r > 0) simSound().enemyLand(arrow.ownerId);
    g.arrows.erase(g.arrows.begin() + static_cast<std::ptrdiff_t>(i));
    return flowAfterHit(hitPlayer(g, arrow.vx > 0 ? 1 : -1, 0.5));
  }
  return StepFlow::next;
}

StepFlow fireHits(GameEngineState& g, StepContext&) {
  if (playerProtected(g)) return StepFlow::next;
  const double s = g.worldScale;
  const auto b = playerBody(g);
  for (const auto& fp : g.fires) {
    GFire& f = *fp;
    if (f.burst > 0) continue;
    if (!pointInBox(f, b.left - 26 * s, b.right + 26 * s, g.py + 6 * s - 26 * s, g.py + g.scaledSpriteH)) continue;
    simSound().enemyHit(f.ownerId);
    const double dir = f.vx > 0 ? 1 : -1;
    // The fire bursts where it struck.
    f.burst = 0.35;
    f.vx = f.vy = 0;
    return flowAfterHit(hitPlayer(g, dir, 0.5));
  }
  return StepFlow::next;
}

void startDeathAnim(GameEngineState& g) {
  g.swordFound = false;
  GameEngineState::spearCount = 0;
  g.syncPlayerIdentity();
  g.playerDying = true;
  cancelAttack(g);  // an attack never outlives the death
  auto& sound = simSound();
  sound.stopLoops();
  sound.death();
  // The hop rises by half the ground line's height and drifts half a screen to the right on the
  // way up. A ground line at or above the top (or no gravity) gives a plain drop.
  const double gravity = g.scaledGravity;
  const double v = gravity > 0 && g.groundY > 0 ? std::sqrt(gravity * g.groundY) : 0;
  g.vy = -v;
  g.vx = v > 0 ? (g.screenW / 2) * gravity / v : 0;
  g.knockbackVx = 0;
  g.hitTimer = kDeathInvulnerability;
  g.playerDeathRot = 0;
  g.playerDeathRotSpeed = kDeathSpinSpeed;
}

void respawnPlayer(GameEngineState& g) {
  g.playerDying = false;
  g.playerDeathRot = g.playerDeathRotSpeed = 0;
  g.hp = 5;
  placeAtStart(g);
  g.wasInMoorWater = false;
  g.badge.reset();
  g.badgeTimer = 0;
  g.pendingStartBadge.reset();
  // Back to the score the level was entered with.
  g.score = g.widget.initialScore;
  g.paidEnemySlots.clear();
  g.bossPaid = false;
  g.camY = startCamY(g);
  restoreEnemiesAndBoulders(g);
}

void restoreEnemiesAndBoulders(GameEngineState& g) {
  std::vector<std::shared_ptr<GEnemy>> enemies;
  enemies.reserve(g.initialEnemies.size());
  for (const auto& t : g.initialEnemies) enemies.push_back(std::make_shared<GEnemy>(GEnemy::freshCopy(t)));
  g.enemies = std::move(enemies);
  std::vector<std::shared_ptr<GRollingBoulder>> boulders;
  boulders.reserve(g.initialBoulders.size());
  for (const auto& t : g.initialBoulders)
    boulders.push_back(std::make_shared<GRollingBoulder>(GRollingBoulder::freshCopy(t)));
  g.rollingBoulders = std::move(boulders);
  g.snapRollingBouldersToSlopes();

  g.enemySpears = {};
  g.playerSpears = {};
  g.arrows = {};
  g.fires = {};

  // Only a dead boss comes back; a living one keeps its wounds.
  if (g.mammoth && g.mammoth->dead) {
    GMammoth& m = *g.mammoth;
    m.hp = 7;
    m.phase = 1;
    m.dead = false;
    m.state = MammothState::idle;
    m.facingRight = true;
    m.idleTimer = m.chargeTimer = m.stunTimer = m.throwTimer = 0;
    m.hitStun = false;
    m.fireThrown = false;
  }
}

}  // namespace orvanta::game_screen
