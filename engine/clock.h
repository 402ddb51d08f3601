// Time sources: monotonic time for timers and tickers, wall time for stamps. Tests step a FakeClock.
#pragma once

#include <chrono>
#include <cstdint>

namespace orvanta::engine {

using WallTime = std::chrono::system_clock::time_point;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t monotonicMicros() = 0;
  virtual WallTime wallNow() = 0;
};

class SystemClock : public Clock {
 public:
  int64_t monotonicMicros() override {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  WallTime wallNow() override { return std::chrono::system_clock::now(); }
};

class FakeClock : public Clock {
 public:
  explicit FakeClock(WallTime wallStart = WallTime(std::chrono::seconds(1'800'000'000)))
      : wall_(wallStart) {}
  int64_t monotonicMicros() override { return mono_; }
  WallTime wallNow() override { return wall_; }
  void advanceMicros(int64_t us) {
    mono_ += us;
    wall_ += std::chrono::microseconds(us);
  }
  void advanceMs(double ms) { advanceMicros(static_cast<int64_t>(ms * 1000.0)); }

 private:
  int64_t mono_ = 1'000'000;
  WallTime wall_;
};

}  // namespace orvanta::engine
