/*
 * Turns UTF-8 texts into dates, booleans, bytes, digests and escaped or cleaned texts, and answers
 * questions about them. Work that depends on character classes goes through forEachCodePoint(),
 * often by way of filter(), so a multi-byte character is kept or dropped whole. Functions that
 * look only for ASCII marks scan bytes instead, which works because no byte of a multi-byte UTF-8
 * character lies in the ASCII range. Slash-separated dates run from toTime() through toDateTime()
 * to readDateTime(), while the Dutch display formats go to NSDate. The code holds no mutable state
 * of its own, but toTime() reads the main run loop's clock.
 */
#include "runtime/NSString.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSString.h"
#include "platform/foundation/ZuMD5.h"
#include "platform/foundation/ZuUTF8.h"
#include "runtime/internal/ZuXmlEscape.h"
#include "platform/foundation/ZuUUID.h"
#include "runtime/NSDate.h"
#include "runtime/ZuDateFormatter.h"
#include "runtime/ZuLocalTime.h"

namespace NSString {

namespace {

// Calls `visit` with each code point of the UTF-8 text and its bytes; a
// malformed part counts as U+FFFD.
template <typename Visit>
void forEachCodePoint(std::string_view text, Visit visit) {
  // The step is the decoded length, so the loop ends only if decode() reports at least one byte
  // even for a malformed part.
  for (std::size_t i = 0; i < text.size();) {
    const ZuUTF8::CodePoint c = ZuUTF8::decode(text, i);
    visit(static_cast<UChar32>(c.value), text.substr(i, c.length));
    i += c.length;
  }
}

// The characters of the text for which `keep` holds, in order.
template <typename Keep>
std::string filter(std::string_view text, Keep keep) {
  std::string out;
  // The result is a subset of the input bytes, so this one reservation is enough.
  out.reserve(text.size());
  forEachCodePoint(text, [&](UChar32 c, std::string_view bytes) {
    // Copies the original bytes, not a re-encoded code point, so a malformed part that passes
    // `keep` stays as it was.
    if (keep(c)) out += bytes;
  });
  return out;
}

// Covers the decimal digits of every script, such as the Arabic-Indic ones, where
// isAsciiLetterOrDigit() accepts only 0-9.
bool isDecimalDigit(UChar32 c) { return u_charType(c) == U_DECIMAL_DIGIT_NUMBER; }

bool isAsciiLetterOrDigit(UChar32 c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Gives 0 to 15, or -1 for any other character; "b" gives 98 - 97 + 10 = 11.
int hexValue(UChar32 c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value of `count` ASCII digits at `position`, or -1.
int digits(std::string_view text, std::size_t position, std::size_t count) {
  // There is no bounds check here: callers make sure that position + count lies within the text.
  // With at most four digits the value cannot overflow.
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
  // Each field is -1 when one of its characters is no digit, so `t` may be partly filled when the
  // result is false. Only digits are checked here, not the ranges of month and day.
  t.year = digits(text, 0, 4);
  t.month = digits(text, 5, 2);
  t.day = digits(text, 8, 2);
  return t.year >= 0 && t.month >= 0 && t.day >= 0;
}

// Reads "yyyy/MM/dd HH:mm:ss" and, with `withMilliseconds`, ":" and one to
// three digits; the whole text must match.
std::optional<time_point> readDateTime(std::string_view text, bool withMilliseconds) {
  ZuLocalTime t;
  // The order matters: readDate() and the length test come before the indexed reads, which need 19
  // characters.
  if (!readDate(text, t) || text.size() < 19 || text[10] != ' ' || text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  t.hour = digits(text, 11, 2);
  t.minute = digits(text, 14, 2);
  t.second = digits(text, 17, 2);
  if (withMilliseconds) {
    if (text.size() < 21 || text.size() > 23 || text[19] != ':') return std::nullopt;
    // The length test above leaves one to three digits here, counted from position 20.
    const std::size_t count = text.size() - 20;
    t.millisecond = digits(text, 20, count);
    // Scales a short fraction to milliseconds: "5" has count 1 and is multiplied twice to 500,
    // "42" once to 420. A failed read stays -1 for the test below.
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
  // `text` must not point into `out`, since the resize may move the buffer.
  const std::size_t start = out.size();
  const std::size_t size = xmlSimpleEscapedSize(text);
  // The writer stores whole words and may run past the escaped form, so the slack is added first
  // and cut off afterwards. For "a&b" the escaped size is 7: the text grows by 15 bytes, then
  // shrinks to 7 more than before.
  out.resize(start + size + kXmlEscapeSlack);
  // The last argument is the number of bytes that escaping adds, 7 - 3 = 4 for "a&b".
  ZuXmlEscape::writeEscaped(out.data() + start, text, size - text.size());
  out.resize(start + size);
}

// Callers size their buffers by the public constant, so it must equal the slack the writer really
// uses.
static_assert(kXmlEscapeSlack == ZuXmlEscape::kSlack);

std::size_t xmlSimpleEscapedSize(std::string_view text) { return ZuXmlEscape::escapedSize(text); }

char* writeXmlSimpleEscaped(char* to, std::string_view text) {
  return ZuXmlEscape::writeEscaped(to, text, ZuXmlEscape::escapedSize(text) - text.size());
}

std::optional<time_point> toDateTime(std::string_view text) {
  // Exactly 19 characters means no milliseconds. Any other length takes the other form, so 20
  // characters give null and whatever follows the 23rd is ignored.
  if (text.size() == 19) return readDateTime(text, false);
  return readDateTime(text.substr(0, 23), true);
}

std::optional<time_point> toDate(std::string_view text) {
  ZuLocalTime t;
  if (text.size() < 10 || !readDate(text.substr(0, 10), t)) return std::nullopt;
  return t.toDate();
}

std::optional<time_point> toTime(std::string_view text) {
  // Puts today's date before the time, so "10:20:30" becomes a text of 10 + 1 + 8 = 19 characters
  // and toDateTime() picks the form without milliseconds.
  std::string joined = NSDate::toDate(NSRunLoop::mainRunLoop()->wallNow());
  joined += ' ';
  joined += text;
  return toDateTime(joined);
}

bool toBoolean(std::string_view text) {
  auto equalsIgnoringCase = [&](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      // Setting bit 0x20 lower-cases an ASCII letter: "T" is 0x54 and becomes 0x74, "t". This
      // compares correctly only because the words passed in consist of lower-case letters.
      if ((text[i] | 0x20) != word[i]) return false;
    }
    return true;
  };
  if (equalsIgnoringCase("true")) return true;
  if (equalsIgnoringCase("false")) return false;
  return boolValue(text);
}

std::optional<Bytes> hexToData(std::string_view text) {
  // Only the empty text gives null; a text of nothing but white space gives an empty list of
  // bytes.
  if (text.empty()) return std::nullopt;
  Bytes data;
  data.reserve(text.size() / 2);
  UChar32 first = -1;  // the first character of the pair being read, or none
  forEachCodePoint(text, [&](UChar32 c, std::string_view) {
    if (isWhitespaceOrNewline(c)) return;
    // White space never reaches this point, so a pair may be split by blanks or line breaks. A
    // first character still waiting at the end is never written.
    if (first < 0) {
      first = c;
      return;
    }
    const int high = hexValue(first);
    const int low = hexValue(c);
    // "4g" gives 4, while "g4" gives nothing and still uses up both characters. "ab" gives 10 * 16
    // + 11 = 171.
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
    // Two digits are the minimum and larger units get as many as they need: U+00E9 gives "e9",
    // U+20AC gives "20ac". The output therefore cannot always be split back into units.
    if (unit > 0xFFF) hex.push_back(kDigits[unit >> 12]);
    if (unit > 0xFF) hex.push_back(kDigits[(unit >> 8) & 0xF]);
    hex.push_back(kDigits[(unit >> 4) & 0xF]);
    hex.push_back(kDigits[unit & 0xF]);
  };
  forEachCodePoint(text, [&](UChar32 c, std::string_view) {
    // A code point above U+FFFF is two UTF-16 units, so U+1F600 gives "d83d" and then "de00".
    if (c > 0xFFFF) {
      appendUnit(static_cast<std::uint16_t>(U16_LEAD(c)));
      appendUnit(static_cast<std::uint16_t>(U16_TRAIL(c)));
    } else {
      appendUnit(static_cast<std::uint16_t>(c));
    }
  });
  return hex;
}

std::string createGUID() { return ZuUUID::randomString(); }

std::optional<std::string> calculateMD5Hash(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // Without a zero byte find() gives npos and substr() keeps the whole text. A text that starts
  // with one gives the digest of no bytes, not null.
  text = text.substr(0, text.find('\0'));
  return ZuMD5::hexDigest({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

std::optional<time_point> toDateFromHourAndMinutes(std::string_view text) {
  return NSDate::dateFromStringDateFormat(text, ZuDateFormatter::kHourAndMinutes);
}

std::optional<time_point> toDateFromDutchDate(std::string_view text) {
  return NSDate::dateFromStringDateFormat(text, ZuDateFormatter::kDutchDate);
}

std::optional<time_point> toDateTimeFromDutchDateTime(std::string_view text) {
  return NSDate::dateFromStringDateFormat(text, ZuDateFormatter::kDutchDateTime);
}

std::optional<time_point> toDateTimeFromDutchDateTimeWithSeconds(std::string_view text) {
  return NSDate::dateFromStringDateFormat(text, ZuDateFormatter::kDutchDateTimeWithSeconds);
}

std::optional<time_point> toDateTimeFromDutchDateTimeWithFullMonth(std::string_view text) {
  return NSDate::dateFromStringDateFormat(text, ZuDateFormatter::kDutchDateTimeWithFullMonth);
}

std::vector<std::string_view> componentsSeparatedByCharacter(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  // The rest after the last separator is always added, even when empty: "a," gives "a" and "", and
  // the empty text gives one empty piece.
  pieces.push_back(text.substr(start));
  return pieces;
}

std::string stringByStrippingBrackets(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c != '{' && c != '}') out += c;
  }
  return out;
}

std::string stringByStrippingHTML(std::string_view text) {
  // Removing the leftmost tag never makes a new tag before it, so one pass
  // from the left removes what repeated leftmost removals would.
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find('<', i);
    if (open == std::string_view::npos) break;
    const std::size_t close = text.find('>', open + 1);
    // With no ">" left no later "<" can be closed either, so the rest is copied as it stands
    // below.
    if (close == std::string_view::npos) break;
    if (close == open + 1) {
      out.append(text.substr(i, close + 1 - i));  // "<>" is no tag
    } else {
      // Keeps what precedes the tag and drops the tag: "a<b>c" adds "a", continues at "c" and ends
      // as "ac".
      out.append(text.substr(i, open - i));
    }
    i = close + 1;
  }
  // After a break `i` still marks the start of the uncopied part, so an unclosed "<" and the text
  // before it are kept.
  out.append(text.substr(std::min(i, text.size())));
  return out;
}

std::string stringByStrippingSymbolsAndDiacriticalMarks(std::string_view text) {
  // Decomposing puts every diacritical mark after its base letter, where the
  // filter drops it with everything else that is not ASCII.
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  if (U_FAILURE(status)) return {};
  const icu::UnicodeString decomposed = nfd->normalize(
      icu::UnicodeString::fromUTF8({text.data(), static_cast<std::int32_t>(text.size())}), status);
  std::string utf8;
  decomposed.toUTF8String(utf8);
  // "é" decomposes into "e" and U+0301, and only the "e" passes. A letter without a decomposition,
  // such as "ø", is dropped entirely.
  return filter(utf8, [](UChar32 c) { return isAsciiLetterOrDigit(c) || c == ' '; });
}

std::string stringByRemovingAllWhitespacesAndNewLine(std::string_view text) {
  return filter(text, [](UChar32 c) { return !isWhitespaceOrNewline(c); });
}

std::string stringByRemovingAllNumbers(std::string_view text) {
  return filter(text, [](UChar32 c) { return !isDecimalDigit(c); });
}

std::string stringByRemovingAllExeptNumbers(std::string_view text) { return filter(text, isDecimalDigit); }

std::string stringByRemovingAllExeptPhoneSymbols(std::string_view text) {
  return stringByRemovingAllExeptSymbols(text, "-1234567890");
}

std::string stringByRemovingAllExeptSymbols(std::string_view text, std::string_view symbols) {
  // The symbols are decoded as well, so a multi-byte symbol matches as one character and not by
  // its single bytes.
  std::vector<UChar32> allowed;
  forEachCodePoint(symbols, [&](UChar32 c, std::string_view) { allowed.push_back(c); });
  return filter(text, [&](UChar32 c) { return std::find(allowed.begin(), allowed.end(), c) != allowed.end(); });
}

std::string stringByCapitalizingFirstLetter(std::string_view text) {
  std::string out;
  bool first = true;
  forEachCodePoint(text, [&](UChar32 c, std::string_view bytes) {
    if (!first) {
      out += bytes;
      return;
    }
    first = false;
    // Upper-cases a whole string because one character may become several: "ß" gives "SS". The
    // root locale keeps "i" to "I" whatever the device's language.
    icu::UnicodeString(c).toUpper(icu::Locale::getRoot()).toUTF8String(out);
  });
  return out;
}

std::string lowercaseString(std::string_view text) {
  std::string out;
  icu::UnicodeString::fromUTF8({text.data(), static_cast<std::int32_t>(text.size())})
      .toLower(icu::Locale::getRoot())
      .toUTF8String(out);
  return out;
}

std::string urlEncode(std::string_view text) {
  // RFC 2396: unreserved (letters, digits, marks) and reserved characters,
  // and "#", which separates a fragment.
  return percentEncodedExcept(text, "-_.!~*'();/?:@&=+$,#");
}

std::string percentEncodedQueryValue(std::string_view text) { return percentEncodedExcept(text, "-._~"); }

bool isEmptyString(std::string_view text) {
  // Starts true, so the empty text counts as empty; one other character makes it false for good.
  bool empty = true;
  forEachCodePoint(text, [&](UChar32 c, std::string_view) { empty = empty && isWhitespaceOrNewline(c); });
  return empty;
}

bool containsString(std::string_view text, std::string_view other) {
  // find() reports an empty `other` at position 0, so that case is excluded first.
  return !other.empty() && text.find(other) != std::string_view::npos;
}

bool containsHtmlTags(std::string_view text) {
  static constexpr std::string_view kClosingTags[] = {
      "</p>",  "</b>",  "</strong>", "</html>", "</body>", "</italic>", "</i>", "</u>", "</underline>", "</h1>",
      "</h2>", "</h3>", "</h4>",     "</h5>",   "</h6>",   "</img>",    "</ul>", "</li>", "</span>"};
  // The search is literal: "</P>", "</p >" or an opening tag alone does not count.
  return std::any_of(std::begin(kClosingTags), std::end(kClosingTags),
                     [&](std::string_view tag) { return text.find(tag) != std::string_view::npos; });
}

bool isValidEMailAddress(std::string_view text) {
  auto allOf = [](std::string_view part, std::string_view extra) {
    return !part.empty() && std::all_of(part.begin(), part.end(), [&](char c) {
      return isAsciiLetterOrDigit(static_cast<unsigned char>(c)) || extra.find(c) != std::string_view::npos;
    });
  };
  // Neither side allows "@", so the address has exactly one.
  const std::size_t at = text.find('@');
  if (at == std::string_view::npos || !allOf(text.substr(0, at), "._%+-")) return false;
  const std::string_view domain = text.substr(at + 1);
  // The domain ends in "." and two to four letters after at least one
  // character of the host set, which itself allows letters and dots.
  for (std::size_t letters = 2; letters <= 4 && letters + 2 <= domain.size(); ++letters) {
    const std::string_view top = domain.substr(domain.size() - letters);
    const bool lettersOnly = std::all_of(top.begin(), top.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    if (lettersOnly && domain[domain.size() - letters - 1] == '.' &&
        allOf(domain.substr(0, domain.size() - letters - 1), ".-")) {
      return true;
    }
  }
  return false;
}

// The length counts UTF-8 bytes, not characters, so "é" gives 2.
NSRange range(std::string_view text) { return {0, text.size()}; }

std::optional<std::string> stringWithObject(const std::optional<ZuValue>& object) {
  // An absent value and a present null marker are separate cases with the same result; the first
  // test must precede the access to the value.
  if (!object || object->isNull()) return std::nullopt;
  std::string description = object->description();
  if (description.empty()) return std::nullopt;
  return description;
}

std::optional<std::string> stringWithObjectReturnNil(const std::optional<ZuValue>& object) {
  return stringWithObject(object);
}

std::string stringWithObjectReturnEmpty(const std::optional<ZuValue>& object) {
  if (!object || object->isNull()) return {};
  return object->description();
}

}  // namespace NSString
