/*
 * Carries a message through one transaction: the public send forms fill in defaults and join one
 * private send, which refuses misuse, makes the transport, finds the host and starts the request.
 * The message keeps only a weak pointer to the transport, so a transaction is open exactly as long
 * as that pointer still locks. The getters, the resets and the refusal of a second send all ask it
 * that way. Failures met before the request is under way are reported from inside the send, so a
 * failure handler can run before the send returns.
 */
#include "runtime/ZuMessage.h"

#include <utility>

#include "platform/foundation/NSURLSession.h"
#include "platform/foundation/ZuEnvironment.h"
#include "runtime/ZuConnection.h"
#include "runtime/ZuInterface.h"
#include "runtime/internal/ZuMessageTransport.h"

namespace {

// ZuMessage_test.cpp compares this text literally, so the two change together.
constexpr const char* kBackgroundSessionIdentifier = "org.zu.client.ios.backgroundSessionTask";

// Decides by the delegate's real type. A null delegate casts to null and so answers neither kind;
// one that adopts only ZuMessageReplyDelegate gives false as soon as an input object is present.
bool delegateAnswers(const std::shared_ptr<ZuMessageDelegate>& delegate, bool withObject) {
  if (withObject) return dynamic_cast<ZuMessageObjectReplyDelegate*>(delegate.get()) != nullptr;
  return dynamic_cast<ZuMessageReplyDelegate*>(delegate.get()) != nullptr;
}

}  // namespace

// The interface may be null: packing then passes empty texts for its path and name, and a send
// fails with "NoConnection".
ZuMessage::ZuMessage(std::string name, std::shared_ptr<ZuInterface> interface)
    : ZuClass(std::move(name)), interface_(std::move(interface)) {}

void ZuMessage::asyncSendWithAsyncDelegateWithInputObjectUseFailOverAddressOnSuccessOnFailed(
    TransactionId transactionId, std::shared_ptr<ZuMessageDelegate> delegate, std::any inputObject,
    bool useFailOverAddress, SuccessCallback onSuccess, FailureCallback onFailed) {
  send(Path::kConnection, std::move(transactionId), std::move(delegate), std::move(inputObject), useFailOverAddress,
       std::move(onSuccess), std::move(onFailed));
}

// With no callbacks given, the send is accepted only with an identifier and a delegate that adopts
// ZuMessageReplyDelegate.
void ZuMessage::asyncSendWithAsyncDelegate(TransactionId transactionId, std::shared_ptr<ZuMessageDelegate> delegate) {
  send(Path::kConnection, std::move(transactionId), std::move(delegate), {}, false, nullptr, nullptr);
}

void ZuMessage::asyncSendWithAsyncDelegateOnSuccessOnFailed(TransactionId transactionId,
                                                            std::shared_ptr<ZuMessageDelegate> delegate,
                                                            SuccessCallback onSuccess, FailureCallback onFailed) {
  send(Path::kConnection, std::move(transactionId), std::move(delegate), {}, false, std::move(onSuccess),
       std::move(onFailed));
}

void ZuMessage::asyncSendWithAsyncDelegateWithInputObject(TransactionId transactionId,
                                                          std::shared_ptr<ZuMessageDelegate> delegate,
                                                          std::any inputObject) {
  send(Path::kConnection, std::move(transactionId), std::move(delegate), std::move(inputObject), false, nullptr,
       nullptr);
}

void ZuMessage::asyncSendWithAsyncDelegateWithInputObjectUseFailOverAddress(
    TransactionId transactionId, std::shared_ptr<ZuMessageDelegate> delegate, std::any inputObject,
    bool useFailOverAddress) {
  send(Path::kConnection, std::move(transactionId), std::move(delegate), std::move(inputObject), useFailOverAddress,
       nullptr, nullptr);
}

void ZuMessage::asyncSendWithAsyncDelegateWithInputObjectOnSuccessOnFailed(
    TransactionId transactionId, std::shared_ptr<ZuMessageDelegate> delegate, std::any inputObject,
    SuccessCallback onSuccess, FailureCallback onFailed) {
  send(Path::kConnection, std::move(transactionId), std::move(delegate), std::move(inputObject), false,
       std::move(onSuccess), std::move(onFailed));
}

void ZuMessage::asyncSessionTaskSendWithAsyncDelegateWithInputObjectOnSuccessOnFailed(
    TransactionId transactionId, std::shared_ptr<ZuMessageDelegate> delegate, std::any inputObject,
    SuccessCallback onSuccess, FailureCallback onFailed) {
  // The flag stays off on this path, so the host is the connection's serverAddress().
  send(Path::kSessionTask, std::move(transactionId), std::move(delegate), std::move(inputObject), false,
       std::move(onSuccess), std::move(onFailed));
}

void ZuMessage::asyncSessionTaskSendWithAsyncDelegateWithInputObject(TransactionId transactionId,
                                                                     std::shared_ptr<ZuMessageDelegate> delegate,
                                                                     std::any inputObject) {
  send(Path::kSessionTask, std::move(transactionId), std::move(delegate), std::move(inputObject), false, nullptr,
       nullptr);
}

std::shared_ptr<NSURLSession> ZuMessage::getBackgroundURLSession() {
  // Every task has a delegate of its own, so the session needs none.
  return ZuEnvironment::current()->backgroundSession.getOrMake([] {
    return std::make_shared<NSURLSession>(kBackgroundSessionIdentifier, std::weak_ptr<NSURLSessionDataDelegate>());
  });
}

// Does nothing when the open transaction is a session task, because endTransaction compares the
// paths first.
void ZuMessage::resetTransaction() { endTransaction(Path::kConnection); }

