#pragma once
// ZuPayNLManager: hands a payment to the payment provider and brings its
// outcome back to the screen that asked for it. The start URL comes with the
// amount filled in; the manager adds the build's provider credentials and
// the app's return address, starts the transaction over HTTPS, opens the
// provider's payment page and waits for the provider to send the user back
// through the build's URL scheme.
//
//   payNL->startTransactionWithUrlStringViewControllerOnTransactionSuccessOnTransactionFailed(
//       "https://rest.pay.example/v5/Transaction/start/json?amount=1250", screen,
//       [](const std::string& orderId, std::int32_t status, const std::string& session) { ... },
//       [](const ZuException& failure) { ... });
//   ...
//   payNL->receivedFinishUrl("zupay://finish_url?orderId=T-1&orderStatusId=100");   // the URL handling
//
// Only a 2xx reply whose payment page is an https address with a host opens
// that page; any other reply fails the transaction.
//
// One transaction at a time: it is active from its start until it stops,
// which every outcome does (a return URL, a reply without payment page, a
// transport failure) and also closing the in-app browser. Each outcome
// reaches the caller once, through one of the handlers; the manager shows
// nothing itself. The idle time-out is suspended while the page is open.
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/ZuException.h"
#include "platform/foundation/ZuBoundedDownload.h"
#include "platform/uikit/SFSafariViewController.h"

class UIViewController;

class ZuPayNLManager : public SFSafariViewControllerDelegate, public std::enable_shared_from_this<ZuPayNLManager> {
 public:
  // (order id, order status id, payment session id)
  using OnTransactionSuccess =
      std::function<void(const std::string& orderId, std::int32_t orderStatusId, const std::string& paymentSessionId)>;
  using OnTransactionFailed = std::function<void(const ZuException& failure)>;

  // Without a presenting screen the payment page opens in the system
  // browser. Refuses with "TransactionAlreadyActive" while one runs.
  void startTransactionWithUrlStringViewControllerOnTransactionSuccessOnTransactionFailed(
      const std::string& urlString, const std::shared_ptr<UIViewController>& viewController,
      OnTransactionSuccess onTransactionSuccess, OnTransactionFailed onTransactionFailed);
  void startTransactionWithUrlStringOnTransactionSuccessOnTransactionFailed(const std::string& urlString,
                                                                           OnTransactionSuccess onTransactionSuccess,
                                                                           OnTransactionFailed onTransactionFailed);
  // Success only for a non-empty "orderId" equal to the running
  // transaction's id, else "InvalidTransactionId"; then the transaction
  // stops. After a stop nobody hears anything.
  void receivedFinishUrl(const std::string& url);
  // Ends the running transaction without telling the caller.
  void stopTransaction();

  // "&"-separated key=value pairs, percent escapes decoded; a later key
  // replaces an earlier one, and a part without "=" is skipped.
  static std::map<std::string, std::string> parseQueryString(std::string_view query);

  const std::optional<std::string>& transactionId() const { return transactionId_; }
  bool transactionActive() const { return transactionActive_; }
  const std::shared_ptr<SFSafariViewController>& safariViewController() const { return safariViewController_; }

  // The user closed the payment page.
  void safariViewControllerDidFinish(SFSafariViewController& controller) override;

 private:
  void onReply(const Bytes& body, const std::shared_ptr<UIViewController>& viewController);
  void fail(const ZuException& failure);

  std::optional<std::string> transactionId_;
  bool transactionActive_ = false;
  OnTransactionSuccess onTransactionSuccess_;
  OnTransactionFailed onTransactionFailed_;
  std::shared_ptr<SFSafariViewController> safariViewController_;
  std::shared_ptr<ZuBoundedDownload> download_;
};
