// The automatic player: a key scheduler in front of the game's own key handler, and a planner that
// looks at the level model once per world step and decides which keys a player would hold.
#include "tests/support/autoplayer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "app/data/level_progress.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/sim/attacks.h"
#include "app/screens/game_screen/sim/sim_host.h"
#include "app/screens/game_screen/sim/world_step.h"
#include "engine/random.h"
#include "engine/task.h"
#include "engine/ui.h"

namespace orvanta::testing {

using engine::KeyEvent;
using engine::KeyEventType;
using engine::LogicalKey;
namespace gs = game_screen;

double runningJumpDistance(const GameEngineState& g) {
  if (g.scaledGravity <= 0) return 0;
  return g.scaledWalkSpeed * g.settings.walkSpeedMult * 2 * std::abs(g.scaledJumpForce) / g.scaledGravity;
}

namespace {

// Key events on their way to the game: each lands at its aim shifted by up to ±jitter, never
// before an earlier event of the same key.
class KeyScheduler {
 public:
  KeyScheduler(GameEngineState& g, double jitterSec, uint64_t seed) : g_(g), jitter_(jitterSec), random_(seed) {}

  void hold(LogicalKey key, bool down, double now) {
    bool& want = wanted_[key];
    if (want == down) return;
    want = down;
    schedule(key, down, now);
  }
  // A press held for holdSec from whenever it lands: the hand is late or early, the hold is kept,
  // so a tap never shrinks to a press and release inside one frame.
  void tap(LogicalKey key, double now, double holdSec) {
    const double at = schedule(key, true, now);
    queue_.push_back({at + holdSec, key, false});
    last_[key] = at + holdSec;
    wanted_[key] = false;
  }
  bool pending(LogicalKey key) const {
    return std::any_of(queue_.begin(), queue_.end(), [key](const Event& e) { return e.key == key; });
  }
  // The game dropped its held keys (exam closed, run-away): the hands let go as well.
  void forgetHeld(double now) {
    for (auto& [key, down] : wanted_)
      if (down) schedule(key, false, now);
    wanted_.clear();
  }
  void deliver(double now) {
    std::stable_sort(queue_.begin(), queue_.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
    while (!queue_.empty() && queue_.front().at <= now) {
      const Event e = queue_.front();
      queue_.erase(queue_.begin());
      g_.onKey(KeyEvent{e.down ? KeyEventType::down : KeyEventType::up, e.key});
    }
  }

 private:
  struct Event {
    double at;
    LogicalKey key;
    bool down;
  };
  double schedule(LogicalKey key, bool down, double now) {
    double at = now + jitter_;
    if (jitter_ > 0) at += (random_.nextDouble() * 2 - 1) * jitter_;
    double& last = last_[key];
    at = std::max({at, now, last + 1e-6});
    last = at;
    queue_.push_back({at, key, down});
    return at;
  }

  GameEngineState& g_;
  double jitter_;
  engine::SeededRandom random_;
  std::vector<Event> queue_;
  std::map<LogicalKey, bool> wanted_;
  std::map<LogicalKey, double> last_;
};

// Where a shuttling platform's left edge will be after `ahead` seconds.
double platformXAfter(const GPlatform& p, double ahead) {
  double x = p.x, dir = p.dir;
  const double lo = std::min(p.rangeStart, p.rangeEnd), hi = std::max(p.rangeStart, p.rangeEnd);
  for (double t = 0; t < ahead; t += 1.0 / 120) {
    x += dir * p.speed / 120;
    if (x >= hi) x = hi, dir = -1;
    if (x <= lo) x = lo, dir = 1;
  }
  return x;
}

struct Pickup {
  std::string what;
  double cx;         // the player's centre x to stand at
  double tolerance;  // how far from it still counts as there
  bool done;
  int attempts;
  double reachFeetY = 0;  // the lowest feet (world y) from which a jump straight up takes it
};

class Planner {
 public:
  Planner(GameEngineState& g, KeyScheduler& keys, const AutoplayOptions& o)
      : g_(g), keys_(keys), latency_(o.jitterMs / 1000) {
    s_ = g.worldScale;
    speed_ = g.scaledWalkSpeed * g.settings.walkSpeedMult;
    jump_ = runningJumpDistance(g);
    slop_ = speed_ * latency_;
  }

  std::string target;  // what the player is after, for the report
  std::vector<std::string> unreachable;

  void plan(double now) {
    now_ = now;
    cx_ = g_.px + g_.scaledSpriteW / 2;
    walkDir_ = 0;
    if (g_.runAwayActive) return release();

    double tx;
    Pickup* pickup = nextPickup();
    if (gs::bossAlive(g_) && g_.mammoth->throwsFire) {
      target = "boss";
      return fightFireThrower();
    }
    if (gs::bossAlive(g_)) {
      tx = stepIn() ? insideSpot() : outsideSpot();
      target = "boss";
      if (std::abs(tx - cx_) < 12 * s_) return fightBoss();
    } else if (pickup) {
      tx = pickup->cx;
      target = pickup->what;
      const GPlatform* via = climbFor(*pickup);
      if (via && (onLiftOrStone(*via) || std::abs(tx - cx_) < 450 * s_)) {
        target += " from the platform at x " + std::to_string(int(via->originX / s_));
        climb(*pickup, *via);
        return dodgeBoulders();
      }
      if (std::abs(tx - cx_) < pickup->tolerance) {
        reach(*pickup);
        return dodgeBoulders();
      }
    } else {
      tx = std::max(gs::caveEndTriggerX(g_), g_.examX) + 60 * s_;
      target = g_.examOpen || g_.examFinished || g_.questions.empty() ? "exit" : "exam";
    }
    standingSince_.reset();
    moveToward(tx);
    dodgeBoulders();
  }

