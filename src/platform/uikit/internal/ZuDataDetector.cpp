/*
 * Scans a text from left to right and collects web links, phone numbers and postal addresses as
 * byte ranges with a target. At each place where a word starts, the kinds asked for are tried in a
 * fixed order, web address, phone number, postal address, and the first that matches wins. The
 * scan goes on from the end of that match, so no later kind is tried on the same bytes.
 */
#include "platform/uikit/internal/ZuDataDetector.h"

#include <cctype>

#include "platform/uikit/internal/ZuAddressDetector.h"

namespace {

constexpr std::size_t kFewestPhoneDigits = 9;
constexpr std::size_t kMostPhoneDigits = 15;

bool startsWithAt(const std::string& text, std::size_t at, const char* prefix) {
  for (std::size_t i = 0; prefix[i]; ++i) {
    if (at + i >= text.size() || std::tolower(static_cast<unsigned char>(text[at + i])) != prefix[i]) return false;
  }
  return true;
}

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// A link starts at the text's start or after a space or an opening mark.
bool startsWord(const std::string& text, std::size_t at) {
  return at == 0 || isSpace(text[at - 1]) || text[at - 1] == '(' || text[at - 1] == '<' || text[at - 1] == '"';
}

// The end of a web address from `at`: up to a space, less trailing punctuation.
std::size_t addressEnd(const std::string& text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && !isSpace(text[end]) && text[end] != '<' && text[end] != '>' && text[end] != '"') ++end;
  while (end > at && std::string_view(".,;:!?)'").find(text[end - 1]) != std::string_view::npos) --end;
  return end;
}

// A phone number from `at`, or 0: its digits and its length in bytes.
std::size_t phoneLength(const std::string& text, std::size_t at, std::string& digits) {
  // One past the last digit taken, so spaces, dashes and brackets after the number stay out of its
  // length.
  std::size_t lastDigit = at;
  digits = text[at] == '+' ? "+" : "";
  for (std::size_t end = text[at] == '+' ? at + 1 : at; end < text.size(); ++end) {
    const char c = text[end];
    if (isDigit(c)) {
      digits += c;
      lastDigit = end + 1;
    } else if (c != ' ' && c != '-' && c != '(' && c != ')') {
      break;
    }
  }
  // A number that runs into letters or other figures is a code or a date.
  const std::size_t after = lastDigit;
  // "0123456789/1" is refused, while a full stop that ends a sentence passes, since it counts only
  // with a digit after it.
  if (after < text.size() && (std::isalpha(static_cast<unsigned char>(text[after])) || text[after] == '/' ||
                              (text[after] == '.' && after + 1 < text.size() && isDigit(text[after + 1])))) {
    return 0;
  }
  // The "+" is kept in `digits` but not counted: "+49 30 1234567" has 11 digits and a length of 14
  // bytes.
  const std::size_t count = digits.size() - (digits.starts_with('+') ? 1 : 0);
  if (count < kFewestPhoneDigits || count > kMostPhoneDigits) return 0;
  return lastDigit - at;
}

}  // namespace

std::vector<ZuDetectedLink> ZuDataDetector::linksInText(const std::string& text, UIDataDetectorTypes types) {
  std::vector<ZuDetectedLink> links;
  std::size_t at = 0;
  while (at < text.size()) {
    if (!startsWord(text, at)) {
      ++at;
      continue;
    }
    if (types & UIDataDetectorTypeLink) {
      const bool scheme = startsWithAt(text, at, "http://") || startsWithAt(text, at, "https://");
      if (scheme || startsWithAt(text, at, "www.")) {
        const std::size_t end = addressEnd(text, at);
        const std::size_t bare = scheme ? text.find("//", at) + 2 : at;
        if (end > bare && text.find('.', bare) < end) {
          const std::string shown = text.substr(at, end - at);
          links.push_back({{at, end - at}, scheme ? shown : "http://" + shown});
          at = end;
          continue;
        }
      }
    }
    // A number refused here is still offered to the address detector below; after that the scan
    // moves on to the next start of a word.
    if ((types & UIDataDetectorTypePhoneNumber) && (text[at] == '+' || text[at] == '0')) {
      std::string digits;
      if (const std::size_t length = phoneLength(text, at, digits)) {
        links.push_back({{at, length}, "tel:" + digits});
        at += length;
        continue;
      }
    }
    if (types & UIDataDetectorTypeAddress) {
      if (auto address = ZuAddressDetector::addressAt(text, at)) {
        // Read before the next line moves the address into the list.
        at = address->range.location + address->range.length;
        links.push_back(*std::move(address));
        continue;
      }
    }
    ++at;
  }
  return links;
}
