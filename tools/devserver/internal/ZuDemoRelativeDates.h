#pragma once
// ZuDemoRelativeDates: dates of the demo data written relative to the
// server's today, so that a schedule or an absence stays in the weeks a
// person looks at, whatever day the demo starts. A value "@today+2 09:30"
// becomes the date-time text of the day after tomorrow at 09:30, "@monday+7"
// that of next week's Monday at midnight ("@monday" is this week's Monday);
// every other text stays as it is. Dates are the server's local ones.
//
//   ZuDemoRelativeDates::resolveValues(*rule, std::chrono::system_clock::now());

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

class ZuClass;

class ZuDemoRelativeDates {
 public:
  using time_point = std::chrono::system_clock::time_point;

  ZuDemoRelativeDates() = delete;

  // The date-time text the value stands for, or none when it is no
  // relative date (or a malformed one, which the demo data then shows as
  // written).
  static std::optional<std::string> resolve(std::string_view value, time_point now);
  // Resolves every DocumentPropertyValue of the element, at any depth.
  static void resolveValues(ZuClass& element, time_point now);
};
