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

#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/sim/attacks.h"
#include "app/screens/game_screen/sim/world_step.h"
#include "engine/random.h"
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
  void tap(LogicalKey key, double now, double holdSec) {
    schedule(key, true, now);
    schedule(key, false, now + holdSec);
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
  void schedule(LogicalKey key, bool down, double now) {
    double at = now + jitter_;
    if (jitter_ > 0) at += (random_.nextDouble() * 2 - 1) * jitter_;
    double& last = last_[key];
    at = std::max({at, now, last + 1e-6});
    last = at;
    queue_.push_back({at, key, down});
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
      if (std::abs(tx - cx_) < pickup->tolerance) return reach(*pickup);
    } else {
      tx = std::max(gs::caveEndTriggerX(g_), g_.examX) + 60 * s_;
      target = g_.examOpen || g_.examFinished || g_.questions.empty() ? "exit" : "exam";
    }
    standingSince_.reset();
    moveToward(tx);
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
      for (const auto& sc : g_.scrolls)
        pickups_.push_back({"scroll " + sc->id + " at x " + std::to_string(int(sc->x / s_)), sc->x, 28 * s_, false, 0});
      for (const auto& a : g_.artifacts)
        pickups_.push_back({"artefact " + a->label + " at x " + std::to_string(int(a->x / s_)),
                            a->x + g_.scaledSpriteW / 2, 36 * s_, false, 0});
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

  // ---- walking with its hazards ----

  void moveToward(double tx) {
    const int dir = tx > cx_ ? 1 : -1;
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

  // A pit too wide to jump: ride the shuttling platform over it.
  void ferry(const GObstacle& pit, int dir) {
    const GPlatform* raft = nullptr;
    for (const auto& p : g_.platforms) {
      if (p->kind != PlatformKind::moveH) continue;
      const double lo = std::min(p->rangeStart, p->rangeEnd), hi = std::max(p->rangeStart, p->rangeEnd) + p->w;
      if (hi > pit.x && lo < pit.x + pit.w) raft = p.get();
    }
    if (!raft) {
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
      // Stomp: jump at it from a running start.
      if (bestGap < 110 * s_) jumpNow();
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
  double blockedX_ = 0, lastJump_ = -1;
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

}  // namespace

AutoplayResult autoplay(GameEngineState& g, const AutoplayOptions& o) {
  AutoplayResult r;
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

  while (now < o.timeLimitSec && !g.levelFinished) {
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
  r.finished = g.levelFinished;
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
  r.report = report.str();
  return r;
}

}  // namespace orvanta::testing
