// Animation controllers and implicit tweens, driven by the loop's frame tickers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/loop.h"

namespace orvanta::engine {

// A value from 0 to 1 over a duration: forward, reverse, or repeating (optionally back and forth).
class AnimationController {
 public:
  enum class Status { dismissed, forward, reverse, completed };

  explicit AnimationController(int64_t durationMicros, double initial = 0.0);
  ~AnimationController();
  AnimationController(const AnimationController&) = delete;
  AnimationController& operator=(const AnimationController&) = delete;

  double value() const { return value_; }
  void setValue(double v);
  Status status() const { return status_; }
  bool isAnimating() const { return ticker_ != 0 || stepping_; }
  int64_t duration() const { return duration_; }
  // The value then moves in steps, this many a second, each at the time it stands for, instead of at
  // every frame: a slow pulse looks the same and asks for a few frames a second, not for all of
  // them. 0 (the default) moves at every frame. Takes effect at the next start.
  void setStepsPerSecond(int steps) { stepMicros_ = steps > 0 ? 1'000'000 / steps : 0; }

  void forward(double from = -1);
  void reverse(double from = -1);
  void repeat(bool reverse);
  void stop();
  // Stops for good; no listener runs afterwards.
  void dispose();

  using Listener = std::function<void()>;
  int addListener(Listener l);
  void removeListener(int id);
  int addStatusListener(std::function<void(Status)> l);

 private:
  void start(double target, bool repeating);
  void onTick(int64_t elapsed);
  void onStep();
  void notify();
  void setStatus(Status s);

  int64_t duration_;
  double value_;
  double from_ = 0, target_ = 1;
  bool repeating_ = false, reverseRepeat_ = false;
  Status status_ = Status::dismissed;
  EventLoop::Id ticker_ = 0;
  int64_t stepMicros_ = 0;
  bool stepping_ = false;
  int64_t stepStart_ = 0;
  EventLoop::Id stepTimer_ = 0;
  std::map<int, Listener> listeners_;
  std::map<int, std::function<void(Status)>> statusListeners_;
  int nextListener_ = 1;
  bool disposed_ = false;
};

// A value that moves linearly to each new target over a fixed duration (implicit animation).
class Tween {
 public:
  explicit Tween(int64_t durationMicros, double initial = 0) : duration_(durationMicros), from_(initial), to_(initial) {}
  // Sets the target; a change starts a new move from the current value. Asks for frames while moving.
  void setTarget(double target);
  double value() const;
  bool moving() const;
  double target() const { return to_; }

 private:
  int64_t duration_;
  double from_, to_;
  int64_t start_ = 0;
};

}  // namespace orvanta::engine
