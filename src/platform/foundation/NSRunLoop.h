#pragma once
// NSRunLoop: the main run loop. All screen work, completions and timers run
// on it, one task at a time, on the thread that created it.
//
// The loop takes a clock and nothing else in the process reads the time: the
// app gives it the real clock, tests a virtual one (testing/ZuTaskEnvironment.h
// drives it). Tasks run in order of their due time, ties in posting order.
//
//   auto loop = std::make_shared<NSRunLoop>(std::make_shared<ZuRealClock>());
//   NSRunLoop::setMainRunLoop(loop);
//   loop->postDelayedTask(std::chrono::seconds(1), [] { refresh(); });
//   loop->postBackgroundTaskAndReplyWithResult<Rows>(
//       [] { return convert(reply); },            // on the background queue
//       [](Rows rows) { show(std::move(rows)); },  // back on the main loop
//       [](const ZuException& e) { fail(e); });    // or, had convert raised
//   loop->run();                                  // until quit()
//
// Posting never runs a task synchronously, not even from the loop's own
// thread. Every "post" is safe from any thread.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>

#include "platform/foundation/ZuBackgroundQueue.h"
#include "platform/foundation/ZuClock.h"
#include "platform/foundation/ZuException.h"

class NSRunLoop {
 public:
  using Task = std::function<void()>;
  using TaskId = std::uint64_t;

  // The loop belongs to the calling thread; its clock is given.
  explicit NSRunLoop(std::shared_ptr<ZuClock> clock);
  ~NSRunLoop();
  NSRunLoop(const NSRunLoop&) = delete;
  NSRunLoop& operator=(const NSRunLoop&) = delete;

  // The main run loop of the environment (ZuEnvironment.h), installed by
  // start-up (or a test environment). Throws std::logic_error when none is
  // installed.
  static std::shared_ptr<NSRunLoop> mainRunLoop();
  // Installs the environment's main run loop; null uninstalls it.
  static void setMainRunLoop(std::shared_ptr<NSRunLoop> loop);

  ZuClock& clock() const { return *clock_; }
  ZuTimePoint now() const { return clock_->now(); }
  std::chrono::system_clock::time_point wallNow() const { return clock_->wallNow(); }
  // YES on the thread that runs this loop.
  bool isLoopThread() const { return std::this_thread::get_id() == thread_; }

  // Queues a task to run on the loop as soon as possible.
  TaskId postTask(Task task);
  // Queues a task to run once `delay` has passed on the loop's clock.
  TaskId postDelayedTask(ZuDuration delay, Task task);
  // Runs action(target) after `delay` unless the target is gone by then. The
  // loop holds the target weakly.
  template <class T>
  TaskId performAfterDelay(const std::shared_ptr<T>& target, ZuDuration delay, std::function<void(T&)> action) {
    std::weak_ptr<T> weak = target;
    return postDelayedTask(delay, [weak, action = std::move(action)] {
      if (auto strong = weak.lock()) action(*strong);
    });
  }
  // Removes a queued task; NO when it already ran or was never queued.
  bool cancelTask(TaskId id);

  // Runs work on the background queue. An exception that escapes the work is
  // handed to the main loop and rethrown from the call that drives the loop.
  void postBackgroundTask(Task work);
  // Runs work on the background queue, then reply(result) on this loop. An
  // exception that escapes the work reaches failed() on this loop instead,
  // never the loop itself: background work reads outside input (replies,
  // files), and what it cannot read fails its own request. A ZuException
  // arrives as it was raised, any other as "NSGenericException" with its
  // text.
  template <class R>
  void postBackgroundTaskAndReplyWithResult(std::function<R()> work, std::function<void(R)> reply,
                                            std::function<void(const ZuException&)> failed) {
    postBackgroundTask([this, work = std::move(work), reply = std::move(reply), failed = std::move(failed)] {
      std::shared_ptr<R> result;
      try {
        result = std::make_shared<R>(work());
      } catch (...) {
        postTask([failed, failure = failureOf(std::current_exception())] { failed(failure); });
        return;
      }
      postTask([reply, result] { reply(std::move(*result)); });
    });
  }
  // From another thread: runs the task on this loop and waits until it ran.
  // On the loop's own thread: runs it at once. Answers NO, without running the
  // task, when the loop shuts down first, so a background task can never hang
  // on a loop that is going away. An exception of the task is rethrown to the
  // caller.
  bool runSyncOnLoop(const Task& task);

  // One pass: runs every task that is due now and was queued before the pass
  // began; tasks posted meanwhile wait for the next pass. YES when one ran.
  bool runDueTasks();
  // Runs passes until nothing is due and the background queue is idle,
  // without moving time.
  // WARNING: a repeating timer of zero interval is due on every pass, so this
  // never returns while one is scheduled.
  void runUntilIdle();
  // Runs passes until condition() holds, waiting between them for work posted
  // from other threads (replies arriving from the network). Moves no time.
  // Answers condition() once no post arrived for `patience` of real time.
  bool runUntil(const std::function<bool()>& condition,
                std::chrono::milliseconds patience = std::chrono::seconds(10));
  // Runs tasks as they fall due on the real clock until quit().
  void run();
  // Makes run() return after the current task. Safe from any thread.
  void quit();
  // Asked by run() before it waits for a task due at `due`, once nothing is
  // due and the background queue is idle; it may move the clock up to `due`
  // (ZuIdleSkippingClock.h) when nothing outside the loop can post to it
  // meanwhile, and run() goes on at once. The loop's lock is held, so no post
  // lands during the call: it must not call the loop. While one is
  // installed, run() asks again every few milliseconds of its wait, as a
  // source that goes idle need not post. None (the default): run() waits in
  // real time. Install it on the loop's thread before run().
  using IdleSkip = std::function<void(ZuTimePoint due)>;
  void setIdleSkip(IdleSkip skip);
  // Stops the background queue; waiting runSyncOnLoop callers get NO.
  // Idempotent; call on the loop's thread before letting the loop go.
  void shutdown();

  // Number of queued tasks, due or not.
  std::size_t pendingTaskCount() const;
  // Due time of the earliest queued task; empty when none is queued.
  std::optional<ZuTimePoint> nextTaskTime() const;
  // YES when the background queue has no work queued or running.
  bool isBackgroundQueueIdle() const { return background_.isIdle(); }

 private:
  // The failure that an escaped exception stands for.
  static ZuException failureOf(const std::exception_ptr& error);
  bool hasDueTaskLocked() const;
  void wake();

  std::shared_ptr<ZuClock> clock_;
  std::thread::id thread_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::map<std::pair<ZuTimePoint, TaskId>, Task> tasks_;
  std::unordered_map<TaskId, ZuTimePoint> dueTimes_;
  TaskId nextId_ = 1;
  bool quit_ = false;
  bool shutDown_ = false;
  IdleSkip idleSkip_;
  ZuBackgroundQueue background_;
};
