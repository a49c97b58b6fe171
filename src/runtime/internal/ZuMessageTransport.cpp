/*
 * Packs a message into a framed POST request, sends it over a per-request connection or a
 * background session task, gathers the reply and hands the outcome to a callback or delegate. Both
 * kinds of report lead to the same steps: receiveResponse empties the buffer and notes the status,
 * receiveData fills the buffer, and finish or fail ends the transaction. start comes first, as it
 * sets the request that incoming reports are compared with. finish may instead call start again
 * for a fail-over host, leaving the transaction open.
 */
#include "runtime/internal/ZuMessageTransport.h"

#include <chrono>
#include <utility>

#include "platform/foundation/NSURLConnection.h"
#include "platform/foundation/NSURLRequest.h"
#include "platform/foundation/NSURLSession.h"
#include "platform/foundation/NSURLSessionDataTask.h"
#include "platform/foundation/NSUserDefaults.h"
#include "runtime/ZuConnection.h"
#include "runtime/ZuInterface.h"
#include "runtime/ZuPackedText.h"
#include "runtime/ZuParser.h"
#include "runtime/ZuWireFrame.h"

namespace {

// Four minutes for one request. A re-send builds a new request and so gets the full time again.
constexpr auto kRequestTimeout = std::chrono::seconds(240);

// Raised by the caller's own failure handler during reply handling: it has
// nowhere to go and must not reach the run loop.
template <class Step>
void guardReplyHandling(Step step) {
  try {
    step();
  } catch (...) {
  }
}

// The server refuses XML that holds a character XML 1.0 does not allow, or
// that is no UTF-8, and then every send of the same value fails alike: such a
// text is refused by name before it leaves, with the element it stands in.
void refuseNonXmlText(const ZuPackedText& text) {
  const std::size_t bad = text.firstNonXmlCharacter();
  if (bad == std::string_view::npos) return;
  const std::string_view packed = text.view();
  constexpr std::string_view kName = "Name=\"";
  std::string_view element = "?";
  // The nearest Name attribute that starts at or before the bad character names the element. In <P
  // Name="Age">x with the bad character at 14, rfind gives 3, the name starts at 3 + 6 = 9, the
  // closing quote is at 12, and the result is Age. Without a closing quote, substr stops at the
  // end of the text.
  const std::size_t name = packed.rfind(kName, bad);
  if (name != std::string_view::npos) {
    const std::size_t start = name + kName.size();
    element = packed.substr(start, packed.find('"', start) - start);
  }
  throw ZuException("InvalidXmlCharacter",
                    "The value of " + std::string(element) + " holds a character that XML does not allow");
}

}  // namespace

// The callback is tested first, then the input object, then the plain delegate. A delegate that
// lacks the interface chosen here, or a null one, makes the cast null and the outcome is dropped;
// with an input object set there is no fallback to the plain interface.
void ZuMessageTransport::Channel::reportFailure(const ZuException& exception) const {
  if (onFailed) {
    onFailed(transactionId, exception);
  } else if (inputObject.has_value()) {
    if (auto* answering = dynamic_cast<ZuMessageObjectReplyDelegate*>(delegate.get())) {
      answering->processExceptionWithExceptionWithObject(transactionId, exception, inputObject);
    }
  } else if (auto* answering = dynamic_cast<ZuMessageReplyDelegate*>(delegate.get())) {
    answering->processExceptionWithException(transactionId, exception);
  }
}

void ZuMessageTransport::Channel::reportSuccess(const std::shared_ptr<ZuMessage>& message) const {
  if (onSuccess) {
    onSuccess(transactionId, message);
  } else if (inputObject.has_value()) {
    if (auto* answering = dynamic_cast<ZuMessageObjectReplyDelegate*>(delegate.get())) {
      answering->processReplyWithMessageWithObject(transactionId, message, inputObject);
    }
  } else if (auto* answering = dynamic_cast<ZuMessageReplyDelegate*>(delegate.get())) {
    answering->processReplyWithMessage(transactionId, message);
  }
}

ZuMessageTransport::ZuMessageTransport(Path path, std::shared_ptr<ZuMessage> message, Channel channel)
    : path_(path), message_(std::move(message)), channel_(std::move(channel)) {}

