// The boss walks to and fro inside its arena and either charges at the player or throws fire; it
// grows faster and recovers sooner as it loses hit points. Also the flight of its fires.
#include "app/screens/game_screen/sim/boss.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>

#include "app/data/score_rules.h"
#include "app/screens/game_screen/model/boss_geometry.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/sim/damage.h"
#include "app/screens/game_screen/sim/sim_host.h"
#include "app/screens/game_screen/sim/world_step.h"

namespace orvanta::game_screen {

namespace {

constexpr double kIdleSpeed = 60;      // design px/s
// Applies to bosses that do not throw fire; fire throwers wait their own shotCooldown.
constexpr double kChargerWait = 4;     // s between charges
constexpr double kHitFlash = 0.6;      // s
// While stompGrace runs, touchPlayer does no harm, so a player still overlapping the boss after a
// stomp is not hurt at once.
constexpr double kStompGraceOnBoss = 0.5;
constexpr double kFireBurst = 0.35;    // s
constexpr double kFireKeepMargin = 300;  // design px beyond the view

// Rage tables by phase 1..3.
double chargeSpeed(int phase) {
  static constexpr double kSpeeds[] = {200, 260, 325};
  return kSpeeds[std::clamp(phase, 1, 3) - 1];
}
double stunTime(int phase) {
  static constexpr double kStuns[] = {2, 1.2, 0.6};
  return kStuns[std::clamp(phase, 1, 3) - 1];
}

// Five or more hit points are phase 1, four or three phase 2, two or fewer phase 3.
int phaseForHp(int hp) { return hp > 4 ? 1 : hp > 2 ? 2 : 3; }

double direction(const GMammoth& b) { return b.facingRight ? 1.0 : -1.0; }

double bossCenterX(const GMammoth& b) { return b.x + b.boxW() / 2; }

// The frame of the throw sheet the boss is on; a frame time of 0 means the throw is at its end.
bool reachedSpawnFrame(const GMammoth& b) {
  // With 0.1 s per frame and spawn frame 3, a timer of 0.25 is still frame 2 and 0.35 is frame 3,
  // so the fire leaves.
  if (b.shotFrameSec <= 0) return true;
  return std::floor(b.throwTimer / b.shotFrameSec) >= b.shotSpawnFrame;
}

void walkIdle(GameEngineState& g, GMammoth& b, double bw, double dt) {
  b.x += b.scale * kIdleSpeed * b.idleSpeedMult * direction(b) * dt;
  // Facing is also the walking direction, so reaching an arena edge must both put the boss back
  // inside and turn it round.
  if (b.x <= b.arenaLeft) {
    b.x = b.arenaLeft;
    b.facingRight = true;
  } else if (b.x + bw >= b.arenaRight) {
    b.x = b.arenaRight - bw;
    b.facingRight = false;
  }
  // The timer keeps growing while the player is too far off, so a fire thrower whose wait is over
  // throws as soon as the player comes within one arena width.
  b.idleTimer += dt;
  const double wait = b.throwsFire ? b.shotCooldown : kChargerWait;
  // A fire thrower waits for the player to come near enough.
  const bool ready =
      !b.throwsFire || std::abs(playerCenterX(g) - bossCenterX(b)) < b.arenaRight - b.arenaLeft;
  if (b.idleTimer < wait || !ready) return;
  b.idleTimer = 0;
  // Facing is settled here for the whole attack: charge and throwing do not turn the boss, and
  // throwFire sends the fire the way it faces.
  b.facingRight = g.px > bossCenterX(b);
  if (b.throwsFire) {
    b.throwTimer = 0;
    b.fireThrown = false;
    b.state = MammothState::throwing;
  } else {
    b.chargeTimer = 0;
    b.state = MammothState::charging;
  }
}

void charge(GMammoth& b, double bw, double dt) {
  b.chargeTimer += dt;
  b.x += b.scale * chargeSpeed(b.phase) * b.chargeSpeedMult * direction(b) * dt;
  if (b.x <= b.arenaLeft || b.x + bw >= b.arenaRight) {
    // The inner max keeps the clamp's bounds in order when the boss is wider than its arena; it
    // then rests at the left edge.
    b.x = std::clamp(b.x, b.arenaLeft, std::max(b.arenaLeft, b.arenaRight - bw));
    b.stunTimer = stunTime(b.phase);
    b.state = MammothState::stunned;
  }
}

void throwing(GameEngineState& g, GMammoth& b, double dt) {
  b.throwTimer += dt;
  // The fire is released before the end check, so a throw that lasts a single step still sends it.
  // The flag is set first, so a throwFire that gives up for want of a picture is not tried again.
  if (!b.fireThrown && reachedSpawnFrame(b)) {
    b.fireThrown = true;
    throwFire(g, b);
  }
  if (b.throwTimer >= b.shotFrames * b.shotFrameSec) {
    b.idleTimer = 0;
    b.state = MammothState::idle;
  }
}

// Counts the stun down, then picks the next state by whether the boss was hit. hitStun is cleared
// on use, so a hit changes one recovery only.
void recover(GMammoth& b, double dt) {
  b.stunTimer -= dt;
  if (b.stunTimer > 0) return;
  if (b.hitStun && b.throwsFire) {
    b.hitStun = false;
    b.idleTimer = 0;
    b.state = MammothState::idle;
  } else if (b.hitStun) {
    // A charger hit while stunned charges again at once.
    b.hitStun = false;
    b.chargeTimer = 0;
    b.state = MammothState::charging;
  } else {
    b.state = MammothState::idle;
  }
}

// The player's stomp; true when it killed the boss.
bool stomp(GameEngineState& g, GMammoth& b) {
  b.hp -= 1;
  b.hitFlash = kHitFlash;
  // Pushes the player towards the boss's back, so it has to be worked out before the facing is
  // changed further down.
  g.knockbackVx = 3 * g.screenW * (b.facingRight ? -1.0 : 1.0);
  g.vy = 0.75 * g.scaledJumpForce;
  g.onGround = false;
  g.stompGrace = kStompGraceOnBoss;
  if (b.hp <= 0) {
    simSound().enemyDeath(b.id);
    b.dead = true;
    b.state = MammothState::dead;
    payForBoss(g);
    return true;
  }
  // Must follow the loss of the hit point, because the stun time below depends on it: a stomp from
  // 5 to 4 enters phase 2 and stuns a fire thrower for 1.2 s instead of 2.
  b.phase = phaseForHp(b.hp);
  b.facingRight = g.px < bossCenterX(b);
  b.hitStun = true;
  b.chargeTimer = 0;
  // Stunning a fire thrower also drops its current throw, so a fire not yet released is lost. A
  // charger skips the stun and charges straight away.
  if (b.throwsFire) {
    b.throwTimer = 0;
    b.fireThrown = false;
    b.stunTimer = stunTime(b.phase);
    b.state = MammothState::stunned;
  } else {
    b.state = MammothState::charging;
  }
  return false;
}

void touchPlayer(GameEngineState& g, GMammoth& b, double bw, double bh, double previousBottom) {
  const PlayerBody body = playerBody(g);
  // The player's top must be more than 6 design px above the boss's underside, so a slight graze
  // from below is no contact.
  const bool touching = b.x < body.right && body.left < b.x + bw && body.bottom > b.y &&
                        g.py + 6 * g.worldScale < b.y + bh;
  if (!touching) return;
  // A stomp counts during the player's invulnerability too.
  if (g.vy >= 0 && previousBottom <= b.y + 0.4 * bh) {
    stomp(g, b);
    return;
  }
  if (g.hitTimer > 0 || g.stompGrace > 0) return;
  simSound().enemyHit(b.id);
  // A death here ends only the boss's part of the step.
  hitPlayer(g, g.px >= bossCenterX(b) ? 1.0 : -1.0, 0.55);
}

}  // namespace

int bossPoints() {
  // Looked up under one fixed id rather than the boss's own, and kept in a static field, so later
  // bosses reuse the first result.
  if (!GameEngineState::bossPoints) GameEngineState::bossPoints = ScoreRules::forEnemy("mammoth");
  return *GameEngineState::bossPoints;
}

void payForBoss(GameEngineState& g) {
  // Makes payment happen once, whichever of hitBoss or stomp reports the death.
  if (g.bossPaid) return;
  g.bossPaid = true;
  g.score += bossPoints();
}

void updateMammoth(GameEngineState& g, double dt, double previousBottom) {
  if (!g.mammoth) return;
  GMammoth& b = *g.mammoth;
  // A dead boss neither moves nor touches the player; its timer runs only until the death frames
  // have all been shown.
  if (b.dead) {
    if (b.deathTimer < b.deathFrames * b.deathFrameSec) b.deathTimer += dt;
    return;
  }
  const double bw = b.boxW();
  const double bh = b.boxH();
  if (b.hitFlash > 0) b.hitFlash -= dt;
  switch (b.state) {
    case MammothState::idle: walkIdle(g, b, bw, dt); break;
    case MammothState::charging: charge(b, bw, dt); break;
    case MammothState::throwing: throwing(g, b, dt); break;
    case MammothState::stunned: recover(b, dt); break;
    case MammothState::dead: break;
  }
  // Contact is tested after the move, at the boss's new position, and a stomp here may replace the
  // state the switch has just set.
  touchPlayer(g, b, bw, bh, previousBottom);
}

// Sends nothing, without any error, when the boss has no torch points for the throw or its "shot"
// sheet is not loaded.
void throwFire(GameEngineState& g, GMammoth& b) {
  if (b.torchShot.empty()) return;
  const auto sheets = g.enemySheets.find(b.id);
  if (sheets == g.enemySheets.end()) return;
  const auto shot = sheets->second.find("shot");
  if (shot == sheets->second.end() || !shot->second) return;
  const engine::Image& sheet = *shot->second;
  // The sheet is a row of equal frames, so one frame's width is the sheet's divided by the count,
  // taken as at least 1.
  const double frameW = static_cast<double>(sheet.width()) / std::max(1, b.shotFrames);
  const engine::Point p = b.torchWorld(b.torchShot.back(), b.anchorFor("shot"), b.anchorYFor("shot"),
                                       b.nativeHFor("shot"), frameW, sheet.height());
  const double s = g.worldScale;
  const double speed = b.fireSpeed * s;
  const double gravity = b.fireGravity * s;
  // A fire thrower without speed lobs its fire as slowly as any throw may take.
  const double t = speed > 0 ? std::clamp(std::abs(playerCenterX(g) - p.x) / speed, 0.15, 2.2) : 2.2;
  auto fire = std::make_shared<GFire>();
  fire->x = p.x;
  fire->y = p.y;
  fire->vx = b.facingRight ? speed : -speed;
  // Solves for the vertical speed that meets a point 45% down the player's sprite after t: 100 px
  // lower with gravity 200 and t = 1 gives 100 - 100 = 0.
  fire->vy = (g.py + 0.45 * g.scaledSpriteH - p.y) / t - 0.5 * gravity * t;
  fire->gravity = gravity;
  fire->ownerId = b.id;
  fire->burst = 0;
  simSound().enemyShot(b.id);
  g.fires.push_back(std::move(fire));
}

StepFlow updateFires(GameEngineState& g, StepContext& c) {
  const double dt = c.dt;
  const double margin = kFireKeepMargin * g.worldScale;
  for (size_t i = g.fires.size(); i-- > 0;) {
    GFire& f = *g.fires[i];
    bool remove = false;
    // A positive burst means the fire has landed: it stays put and is removed when the time runs
    // out. Zero means it is still flying.
    if (f.burst > 0) {
      f.burst -= dt;
      remove = f.burst <= 0;
    } else {
      f.x += f.vx * dt;
      f.y += f.vy * dt;
      f.vy += f.gravity * dt;
      const double ground = g.localGroundY(f.x);
      if (f.vy > 0 && f.y > ground) {
        f.y = ground;
        f.burst = kFireBurst;
      } else {
        remove = f.x < g.camX - margin || f.x > g.camX + g.screenW + margin;
      }
    }
    // The erase may free the fire, so f must not be used after it; the backward loop keeps the
    // remaining indices valid.
    if (remove) g.fires.erase(g.fires.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return StepFlow::next;
}

}  // namespace orvanta::game_screen