 private:
  // ---- pickups ----

  Pickup* nextPickup() {
    refreshPickups();
    Pickup* best = nullptr;
    for (auto& p : pickups_)
      if (!p.done && (!best || p.cx < best->cx)) best = &p;
    return best;
  }

  void refreshPickups() {
    if (pickups_.empty()) {
      // A scroll is touched while the sprite's top is above it, an artefact while the sprite's top
      // is within the pick-up radius of it.
      const double h = g_.scaledSpriteH, rise = jumpHeight() - 8 * s_;
      for (const auto& sc : g_.scrolls)
        pickups_.push_back({"scroll " + sc->id + " at x " + std::to_string(int(sc->x / s_)), sc->x, 28 * s_, false, 0,
                            sc->y + h + rise});
      for (const auto& a : g_.artifacts)
        pickups_.push_back({"artefact " + a->label + " at x " + std::to_string(int(a->x / s_)),
                            a->x + g_.scaledSpriteW / 2, 36 * s_, false, 0,
                            a->y + h + g_.scaledArtifactRadius + rise});
    }
    size_t i = 0;
    for (const auto& sc : g_.scrolls) pickups_[i++].done |= sc->collected;
    for (const auto& a : g_.artifacts) pickups_[i++].done |= a->collected;
  }

  // Standing at a pickup: wait a moment, then jump straight up for it; give up after a few tries.
  void reach(Pickup& p) {
    if (defend()) return;
    release();
    if (!g_.onGround) return;
    if (!standingSince_) standingSince_ = now_;
    if (now_ - *standingSince_ < 0.3 + latency_) return;
    if (keys_.pending(LogicalKey::arrowUp)) return;
    if (++p.attempts > 4) {
      p.done = true;
      unreachable.push_back(p.what);
      return;
    }
    keys_.tap(LogicalKey::arrowUp, now_, 0.12);
    standingSince_ = now_ + 1.3;
  }

  // ---- pickups up high: lifts and platforms ----

  double jumpHeight() const {
    return g_.scaledGravity > 0 ? g_.scaledJumpForce * g_.scaledJumpForce / (2 * g_.scaledGravity) : 0;
  }
  // Seconds from a take-off until the feet come down through `rise` above the take-off height.
  double descentTime(double rise) const {
    const double v = std::abs(g_.scaledJumpForce), gr = g_.scaledGravity;
    if (gr <= 0 || v * v < 2 * gr * rise) return -1;
    return (v + std::sqrt(v * v - 2 * gr * rise)) / gr;
  }
  double feetY() const { return g_.py + g_.scaledSpriteH; }
  static double standTop(const GPlatform& p, double s) { return p.y + 5 * s; }
  bool onLiftOrStone(const GPlatform& p) const { return g_.standingPlatform.get() == &p; }

  // A pickup that no jump from the ground under it takes (too high, or over bog water where no
  // jump starts): the lift or the platform under it that brings the feet high enough.
  const GPlatform* climbFor(const Pickup& p) const {
    const bool wet = g_.inMoorBody(p.cx);
    if (!wet && g_.localGroundY(p.cx) <= p.reachFeetY) return nullptr;
    const GPlatform* best = nullptr;
    for (const auto& q : g_.platforms) {
      if (q->isGround || q->kind == PlatformKind::moveH) continue;
      if (p.cx < q->x + 10 * s_ || p.cx > q->x + q->w - 10 * s_) continue;
      const double top = q->kind == PlatformKind::moveV ? std::min(q->rangeStart, q->rangeEnd) + 5 * s_
                                                        : standTop(*q, s_);
      if (top <= p.reachFeetY) best = q.get();
    }
    return best;
  }

  void climb(Pickup& p, const GPlatform& via) {
    if (onLiftOrStone(via)) {
      if (via.kind == PlatformKind::moveV) {
        // Ride it up; the top of its run may already bring the pickup into reach.
        release();
        if (via.y <= std::min(via.rangeStart, via.rangeEnd) + 3 * s_) jumpFor(p);
        return;
      }
      // On a stone (a falling one drops soon): straight to the spot, and up.
      if (std::abs(p.cx - cx_) > 12 * s_ + slop_) {
        const int dir = p.cx > cx_ ? 1 : -1;
        walk(dir);
        stopBeforeArrival(dir, p.cx);
        return;
      }
      release();
      jumpFor(p);
      return;
    }
    if (!g_.onGround) return;  // in the air: the keys stay as they are
    if (via.kind == PlatformKind::moveV) return boardLift(via);
    boardStone(p, via);
  }

  // A jump straight up for the pickup; a few tries, then it counts as out of reach.
  void jumpFor(Pickup& p) {
    if (!g_.onGround || keys_.pending(LogicalKey::arrowUp) || now_ - lastJump_ < 1.2) return;
    if (++p.attempts > 10) {
      p.done = true;
      unreachable.push_back(p.what);
      return;
    }
    jumpNow();
  }

  // Under the lift's middle, jump on while it is low enough that the jump comes down on it.
  void boardLift(const GPlatform& lift) {
    const double mid = lift.x + lift.w / 2;
    if (std::abs(mid - cx_) > 30 * s_) {
      const int dir = mid > cx_ ? 1 : -1;
      walk(dir);
      stopBeforeArrival(dir, mid);
      return;
    }
    release();
    const double height = g_.localGroundY(cx_) - standTop(lift, s_);
    const bool descending = lift.dir > 0;  // world y grows downwards
    if (height < (descending ? 110 : 60) * s_) jumpNow();
  }

