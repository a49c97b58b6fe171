#include "runtime/ZuLocalTime.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <mutex>
#include <string>

namespace {

using std::chrono::system_clock;

std::int64_t floorSeconds(system_clock::time_point date, int& milliseconds) {
  const auto ms = std::chrono::floor<std::chrono::milliseconds>(date.time_since_epoch());
  const auto s = std::chrono::floor<std::chrono::seconds>(ms);
  milliseconds = static_cast<int>((ms - s).count());
  return s.count();
}

// The seconds since 1970 UTC of a device-zone reading, as mktime gives them.
// mktime rereads the zone on every call (with TZ unset, a look at the zone's
// file on the disk), which cost more than parsing a reply of thousands of
// dates. An hour whose first and last second lie the same distance from UTC
// has that distance throughout, since no zone changes twice within an hour,
// so each such hour is asked of mktime once. Kept for the zone TZ names at
// the time, in a fixed number of hours.
class ZoneHours {
 public:
  std::optional<std::int64_t> secondsOf(const ZuLocalTime& t) {
    const std::int64_t hour = t.dayNumber() * 24 + t.hour;
    const std::int64_t intoHour = std::int64_t{t.minute} * 60 + t.second;
    // mktime reads the zone into libc's state, whose own lock the thread
    // sanitizer cannot see: replies converted on the main loop and on the
    // background queue take turns here.
    std::lock_guard lock(mutex_);
    keepZone();
    Hour& kept = hours_[static_cast<std::uint64_t>(hour) % hours_.size()];
    if (kept.hour == hour) return hour * 3600 + intoHour - kept.offset;
    const auto first = mktimeOf(t, 0);
    const auto last = mktimeOf(t, 3599);
    if (first && last && *last - *first == 3599) {
      kept = {hour, hour * 3600 - *first};
      return *first + intoHour;
    }
    return mktimeOf(t, intoHour);
  }

 private:
  struct Hour {
    std::int64_t hour = std::numeric_limits<std::int64_t>::min();
    std::int64_t offset = 0;
  };

  // Forgets the hours when TZ names another zone than when they were kept.
  void keepZone() {
    const char* zone = std::getenv("TZ");
    if (zoneSet_ == (zone != nullptr) && (zone == nullptr || zone_ == zone)) return;
    zoneSet_ = zone != nullptr;
    zone_ = zone == nullptr ? "" : zone;
    hours_.fill(Hour{});
  }

  // The reading's hour at `intoHour` seconds past it.
  static std::optional<std::int64_t> mktimeOf(const ZuLocalTime& t, std::int64_t intoHour) {
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = static_cast<int>(intoHour / 60);
    tm.tm_sec = static_cast<int>(intoHour % 60);
    tm.tm_isdst = -1;
    errno = 0;
    const std::time_t seconds = std::mktime(&tm);
    if (seconds == -1 && errno != 0) return std::nullopt;
    return seconds;
  }

  std::mutex mutex_;
  bool zoneSet_ = false;
  std::string zone_;
  std::array<Hour, 256> hours_{};
};

}  // namespace

ZuLocalTime ZuLocalTime::fromDate(time_point date) {
  ZuLocalTime t;
  const std::time_t seconds = floorSeconds(date, t.millisecond);
  std::tm tm{};
  if (localtime_r(&seconds, &tm) == nullptr) return utcFromDate(date);
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  return t;
}

ZuLocalTime ZuLocalTime::utcFromDate(time_point date) {
  using namespace std::chrono;
  ZuLocalTime t;
  const std::int64_t seconds = floorSeconds(date, t.millisecond);
  const sys_days day = floor<days>(sys_seconds{std::chrono::seconds{seconds}});
  const year_month_day ymd{day};
  const hh_mm_ss hms{std::chrono::seconds{seconds} - day.time_since_epoch()};
  t.year = static_cast<int>(ymd.year());
  t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  t.hour = static_cast<int>(hms.hours().count());
  t.minute = static_cast<int>(hms.minutes().count());
  t.second = static_cast<int>(hms.seconds().count());
  return t;
}

std::optional<ZuLocalTime::time_point> ZuLocalTime::toDate() const {
  if (!isValid()) return std::nullopt;
  static ZoneHours zoneHours;
  const auto seconds = zoneHours.secondsOf(*this);
  if (!seconds) return std::nullopt;
  return timePointFromSeconds(*seconds, millisecond);
}

bool ZuLocalTime::isValid() const {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= daysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
         second >= 0 && second <= 59 && millisecond >= 0 && millisecond <= 999;
}

std::int64_t ZuLocalTime::dayNumber() const {
  using namespace std::chrono;
  const sys_days d{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                   std::chrono::day{static_cast<unsigned>(day)}};
  return d.time_since_epoch().count();
}

int ZuLocalTime::daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

ZuLocalTime::time_point ZuLocalTime::timePointFromSeconds(std::int64_t seconds, int milliseconds) {
  using namespace std::chrono;
  constexpr std::int64_t kMax = duration_cast<std::chrono::seconds>(system_clock::duration::max()).count() - 1;
  constexpr std::int64_t kMin = duration_cast<std::chrono::seconds>(system_clock::duration::min()).count() + 1;
  if (seconds > kMax) return time_point::max();
  if (seconds < kMin) return time_point::min();
  return time_point{duration_cast<system_clock::duration>(std::chrono::seconds{seconds} +
                                                          std::chrono::milliseconds{milliseconds})};
}
