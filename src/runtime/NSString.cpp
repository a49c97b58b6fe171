#include "runtime/NSString.h"

#include <nettle/md5.h>
#include <sys/random.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cctype>
#include <cstring>
#include <random>

#include "platform/foundation/NSRunLoop.h"
#include "runtime/NSData.h"
#include "runtime/NSDate.h"
#include "runtime/ZuLocalTime.h"

namespace NSString {

namespace {

// Calls `visit` with each code point of the UTF-8 text; a malformed sequence
// counts as U+FFFD.
template <typename Visit>
void forEachCodePoint(std::string_view text, Visit visit) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  for (std::int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT_OR_FFFD(bytes, i, length, c);
    visit(c);
  }
}

// White space and line breaks: the Unicode separators, the ASCII controls
// from tab to carriage return, and the next-line control.
bool isWhitespaceOrNewline(UChar32 c) {
  if ((c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85) return true;
  const auto type = u_charType(c);
  return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

int hexValue(UChar32 c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value of `count` ASCII digits at `position`, or -1.
int digits(std::string_view text, std::size_t position, std::size_t count) {
  int value = 0;
  for (std::size_t i = position; i < position + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// Reads "yyyy/MM/dd" at the start of `text` into `t`.
bool readDate(std::string_view text, ZuLocalTime& t) {
  if (text.size() < 10 || text[4] != '/' || text[7] != '/') return false;
  t.year = digits(text, 0, 4);
  t.month = digits(text, 5, 2);
  t.day = digits(text, 8, 2);
  return t.year >= 0 && t.month >= 0 && t.day >= 0;
}

// Reads "yyyy/MM/dd HH:mm:ss" and, with `withMilliseconds`, ":" and one to
// three digits; the whole text must match.
std::optional<time_point> readDateTime(std::string_view text, bool withMilliseconds) {
  ZuLocalTime t;
  if (!readDate(text, t) || text.size() < 19 || text[10] != ' ' || text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  t.hour = digits(text, 11, 2);
  t.minute = digits(text, 14, 2);
  t.second = digits(text, 17, 2);
  if (withMilliseconds) {
    if (text.size() < 21 || text.size() > 23 || text[19] != ':') return std::nullopt;
    const std::size_t count = text.size() - 20;
    t.millisecond = digits(text, 20, count);
    for (std::size_t i = count; i < 3 && t.millisecond >= 0; ++i) t.millisecond *= 10;
  } else if (text.size() != 19) {
    return std::nullopt;
  }
  if (t.hour < 0 || t.minute < 0 || t.second < 0 || t.millisecond < 0) return std::nullopt;
  return t.toDate();
}

}  // namespace

std::string xmlSimpleEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendXmlSimpleEscaped(out, text);
  return out;
}

void appendXmlSimpleEscaped(std::string& out, std::string_view text) {
  // Replacing every character in one pass gives the same text as the five
  // ordered replacements, since only the ampersand's output holds a special.
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char* entity = nullptr;
    switch (text[i]) {
      case '&': entity = "&amp;"; break;
      case '"': entity = "&quot;"; break;
      case '\'': entity = "&#39;"; break;
      case '>': entity = "&gt;"; break;
      case '<': entity = "&lt;"; break;
      default: continue;
    }
    out.append(text.data() + start, i - start);
    out.append(entity, std::strlen(entity));
    start = i + 1;
  }
  out.append(text.data() + start, text.size() - start);
}

std::optional<time_point> toDateTime(std::string_view text) {
  if (text.size() == 19) return readDateTime(text, false);
  return readDateTime(text.substr(0, 23), true);
}

std::optional<time_point> toDate(std::string_view text) {
  ZuLocalTime t;
  if (text.size() < 10 || !readDate(text.substr(0, 10), t)) return std::nullopt;
  return t.toDate();
}

std::optional<time_point> toTime(std::string_view text) {
  std::string joined = NSDate::toDate(NSRunLoop::mainRunLoop()->wallNow());
  joined += ' ';
  joined += text;
  return toDateTime(joined);
}

bool toBoolean(std::string_view text) {
  auto equalsIgnoringCase = [&](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      if ((text[i] | 0x20) != word[i]) return false;
    }
    return true;
  };
  if (equalsIgnoringCase("true")) return true;
  if (equalsIgnoringCase("false")) return false;

  enum { kSpace, kSign, kZeros, kDone } state = kSpace;
  bool result = false;
  forEachCodePoint(text, [&](UChar32 c) {
    if (state == kDone) return;
    if (state == kSpace && isWhitespaceOrNewline(c)) return;
    if (state == kSpace && (c == '+' || c == '-')) {
      state = kSign;
      return;
    }
    if (c == '0') {
      state = kZeros;
      return;
    }
    result = c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
    state = kDone;
  });
  return result;
}

std::optional<Bytes> hexToData(std::string_view text) {
  if (text.empty()) return std::nullopt;
  Bytes data;
  data.reserve(text.size() / 2);
  UChar32 first = -1;  // the first character of the pair being read, or none
  forEachCodePoint(text, [&](UChar32 c) {
    if (isWhitespaceOrNewline(c)) return;
    if (first < 0) {
      first = c;
      return;
    }
    const int high = hexValue(first);
    const int low = hexValue(c);
    if (high >= 0) data.push_back(static_cast<std::uint8_t>(low >= 0 ? high * 16 + low : high));
    first = -1;
  });
  return data;
}

std::string toHexString(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(text.size() * 2);
  auto appendUnit = [&](std::uint16_t unit) {
    if (unit > 0xFFF) hex.push_back(kDigits[unit >> 12]);
    if (unit > 0xFF) hex.push_back(kDigits[(unit >> 8) & 0xF]);
    hex.push_back(kDigits[(unit >> 4) & 0xF]);
    hex.push_back(kDigits[unit & 0xF]);
  };
  forEachCodePoint(text, [&](UChar32 c) {
    if (c > 0xFFFF) {
      appendUnit(static_cast<std::uint16_t>(U16_LEAD(c)));
      appendUnit(static_cast<std::uint16_t>(U16_TRAIL(c)));
    } else {
      appendUnit(static_cast<std::uint16_t>(c));
    }
  });
  return hex;
}

std::string createGUID() {
  Bytes bytes(16);
  if (getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
    std::random_device device;
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(device());
  }
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  const std::string hex = *NSData::dataToHex(bytes);
  return hex.substr(0, 8) + '-' + hex.substr(8, 4) + '-' + hex.substr(12, 4) + '-' + hex.substr(16, 4) + '-' +
         hex.substr(20);
}

std::optional<std::string> calculateMD5Hash(std::string_view text) {
  if (text.empty()) return std::nullopt;
  text = text.substr(0, text.find('\0'));
  md5_ctx context;
  md5_init(&context);
  md5_update(&context, text.size(), reinterpret_cast<const std::uint8_t*>(text.data()));
  Bytes digest(MD5_DIGEST_SIZE);
  md5_digest(&context, digest.size(), digest.data());
  std::string hex = *NSData::dataToHex(digest);
  for (char& c : hex) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return hex;
}

}  // namespace NSString
