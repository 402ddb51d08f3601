// The UI thread's event loop: posted callbacks, timers, frame tickers, post-frame callbacks and a
// small worker pool for blocking work whose completions come back to the UI thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>

#include "engine/clock.h"
#include "engine/task.h"

namespace orvanta::engine {

class WorkerPool;

class EventLoop {
 public:
  using Callback = std::function<void()>;
  using Id = uint64_t;

  // The process's loop (made on first use).
  static EventLoop& instance();

  // Clock of timers, tickers and "now"; tests install a FakeClock.
  void setClock(std::shared_ptr<Clock> clock);
  Clock& clock() { return *clock_; }
  int64_t nowMicros() { return clock_->monotonicMicros(); }

  // Thread-safe: runs cb on the UI thread at the next pump.
  void post(Callback cb);
  // Called (from any thread) after post(), so a sleeping runtime can wake up.
  void setWakeHook(std::function<void()> hook);

  Id addTimer(int64_t delayMicros, Callback cb);
  void cancelTimer(Id id);
  // Microseconds until the next timer is due (-1 when none).
  int64_t microsToNextTimer();

  // Runs once after the next frame has been drawn.
  void addPostFrameCallback(Callback cb);
  // Tickers run at every frame with the time since the ticker was added.
  Id addTicker(std::function<void(int64_t elapsedMicros)> onTick);
  void removeTicker(Id id);
  bool hasTickers() const { return !tickers_.empty(); }
  // An idle ticker still runs at every frame drawn but asks for none (a paused world: the screen
  // then sleeps until something else changes); a new ticker asks for frames.
  void setTickerIdle(Id id, bool idle);

  // Asks for a frame (build and paint). Tickers that are not idle ask for every frame.
  void requestFrame() { frameRequested_ = true; }
  // Asks for a frame once the loop's clock reaches `atMicros` (a pulse's next step); the earliest
  // of several such asks stands (a pulse asks again as its frame is drawn), and the host sleeps
  // until then.
  void requestFrameAt(int64_t atMicros);
  bool wantsFrame() const { return frameRequested_ || activeTickers_ > 0; }
  // The build-and-paint step the runtime (or a test) installs.
  void setFrameHandler(Callback handler) { frameHandler_ = std::move(handler); }
  // One frame: tickers, build and paint, post-frame callbacks.
  void runFrame();
  uint64_t frameCount() const { return frames_; }

  // Runs posted callbacks and due timers; true when anything ran.
  bool runPending();
  // Runs until nothing is pending and no worker job is in flight (tests; real time is not advanced).
  void runUntilIdle();
  // Runs until pred() holds or nothing more can happen; returns pred().
  bool runUntil(const std::function<bool()>& pred);

  // Runs f on a worker thread; the task resumes on the UI thread with its result or its failure.
  template <class F>
  auto runBlocking(F f) -> Task<std::invoke_result_t<F>>;
  // A task finished after delayMicros on the loop's clock.
  Task<void> delay(int64_t delayMicros);

  int inFlightJobs() const;
  // Drops every timer, ticker, callback and suspended coroutine (test teardown and shutdown).
  void reset();

 private:
  EventLoop();
  void submitJob(std::function<void()> job);

  std::shared_ptr<Clock> clock_;
  struct Timer {
    int64_t due;
    Id id;
    Callback cb;
  };
  std::multimap<int64_t, Id> timerOrder_;
  std::map<Id, Timer> timers_;
  struct Ticker {
    int64_t start;
    std::function<void(int64_t)> onTick;
    bool idle = false;
  };
  std::map<Id, Ticker> tickers_;
  int activeTickers_ = 0;  // tickers that are not idle
  Id frameTimer_ = 0;      // the timer of requestFrameAt, due at frameTimerDue_
  int64_t frameTimerDue_ = 0;
  std::vector<Callback> postFrame_;
  Callback frameHandler_;
  bool frameRequested_ = false;
  uint64_t frames_ = 0;
  Id nextId_ = 1;
  std::unique_ptr<WorkerPool> pool_;
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

inline EventLoop& loop() { return EventLoop::instance(); }

template <class F>
auto EventLoop::runBlocking(F f) -> Task<std::invoke_result_t<F>> {
  using R = std::invoke_result_t<F>;
  Completer<R> done;
  auto task = done.task();
  submitJob([this, f = std::move(f), done]() mutable {
    try {
      if constexpr (std::is_void_v<R>) {
        f();
        post([done]() mutable { done.complete(); });
      } else {
        auto r = std::make_shared<R>(f());
        post([done, r]() mutable { done.complete(std::move(*r)); });
      }
    } catch (...) {
      auto e = std::current_exception();
      post([done, e]() mutable { done.completeError(e); });
    }
  });
  return task;
}

}  // namespace orvanta::engine
