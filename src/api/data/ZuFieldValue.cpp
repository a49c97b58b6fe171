/*
 * Reads and writes typed values as the texts held by an element's named attributes. A getter takes
 * the attribute's text through wireText and parses it; a setter formats its value and stores it
 * through setWireText, where an absent value travels on as nullopt. Numbers are parsed here and
 * leniently: leading space is skipped, reading stops at the first character that doesn't fit, and
 * a text without digits gives 0. Booleans, dates and hex are left to the NSString, NSDate and
 * NSData helpers.
 */
#include "api/data/ZuFieldValue.h"

#include <locale.h>
#include <stdlib.h>

#include <charconv>
#include <limits>
#include <utility>

#include "runtime/NSData.h"
#include "runtime/NSDate.h"
#include "runtime/NSString.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClass.h"

namespace ZuFieldValue {
namespace {

// The range from tab to carriage return also takes in line feed, vertical tab and form feed. The
// process locale plays no part.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Gives text.size() for an empty or all-space text, so callers check the bound before they index.
std::size_t skipSpace(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  return i;
}

// Reads an optional sign and the digits after it, and clamps to min or max instead of failing. For
// int32, " -12abc" gives -12 and "3000000000" gives 2147483647.
std::int64_t readInteger(std::string_view text, std::int64_t min, std::int64_t max) {
  std::size_t i = skipSpace(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // The magnitude is gathered unsigned and stops at the limit, so it never
  // overflows whatever the number of digits.
  const std::uint64_t limit = negative ? std::uint64_t(0) - static_cast<std::uint64_t>(min)
                                       : static_cast<std::uint64_t>(max);
  std::uint64_t magnitude = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    const std::uint64_t digit = static_cast<std::uint64_t>(text[i] - '0');
    // Tests magnitude * 10 + digit > limit without computing it. With limit 2147483647 and
    // magnitude 214748364, a 7 passes (2147483640 / 10 is 214748364) but an 8 clamps (2147483639 /
    // 10 is 214748363).
    if (magnitude > (limit - digit) / 10) return negative ? min : max;
    magnitude = magnitude * 10 + digit;
  }
  // Negated while unsigned, because the magnitude of the int64 minimum, 2^63, has no positive
  // int64 form.
  return negative ? static_cast<std::int64_t>(std::uint64_t(0) - magnitude) : static_cast<std::int64_t>(magnitude);
}

// Where the decimal number that starts at i ends, or 0 when it has no digit.
std::size_t decimalPrefix(std::string_view text, std::size_t i) {
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) ++digits;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && isDigit(text[i]); ++i) ++digits;
  }
  // Digits on either side of the point count, so "5." and ".5" are numbers while "." and "-" are
  // not.
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t e = i + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    // The exponent belongs to the number only when a digit follows: "2e+5" is taken whole, "2e+"
    // ends after the 2.
    if (e < text.size() && isDigit(text[e])) {
      for (i = e; i < text.size() && isDigit(text[i]); ++i) {
      }
    }
  }
  return i;
}

// Hands out a view, so getters parse or copy it at once, before the attribute changes.
std::string_view wireText(ZuClass& element, std::string_view name) {
  return element.attribute(name)->value();
}

void setWireText(ZuClass& element, std::string_view name, std::optional<std::string> text) {
  element.attribute(name)->setValue(std::move(text));
}

}  // namespace

bool isNull(ZuClass& element, std::string_view name) { return element.attribute(name)->isNull(); }

void reset(ZuClass& element, std::string_view name) { element.attribute(name)->reset(); }

std::string getText(ZuClass& element, std::string_view name) { return std::string(wireText(element, name)); }

void setText(ZuClass& element, std::string_view name, const std::optional<std::string>& value) {
  setWireText(element, name, value);
}

std::int32_t getInt32(ZuClass& element, std::string_view name) {
  return toInt32(wireText(element, name));
}

void setInt32(ZuClass& element, std::string_view name, std::int32_t value) {
  setWireText(element, name, fromInteger(value));
}

std::int64_t getInt64(ZuClass& element, std::string_view name) {
  return toInt64(wireText(element, name));
}

void setInt64(ZuClass& element, std::string_view name, std::int64_t value) {
  setWireText(element, name, fromInteger(value));
}

double getDouble(ZuClass& element, std::string_view name) { return toDouble(wireText(element, name)); }

void setDouble(ZuClass& element, std::string_view name, double value) {
  setWireText(element, name, fromDouble(value));
}

bool getBoolean(ZuClass& element, std::string_view name) {
  return NSString::toBoolean(wireText(element, name));
}

void setBoolean(ZuClass& element, std::string_view name, bool value) {
  setWireText(element, name, value ? "true" : "false");
}

Date getDateTime(ZuClass& element, std::string_view name) {
  return NSString::toDateTime(wireText(element, name));
}

void setDateTime(ZuClass& element, std::string_view name, Date value) {
  setWireText(element, name, value ? std::optional(NSDate::toDateTime(*value)) : std::nullopt);
}

Date getDate(ZuClass& element, std::string_view name) { return NSString::toDate(wireText(element, name)); }

void setDate(ZuClass& element, std::string_view name, Date value) {
  setWireText(element, name, value ? std::optional(NSDate::toDate(*value)) : std::nullopt);
}

std::optional<Bytes> getBinary(ZuClass& element, std::string_view name) {
  return NSString::hexToData(wireText(element, name));
}

void setBinary(ZuClass& element, std::string_view name, const std::optional<Bytes>& value) {
  setWireText(element, name, fromBinary(value));
}

// The cast loses nothing, since readInteger has already clamped to the int32 range.
std::int32_t toInt32(std::string_view text) {
  return static_cast<std::int32_t>(
      readInteger(text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int64_t toInt64(std::string_view text) {
  return readInteger(text, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
}

// decimalPrefix picks the characters first, because strtod alone would also accept "inf", "nan"
// and hexadecimal. "  1.5e3kg" has start 2 and end 7, so "1.5e3" is converted to 1500, while
// "0x10" stops after its first 0.
double toDouble(std::string_view text) {
  const std::size_t start = skipSpace(text);
  const std::size_t end = decimalPrefix(text, start);
  if (end == 0) return 0;
  // strtod in the C locale, whatever the process locale: it rounds
  // correctly and gives infinity or 0 beyond the range of a double.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
  // Copied because strtod needs a closing zero, which a view doesn't promise.
  const std::string number(text.substr(start, end - start));
  return strtod_l(number.c_str(), nullptr, cLocale);
}

std::string fromInteger(std::int64_t value) {
  // The longest int64 text, the minimum, takes 20 characters, so to_chars cannot run out of room.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string fromDouble(double value) {
  // The largest double has 309 integer digits.
  char buffer[330];
  // Fixed notation with six decimals never writes an exponent: 0.1 becomes "0.100000", and
  // 0.0000001 becomes "0.000000". Sign, point and decimals bring the longest text to 317
  // characters.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  return std::string(buffer, result.ptr);
}

// Keeps null apart from empty: only a missing value gives nullopt, while zero bytes still go
// through dataToHex.
std::optional<std::string> fromBinary(const std::optional<Bytes>& value) {
  if (!value) return std::nullopt;
  return NSData::dataToHex(*value);
}

}  // namespace ZuFieldValue
