#include "runtime/ZuMessage.h"

#include <chrono>
#include <utility>

#include "platform/foundation/NSURLConnection.h"
#include "platform/foundation/NSURLRequest.h"
#include "platform/foundation/NSURLSession.h"
#include "platform/foundation/NSURLSessionDataTask.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/ZuEnvironment.h"
#include "runtime/ZuConnection.h"
#include "runtime/ZuInterface.h"
#include "runtime/ZuParser.h"
#include "runtime/ZuWireFrame.h"

namespace {

constexpr auto kRequestTimeout = std::chrono::seconds(240);
constexpr const char* kBackgroundSessionIdentifier = "org.zu.client.ios.backgroundSessionTask";

// A failure that is not one of ours still travels as a named failure.
ZuException genericFailure(const std::exception& exception) {
  return ZuException("NSGenericException", exception.what());
}

bool delegateAnswers(const std::shared_ptr<ZuMessageDelegate>& delegate, bool withObject) {
  if (withObject) return dynamic_cast<ZuMessageObjectReplyDelegate*>(delegate.get()) != nullptr;
  return dynamic_cast<ZuMessageReplyDelegate*>(delegate.get()) != nullptr;
}

}  // namespace

ZuMessage::ZuMessage(std::string name, std::shared_ptr<ZuInterface> interface)
    : ZuClass(std::move(name)), interface_(std::move(interface)) {}

ZuMessage::~ZuMessage() {
  resetTransaction();
  resetSessionTask();
}

void ZuMessage::asyncSendWithAsyncDelegateWithInputObjectUseFailOverAddressOnSuccessOnFailed(
    TransactionId transactionId, std::shared_ptr<ZuMessageDelegate> delegate, std::any inputObject,
    bool useFailOverAddress, SuccessCallback onSuccess, FailureCallback onFailed) {
  send(Path::kConnection, std::move(transactionId), std::move(delegate), std::move(inputObject), useFailOverAddress,
       std::move(onSuccess), std::move(onFailed));
}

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
  return ZuEnvironment::current()->backgroundSession.getOrMake([this] {
    std::shared_ptr<NSURLSessionDataDelegate> delegate = self();
    return std::make_shared<NSURLSession>(kBackgroundSessionIdentifier, delegate);
  });
}

void ZuMessage::resetTransaction() {
  if (auto connection = std::exchange(urlConnection_, nullptr)) {
    // An ended transaction hears nothing more from its request.
    connection->cancel();
    receiveBuffer_.reset();
  }
  transactionId_.reset();
  delegate_.reset();
  inputObject_.reset();
}

void ZuMessage::resetSessionTask() {
  if (auto task = std::exchange(sessionTask_, nullptr)) {
    task->cancel();
    receiveBuffer_.reset();
  }
  sessionTaskId_.reset();
  sessionTaskDelegate_.reset();
  inputObject_.reset();
}

bool ZuMessage::isMessage() const { return true; }

void ZuMessage::packToString(std::string& out) const {
  static const std::string kNone;
  packAsMessage(out, interface_ ? interface_->componentPath() : kNone, interface_ ? interface_->interfaceName() : kNone,
                returnOutputOnly_);
}

void ZuMessage::connectionDidReceiveResponse(NSURLConnection& connection, const NSHTTPURLResponse& response) {
  if (&connection != urlConnection_.get()) return;
  receiveBuffer_ = Bytes();
  lastStatus_ = response.statusCode();
}

void ZuMessage::connectionDidReceiveData(NSURLConnection& connection, const Bytes& data) {
  if (&connection != urlConnection_.get() || !receiveBuffer_) return;
  receiveBuffer_->insert(receiveBuffer_->end(), data.begin(), data.end());
}

void ZuMessage::connectionDidFailWithError(NSURLConnection& connection, const NSError& error) {
  if (&connection != urlConnection_.get()) return;
  auto keep = self();
  ZuException failure("CommunicationError", error.localizedDescription(), {{"NSError", error.description()}});
  Channel channel = takeChannel(Path::kConnection);
  guardReplyHandling([&] { reportFailure(channel, failure); });
}

void ZuMessage::connectionDidFinishLoading(NSURLConnection& connection) {
  if (&connection != urlConnection_.get()) return;
  auto keep = self();
  guardReplyHandling([&] { handleReply(Path::kConnection); });
}

