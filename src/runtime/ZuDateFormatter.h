#pragma once
// ZuDateFormatter: writes and reads dates with one fixed pattern.
//
// Patterns are those of Unicode Technical Standard 35 ("dd' 'MMMM' 'yyyy";
// text in single quotes is literal, a trailing lone quote adds nothing). By
// default a formatter works in the device's time zone (the process's local
// zone, TZ) with the device's locale (ICU's default locale) and that locale's
// calendar, so month and weekday names are in the device's language. Reading
// is strict: the whole text must match the pattern and every field must lie in
// its range.
//
// A formatter is cheap enough to make one per call; none is ever shared.
//
//   ZuDateFormatter f("dd' 'MMMM' 'yyyy");
//   f.setLocaleIdentifier("nl_NL");
//   std::string text = f.stringFromDate(date);           // "05 januari 2024"
//   std::optional<time_point> back = f.dateFromString(text);

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class SimpleDateFormat;
U_NAMESPACE_END

class ZuDateFormatter {
 public:
  using time_point = std::chrono::system_clock::time_point;

  // The display patterns that are both written and read back.
  static constexpr std::string_view kHourAndMinutes = "HH':'mm'";
  static constexpr std::string_view kDutchDate = "dd'-'MM'-'yyyy";
  static constexpr std::string_view kDutchDateTime = "dd'-'MM'-'yyyy' 'HH':'mm'";
  static constexpr std::string_view kDutchDateTimeWithSeconds = "dd' 'MMMM' 'yyyy' 'HH':'mm':'ss'";
  static constexpr std::string_view kDutchDateTimeWithFullMonth = "dd' 'MMMM' 'yyyy'";

  // The locale's own date and time forms, as the platform names them.
  enum class Style { None = 0, Short = 1, Medium = 2, Long = 3, Full = 4 };

  explicit ZuDateFormatter(std::string_view pattern);
  ~ZuDateFormatter();
  ZuDateFormatter(const ZuDateFormatter&) = delete;
  ZuDateFormatter& operator=(const ZuDateFormatter&) = delete;

  // Each setter leaves the formatter as it was when its argument names no
  // zone (or locale) it knows.
  void setSecondsFromGMT(std::int64_t seconds);        // within +-18 hours
  void setTimeZoneName(std::string_view name);         // "Europe/Amsterdam"
  void setTimeZoneAbbreviation(std::string_view abbreviation);  // "CET", "EST"
  void setLocaleIdentifier(std::string_view identifier);        // "nl_NL"

  // The date in the device's locale and time zone with that locale's forms
  // of the given styles; a part of style None is left out.
  static std::string localizedStringFromDateDateStyleTimeStyle(time_point date, Style dateStyle, Style timeStyle);

  // The date written with the pattern; the empty text when the pattern is
  // not one ICU accepts.
  std::string stringFromDate(time_point date) const;

  // The date the whole text denotes, or null when it does not match.
  std::optional<time_point> dateFromString(std::string_view text) const;

 private:
  std::string pattern_;
  std::unique_ptr<icu::SimpleDateFormat> format_;  // null for a bad pattern
};
