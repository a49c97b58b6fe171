/*
 * Rounds seconds given as a double to whole steady-clock ticks, ties to the even one, and reads
 * the machine's clocks.
 */
#include "platform/foundation/ZuClock.h"

ZuDuration ZuClock::seconds(double seconds) {
  return std::chrono::round<ZuDuration>(std::chrono::duration<double>(seconds));
}

ZuTimePoint ZuRealClock::now() const { return std::chrono::steady_clock::now(); }

std::chrono::system_clock::time_point ZuRealClock::wallNow() const { return std::chrono::system_clock::now(); }
