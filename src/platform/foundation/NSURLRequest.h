#pragma once
// NSURLRequest: what to send to a URL: method, headers, body and time-out.
//
//   NSURLRequest request("http://host/path", std::chrono::seconds(240));
//   request.setHTTPMethod("POST");
//   request.setValueForHTTPHeaderField("application/octet-stream", "Content-Type");
//   request.setHTTPBody(std::move(body));
//
// A plain value; the transport copies what it needs.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/ZuClock.h"

class NSURLRequest {
 public:
  // A GET of `url` that times out after `timeoutInterval` without news from
  // the server.
  NSURLRequest(std::string url, ZuDuration timeoutInterval);

  const std::string& URL() const { return url_; }
  ZuDuration timeoutInterval() const { return timeoutInterval_; }

  const std::string& HTTPMethod() const { return method_; }
  void setHTTPMethod(std::string method) { method_ = std::move(method); }

  // Sets a header, replacing one of the same name (names compare without case).
  void setValueForHTTPHeaderField(std::string value, std::string_view field);
  std::optional<std::string> valueForHTTPHeaderField(std::string_view field) const;
  // The headers in the order they were first set.
  const std::vector<std::pair<std::string, std::string>>& allHTTPHeaderFields() const { return headers_; }

  const Bytes& HTTPBody() const { return body_; }
  void setHTTPBody(Bytes body) { body_ = std::move(body); }

 private:
  std::string url_;
  ZuDuration timeoutInterval_;
  std::string method_ = "GET";
  std::vector<std::pair<std::string, std::string>> headers_;
  Bytes body_;
};
