#pragma once
// NSURLConnection: one request in flight, reporting to a delegate.
//
// The connection starts at once on the shared HTTP client and reports on the
// main run loop. While it loads, its transfer keeps the connection and the
// delegate alive, so the caller may let go of both; after the last report (or
// cancel) the delegate is let go.
//
//   connection_ = NSURLConnection::connectionWithRequestDelegate(request, shared_from_this());
//   ...
//   connection_->cancel();   // no report follows

#include <memory>

#include "platform/foundation/NSURLConnectionDataDelegate.h"
#include "platform/foundation/NSURLRequest.h"
#include "platform/foundation/ZuHttpClient.h"

class NSURLConnection : public std::enable_shared_from_this<NSURLConnection> {
 public:
  // Starts loading. Call on the main loop.
  static std::shared_ptr<NSURLConnection> connectionWithRequestDelegate(
      const NSURLRequest& request, std::shared_ptr<NSURLConnectionDataDelegate> delegate);

  explicit NSURLConnection(const NSURLRequest& request);

  const NSURLRequest& originalRequest() const { return request_; }

  // Stops loading; the delegate hears nothing more and is let go. Idempotent.
  void cancel();

 private:
  void start(std::shared_ptr<NSURLConnectionDataDelegate> delegate);

  NSURLRequest request_;
  // The client owns the transfer, and the transfer holds this connection.
  std::weak_ptr<ZuHttpClient> client_;
  ZuHttpClient::TransferId transfer_ = 0;
  bool loading_ = false;
};
