/*
 * Reads numbers and truth values from the start of a UTF-8 text, and converts to and from percent
 * encoding. The number readers share one pattern: skip white space, take one optional sign, read
 * as far as the text fits and ignore the rest, answering zero when no number starts there.
 * floatValue() narrows what doubleValue() read. The percent functions work on bytes, so a
 * character of several bytes becomes several escapes.
 */
#include "platform/foundation/NSString.h"

#include <charconv>
#include <limits>

#include "platform/foundation/ZuUTF8.h"

namespace NSString {

namespace {

// The index of the first character of `text` that is no white space.
std::size_t skipWhitespace(std::string_view text) {
  // A byte offset, advanced by whole characters: U+3000, for one, takes three bytes.
  std::size_t i = 0;
  while (i < text.size()) {
    const ZuUTF8::CodePoint c = ZuUTF8::decode(text, i);
    if (!isWhitespaceOrNewline(c.value)) break;
    i += c.length;
  }
  return i;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool isWhitespaceOrNewline(char32_t c) {
  // The space separators of Unicode (general category Zs), then the line and
  // paragraph separators (Zl, Zp).
  if ((c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680) return true;
  if (c >= 0x2000 && c <= 0x200A) return true;
  return c == 0x202F || c == 0x205F || c == 0x3000 || c == 0x2028 || c == 0x2029;
}

// Skips one sign and any leading zeros, then judges a single character: "-0012" comes to '1' and
// is true, "000" runs out and is false.
bool boolValue(std::string_view text) {
  std::size_t i = skipWhitespace(text);
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && text[i] == '0') ++i;
  if (i == text.size()) return false;
  const char c = text[i];
  return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

std::int32_t intValue(std::string_view text) {
  std::size_t i = skipWhitespace(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t value = 0;
  // The magnitude of the smallest value, 2147483648. Digits are added only below it, so the sum
  // stays under 21474836480 and cannot overflow 64 bits; "99999999999" ends as 2147483647.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    // Past the range the value stays at its limit.
    if (value < kLimit) value = value * 10 + (text[i] - '0');
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

float floatValue(std::string_view text) {
  double value = doubleValue(text);
  // Converting a double beyond the range of float is undefined, so 1e39 is turned into infinity by
  // hand.
  if (value > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
  if (value < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

double doubleValue(std::string_view text) {
  std::size_t i = skipWhitespace(text);
  bool negative = false;
  // The sign is taken here because std::from_chars accepts no leading plus.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Only digits and a point start a number (no "inf" or "nan").
  if (i == text.size() || !(isDigit(text[i]) || (text[i] == '.' && i + 1 < text.size() && isDigit(text[i + 1])))) {
    return 0;
  }
  double value = 0;
  // Stops at the first character that does not fit, so "3.5kg" gives 3.5.
  auto result = std::from_chars(text.data() + i, text.data() + text.size(), value, std::chars_format::general);
  if (result.ec != std::errc()) return 0;
  return negative ? -value : value;
}

}  // namespace NSString

std::optional<std::string> NSString::stringByRemovingPercentEncoding(std::string_view text) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    // An escape needs two more characters: "%4" is refused, "%41" gives "A".
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hex(text[i + 1]);
    const int low = hex(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    decoded += static_cast<char>(high * 16 + low);
    i += 2;
  }
  // Tested on the whole result, since one character may span several escapes: "%C3%A9" is valid,
  // "%FF" is not.
  if (!ZuUTF8::isValid(decoded)) return std::nullopt;
  return decoded;
}

std::string NSString::percentEncodedExcept(std::string_view text, std::string_view kept) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Setting bit 0x20 folds capitals onto small letters. Bytes from 0x80 up stay above 'z' and
    // are escaped unless kept.
    const bool letterOrDigit = (byte >= '0' && byte <= '9') || ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z');
    if (letterOrDigit || kept.find(c) != std::string_view::npos) {
      out += c;
    } else {
      out += '%';
      // The high half comes first: a space, 0x20, becomes "%20".
      out += kDigits[byte >> 4];
      out += kDigits[byte & 0x0F];
    }
  }
  return out;
}