void ZuMessageTransport::start(const std::string& host) {
  connection_ = message_->requireConnection();
  if (path_ == Path::kConnection) {
    urlConnection_ = NSURLConnection::connectionWithRequestDelegate(makeRequest(host), shared_from_this());
  } else {
    auto task = message_->getBackgroundURLSession()->dataTaskWithRequest(makeRequest(host));
    task->setTaskDescription("Downloading...");
    // The delegate and sessionTask_ are set before resume, because reports are compared with
    // sessionTask_ and one that came earlier would be ignored.
    task->setDelegate(shared_from_this());
    sessionTask_ = task;
    task->resume();
  }
  // Replaced only once the request is under way. If a re-send raises earlier, finish still finds
  // the first reply's body here and reports on that.
  receiveBuffer_ = Bytes();
}

void ZuMessageTransport::cancel() {
  // The member is already null when the request is told to cancel, so a report made during that
  // call fails the identity check and is ignored.
  if (auto connection = std::exchange(urlConnection_, nullptr)) connection->cancel();
  if (auto task = std::exchange(sessionTask_, nullptr)) task->cancel();
  receiveBuffer_.reset();
  message_.reset();
  connection_.reset();
}

void ZuMessageTransport::connectionDidReceiveResponse(NSURLConnection& connection, const NSHTTPURLResponse& response) {
  // After a re-send urlConnection_ is the new request, and after cancel it is null, so late
  // reports of an earlier request change nothing.
  if (&connection == urlConnection_.get()) receiveResponse(response.statusCode());
}

void ZuMessageTransport::connectionDidReceiveData(NSURLConnection& connection, const Bytes& data) {
  if (&connection == urlConnection_.get()) receiveData(data);
}

void ZuMessageTransport::connectionDidFailWithError(NSURLConnection& connection, const NSError& error) {
  if (&connection != urlConnection_.get()) return;
  fail(ZuException("CommunicationError", error.localizedDescription(), {{"NSError", error.description()}}));
}

void ZuMessageTransport::connectionDidFinishLoading(NSURLConnection& connection) {
  if (&connection == urlConnection_.get()) finish();
}

void ZuMessageTransport::URLSessionDataTaskDidReceiveResponseCompletionHandler(
    NSURLSession&, NSURLSessionDataTask& task, const NSHTTPURLResponse& response,
    const std::function<void(ResponseDisposition)>& completionHandler) {
  if (&task == sessionTask_.get()) receiveResponse(response.statusCode());
  // Answered even for a task that is no longer ours, since a session task waits for this answer
  // before it goes on.
  completionHandler(ResponseDisposition::kAllow);
}

void ZuMessageTransport::URLSessionDataTaskDidReceiveData(NSURLSession&, NSURLSessionDataTask& task,
                                                          const Bytes& data) {
  if (&task == sessionTask_.get()) receiveData(data);
}

void ZuMessageTransport::URLSessionTaskDidCompleteWithError(NSURLSession&, NSURLSessionDataTask& task,
                                                            const std::optional<NSError>& error) {
  if (&task != sessionTask_.get()) return;
  if (error) {
    fail(ZuException("CommunicationError", error->localizedDescription(), {{"NSError", error->description()}}));
  } else {
    finish();
  }
}

NSURLRequest ZuMessageTransport::makeRequest(const std::string& host) const {
  auto connection = message_->requireConnection();
  Bytes body;
  connection->packIntoKeptText([&](ZuPackedText& text) {
    message_->packToText(text);
    // Checked before framing, while the text is still readable XML. A raise here leaves start
    // before any request is made.
    refuseNonXmlText(text);
    body = ZuWireFrame::frameRequest(text.bytesWithClosingZero(), connection->encryptor());
  });

  auto defaults = NSUserDefaults::standardUserDefaults();
  // An unset default counts as false, so HTTPS needs a stored value that is true.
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
  // The size is taken before the body is moved into the request below; the order matters.
  request.setValueForHTTPHeaderField(std::to_string(body.size()), "Content-Length");
  request.setHTTPMethod("POST");
  request.setHTTPBody(std::move(body));
  return request;
}

