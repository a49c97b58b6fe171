/*
 * Checks the date functions against moments fixed by their UTC reading, with the device set to
 * Amsterdam time and Dutch unless a test installs another locale. Winter dates therefore read one
 * hour later than UTC and summer dates two, which explains the expected texts. The tests of texts
 * relative to now depend on the clock of the task environment, and one of them moves it.
 */
#include "runtime/NSDate.h"

#include <gtest/gtest.h>

#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestLocale.h"

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// A moment given by its UTC reading.
system_clock::time_point utc(year_month_day day, system_clock::duration time = {}) {
  // The sum is counted from midnight UTC, so hours, minutes and fractions can be added in one
  // expression.
  return sys_days{day} + time;
}

class NSDateTest : public ::testing::Test {
 protected:
  // Supplies the wall clock that the functions take as now.
  ZuTaskEnvironment env_;
  ZuTestLocale locale_{"Europe/Amsterdam", "nl_NL"};
};

TEST_F(NSDateTest, WireTexts) {
  // 10:20:30 CET, 42.9 ms past the second: the fraction is truncated.
  const auto date = utc(2024y / 1 / 5, 9h + 20min + 30s + 42900us);
  EXPECT_EQ(NSDate::toDateTime(date), "2024/01/05 10:20:30:042");
  EXPECT_EQ(NSDate::toDate(date), "2024/01/05");
  EXPECT_EQ(NSDate::toTime(date), "10:20:30:042");
  // Summer time and a moment before 1970.
  EXPECT_EQ(NSDate::toDateTime(utc(2024y / 7 / 1, 22h + 999ms)), "2024/07/02 00:00:00:999");
  // This moment is 0.999 seconds before the epoch in UTC. Its negative count must be rounded down
  // for the milliseconds to read 001; the Amsterdam hour then carries it into 1970.
  EXPECT_EQ(NSDate::toDateTime(utc(1969y / 12 / 31, 23h + 59min + 59s + 1ms)), "1970/01/01 00:59:59:001");
}

TEST_F(NSDateTest, WireTextsFollowTheDeviceZone) {
  const auto date = utc(2024y / 1 / 5, 9h);
  // Declared after the fixture's locale, this one takes over for the rest of the test, and 09:00
  // UTC reads nine hours later.
  ZuTestLocale tokyo("Asia/Tokyo", "nl_NL");
  EXPECT_EQ(NSDate::toDateTime(date), "2024/01/05 18:00:00:000");
}

TEST_F(NSDateTest, DisplayTexts) {
  // Single-digit day, month, hour, minute and second, and milliseconds below 100, make a missing
  // leading zero visible in each pattern.
  const auto date = utc(2024y / 1 / 5, 8h + 5min + 7s + 42ms);  // 09:05:07 CET, a Friday
  struct Case {
    const char* name;
    std::string (*format)(system_clock::time_point);
    const char* text;
  } cases[] = {
      {"toHourAndMinutes", NSDate::toHourAndMinutes, "09:05"},
      {"toDutchDate", NSDate::toDutchDate, "05-01-2024"},
      {"toDutchDateTime", NSDate::toDutchDateTime, "05-01-2024 09:05"},
      {"toDutchDateTimeWithSeconds", NSDate::toDutchDateTimeWithSeconds, "05 januari 2024 09:05:07"},
      {"toDutchDateTimeWithFullMonth", NSDate::toDutchDateTimeWithFullMonth, "05 januari 2024"},
      {"toDutchFullDateWithDay", NSDate::toDutchFullDateWithDay, "vrijdag 05 januari"},
      {"toDutchFullDateWithDayAndYear", NSDate::toDutchFullDateWithDayAndYear, "vrijdag 05 januari 2024"},
      {"toShortDateWithMonthDescription", NSDate::toShortDateWithMonthDescription, "05 jan"},
      {"day_dd", NSDate::day_dd, "05"},
      {"day_EEEE", NSDate::day_EEEE, "vrijdag"},
      {"dayWeek", NSDate::dayWeek, "vrijdag"},
      {"month_MM", NSDate::month_MM, "01"},
      {"month_MMM", NSDate::month_MMM, "jan"},
      {"month_MMMM", NSDate::month_MMMM, "januari"},
      {"millisecond", NSDate::millisecond, "042"},
  };
  for (const auto& c : cases) {
    // Names the failing row, since all rows share one expectation.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.format(date), c.text);
  }
}

