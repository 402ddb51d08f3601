// The ground that moves: shuttling and falling platforms, carts on the terrain, and the player
// carried along by what they stand on.
#include <algorithm>
#include <memory>

#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/sim/world_step.h"

namespace orvanta::game_screen {

namespace {

// A falling platform counts as gone once it has dropped this far (design px) below its origin.
constexpr double kFallenDepth = 500;

// Moves c toward the end it is heading for and turns it around there. The ends may come in either
// order. Returns how far c moved.
double shuttle(double& c, double& dir, double endA, double endB, double speed, double dt) {
  const double lo = std::min(endA, endB);
  const double hi = std::max(endA, endB);
  const double old = c;
  const double next = c + dir * speed * dt;
  if (next >= hi) {
    c = hi;
    dir = -1;
  } else if (next <= lo) {
    c = lo;
    dir = 1;
  } else {
    c = next;
  }
  return c - old;
}

void updateFallingPlatform(GameEngineState& g, GPlatform& p, bool stoodOn, double dt) {
  if (p.fallen) {
    p.respawnTime += dt;
    if (p.respawnTime >= p.respawnDelay) {
      p.x = p.originX;
      p.y = p.originY;
      p.fallen = false;
      p.falling = false;
      p.standTime = 0;
      p.respawnTime = 0;
      p.fallVy = 0;
    }
  } else if (p.falling) {
    p.fallVy += g.scaledGravity * dt;
    p.y += p.fallVy * dt;
    if (p.y - p.originY > kFallenDepth * g.worldScale) {
      p.fallen = true;
      p.respawnTime = 0;
    }
  } else if (stoodOn) {
    p.standTime += dt;
    if (p.standTime >= p.fallDelay) {
      p.falling = true;
      p.fallVy = 0;
    }
  } else {
    // Stepping off starts the count again at the next visit.
    p.standTime = 0;
  }
}

// The standing references outlive a rebuild of the level's lists (a resize); only an entity that is
// still part of the level may move the player.
template <class T>
bool inList(const std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item) {
  return item && std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

void updatePlatforms(GameEngineState& g, double dt) {
  for (const auto& ptr : g.platforms) {
    if (!ptr) continue;
    GPlatform& p = *ptr;
    switch (p.kind) {
      case PlatformKind::static_:
        break;
      case PlatformKind::moveH:
        p.dx = shuttle(p.x, p.dir, p.rangeStart, p.rangeEnd, p.speed, dt);
        p.dy = 0;
        break;
      case PlatformKind::moveV:
        p.dy = shuttle(p.y, p.dir, p.rangeStart, p.rangeEnd, p.speed, dt);
        p.dx = 0;
        break;
      case PlatformKind::falling:
        updateFallingPlatform(g, p, g.standingPlatform == ptr, dt);
        break;
    }
  }
}

void updateCarts(GameEngineState& g, double dt) {
  for (const auto& ptr : g.obstacles) {
    if (!ptr || ptr->type != ObstacleType::cart) continue;
    GObstacle& cart = *ptr;
    // A parked cart keeps its last displacement.
    if (cart.speed > 0) cart.dx = shuttle(cart.x, cart.dir, cart.rangeStartX, cart.rangeEndX, cart.speed, dt);
    if (!cart.id) continue;
    const auto fit = g.terrainFitFor(*cart.id);
    if (!fit) continue;
    const auto ground = g.fitOnTerrain(*fit, cart.x, cart.w);
    if (!ground) continue;
    cart.y = ground->groundY - cart.h;
    cart.tilt += (ground->angle - cart.tilt) * std::min(10 * dt, 1.0);
  }
}

StepFlow carryPlayer(GameEngineState& g, StepContext&) {
  const auto& platform = g.standingPlatform;
  // Only shuttling platforms carry; a falling one drops away under the player.
  if (inList(g.platforms, platform) &&
      (platform->kind == PlatformKind::moveH || platform->kind == PlatformKind::moveV)) {
    g.px += platform->dx;
    g.py += platform->dy;
  }
  // The deck height comes from the deck test that follows; the cart only takes the player along.
  if (inList(g.obstacles, g.standingCart)) g.px += g.standingCart->dx;
  return StepFlow::next;
}

}  // namespace orvanta::game_screen
