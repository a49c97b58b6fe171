#pragma once
// ZuLocalTime: the wall-clock reading of a moment in the device's time zone.
//
// The device's time zone is the process's local time zone (TZ, else the
// system's zone); nothing in the system changes it. This is the fast path of
// the date texts that travel on the wire: no formatter, no allocation.
//
//   ZuLocalTime t = ZuLocalTime::fromDate(now);     // 2024/01/05 10:20:30.042
//   t.hour = 0; t.minute = 0; t.second = 0; t.millisecond = 0;
//   std::optional<time_point> midnight = t.toDate();

#include <chrono>
#include <cstdint>
#include <optional>

struct ZuLocalTime {
  using time_point = std::chrono::system_clock::time_point;

  int year = 1970;       // Gregorian, e.g. 2024
  int month = 1;         // 1-12
  int day = 1;           // 1-31
  int hour = 0;          // 0-23
  int minute = 0;        // 0-59
  int second = 0;        // 0-59
  int millisecond = 0;   // 0-999, the fraction of the second truncated

  // The reading of `date` in the device's time zone.
  static ZuLocalTime fromDate(time_point date);

  // The reading of `date` in UTC.
  static ZuLocalTime utcFromDate(time_point date);

  // The moment whose device-zone reading this is. Fields out of their ranges
  // give null; a reading that falls in a daylight-saving gap is moved as the
  // C library moves it. Moments beyond what a time_point holds (years before
  // 1678 or after 2261) saturate at the smallest or largest time_point.
  std::optional<time_point> toDate() const;

  // Whether every field lies in its range (the day within its month).
  bool isValid() const;

  // Days from 1970-01-01 to this reading's calendar day (negative before).
  std::int64_t dayNumber() const;

  static int daysInMonth(int year, int month);

  // The time_point of whole `seconds` and `milliseconds` since 1970 UTC,
  // saturated at the ends of the time_point's range.
  static time_point timePointFromSeconds(std::int64_t seconds, int milliseconds);
};
