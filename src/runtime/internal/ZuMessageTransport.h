#pragma once
// ZuMessageTransport: one open send of a message. It holds what lives only
// while the transaction is open (where the outcome goes, the request in
// flight, the reply as it arrives) and hears the URL-loading reports, so a
// message itself stays a plain tree between sends.
//
// The message makes one per send and lets go of it when the transaction
// ends. While open the transport holds its message and the request in flight
// holds the transport; the message refers to it weakly, so a request that the
// platform drops unheard frees both. Called on the main loop only.

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/NSURLConnectionDataDelegate.h"
#include "platform/foundation/NSURLSessionDataDelegate.h"
#include "platform/foundation/ZuException.h"
#include "runtime/ZuMessage.h"

class NSURLConnection;
class NSURLRequest;
class NSURLSessionDataTask;
class ZuConnection;

class ZuMessageTransport : public NSURLConnectionDataDelegate,
                           public NSURLSessionDataDelegate,
                           public std::enable_shared_from_this<ZuMessageTransport> {
 public:
  using Path = ZuMessage::Path;

  // Where one transaction's outcome goes.
  struct Channel {
    ZuMessage::TransactionId transactionId;
    std::shared_ptr<ZuMessageDelegate> delegate;
    std::any inputObject;
    ZuMessage::SuccessCallback onSuccess;
    ZuMessage::FailureCallback onFailed;

    // A stored callback takes the result alone; else the delegate's
    // operation with or without the input object.
    void reportFailure(const ZuException& exception) const;
    void reportSuccess(const std::shared_ptr<ZuMessage>& message) const;
  };

  ZuMessageTransport(Path path, std::shared_ptr<ZuMessage> message, Channel channel);

  Path path() const { return path_; }
  const Channel& channel() const { return channel_; }

  // Posts the packed message to `host` (per-request connection) or hands it
  // to the background session. Raises what packing and framing raise.
  void start(const std::string& host);

  // Stops the request in flight and lets go of the message; the reports of
  // the request are not heard any more.
  void cancel();

  // Reports of the per-request connection.
  void connectionDidReceiveResponse(NSURLConnection& connection, const NSHTTPURLResponse& response) override;
  void connectionDidReceiveData(NSURLConnection& connection, const Bytes& data) override;
  void connectionDidFailWithError(NSURLConnection& connection, const NSError& error) override;
  void connectionDidFinishLoading(NSURLConnection& connection) override;

  // Reports of the background session.
  void URLSessionDataTaskDidReceiveResponseCompletionHandler(
      NSURLSession& session, NSURLSessionDataTask& task, const NSHTTPURLResponse& response,
      const std::function<void(ResponseDisposition)>& completionHandler) override;
  void URLSessionDataTaskDidReceiveData(NSURLSession& session, NSURLSessionDataTask& task, const Bytes& data) override;
  void URLSessionTaskDidCompleteWithError(NSURLSession& session, NSURLSessionDataTask& task,
                                          const std::optional<NSError>& error) override;

 private:
  NSURLRequest makeRequest(const std::string& host) const;
  bool resendToFailOverHost();
  void receiveResponse(int status);
  // Adds a chunk of the reply; past the connection's maximum reply size the
  // transaction fails as "ReplyTooLarge".
  void receiveData(const Bytes& data);
  std::size_t maximumReplySize() const;
  void fail(const ZuException& failure);
  void finish();

  Path path_;
  std::shared_ptr<ZuMessage> message_;
  // The connection of the open send: interfaces refer to theirs weakly, and a
  // caller may replace its connection while a request on it is in flight.
  std::shared_ptr<ZuConnection> connection_;
  Channel channel_;
  std::optional<Bytes> receiveBuffer_;
  std::shared_ptr<NSURLConnection> urlConnection_;
  std::shared_ptr<NSURLSessionDataTask> sessionTask_;
};
