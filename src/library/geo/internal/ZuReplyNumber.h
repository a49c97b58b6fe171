#pragma once
// The numbers of the web map service's XML replies, read as the platform
// reads a text's number: white space first is skipped, the longest number
// at the start is taken, and a text without one is 0. Independent of the
// device's locale.
//
//   double latitude = ZuReplyNumber::doubleOf(" 52.37");   // 52.37
//   std::int32_t metres = ZuReplyNumber::int32Of("1234 m");   // 1234

#include <charconv>
#include <cstdint>
#include <string_view>

namespace ZuReplyNumber {

inline std::string_view withoutLeadingSpace(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
    text.remove_prefix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return text;
}

inline double doubleOf(std::string_view text) {
  text = withoutLeadingSpace(text);
  double value = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc()) return 0;
  return value;
}

// Out of range: 0.
inline std::int32_t int32Of(std::string_view text) {
  text = withoutLeadingSpace(text);
  std::int32_t value = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc()) return 0;
  return value;
}

}  // namespace ZuReplyNumber