void ZuMessage::resetSessionTask() { endTransaction(Path::kSessionTask); }

// Null does not prove that the message is idle: a transaction sent with callbacks alone may be
// open without an identifier.
ZuMessage::TransactionId ZuMessage::transactionId() const {
  auto transport = transport_.lock();
  return transport ? transport->channel().transactionId : std::nullopt;
}

std::any ZuMessage::inputObject() const {
  auto transport = transport_.lock();
  return transport ? transport->channel().inputObject : std::any();
}

// A reply error is shown only beside a status. With status 503 and no reply error the text ends in
// " (HTTP status 503)"; without a status the reason comes back unchanged.
std::string ZuMessage::describeFailure(const ZuException& failure) {
  const auto& userInfo = failure.userInfo();
  auto status = userInfo.find(kHTTPStatusKey);
  if (status == userInfo.end()) return failure.reason();
  auto replyError = userInfo.find(kReplyErrorKey);
  return failure.reason() + " (HTTP status " + status->second +
         (replyError == userInfo.end() ? "" : ": " + replyError->second) + ")";
}

bool ZuMessage::isMessage() const { return true; }

void ZuMessage::packToText(ZuPackedText& out) const {
  static const std::string kNone;
  packAsMessage(out, interface_ ? interface_->componentPath() : kNone, interface_ ? interface_->interfaceName() : kNone,
                returnOutputOnly_);
}

// The message must be owned by a shared_ptr, else shared_from_this throws std::bad_weak_ptr.
std::shared_ptr<ZuMessage> ZuMessage::self() { return shared_from_this(); }

void ZuMessage::send(Path path, TransactionId transactionId, std::shared_ptr<ZuMessageDelegate> delegate,
                     std::any inputObject, bool useFailOverAddress, SuccessCallback onSuccess,
                     FailureCallback onFailed) {
  if (auto transport = transport_.lock()) {
    // The open transaction goes on untouched: its callbacks, buffer and
    // request stay, and it reports its own outcome once.
    ZuMessageTransport::Channel open = transport->channel();
    // The copied channel keeps the open transaction's identifier and delegate, and only the
    // callbacks are swapped for the new caller's. A send of "T2" while "T1" is open therefore
    // reports a failure of T1, to T2's failure callback if it has one, else to T1's delegate.
    open.onSuccess = nullptr;
    open.onFailed = std::move(onFailed);
    open.reportFailure(ZuException("InvalidSendRequest", "Message already active"));
    return;
  }
  ZuMessageTransport::Channel channel{std::move(transactionId), std::move(delegate), std::move(inputObject),
                                      std::move(onSuccess), std::move(onFailed)};
  // Both callbacks together are enough; one alone is not, and then identifier and fitting delegate
  // are needed. The test reads the channel because the parameters have already been moved into it.
  if (!(channel.onSuccess && channel.onFailed) &&
      !(channel.transactionId && delegateAnswers(channel.delegate, channel.inputObject.has_value()))) {
    // Nothing is stored: only a failure callback hears of it.
    ZuMessageTransport::Channel refused{std::nullopt, nullptr, {}, nullptr, std::move(channel.onFailed)};
    // The refusal carries no identifier, even when the caller gave one.
    refused.reportFailure(ZuException("InvalidSendParameters",
                                      path == Path::kConnection
                                          ? "Async send requires a transaction ID and delegate"
                                          : "Async send requires a SessionTask ID and delegate"));
    return;
  }
  // The request in flight owns the transport, which holds this message.
  auto transport = std::make_shared<ZuMessageTransport>(path, self(), std::move(channel));
  // Set before the start, so the message already counts as open while the request is made, and
  // endTransaction below can find the transport.
  transport_ = transport;
  // The failure is kept here and reported after the try block; reported inside a catch's reach, an
  // exception from the caller's handler could be taken for a second failure of the send.
  std::optional<ZuException> failure;
  try {
    auto connection = requireConnection();
    std::string host = useFailOverAddress ? connection->failOverAddress() : connection->serverAddress();
    // Without a host the request would go nowhere, or wherever the transport
    // guesses; it fails by name instead.
    if (host.empty()) throw ZuException("NoServerAddress", "The connection has no server address");
    transport->start(host);
  } catch (const ZuException& exception) {
    failure = exception;
  } catch (const std::exception& exception) {
    // Other standard exceptions lose their type and arrive under this one name, with their text as
    // the reason.
    failure = ZuException("NSGenericException", exception.what());
  }
  if (failure) {
    // The caller's failure handler may raise; that leaves the send.
    ZuMessageTransport::Channel open = transport->channel();
    // The channel is copied first because ending the transaction drops it. Ending before reporting
    // leaves the message idle when the handler runs, so the handler may send again.
    endTransaction(path);
    open.reportFailure(*failure);
  }
}

// Covers both a missing interface and one whose connection is gone. The returned pointer keeps the
// connection alive while the caller reads the address.
std::shared_ptr<ZuConnection> ZuMessage::requireConnection() const {
  auto connection = interface_ ? interface_->connection() : nullptr;
  if (!connection) throw ZuException("NoConnection", "The message's interface has no connection");
  return connection;
}

void ZuMessage::endTransaction(Path path) {
  auto transport = transport_.lock();
  if (!transport || transport->path() != path) return;
  // Forgotten before the cancel, so the message is already idle while the transport winds down;
  // the local pointer keeps the transport alive until then.
  transport_.reset();
  // Cancelling lets go of this message; the caller holds it.
  transport->cancel();
}
