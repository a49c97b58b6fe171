/*
 * Checks the order, timing, cancelling, timers, background work and waiting of the run loop. Tasks
 * leave traces in a string, a counter or a list of times, which the test compares after driving
 * the loop. Tests on the fixture use a ZuTaskEnvironment and move its clock by hand, so delays of
 * many seconds cost no real waiting. The shutdown, real-clock and idle-skip tests build their own
 * loops, because they need a loop nobody drives, or run() itself.
 */
#include "platform/foundation/NSRunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/NSTimer.h"
#include "platform/foundation/ZuIdleSkippingClock.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

class NSRunLoopTest : public ::testing::Test {
 protected:
  ZuTaskEnvironment env_;
  NSRunLoop& loop_ = env_.loop();
  std::string log_;
};

TEST_F(NSRunLoopTest, Examples) {
  loop_.postDelayedTask(seconds(2), [&] { log_ += "late "; });
  loop_.postTask([&] { log_ += "first "; });
  loop_.postTask([&] { log_ += "second "; });
  EXPECT_EQ(log_, "") << "posting never runs a task";
  EXPECT_EQ(env_.pendingTaskCount(), 3u);

  env_.runUntilIdle();
  EXPECT_EQ(log_, "first second ");
  EXPECT_EQ(env_.nextPendingTaskDelay(), seconds(2));

  // One millisecond short of the two seconds nothing may run; the next millisecond reaches the due
  // time exactly, which already counts as due.
  env_.fastForwardBy(milliseconds(1999));
  EXPECT_EQ(log_, "first second ");
  env_.fastForwardBy(milliseconds(1));
  EXPECT_EQ(log_, "first second late ");
  EXPECT_EQ(env_.pendingTaskCount(), 0u);
  // With an empty queue the delay is reported as the largest duration.
  EXPECT_EQ(env_.nextPendingTaskDelay(), ZuDuration::max());
}

TEST_F(NSRunLoopTest, TiesRunInPostingOrderAndPostsDuringAPassWaitForTheNext) {
  loop_.postDelayedTask(seconds(1), [&] { log_ += "b "; });
  loop_.postDelayedTask(seconds(1), [&] {
    log_ += "c ";
    loop_.postTask([&] { log_ += "posted "; });
  });
  // Posted last but due first, so it must run ahead of the two tasks that share the one-second
  // mark.
  loop_.postDelayedTask(milliseconds(500), [&] { log_ += "a "; });
  env_.advanceClock(seconds(1));
  EXPECT_EQ(log_, "") << "advanceClock runs nothing";

  // The task posted by "c" is due at once, but its id is higher than the last one this pass
  // accepts. It is left for the second pass, and the third finds nothing.
  EXPECT_TRUE(loop_.runDueTasks());
  EXPECT_EQ(log_, "a b c ");
  EXPECT_TRUE(loop_.runDueTasks());
  EXPECT_EQ(log_, "a b c posted ");
  EXPECT_FALSE(loop_.runDueTasks());
}

TEST_F(NSRunLoopTest, FastForwardRunsEachTaskAtItsOwnTime) {
  ZuTimePoint start = env_.now();
  std::vector<ZuDuration> seen;
  loop_.postDelayedTask(seconds(3), [&] { seen.push_back(env_.now() - start); });
  loop_.postDelayedTask(seconds(1), [&] {
    seen.push_back(env_.now() - start);
    // Posted while the clock stands at one second, so it is due at two, ahead of the three-second
    // task queued before it. Had the clock jumped straight to ten seconds, each entry would read
    // ten.
    loop_.postDelayedTask(seconds(1), [&] { seen.push_back(env_.now() - start); });
  });
  env_.fastForwardBy(seconds(10));
  EXPECT_EQ(seen, (std::vector<ZuDuration>{seconds(1), seconds(2), seconds(3)}));
  EXPECT_EQ(env_.now() - start, seconds(10));
}

