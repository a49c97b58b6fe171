#pragma once
// ZuMessage: one server transaction. A class named after the operation, bound
// to an interface, that is packed as the request, posted over HTTP and filled
// in place with the reply.
//
//   auto message = interface->createMessage("LoadDocuments");
//   message->attribute("FolderId")->setValue(folderId);
//   message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
//       std::nullopt, nullptr,
//       [](const auto& id, const std::shared_ptr<ZuMessage>& reply) { read(reply); },
//       [](const auto& id, const ZuException& failure) { show(failure.name()); });
//
// The caller names the transaction with a text of its own and hears the
// outcome once, on the main loop: through the callbacks when both are given,
// else through the delegate (ZuMessageDelegate.h). A send never raises: misuse,
// a connection without a host ("NoServerAddress"),
// transport errors, unreadable replies, server faults (named by their code)
// and exceptions of the success handler all arrive on the failure channel.
// Only an exception raised by the caller's own failure handler leaves a send;
// during reply handling it is dropped, never let onto the run loop.
//
// While a transaction is open the message holds its delegate, input object
// and callbacks, and the request in flight holds the message, so the caller
// may let go of it right after sending. Sends start on the main thread. What
// a send needs while open lives in a private transport object that the send
// makes and the request in flight owns (internal/ZuMessageTransport.h), so an
// idle message is its tree, its interface and two flags.

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/ZuException.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuMessageDelegate.h"

class NSURLSession;
class ZuConnection;
class ZuInterface;
class ZuMessageTransport;

class ZuMessage : public ZuClass, public std::enable_shared_from_this<ZuMessage> {
 public:
  using TransactionId = std::optional<std::string>;
  using SuccessCallback = std::function<void(const TransactionId&, const std::shared_ptr<ZuMessage>&)>;
  using FailureCallback = std::function<void(const TransactionId&, const ZuException&)>;

  // A new message of the operation `name`; return-output-only is on.
  ZuMessage(std::string name, std::shared_ptr<ZuInterface> interface);

  // The full send: packs the message, frames it and posts it to the
  // connection's server address, or to a fail-over host when
  // `useFailOverAddress` is set. The shorter forms leave out the input object
  // (none), the flag (off) or the callbacks (none).
  void asyncSendWithAsyncDelegateWithInputObjectUseFailOverAddressOnSuccessOnFailed(
      TransactionId transactionId, std::shared_ptr<ZuMessageDelegate> delegate, std::any inputObject,
      bool useFailOverAddress, SuccessCallback onSuccess, FailureCallback onFailed);
  void asyncSendWithAsyncDelegate(TransactionId transactionId, std::shared_ptr<ZuMessageDelegate> delegate);
  void asyncSendWithAsyncDelegateOnSuccessOnFailed(TransactionId transactionId,
                                                   std::shared_ptr<ZuMessageDelegate> delegate,
                                                   SuccessCallback onSuccess, FailureCallback onFailed);
  void asyncSendWithAsyncDelegateWithInputObject(TransactionId transactionId,
                                                 std::shared_ptr<ZuMessageDelegate> delegate, std::any inputObject);
  void asyncSendWithAsyncDelegateWithInputObjectUseFailOverAddress(TransactionId transactionId,
                                                                   std::shared_ptr<ZuMessageDelegate> delegate,
                                                                   std::any inputObject, bool useFailOverAddress);
  void asyncSendWithAsyncDelegateWithInputObjectOnSuccessOnFailed(TransactionId transactionId,
                                                                  std::shared_ptr<ZuMessageDelegate> delegate,
                                                                  std::any inputObject, SuccessCallback onSuccess,
                                                                  FailureCallback onFailed);

  // The background-session send: as the full send, always to the server
  // address, as a data task of the process-wide background session.
  void asyncSessionTaskSendWithAsyncDelegateWithInputObjectOnSuccessOnFailed(
      TransactionId transactionId, std::shared_ptr<ZuMessageDelegate> delegate, std::any inputObject,
      SuccessCallback onSuccess, FailureCallback onFailed);
  void asyncSessionTaskSendWithAsyncDelegateWithInputObject(TransactionId transactionId,
                                                            std::shared_ptr<ZuMessageDelegate> delegate,
                                                            std::any inputObject);

  // The environment's background session, made at the first call. Each task
  // reports to the message that sent it.
  std::shared_ptr<NSURLSession> getBackgroundURLSession();

  // Ends an open transaction of the per-request connection: stops the
  // request in flight, drops the receive buffer and forgets identifier,
  // delegate, input object and callbacks; the reply's elements stay.
  void resetTransaction();
  // The same for a background-session transaction.
  void resetSessionTask();

  const std::shared_ptr<ZuInterface>& interface() const { return interface_; }
  // The identifier and input object of the open transaction; null and empty
  // while idle.
  TransactionId transactionId() const;
  std::any inputObject() const;
  bool returnOutputOnly() const { return returnOutputOnly_; }
  void setReturnOutputOnly(bool returnOutputOnly) { returnOutputOnly_ = returnOutputOnly; }
  // The HTTP status of the last response received; 0 before the first.
  int lastStatus() const { return lastStatus_; }

  // Where the failure of a reply that came with a status other than 200 keeps
  // that status, in decimal, in its user information.
  static constexpr const char* kHTTPStatusKey = "HTTPStatus";
  // Where such a failure ("HTTPError", whose reason a person can read) keeps
  // why its body was no reply: "Excpected a 'Message' node".
  static constexpr const char* kReplyErrorKey = "ReplyError";
  // The reason of `failure` for a log or a console, with the HTTP status and
  // the reply's error beside it when it has them: "The server could not
  // handle the request. Please try again later. (HTTP status 500: Excpected
  // a 'Message' node)".
  static std::string describeFailure(const ZuException& failure);

  bool isMessage() const override;
  // The request envelope (see ZuClass::packAsMessage).
  void packToText(ZuPackedText& out) const override;

 private:
  friend class ZuMessageTransport;
  enum class Path { kConnection, kSessionTask };

  std::shared_ptr<ZuMessage> self();
  void send(Path path, TransactionId transactionId, std::shared_ptr<ZuMessageDelegate> delegate,
            std::any inputObject, bool useFailOverAddress, SuccessCallback onSuccess, FailureCallback onFailed);
  std::shared_ptr<ZuConnection> requireConnection() const;
  // Drops the transport of an open transaction on that path, stopping its
  // request.
  void endTransaction(Path path);

  std::shared_ptr<ZuInterface> interface_;
  // Owned by the request in flight, so a request that its platform drops
  // unheard frees both.
  std::weak_ptr<ZuMessageTransport> transport_;
  bool returnOutputOnly_ = true;
  int lastStatus_ = 0;
};
