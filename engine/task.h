// Task<T>: an eagerly started coroutine on the UI thread, awaitable with co_await.
//
// A task runs from its call to its first suspension at once (like a future). Its result lives in a
// shared state, so the caller may drop the Task: the coroutine keeps running, and a failure that
// nobody awaits goes to the unhandled-error hook (the app's zone hook).
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace orvanta::engine {

using UnhandledErrorHook = std::function<void(std::exception_ptr)>;
// Replaces the hook for failures of tasks that nobody awaits; returns the previous one.
UnhandledErrorHook setUnhandledErrorHook(UnhandledErrorHook hook);
void reportUnhandled(std::exception_ptr error);

namespace detail {

// Every live coroutine frame, so a loop reset can free frames that will never be resumed.
void registerFrame(std::coroutine_handle<> h);
void unregisterFrame(std::coroutine_handle<> h);
// Destroys every suspended frame (teardown only: nothing may run meanwhile).
void destroyAllFrames();
size_t liveFrameCount();

struct TaskStateBase {
  std::exception_ptr error;
  bool done = false;
  bool awaited = false;   // somebody takes the result
  bool detached = false;  // the Task went away without being awaited
  std::coroutine_handle<> continuation;
  std::vector<std::function<void()>> listeners;

  // Marks completion; returns what to resume next.
  std::coroutine_handle<> complete() {
    done = true;
    if (error && detached && !awaited) reportUnhandled(error);
    auto ls = std::move(listeners);
    for (auto& l : ls) l();
    auto c = continuation;
    continuation = nullptr;
    return c ? c : std::noop_coroutine();
  }
};

template <class T>
struct TaskState : TaskStateBase {
  std::optional<T> value;
  T take() {
    if (error) std::rethrow_exception(error);
    return std::move(*value);
  }
};

template <>
struct TaskState<void> : TaskStateBase {
  void take() {
    if (error) std::rethrow_exception(error);
  }
};

template <class T, class Promise>
struct PromiseBase {
  std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

  PromiseBase() { registerFrame(std::coroutine_handle<Promise>::from_promise(static_cast<Promise&>(*this))); }
  ~PromiseBase() { unregisterFrame(std::coroutine_handle<Promise>::from_promise(static_cast<Promise&>(*this))); }

  std::suspend_never initial_suspend() noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> h) noexcept {
      auto st = h.promise().state;  // keep the state past the frame
      h.destroy();
      return st->complete();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() { state->error = std::current_exception(); }
};

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
 public:
  using State = detail::TaskState<T>;

  struct promise_type : detail::PromiseBase<T, promise_type> {
    Task get_return_object() { return Task(this->state); }
    template <class U>
    void return_value(U&& v) {
      this->state->value.emplace(std::forward<U>(v));
    }
  };

  Task() = default;
  explicit Task(std::shared_ptr<State> s) : state_(std::move(s)) {}
  Task(Task&& o) noexcept : state_(std::move(o.state_)) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      release();
      state_ = std::move(o.state_);
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { release(); }

  bool valid() const { return state_ != nullptr; }
  bool isDone() const { return state_ && state_->done; }
  bool failed() const { return state_ && state_->done && state_->error; }
  // The result of a finished task (rethrows its failure).
  T get() {
    state_->awaited = true;
    if (!state_->done) throw std::logic_error("task not finished");
    return state_->take();
  }
  // Runs f once the task has finished (at once when it has). Counts as awaiting.
  void onDone(std::function<void()> f) {
    state_->awaited = true;
    if (state_->done)
      f();
    else
      state_->listeners.push_back(std::move(f));
  }
  std::shared_ptr<State> sharedState() const { return state_; }

  auto operator co_await() && { return Awaiter{state_}; }
  auto operator co_await() & { return Awaiter{state_}; }

 private:
  struct Awaiter {
    std::shared_ptr<State> st;
    bool await_ready() {
      st->awaited = true;
      return st->done;
    }
    void await_suspend(std::coroutine_handle<> h) { st->continuation = h; }
    T await_resume() { return st->take(); }
  };

  void release() {
    if (!state_) return;
    if (!state_->awaited) {
      state_->detached = true;
      if (state_->done && state_->error) reportUnhandled(state_->error);
    }
    state_.reset();
  }

  std::shared_ptr<State> state_;
};

template <>
struct Task<void>::promise_type : detail::PromiseBase<void, Task<void>::promise_type> {
  Task get_return_object() { return Task(this->state); }
  void return_void() {}
};

// A task finished from outside a coroutine (callbacks, worker completions).
template <class T>
class Completer {
 public:
  Completer() : state_(std::make_shared<detail::TaskState<T>>()) {}
  Task<T> task() { return Task<T>(state_); }
  bool isCompleted() const { return state_->done; }
  template <class U = T>
  void complete(U&& v) {
    if (state_->done) return;
    state_->value.emplace(std::forward<U>(v));
    state_->complete().resume();
  }
  void completeError(std::exception_ptr e) {
    if (state_->done) return;
    state_->error = e;
    state_->complete().resume();
  }

 private:
  std::shared_ptr<detail::TaskState<T>> state_;
};

template <>
class Completer<void> {
 public:
  Completer() : state_(std::make_shared<detail::TaskState<void>>()) {}
  Task<void> task() { return Task<void>(state_); }
  bool isCompleted() const { return state_->done; }
  void complete() {
    if (state_->done) return;
    state_->complete().resume();
  }
  void completeError(std::exception_ptr e) {
    if (state_->done) return;
    state_->error = e;
    state_->complete().resume();
  }

 private:
  std::shared_ptr<detail::TaskState<void>> state_;
};

// Starts a task and leaves it running; its failure goes to the unhandled-error hook.
template <class T>
void unawaited(Task<T>&& t) {
  Task<T> dropped = std::move(t);
}

}  // namespace orvanta::engine