TEST_F(NSRunLoopTest, CancelAndPerformAfterDelay) {
  auto id = loop_.postDelayedTask(seconds(1), [&] { log_ += "cancelled "; });
  EXPECT_TRUE(loop_.cancelTask(id));
  // The first call removed the id from the loop's records, so a second cancel finds nothing.
  EXPECT_FALSE(loop_.cancelTask(id));

  auto kept = std::make_shared<std::string>("kept");
  auto gone = std::make_shared<std::string>("gone");
  // The type is spelled out because a lambda cannot be matched against std::function<void(T&)> to
  // deduce T.
  loop_.performAfterDelay<std::string>(kept, seconds(1), [&](std::string& s) { log_ += s + " "; });
  loop_.performAfterDelay<std::string>(gone, seconds(1), [&](std::string& s) { log_ += s + " "; });
  // Drops the last strong reference. The queued task still runs, finds its weak pointer empty and
  // does nothing.
  gone.reset();
  env_.fastForwardBy(seconds(1));
  EXPECT_EQ(log_, "kept ");
}

TEST_F(NSRunLoopTest, Timers) {
  int fired = 0;
  auto repeating = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(seconds(10), true, [&](NSTimer& timer) {
    if (++fired == 4) timer.invalidate();
  });
  env_.fastForwardBy(seconds(35));
  // Fired at 10, 20 and 30 seconds; the next date is 40, five seconds after the present 35.
  EXPECT_EQ(fired, 3);
  EXPECT_EQ(env_.nextPendingTaskDelay(), seconds(5));
  env_.fastForwardBy(seconds(100));
  // The fourth firing, at 40 seconds, invalidates the timer from within its own block, so the
  // remaining time adds none.
  EXPECT_EQ(fired, 4);
  EXPECT_FALSE(repeating->isValid());
  EXPECT_EQ(env_.pendingTaskCount(), 0u);

  auto once = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(seconds(1), false, [&](NSTimer&) { ++fired; });
  env_.fastForwardBy(seconds(5));
  EXPECT_EQ(fired, 5);
  EXPECT_FALSE(once->isValid());

  auto dropped = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(seconds(1), true, [&](NSTimer&) { ++fired; });
  EXPECT_EQ(env_.pendingTaskCount(), 1u);
  dropped.reset();
  EXPECT_EQ(env_.pendingTaskCount(), 0u) << "dropping the owner's pointer cancels the timer";
  env_.fastForwardBy(seconds(5));
  EXPECT_EQ(fired, 5);
}

TEST_F(NSRunLoopTest, RepeatingTimerSkipsMissedFireDates) {
  int fired = 0;
  auto timer = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(seconds(10), true, [&](NSTimer&) { ++fired; });
  env_.advanceClock(seconds(35));
  env_.runUntilIdle();
  // The clock passes the dates 10, 20 and 30 before the loop gets to run. The timer fires once for
  // all three and keeps its rhythm: the next date is 40, five seconds from 35.
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(env_.nextPendingTaskDelay(), seconds(5));
}

TEST_F(NSRunLoopTest, ZeroIntervalTimerFiresOncePerPass) {
  int fired = 0;
  auto timer = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(ZuDuration::zero(), true, [&](NSTimer& t) {
    // The timer has to end itself here, or the runUntilIdle() below would find it due on every
    // pass and not return.
    if (++fired == 3) t.invalidate();
  });
  loop_.runDueTasks();
  EXPECT_EQ(fired, 1);
  loop_.runDueTasks();
  EXPECT_EQ(fired, 2);
  env_.runUntilIdle();
  EXPECT_EQ(fired, 3);
}

TEST_F(NSRunLoopTest, BackgroundResultsReturnToTheLoop) {
  std::thread::id workThread;
  std::thread::id replyThread;
  loop_.postBackgroundTaskAndReplyWithResult<int>(
      [&] {
        workThread = std::this_thread::get_id();
        return 42;
      },
      [&](int result) {
        replyThread = std::this_thread::get_id();
        log_ = std::to_string(result);
      },
      [&](const ZuException& failure) { log_ = "failed: " + failure.name(); });
  // Returns after the work has finished and its reply has run, so the variables both threads wrote
  // can be read without a lock.
  env_.runUntilIdle();
  EXPECT_EQ(log_, "42");
  EXPECT_NE(workThread, std::this_thread::get_id());
  EXPECT_EQ(replyThread, std::this_thread::get_id());
}

