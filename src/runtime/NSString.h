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
//   NSString::stringByStrippingBrackets("{3F25...3301}")   // "3F25...3301"
//
// White space, line breaks and decimal digits are those of the Unicode
// character classes, not only ASCII. The platform's own readings (white
// space, boolValue) are in platform/foundation/NSString.h.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/NSRange.h"
#include "platform/foundation/ZuValue.h"

namespace NSString {

using time_point = std::chrono::system_clock::time_point;

// A new text in which "&", the double quote, "'", ">" and "<" are replaced by
// "&amp;", "&quot;", "&#39;", "&gt;" and "&lt;". The ampersand goes first, so
// inserted entities are not escaped again; nothing else changes.
std::string xmlSimpleEscape(std::string_view text);

// Appends the escaped form of `text` to `out` without a temporary text.
void appendXmlSimpleEscaped(std::string& out, std::string_view text);

// The length of the escaped form of `text`.
std::size_t xmlSimpleEscapedSize(std::string_view text);

// Writes the escaped form of `text` at `to`, which must have room for
// xmlSimpleEscapedSize(text) + kXmlEscapeSlack bytes, and returns the end of
// the escaped form. It stores whole words, so the bytes of the slack may be
// overwritten.
inline constexpr std::size_t kXmlEscapeSlack = 8;
char* writeXmlSimpleEscaped(char* to, std::string_view text);

// Reads "yyyy/MM/dd HH:mm:ss:SSS" from the first 23 characters, or
// "yyyy/MM/dd HH:mm:ss" when the text has exactly 19; null when they do not
// match. One or two millisecond digits are tenths or hundredths.
std::optional<time_point> toDateTime(std::string_view text);

// Local midnight of the day "yyyy/MM/dd" in the first 10 characters, or null.
std::optional<time_point> toDate(std::string_view text);

// Today (on the main run loop's wall clock) at the time "HH:mm:ss:SSS" or
// "HH:mm:ss", or null. Only valid while a main run loop is installed.
std::optional<time_point> toTime(std::string_view text);

// "true" and "false" in any case; otherwise as boolValue reads the text.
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

// Display texts read back in the device's zone and locale (see NSDate.h);
// null when the whole text does not match. Hour and minute texts read as
// that time on 1970/01/01.
std::optional<time_point> toDateFromHourAndMinutes(std::string_view text);           // 09:05
std::optional<time_point> toDateFromDutchDate(std::string_view text);                // 05-01-2024
std::optional<time_point> toDateTimeFromDutchDateTime(std::string_view text);        // 05-01-2024 09:05
std::optional<time_point> toDateTimeFromDutchDateTimeWithSeconds(std::string_view text);
std::optional<time_point> toDateTimeFromDutchDateTimeWithFullMonth(std::string_view text);

// The pieces between each `separator`, empty ones included: one piece (the
// whole text) when there is none. The pieces point into `text`.
std::vector<std::string_view> componentsSeparatedByCharacter(std::string_view text, char separator);

// Cleaning; each returns a new text.
std::string stringByStrippingBrackets(std::string_view text);  // without "{" and "}"
// Without every run from a "<" to the next ">" that encloses at least one
// character; a lone "<" or ">" and "<>" stay.
std::string stringByStrippingHTML(std::string_view text);
// Letters lose their diacritical marks; then only ASCII letters, digits and
// blanks stay.
std::string stringByStrippingSymbolsAndDiacriticalMarks(std::string_view text);
std::string stringByRemovingAllWhitespacesAndNewLine(std::string_view text);
std::string stringByRemovingAllNumbers(std::string_view text);
std::string stringByRemovingAllExeptNumbers(std::string_view text);
std::string stringByRemovingAllExeptPhoneSymbols(std::string_view text);  // keeps "-" and 0-9
// Only the characters that occur in `symbols`, in order.
std::string stringByRemovingAllExeptSymbols(std::string_view text, std::string_view symbols);
// The first character upper-cased (it may become more than one); the rest
// unchanged.
std::string stringByCapitalizingFirstLetter(std::string_view text);
// Every letter lower-cased by the Unicode rules, without regard to the
// device's language ("ÉTÉ" gives "été"); a malformed part becomes U+FFFD.
std::string lowercaseString(std::string_view text);
// The UTF-8 bytes of every character that RFC 2396 does not allow in a URL,
// and of "|", as "%XX". Reserved characters such as "/", "?", "&", "=" and "+"
// stay, so a value holding them is not safe as one query value.
std::string urlEncode(std::string_view text);
// The UTF-8 bytes of every character but the unreserved ones (letters,
// digits, "-", ".", "_", "~") as "%XX": safe as one value of a query, where
// "&", "=", "+", "#" and "/" would otherwise change what the address says.
std::string percentEncodedQueryValue(std::string_view text);

// Tests.
bool isEmptyString(std::string_view text);  // only white space and line breaks
// Whether `other` occurs in the text; the empty text occurs nowhere.
bool containsString(std::string_view text, std::string_view other);
// Whether the text holds a closing tag of paragraphs, emphasis, headings,
// images, lists, spans or documents ("</p>", "</b>", ...).
bool containsHtmlTags(std::string_view text);
// The whole text matches "[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,4}".
bool isValidEMailAddress(std::string_view text);
NSRange range(std::string_view text);  // from 0 over the whole text

// Values as texts: null (or the empty text) for an absent value or the null
// marker, else the value's description; stringWithObject also gives null
// for an empty description.
std::optional<std::string> stringWithObject(const std::optional<ZuValue>& object);
std::optional<std::string> stringWithObjectReturnNil(const std::optional<ZuValue>& object);
std::string stringWithObjectReturnEmpty(const std::optional<ZuValue>& object);

}  // namespace NSString