void ZuMessage::URLSessionDataTaskDidReceiveResponseCompletionHandler(
    NSURLSession&, NSURLSessionDataTask& task, const NSHTTPURLResponse& response,
    const std::function<void(ResponseDisposition)>& completionHandler) {
  if (&task == sessionTask_.get()) {
    receiveBuffer_ = Bytes();
    lastStatus_ = response.statusCode();
  }
  completionHandler(ResponseDisposition::kAllow);
}

void ZuMessage::URLSessionDataTaskDidReceiveData(NSURLSession&, NSURLSessionDataTask& task, const Bytes& data) {
  if (&task != sessionTask_.get() || !receiveBuffer_) return;
  receiveBuffer_->insert(receiveBuffer_->end(), data.begin(), data.end());
}

void ZuMessage::URLSessionTaskDidCompleteWithError(NSURLSession&, NSURLSessionDataTask& task,
                                                   const std::optional<NSError>& error) {
  if (&task != sessionTask_.get()) return;
  auto keep = self();
  if (error) {
    ZuException failure("CommunicationError", error->localizedDescription(), {{"NSError", error->description()}});
    Channel channel = takeChannel(Path::kSessionTask);
    guardReplyHandling([&] { reportFailure(channel, failure); });
    return;
  }
  guardReplyHandling([&] { handleReply(Path::kSessionTask); });
}

std::shared_ptr<ZuMessage> ZuMessage::self() { return std::static_pointer_cast<ZuMessage>(shared_from_this()); }

void ZuMessage::send(Path path, TransactionId transactionId, std::shared_ptr<ZuMessageDelegate> delegate,
                     std::any inputObject, bool useFailOverAddress, SuccessCallback onSuccess,
                     FailureCallback onFailed) {
  if (transactionId_ || delegate_ || sessionTaskId_ || sessionTaskDelegate_) {
    // The open transaction goes on untouched: its callbacks, buffer and
    // request stay, and it reports its own outcome once.
    Channel open = path == Path::kConnection ? Channel{transactionId_, delegate_, inputObject_, nullptr, onFailed}
                                             : Channel{sessionTaskId_, sessionTaskDelegate_, inputObject_, nullptr,
                                                       onFailed};
    reportFailure(open, ZuException("InvalidSendRequest", "Message already active"));
    return;
  }
  onSuccess_ = std::move(onSuccess);
  onFailed_ = std::move(onFailed);
  std::optional<ZuException> failure;
  try {
    if (!(onSuccess_ && onFailed_) && !(transactionId && delegateAnswers(delegate, inputObject.has_value()))) {
      throw ZuException("InvalidSendParameters", path == Path::kConnection
                                                     ? "Async send requires a transaction ID and delegate"
                                                     : "Async send requires a SessionTask ID and delegate");
    }
    if (path == Path::kConnection) {
      transactionId_ = std::move(transactionId);
      delegate_ = std::move(delegate);
      inputObject_ = std::move(inputObject);
      auto connection = requireConnection();
      startConnection(useFailOverAddress ? connection->failOverAddress() : connection->serverAddress());
    } else {
      sessionTaskId_ = std::move(transactionId);
      sessionTaskDelegate_ = std::move(delegate);
      inputObject_ = std::move(inputObject);
      auto connection = requireConnection();
      auto task = getBackgroundURLSession()->dataTaskWithRequest(makeRequest(connection->serverAddress()));
      task->setTaskDescription("Downloading...");
      task->setDelegate(self());
      sessionTask_ = task;
      task->resume();
      receiveBuffer_ = Bytes();
    }
  } catch (const ZuException& exception) {
    failure = exception;
  } catch (const std::exception& exception) {
    failure = genericFailure(exception);
  }
  if (failure) {
    // The caller's failure handler may raise; that leaves the send.
    Channel channel = takeChannel(path);
    reportFailure(channel, *failure);
  }
}

std::shared_ptr<ZuConnection> ZuMessage::requireConnection() const {
  auto connection = interface_ ? interface_->connection() : nullptr;
  if (!connection) throw ZuException("NoConnection", "The message's interface has no connection");
  return connection;
}

