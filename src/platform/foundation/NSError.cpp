/*
 * Builds errors of the URL-loading domain from their codes and formats an error as one line of
 * text.
 */
#include "platform/foundation/NSError.h"

NSError NSError::urlError(URLErrorCode code) {
  const char* text = "An unknown error occurred.";
  // There is no default case, so compilers that check enum switches can report a new code without
  // a text. A value outside the enum keeps the text set above.
  switch (code) {
    case kURLErrorUnknown: break;
    case kURLErrorCancelled: text = "cancelled"; break;
    case kURLErrorBadURL: text = "bad URL"; break;
    case kURLErrorTimedOut: text = "The request timed out."; break;
    case kURLErrorUnsupportedURL: text = "unsupported URL"; break;
    case kURLErrorCannotFindHost: text = "A server with the specified hostname could not be found."; break;
    case kURLErrorCannotConnectToHost: text = "Could not connect to the server."; break;
    case kURLErrorNetworkConnectionLost: text = "The network connection was lost."; break;
    case kURLErrorSecureConnectionFailed:
      text = "An SSL error has occurred and a secure connection to the server cannot be made.";
      break;
    case kURLErrorServerCertificateUntrusted:
      text = "The certificate for this server is invalid.";
      break;
  }
  return NSError(kURLErrorDomain, code, text);
}

std::string NSError::description() const {
  // A timeout gives: Error Domain=NSURLErrorDomain Code=-1001 "The request timed out."
  return "Error Domain=" + domain_ + " Code=" + std::to_string(code_) + " \"" + localizedDescription_ + "\"";
}