  // A platform that stands (or falls once stood on): a running jump onto it from the side the
  // player is on, with room for the run-up.
  void boardStone(Pickup& p, const GPlatform& stone) {
    int dir = cx_ < stone.x + stone.w / 2 ? 1 : -1;
    const double nearSide = dir > 0 ? stone.x : stone.x + stone.w;
    const double t = descentTime(g_.localGroundY(nearSide - dir * 60 * s_) - standTop(stone, s_));
    if (t < 0) {
      p.done = true;
      unreachable.push_back(p.what + " (its platform is too high)");
      return;
    }
    const double take = nearSide + dir * 35 * s_ - dir * speed_ * t;
    const bool ready = !stone.falling && !stone.fallen;
    // A jump on its way to the keys: keep running into it.
    if (keys_.pending(LogicalKey::arrowUp)) return walk(dir);
    if (runUp_ || (cx_ - take) * dir > 10 * s_ || !ready) {
      // Back off to the start of the run-up (and wait there for a fallen platform to come back).
      const double start = take - dir * (60 * s_ + slop_);
      runUp_ = (cx_ - start) * dir > 0;
      if (runUp_) {
        walk(-dir);
        return;
      }
      release();
      if (!ready) return;
    }
    walk(dir);
    if ((cx_ + dir * slop_ - take) * dir >= 0 && !keys_.pending(LogicalKey::arrowUp)) {
      if (++p.attempts > 10) {
        p.done = true;
        unreachable.push_back(p.what);
        return;
      }
      jumpNow();
    }
  }

  // ---- rolling boulders ----

  // A ball rolling at the player: jump so that it passes under the top of the jump.
  void dodgeBoulders() {
    if (!g_.onGround || keys_.pending(LogicalKey::arrowUp)) return;
    for (const auto& b : g_.rollingBoulders) {
      if (!b->activated || b->vy > 0) continue;
      const double ahead = b->x - cx_;
      const double closing = -(b->dir * b->speed - g_.vx) * (ahead > 0 ? 1 : -1);
      if (closing <= 0) continue;
      const double t = std::abs(ahead) / closing - latency_;
      // The feet are highest 0.58 s after a take-off and above the ball from 0.05 s to 1.1 s.
      const double apex = std::abs(g_.scaledJumpForce) / g_.scaledGravity;
      if (t > apex - 0.15 && t < apex + 0.1) {
        const double landing = cx_ + walkDir_ * jump_;
        for (const auto& o : g_.obstacles)
          if (o->type == ObstacleType::pit && landing > o->x - 30 * s_ && landing < o->x + o->w + 30 * s_) release();
        jumpNow();
        return;
      }
    }
  }

  // ---- walking with its hazards ----

  void moveToward(double tx) {
    const int dir = tx > cx_ ? 1 : -1;
    if (auto cart = cartAhead(dir, tx)) return crossCart(*cart, dir);
    if (auto pit = pitAhead(dir, tx)) {
      if (!jumpable(*pit)) return ferry(*pit, dir);
      if (handleEnemies(dir, tx, pit->x + (dir > 0 ? 0 : pit->w))) return;
      walk(dir);
      jumpPit(*pit, dir);
    } else {
      if (handleEnemies(dir, tx, std::nullopt)) return;
      walk(dir);
    }
    if (stopBeforeArrival(dir, tx)) return;
    jumpTotems(dir, tx);
    dodgeShots(dir);
    jumpWhenBlocked(dir);
  }

  // Releases the walk a little early so the slide of the delayed release ends at the target.
  bool stopBeforeArrival(int dir, double tx) {
    if ((tx - (cx_ + dir * slop_)) * dir > 0) return false;
    release();
    return true;
  }

  void walk(int dir) {
    walkDir_ = dir;
    keys_.hold(LogicalKey::arrowRight, dir > 0, now_);
    keys_.hold(LogicalKey::arrowLeft, dir < 0, now_);
  }
  void release() {
    keys_.hold(LogicalKey::arrowRight, false, now_);
    keys_.hold(LogicalKey::arrowLeft, false, now_);
  }
  void jumpNow() {
    if (!g_.onGround || keys_.pending(LogicalKey::arrowUp)) return;
    keys_.tap(LogicalKey::arrowUp, now_, 0.12);
    lastJump_ = now_;
  }

  // The centre's drop zone of a pit: the opening between its two rims.
  double openLeft(const GObstacle& o) const { return o.x + 25 * s_; }
  double openRight(const GObstacle& o) const { return o.x + o.w - 25 * s_; }

  // The nearest pit whose opening lies between the player and the target.
  const GObstacle* pitAhead(int dir, double tx) const {
    const GObstacle* best = nullptr;
    for (const auto& o : g_.obstacles) {
      if (o->type != ObstacleType::pit) continue;
      const double nearEdge = dir > 0 ? openLeft(*o) : openRight(*o);
      const double farEdge = dir > 0 ? openRight(*o) : openLeft(*o);
      if ((farEdge - cx_) * dir < 0) continue;  // behind
      if ((tx - nearEdge) * dir <= 0 && (tx - farEdge) * dir <= 0) continue;  // target before it
      if (!best || std::abs(nearEdge - cx_) < std::abs((dir > 0 ? openLeft(*best) : openRight(*best)) - cx_))
        best = o.get();
    }
    return best;
  }

  double margin() const { return 20 * s_ + slop_; }
  bool jumpable(const GObstacle& pit) const { return openRight(pit) - openLeft(pit) + 2 * margin() < jump_; }

  void jumpPit(const GObstacle& pit, int dir) {
    // The middle of the take-off window that clears the opening with room on both sides.
    const double nearEdge = dir > 0 ? openLeft(pit) : openRight(pit);
    const double farEdge = dir > 0 ? openRight(pit) : openLeft(pit);
    const double take = ((nearEdge - dir * margin()) + (farEdge - dir * (jump_ - margin()))) / 2;
    if ((cx_ + dir * slop_ - take) * dir >= 0 && (cx_ - nearEdge) * dir < 0) jumpNow();
  }

