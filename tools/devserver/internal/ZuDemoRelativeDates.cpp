/*
 * Turns the demo data's relative dates into date-time texts. resolveValues walks an element tree
 * and hands each value it finds to resolve, which takes the text apart into keyword, day offset
 * and time of day. A text that fails one of these steps yields none, and resolveValues then leaves
 * it untouched.
 */
#include "devserver/internal/ZuDemoRelativeDates.h"

#include <charconv>

#include "runtime/NSDate.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "runtime/ZuLocalTime.h"

namespace {

constexpr std::string_view kToday = "@today";
constexpr std::string_view kMonday = "@monday";
constexpr int kMaxDays = 3660;

// "HH:mm" of two-digit hours below 24 and minutes below 60.
bool isTimeOfDay(std::string_view time) {
  // The length test comes first, so the indexes used below all exist.
  if (time.size() != 5 || time[2] != ':') return false;
  for (std::size_t i : {0u, 1u, 3u, 4u}) {
    if (time[i] < '0' || time[i] > '9') return false;
  }
  return (time[0] - '0') * 10 + (time[1] - '0') < 24 && time[3] < '6';
}

}  // namespace

std::optional<std::string> ZuDemoRelativeDates::resolve(std::string_view value, time_point now) {
  int days = 0;
  if (value.starts_with(kToday)) {
    value.remove_prefix(kToday.size());
  } else if (value.starts_with(kMonday)) {
    value.remove_prefix(kMonday.size());
    // Monday (2) gives 0, Wednesday (4) gives -2, and Sunday (1) gives -6: a Sunday belongs to the
    // week that began six days earlier.
    days = -((NSDate::getWeekday(now) + 5) % 7);  // 1 Sunday .. 7 Saturday
  } else {
    return std::nullopt;
  }
  const std::size_t space = value.find(' ');
  // Without a space this takes the whole rest. "@today 09:30" leaves it empty, which means no
  // shift.
  const std::string_view offset = value.substr(0, space);
  const std::string_view time = space == std::string_view::npos ? "00:00" : value.substr(space + 1);
  if (!offset.empty()) {
    if (offset.size() < 2 || (offset[0] != '+' && offset[0] != '-')) return std::nullopt;
    int count = 0;
    auto [end, error] = std::from_chars(offset.data() + 1, offset.data() + offset.size(), count);
    // Parsing must use up the whole offset, so "+2x" is refused.
    if (error != std::errc() || end != offset.data() + offset.size() || count > kMaxDays) return std::nullopt;
    // Adds to the step back to Monday: "@monday+7" on a Wednesday gives -2 + 7 = 5.
    days += offset[0] == '+' ? count : -count;
  }
  if (!isTimeOfDay(time)) return std::nullopt;
  // Noon of today moved by whole days names the day, whatever a change of
  // summer time does to the hours between.
  ZuLocalTime noon = ZuLocalTime::fromDate(now);
  noon.hour = 12;
  noon.minute = 0;
  noon.second = 0;
  noon.millisecond = 0;
  const auto today = noon.toDate();
  if (!today) return std::nullopt;
  return NSDate::toDate(*today + std::chrono::hours(24) * days) + " " + std::string(time) + ":00:000";
}

void ZuDemoRelativeDates::resolveValues(ZuClass& element, time_point now) {
  if (!element.hasElement("DocumentPropertyValues")) return;
  for (const auto& value : element.list("DocumentPropertyValues")->items()) {
    if (value->hasElement("DocumentPropertyValue")) {
      auto attribute = value->attribute("DocumentPropertyValue");
      if (attribute->isNull()) continue;
      if (auto resolved = resolve(attribute->value(), now)) attribute->setValue(*resolved);
    }
    // Runs for values with a text of their own too, since they can hold nested ones.
    resolveValues(*value, now);
  }
}
