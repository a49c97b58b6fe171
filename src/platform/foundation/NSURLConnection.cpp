#include "platform/foundation/NSURLConnection.h"

#include <utility>

std::shared_ptr<NSURLConnection> NSURLConnection::connectionWithRequestDelegate(
    const NSURLRequest& request, std::shared_ptr<NSURLConnectionDataDelegate> delegate) {
  auto connection = std::make_shared<NSURLConnection>(request, std::move(delegate));
  connection->start();
  return connection;
}

NSURLConnection::NSURLConnection(const NSURLRequest& request, std::shared_ptr<NSURLConnectionDataDelegate> delegate)
    : request_(request), delegate_(std::move(delegate)), client_(ZuHttpClient::shared()) {}

void NSURLConnection::start() {
  // Each report holds the connection, as the loop holds a loading connection
  // on the platform; the last one lets the delegate go.
  auto self = shared_from_this();
  transfer_ = client_->start(
      request_, {
                    .onResponse =
                        [self](const NSHTTPURLResponse& response) {
                          if (auto delegate = self->delegate_) delegate->connectionDidReceiveResponse(*self, response);
                        },
                    .onData =
                        [self](const Bytes& data) {
                          if (auto delegate = self->delegate_) delegate->connectionDidReceiveData(*self, data);
                        },
                    .onFailure =
                        [self](const NSError& error) {
                          if (auto delegate = std::exchange(self->delegate_, nullptr)) {
                            delegate->connectionDidFailWithError(*self, error);
                          }
                        },
                    .onFinish =
                        [self] {
                          if (auto delegate = std::exchange(self->delegate_, nullptr)) {
                            delegate->connectionDidFinishLoading(*self);
                          }
                        },
                });
}

void NSURLConnection::cancel() {
  if (!delegate_) return;
  // Ending the transfer lets go of the reports that hold this connection.
  auto self = shared_from_this();
  delegate_ = nullptr;
  client_->cancel(transfer_);
}
