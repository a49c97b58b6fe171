#pragma once
// ZuIdleSkippingClock: the real clock, moved ahead over time in which the
// process would only wait for its own timers.
//
// The main loop asks, before it waits for its next timer, whether anything
// outside it could post meanwhile (NSRunLoop::setIdleSkip); when nothing can,
// the clock jumps to the timer's due time instead of the loop sleeping until
// then. So a scripted run sees the times a real run would, minus the
// machine's own work, and takes as long as its work, not its timers.
//
//   auto clock = std::make_shared<ZuIdleSkippingClock>();
//   loop->setIdleSkip([clock](ZuTimePoint due) { if (nothingOutsideCanPost()) clock->skipTo(due); });

#include <atomic>

#include "platform/foundation/ZuClock.h"

class ZuIdleSkippingClock : public ZuClock {
 public:
  // The machine's clocks plus the time skipped so far.
  ZuTimePoint now() const override;
  std::chrono::system_clock::time_point wallNow() const override;

  // Moves now() forward to `time` at once; a time already past changes
  // nothing, so the clock never goes back. Safe from any thread.
  void skipTo(ZuTimePoint time);
  // The time skipped so far.
  ZuDuration skipped() const { return ZuDuration(skipped_.load()); }

 private:
  std::atomic<ZuDuration::rep> skipped_{0};
};
