/*
 * Adds one atomic offset to both the steady and the system clock, so a single jump moves the two
 * readings alike.
 */
#include "platform/foundation/ZuIdleSkippingClock.h"

ZuTimePoint ZuIdleSkippingClock::now() const { return std::chrono::steady_clock::now() + skipped(); }

std::chrono::system_clock::time_point ZuIdleSkippingClock::wallNow() const {
  return std::chrono::system_clock::now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(skipped());
}

void ZuIdleSkippingClock::skipTo(ZuTimePoint time) {
  ZuDuration::rep skipped = skipped_.load();
  for (;;) {
    const ZuDuration step = time - (std::chrono::steady_clock::now() + ZuDuration(skipped));
    if (step <= ZuDuration::zero()) return;
    // A failed exchange reloads `skipped`, so the step is measured anew and two threads skipping
    // to one time don't both add it.
    if (skipped_.compare_exchange_weak(skipped, skipped + step.count())) return;
  }
}
