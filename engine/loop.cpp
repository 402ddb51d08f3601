#include "engine/loop.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace orvanta::engine {

namespace {
UnhandledErrorHook& unhandledHook() {
  static UnhandledErrorHook hook;
  return hook;
}
std::set<void*>& frames() {
  static std::set<void*> f;
  return f;
}
}  // namespace

UnhandledErrorHook setUnhandledErrorHook(UnhandledErrorHook hook) {
  auto old = std::move(unhandledHook());
  unhandledHook() = std::move(hook);
  return old;
}

void reportUnhandled(std::exception_ptr error) {
  if (unhandledHook()) unhandledHook()(error);
}

namespace detail {
void registerFrame(std::coroutine_handle<> h) { frames().insert(h.address()); }
void unregisterFrame(std::coroutine_handle<> h) { frames().erase(h.address()); }
size_t liveFrameCount() { return frames().size(); }
void destroyAllFrames() {
  // Destroying a frame never destroys another one, but it unregisters itself: work on a copy.
  std::vector<void*> all(frames().begin(), frames().end());
  for (void* a : all) {
    if (frames().count(a)) std::coroutine_handle<>::from_address(a).destroy();
  }
}
}  // namespace detail

// Posted callbacks cross threads; everything else of the loop is UI-thread only.
struct EventLoop::Shared {
  std::mutex mu;
  std::condition_variable cv;
  std::deque<Callback> posted;
  std::function<void()> wake;
  std::atomic<int> inFlight{0};
};

class WorkerPool {
 public:
  explicit WorkerPool(unsigned n) {
    for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { run(); });
  }
  ~WorkerPool() {
    {
      std::lock_guard<std::mutex> l(mu_);
      stop_ = true;
    }
    cv_.notify_all();
    for (auto& t : threads_) t.join();
  }
  void submit(std::function<void()> job) {
    {
      std::lock_guard<std::mutex> l(mu_);
      jobs_.push_back(std::move(job));
    }
    cv_.notify_one();
  }

 private:
  void run() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock<std::mutex> l(mu_);
        cv_.wait(l, [this] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      job();
    }
  }
  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  bool stop_ = false;
};

// Callbacks belong to the app's guarded zone: a failure is reported, never fatal.
static void guarded(const std::function<void()>& f) {
  try {
    f();
  } catch (...) {
    reportUnhandled(std::current_exception());
  }
}

EventLoop& EventLoop::instance() {
  static EventLoop* loop = new EventLoop();  // lives for the process; workers may still post late
  return *loop;
}

EventLoop::EventLoop() : clock_(std::make_shared<SystemClock>()), shared_(std::make_shared<Shared>()) {
  // Pictures of a screen are decoded side by side: every core but the UI thread's, at least four.
  const unsigned cores = std::thread::hardware_concurrency();
  pool_ = std::make_unique<WorkerPool>(std::clamp(cores > 1 ? cores - 1 : 4u, 4u, 8u));
}

void EventLoop::setClock(std::shared_ptr<Clock> clock) { clock_ = std::move(clock); }

void EventLoop::post(Callback cb) {
  std::function<void()> wake;
  {
    std::lock_guard<std::mutex> l(shared_->mu);
    shared_->posted.push_back(std::move(cb));
    wake = shared_->wake;
  }
  shared_->cv.notify_all();
  if (wake) wake();
}

void EventLoop::setWakeHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> l(shared_->mu);
  shared_->wake = std::move(hook);
}

EventLoop::Id EventLoop::addTimer(int64_t delayMicros, Callback cb) {
  Id id = nextId_++;
  int64_t due = nowMicros() + std::max<int64_t>(0, delayMicros);
  timers_[id] = Timer{due, id, std::move(cb)};
  timerOrder_.emplace(due, id);
  return id;
}

void EventLoop::cancelTimer(Id id) { timers_.erase(id); }

int64_t EventLoop::microsToNextTimer() {
  while (!timerOrder_.empty() && !timers_.count(timerOrder_.begin()->second))
    timerOrder_.erase(timerOrder_.begin());
  if (timerOrder_.empty()) return -1;
  return std::max<int64_t>(0, timerOrder_.begin()->first - nowMicros());
}

void EventLoop::addPostFrameCallback(Callback cb) {
  postFrame_.push_back(std::move(cb));
  requestFrame();
}