bool ZuMessageTransport::resendToFailOverHost() {
  try {
    std::string host = message_->requireConnection()->failOverAddress();
    if (host.empty()) return false;
    start(host);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void ZuMessageTransport::receiveResponse(int status) {
  // Each response starts an empty body, so bytes gathered under an earlier response do not mix
  // with the new one.
  receiveBuffer_ = Bytes();
  message_->lastStatus_ = status;
}

void ZuMessageTransport::receiveData(const Bytes& data) {
  if (!receiveBuffer_) return;
  // A reply known to be too large is not read to its end.
  const std::size_t maximum = maximumReplySize();
  // The first test keeps the subtraction from wrapping below zero. With a maximum of 100 and 90
  // bytes held, a chunk of 10 is accepted and one of 11 fails.
  if (receiveBuffer_->size() > maximum || data.size() > maximum - receiveBuffer_->size()) {
    fail(ZuWireFrame::replyTooLarge(maximum));
    return;
  }
  receiveBuffer_->insert(receiveBuffer_->end(), data.begin(), data.end());
}

std::size_t ZuMessageTransport::maximumReplySize() const {
  auto connection = message_->interface() ? message_->interface()->connection() : nullptr;
  return connection ? connection->maximumReplySize() : ZuWireFrame::kDefaultMaximumReplySize;
}

void ZuMessageTransport::fail(const ZuException& failure) {
  // Ending the transaction makes the message let go of this transport, and cancel clears message_.
  // The local references keep both alive until the handler has returned.
  auto keep = shared_from_this();
  auto message = message_;
  Channel channel = channel_;
  message->endTransaction(path_);
  guardReplyHandling([&] { channel.reportFailure(failure); });
}

void ZuMessageTransport::finish() {
  auto keep = shared_from_this();
  auto message = message_;
  auto connection = message->interface() ? message->interface()->connection() : nullptr;
  // Any status but 200 marks the host unavailable, but only the per-request path tries another
  // host. When no re-send starts, the reply is read as usual.
  if (message->lastStatus_ != 200 && connection) {
    connection->setUnavailableHostName();
    // The caller hears only of the re-send, once.
    if (path_ == Path::kConnection && connection->hasFailOverAddress() && resendToFailOverHost()) return;
  }
  // Moved out before the transaction ends, because cancel discards the buffer.
  Bytes body = receiveBuffer_ ? std::move(*receiveBuffer_) : Bytes();
  Channel channel = channel_;
  message->endTransaction(path_);
  // The reply is unpacked into the same message that was sent, so its old content is cleared
  // first.
  message->reset();
  guardReplyHandling([&] {
    try {
      auto endpoint = message->requireConnection();
      ZuParser parser(message);
      parser.unpackFromXmlData(
          ZuWireFrame::openReply(std::move(body), endpoint->encryptor(), endpoint->maximumReplySize()));
      // A well-formed reply may itself carry an exception, which counts as a failure whatever the
      // status. A missing code or description becomes an empty text.
      if (parser.containsException()) {
        channel.reportFailure(
            ZuException(parser.exceptionCode().value_or(""), parser.exceptionDescription().value_or("")));
      } else {
        channel.reportSuccess(message);
      }
    } catch (const ZuException& exception) {
      // The status matters only once reading has failed: a reply with status 500 that unpacks
      // without an exception is still a success. If its body cannot be read, the caller gets
      // HTTPError with "500" in the user info, while under 200 or 0 the reader's exception passes
      // unchanged.
      int status = message->lastStatus_;
      if (status == 200 || status == 0) {
        channel.reportFailure(exception);
      } else {
        // An error page is no reply: the person reads what happened and what
        // to do, the log the status and the reader's own reason.
        auto userInfo = exception.userInfo();
        userInfo[ZuMessage::kHTTPStatusKey] = std::to_string(status);
        userInfo[ZuMessage::kReplyErrorKey] = exception.reason();
        channel.reportFailure(ZuException(
            "HTTPError", "The server could not handle the request. Please try again later.", std::move(userInfo)));
      }
    } catch (const std::exception& exception) {
      channel.reportFailure(ZuException("NSGenericException", exception.what()));
    }
  });
}
