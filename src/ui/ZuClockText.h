// ZuClockText: a length of time as a clock reads it, for the chat's voice
// timer and the video recorder's time.
#pragma once

#include <cstdint>
#include <string>

class ZuClockText {
 public:
  // "mm:ss" below an hour, "hh:mm:ss" from one hour on.
  static std::string fromSeconds(std::int64_t seconds);
};
