#pragma once
// NSHTTPURLResponse: the status line of an HTTP reply and its content type
// (empty when none was sent), delivered before its body.

#include <string>
#include <utility>

class NSHTTPURLResponse {
 public:
  NSHTTPURLResponse(std::string url, int statusCode, std::string contentType = {})
      : url_(std::move(url)), statusCode_(statusCode), contentType_(std::move(contentType)) {}

  const std::string& URL() const { return url_; }
  int statusCode() const { return statusCode_; }
  const std::string& contentType() const { return contentType_; }

 private:
  std::string url_;
  int statusCode_;
  std::string contentType_;
};
