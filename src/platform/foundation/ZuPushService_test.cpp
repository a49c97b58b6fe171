/*
 * Checks that a token registration and a payload handed over from another thread both wait for the
 * main loop, and that the app hears them in the order they were posted.
 */
#include "platform/foundation/ZuPushService.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "testing/ZuTaskEnvironment.h"

namespace {

TEST(ZuPushServiceTest, TokenAndPayloadsArriveOnTheMainLoop) {
  ZuTaskEnvironment env;
  auto push = ZuPushService::current();
  EXPECT_EQ(push->deviceToken().size(), 64u);
  EXPECT_EQ(push->deviceToken().find_first_not_of("0123456789abcdef"), std::string::npos);

  std::vector<std::string> heard;
  push->onDeviceToken = [&](const std::string& token) { heard.push_back("token " + token); };
  push->onRemoteNotification = [&](const ZuValue::Dictionary& payload) {
    heard.push_back("payload " + payload.at("EventBatchId").description());
  };
  push->setDeviceToken("t-1");
  push->registerForRemoteNotifications();
  // The join comes before the loop runs, so the payload's task is surely queued after the token's
  // and the expected order is fixed.
  std::thread([push] { push->deliverRemoteNotification({{"EventBatchId", "b-1"}}); }).join();
  EXPECT_TRUE(heard.empty()) << "posted, never at once";
  env.runUntilIdle();
  EXPECT_EQ(heard, (std::vector<std::string>{"token t-1", "payload b-1"}));
}

}  // namespace
