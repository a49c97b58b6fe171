/*
 * Runs one payment at a time as a small state machine. A start stores the handlers and posts a
 * request; the reply is checked for status, shape and page address before the page opens, in the
 * app or outside it; a return URL is then matched against the stored transaction id. Every ending
 * goes through stopTransaction, which clears the shared state. Where a handler has to be told, it
 * is copied out before that call and run after it, so it finds the manager free.
 */
#include "app/ZuPayNLManager.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "app/WovraIdleManager.h"
#include "platform/foundation/NSError.h"
#include "platform/foundation/NSString.h"
#include "platform/foundation/NSURL.h"
#include "platform/foundation/NSURLRequest.h"
#include "platform/foundation/ZuDownloadLimits.h"
#include "platform/foundation/ZuJSONReader.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIViewController.h"
#include "runtime/NSString.h"
#include "settings/ZuVapraSettings.h"

namespace {

constexpr auto kRequestTimeout = std::chrono::seconds(60);

// The page in English: a last path component "NL" becomes "EN".
std::string inEnglish(std::string url) {
  // The path ends at the first "?" or "#", because a query may hold slashes of its own.
  const auto end = url.find_first_of("?#");
  const auto pathEnd = end == std::string::npos ? url.size() : end;
  const auto slash = url.rfind('/', pathEnd == 0 ? 0 : pathEnd - 1);
  if (slash != std::string::npos && url.compare(slash + 1, pathEnd - slash - 1, "NL") == 0) {
    url.replace(slash + 1, 2, "EN");
  }
  return url;
}

// An https address that names its host right after the scheme.
bool isSecureWebPage(const std::string& url) {
  constexpr std::string_view kScheme = "https://";
  return url.size() > kScheme.size() && NSString::lowercaseString(url.substr(0, kScheme.size())) == kScheme &&
         std::string_view("/?#\\").find(url[kScheme.size()]) == std::string_view::npos && NSURL::host(url).has_value();
}

// A value of another type, such as the number 5, counts as absent, so the conversion to text
// cannot throw.
std::optional<std::string> member(const nlohmann::json& object, const char* name) {
  if (!object.is_object()) return std::nullopt;
  auto found = object.find(name);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

}  // namespace

void ZuPayNLManager::startTransactionWithUrlStringOnTransactionSuccessOnTransactionFailed(
    const std::string& urlString, OnTransactionSuccess onTransactionSuccess, OnTransactionFailed onTransactionFailed) {
  startTransactionWithUrlStringViewControllerOnTransactionSuccessOnTransactionFailed(
      urlString, nullptr, std::move(onTransactionSuccess), std::move(onTransactionFailed));
}

void ZuPayNLManager::startTransactionWithUrlStringViewControllerOnTransactionSuccessOnTransactionFailed(
    const std::string& urlString, const std::shared_ptr<UIViewController>& viewController,
    OnTransactionSuccess onTransactionSuccess, OnTransactionFailed onTransactionFailed) {
  // The refusal goes to the new caller's handler; the running transaction and its stored handlers
  // stay untouched.
  if (transactionActive_) {
    if (onTransactionFailed) {
      onTransactionFailed(ZuException("TransactionAlreadyActive",
                                      "There already is an active transaction. Only 1 transaction can be started at "
                                      "a time."));
    }
    return;
  }
  // Set before the request goes out, so a second start is refused while the reply is still
  // awaited.
  transactionActive_ = true;
  onTransactionSuccess_ = std::move(onTransactionSuccess);
  onTransactionFailed_ = std::move(onTransactionFailed);

  // The parameters are appended with "&", so the start URL must already have a query. A setting
  // missing from the bundle is sent as an empty value.
  std::string url = urlString;
  url += "&token=" + ZuVapraSettings::bundleString("PayNLToken").value_or("");
  url += "&serviceId=" + ZuVapraSettings::bundleString("PayNLServiceId").value_or("");
  url += "&finishUrl=" + ZuVapraSettings::bundleString("PayNLURLScheme").value_or("") + "://finish_url";
  url += "&ipAddress=" + UIDevice::ipAddress();
  NSURLRequest request(url, kRequestTimeout);
  request.setHTTPMethod("POST");

  // The manager owns the download, so a strong capture would make the two keep each other alive.
  // If the manager is gone when the reply comes, the reply is dropped. shared_from_this requires
  // that a shared_ptr owns the manager.
  std::weak_ptr<ZuPayNLManager> weak = shared_from_this();
  std::weak_ptr<UIViewController> presenter = viewController;
  // The reply is parsed whole, so its size is bounded.
  download_ = ZuBoundedDownload::startInMemory(
      request, ZuDownloadLimits::maximumSizeOfKind(ZuDownloadLimits::Kind::kPaymentReply),
      [weak, presenter, hadPresenter = viewController != nullptr](ZuBoundedDownload::Outcome& outcome) {
        auto self = weak.lock();
        if (!self) return;
        // Released first: fail ends in stopTransaction, which would otherwise cancel a download
        // that has already finished.
        self->download_.reset();
        if (outcome.error) return self->fail(ZuException("TransactionFailed", outcome.error->localizedDescription()));
        // A server's error page is no transaction, whatever its body says.
        if (outcome.statusCode < 200 || outcome.statusCode >= 300) {
          ZuSystemLog::write("[Payment] Transaction start answered HTTP " + std::to_string(outcome.statusCode));
          return self->fail(ZuException("TransactionFailed", "The payment service answered with HTTP status " +
                                                                 std::to_string(outcome.statusCode) + "."));
        }
        auto screen = presenter.lock();
        // A presenting screen that went away shows the page outside the app.
        self->onReply(outcome.body, hadPresenter ? screen : nullptr);
      });
}

// Nothing is stored and no page opens until the body has been parsed and the address accepted;
// each earlier exit goes through fail.
void ZuPayNLManager::onReply(const Bytes& body, const std::shared_ptr<UIViewController>& viewController) {
  nlohmann::json reply;
  try {
    reply = ZuJSONReader::read(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
  } catch (const ZuException& failure) {
    ZuSystemLog::write("[Payment] Unreadable transaction reply: " + failure.reason());
    fail(ZuException("InvalidTransaction", "The payment service's answer could not be read: " + failure.reason()));
    return;
  }
  // Stands in for a missing "transaction", so the reference below binds to something and member
  // finds nothing in it.
  static const nlohmann::json kNone;
  const auto found = reply.is_object() ? reply.find("transaction") : reply.end();
  const nlohmann::json& transaction = found != reply.end() ? *found : kNone;
  auto paymentURL = member(transaction, "paymentURL");
  if (!paymentURL) {
    fail(ZuException("InvalidTransaction", "The transaction is invalid due to a missing field."));
    return;
  }
  // The person pays on that page: only a secure web page opens.
  if (!isSecureWebPage(*paymentURL)) {
    ZuSystemLog::write("[Payment] Refused payment page address: " + paymentURL->substr(0, 200));
    fail(ZuException("InvalidTransaction", "The payment page's address is not a secure web address."));
    return;
  }
  transactionId_ = member(transaction, "transactionId");
  // Suspended only once a page is about to open; stopTransaction turns it back on.
  WovraIdleManager::sharedInstance()->setIgnoreTimeout(true);
  auto page = inEnglish(*paymentURL);
  if (viewController) {
    safariViewController_ = std::make_shared<SFSafariViewController>(page);
    // Handed over weakly, because the manager itself holds the controller.
    safariViewController_->setDelegate(weak_from_this());
    viewController->presentViewControllerAnimatedCompletion(safariViewController_, true, nullptr);
  } else {
    UIApplication::sharedApplication()->openURL(page);
  }
}

void ZuPayNLManager::fail(const ZuException& failure) {
  // Copied because stopTransaction clears the member. The handler runs last and may start the next
  // payment.
  auto onFailed = onTransactionFailed_;
  stopTransaction();
  if (onFailed) onFailed(failure);
}

void ZuPayNLManager::receivedFinishUrl(const std::string& url) {
  const auto queryStart = url.find('?');
  // Searched from the "?" on, so that a fragment is cut off the query: "?orderId=T-1#x" gives
  // "orderId=T-1".
  const auto fragment = url.find('#', queryStart == std::string::npos ? 0 : queryStart);
  std::string_view query;
  if (queryStart != std::string::npos) {
    query = std::string_view(url).substr(queryStart + 1, fragment == std::string::npos ? std::string::npos
                                                                                       : fragment - queryStart - 1);
  }
  auto values = parseQueryString(query);
  // Indexing the map yields an empty text for a missing key, which the checks below rely on.
  const auto orderId = values["orderId"];
  const auto paymentSessionId = values["paymentSessionId"];
  const auto& statusText = values["orderStatusId"];
  std::int32_t orderStatusId = 0;
  // Reads the leading digits and ignores what follows them. A missing, non-numeric or overflowing
  // status such as 99999999999 becomes 0 and does not fail the payment.
  auto [end, error] = std::from_chars(statusText.data(), statusText.data() + statusText.size(), orderStatusId);
  if (error != std::errc()) orderStatusId = 0;
  (void)end;

  // Stopped first, so that a handler may start the next payment.
  auto onSuccess = onTransactionSuccess_;
  auto onFailed = onTransactionFailed_;
  // An unset transaction id equals no text, so a return that arrives before the reply fails as
  // well.
  const bool matches = !orderId.empty() && transactionId_ == orderId;
  stopTransaction();
  if (matches) {
    if (onSuccess) onSuccess(orderId, orderStatusId, paymentSessionId);
  } else if (onFailed) {
    onFailed(ZuException("InvalidTransactionId", "Received finish URL for a different transaction"));
  }
}

// Also works with nothing running: the fields are merely cleared again and the idle time-out is
// switched back on.
void ZuPayNLManager::stopTransaction() {
  transactionActive_ = false;
  transactionId_.reset();
  onTransactionSuccess_ = nullptr;
  onTransactionFailed_ = nullptr;
  // The member is emptied before cancel runs, so the manager no longer refers to the download it
  // is cancelling.
  if (download_) std::exchange(download_, nullptr)->cancel();
  if (auto browser = std::exchange(safariViewController_, nullptr)) {
    // Without a presenter there is nothing to dismiss, for instance when the page has already
    // gone.
    if (auto presenter = browser->presentingViewController()) {
      presenter->dismissViewControllerAnimatedCompletion(true, nullptr);
    }
  }
  WovraIdleManager::sharedInstance()->setIgnoreTimeout(false);
}

void ZuPayNLManager::safariViewControllerDidFinish(SFSafariViewController& controller) {
  // Compared by identity, so a late message from an earlier page cannot stop the transaction that
  // followed it.
  if (safariViewController_.get() == &controller) stopTransaction();
}

std::map<std::string, std::string> ZuPayNLManager::parseQueryString(std::string_view query) {
  std::map<std::string, std::string> values;
  while (!query.empty()) {
    const auto amp = query.find('&');
    // Split before decoding, so an escaped "%26" stays part of its value. Without another "&" the
    // part is the whole rest.
    auto part = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    // Only the first "=" separates: "a=b=c" gives the value "b=c". An empty value is kept.
    const auto equals = part.find('=');
    if (equals == std::string_view::npos) continue;
    auto key = NSString::stringByRemovingPercentEncoding(part.substr(0, equals));
    auto value = NSString::stringByRemovingPercentEncoding(part.substr(equals + 1));
    // A part whose key or value cannot be decoded is left out, and the others still count.
    if (key && value) values[*key] = *value;
  }
  return values;
}
