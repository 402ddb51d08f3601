// Enemy behaviour by kind (spearmen, archers, harpies and the patrol), the flight of enemy spears,
// arrows and slung stones, and the points of a kill.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "app/data/score_rules.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/sim/sim_host.h"
#include "app/screens/game_screen/sim/world_step.h"

namespace orvanta {
namespace game_screen {

namespace {

constexpr double kSpearThrowSpeed = 300;  // design px/s
constexpr double kArrowSpeed = 360;       // design px/s
constexpr double kShotCooldown = 2.5;     // s, from the start of the animation
constexpr double kThrowAnim = 0.75;       // s
constexpr double kSpearRange = 520;       // design px
constexpr double kHarpyRange = 400;       // design px
constexpr double kHarpyDive = 1.4;        // s
constexpr double kHarpyCooldown = 3;      // s
constexpr double kHarpyDiveDepth = 160;   // design px
constexpr double kHarpyBob = 12;          // design px
constexpr double kUnscaledDeepGround = 500;

double centreX(const GameEngineState& g, const GEnemy& e) { return e.x + e.baseW * g.worldScale / 2; }

const engine::Image* enemySheet(const GameEngineState& g, const GEnemy& e, const char* key) {
  if (!e.id) return nullptr;
  auto byId = g.enemySheets.find(*e.id);
  if (byId == g.enemySheets.end()) return nullptr;
  auto sheet = byId->second.find(key);
  return sheet == byId->second.end() ? nullptr : sheet->second.get();
}

// Vertical speed of a shot from (x0, y0) that meets the player's body at 45 % of its height.
double aimedVy(const GameEngineState& g, double x0, double y0, double speed, double gravity) {
  if (gravity <= 0 || speed <= 0) return 0;
  const double t = std::clamp(std::abs(playerCenterX(g) - x0) / speed, 0.15, 4.0);
  return (g.py + 0.45 * g.scaledSpriteH - y0) / t - 0.5 * gravity * t;
}

void spearman(GameEngineState& g, GEnemy& e) {
  const double s = g.worldScale;
  const double u = e.baseW * s;
  const double ps = g.settings.spriteH / 400 * s;
  if (e.throwAnimTimer <= 0 && e.throwTimer <= 0 && std::abs(playerCenterX(g) - centreX(g, e)) < kSpearRange * s &&
      !playerAboveEnemy(g, e, u)) {
    e.throwTimer = kShotCooldown;
    e.throwAnimTimer = kThrowAnim;
    e.spearSpawned = false;
  }
  if (e.throwAnimTimer <= 0 || e.spearSpawned) return;
  if (std::floor((1 - e.throwAnimTimer / kThrowAnim) * e.throwFrames) <= 2) return;
  e.spearSpawned = true;
  const double x0 = e.facingRight ? e.x + u + 10 * s : e.x - 10 * s;
  const auto* sheet = enemySheet(g, e, "throw");
  const double h = sheet ? sheet->height() : 400;
  const double y0 = e.y + e.baseH * s - h * ps * e.displayMult + e.throwHeightY * ps * e.displayMult;
  const double gravity = e.arrowGravity * s;
  const double speed = kSpearThrowSpeed * s;
  g.enemySpears.push_back(std::make_shared<GSpear>(
      GSpear{x0, y0, e.facingRight ? speed : -speed, aimedVy(g, x0, y0, speed, gravity), gravity, e.id}));
}

void archerShoot(GameEngineState& g, GEnemy& e) {
  const double s = g.worldScale;
  const double u = e.baseW * s;
  const double ps = g.settings.spriteH / 400 * s;
  const double playerX = playerCenterX(g);
  const double cx = centreX(g, e);
  const double dist = std::abs(playerX - cx);
  bool may = e.shootAnimTimer <= 0 && e.shootTimer <= 0 && dist < e.shootRange * s && dist > e.shootRangeMin * s;
  if (may && e.rides) may = (playerX > cx) == e.facingRight;
  if (may && e.syncShootToWalk && e.idleFrames > 1 && e.idleFrameSec > 0) {
    const auto cycleFrame = static_cast<long long>(std::floor(g.boulderTime / e.idleFrameSec)) % e.idleFrames;
    may = cycleFrame == 0;
  }
  if (may && !playerAboveEnemy(g, e, u)) {
    e.shootTimer = kShotCooldown;
    e.shootAnimTimer = e.shootDuration;
    e.arrowSpawned = false;
  }
  if (e.shootAnimTimer <= 0 || e.arrowSpawned) return;
  const double r =
      e.shootFrames < 2 ? 0.15 : std::clamp(static_cast<double>(e.shootSpawnFrame) / e.shootFrames, 0.0, 1.0);
  // A zero animation length releases at once.
  const double progress = e.shootDuration > 0 ? 1 - e.shootAnimTimer / e.shootDuration : 1;
  if (progress < r) return;
  e.arrowSpawned = true;
  const auto* sheet = enemySheet(g, e, "shoot");
  const double fw = sheet && e.shootFrames > 0 ? static_cast<double>(sheet->width()) / e.shootFrames * ps : 0;
  const double h = sheet ? sheet->height() : 400;
  const double m = e.shootDisplayMult;
  double x0 = e.x + (u - fw * m) / 2;
  x0 += e.facingRight ? e.shootOffsetX * ps * m : fw * m - e.shootOffsetX * ps * m;
  const double y0 = e.y + e.baseH * s - h * ps * m + e.shootHeightY * ps * m;
  const double gravity = e.arrowGravity * s;
  const double speed = kArrowSpeed * s;
  simSound().enemyShot(e.id);
  g.arrows.push_back(std::make_shared<GArrow>(GArrow{x0, y0, e.facingRight ? speed : -speed,
                                                    aimedVy(g, x0, y0, speed, gravity), gravity, e.id,
                                                    e.stoneRadius * s, 0}));
}

void harpy(GameEngineState& g, GEnemy& e, double dt) {
  const double s = g.worldScale;
  if (!e.hoverBaseY) e.hoverBaseY = e.y;
  e.facingRight = playerCenterX(g) > centreX(g, e);
  e.throwTimer -= dt;
  if (e.throwAnimTimer > 0) e.throwAnimTimer -= dt;
  if (e.throwAnimTimer <= 0 && e.throwTimer <= 0 && std::abs(playerCenterX(g) - centreX(g, e)) < kHarpyRange * s) {
    e.throwTimer = kHarpyCooldown;
    e.throwAnimTimer = kHarpyDive;
  }
  if (e.throwAnimTimer > 0)
    e.y = *e.hoverBaseY + std::sin((1 - e.throwAnimTimer / kHarpyDive) * std::numbers::pi) * kHarpyDiveDepth * s;
  else
    e.y = *e.hoverBaseY + std::sin(2 * g.boulderTime) * kHarpyBob * s;
  if (e.vx == 0) {
    e.vx = -e.speed;
    e.facingRight = false;
  }
  e.x += e.vx * dt;
  if (e.x < e.minX) {
    e.x = e.minX;
    e.vx = e.speed;
  }
  if (e.x > e.maxX) {
    e.x = e.maxX;
    e.vx = -e.speed;
  }
}

bool groundHolds(GameEngineState& g, double x) {
  for (const auto& p : g.platforms)
    if (p->isGround && x >= p->x && x <= p->x + p->w) return true;
  return !g.terrain.empty() && g.localGroundY(x) < g.groundY + kUnscaledDeepGround;
}

void patrol(GameEngineState& g, GEnemy& e, double dt) {
  const double s = g.worldScale;
  const double u = e.baseW * s;
  if (e.vx == 0) {
    e.vx = -e.speed;
    e.facingRight = false;
  }
  double pad = 0;
  if (e.id && g.terrainFitFor(*e.id)) {
    const double tw = g.enemyTextureW(e);
    if (tw > u) pad = (tw - u) / 2;
  }
  const double probe = e.vx > 0 ? e.x + u + pad + 4 * s : e.x - pad - 4 * s;
  if (!groundHolds(g, probe)) {
    e.vx = -e.vx;
    e.facingRight = !e.facingRight;
  }
  e.x += e.vx * dt;
  if (e.x <= e.minX) {
    e.x = e.minX;
    e.vx = e.speed;
    e.facingRight = true;
  } else if (e.x >= e.maxX) {
    e.x = e.maxX;
    e.vx = -e.speed;
    e.facingRight = false;
  }
  if (g.terrain.empty()) return;
  if (g.fitEnemyToTerrain(e, u, dt)) return;
  const double gy = g.localGroundY(centreX(g, e));
  if (gy < g.groundY + kUnscaledDeepGround) e.y = gy - (e.baseH - 10) * s;
}

// Shared flight of enemy spears, arrows and stones; true when it landed.
template <class P>
bool fly(const GameEngineState& g, P& p, double dt) {
  p.x += p.vx * dt;
  if (p.gravity == 0) return false;
  p.y += p.vy * dt;
  p.vy += p.gravity * dt;
  return p.vy > 0 && p.y > g.localGroundY(p.x);
}

bool outsideBand(const ViewBand& band, double x) { return x < band.left || x > band.right; }

}  // namespace

bool playerAboveEnemy(const GameEngineState& g, const GEnemy& enemy, double u) {
  const double dy = (enemy.y + 0.5 * enemy.baseH * g.worldScale) - (g.py + 0.5 * g.scaledSpriteH);
  if (dy <= 0) return false;
  return dy > std::abs(playerCenterX(g) - (enemy.x + u / 2)) * std::tan(0.8726646259971648);
}

int pointsFor(const GameEngineState&, const GEnemy& enemy) {
  static constexpr const char* kKinds[] = {"soldier", "spearman", "beast", "archer", "harpy"};
  const auto index = std::clamp(static_cast<int>(enemy.type), 0, 4);
  return ScoreRules::forEnemy(kKinds[index], enemy.rides, enemy.invulnerable);
}

void payFor(GameEngineState& g, const GEnemy& enemy) {
  if (enemy.slot >= 0 && !g.paidEnemySlots.insert(enemy.slot).second) return;
  g.score += pointsFor(g, enemy);
}

StepFlow updateEnemies(GameEngineState& g, StepContext& c) {
  const double dt = c.dt;
  // A copy of the references: an enemy stays alive for its whole turn whatever the list does.
  const auto enemies = g.enemies;
  for (const auto& ep : enemies) {
    GEnemy& e = *ep;
    if (e.isDead) continue;
    switch (e.type) {
      case EnemyType::spearman:
        e.facingRight = playerCenterX(g) > centreX(g, e);
        e.throwTimer -= dt;
        if (e.throwAnimTimer > 0) e.throwAnimTimer -= dt;
        spearman(g, e);
        break;
      case EnemyType::archer:
        if (!e.rides) e.facingRight = playerCenterX(g) > centreX(g, e);
        e.shootTimer -= dt;
        if (e.shootAnimTimer > 0) e.shootAnimTimer -= dt;
        archerShoot(g, e);
        if (e.rides) patrol(g, e, dt);
        else if (!g.terrain.empty()) g.fitEnemyToTerrain(e, e.baseW * g.worldScale, dt);
        break;
      case EnemyType::harpy:
        harpy(g, e, dt);
        break;
      default:
        patrol(g, e, dt);
        break;
    }
  }
  return StepFlow::next;
}

StepFlow updateEnemySpears(GameEngineState& g, StepContext& c) {
  const ViewBand band = viewBand(g);
  for (size_t i = g.enemySpears.size(); i-- > 0;) {
    auto& sp = *g.enemySpears[i];
    if (fly(g, sp, c.dt) || outsideBand(band, sp.x))
      g.enemySpears.erase(g.enemySpears.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return StepFlow::next;
}

StepFlow updateArrows(GameEngineState& g, StepContext& c) {
  const ViewBand band = viewBand(g);
  for (size_t i = g.arrows.size(); i-- > 0;) {
    auto a = g.arrows[i];
    const bool landed = fly(g, *a, c.dt);
    if (a->stoneRadius > 0) a->angle += a->vx * c.dt / a->stoneRadius;
    if (!landed && !outsideBand(band, a->x)) continue;
    g.arrows.erase(g.arrows.begin() + static_cast<std::ptrdiff_t>(i));
    if (landed && a->stoneRadius > 0) simSound().enemyLand(a->ownerId);
  }
  return StepFlow::next;
}

// A dead enemy is flung away, falls and spins until its death animation ends; it stays in the
// list until the next world reset.
StepFlow updateDeadEnemies(GameEngineState& g, StepContext& c) {
  const double dt = c.dt;
  for (const auto& e : g.enemies) {
    if (!e->isDead || e->deathAnimTimer <= 0) continue;
    e->deathAnimTimer -= dt;
    e->deathVy += g.scaledGravity * dt;
    e->x += e->deathVx * dt;
    e->y += e->deathVy * dt;
    e->deathRot += e->deathRotSpeed * dt;
  }
  return StepFlow::next;
}

}  // namespace game_screen
}  // namespace orvanta
