#include "engine/animation.h"

#include <algorithm>
#include <cmath>

namespace orvanta::engine {

AnimationController::AnimationController(int64_t durationMicros, double initial)
    : duration_(std::max<int64_t>(1, durationMicros)), value_(std::clamp(initial, 0.0, 1.0)) {
  if (value_ >= 1.0) status_ = Status::completed;
}

AnimationController::~AnimationController() { dispose(); }

void AnimationController::setValue(double v) {
  stop();
  value_ = std::clamp(v, 0.0, 1.0);
  notify();
}

void AnimationController::forward(double from) {
  if (from >= 0) value_ = std::clamp(from, 0.0, 1.0);
  setStatus(Status::forward);
  start(1.0, false);
}

void AnimationController::reverse(double from) {
  if (from >= 0) value_ = std::clamp(from, 0.0, 1.0);
  setStatus(Status::reverse);
  start(0.0, false);
}

void AnimationController::repeat(bool reverse) {
  reverseRepeat_ = reverse;
  setStatus(Status::forward);
  start(1.0, true);
}

void AnimationController::start(double target, bool repeating) {
  if (disposed_) return;
  stop();
  from_ = value_;
  target_ = target;
  repeating_ = repeating;
  if (!repeating && from_ == target_) {
    setStatus(target_ >= 1.0 ? Status::completed : Status::dismissed);
    return;
  }
  if (stepMicros_ > 0) {
    stepping_ = true;
    stepStart_ = loop().nowMicros();
    onStep();
    return;
  }
  ticker_ = loop().addTicker([this](int64_t e) { onTick(e); });
}

void AnimationController::onStep() {
  stepTimer_ = 0;
  const int64_t elapsed = loop().nowMicros() - stepStart_;
  const int64_t stepped = elapsed / stepMicros_ * stepMicros_;
  onTick(stepped);
  // The next step is due when the clock reaches the time it stands for.
  if (stepping_) stepTimer_ = loop().addTimer(stepped + stepMicros_ - elapsed, [this] { onStep(); });
}

void AnimationController::onTick(int64_t elapsed) {
  // Time for the whole 0..1 span is the duration; a partial span takes its share.
  double span = std::abs(target_ - from_);
  double t = span > 0 ? double(elapsed) / (double(duration_) * span) : 1.0;
  if (repeating_) {
    double cycles = double(elapsed) / double(duration_) + from_;
    if (reverseRepeat_) {
      double phase = std::fmod(cycles, 2.0);
      value_ = phase <= 1.0 ? phase : 2.0 - phase;
      setStatus(phase <= 1.0 ? Status::forward : Status::reverse);
    } else {
      value_ = std::fmod(cycles, 1.0);
    }
    notify();
    return;
  }
  if (t >= 1.0) {
    value_ = target_;
    stop();
    notify();
    setStatus(target_ >= 1.0 ? Status::completed : Status::dismissed);
    return;
  }
  value_ = from_ + (target_ - from_) * t;
  notify();
}

void AnimationController::stop() {
  if (ticker_) {
    loop().removeTicker(ticker_);
    ticker_ = 0;
  }
  if (stepTimer_) loop().cancelTimer(stepTimer_);
  stepTimer_ = 0;
  stepping_ = false;
}

void AnimationController::dispose() {
  stop();
  disposed_ = true;
  listeners_.clear();
  statusListeners_.clear();
}

int AnimationController::addListener(Listener l) {
  int id = nextListener_++;
  listeners_[id] = std::move(l);
  return id;
}

void AnimationController::removeListener(int id) { listeners_.erase(id); }

int AnimationController::addStatusListener(std::function<void(Status)> l) {
  int id = nextListener_++;
  statusListeners_[id] = std::move(l);
  return id;
}

void AnimationController::notify() {
  if (disposed_) return;
  auto copy = listeners_;
  for (auto& [id, l] : copy) l();
}

void AnimationController::setStatus(Status s) {
  if (s == status_) return;
  status_ = s;
  if (disposed_) return;
  auto copy = statusListeners_;
  for (auto& [id, l] : copy) l(s);
}

void Tween::setTarget(double target) {
  if (target == to_) return;
  from_ = value();
  to_ = target;
  start_ = loop().nowMicros();
  loop().requestFrame();
}

double Tween::value() const {
  if (duration_ <= 0) return to_;
  double t = double(loop().nowMicros() - start_) / double(duration_);
  if (t >= 1.0) return to_;
  loop().requestFrame();  // keep painting while the value moves
  if (t <= 0) return from_;
  return from_ + (to_ - from_) * t;
}

bool Tween::moving() const { return loop().nowMicros() - start_ < duration_ && from_ != to_; }

}  // namespace orvanta::engine