TEST_F(NSDateTest, DisplayTextsUseTheDeviceLocale) {
  const auto date = utc(2024y / 1 / 5, 8h);
  ZuTestLocale english("Europe/Amsterdam", "en_GB");
  // The pattern is the one used for Dutch above; only the language of the names follows the
  // locale.
  EXPECT_EQ(NSDate::toDutchFullDateWithDayAndYear(date), "Friday 05 January 2024");
}

TEST_F(NSDateTest, ExplicitPatternsZonesAndLocales) {
  // In July Amsterdam is two hours ahead of UTC, so 14:00 is the device's own reading, and also
  // what an unusable zone must fall back to.
  const auto date = utc(2024y / 7 / 1, 12h);
  EXPECT_EQ(NSDate::stringWithDateFormat(date, "yyyy-MM-dd HH:mm"), "2024-07-01 14:00");
  EXPECT_EQ(NSDate::stringWithDateFormatSecondsFromGMT(date, "HH:mm", -3 * 3600 - 1800), "08:30");
  // Nineteen hours exceeds the accepted offset, so the device's zone stays in force.
  EXPECT_EQ(NSDate::stringWithDateFormatSecondsFromGMT(date, "HH:mm", 19 * 3600), "14:00");
  EXPECT_EQ(NSDate::stringWithDateFormatTimeZoneName(date, "HH:mm", "America/New_York"), "08:00");
  EXPECT_EQ(NSDate::stringWithDateFormatTimeZoneName(date, "HH:mm", "Nowhere/Else"), "14:00");
  // PDT is seven hours behind UTC, which turns 12:00 into 05:00.
  EXPECT_EQ(NSDate::stringWithDateFormatTimeZoneAbbreviation(date, "HH:mm", "PDT"), "05:00");
  EXPECT_EQ(NSDate::stringWithDateFormatTimeZoneAbbreviation(date, "HH:mm", "XYZ"), "14:00");
  EXPECT_EQ(NSDate::stringWithDateFormatLocaleIdentifier(date, "EEEE", "en_US"), "Monday");
  EXPECT_EQ(NSDate::stringWithDateFormat(date, ""), "");

  // The readings below all denote the same moment, each written in a different zone, order or
  // language.
  EXPECT_EQ(NSDate::dateFromStringDateFormat("2024-07-01 14:00", "yyyy-MM-dd HH:mm"), date);
  EXPECT_EQ(NSDate::dateFromStringDateFormatTimeZoneName("08:00 01-07-2024", "HH:mm dd-MM-yyyy", "America/New_York"),
            date);
  EXPECT_EQ(NSDate::dateFromStringDateFormatTimeZoneAbbreviation("2024-07-01 12:00", "yyyy-MM-dd HH:mm", "UTC"), date);
  // The English month name needs the given locale, while 14:00 is still read in the device's zone.
  EXPECT_EQ(NSDate::dateFromStringDateFormatLocaleIdentifier("1 July 2024 14:00", "d MMMM yyyy HH:mm", "en_US"), date);
  // Text left over after the pattern, a month 13 and an empty text must each give no date, not a
  // partial or rolled-over one.
  EXPECT_EQ(NSDate::dateFromStringDateFormat("2024-07-01 14:00 extra", "yyyy-MM-dd HH:mm"), std::nullopt);
  EXPECT_EQ(NSDate::dateFromStringDateFormat("2024-13-01 14:00", "yyyy-MM-dd HH:mm"), std::nullopt);
  EXPECT_EQ(NSDate::dateFromStringDateFormat("", "yyyy-MM-dd HH:mm"), std::nullopt);
}

TEST_F(NSDateTest, CalendarParts) {
  // A leap day in a month other than January shows both the day count and the step from ICU's
  // zero-based months. The Dutch calendar is Gregorian, so both families of functions agree.
  const auto date = utc(2024y / 2 / 29, 12h + 30min + 15s);  // 13:30:15 CET
  EXPECT_EQ(NSDate::getYear(date), 2024);
  EXPECT_EQ(NSDate::getMonth(date), 2);
  EXPECT_EQ(NSDate::getDay(date), 29);
  EXPECT_EQ(NSDate::getHour(date), 13);
  EXPECT_EQ(NSDate::getMinute(date), 30);
  EXPECT_EQ(NSDate::getSecond(date), 15);
  EXPECT_EQ(NSDate::year(date), 2024);
  EXPECT_EQ(NSDate::hour(date), 13);
  EXPECT_EQ(NSDate::minute(date), 30);
  EXPECT_EQ(NSDate::second(date), 15);
}

