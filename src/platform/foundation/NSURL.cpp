/*
 * Keeps a backup mark in a file's extended attribute and reads hosts and path components out of
 * URL texts. Both URL readers go through urlPart, which parses the text afresh with libcurl and
 * gives none for a text it refuses. No state is kept between calls.
 */
#include "platform/foundation/NSURL.h"

#include <curl/curl.h>
#include <sys/xattr.h>

#include <memory>

#include "platform/foundation/NSString.h"

namespace {

constexpr const char* kExcludedFromBackup = "user.zu.excluded-from-backup";

// One part of a URL read by libcurl's parser, which takes any scheme.
std::optional<std::string> urlPart(std::string_view url, CURLUPart part) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
  // c_str() would end the text at an embedded NUL and parse just the front of it, so such a text
  // is refused.
  if (!handle || url.find('\0') != std::string_view::npos) return std::nullopt;
  if (curl_url_set(handle.get(), CURLUPART_URL, std::string(url).c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
    return std::nullopt;
  }
  char* value = nullptr;
  if (curl_url_get(handle.get(), part, &value, 0) != CURLUE_OK || !value) return std::nullopt;
  std::string text(value);
  curl_free(value);
  return text;
}

}  // namespace

namespace NSURL {

bool setResourceValueIsExcludedFromBackup(const std::string& path) {
  return ::setxattr(path.c_str(), kExcludedFromBackup, "1", 1, 0) == 0;
}

bool resourceValueIsExcludedFromBackup(const std::string& path) {
  char value = 0;
  // A value longer than one byte makes getxattr fail, so only exactly "1" counts.
  return ::getxattr(path.c_str(), kExcludedFromBackup, &value, 1) == 1 && value == '1';
}

std::optional<std::string> host(std::string_view url) {
  auto host = urlPart(url, CURLUPART_HOST);
  if (!host || host->empty()) return std::nullopt;
  for (char& c : *host) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return host;
}

std::vector<std::string> pathComponents(std::string_view url) {
  std::vector<std::string> components;
  auto path = urlPart(url, CURLUPART_PATH);
  if (!path || path->empty()) return components;
  if (path->front() == '/') components.emplace_back("/");
  std::string_view rest = *path;
  while (!rest.empty()) {
    auto slash = rest.find('/');
    auto segment = rest.substr(0, slash);
    if (!segment.empty()) {
      // Decoding follows splitting, so an escaped slash stays inside its segment: "/a%2Fb" gives
      // "/" and "a/b".
      components.push_back(NSString::stringByRemovingPercentEncoding(segment).value_or(std::string(segment)));
    }
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  return components;
}

}  // namespace NSURL
