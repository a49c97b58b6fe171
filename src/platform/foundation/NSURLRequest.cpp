/*
 * Keeps the headers as a list searched from the front, so setting a name again in other letter
 * case replaces the value where it stands and keeps the spelling first given.
 */
#include "platform/foundation/NSURLRequest.h"

#include <algorithm>
#include <cctype>

namespace {

bool sameField(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // The casts matter for bytes above 127: a negative char is outside what std::tolower accepts.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

NSURLRequest::NSURLRequest(std::string url, ZuDuration timeoutInterval)
    : url_(std::move(url)), timeoutInterval_(timeoutInterval) {}

void NSURLRequest::setValueForHTTPHeaderField(std::string value, std::string_view field) {
  for (auto& header : headers_) {
    if (sameField(header.first, field)) {
      header.second = std::move(value);
      return;
    }
  }
  headers_.emplace_back(std::string(field), std::move(value));
}

std::optional<std::string> NSURLRequest::valueForHTTPHeaderField(std::string_view field) const {
  for (const auto& header : headers_) {
    if (sameField(header.first, field)) return header.second;
  }
  return std::nullopt;
}