TEST_F(NSRunLoopTest, SyncHopFromTheBackgroundRunsOnTheLoop) {
  std::thread::id hopThread;
  bool hopped = false;
  loop_.postBackgroundTask([&] { hopped = loop_.runSyncOnLoop([&] { hopThread = std::this_thread::get_id(); }); });
  // The background work blocks until this thread runs its hop, so the loop has to be driven while
  // the work is still going on.
  env_.runUntilIdle();
  EXPECT_TRUE(hopped);
  EXPECT_EQ(hopThread, std::this_thread::get_id());

  // Called on the loop's own thread, where queuing the task and waiting for it would block the
  // thread that has to run it.
  bool inline_ = loop_.runSyncOnLoop([&] { log_ = "inline"; });
  EXPECT_TRUE(inline_);
  EXPECT_EQ(log_, "inline");
}

TEST_F(NSRunLoopTest, ExceptionOfBackgroundWorkSurfacesOnTheLoop) {
  loop_.postBackgroundTask([] { throw std::runtime_error("broken"); });
  // The exception was caught on the background thread and posted; it is thrown again while this
  // call runs that task.
  EXPECT_THROW(env_.runUntilIdle(), std::runtime_error);
}

// A reader of outside input on the background queue that raises fails its
// own task, on the loop, and the loop goes on.
TEST_F(NSRunLoopTest, AnExceptionOfBackgroundWorkArrivesAtItsTasksReplyAsAFailure) {
  const struct {
    const char* label;
    std::function<int()> work;
    const char* expected;
  } cases[] = {
      {"a named failure", [] () -> int { throw ZuException("ElementIsNoAttribute", "Documents is a list"); },
       "failed: ElementIsNoAttribute Documents is a list"},
      {"another exception", [] () -> int { throw std::runtime_error("broken"); },
       "failed: NSGenericException broken"},
      {"no failure", [] { return 7; }, "7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> heard;
    loop_.postBackgroundTaskAndReplyWithResult<int>(
        c.work, [&](int result) { heard.push_back(std::to_string(result)); },
        [&](const ZuException& failure) {
          EXPECT_TRUE(loop_.isLoopThread());
          heard.push_back("failed: " + failure.name() + " " + failure.reason());
        });
    // Unlike the test above, the exception goes to the failure callback and must not leave the
    // call that drives the loop.
    EXPECT_NO_THROW(env_.runUntilIdle());
    // Comparing the whole list also catches a case that calls both callbacks, or one of them
    // twice.
    EXPECT_EQ(heard, std::vector<std::string>{c.expected});
  }
  int later = 0;
  loop_.postTask([&] { ++later; });
  env_.runUntilIdle();
  EXPECT_EQ(later, 1) << "the loop goes on";
}

TEST_F(NSRunLoopTest, RunUntilWaitsForPostsFromOtherThreads) {
  // The post may land before the wait begins or during it; the result must be the same.
  std::thread poster([&] { loop_.postTask([&] { log_ = "arrived"; }); });
  EXPECT_TRUE(env_.runUntil([&] { return log_ == "arrived"; }));
  poster.join();
}

TEST(NSRunLoopShutdownTest, SyncHopGivesUpWhenTheLoopShutsDown) {
  auto loop = std::make_shared<NSRunLoop>(std::make_shared<ZuVirtualClock>());
  std::promise<void> started;
  std::promise<bool> hopped;
  loop->postBackgroundTask([&] {
    started.set_value();
    hopped.set_value(loop->runSyncOnLoop([] { FAIL() << "the hop must not run"; }));
  });
  // Makes sure the work has begun before the shutdown. Whether the hop is queued before or after
  // it, nobody drives this loop, so the answer has to be NO.
  started.get_future().wait();
  loop->shutdown();
  EXPECT_FALSE(hopped.get_future().get());
}

TEST(NSRunLoopRealClockTest, RunReturnsAfterQuit) {
  NSRunLoop loop(std::make_shared<ZuRealClock>());
  int ran = 0;
  loop.postTask([&] { ++ran; });
  loop.postDelayedTask(milliseconds(1), [&] {
    ++ran;
    // Sets a flag that run() reads after the pass, so both tasks are counted before it returns.
    loop.quit();
  });
  loop.run();
  EXPECT_EQ(ran, 2);
}

// run() on a clock that skips idle time, asking a hook that skips while
// `outsideIdle` holds, as the app's does while nothing outside can post.
struct IdleSkippingLoop {
  IdleSkippingLoop() {
    // Called with the loop's lock held, so it touches just the flag and the clock and posts
    // nothing.
    loop->setIdleSkip([this](ZuTimePoint due) {
      if (outsideIdle) clock->skipTo(due);
    });
  }
  // Declared before the loop, whose initializer uses it.
  std::shared_ptr<ZuIdleSkippingClock> clock = std::make_shared<ZuIdleSkippingClock>();
  std::shared_ptr<NSRunLoop> loop = std::make_shared<NSRunLoop>(clock);
  // Atomic because a posting thread sets it while run() reads it through the hook.
  std::atomic<bool> outsideIdle{true};
};

// Work that takes a moment of the machine's time, without sleeping.
void busyMoment() {
  // Gives run() time to reach its wait while the post is still outstanding.
  for (int i = 0; i < 200; ++i) std::this_thread::yield();
}

TEST(NSRunLoopIdleSkipTest, RunJumpsToTheNextTaskWhenNothingCanPost) {
  IdleSkippingLoop idle;
  const ZuTimePoint start = idle.clock->now();
  std::vector<ZuDuration> ranAfter;
  idle.loop->postDelayedTask(std::chrono::hours(2), [&] {
    ranAfter.push_back(idle.clock->now() - start);
    idle.loop->quit();
  });
  // Posted second but due first: the clock has to stop at one hour before it goes on to two.
  idle.loop->postDelayedTask(std::chrono::hours(1), [&] { ranAfter.push_back(idle.clock->now() - start); });
  idle.loop->run();
  ASSERT_EQ(ranAfter.size(), 2u);
  EXPECT_GE(ranAfter[0], std::chrono::hours(1));
  EXPECT_GE(ranAfter[1], std::chrono::hours(2));
  EXPECT_LT(ranAfter[1], std::chrono::hours(2) + std::chrono::minutes(1)) << "each task at its own time";
  const ZuDuration skipped = idle.clock->skipped();
  // Nearly the whole two hours were jumped; the minute leaves room for the real time the run took.
  EXPECT_GT(skipped, std::chrono::hours(2) - std::chrono::minutes(1));
  idle.clock->skipTo(start);
  EXPECT_EQ(idle.clock->skipped(), skipped) << "the clock never goes back";
}

// What may still post holds the clock: the post runs first, on time, and
// only then does the clock jump to the timer.
TEST(NSRunLoopIdleSkipTest, APendingPostFromOutsideOrTheBackgroundHoldsTheClock) {
  const struct {
    const char* name;
    // Starts the post; answers the thread to join, if any.
    std::function<std::thread(IdleSkippingLoop&, NSRunLoop::Task)> post;
  } cases[] = {
      {"another thread",
       [](IdleSkippingLoop& idle, NSRunLoop::Task reply) {
         // Cleared before the thread starts, so the hook cannot skip ahead of the reply.
         idle.outsideIdle = false;
         return std::thread([&idle, reply = std::move(reply)] {
           busyMoment();
           idle.loop->postTask(reply);
           // Set after the post: the other way round the clock could jump an hour before the reply
           // is queued. Setting it wakes nobody, so run() notices at its next recheck.
           idle.outsideIdle = true;
         });
       }},
      {"the background queue",
       [](IdleSkippingLoop& idle, NSRunLoop::Task reply) {
         // outsideIdle stays true here; what holds the clock is the background queue, which is not
         // idle while this work runs.
         idle.loop->postBackgroundTask([&idle, reply = std::move(reply)] {
           busyMoment();
           idle.loop->postTask(reply);
         });
         // An empty thread is not joinable, which the join below tests for.
         return std::thread();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IdleSkippingLoop idle;
    const ZuTimePoint start = idle.clock->now();
    std::string log;
    ZuDuration replyAfter{};
    idle.loop->postDelayedTask(std::chrono::hours(1), [&] {
      log += "timer ";
      idle.loop->quit();
    });
    std::thread poster = c.post(idle, [&] {
      log += "reply ";
      replyAfter = idle.clock->now() - start;
    });
    idle.loop->run();
    // The thread refers to idle, so it has to end before this round's idle is destroyed.
    if (poster.joinable()) poster.join();
    EXPECT_EQ(log, "reply timer ");
    // Had the clock skipped first, the reply would have run an hour or more after the start.
    EXPECT_LT(replyAfter, std::chrono::minutes(1));
    idle.loop->shutdown();
  }
}

}  // namespace
