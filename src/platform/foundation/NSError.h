#pragma once
// NSError: a failure reported by a platform service, such as a request that
// never got a reply.
//
//   NSError error = NSError::urlError(NSError::kURLErrorTimedOut);
//   error.localizedDescription();   // "The request timed out."

#include <string>
#include <utility>

class NSError {
 public:
  // Codes of the URL-loading domain.
  enum URLErrorCode {
    kURLErrorUnknown = -1,
    kURLErrorCancelled = -999,
    kURLErrorBadURL = -1000,
    kURLErrorTimedOut = -1001,
    kURLErrorUnsupportedURL = -1002,
    kURLErrorCannotFindHost = -1003,
    kURLErrorCannotConnectToHost = -1004,
    kURLErrorNetworkConnectionLost = -1005,
    kURLErrorSecureConnectionFailed = -1200,
    kURLErrorServerCertificateUntrusted = -1202,
  };
  static constexpr const char* kURLErrorDomain = "NSURLErrorDomain";

  NSError(std::string domain, int code, std::string localizedDescription)
      : domain_(std::move(domain)), code_(code), localizedDescription_(std::move(localizedDescription)) {}

  // An error of the URL-loading domain with that code's own description.
  static NSError urlError(URLErrorCode code);

  const std::string& domain() const { return domain_; }
  int code() const { return code_; }
  const std::string& localizedDescription() const { return localizedDescription_; }
  // `Error Domain=<domain> Code=<code> "<description>"`.
  std::string description() const;

 private:
  std::string domain_;
  int code_;
  std::string localizedDescription_;
};