  // ---- carts ----

  // Where a shuttling cart's left edge will be after `ahead` seconds.
  static double cartXAfter(const GObstacle& c, double ahead) {
    double x = c.x, dir = c.dir;
    if (c.speed <= 0) return x;
    const double lo = std::min(c.rangeStartX, c.rangeEndX), hi = std::max(c.rangeStartX, c.rangeEndX);
    for (double t = 0; t < ahead; t += 1.0 / 120) {
      x += dir * c.speed / 120;
      if (x >= hi) x = hi, dir = -1;
      if (x <= lo) x = lo, dir = 1;
    }
    return x;
  }

  // The nearest cart between the player and the target, or the one underfoot.
  const GObstacle* cartAhead(int dir, double tx) const {
    if (g_.standingCart) return g_.standingCart.get();
    const GObstacle* best = nullptr;
    double bestGap = 0;
    for (const auto& o : g_.obstacles) {
      if (o->type != ObstacleType::cart) continue;
      const double lo = std::min({o->x, o->rangeStartX, o->rangeEndX}), hi = std::max({o->x, o->rangeStartX, o->rangeEndX}) + o->w;
      const double nearSide = dir > 0 ? lo : hi, farSide = dir > 0 ? hi : lo;
      if ((farSide - cx_) * dir < 0 || (tx - nearSide) * dir < 0) continue;  // behind, or past the target
      const double gap = (nearSide - cx_) * dir;
      if (gap > 450 * s_) continue;
      if (!best || gap < bestGap) best = o.get(), bestGap = gap;
    }
    return best;
  }

  // Over a cart: a running jump onto its deck, timed on where the cart will be at the landing,
  // along the deck, and a jump off its far end. A cart coming too close is walked away from.
  void crossCart(const GObstacle& cart, int dir) {
    if (g_.standingCart.get() == &cart) {
      walk(dir);
      const double farEnd = dir > 0 ? cart.x + cart.w : cart.x;
      const double drift = cart.speed * cart.dir * latency_;
      if ((cx_ + dir * slop_ + drift - (farEnd - dir * 50 * s_)) * dir >= 0) jumpNow();
      return;
    }
    if (!g_.onGround) return;
    const double deckRise = g_.localGroundY(cart.x + cart.w / 2) - std::min(cart.cartTopY(cart.x + cart.w * 0.3),
                                                                              cart.cartTopY(cart.x + cart.w * 0.7));
    const double t = descentTime(deckRise + 10 * s_);
    if (t < 0) {
      target += " (the cart at x " + std::to_string(int(cart.x / s_)) + " is too high to board)";
      return release();
    }
    // Jumping now: where the player and the cart's deck will be at the landing.
    const double landX = cx_ + dir * speed_ * (t + latency_);
    const double cartX = cartXAfter(cart, t + latency_);
    const bool onDeck = landX > cartX + 50 * s_ && landX < cartX + cart.w - 50 * s_;
    const double nowNear = dir > 0 ? cart.x : cart.x + cart.w;
    const double soonNear = dir > 0 ? cartXAfter(cart, 0.6 + latency_) : cartXAfter(cart, 0.6 + latency_) + cart.w;
    const double gap = std::min((nowNear - cx_) * dir, (soonNear - cx_) * dir) - g_.scaledCollisionW / 2;
    if (onDeck && gap > 10 * s_) {
      walk(dir);
      jumpNow();
      return;
    }
    // One coming at the player is awaited at a distance; one parked or going away is followed.
    const bool coming = cart.speed > 0 && cart.dir * dir < 0;
    if (gap < (coming ? 90 * s_ + slop_ : 30 * s_)) return walk(-dir);
    if (!coming || gap > 220 * s_) return walk(dir);
    release();
  }

  // A pit too wide to jump without a raft: hop over the platforms that stand (or fall) over it,
  // one running jump to the next, each landing a little way onto the next platform.
  void hop(const GObstacle& pit, int dir, std::vector<const GPlatform*> stones) {
    if (!g_.onGround) return;
    std::sort(stones.begin(), stones.end(), [dir](const GPlatform* a, const GPlatform* b) { return a->x * dir < b->x * dir; });
    const GPlatform* on = g_.standingPlatform.get();
    size_t next = 0;
    if (on) {
      auto it = std::find(stones.begin(), stones.end(), on);
      if (it != stones.end()) next = size_t(it - stones.begin()) + 1;
    }
    double land, landTop;
    bool ready = true;
    if (next < stones.size()) {
      const GPlatform& to = *stones[next];
      land = (dir > 0 ? to.x : to.x + to.w) + dir * 35 * s_;
      landTop = standTop(to, s_);
      ready = !to.falling && !to.fallen;
    } else {
      land = (dir > 0 ? openRight(pit) : openLeft(pit)) + dir * 45 * s_;
      landTop = g_.localGroundY(land);
    }
    const double t = descentTime(feetY() - landTop);
    if (t < 0) {
      target += " (no way over the pit at x " + std::to_string(int(pit.x / s_)) + ")";
      return release();
    }
    double take = land - dir * speed_ * t;
    if (on && next > 0) {
      // Never past the end of the platform underfoot.
      const double end = dir > 0 ? on->x + on->w - 8 * s_ : on->x + 8 * s_;
      if ((take - end) * dir > 0) take = end;
      walk(dir);
      if ((cx_ + dir * slop_ - take) * dir >= 0) jumpNow();
      return;
    }
    if (keys_.pending(LogicalKey::arrowUp)) return walk(dir);
    // On the ground before the pit: run up to the take-off, or wait for a fallen platform.
    if (runUp_ || (cx_ - take) * dir > 10 * s_ || !ready) {
      const double start = take - dir * (60 * s_ + slop_);
      runUp_ = (cx_ - start) * dir > 0;
      if (runUp_) return walk(-dir);
      release();
      if (!ready) return;
    }
    walk(dir);
    if ((cx_ + dir * slop_ - take) * dir >= 0) jumpNow();
  }

