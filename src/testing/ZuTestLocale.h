#pragma once
// ZuTestLocale: a fixed device time zone and locale for one test.
//
// Sets the process's time zone (TZ) and ICU's default locale for its lifetime
// and restores the previous ones afterwards, so date texts read the same on
// any machine.
//
//   ZuTestLocale locale("Europe/Amsterdam", "nl_NL");
//   EXPECT_EQ(NSDate::toDutchDateTimeWithFullMonth(date), "05 januari 2024");

#include <optional>
#include <string>

class ZuTestLocale {
 public:
  ZuTestLocale(const std::string& timeZone, const std::string& locale);
  ~ZuTestLocale();
  ZuTestLocale(const ZuTestLocale&) = delete;
  ZuTestLocale& operator=(const ZuTestLocale&) = delete;

 private:
  std::optional<std::string> previousTimeZone_;
  std::string previousLocale_;
};
