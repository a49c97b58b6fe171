#pragma once
// Additions to the platform's date type: free functions over time points.
//
// Every text here is a wall-clock reading in the device's time zone without a
// zone designator. The wire texts (toDateTime, toDate, toTime) are Gregorian
// with ASCII digits whatever the device's region, and are written without a
// formatter since every date of a large reply passes through them. The display
// texts use the device's locale, so month and weekday names are in its
// language. Nothing here raises; a pattern ICU rejects gives the empty text.
//
//   NSDate::toDateTime(date)        // "2024/01/05 10:20:30:042"
//   NSDate::toDutchDateTime(date)   // "05-01-2024 10:20"
//   NSDate::stringWithElapsedTime(date, now)   // "3 ч"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace NSDate {

using time_point = std::chrono::system_clock::time_point;

// Wire texts: "yyyy/MM/dd HH:mm:ss:SSS", "yyyy/MM/dd", "HH:mm:ss:SSS". The
// milliseconds are the fraction of the second truncated.
std::string toDateTime(time_point date);
std::string toDate(time_point date);
std::string toTime(time_point date);

// Display texts, one fixed pattern each.
std::string toHourAndMinutes(time_point date);                // 09:05
std::string toDutchDate(time_point date);                     // 05-01-2024
std::string toDutchDateTime(time_point date);                 // 05-01-2024 09:05
std::string toDutchDateTimeWithSeconds(time_point date);      // 05 januari 2024 09:05:07
std::string toDutchDateTimeWithFullMonth(time_point date);    // 05 januari 2024
std::string toDutchFullDateWithDay(time_point date);          // vrijdag 05 januari
std::string toDutchFullDateWithDayAndYear(time_point date);   // vrijdag 05 januari 2024
std::string toShortDateWithMonthDescription(time_point date); // 05 jan.
std::string day_dd(time_point date);                          // 05
std::string day_EEEE(time_point date);                        // vrijdag
std::string dayWeek(time_point date);                         // vrijdag
std::string month_MM(time_point date);                        // 01
std::string month_MMM(time_point date);                       // jan.
std::string month_MMMM(time_point date);                      // januari
std::string millisecond(time_point date);                     // 042

// The date written with `pattern` in the device's zone and locale, or in the
// given zone or locale. An unknown zone leaves the device's zone; an offset
// beyond 18 hours counts as unknown.
std::string stringWithDateFormat(time_point date, std::string_view pattern);
std::string stringWithDateFormatSecondsFromGMT(time_point date, std::string_view pattern,
                                               std::int64_t secondsFromGMT);
std::string stringWithDateFormatTimeZoneName(time_point date, std::string_view pattern,
                                             std::string_view timeZoneName);
std::string stringWithDateFormatTimeZoneAbbreviation(time_point date, std::string_view pattern,
                                                     std::string_view timeZoneAbbreviation);
std::string stringWithDateFormatLocaleIdentifier(time_point date, std::string_view pattern,
                                                 std::string_view localeIdentifier);

// The date the whole text denotes under `pattern`, or null.
std::optional<time_point> dateFromStringDateFormat(std::string_view text, std::string_view pattern);
std::optional<time_point> dateFromStringDateFormatTimeZoneName(std::string_view text, std::string_view pattern,
                                                               std::string_view timeZoneName);
std::optional<time_point> dateFromStringDateFormatTimeZoneAbbreviation(std::string_view text,
                                                                       std::string_view pattern,
                                                                       std::string_view timeZoneAbbreviation);
std::optional<time_point> dateFromStringDateFormatLocaleIdentifier(std::string_view text, std::string_view pattern,
                                                                   std::string_view localeIdentifier);

// Calendar parts in the device's calendar and time zone.
int getYear(time_point date);
int getMonth(time_point date);   // 1-12
int getDay(time_point date);     // 1-31
int getHour(time_point date);    // 0-23
int getMinute(time_point date);
int getSecond(time_point date);
int getWeekday(time_point date);     // 1 Sunday - 7 Saturday
// The week's number in the year by the device's calendar (its first weekday).
int getWeekOfYear(time_point date);

// Calendar parts in the Gregorian calendar and the device's time zone.
int year(time_point date);
int hour(time_point date);
int minute(time_point date);
int second(time_point date);

// Calendar days from the day of `first` to the day of `second` (device zone);
// negative when `second` lies on an earlier day.
std::int64_t daysBetweenDateAndDate(time_point first, time_point second);

// "Today" (also for a later day) or "Yesterday", else the short date with the
// month name; then a blank and the hour and minute. Now is the main run
// loop's wall clock; only valid while a main run loop is installed.
std::string toShortDateWithDayDescription(time_point date);

// The time from `date` to now in its largest whole unit: "%d н" weeks,
// "%d д" days, "%d ч" hours, "%d м" minutes, "%d с" seconds. A date after now
// gives negative seconds. Now is the main run loop's wall clock; only valid
// while a main run loop is installed.
std::string stringWithElapsedTime(time_point date);

// The moment whose device-zone reading equals the reading of `date` in UTC,
// to the whole second.
time_point toUTCCorrectedLocalTime(time_point date);

}  // namespace NSDate
