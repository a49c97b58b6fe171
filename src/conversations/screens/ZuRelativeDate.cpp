/*
 * Turns the seconds between two moments into a short English text by testing ever larger limits in
 * turn, so that the first one that fits decides.
 */
#include "conversations/screens/ZuRelativeDate.h"

#include <cstdint>

namespace {

std::string ago(std::int64_t count, const char* unit) {
  return std::to_string(count) + " " + unit + (count == 1 ? "" : "s") + " ago";
}

}  // namespace

std::string ZuRelativeDate::textSince(std::chrono::system_clock::time_point date,
                                      std::chrono::system_clock::time_point now) {
  const std::int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(now - date).count();
  constexpr std::int64_t kMinute = 60;
  constexpr std::int64_t kHour = 60 * kMinute;
  constexpr std::int64_t kDay = 24 * kHour;
  if (seconds < kMinute) return "Just now";
  if (seconds < kHour) return ago(seconds / kMinute, "minute");
  if (seconds < kDay) return ago(seconds / kHour, "hour");
  if (seconds < 2 * kDay) return "Yesterday";
  if (seconds < 31 * kDay) return ago(seconds / kDay, "day");
  // A month counts as 30 days but starts at day 31: 45 days give "1 month ago", 364 give "12
  // months ago".
  if (seconds < 365 * kDay) return ago(seconds / (30 * kDay), "month");
  return ago(seconds / (365 * kDay), "year");
}
