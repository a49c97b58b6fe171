#include "platform/foundation/ZuHttpClient.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSURLRequest.h"
#include "platform/foundation/ZuEnvironment.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// Transfers that stay open until cancelled.
class ZuOpenHttpClient : public ZuHttpClient {
 protected:
  void beginTransfer(TransferId /*id*/, const NSURLRequest& /*request*/) override {}
  void endTransfer(TransferId /*id*/) override {}
};

}  // namespace

// When an environment ends, its main loop goes before the screens whose
// picture loads still hold a transfer.
TEST(ZuHttpClientTest, ATransferCancelledAfterTheMainLoopIsGoneEndsQuietly) {
  ZuTaskEnvironment env;
  ZuOpenHttpClient client;
  auto id = client.start(NSURLRequest("http://127.0.0.1/picture", std::chrono::seconds(30)), {});
  auto loop = ZuEnvironment::current()->mainRunLoop.get();
  ZuEnvironment::current()->mainRunLoop.set(nullptr);
  EXPECT_NO_THROW(client.cancel(id));
  EXPECT_EQ(client.transferCount(), 0u);
  ZuEnvironment::current()->mainRunLoop.set(loop);
}
