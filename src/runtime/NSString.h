#pragma once
// Additions to the platform's text type: free functions over UTF-8 texts.
//
// None of them raises: a text that does not parse gives null. Date texts are
// wall-clock readings in the device's time zone (see NSDate.h).
//
//   NSString::toDateTime("2024/01/05 10:20:30:042")   // that moment
//   NSString::toBoolean("Yes")                        // true
//   NSString::hexToData("00 ab\nFF")                  // {0x00, 0xAB, 0xFF}
//   NSString::createGUID()      // "3F2504E0-4F89-41D3-9A0C-0305E82C3301"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Bytes.h"

namespace NSString {

using time_point = std::chrono::system_clock::time_point;

// A new text in which "&", the double quote, "'", ">" and "<" are replaced by
// "&amp;", "&quot;", "&#39;", "&gt;" and "&lt;". The ampersand goes first, so
// inserted entities are not escaped again; nothing else changes.
std::string xmlSimpleEscape(std::string_view text);

// Appends the escaped form of `text` to `out` without a temporary text.
void appendXmlSimpleEscaped(std::string& out, std::string_view text);

// Reads "yyyy/MM/dd HH:mm:ss:SSS" from the first 23 characters, or
// "yyyy/MM/dd HH:mm:ss" when the text has exactly 19; null when they do not
// match. One or two millisecond digits are tenths or hundredths.
std::optional<time_point> toDateTime(std::string_view text);

// Local midnight of the day "yyyy/MM/dd" in the first 10 characters, or null.
std::optional<time_point> toDate(std::string_view text);

// Today (on the main run loop's wall clock) at the time "HH:mm:ss:SSS" or
// "HH:mm:ss", or null. Only valid while a main run loop is installed.
std::optional<time_point> toTime(std::string_view text);

// "true" and "false" in any case; otherwise true when, after white space, a
// sign and leading zeros, the text goes on with Y, y, T, t or a digit 1-9.
bool toBoolean(std::string_view text);

// The bytes of the hexadecimal pairs of the text, white space ignored: a pair
// that starts with no hexadecimal digit is skipped, a pair whose second
// character is no digit gives the first digit's value, a last lone character
// is dropped. Null for the empty text.
std::optional<Bytes> hexToData(std::string_view text);

// Each UTF-16 code unit of the text as "%02x", without separators.
std::string toHexString(std::string_view text);

// A new random version-4 UUID: 36 characters, upper case, with hyphens.
std::string createGUID();

// The MD5 digest of the text (up to a first zero byte) as 32 lower-case
// hexadecimal digits; null for the empty text.
std::optional<std::string> calculateMD5Hash(std::string_view text);

}  // namespace NSString
