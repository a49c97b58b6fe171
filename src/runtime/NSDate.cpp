/*
 * Turns time points into texts, reads texts back into time points and takes dates apart into
 * calendar parts. The wire texts and the plain Gregorian parts come from ZuLocalTime readings,
 * patterned texts go through a ZuDateFormatter made for that one call, and the get functions ask
 * an ICU calendar for a single field. No state is kept here between calls. The two texts relative
 * to now also read the main run loop's wall clock, so that loop must be installed before they are
 * called.
 */
#include "runtime/NSDate.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <charconv>
#include <memory>

#include "platform/foundation/NSRunLoop.h"
#include "runtime/ZuDateFormatter.h"
#include "runtime/ZuLocalTime.h"

namespace NSDate {

namespace {

// Writes `value` with at least `width` digits, zero-padded.
void appendNumber(std::string& out, std::int64_t value, int width) {
  // An int64 needs at most 20 characters with its sign, so the buffer cannot run out. A number
  // longer than the width is written whole: 7 at width 2 gives "07", 2024 at width 2 stays "2024".
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  for (auto n = end - digits; n < width; ++n) out.push_back('0');
  out.append(digits, end);
}

void appendDate(std::string& out, const ZuLocalTime& t) {
  appendNumber(out, t.year, 4);
  out.push_back('/');
  appendNumber(out, t.month, 2);
  out.push_back('/');
  appendNumber(out, t.day, 2);
}

// The milliseconds follow a colon, not a point, and take three digits, so 42 ms ends the text in
// ":042".
void appendTime(std::string& out, const ZuLocalTime& t) {
  appendNumber(out, t.hour, 2);
  out.push_back(':');
  appendNumber(out, t.minute, 2);
  out.push_back(':');
  appendNumber(out, t.second, 2);
  out.push_back(':');
  appendNumber(out, t.millisecond, 3);
}

std::string format(time_point date, std::string_view pattern) {
  return ZuDateFormatter(pattern).stringFromDate(date);
}

// Writes or reads with a formatter that `configure` has given a zone or locale.
template <typename Configure>
std::string formatWith(time_point date, std::string_view pattern, Configure configure) {
  ZuDateFormatter formatter(pattern);
  configure(formatter);
  return formatter.stringFromDate(date);
}

// The configuration has to come before the reading, because a text without a zone denotes a
// different moment in each zone: 08:00 on a July day in New York is 12:00 UTC.
template <typename Configure>
std::optional<time_point> readWith(std::string_view text, std::string_view pattern, Configure configure) {
  ZuDateFormatter formatter(pattern);
  configure(formatter);
  return formatter.dateFromString(text);
}

int calendarField(time_point date, UCalendarDateFields field) {
  UErrorCode status = U_ZERO_ERROR;
  // ICU's createInstance takes ownership of the zone that detectHostTimeZone allocates, so only
  // the calendar is held here. The locale picks the kind of calendar, which need not be Gregorian.
  std::unique_ptr<icu::Calendar> calendar{
      icu::Calendar::createInstance(icu::TimeZone::detectHostTimeZone(), icu::Locale::getDefault(), status)};
  if (U_FAILURE(status)) return 0;
  // Rounding down keeps moments before 1970 in their own millisecond: half a millisecond before
  // the epoch becomes -1, still in 1969 by UTC, where truncation would give 0.
  const auto ms = std::chrono::floor<std::chrono::milliseconds>(date.time_since_epoch()).count();
  // ICU calls do nothing once the status holds a failure, so a single check after both calls is
  // enough; a failure reads as 0.
  calendar->setTime(static_cast<UDate>(ms), status);
  const int value = calendar->get(field, status);
  return U_FAILURE(status) ? 0 : value;
}

// Whole seconds from `from` to `to`, the fraction dropped; subtracting the
// time points themselves could overflow at the ends of their range.
std::int64_t wholeSecondsBetween(time_point from, time_point to) {
  using namespace std::chrono;
  // Both ends are first cut down to whole seconds, which leaves ample room in 64 bits for their
  // difference; the fractions are compared separately.
  const auto fromSeconds = floor<seconds>(from.time_since_epoch());
  const auto toSeconds = floor<seconds>(to.time_since_epoch());
  std::int64_t whole = (toSeconds - fromSeconds).count();
  const auto fraction = (to.time_since_epoch() - toSeconds) - (from.time_since_epoch() - fromSeconds);
  // The difference of the floored seconds can be one too far from zero, and these two steps
  // correct it. From 40.001 to 100.000 it is 60, but the fraction is negative, so 59 remains. From
  // 101.2 to 100.5 it is -1 with a positive fraction, which gives 0.
  if (whole > 0 && fraction.count() < 0) --whole;
  if (whole < 0 && fraction.count() > 0) ++whole;
  return whole;
}

}  // namespace

std::string toDateTime(time_point date) {
  const ZuLocalTime t = ZuLocalTime::fromDate(date);
  std::string out;
  // Ten characters of date, a blank and twelve of time.
  out.reserve(23);
  appendDate(out, t);
  out.push_back(' ');
  appendTime(out, t);
  return out;
}

std::string toDate(time_point date) {
  std::string out;
  out.reserve(10);
  appendDate(out, ZuLocalTime::fromDate(date));
  return out;
}

std::string toTime(time_point date) {
  std::string out;
  out.reserve(12);
  appendTime(out, ZuLocalTime::fromDate(date));
  return out;
}

std::string toHourAndMinutes(time_point date) { return format(date, ZuDateFormatter::kHourAndMinutes); }
std::string toDutchDate(time_point date) { return format(date, ZuDateFormatter::kDutchDate); }
std::string toDutchDateTime(time_point date) { return format(date, ZuDateFormatter::kDutchDateTime); }
std::string toDutchDateTimeWithSeconds(time_point date) {
  return format(date, ZuDateFormatter::kDutchDateTimeWithSeconds);
}
std::string toDutchDateTimeWithFullMonth(time_point date) {
  return format(date, ZuDateFormatter::kDutchDateTimeWithFullMonth);
}
std::string toDutchFullDateWithDay(time_point date) { return format(date, "EEEE' 'dd' 'MMMM"); }
std::string toDutchFullDateWithDayAndYear(time_point date) { return format(date, "EEEE' 'dd' 'MMMM' 'yyyy"); }
std::string toShortDateWithMonthDescription(time_point date) { return format(date, "dd' 'MMM'"); }
std::string day_dd(time_point date) { return format(date, "dd"); }
std::string day_EEEE(time_point date) { return format(date, "EEEE"); }
std::string dayWeek(time_point date) { return format(date, "EEEE"); }
std::string month_MM(time_point date) { return format(date, "MM"); }
std::string month_MMM(time_point date) { return format(date, "MMM"); }
std::string month_MMMM(time_point date) { return format(date, "MMMM"); }
std::string millisecond(time_point date) { return format(date, "SSS"); }

std::string stringWithDateFormat(time_point date, std::string_view pattern) { return format(date, pattern); }

// The offset is in seconds east of Greenwich, so -12600 writes 12:00 UTC as 08:30.
std::string stringWithDateFormatSecondsFromGMT(time_point date, std::string_view pattern,
                                               std::int64_t secondsFromGMT) {
  return formatWith(date, pattern, [&](ZuDateFormatter& f) { f.setSecondsFromGMT(secondsFromGMT); });
}

std::string stringWithDateFormatTimeZoneName(time_point date, std::string_view pattern,
                                             std::string_view timeZoneName) {
  return formatWith(date, pattern, [&](ZuDateFormatter& f) { f.setTimeZoneName(timeZoneName); });
}

std::string stringWithDateFormatTimeZoneAbbreviation(time_point date, std::string_view pattern,
                                                     std::string_view timeZoneAbbreviation) {
  return formatWith(date, pattern, [&](ZuDateFormatter& f) { f.setTimeZoneAbbreviation(timeZoneAbbreviation); });
}

// Only the locale changes here; the reading stays in the device's zone.
std::string stringWithDateFormatLocaleIdentifier(time_point date, std::string_view pattern,
                                                 std::string_view localeIdentifier) {
  return formatWith(date, pattern, [&](ZuDateFormatter& f) { f.setLocaleIdentifier(localeIdentifier); });
}

std::optional<time_point> dateFromStringDateFormat(std::string_view text, std::string_view pattern) {
  return ZuDateFormatter(pattern).dateFromString(text);
}

std::optional<time_point> dateFromStringDateFormatTimeZoneName(std::string_view text, std::string_view pattern,
                                                               std::string_view timeZoneName) {
  return readWith(text, pattern, [&](ZuDateFormatter& f) { f.setTimeZoneName(timeZoneName); });
}

std::optional<time_point> dateFromStringDateFormatTimeZoneAbbreviation(std::string_view text,
                                                                       std::string_view pattern,
                                                                       std::string_view timeZoneAbbreviation) {
  return readWith(text, pattern, [&](ZuDateFormatter& f) { f.setTimeZoneAbbreviation(timeZoneAbbreviation); });
}

std::optional<time_point> dateFromStringDateFormatLocaleIdentifier(std::string_view text, std::string_view pattern,
                                                                   std::string_view localeIdentifier) {
  return readWith(text, pattern, [&](ZuDateFormatter& f) { f.setLocaleIdentifier(localeIdentifier); });
}

int getYear(time_point date) { return calendarField(date, UCAL_YEAR); }
// ICU counts months from 0, so February arrives as 1 and leaves as 2.
int getMonth(time_point date) { return calendarField(date, UCAL_MONTH) + 1; }
int getDay(time_point date) { return calendarField(date, UCAL_DATE); }
int getHour(time_point date) { return calendarField(date, UCAL_HOUR_OF_DAY); }
int getMinute(time_point date) { return calendarField(date, UCAL_MINUTE); }
int getSecond(time_point date) { return calendarField(date, UCAL_SECOND); }
int getWeekday(time_point date) { return calendarField(date, UCAL_DAY_OF_WEEK); }
// The locale also decides how many days the first week must have: Sunday 1 January 2023 lies in
// week 1 by American rules but in week 52 by Dutch ones.
int getWeekOfYear(time_point date) { return calendarField(date, UCAL_WEEK_OF_YEAR); }

// These parts can differ from those of the get functions: on a device with a Buddhist calendar
// getYear gives 2567 where this gives 2024.
int year(time_point date) { return ZuLocalTime::fromDate(date).year; }
int hour(time_point date) { return ZuLocalTime::fromDate(date).hour; }
int minute(time_point date) { return ZuLocalTime::fromDate(date).minute; }
int second(time_point date) { return ZuLocalTime::fromDate(date).second; }

std::int64_t daysBetweenDateAndDate(time_point first, time_point second) {
  // Subtracting day numbers leaves the time of day and the length of a day out of it, so 23:59 to
  // 00:01 counts as 1 although two minutes passed.
  return ZuLocalTime::fromDate(second).dayNumber() - ZuLocalTime::fromDate(first).dayNumber();
}

std::string toShortDateWithDayDescription(time_point date) {
  // The app's string table has no translations yet, so a key reads as itself.
  const std::int64_t days = daysBetweenDateAndDate(date, NSRunLoop::mainRunLoop()->wallNow());
  // The count runs from the date to now, so a later day is negative and falls under "Today". The
  // empty label marks every older day, which then gets its date.
  std::string label = days <= 0 ? "Today" : days == 1 ? "Yesterday" : "";
  if (label.empty()) label = toShortDateWithMonthDescription(date);
  return label + " " + toHourAndMinutes(date);
}

std::string stringWithElapsedTime(time_point date) {
  const std::int64_t e = wholeSecondsBetween(date, NSRunLoop::mainRunLoop()->wallNow());
  // Seconds are the default, and a negative span stays in them because it passes none of the
  // thresholds below: 90 seconds ahead gives -90, not minutes.
  std::int64_t value = e;
  const char* unit = " с";
  // The largest unit is tested first and the division drops the remainder, so 604799 seconds miss
  // the week and give 6 days.
  if (e >= 604800) {
    value = e / 604800;
    unit = " н";
  } else if (e >= 86400) {
    value = e / 86400;
    unit = " д";
  } else if (e >= 3600) {
    value = e / 3600;
    unit = " ч";
  } else if (e >= 60) {
    value = e / 60;
    unit = " м";
  }
  std::string out;
  appendNumber(out, value, 1);
  return out + unit;
}

time_point toUTCCorrectedLocalTime(time_point date) {
  // The date is read as a UTC clock and that reading is then taken as device time, which shifts
  // the moment by the zone's offset. Should the reading yield no moment, the date comes back
  // unchanged, its fraction included.
  ZuLocalTime reading = ZuLocalTime::utcFromDate(date);
  reading.millisecond = 0;
  return reading.toDate().value_or(date);
}

}  // namespace NSDate
