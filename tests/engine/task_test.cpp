/*
 * Checks coroutine tasks on the event loop, with a fake clock so that the tests move time
 * themselves. A task runs at once up to its first suspension; the test then advances the clock and
 * calls runPending, which resumes whatever has come due. Errors of dropped tasks arrive through
 * the unhandled-error hook and are collected by the fixture. After each test the loop is reset and
 * the count of live coroutine frames must be zero, so a leak shows up in the test that caused it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "engine/loop.h"
#include "engine/task.h"

using namespace orvanta::engine;

namespace {

class TaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock = std::make_shared<FakeClock>();
    loop().setClock(clock);
    setUnhandledErrorHook([this](std::exception_ptr e) {
      try {
        std::rethrow_exception(e);
      } catch (const std::exception& ex) {
        unhandled.push_back(ex.what());
      }
    });
  }
  void TearDown() override {
    // The loop goes first, as its reset frees frames still waiting on it; the hook captures this
    // fixture, so it must not stay installed after it.
    loop().reset();
    setUnhandledErrorHook(nullptr);
    EXPECT_EQ(detail::liveFrameCount(), 0u);
  }
  std::shared_ptr<FakeClock> clock;
  std::vector<std::string> unhandled;
};

Task<int> answerAfter(int64_t us, int v) {
  co_await loop().delay(us);
  co_return v;
}

Task<int> failAfter(int64_t us) {
  co_await loop().delay(us);
  throw std::runtime_error("boom");
}

Task<int> sumOfTwo() {
  int a = co_await answerAfter(1000, 2);
  int b = co_await answerAfter(2000, 3);
  co_return a + b;
}

TEST_F(TaskTest, StartsEagerlyAndResumesOnTimers) {
  std::vector<std::string> order;
  auto body = [&]() -> Task<void> {
    order.push_back("start");
    co_await loop().delay(500);
    order.push_back("after");
  };
  auto t = body();
  EXPECT_EQ(order, std::vector<std::string>{"start"});
  loop().runPending();
  EXPECT_FALSE(t.isDone());
  clock->advanceMicros(500);
  loop().runPending();
  EXPECT_TRUE(t.isDone());
  EXPECT_EQ(order.back(), "after");
}

TEST_F(TaskTest, NestedAwaitsComposeResults) {
  auto t = sumOfTwo();
  // sumOfTwo asks for its second delay only after the first resumes, so the clock moves in two
  // steps, each followed by runPending; the timers fall due at 1000 and 3000.
  clock->advanceMicros(1000);
  loop().runPending();
  clock->advanceMicros(2000);
  loop().runPending();
  ASSERT_TRUE(t.isDone());
  EXPECT_EQ(t.get(), 5);
}

TEST_F(TaskTest, AwaitedFailureIsRethrownNotReported) {
  auto outer = []() -> Task<std::string> {
    try {
      co_await failAfter(10);
    } catch (const std::exception& e) {
      co_return std::string(e.what());
    }
    co_return std::string("no");
  }();
  clock->advanceMicros(10);
  loop().runPending();
  EXPECT_EQ(outer.get(), "boom");
  EXPECT_TRUE(unhandled.empty());
}

TEST_F(TaskTest, FailureOfDroppedTaskGoesToHook) {
  unawaited(failAfter(10));
  EXPECT_TRUE(unhandled.empty());
  clock->advanceMicros(10);
  loop().runPending();
  EXPECT_EQ(unhandled, std::vector<std::string>{"boom"});
}

TEST_F(TaskTest, SynchronousFailureOfDroppedTaskGoesToHook) {
  auto thrower = []() -> Task<void> {
    throw std::runtime_error("at once");
    // Never reached, but a co_return makes the lambda a coroutine; without it the throw would go
    // straight to the caller instead of into the task.
    co_return;
  };
  unawaited(thrower());
  EXPECT_EQ(unhandled, std::vector<std::string>{"at once"});
}

TEST_F(TaskTest, BlockingWorkResumesOnUiThread) {
  auto ui = std::this_thread::get_id();
  std::thread::id resumedOn;
  // The coroutine lambda is named: its captures live in the closure, which must outlive the task.
  auto body = [&]() -> Task<int> {
    auto job = [] { return 41; };
    int v = co_await loop().runBlocking(job);
    resumedOn = std::this_thread::get_id();
    co_return v + 1;
  };
  auto t = body();
  loop().runUntilIdle();
  ASSERT_TRUE(t.isDone());
  EXPECT_EQ(t.get(), 42);
  EXPECT_EQ(resumedOn, ui);
}

TEST_F(TaskTest, BlockingFailureReachesAwaiter) {
  auto t = loop().runBlocking([]() -> int { throw std::runtime_error("io"); });
  loop().runUntilIdle();
  EXPECT_THROW(t.get(), std::runtime_error);
}

TEST_F(TaskTest, ResetFreesSuspendedFrames) {
  unawaited(answerAfter(1'000'000, 1));
  // This one holds two frames, its own and that of the answerAfter it awaits.
  unawaited(sumOfTwo());
  EXPECT_GT(detail::liveFrameCount(), 0u);
  // TearDown resets the loop and checks that nothing is left.
}

TEST_F(TaskTest, TimersFireInDueOrderAndCancel) {
  std::vector<int> fired;
  loop().addTimer(300, [&] { fired.push_back(3); });
  auto id = loop().addTimer(100, [&] { fired.push_back(1); });
  loop().addTimer(200, [&] { fired.push_back(2); });
  // Removes the earliest timer; the other two were added as 300, 200 and must fire as 200, 300.
  loop().cancelTimer(id);
  clock->advanceMicros(1000);
  loop().runPending();
  EXPECT_EQ(fired, (std::vector<int>{2, 3}));
}

TEST_F(TaskTest, TickersGetElapsedSinceTheirFirstFrame) {
  std::vector<int64_t> seen;
  loop().addTicker([&](int64_t e) { seen.push_back(e); });
  loop().runFrame();
  clock->advanceMicros(16000);
  loop().runFrame();
  EXPECT_EQ(seen, (std::vector<int64_t>{0, 16000}));
}

}  // namespace