EventLoop::Id EventLoop::addTicker(std::function<void(int64_t)> onTick) {
  Id id = nextId_++;
  tickers_[id] = Ticker{-1, std::move(onTick)};
  ++activeTickers_;
  requestFrame();
  return id;
}

void EventLoop::removeTicker(Id id) {
  auto it = tickers_.find(id);
  if (it == tickers_.end()) return;
  if (!it->second.idle) --activeTickers_;
  tickers_.erase(it);
}

void EventLoop::setTickerIdle(Id id, bool idle) {
  auto it = tickers_.find(id);
  if (it == tickers_.end() || it->second.idle == idle) return;
  it->second.idle = idle;
  activeTickers_ += idle ? -1 : 1;
}

void EventLoop::requestFrameAt(int64_t atMicros) {
  if (frameTimer_ && timers_.count(frameTimer_)) {
    if (frameTimerDue_ <= atMicros) return;
    cancelTimer(frameTimer_);
  }
  frameTimerDue_ = atMicros;
  frameTimer_ = addTimer(atMicros - nowMicros(), [this] {
    frameTimer_ = 0;
    requestFrame();
  });
}

void EventLoop::runFrame() {
  ++frames_;
  frameRequested_ = false;
  int64_t now = nowMicros();
  std::vector<Id> ids;
  ids.reserve(tickers_.size());
  for (auto& [id, t] : tickers_) ids.push_back(id);
  for (Id id : ids) {
    auto it = tickers_.find(id);
    if (it == tickers_.end()) continue;
    if (it->second.start < 0) it->second.start = now;
    auto onTick = it->second.onTick;  // the callback may remove its own ticker
    int64_t elapsed = now - it->second.start;
    guarded([&] { onTick(elapsed); });
  }
  if (frameHandler_) frameHandler_();
  auto callbacks = std::move(postFrame_);
  postFrame_.clear();
  for (auto& cb : callbacks) guarded(cb);
}

bool EventLoop::runPending() {
  bool ran = false;
  std::deque<Callback> batch;
  {
    std::lock_guard<std::mutex> l(shared_->mu);
    batch.swap(shared_->posted);
  }
  for (auto& cb : batch) {
    guarded(cb);
    ran = true;
  }
  int64_t now = nowMicros();
  std::vector<Id> due;
  for (auto it = timerOrder_.begin(); it != timerOrder_.end() && it->first <= now;) {
    due.push_back(it->second);
    it = timerOrder_.erase(it);
  }
  for (Id id : due) {
    auto it = timers_.find(id);
    if (it == timers_.end()) continue;
    auto cb = std::move(it->second.cb);
    timers_.erase(it);
    guarded(cb);
    ran = true;
  }
  return ran;
}

void EventLoop::runUntilIdle() {
  runUntil([] { return false; });
}

bool EventLoop::runUntil(const std::function<bool()>& pred) {
  for (;;) {
    if (pred()) return true;
    if (runPending()) continue;
    if (shared_->inFlight.load() == 0) {
      std::lock_guard<std::mutex> l(shared_->mu);
      if (shared_->posted.empty()) return pred();
      continue;
    }
    std::unique_lock<std::mutex> l(shared_->mu);
    shared_->cv.wait_for(l, std::chrono::milliseconds(50),
                         [this] { return !shared_->posted.empty(); });
  }
}

void EventLoop::submitJob(std::function<void()> job) {
  shared_->inFlight++;
  auto shared = shared_;
  pool_->submit([job = std::move(job), shared]() mutable {
    job();
    job = nullptr;
    shared->inFlight--;
    shared->cv.notify_all();
  });
}

Task<void> EventLoop::delay(int64_t delayMicros) {
  Completer<void> done;
  auto task = done.task();
  addTimer(delayMicros, [done]() mutable { done.complete(); });
  return task;
}

int EventLoop::inFlightJobs() const { return shared_->inFlight.load(); }

void EventLoop::reset() {
  // Let running jobs finish so nothing posts into the next test.
  while (shared_->inFlight.load() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  {
    std::lock_guard<std::mutex> l(shared_->mu);
    shared_->posted.clear();
  }
  timers_.clear();
  timerOrder_.clear();
  tickers_.clear();
  activeTickers_ = 0;
  frameTimer_ = 0;
  postFrame_.clear();
  frameHandler_ = nullptr;
  frameRequested_ = false;
  detail::destroyAllFrames();
  clock_ = std::make_shared<SystemClock>();
}

}  // namespace orvanta::engine
