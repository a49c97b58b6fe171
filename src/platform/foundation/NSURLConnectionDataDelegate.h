#pragma once
// NSURLConnectionDataDelegate: what a URL connection tells its delegate, on
// the main run loop: the response, the body in chunks, then exactly one of
// finished or failed.

#include "platform/foundation/Bytes.h"
#include "platform/foundation/NSError.h"
#include "platform/foundation/NSHTTPURLResponse.h"

class NSURLConnection;

class NSURLConnectionDataDelegate {
 public:
  virtual ~NSURLConnectionDataDelegate() = default;

  virtual void connectionDidReceiveResponse(NSURLConnection& connection, const NSHTTPURLResponse& response) = 0;
  virtual void connectionDidReceiveData(NSURLConnection& connection, const Bytes& data) = 0;
  virtual void connectionDidFailWithError(NSURLConnection& connection, const NSError& error) = 0;
  virtual void connectionDidFinishLoading(NSURLConnection& connection) = 0;
};