  // A pit too wide to jump: ride the shuttling platform over it.
  void ferry(const GObstacle& pit, int dir) {
    const GPlatform* raft = nullptr;
    for (const auto& p : g_.platforms) {
      if (p->kind != PlatformKind::moveH) continue;
      const double lo = std::min(p->rangeStart, p->rangeEnd), hi = std::max(p->rangeStart, p->rangeEnd) + p->w;
      if (hi > pit.x && lo < pit.x + pit.w) raft = p.get();
    }
    if (!raft) {
      std::vector<const GPlatform*> stones;
      for (const auto& p : g_.platforms)
        if (!p->isGround && (p->kind == PlatformKind::static_ || p->kind == PlatformKind::falling) &&
            p->x + p->w > pit.x && p->x < pit.x + pit.w)
          stones.push_back(p.get());
      if (!stones.empty()) return hop(pit, dir, stones);
      target += " (no way over the pit at x " + std::to_string(int(pit.x / s_)) + ")";
      return release();
    }
    const double nearEdge = dir > 0 ? openLeft(pit) : openRight(pit);
    const double farEdge = dir > 0 ? openRight(pit) : openLeft(pit);
    const bool aboard = g_.standingPlatform.get() == raft;
    const double rideVx = raft->speed * raft->dir;
    if (aboard) {
      walkingOn_.reset();
      const double pred = cx_ + rideVx * latency_;
      if ((farEdge + dir * 30 * s_ - pred) * dir < jump_ - margin() - 45 * s_) {
        walk(dir);
        jumpNow();
        return;
      }
      // Keep to the middle of the raft.
      const double mid = raft->x + raft->w / 2;
      if (std::abs(pred - mid) > 25 * s_) walk(pred < mid ? 1 : -1);
      else release();
      return;
    }
    if (!g_.onGround) return;
    const double wait = nearEdge - dir * (30 * s_ + slop_);
    if ((wait - cx_) * dir > 30 * s_) {
      walk(dir);
      stopBeforeArrival(dir, wait);
      return;
    }
    // Step on when the raft will lie at the rim as the player crosses it.
    const double rx = platformXAfter(*raft, latency_ + 0.45);
    const double rimSide = dir > 0 ? rx : rx + raft->w;
    const double farSide = dir > 0 ? rx + raft->w : rx;
    const bool atRim = (rimSide - (nearEdge + dir * 10 * s_)) * dir <= 0 && (farSide - nearEdge) * dir > 60 * s_;
    if (atRim || (walkingOn_ && now_ - *walkingOn_ < 0.6 + latency_)) {
      if (!walkingOn_) walkingOn_ = now_;
      walk(dir);
      return;
    }
    walkingOn_.reset();
    release();
  }

  // Enemies in the way: stop short, strike when in reach (or stomp without a weapon). True when
  // the enemy decides this step's keys.
  bool handleEnemies(int dir, double tx, std::optional<double> pitEdge) {
    const double w = g_.scaledSpriteW;
    const GEnemy* best = nullptr;
    double bestGap = 0;
    for (const auto& e : g_.enemies) {
      if (e->isDead) continue;
      const double ew = e->baseW * s_;
      // Only enemies at the player's height matter.
      if (e->y > g_.py + g_.scaledSpriteH + 10 * s_ || e->y + e->baseH * s_ < g_.py - 40 * s_) continue;
      const double ex = e->x + e->vx * (latency_ + 0.2);
      // Gap between the strike's near edge (the sprite's side) and the enemy's near side.
      const double gap = dir > 0 ? ex - (g_.px + w) : g_.px - (ex + ew);
      if (gap < -w || gap > 420 * s_) continue;
      const double enemyNear = dir > 0 ? e->x : e->x + ew;
      if ((tx - enemyNear) * dir < -60 * s_) continue;  // the target comes first
      if (pitEdge && (enemyNear - *pitEdge) * dir > 0) continue;  // across the pit: later
      if (!best || gap < bestGap) best = e.get(), bestGap = gap;
    }
    if (!best) {
      waitingSince_.reset();
      return false;
    }
    const bool armed = gs::canAttack(g_);
    if (!armed) {
      // Stomp: a running jump whose feet come down on the enemy's middle, where they are between
      // its top and the depth a stomp still counts (tall enemies leave a short window).
      const double h = best->baseH * s_;
      const double t = descentTime(g_.localGroundY(cx_) - best->y - 0.2 * h);
      if (t < 0) return false;
      const double ecx = best->x + best->baseW * s_ / 2 + best->vx * (t + latency_);
      if ((cx_ + dir * speed_ * (t + latency_) - ecx) * dir >= -8 * s_) jumpNow();
      return false;
    }
    if (bestGap > 80 * s_) {
      // An enemy walking up is awaited; one standing or walking away is followed.
      // An enemy whose patrol ends short of the player is not awaited for long.
      const bool coming = best->vx * dir < 0;
      if (coming && bestGap < 140 * s_ + slop_ && (!waitingSince_ || now_ - *waitingSince_ < 3)) {
        if (!waitingSince_) waitingSince_ = now_;
        release();
        return true;
      }
      if (!coming) waitingSince_.reset();
      return false;
    }
    // Face it, then strike.
    const bool facing = g_.facingRight == (dir > 0);
    if (!facing) {
      walk(dir);
      return true;
    }
    release();
    if (bestGap > -g_.scaledSpriteW && !g_.isAttacking && !keys_.pending(LogicalKey::space))
      keys_.tap(LogicalKey::space, now_, 0.1);
    return true;
  }

