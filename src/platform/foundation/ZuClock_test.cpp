/*
 * Checks that seconds given as a double become the exact duration, first by value, then through a
 * task timed on the virtual clock.
 */
#include "platform/foundation/ZuClock.h"

#include <gtest/gtest.h>

#include "testing/ZuTaskEnvironment.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

TEST(ZuClockTest, SecondsRoundToTheNearestNanosecond) {
  const struct {
    double seconds;
    ZuDuration expected;
  } cases[] = {
      {0, ZuDuration::zero()},
      {0.35, milliseconds(350)},
      {1.001, milliseconds(1001)},  // truncated: 1,000,999,999 ns
      {4.1, milliseconds(4100)},    // truncated: 4,099,999,999 ns
      {8.2, milliseconds(8200)},
      {-4.1, milliseconds(-4100)},
      {1.4e-9, nanoseconds(1)},
      {1.6e-9, nanoseconds(2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(ZuClock::seconds(c.seconds), c.expected);
  }
}

TEST(ZuClockTest, ATaskDueAfterSomeSecondsIsDueAfterWaitingThem) {
  ZuTaskEnvironment env;
  bool ran = false;
  env.loop().postDelayedTask(milliseconds(4100), [&] { ran = true; });
  // Cut instead of rounded, 4.1 would move the clock one nanosecond less than the task's 4100 ms,
  // and ran would stay false.
  env.fastForwardBy(ZuClock::seconds(4.1));
  EXPECT_TRUE(ran);
  // Each term is a whole number of milliseconds once rounded, 1001 + 4100 = 5101, so the sum is
  // exact.
  EXPECT_EQ(ZuClock::seconds(1.001) + ZuClock::seconds(4.1), ZuClock::seconds(5.101));
}

}  // namespace
