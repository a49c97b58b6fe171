#include "platform/uikit/internal/ZuAddressDetector.h"

#include <span>
#include <string_view>

#include "platform/foundation/NSString.h"

namespace {

constexpr std::size_t kNone = std::string::npos;
constexpr std::size_t kMostStreetWords = 4;
constexpr std::size_t kMostHouseNumberDigits = 5;
constexpr std::size_t kMostCityWords = 3;
constexpr std::size_t kMostSpacesBeforePostalCode = 3;

// How street names end when street and word are written as one
// ("Kalverstraat"); written apart, the word comes after a name ("Berliner
// Straße"). Lower case.
constexpr std::string_view kStreetEndings[] = {"straat", "laan",   "weg",    "plein",   "gracht",
                                               "kade",   "dijk",   "singel", "steeg",   "dreef",
                                               "straße", "strasse", "gasse", "allee",   "platz"};
// Street words after the name where the house number comes first.
constexpr std::string_view kStreetWordsAfterNumber[] = {"street", "st",   "road",      "rd",     "avenue",
                                                        "ave",    "lane", "drive",     "boulevard", "blvd",
                                                        "terrace", "crescent"};

bool isFigure(char c) { return c >= '0' && c <= '9'; }
bool isAsciiLetter(char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
// Bytes of characters past ASCII count as letters.
bool isLetter(char c) { return isAsciiLetter(c) || static_cast<unsigned char>(c) >= 0x80; }
// A lead byte past ASCII may be a capital: its case is not told.
bool isCapitalised(const std::string& text, std::size_t at) {
  return at < text.size() && ((text[at] >= 'A' && text[at] <= 'Z') || static_cast<unsigned char>(text[at]) >= 0xC0);
}
bool isSpaceAt(const std::string& text, std::size_t at) { return at < text.size() && text[at] == ' '; }

// The end of the word at `at`: letters, with "-" or "'" between letters.
std::size_t wordEnd(const std::string& text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size()) {
    const bool joiner = (text[end] == '-' || text[end] == '\'') && end > at && end + 1 < text.size() &&
                        isLetter(text[end + 1]);
    if (!isLetter(text[end]) && !joiner) break;
    ++end;
  }
  return end;
}

std::string lowered(std::string_view word) {
  std::string lower(word);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool isOneOf(const std::string& lower, std::span<const std::string_view> words) {
  for (const auto word : words) {
    if (lower == word) return true;
  }
  return false;
}

bool endsAsAStreet(const std::string& lower) {
  for (const auto ending : kStreetEndings) {
    if (lower.size() > ending.size() && lower.ends_with(ending)) return true;
  }
  return false;
}

// Whether a number or name may end at `end`: the text ends, a space or a
// mark follows, not a figure that goes on ("12.5", "12:30", "12/3").
bool endsToken(const std::string& text, std::size_t end) {
  if (end >= text.size()) return true;
  const char c = text[end];
  if (c == '.' || c == ':') return end + 1 >= text.size() || !isFigure(text[end + 1]);
  return c == ' ' || c == '\n' || c == '\r' || c == '\t' || std::string_view(",;!?)\"'").find(c) != std::string_view::npos;
}

// A house number at `at`: 1 to 5 digits, the first not 0, maybe with a letter
// ("12a") or a second number or letter after "-" ("12-14", "12-B"); its end.
std::size_t houseNumberEnd(const std::string& text, std::size_t at) {
  if (at >= text.size() || !isFigure(text[at]) || text[at] == '0') return kNone;
  std::size_t end = at;
  while (end < text.size() && isFigure(text[end])) ++end;
  if (end - at > kMostHouseNumberDigits) return kNone;
  if (end < text.size() && isAsciiLetter(text[end])) {
    ++end;
  } else if (end + 1 < text.size() && text[end] == '-' && isAsciiLetter(text[end + 1])) {
    end += 2;
  } else if (end + 1 < text.size() && text[end] == '-' && isFigure(text[end + 1])) {
    const std::size_t second = ++end;
    while (end < text.size() && isFigure(text[end])) ++end;
    if (end - second > kMostHouseNumberDigits) return kNone;
  }
  return endsToken(text, end) ? end : kNone;
}

// The end of a postal code and a city after a house number that ends at
// `at` ("1017 CB Amsterdam", "10115 Berlin", after a comma or a line break);
// `at` itself when none follows.
std::size_t postalCodeAndCityEnd(const std::string& text, std::size_t at) {
  bool separated = at < text.size() && text[at] == ',';
  std::size_t code = separated ? at + 1 : at;
  const std::size_t spaces = code;
  while (code < text.size() && code - spaces < kMostSpacesBeforePostalCode &&
         (text[code] == ' ' || text[code] == '\n' || text[code] == '\r')) {
    separated = separated || text[code] != ' ';
    ++code;
  }
  if (!separated || code >= text.size() || !isFigure(text[code]) || text[code] == '0') return at;
  std::size_t end = code;
  while (end < text.size() && isFigure(text[end])) ++end;
  auto capitals = [&text](std::size_t from) {
    return from + 1 < text.size() && text[from] >= 'A' && text[from] <= 'Z' && text[from + 1] >= 'A' &&
           text[from + 1] <= 'Z' && !isLetter(from + 2 < text.size() ? text[from + 2] : ' ');
  };
  if (end - code == 4 && isSpaceAt(text, end) && capitals(end + 1)) {
    end += 3;
  } else if (end - code == 4 && capitals(end)) {
    end += 2;
  } else if (end - code != 4 && end - code != 5) {
    return at;
  }
  if (!isSpaceAt(text, end)) return at;
  std::size_t city = kNone;
  std::size_t word = end + 1;
  for (std::size_t words = 0; words < kMostCityWords && isCapitalised(text, word); ++words) {
    const std::size_t wordStop = wordEnd(text, word);
    if (wordStop == word || !endsToken(text, wordStop)) break;
    city = wordStop;
    if (!isSpaceAt(text, wordStop)) break;
    word = wordStop + 1;
  }
  return city == kNone ? at : city;
}

// "Herengracht 500", "Berliner Straße 5", with a postal code and a city.
std::size_t streetFirstEnd(const std::string& text, std::size_t at) {
  std::size_t words = 0;
  std::size_t word = at;
  std::string last;
  while (isCapitalised(text, word) && words < kMostStreetWords) {
    const std::size_t stop = wordEnd(text, word);
    if (stop == word || !isSpaceAt(text, stop)) return kNone;
    ++words;
    last = lowered(std::string_view(text).substr(word, stop - word));
    word = stop + 1;
    if (word < text.size() && isFigure(text[word])) break;
  }
  if (word >= text.size() || !isFigure(text[word])) return kNone;
  // A street word of its own follows a name; a name ending in one stands alone.
  const bool street = isOneOf(last, kStreetEndings) ? words >= 2 : words == 1 && endsAsAStreet(last);
  if (!street) return kNone;
  const std::size_t number = houseNumberEnd(text, word);
  return number == kNone ? kNone : postalCodeAndCityEnd(text, number);
}

// "221B Baker Street".
std::size_t numberFirstEnd(const std::string& text, std::size_t at) {
  const std::size_t number = houseNumberEnd(text, at);
  if (number == kNone || !isSpaceAt(text, number)) return kNone;
  std::size_t word = number + 1;
  for (std::size_t words = 1; words <= kMostStreetWords && isCapitalised(text, word); ++words) {
    const std::size_t stop = wordEnd(text, word);
    if (stop == word || !endsToken(text, stop)) return kNone;
    if (words >= 2 && isOneOf(lowered(std::string_view(text).substr(word, stop - word)), kStreetWordsAfterNumber))
      return stop;
    if (!isSpaceAt(text, stop)) return kNone;
    word = stop + 1;
  }
  return kNone;
}

// The address on one line: its line breaks as ", ", other white space as one
// space.
std::string oneLine(std::string_view address) {
  std::string line;
  for (std::size_t at = 0; at < address.size();) {
    if (address[at] != ' ' && address[at] != '\n' && address[at] != '\r') {
      line += address[at++];
      continue;
    }
    bool lineBreak = false;
    for (; at < address.size() && (address[at] == ' ' || address[at] == '\n' || address[at] == '\r'); ++at)
      lineBreak = lineBreak || address[at] != ' ';
    line += lineBreak && !line.ends_with(',') ? ", " : " ";
  }
  return line;
}

}  // namespace

std::optional<ZuDetectedLink> ZuAddressDetector::addressAt(const std::string& text, std::size_t at) {
  if (at >= text.size()) return std::nullopt;
  const std::size_t end = isFigure(text[at]) ? numberFirstEnd(text, at) : streetFirstEnd(text, at);
  if (end == kNone) return std::nullopt;
  const std::string address = oneLine(std::string_view(text).substr(at, end - at));
  return ZuDetectedLink{{at, end - at}, kMapsAddressURL + NSString::percentEncodedExcept(address, "-._~")};
}
