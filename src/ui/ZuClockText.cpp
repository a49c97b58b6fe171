/*
 * Formats a number of seconds as clock text: 75 gives 01:15, 3661 gives 01:01:01, and 360000 gives
 * 100:00:00 because hours may outgrow two digits.
 */
#include "ui/ZuClockText.h"

#include <cstdio>

std::string ZuClockText::fromSeconds(std::int64_t seconds) {
  char text[40];
  if (seconds < 3600) {
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  } else {
    std::snprintf(text, sizeof text, "%02lld:%02d:%02d", static_cast<long long>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  }
  return text;
}
