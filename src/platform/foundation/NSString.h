#pragma once
// The platform text type's own readings, as free functions over UTF-8 texts:
// what counts as white space and how a text reads as a boolean. Settings,
// user defaults and wire values all read booleans this way.
//
//   NSString::boolValue("  +007")   // true
//   NSString::boolValue("no")       // false

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace NSString {

// White space and line breaks: the Unicode space, line and paragraph
// separators, the ASCII controls from tab to carriage return, and the
// next-line control U+0085.
bool isWhitespaceOrNewline(char32_t c);

// True when, after leading white space, an optional "+" or "-" and leading
// zeros, the text goes on with Y, y, T, t or a digit 1 to 9; false otherwise,
// for an empty text too.
bool boolValue(std::string_view text);

// After leading white space, an optional "+" or "-" and the decimal digits up
// to the first other character, clamped to the 32-bit range; 0 without digits.
std::int32_t intValue(std::string_view text);

// After leading white space, a decimal number with "." as the decimal point
// and an optional exponent, up to the first other character; 0 when nothing
// reads as a number or it does not fit a double.
float floatValue(std::string_view text);
// The same number at full precision.
double doubleValue(std::string_view text);

// The text with every "%XX" escape decoded; none when an escape is broken
// or the result is no UTF-8.
std::optional<std::string> stringByRemovingPercentEncoding(std::string_view text);
// Every byte but ASCII letters, digits and those of `kept` as "%XX"
// ("-._~" keeps the unreserved marks: a query value).
std::string percentEncodedExcept(std::string_view text, std::string_view kept);

}  // namespace NSString
