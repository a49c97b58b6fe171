#pragma once
// ZuClock: the one source of time of the process.
//
// The main run loop owns a clock and everything that needs the time asks the
// loop for it: timers, time-outs, "now" in records. The app runs on the real
// clock; tests run on a virtual clock that they move by hand (see
// testing/ZuTaskEnvironment.h), so no test ever waits for the machine.
//
//   auto loop = std::make_shared<NSRunLoop>(std::make_shared<ZuRealClock>());
//   ZuTimePoint due = loop->now() + std::chrono::seconds(240);

#include <chrono>

// Monotonic time of the run loop; timers and time-outs are measured in it.
using ZuTimePoint = std::chrono::steady_clock::time_point;
using ZuDuration = std::chrono::steady_clock::duration;

class ZuClock {
 public:
  virtual ~ZuClock() = default;

  // Monotonic now: never goes back. Safe to call from any thread.
  virtual ZuTimePoint now() const = 0;

  // Wall-clock now, for dates shown or sent. Moves with now(). Safe to call
  // from any thread.
  virtual std::chrono::system_clock::time_point wallNow() const = 0;

  // A time interval given in seconds, as the platform writes them (0.25 s),
  // rounded to the nearest nanosecond: most decimal fractions have no exact
  // double, and cutting 4.1 s (a double just below it) to 4,099,999,999 ns
  // would leave a timer due "after 4.1 s" undue after a 4.1 s wait.
  static ZuDuration seconds(double seconds);
};

// The machine's clocks.
class ZuRealClock : public ZuClock {
 public:
  ZuTimePoint now() const override;
  std::chrono::system_clock::time_point wallNow() const override;
};