  // An enemy close by while the player stands for a pickup: face it and strike.
  bool defend() {
    for (const auto& e : g_.enemies) {
      if (e->isDead) continue;
      const double ecx = e->x + e->baseW * s_ / 2;
      if (std::abs(ecx - cx_) > 260 * s_) continue;
      const int dir = ecx > cx_ ? 1 : -1;
      return handleEnemies(dir, ecx + dir * 1000 * s_, std::nullopt);
    }
    return false;
  }

  void jumpTotems(int dir, double tx) {
    if (!g_.onGround || walkDir_ == 0) return;
    for (const auto& o : g_.obstacles) {
      if (o->type != ObstacleType::totem && o->type != ObstacleType::boulder) continue;
      if ((o->x + o->w / 2 - tx) * dir > 0) continue;  // beyond the target: stay before it
      const auto b = gs::playerBody(g_);
      const double gap = dir > 0 ? o->x - b.right : b.left - (o->x + o->w);
      if (gap > -5 * s_ && gap < 50 * s_ + slop_ && b.bottom > o->y + 5 * s_) jumpNow();
    }
  }

  // Jump over what is thrown at the player, unless the landing would be in a pit.
  void dodgeShots(int dir) {
    if (!g_.onGround) return;
    auto consider = [&](double x, double y, double vx) {
      if (vx == 0 || (cx_ - x) * vx <= 0) return;
      if (y < g_.py - 20 * s_ || y > g_.py + g_.scaledSpriteH) return;
      const double closing = std::abs(vx) + (walkDir_ * vx < 0 ? speed_ : 0);
      const double t = (std::abs(cx_ - x) - 30 * s_) / closing - latency_;
      if (t < 0.15 || t > 0.45) return;
      const double landing = cx_ + walkDir_ * jump_;
      for (const auto& o : g_.obstacles)
        if (o->type == ObstacleType::pit && landing > o->x - 30 * s_ && landing < o->x + o->w + 30 * s_) return;
      jumpNow();
    };
    for (const auto& sp : g_.enemySpears) consider(sp->x, sp->y, sp->vx);
    for (const auto& a : g_.arrows) consider(a->x, a->y, a->vx);
    for (const auto& f : g_.fires)
      if (f->burst <= 0) consider(f->x, f->y, f->vx);
    (void)dir;
  }

  void jumpWhenBlocked(int dir) {
    if (walkDir_ == 0 || !g_.onGround || g_.isAttacking) {
      blockedSince_.reset();
      return;
    }
    if (!blockedSince_ || std::abs(g_.px - blockedX_) > 4 * s_) {
      blockedSince_ = now_;
      blockedX_ = g_.px;
      return;
    }
    if (now_ - *blockedSince_ > 0.5 + latency_) {
      jumpNow();
      blockedSince_.reset();
    }
    (void)dir;
  }

  // ---- the boss ----

  // The boss is fought inside its arena. The player waits just outside the arena's left end, where
  // the body of a boss stopped at that end cannot touch it (and where a strike does it no harm),
  // steps in behind the boss while it walks away, strikes its back, and steps out before it charges.
  double outsideSpot() const {
    const double spotPx = std::max(g_.playerStartX + 2 * s_, g_.mammoth->arenaLeft - 110 * s_);
    return spotPx + g_.scaledSpriteW / 2;
  }
  double insideSpot() const { return g_.mammoth->arenaLeft + 24 * s_; }

  // The boss walks away from the arena's left end, clear of where the player will stand, and is
  // not about to charge (a charger charges every 4 s of walking).
  bool stepIn() const {
    const GMammoth& m = *g_.mammoth;
    if (m.state != MammothState::idle || !m.facingRight || m.idleTimer > 3) return false;
    const double bodyRight = insideSpot() + g_.scaledCollisionW / 2;
    return m.x > bodyRight + 30 * s_ + slop_;
  }

  // A fire thrower turns to the player before each throw and aims where the player stands when the
  // fire leaves. The player keeps its strike's reach on the boss's near side, a stride clear of the
  // body, and runs from the throw until no fire in the air would reach it.
  void fightFireThrower() {
    const GMammoth& m = *g_.mammoth;
    const double bossCx = m.x + m.boxW() / 2;
    const int away = cx_ < bossCx ? -1 : 1;
    const bool throwing =
        m.state == MammothState::throwing && !m.fireThrown && std::abs(bossCx - cx_) < 500 * s_;
    if (throwing || fireThreat()) {
      standingSince_.reset();
      return walk(away);
    }
    const double w = g_.scaledSpriteW;
    double tx = away < 0 ? m.x - w / 2 - 45 * s_ : m.x + m.boxW() + w / 2 + 45 * s_;
    // Near the arena's end the strike spot lies outside it, where a strike does no harm: step in
    // behind a boss walking away, clear of its body.
    const double inside = away < 0 ? m.arenaLeft + 20 * s_ : m.arenaRight - 20 * s_;
    const bool leaving = m.state == MammothState::idle && m.facingRight == (away < 0);
    const double clearance = away < 0 ? m.x - (inside + 15 * s_) : inside - 15 * s_ - (m.x + m.boxW());
    if ((inside - tx) * away < 0 && leaving && clearance > 15 * s_) tx = inside;
    if (std::abs(tx - cx_) >= 12 * s_) return moveToward(tx);
    release();
    if (g_.facingRight != (away < 0)) return walk(-away);
    const double reachNear = away < 0 ? g_.px + w : g_.px, reachFar = reachNear - away * 90 * s_;
    const double lo = std::min(reachNear, reachFar), hi = std::max(reachNear, reachFar);
    const bool inReach = m.x < hi - 10 * s_ && m.x + m.boxW() > lo + 10 * s_;
    if (inReach && !g_.isAttacking && !keys_.pending(LogicalKey::space)) {
      keys_.tap(LogicalKey::space, now_, 0.1);
      if (!gs::playerInArena(g_)) ++outsideStrikes;
    }
  }

