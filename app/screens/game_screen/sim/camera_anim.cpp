// What the world step keeps for the painter from frame to frame: the camera, the player's
// animation frame, the badge over the player and the looping clocks; and the greetings of the boss,
// the enemies and the carts when the player comes near.
#include <cmath>
#include <set>
#include <string>

#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/sim/world_step.h"

namespace orvanta::game_screen {

namespace {

constexpr double kTwoPi = 6.28;
constexpr double kBadgeSeconds = 2;

// At most one frame per step; the frame count and time come from level settings, so a count
// below 1 shows frame 0 and a frame time that is not positive holds the frame.
void advanceFrame(GameEngineState& g, double dt, double frameTime, int frames) {
  g.animTimer += dt;
  if (!(frameTime > 0)) {
    g.animTimer = 0;
    return;
  }
  if (g.animTimer >= frameTime) {
    g.animTimer -= frameTime;
    g.animFrame = frames > 0 ? (g.animFrame + 1) % frames : 0;
  }
}

// Greets once when near and on screen; re-arms once the player is well away.
void greet(GameEngineState& g, bool& greeted, double centerX, double left, double right,
           const std::optional<std::string>& id, const ViewBand& band) {
  const double s = g.worldScale;
  const double d = std::abs(centerX - playerCenterX(g));
  const bool inView = right >= band.left && left <= band.right;
  if (!greeted && inView && d < 320 * s && !g.playerDying) {
    simSound().enemyIdle(id);
    greeted = true;
  } else if (greeted && d > 520 * s) {
    greeted = false;
  }
}

}  // namespace

void advanceWorldClock(GameEngineState& g, double dt) { g.boulderTime += dt; }

void showPendingStartBadge(GameEngineState& g) {
  if (g.pendingStartBadge && g.spritesReady && g.layoutReady) {
    showBadge(g, *g.pendingStartBadge);
    g.pendingStartBadge.reset();
  }
}

void showBadge(GameEngineState& g, PlayerBadge badge) {
  g.badge = badge;
  g.badgeTimer = kBadgeSeconds;
}

double badgeLiftY(const GameEngineState& g) {
  static const std::set<std::string> tall{"player_egypt", "player_egypt_sword", "player_greek", "player_rome",
                                          "player_rome_spear"};
  return g.playerId && tall.count(*g.playerId) ? 20 * g.worldScale : 0;
}

StepFlow updateCamera(GameEngineState& g, StepContext&) {
  const double s = g.worldScale;
  g.camX = std::max(0.0, g.px - g.scaledCamOffset);
  // A level shorter than a screen has no right limit.
  const double cap = g.levelEndX + 170 * s - 0.5 * 170 * s - g.screenW;
  if (cap > 0 && g.camX > cap) g.camX = cap;

  const double target = std::max(0.0, g.groundY - g.localGroundY(playerCenterX(g)));
  // Per step, not per second: the camera eases toward raised terrain.
  g.camY += (target - g.camY) * 0.15;
  return StepFlow::next;
}

StepFlow updatePlayerAnimation(GameEngineState& g, StepContext& c) {
  const auto& st = g.settings;
  g.isMoving = g.vx != 0;
  if (g.isMoving) {
    double ft = st.playerRunFrameSec();
    if (c.inMoorWater) ft *= 2;
    advanceFrame(g, c.dt, ft, st.runFrames);
  } else if (g.onGround) {
    advanceFrame(g, c.dt, st.frameSec * st.stayFrameSecMult, st.stayFrames);
  } else {
    advanceFrame(g, c.dt, st.frameSec, g.vy >= 0 ? st.fallFrames : st.jumpFrames);
  }
  return StepFlow::next;
}

StepFlow countDownBadge(GameEngineState& g, StepContext& c) {
  if (g.badgeTimer > 0) {
    g.badgeTimer -= c.dt;
    if (g.badgeTimer <= 0) {
      g.badgeTimer = 0;
      g.badge.reset();
    }
  }
  return StepFlow::next;
}

StepFlow advancePlantClocks(GameEngineState& g, StepContext& c) {
  g.foliageAnimTime += c.dt;
  if (g.foliageAnimTime > kTwoPi) g.foliageAnimTime -= kTwoPi;
  g.fernAnimTime += c.dt;
  const double fernPeriod = 2 * g.fernHalfPeriod;
  if (fernPeriod > 0 && g.fernAnimTime > fernPeriod) g.fernAnimTime -= fernPeriod;
  return StepFlow::next;
}

StepFlow greetBoss(GameEngineState& g, StepContext&) {
  if (!bossAlive(g) || g.mammothGreeted || g.playerDying) return StepFlow::next;
  const auto& boss = *g.mammoth;
  const double bossCenterX = boss.x + boss.boxW() / 2;
  if (std::abs(bossCenterX - playerCenterX(g)) < 500 * g.worldScale) {
    simSound().enemyIdle(boss.id);
    g.mammothGreeted = true;
  }
  return StepFlow::next;
}

StepFlow greetEnemiesAndCarts(GameEngineState& g, StepContext&) {
  const ViewBand band = viewBand(g);
  const double s = g.worldScale;
  for (auto& e : g.enemies) {
    if (!e) continue;
    if (e->isDead) {
      e->greeted = false;
      continue;
    }
    const double right = e->x + e->baseW * s;
    greet(g, e->greeted, e->x + e->baseW * s / 2, e->x, right, e->id, band);
  }
  for (auto& o : g.obstacles) {
    if (!o || o->type != ObstacleType::cart || !o->id) continue;
    greet(g, o->greeted, o->x + o->w / 2, o->x, o->x + o->w, o->id, band);
  }
  return StepFlow::next;
}

}  // namespace orvanta::game_screen
