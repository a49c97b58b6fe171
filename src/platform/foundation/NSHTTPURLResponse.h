#pragma once
// NSHTTPURLResponse: the status line of an HTTP reply, delivered before its
// body.

#include <string>
#include <utility>

class NSHTTPURLResponse {
 public:
  NSHTTPURLResponse(std::string url, int statusCode) : url_(std::move(url)), statusCode_(statusCode) {}

  const std::string& URL() const { return url_; }
  int statusCode() const { return statusCode_; }

 private:
  std::string url_;
  int statusCode_;
};