  // A flying fire that would pass through the player's body, taken a step nearer to the fire than it
  // stands (the hands answer late).
  bool fireThreat() const {
    const double ground = g_.localGroundY(cx_);
    const double halfBox = 15 * s_ + 26 * s_;
    for (const auto& f : g_.fires) {
      if (f->burst > 0 || f->vx == 0) continue;
      const double dir = f->vx > 0 ? 1 : -1;
      const double x = cx_ - dir * (40 * s_ + slop_);
      const double tau = (x - f->x) / f->vx;  // when it passes that point
      if (tau * std::abs(f->vx) < -halfBox - 80 * s_ || tau > 2.5) continue;
      const double t = std::max(0.0, tau);
      const double y = f->y + f->vy * t + 0.5 * f->gravity * t * t;
      if (y < ground && y > g_.py - 40 * s_) return true;
    }
    return false;
  }

  void fightBoss() {
    release();
    if (!g_.facingRight) {
      walk(1);
      return;
    }
    const GMammoth& m = *g_.mammoth;
    const double reachLeft = g_.px + g_.scaledSpriteW, reachRight = reachLeft + 90 * s_;
    const bool inReach = m.x < reachRight - 10 * s_ && m.x + m.boxW() > reachLeft;
    if (inReach && !g_.isAttacking && !keys_.pending(LogicalKey::space)) {
      keys_.tap(LogicalKey::space, now_, 0.1);
      if (!gs::playerInArena(g_)) ++outsideStrikes;
    }
  }

 public:
  int outsideStrikes = 0;  // strikes at a boss in reach, made from outside its arena

 private:
  GameEngineState& g_;
  KeyScheduler& keys_;
  double latency_, s_ = 1, speed_ = 0, jump_ = 0, slop_ = 0;
  double now_ = 0, cx_ = 0;
  int walkDir_ = 0;
  std::vector<Pickup> pickups_;
  std::optional<double> standingSince_, blockedSince_, walkingOn_, waitingSince_;
  bool runUp_ = false;
  double blockedX_ = 0, lastJump_ = -1;
};

// The level flow while the automatic player plays: a side level a portal pushes waits here until
// the player has played it; its exit is noted. Everything else goes on to the flow it stands in for.
class PortalFlow : public gs::LevelFlow {
 public:
  explicit PortalFlow(std::shared_ptr<gs::LevelFlow> inner) : inner_(std::move(inner)) {}

  struct Push {
    GameEngine side;
    engine::Completer<std::optional<bool>> done;
  };
  std::optional<Push> pending;
  bool sideClosed = false, sideResult = false;

  void openNextLevel(GameEngineState& from, const LevelInfo& next) override { inner_->openNextLevel(from, next); }
  void openFinale(GameEngineState& from) override { inner_->openFinale(from); }
  engine::Task<std::optional<bool>> pushSideLevel(GameEngineState&, GameEngine side) override {
    pending.emplace(Push{std::move(side), {}});
    return pending->done.task();
  }
  void closeSideLevel(GameEngineState&, bool result) override {
    sideClosed = true;
    sideResult = result;
  }
  void examOpened(GameEngineState& from) override { inner_->examOpened(from); }
  void tabletOpened(GameEngineState& from, const GScroll& scroll) override { inner_->tabletOpened(from, scroll); }

