/*
 * Drives the payment manager against a fake HTTP client and a real view hierarchy. Each test
 * queues a reply, starts a payment and lets the task environment run until idle; it then looks at
 * what the handlers heard, which page opened and whether the manager is free again. Outcomes are
 * collected as short texts in one list, so a handler called twice or not at all shows as a wrong
 * list. The reply has to be queued before the start, which runs the whole exchange.
 */
#include "app/ZuPayNLManager.h"

#include <gtest/gtest.h>

#include "app/WovraIdleManager.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "testing/ZuFakeHttpClient.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"

namespace {

// Already has a query, since the manager appends its parameters with "&".
constexpr const char* kStart = "https://rest.pay.example/v5/Transaction/start/json?amount=1250";

Bytes bytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A transaction nested `levels` deep in objects, its page at the bottom.
std::string nestedTransaction(int levels) {
  // Two levels give two openings, the object with the page, and two closing braces. The text is
  // built in a loop, so the depth costs no recursion here.
  std::string text;
  for (int i = 0; i < levels; ++i) text += R"({"t":)";
  text += R"({"paymentURL":"https://pay.example/p/1/NL"})";
  return text + std::string(static_cast<std::size_t>(levels), '}');
}

// Both texts go into the JSON as they are, so they must not need escaping.
ZuFakeHttpClient::Reply page(const std::string& paymentURL, const std::string& transactionId = "T-1") {
  return ZuFakeHttpClient::Reply::withStatus(
      200, bytes(R"({"transaction":{"transactionId":")" + transactionId + R"(","paymentURL":")" + paymentURL +
                 R"("}})"));
}

class ZuPayNLManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The three settings the manager reads when it builds the request; the first test expects them
    // in the URL.
    bundle_.setObjectForInfoDictionaryKey("PayNLToken", "tok");
    bundle_.setObjectForInfoDictionaryKey("PayNLServiceId", "SL-1");
    bundle_.setObjectForInfoDictionaryKey("PayNLURLScheme", "zupay");
    // The screen is put in a visible window because the payment page is presented from it.
    window_->setRootViewController(screen_);
    window_->makeKeyAndVisible();
  }

  // Returns after the queued reply has been handled, so callers can check the result at once. A
  // success is recorded with all its values, a failure by its name only.
  void start(const std::shared_ptr<UIViewController>& screen) {
    payNL_->startTransactionWithUrlStringViewControllerOnTransactionSuccessOnTransactionFailed(
        kStart, screen,
        [this](const std::string& orderId, std::int32_t status, const std::string& session) {
          heard_.push_back("success " + orderId + " " + std::to_string(status) + " " + session);
        },
        [this](const ZuException& failure) { heard_.push_back(failure.name()); });
    env_.runUntilIdle();
  }

  // Members are destroyed in reverse order: the manager goes before the HTTP client, the bundle
  // and the environment it works with.
  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
  ZuFakeHttpClient http_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect(0, 0, 320, 480));
  std::shared_ptr<UIViewController> screen_ = std::make_shared<UIViewController>();
  std::shared_ptr<ZuPayNLManager> payNL_ = std::make_shared<ZuPayNLManager>();
  std::vector<std::string> heard_;
};

TEST_F(ZuPayNLManagerTest, APaymentOpensTheEnglishPageAndSucceedsForItsOwnTransactionOnly) {
  http_.enqueueReply(page("https://pay.example/payment/77/NL"));
  start(screen_);
  ASSERT_EQ(http_.requests().size(), 1u);
  EXPECT_EQ(http_.requests()[0].HTTPMethod(), "POST");
  // Compared as a whole, which also fixes the order of the parameters.
  EXPECT_EQ(http_.requests()[0].URL(), std::string(kStart) + "&token=tok&serviceId=SL-1&finishUrl=zupay://finish_url" +
                                           "&ipAddress=" + UIDevice::ipAddress());
  ASSERT_TRUE(payNL_->safariViewController());
  EXPECT_EQ(payNL_->safariViewController()->URL(), "https://pay.example/payment/77/EN");
  EXPECT_EQ(screen_->presentedViewController(), payNL_->safariViewController());
  EXPECT_TRUE(WovraIdleManager::sharedInstance()->ignoreTimeout());
  EXPECT_TRUE(payNL_->transactionActive());

  // Another payment waits for this one.
  start(screen_);
  EXPECT_EQ(heard_, std::vector<std::string>{"TransactionAlreadyActive"});

  // The escaped "%2D" has to arrive as "-", so the session reads "S-9".
  payNL_->receivedFinishUrl("zupay://finish_url?orderId=T-1&orderStatusId=100&paymentSessionId=S%2D9");
  env_.runUntilIdle();
  EXPECT_EQ(heard_.back(), "success T-1 100 S-9");
  EXPECT_FALSE(payNL_->transactionActive());
  EXPECT_FALSE(screen_->presentedViewController());
  EXPECT_FALSE(WovraIdleManager::sharedInstance()->ignoreTimeout());
  // A late return finds nobody.
  payNL_->receivedFinishUrl("zupay://finish_url?orderId=T-1");
  // The two entries are the refused second start and the success; the late return adds none,
  // because the handlers were cleared.
  EXPECT_EQ(heard_.size(), 2u);
}

