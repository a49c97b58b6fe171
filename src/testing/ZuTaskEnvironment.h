#pragma once
// ZuTaskEnvironment: a fresh environment with a main run loop on a virtual
// clock, for tests.
//
// Creating it installs a fresh environment (platform/foundation/
// ZuEnvironment.h): a main run loop whose clock stands still until the test
// moves it, the libcurl HTTP client, and empty slots for everything else, so
// that the notification centre, bundle, user defaults, application, screen,
// asset catalogue, storyboards and screen hooks are fresh ones made on first
// use. Its flushes skip the disk's sync (ZuEnvironment::flushesReachTheDisk)
// unless it is made with DiskSync::kWaitedFor, as benchmarks of what a write
// pays are. Destroying it stops the background queue and puts the previous
// environment back. Make it the first member of a fixture so that it
// outlives everything that posts to it and everything it installed; nothing
// else needs resetting.
//
//   ZuTaskEnvironment env;
//   outbox->start();
//   env.fastForwardBy(std::chrono::milliseconds(9900));   // nothing sent yet
//   env.fastForwardBy(std::chrono::milliseconds(100));    // the outbox sends
//
// The verbs:
//   runUntilIdle()     runs what is due now, repeatedly, and waits for the
//                      background queue, without moving time;
//   fastForwardBy(d)   runs every task due within d, in order, moving the
//                      clock to each task's time, and leaves it at start + d;
//   advanceClock(d)    moves time and runs nothing;
//   runUntil(c)        runs tasks as they arrive from other threads (replies
//                      from a real server) until c holds; moves no time.
// WARNING: a repeating timer of zero interval is due on every pass, so
// runUntilIdle() and fastForwardBy() never return while one is scheduled.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuClock.h"
#include "platform/foundation/ZuEnvironment.h"

// A clock that moves only when told. Starts at a fixed wall-clock time.
class ZuVirtualClock : public ZuClock {
 public:
  ZuTimePoint now() const override;
  std::chrono::system_clock::time_point wallNow() const override;

  // Moves the clock forward; a negative step is ignored.
  void advance(ZuDuration step);

  // The wall-clock time at which every virtual clock starts.
  static std::chrono::system_clock::time_point startWallTime();

 private:
  std::atomic<ZuDuration::rep> elapsed_{0};
};

class ZuTaskEnvironment {
 public:
  enum class DiskSync { kSkipped, kWaitedFor };

  explicit ZuTaskEnvironment(DiskSync diskSync = DiskSync::kSkipped);
  ~ZuTaskEnvironment();
  ZuTaskEnvironment(const ZuTaskEnvironment&) = delete;
  ZuTaskEnvironment& operator=(const ZuTaskEnvironment&) = delete;

  NSRunLoop& loop() const { return *loop_; }
  ZuTimePoint now() const { return clock_->now(); }
  std::chrono::system_clock::time_point wallNow() const { return clock_->wallNow(); }

  void runUntilIdle();
  void fastForwardBy(ZuDuration delta);
  void advanceClock(ZuDuration delta);
  bool runUntil(const std::function<bool()>& condition);

  // Number of tasks queued on the main loop, due or not.
  std::size_t pendingTaskCount() const;
  // Time until the next queued task is due: zero when one is due now,
  // ZuDuration::max() when none is queued.
  ZuDuration nextPendingTaskDelay() const;

 private:
  std::shared_ptr<ZuVirtualClock> clock_;
  std::shared_ptr<NSRunLoop> loop_;
  std::shared_ptr<ZuEnvironment> previous_;
};
