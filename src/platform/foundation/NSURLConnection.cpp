#include "platform/foundation/NSURLConnection.h"

#include <utility>

std::shared_ptr<NSURLConnection> NSURLConnection::connectionWithRequestDelegate(
    const NSURLRequest& request, std::shared_ptr<NSURLConnectionDataDelegate> delegate) {
  auto connection = std::make_shared<NSURLConnection>(request);
  connection->start(std::move(delegate));
  return connection;
}

NSURLConnection::NSURLConnection(const NSURLRequest& request) : request_(request) {}

void NSURLConnection::start(std::shared_ptr<NSURLConnectionDataDelegate> delegate) {
  // The reports hold the connection and its delegate, as the loop holds a
  // loading connection on the platform. They belong to the client's transfer,
  // so they go when it ends, and a delegate that holds its connection makes
  // no lasting cycle.
  auto client = ZuHttpClient::shared();
  client_ = client;
  loading_ = true;
  auto self = shared_from_this();
  transfer_ = client->start(
      request_, {
                    .onResponse =
                        [self, delegate](const NSHTTPURLResponse& response) {
                          if (self->loading_) delegate->connectionDidReceiveResponse(*self, response);
                        },
                    .onData =
                        [self, delegate](const Bytes& data) {
                          if (self->loading_) delegate->connectionDidReceiveData(*self, data);
                        },
                    .onFailure =
                        [self, delegate](const NSError& error) {
                          if (!std::exchange(self->loading_, false)) return;
                          delegate->connectionDidFailWithError(*self, error);
                        },
                    .onFinish =
                        [self, delegate] {
                          if (!std::exchange(self->loading_, false)) return;
                          delegate->connectionDidFinishLoading(*self);
                        },
                });
}

void NSURLConnection::cancel() {
  if (!std::exchange(loading_, false)) return;
  // Ending the transfer lets go of the reports that hold this connection.
  auto self = shared_from_this();
  if (auto client = client_.lock()) client->cancel(transfer_);
}