// The first two rows name another order or none. The last two name the right one with a missing or
// overflowing status, which is reported as 0 and still succeeds.
TEST_F(ZuPayNLManagerTest, ReturnsThatDoNotNameTheTransactionFail) {
  const struct {
    const char* finishUrl;
    const char* heard;
  } cases[] = {
      {"zupay://finish_url?orderId=T-2&orderStatusId=100", "InvalidTransactionId"},
      {"zupay://finish_url?orderStatusId=100", "InvalidTransactionId"},
      {"zupay://finish_url?orderId=T-1", "success T-1 0 "},
      {"zupay://finish_url?orderId=T-1&orderStatusId=99999999999", "success T-1 0 "},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.finishUrl);
    heard_.clear();
    // Ends in "DE", so the switch to the English page must leave it alone.
    http_.enqueueReply(page("https://pay.example/p/1/DE"));
    // The same manager serves all rows, so each return must have ended its transaction or this
    // start would be refused.
    start(nullptr);
    // Without a screen the page opens outside the app, as it is.
    EXPECT_EQ(UIApplication::sharedApplication()->openedURLs().back(), "https://pay.example/p/1/DE");
    payNL_->receivedFinishUrl(row.finishUrl);
    EXPECT_EQ(heard_, std::vector<std::string>{row.heard});
  }
}

// The 500 and 302 rows carry a body that would open a page with status 200, so it is their status
// alone that fails them.
TEST_F(ZuPayNLManagerTest, AStartThatGetsNoPaymentPageFailsOnceAndFreesTheNextPayment) {
  const struct {
    const char* name;
    ZuFakeHttpClient::Reply reply;
  } cases[] = {
      {"not json", ZuFakeHttpClient::Reply::withStatus(200, bytes("<html>error</html>"))},
      {"a server error", ZuFakeHttpClient::Reply::withStatus(500, page("https://pay.example/p/1/NL").body)},
      {"a redirect", ZuFakeHttpClient::Reply::withStatus(302, page("https://pay.example/p/1/NL").body)},
      {"a plain web page", page("http://pay.example/p/1/NL")},
      {"a script", page("javascript:alert(1)//https://pay.example")},
      {"an app's own scheme", page("zupay://finish_url?orderId=T-1")},
      {"no host", page("https:///p/1/NL")},
      {"no page", ZuFakeHttpClient::Reply::withStatus(200, bytes(R"({"transaction":{"transactionId":"T-1"}})"))},
      {"page not text", ZuFakeHttpClient::Reply::withStatus(200, bytes(R"({"transaction":{"paymentURL":5}})"))},
      // About 500 KB: refused by its depth, not read to the end.
      {"nested 100,000 levels", ZuFakeHttpClient::Reply::withStatus(200, bytes(nestedTransaction(100000)))},
      {"no answer", ZuFakeHttpClient::Reply::withError(NSError::urlError(NSError::kURLErrorTimedOut))},
  };
  // Counted beforehand and compared after each row, so that a refused address opened outside the
  // app would be noticed too.
  const std::size_t opened = UIApplication::sharedApplication()->openedURLs().size();
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    heard_.clear();
    http_.enqueueReply(row.reply);
    start(screen_);
    // One entry exactly: the caller hears of the failure, and hears of it once.
    ASSERT_EQ(heard_.size(), 1u);
    // A transport error or another status fails as "TransactionFailed"; a 200 reply with unusable
    // content fails as "InvalidTransaction".
    const bool transport = row.reply.error || row.reply.status != 200;
    EXPECT_EQ(heard_[0], transport ? "TransactionFailed" : "InvalidTransaction");
    EXPECT_FALSE(payNL_->transactionActive());
    EXPECT_FALSE(payNL_->safariViewController()) << "no page opens";
    EXPECT_EQ(UIApplication::sharedApplication()->openedURLs().size(), opened);
  }
}

TEST_F(ZuPayNLManagerTest, ClosingThePaymentPageEndsTheTransaction) {
  http_.enqueueReply(page("https://pay.example/p/1/NL"));
  start(screen_);
  // Plays the user closing the page, which reaches the manager through its delegate method.
  payNL_->safariViewController()->finish();
  env_.runUntilIdle();
  EXPECT_FALSE(payNL_->transactionActive());
  EXPECT_FALSE(screen_->presentedViewController());
  http_.enqueueReply(page("https://pay.example/p/2/NL", "T-2"));
  start(screen_);
  // Closing tells the caller nothing, and an empty list also proves that the second start was not
  // refused.
  EXPECT_TRUE(heard_.empty());
  // The id comes from the second reply, so nothing of the first transaction is left.
  EXPECT_EQ(payNL_->transactionId(), "T-2");
}

TEST_F(ZuPayNLManagerTest, AReplyPastThePaymentReplyMaximumFailsUnread) {
  // A page the manager would open, padded past the default maximum of 1 MiB.
  ZuFakeHttpClient::Reply padded = page("https://pay.example/payment/77/NL");
  // One byte over: 1,048,576 + 1. Spaces after a JSON value are allowed, so only the size can make
  // this reply fail.
  padded.body.resize((std::size_t{1} << 20) + 1, ' ');
  // Sixteen chunks of 64 KiB make up exactly 1 MiB; the extra byte falls in a seventeenth.
  padded.chunkSize = 64 * 1024;
  http_.enqueueReply(padded);
  start(screen_);
  EXPECT_EQ(heard_, std::vector<std::string>{"TransactionFailed"});
  EXPECT_FALSE(payNL_->safariViewController());
  EXPECT_FALSE(payNL_->transactionActive());
  // The refused transfer must be closed as well, not left running after the caller has been told.
  EXPECT_EQ(http_.openTransferCount(), 0u);
}

}  // namespace
