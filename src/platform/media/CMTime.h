#pragma once
// CMTime: a media time as a count of ticks at a time scale (ticks a second).
//
//   CMTime half = CMTime::timeWithSeconds(0.5, 1000);   // 500 / 1000
//   half.seconds();                                       // 0.5

#include <chrono>
#include <cmath>
#include <cstdint>

#include "platform/foundation/ZuClock.h"

struct CMTime {
  std::int64_t value = 0;
  std::int32_t timescale = 1;

  static CMTime timeWithSeconds(double seconds, std::int32_t timescale) {
    return {static_cast<std::int64_t>(std::llround(seconds * timescale)), timescale};
  }
  static CMTime zero() { return {}; }
  // NaN for a time scale that is not above 0.
  double seconds() const { return timescale > 0 ? static_cast<double>(value) / timescale : NAN; }
  ZuDuration duration() const { return std::chrono::duration_cast<ZuDuration>(std::chrono::duration<double>(seconds())); }
};