 private:
  std::shared_ptr<gs::LevelFlow> inner_;
};

std::string describePlace(const GameEngineState& g) {
  const double s = g.worldScale > 0 ? g.worldScale : 1;
  const double cx = g.px + g.scaledSpriteW / 2;
  std::ostringstream out;
  out << "x " << int(cx / s);
  const GObstacle* near = nullptr;
  for (const auto& o : g.obstacles)
    if (!near || std::abs(o->x + o->w / 2 - cx) < std::abs(near->x + near->w / 2 - cx)) near = o.get();
  if (near) out << " (nearest: " << near->label << " at x " << int(near->x / s) << ")";
  return out.str();
}

// The portal the player stands in: the one whose side level is being pushed.
std::shared_ptr<GPortal> enteredPortal(const GameEngineState& g, const std::string& target) {
  for (const auto& p : g.portals)
    if (p && p->target == target && !p->used) return p;
  return nullptr;
}

void playSideLevel(GameEngineState& g, const AutoplayOptions& o, PortalFlow& flow, AutoplayResult& r) {
  PortalFlow::Push push = std::move(*flow.pending);
  flow.pending.reset();
  PortalVisit v;
  v.target = push.side.levelFile.value_or("");
  v.scoreIn = g.score;
  v.storedBefore = LevelProgress::scoreOf(g.widget.levelInfo.number);
  const auto portal = enteredPortal(g, v.target);
  if (portal) {
    v.portalId = portal->id;
    v.expectedReturnX = portal->x + portal->returnOffset;
  }
  std::optional<bool> result;
  if (o.openSideLevel) {
    std::unique_ptr<GameEngineState> side = o.openSideLevel(push.side);
    if (side) {
      v.side = std::make_shared<AutoplayResult>(autoplay(*side, o));
      v.sideFinished = v.side->finished && side->subLevelExited;
      v.sideExamDone = side->examFinished || side->questions.empty();
      v.sideScoreOut = side->score;
      if (v.sideFinished) result = true;
      // Its route closes: the screen goes away before the parent runs on.
      if (side->mounted()) side->unmount();
    }
  }
  v.storedAfter = LevelProgress::scoreOf(g.widget.levelInfo.number);
  // The side level's route closes; the parent takes the player back as the game does.
  push.done.complete(result);
  v.parentScoreBack = g.score;
  v.portalUsed = portal && portal->used;
  v.returnX = g.px;
  r.portals.push_back(std::move(v));
}

}  // namespace

AutoplayResult autoplay(GameEngineState& g, const AutoplayOptions& o) {
  AutoplayResult r;
  gs::SimHost host = gs::simHost();
  auto flow = std::make_shared<PortalFlow>(host.flow);
  host.flow = flow;
  gs::ScopedSimHost scopedHost(std::move(host));
  KeyScheduler keys(g, o.jitterMs / 1000, o.seed);
  Planner planner(g, keys, o);
  const double dt = o.stepSec;
  double now = 0;
  int64_t elapsed = g.lastTickElapsed;
  bool wasDying = false;
  int lastHp = g.hp;
  int lastBossHp = g.mammoth ? g.mammoth->hp : 0, progressBossHp = lastBossHp;
  double lastProgressAt = 0, bestX = g.px, prevPx = g.px;
  int lastCollected = -1;

  auto note = [&](const std::string& what) {
    std::ostringstream line;
    line << "t " << int(now) << " s: " << what << " at " << describePlace(g);
    r.events.push_back(line.str());
  };

  // A side level ends at its own exit, where it closes its route; a main level after its run-away.
  auto over = [&] { return g.levelFinished || flow->sideClosed; };
  while (now < o.timeLimitSec && !over()) {
    now += dt;
    if (o.advanceClock) o.advanceClock(dt * 1000);
    keys.deliver(now);
    const bool dyingBefore = g.playerDying;

    if (g.examOpen) {
      if (g.examFinished) {
        if (g.examErrors > 1) note("exam failed");
        g.setState([&g] { g.closeExam(); });
        keys.forgetHeld(now);
      } else if (!g.examSelectedOption && !keys.pending(LogicalKey::digit1) && !keys.pending(LogicalKey::digit2) &&
                 !keys.pending(LogicalKey::digit3) && !keys.pending(LogicalKey::digit4)) {
        const int q = g.examQuestionOrder.at(size_t(g.examQuestionIndex));
        const int correct = g.questions.at(size_t(q)).correct;
        static constexpr LogicalKey kRows[] = {LogicalKey::digit1, LogicalKey::digit2, LogicalKey::digit3,
                                               LogicalKey::digit4};
        for (size_t row = 0; row < g.examOptionOrder.size() && row < 4; ++row)
          if (g.examOptionOrder[row] == correct) keys.tap(kRows[row], now, 0.1);
      }
    } else if (g.activeScroll) {
      if (!keys.pending(LogicalKey::escape)) keys.tap(LogicalKey::escape, now, 0.1);
    }

    elapsed += static_cast<int64_t>(std::llround(dt * 1e6));
    double stepDt = 0;
    if (gs::tickAdvances(g, elapsed, stepDt)) g.setState([&g, stepDt] { gs::update(g, stepDt); });

    if (g.playerDying && !wasDying) {
      ++r.deaths;
      note("died");
    }
    wasDying = g.playerDying;
    if (g.hp < lastHp && !g.playerDying) {
      ++r.hits;
      note("hit");
    }
    lastHp = g.hp;
    if (g.mammoth && g.mammoth->hp < lastBossHp && !gs::playerInArena(g)) {
      r.bossHurtFromOutside = true;
      note("boss hurt from outside its arena");
    }
    if (g.mammoth) lastBossHp = g.mammoth->hp;
    if (flow->pending) {
      // A portal was entered: play its side level, then hand its route's result back.
      playSideLevel(g, o, *flow, r);
      note(r.portals.back().sideFinished ? "back from " + r.portals.back().target
                                         : "left " + r.portals.back().target + " unfinished");
      keys.forgetHeld(now);
      if (!r.portals.back().sideFinished && !o.openSideLevel) break;  // it would be entered again and again
    }
    if (now > 1 && !g.playerDying && !dyingBefore && g.px == g.playerStartX && prevPx > g.playerStartX + 100 * g.worldScale) {
      // Put back at the start without a death: fell out of the world.
      ++r.restarts;
      note("fell");
    }
    prevPx = g.px;

    const int collected = g.scrollsGot + int(std::count_if(g.artifacts.begin(), g.artifacts.end(),
                                                           [](const auto& a) { return a->collected; }));
    // A blow to the boss is progress too: the fight goes back and forth at the arena's wall.
    const int bossHp = g.mammoth ? g.mammoth->hp : 0;
    if (collected != lastCollected || g.px > bestX + 40 * g.worldScale || g.examOpen || bossHp != progressBossHp) {
      progressBossHp = bossHp;
      lastCollected = collected;
      bestX = std::max(bestX, g.px);
      lastProgressAt = now;
    }
    if (now - lastProgressAt > 90) break;

    if (!g.examOpen && !g.activeScroll) planner.plan(now);
  }

  r.simSeconds = now;
  r.finished = over();
  r.outsideStrikes = planner.outsideStrikes;
  for (const auto& u : planner.unreachable) r.events.push_back("could not pick up " + u);
  if (!planner.unreachable.empty()) r.finished = false;
  std::ostringstream report;
  if (!r.finished) {
    report << "stuck at " << describePlace(g) << " after " << int(now) << " s, going for " << planner.target
           << "; hp " << g.hp << ", scrolls " << g.scrollsGot << "/" << g.scrolls.size();
    if (gs::bossAlive(g)) report << ", boss hp " << g.mammoth->hp;
  }
  for (const auto& e : r.events) report << "\n  " << e;
  for (const auto& v : r.portals)
    if (v.side && !v.side->finished) report << "\n  in " << v.target << ": " << v.side->report;
  r.report = report.str();
  return r;
}

}  // namespace orvanta::testing
