/*
 * Decides whether a reply's type and first bytes fit the file name it would be stored under. The
 * extension picks the rule: page extensions pass at once, any other name refuses a web page, text
 * extensions refuse every known signature, and kinds in the signature table need one of their own
 * starts. An extension in none of the tables passes unless the reply is a page.
 */
#include "platform/foundation/ZuFileContentCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace {

// One row pairs a lower-case extension with one accepted start; a kind with several starts has
// several rows, as zip does.
struct Signature {
  std::string_view extension;
  std::string_view start;
};

using namespace std::string_view_literals;

// Each kind's first bytes; a kind may list more than one start.
constexpr std::array kSignatures = {
    Signature{"pdf", "%PDF-"sv},
    Signature{"png", "\x89PNG\r\n\x1a\n"sv},
    Signature{"jpg", "\xFF\xD8\xFF"sv},
    Signature{"jpeg", "\xFF\xD8\xFF"sv},
    Signature{"gif", "GIF8"sv},
    Signature{"zip", "PK\x03\x04"sv},
    Signature{"zip", "PK\x05\x06"sv},
    Signature{"docx", "PK\x03\x04"sv},
    Signature{"xlsx", "PK\x03\x04"sv},
    Signature{"pptx", "PK\x03\x04"sv},
};

// Kinds of plain text: bytes that open with any kind's signature are none.
constexpr std::array kTextExtensions = {"txt"sv, "text"sv, "csv"sv, "tsv"sv, "log"sv, "md"sv,
                                        "xml"sv, "json"sv, "rtf"sv, "ics"sv, "vcf"sv};

constexpr std::array kPageTypes = {"text/html"sv, "application/xhtml+xml"sv};
constexpr std::array kPageExtensions = {"html"sv, "htm"sv, "xhtml"sv};
constexpr std::array kPageStarts = {"<!doctype html"sv, "<html"sv};

std::string lower(std::string_view text) {
  std::string lowered(text);
  // std::tolower is undefined for negative values, which a plain char above 0x7F can be, hence the
  // cast to unsigned char.
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

template <std::size_t N>
bool isOneOf(std::string_view value, const std::array<std::string_view, N>& values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// substr stops at the end of the text, so a text shorter than the start compares unequal.
bool startsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// Whether the bytes open a web page: a byte order mark and white space may
// come first, letter case does not count.
bool isPage(std::string_view head) {
  if (startsWith(head, "\xEF\xBB\xBF")) head.remove_prefix(3);
  // White space goes before the cut, so leading blank lines don't use up the 16 bytes; the longest
  // page start has 14.
  const std::string opening = lower(trimmed(head).substr(0, 16));
  return std::any_of(kPageStarts.begin(), kPageStarts.end(), [&](auto start) { return startsWith(opening, start); });
}

}  // namespace

bool ZuFileContentCheck::acceptsFileNameContentTypeHead(std::string_view fileName, std::string_view contentType,
                                                        std::span<const std::uint8_t> head) {
  const auto dot = fileName.rfind('.');
  // "PLAN.PDF" gives "pdf"; a name without a dot gives an empty extension, which no table lists.
  const std::string extension = dot == std::string_view::npos ? "" : lower(fileName.substr(dot + 1));
  if (isOneOf(extension, kPageExtensions)) return true;
  head = head.first(std::min(head.size(), kHeadBytes));
  const std::string_view text(reinterpret_cast<const char*>(head.data()), head.size());
  // Parameters are cut off first: "text/html; charset=utf-8" becomes "text/html". Without a
  // semicolon find answers npos and the whole value stays.
  const std::string type = lower(trimmed(contentType.substr(0, contentType.find(';'))));
  if (isOneOf(type, kPageTypes) || isPage(text)) return false;
  if (isOneOf(extension, kTextExtensions)) {
    return std::none_of(kSignatures.begin(), kSignatures.end(),
                        [&](const Signature& signature) { return startsWith(text, signature.start); });
  }
  bool known = false;
  for (const auto& signature : kSignatures) {
    if (signature.extension != extension) continue;
    if (startsWith(text, signature.start)) return true;
    // Remembers that the extension has a signature, but goes on, since a later row may match: a
    // zip starting with PK 05 06 fails the first zip row and passes the second. An empty head ends
    // up refused for such a kind.
    known = true;
  }
  return !known;
}
