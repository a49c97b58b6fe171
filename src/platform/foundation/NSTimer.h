#pragma once
// NSTimer: a one-shot or repeating timer on the main run loop.
//
// The timer belongs to the object it calls back: whoever keeps the returned
// pointer keeps the timer, and dropping the last pointer invalidates it, so an
// owner that goes away takes its timers with it. The loop itself holds the
// timer weakly. A block that needs its owner captures it weakly too.
//
//   retry_ = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(
//       std::chrono::seconds(300), true, [weak = weak_from_this()](NSTimer&) {
//         if (auto self = weak.lock()) self->retry();
//       });
//   ...
//   retry_->invalidate();
//
// A repeating timer fires at its first fire date plus whole intervals; fire
// dates missed while the loop was busy are skipped, not made up. A zero
// interval fires once per pass of the loop, never twice in the same pass.

#include <functional>
#include <memory>

#include "platform/foundation/NSRunLoop.h"

class NSTimer : public std::enable_shared_from_this<NSTimer> {
 public:
  using Block = std::function<void(NSTimer&)>;

  // Creates a timer on the main run loop whose first fire is `interval` from
  // now. Call on the main loop's thread.
  static std::shared_ptr<NSTimer> scheduledTimerWithTimeIntervalRepeatsBlock(ZuDuration interval, bool repeats,
                                                                             Block block);

  NSTimer(std::shared_ptr<NSRunLoop> loop, ZuDuration interval, bool repeats, Block block);
  ~NSTimer();
  NSTimer(const NSTimer&) = delete;
  NSTimer& operator=(const NSTimer&) = delete;

  // Stops the timer for good; the block is not called again. Idempotent.
  void invalidate();
  // YES until invalidated or, for a one-shot timer, until it fired.
  bool isValid() const { return valid_; }
  ZuDuration timeInterval() const { return interval_; }
  // When the timer fires next. Only meaningful while valid.
  ZuTimePoint fireDate() const { return fireDate_; }

 private:
  void schedule();
  void fire();

  std::weak_ptr<NSRunLoop> loop_;
  ZuDuration interval_;
  bool repeats_;
  Block block_;
  bool valid_ = true;
  ZuTimePoint fireDate_;
  NSRunLoop::TaskId task_ = 0;
};