NSURLRequest ZuMessage::makeRequest(const std::string& host) const {
  auto connection = requireConnection();
  std::string text;
  text.reserve(1024);
  packToString(text);
  text.push_back('\0');
  Bytes body = ZuWireFrame::frameRequest(Bytes(text.begin(), text.end()), connection->encryptor());

  auto defaults = NSUserDefaults::standardUserDefaults();
  bool https = defaults->objectForKey("ZuUseHTTPS") && defaults->boolForKey("ZuUseHTTPS");
  std::string url = https ? "https://" : "http://";
  url += host;
  url += "/Scripts/KaWebConnector.dll";
  if (connection->applicationCode()) {
    url += "/~";
    url += *connection->applicationCode();
  }
  url += "?ProcessRequest&charset=utf-8";

  NSURLRequest request(std::move(url), kRequestTimeout);
  request.setValueForHTTPHeaderField("application/octet-stream", "Content-Type");
  request.setValueForHTTPHeaderField(std::to_string(body.size()), "Content-Length");
  request.setHTTPMethod("POST");
  request.setHTTPBody(std::move(body));
  return request;
}

void ZuMessage::startConnection(const std::string& host) {
  urlConnection_ = NSURLConnection::connectionWithRequestDelegate(makeRequest(host), self());
  receiveBuffer_ = Bytes();
}

bool ZuMessage::resendToFailOverHost() {
  try {
    std::string host = requireConnection()->failOverAddress();
    if (host.empty()) return false;
    startConnection(host);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

ZuMessage::Channel ZuMessage::takeChannel(Path path) {
  Channel channel = path == Path::kConnection
                        ? Channel{transactionId_, delegate_, inputObject_, onSuccess_, onFailed_}
                        : Channel{sessionTaskId_, sessionTaskDelegate_, inputObject_, onSuccess_, onFailed_};
  endTransaction(path);
  return channel;
}

void ZuMessage::endTransaction(Path path) {
  if (path == Path::kConnection) {
    resetTransaction();
  } else {
    resetSessionTask();
  }
}

void ZuMessage::handleReply(Path path) {
  auto connection = interface_ ? interface_->connection() : nullptr;
  if (lastStatus_ != 200 && connection) {
    connection->setUnavailableHostName();
    // The caller hears only of the re-send, once.
    if (path == Path::kConnection && connection->hasFailOverAddress() && resendToFailOverHost()) return;
  }
  Bytes body = receiveBuffer_ ? std::move(*receiveBuffer_) : Bytes();
  Channel channel = takeChannel(path);
  reset();
  try {
    auto encryptor = requireConnection()->encryptor();
    ZuParser parser(self());
    parser.unpackFromXmlData(ZuWireFrame::openReply(std::move(body), encryptor));
    if (parser.containsException()) {
      reportFailure(channel, ZuException(parser.exceptionCode().value_or(""),
                                         parser.exceptionDescription().value_or("")));
    } else {
      reportSuccess(channel);
    }
  } catch (const ZuException& exception) {
    reportFailure(channel, exception);
  } catch (const std::exception& exception) {
    reportFailure(channel, genericFailure(exception));
  }
}

void ZuMessage::reportFailure(const Channel& channel, const ZuException& exception) const {
  if (channel.onFailed) {
    channel.onFailed(channel.transactionId, exception);
  } else if (channel.inputObject.has_value()) {
    if (auto* delegate = dynamic_cast<ZuMessageObjectReplyDelegate*>(channel.delegate.get())) {
      delegate->processExceptionWithExceptionWithObject(channel.transactionId, exception, channel.inputObject);
    }
  } else if (auto* delegate = dynamic_cast<ZuMessageReplyDelegate*>(channel.delegate.get())) {
    delegate->processExceptionWithException(channel.transactionId, exception);
  }
}

void ZuMessage::reportSuccess(const Channel& channel) {
  auto message = self();
  if (channel.onSuccess) {
    channel.onSuccess(channel.transactionId, message);
  } else if (channel.inputObject.has_value()) {
    if (auto* delegate = dynamic_cast<ZuMessageObjectReplyDelegate*>(channel.delegate.get())) {
      delegate->processReplyWithMessageWithObject(channel.transactionId, message, channel.inputObject);
    }
  } else if (auto* delegate = dynamic_cast<ZuMessageReplyDelegate*>(channel.delegate.get())) {
    delegate->processReplyWithMessage(channel.transactionId, message);
  }
}

template <class Step>
void ZuMessage::guardReplyHandling(Step step) {
  try {
    step();
  } catch (...) {
    // Raised by the caller's own failure handler: it has nowhere to go and
    // must not reach the run loop.
  }
}
