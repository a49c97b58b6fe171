// The demo organisation's stand-in of the payment provider's transaction
// start, asked over HTTP as the app's payment manager asks it.
#include "devserver/ZuDemoPaymentsArea.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>

#include "devserver/ZuDemoOrganisation.h"

namespace {

// GoogleTest builds a new fixture for each test, so every test has its own `demo_` and its request
// counts start from nothing.
class ZuDemoPaymentsAreaTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running against a server that didn't start.
  void SetUp() override { ASSERT_NE(demo_.start(), 0); }

  // The reply's transaction id and page, or its refusal's message.
  std::string start(const std::string& query) {
    // The fields travel in the query string and the body stays empty. Every outcome comes back as
    // text, so a failed connection shows up as a readable mismatch.
    httplib::Client client("http://" + demo_.server().address());
    auto reply = client.Post(std::string(ZuDemoPaymentsArea::kTransactionStartPath) + "?" + query, "",
                             "application/x-www-form-urlencoded");
    if (!reply) return "no reply";
    // With exceptions off, a bad body parses to a discarded value, which is no object and so takes
    // the "not JSON" return.
    auto json = nlohmann::json::parse(reply->body, nullptr, false);
    if (!json.is_object()) return "not JSON: " + reply->body;
    if (json.contains("transaction")) {
      return json["transaction"].value("transactionId", "") + " " + json["transaction"].value("paymentURL", "");
    }
    return "refused: " + json["request"].value("errorMessage", "");
  }

  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
};

TEST_F(ZuDemoPaymentsAreaTest, ACompleteStartGetsANewTransactionAndItsPage) {
  const std::string complete = "token=tok&serviceId=SL-1&finishUrl=zupay://finish_url&ipAddress=127.0.0.1";
  const std::string first = start("amount=1250&" + complete);
  const std::string second = start("amount=1250&" + complete);
  ASSERT_TRUE(first.starts_with("DEMO-")) << first;
  EXPECT_NE(first, second) << "each start is a transaction of its own";
  // `start` joins id and page with a blank, so the text before the first blank is the id; the page
  // must then repeat that same id.
  const std::string id = first.substr(0, first.find(' '));
  EXPECT_EQ(first, id + " " + ZuDemoPaymentsArea::kPaymentPageAddress + id + "/NL");
  // Holds only while exactly two starts have been sent, so a further call to `start` above this
  // line changes the count.
  EXPECT_EQ(demo_.receivedCount(ZuDemoPaymentsArea::kTransactionStartPath), 2u);
  auto kept = demo_.lastReceived(ZuDemoPaymentsArea::kTransactionStartPath);
  ASSERT_TRUE(kept);
  EXPECT_EQ(ZuDemoArea::text(*kept, "token"), "(hidden)") << "the edition's provider token is not kept";
  EXPECT_EQ(ZuDemoArea::text(*kept, "amount"), "1250");
}

TEST_F(ZuDemoPaymentsAreaTest, AnIncompleteStartIsRefusedWithoutAPage) {
  struct Case {
    const char* query;
    const char* refusal;
  };
  // Each case breaks one field and leaves the others complete, so the refusal can only come from
  // that field. The first leaves the amount out, which reads as empty text and gets the same
  // message as 0 and 12.5.
  for (const Case& c : {Case{"token=t&serviceId=s&finishUrl=f", "refused: amount must be a positive number of cents"},
                        Case{"amount=0&token=t&serviceId=s&finishUrl=f", "refused: amount must be a positive number of cents"},
                        Case{"amount=12.5&token=t&serviceId=s&finishUrl=f", "refused: amount must be a positive number of cents"},
                        Case{"amount=100&serviceId=s&finishUrl=f", "refused: token is missing"},
                        Case{"amount=100&token=t&finishUrl=f", "refused: serviceId is missing"},
                        Case{"amount=100&token=t&serviceId=s", "refused: finishUrl is missing"}}) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(start(c.query), c.refusal);
  }
}

}  // namespace
