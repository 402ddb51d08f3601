// The player's melee strike, the aimed spear throw, the flight of thrown spears and the boss hits.
#include "app/screens/game_screen/sim/attacks.h"
#include "app/screens/game_screen/sim/boss.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/screens/game_screen/model/boss_geometry.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/sim/sim_host.h"
#include "app/screens/game_screen/sim/world_step.h"

namespace orvanta {
// ---- weapon state ----

bool GameEngineState::isRomanLevel() const { return playerId == std::optional<std::string>("player_rome"); }

// Needs both the Roman player and a spear in stock; spearCount is static, so the stock is shared
// by all game states, not kept per screen.
bool GameEngineState::spearActive() const { return isRomanLevel() && spearCount > 0; }

// Goes by the catalogue: the player's entry must hold an "attack" texture. No player id or no
// entry counts as no attack of their own, which lets swordActive grant the sword on levels after
// 13.
bool GameEngineState::hasNativeAttack() const {
  if (!playerId) return false;
  auto it = catalog.find(*playerId);
  if (it == catalog.end()) return false;
  const JsonValue& textures = it->second.textures();
  return textures.is_object() && textures.contains("attack");
}

// The sword is found on level 13 and carried by every later player who has no attack of their own.
bool GameEngineState::swordActive() const {
  const int level = widget.levelInfo.number;
  if (level < 13) return false;
  if (level == 13) return swordFound;
  return !hasNativeAttack();
}

namespace game_screen {

namespace {

constexpr double kSpearSpeed = 450;      // design px/s
constexpr double kSpearGravity = 300;    // design px/s²
constexpr double kThrowRange = 900;      // design px
constexpr double kMeleeReach = 90;       // design px

// Thrown spear: a kill or a boss hit.
bool spearHitsEnemy(const GameEngineState& g, const GSpear& sp, const GEnemy& e) {
  // The spear is tested as a point against the enemy's box, widened by 16 design px at each side
  // and 30 above. With s = 2, an enemy at x = 100 with baseW 40 is hit from x = 68 to 212.
  const double s = g.worldScale;
  return sp.x >= e.x - 16 * s && sp.x <= e.x + e.baseW * s + 16 * s && sp.y >= e.y - 30 * s &&
         sp.y <= e.y + e.baseH * s;
}

// Aims at the nearest living enemy ahead by fixing the flight time from the distance, then solving
// for the vertical speed that brings the spear to the target's height at that time. The target's
// own movement is not allowed for.
void throwSpear(GameEngineState& g, double d) {
  const double s = g.worldScale;
  const double x0 = d > 0 ? g.px + g.scaledSpriteW : g.px;
  const double y0 = g.py;
  const GEnemy* target = nullptr;
  double best = 0;
  for (const auto& e : g.enemies) {
    if (e->isDead) continue;
    // Multiplying by d makes the distance positive in front of the player for either facing:
    // thrown left from x0 = 500, a centre at 300 gives (300 - 500) * -1 = 200.
    const double ahead = (e->x + e->baseW * s / 2 - x0) * d;
    if (ahead <= 0) continue;
    if (!target || ahead < best) {
      target = e.get();
      best = ahead;
    }
  }
  // Default arc without a target: the spear is back at its launch height after 500 design px,
  // since 500 / 450 = 1.11 s and -150 * 1.11 = -167 design px/s.
  double v = -kSpearGravity / 2 * 500 / kSpearSpeed;
  // A zero scale would divide by zero: such a throw takes the fixed arc.
  if (target && best <= kThrowRange * s && s > 0) {
    // The lower bound keeps a very close target from giving a tiny time and so a huge vertical
    // speed. Within kThrowRange the time is at most 900 / 450 = 2 s.
    const double t = std::clamp(best / s / kSpearSpeed, 0.15, 4.0);
    // Solves drop = v * t + gravity / 2 * t² for v, in design px. A target 450 away and 90 lower
    // gives t = 1 and v = 90 - 150 = -60.
    v = (target->y + 0.45 * target->baseH * s - y0) / s / t - kSpearGravity / 2 * t;
  }
  // Speeds and gravity are scaled to world pixels here, so updatePlayerSpears applies them as they
  // are.
  g.playerSpears.push_back(std::make_shared<GSpear>(
      GSpear{x0, y0, d * kSpearSpeed * s, v * s, kSpearGravity * s, g.playerId}));
  GameEngineState::spearCount -= 1;
  if (GameEngineState::spearCount <= 0) {
    GameEngineState::spearCount = 0;
    g.syncPlayerIdentity();
    showBadge(g, PlayerBadge::sword);
  }
}

// Hits all vulnerable enemies in a strip that starts at the sprite's front edge. With px = 200, a
// 60 wide sprite, s = 1 and the default reach, facing right covers 260 to 350.
void meleeStrike(GameEngineState& g, double d) {
  const double s = g.worldScale;
  const double reach = usingJabSheet(g) ? g.settings.attack2Reach * s : kMeleeReach * s;
  const double left = d > 0 ? g.px + g.scaledSpriteW : g.px - reach;
  const double right = d > 0 ? g.px + g.scaledSpriteW + reach : g.px;
  for (const auto& e : g.enemies) {
    // swordImmune matters only to the strike; updatePlayerSpears does not check it, so a spear can
    // still kill such an enemy.
    if (e->isDead || e->invulnerable || e->swordImmune) continue;
    const bool across = right > e->x && left < e->x + e->baseW * s;
    const bool upright = g.py + g.scaledSpriteH > e->y - 30 * s && g.py < e->y + e->baseH * s;
    if (across && upright) killEnemy(g, *e, d);
  }
  // The boss is matched by horizontal overlap alone, with no height test, and takes one hit per
  // strike.
  if (bossAlive(g) && playerInArena(g) && right > g.mammoth->x && left < g.mammoth->x + g.mammoth->boxW()) hitBoss(g);
}

}  // namespace

void startAttack(GameEngineState& g, bool isThrow) {
  // A dying player starts nothing: the attack would run on after the respawn.
  if (g.playerDying) return;
  // Clearing attackHit arms the new attack for its single hit, so calling this during a running
  // attack would restart it and allow a second one.
  g.isAttacking = true;
  g.attackIsThrow = isThrow;
  g.attackTimer = 0;
  g.attackFrame = 0;
  g.attackHit = false;
}

void cancelAttack(GameEngineState& g) {
  g.isAttacking = false;
  g.attackIsThrow = false;
  g.attackTimer = 0;
  g.attackFrame = 0;
  g.attackHit = false;
}

bool canAttack(const GameEngineState& g) { return g.swordActive() || g.hasNativeAttack(); }

// The sheet, frame count, hit frame, size and frame time getters all branch on this, so they stay
// a matching set as long as attackIsThrow does not change during an attack.
bool usingJabSheet(const GameEngineState& g) { return !g.attackIsThrow && g.attack2Sheet != nullptr; }

engine::ImageRef attackSheetCur(const GameEngineState& g) { return usingJabSheet(g) ? g.attack2Sheet : g.attackSheet; }

int attackFramesCur(const GameEngineState& g) {
  return usingJabSheet(g) ? g.settings.attack2Frames : g.settings.attackFrames;
}

int attackHitFrameSafe(const GameEngineState& g) {
  const int hit = usingJabSheet(g) ? g.settings.attack2HitFrame : g.settings.attackHitFrame;
  // advanceAttack stops at the last frame, so a larger hit frame would never be reached: 9 in a
  // 6-frame sheet becomes 5, and an empty sheet gives 0.
  return std::clamp(hit, 0, std::max(0, attackFramesCur(g) - 1));
}

double attackDisplayMultCur(const GameEngineState& g) {
  return usingJabSheet(g) ? g.settings.attack2DisplayMult : g.settings.attackDisplayMult;
}

double attackFrameSecCur(const GameEngineState& g) {
  return usingJabSheet(g) ? g.settings.attack2FrameSec : g.settings.attackFrameSec;
}

// Marks the enemy dead but leaves it in the list, so callers may go on looping over g.enemies; the
// attack loops skip it by isDead.
void killEnemy(GameEngineState& g, GEnemy& e, double d) {
  simSound().enemyDeath(e.id);
  e.isDead = true;
  e.deathAnimTimer = 1.4;
  e.deathVx = d * 0.22 * g.screenW;
  e.deathVy = -0.4 * g.scaledJumpForce;
  e.deathRot = 0;
  e.deathRotSpeed = 14 * d;
  payFor(g, e);
}

// Dereferences the boss unchecked, so callers ask bossAlive first. The hitStun set here is read by
// recover when a stun ends.
void hitBoss(GameEngineState& g) {
  auto& b = *g.mammoth;
  b.hp -= 1;
  b.hitStun = true;
  b.hitFlash = 0.6;
  simSound().enemyHit(b.id);
  if (b.hp < 1) {
    b.dead = true;
    b.state = MammothState::dead;
    simSound().enemyDeath(b.id);
    payForBoss(g);
  }
}

StepFlow advanceAttack(GameEngineState& g, StepContext& c) {
  if (!g.isAttacking) return StepFlow::next;
  const int n = std::max(1, attackFramesCur(g));
  const double f = attackFrameSecCur(g);
  g.attackTimer += c.dt;
  // A zero frame time from the catalogue would divide by zero: the attack is then one instant.
  const double frame = f > 0 ? std::floor(g.attackTimer / f) : n - 1;
  g.attackFrame = static_cast<int>(std::clamp(frame, 0.0, static_cast<double>(n - 1)));
  // Testing for at or past the hit frame, before the end check below, lets a long step that skips
  // frames still land its hit, and attackHit keeps it to one. Direction is read now, so turning
  // during the wind-up turns the blow.
  if (!g.attackHit && g.attackFrame >= attackHitFrameSafe(g)) {
    g.attackHit = true;
    const double d = g.facingRight ? 1 : -1;
    if (g.attackIsThrow) throwSpear(g, d);
    else meleeStrike(g, d);
  }
  if (g.attackTimer >= n * f) cancelAttack(g);
  return StepFlow::next;
}

StepFlow updatePlayerSpears(GameEngineState& g, StepContext& c) {
  const double dt = c.dt;
  const ViewBand band = viewBand(g);
  // Runs backwards so that erasing a spear does not shift those still to be visited.
  for (size_t i = g.playerSpears.size(); i-- > 0;) {
    auto sp = g.playerSpears[i];
    sp->x += sp->vx * dt;
    sp->y += sp->vy * dt;
    sp->vy += sp->gravity * dt;
    // The ground counts only while the spear falls, and there is no upper limit, since gravity
    // brings a high throw back down.
    bool gone = (sp->vy > 0 && sp->y > g.localGroundY(sp->x)) || sp->x < band.left || sp->x > band.right;
    if (!gone) {
      for (const auto& e : g.enemies) {
        // The first match in list order takes the spear, so one spear kills at most one enemy.
        if (e->isDead || e->invulnerable || !spearHitsEnemy(g, *sp, *e)) continue;
        killEnemy(g, *e, sp->vx > 0 ? 1 : -1);
        gone = true;
        break;
      }
    }
    if (!gone && bossAlive(g) && sp->x >= g.mammoth->x && sp->x <= g.mammoth->x + g.mammoth->boxW()) {
      if (playerInArena(g)) hitBoss(g);  // a spear thrown in from outside glances off
      gone = true;
    }
    if (gone) g.playerSpears.erase(g.playerSpears.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return StepFlow::next;
}

}  // namespace game_screen
}  // namespace orvanta