TEST_F(NSDateTest, DaysBetweenCountsCalendarDays) {
  const auto lateEvening = utc(2024y / 3 / 30, 22h + 59min);  // 23:59 CET
  const auto nextMorning = utc(2024y / 3 / 30, 23h + 1min);   // 00:01 CET
  // Two minutes apart but across local midnight; by UTC both moments fall on 30 March, so this
  // also proves that the device's zone decides the day.
  EXPECT_EQ(NSDate::daysBetweenDateAndDate(lateEvening, nextMorning), 1);
  EXPECT_EQ(NSDate::daysBetweenDateAndDate(nextMorning, lateEvening), -1);
  EXPECT_EQ(NSDate::daysBetweenDateAndDate(lateEvening, lateEvening), 0);
  // The day of the switch to summer time has 23 hours: 00:01 to 00:00:30 of
  // the next day is less than a day of time but one calendar day.
  EXPECT_EQ(NSDate::daysBetweenDateAndDate(nextMorning, utc(2024y / 3 / 31, 22h + 30s)), 1);
}

TEST_F(NSDateTest, ShortDateWithDayDescription) {
  // The expected labels hold only for this starting clock, so the test stops here if it differs.
  // 2024 is a leap year, which puts 28 February two days back and not one.
  ASSERT_EQ(env_.wallNow(), utc(2024y / 3 / 1, 9h));  // 10:00 CET
  struct {
    const char* name;
    system_clock::time_point date;
    const char* text;
  } cases[] = {
      {"earlier today", utc(2024y / 3 / 1, 7h + 15min), "Today 08:15"},
      {"yesterday evening", utc(2024y / 2 / 29, 21h + 30min), "Yesterday 22:30"},
      {"two days ago", utc(2024y / 2 / 28, 9h), "28 feb 10:00"},
      {"tomorrow", utc(2024y / 3 / 2, 9h), "Today 10:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NSDate::toShortDateWithDayDescription(c.date), c.text);
  }
}

TEST_F(NSDateTest, ElapsedTimeInItsLargestUnit) {
  // Kept in a variable because the clock moves further down while this moment must stay put.
  const auto now = env_.wallNow();
  struct {
    system_clock::duration ago;
    const char* text;
  } cases[] = {
      {59s + 999ms, "59 с"}, {60s, "1 м"},           {3599s, "59 м"},
      {1h, "1 ч"},           {86399s, "23 ч"},       {24h, "1 д"},
      {604799s, "6 д"},      {604800s, "1 н"},       {-90s, "-90 с"},
      {0s, "0 с"},           {-1500ms, "-1 с"},
  };
  // The rows sit on both sides of each threshold: 3599 seconds are still 59 minutes, and 86399
  // seconds 23 hours. A negative entry puts the date after now, and -1.5 seconds shortens toward
  // zero to -1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NSDate::stringWithElapsedTime(now - c.ago), c.text);
  }
  // Only the clock moves, so the same date is now two hours old. The far end of the range below is
  // measured from this later clock too.
  env_.advanceClock(2h);
  EXPECT_EQ(NSDate::stringWithElapsedTime(now), "2 ч");
  // The ends of the time_point's range do not overflow.
  EXPECT_EQ(NSDate::stringWithElapsedTime(system_clock::time_point::max()), "-7514081236 с");
}

TEST_F(NSDateTest, UTCCorrectedLocalTime) {
  // 12:00:00.5 UTC becomes 12:00 on the device's clock, which is 11:00 UTC in winter.
  EXPECT_EQ(NSDate::toUTCCorrectedLocalTime(utc(2024y / 1 / 5, 12h + 500ms)), utc(2024y / 1 / 5, 11h));
  // Summer time moves the result two hours back instead of one, so the offset must come from the
  // date itself.
  EXPECT_EQ(NSDate::toUTCCorrectedLocalTime(utc(2024y / 7 / 5, 12h)), utc(2024y / 7 / 5, 10h));
}

}  // namespace
