#pragma once
// NSHTTPURLResponse: the status line of an HTTP reply, its content type
// (empty when none was sent) and the body's length it announced (none when
// it announced none), delivered before its body.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

class NSHTTPURLResponse {
 public:
  NSHTTPURLResponse(std::string url, int statusCode, std::string contentType = {},
                    std::optional<std::uint64_t> expectedContentLength = std::nullopt)
      : url_(std::move(url)),
        statusCode_(statusCode),
        contentType_(std::move(contentType)),
        expectedContentLength_(expectedContentLength) {}

  const std::string& URL() const { return url_; }
  int statusCode() const { return statusCode_; }
  const std::string& contentType() const { return contentType_; }
  // What the reply says its body's length is; outside input, never trusted
  // beyond a bound.
  std::optional<std::uint64_t> expectedContentLength() const { return expectedContentLength_; }

 private:
  std::string url_;
  int statusCode_;
  std::string contentType_;
  std::optional<std::uint64_t> expectedContentLength_;
};
