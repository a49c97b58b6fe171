// Device-zone readings turned into moments, against the C library asked
// directly, through changes to and from summer time and switches of zone.
#include "runtime/ZuLocalTime.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <optional>
#include <string>

#include "testing/ZuTestLocale.h"

namespace {

std::optional<std::time_t> cLibraryMoment(const ZuLocalTime& t) {
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  tm.tm_isdst = -1;
  errno = 0;
  const std::time_t seconds = std::mktime(&tm);
  if (seconds == -1 && errno != 0) return std::nullopt;
  return seconds;
}

// Whether the moment reads as `t` in the zone.
bool readsAs(std::time_t moment, const ZuLocalTime& t) {
  const ZuLocalTime read = ZuLocalTime::fromDate(std::chrono::system_clock::from_time_t(moment));
  return read.year == t.year && read.month == t.month && read.day == t.day && read.hour == t.hour &&
         read.minute == t.minute && read.second == t.second;
}

TEST(ZuLocalTimeTest, ReadingsGiveTheCLibrarysMomentThroughEveryChangeOfTheYear) {
  // Whole-hour changes, a half-hour change, a zone half an hour off the
  // hour, and none; the same readings in each, so what one zone kept is
  // never another's answer.
  for (const char* zone : {"Europe/Amsterdam", "Australia/Lord_Howe", "America/St_Johns", "UTC"}) {
    SCOPED_TRACE(zone);
    ZuTestLocale locale(zone, "nl_NL");
    int differing = 0;
    // Every 17 minutes 7 seconds of 2024: several readings in each hour.
    for (std::time_t step = 0; step < 366LL * 86400; step += 17 * 60 + 7) {
      ZuLocalTime t = ZuLocalTime::utcFromDate(std::chrono::system_clock::from_time_t(1704067200 + step));
      t.millisecond = 250;
      const auto got = t.toDate();
      const auto want = cLibraryMoment(t);
      ASSERT_TRUE(got && want);
      const std::time_t moment = std::chrono::system_clock::to_time_t(*got);
      EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(got->time_since_epoch()).count() % 1000, 250);
      if (moment == *want) continue;
      // A reading of the hour that comes twice has two moments; the C
      // library's pick depends on its last call.
      EXPECT_TRUE(readsAs(moment, t) && readsAs(*want, t))
          << t.year << "/" << t.month << "/" << t.day << " " << t.hour << ":" << t.minute << ":" << t.second;
      if (++differing > 40) FAIL() << "too many readings differ";
    }
  }
}

}  // namespace
