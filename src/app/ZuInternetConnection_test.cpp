/*
 * Changes the simulated device network, runs the main loop until idle, then compares the stored
 * connection value and the text that recording handlers built up. Until the loop runs, a change
 * has not reached the connection object, and some tests rest on that gap. The last test is
 * separate and checks the layout of the no-internet bar.
 */
#include "app/ZuInternetConnection.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "app/ZuNoInternetView.h"
#include "platform/foundation/ZuDeviceNetwork.h"
#include "platform/foundation/ZuException.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

class Recorder : public ZuInternetConnectionDelegate {
 public:
  explicit Recorder(std::string& heard) : heard_(heard) {}
  void onInternetConnectionChanged(std::int32_t connection) override {
    // Marks each notice with the thread it came on, so a delivery off the main thread fails the
    // plain text comparisons.
    heard_ += std::to_string(connection) + (NSRunLoop::mainRunLoop()->isLoopThread() ? " " : "(off main) ");
  }

 private:
  std::string& heard_;
};

class ZuInternetConnectionTest : public testing::Test {
 protected:
  ZuTaskEnvironment env_;
  std::shared_ptr<ZuInternetConnection> connection_ = std::make_shared<ZuInternetConnection>();
  std::string heard_;
};

TEST_F(ZuInternetConnectionTest, ConnectedUntilTheFirstNoticeEvenWithoutNetwork) {
  ZuDeviceNetwork::current()->setStatus(ZuDeviceNetwork::kNotReachable);
  // The status below is read live from the monitor, but this stored value waits for a notice on
  // the main loop.
  EXPECT_EQ(connection_->connection(), 0);
  EXPECT_EQ(connection_->currentNetworkStatus(), 0);
  env_.runUntilIdle();
  EXPECT_EQ(connection_->connection(), 1);
}

TEST_F(ZuInternetConnectionTest, NoticesFromAnyThreadReachHandlersOnTheMainThread) {
  auto first = std::make_shared<Recorder>(heard_);
  auto second = std::make_shared<Recorder>(heard_);
  connection_->registerUpdateHandler(first);
  connection_->registerUpdateHandler(second);
  auto network = ZuDeviceNetwork::current();
  // Joined before the loop runs, so the change is complete and its notice must cross to the main
  // thread.
  std::thread([network] { network->setStatus(ZuDeviceNetwork::kNotReachable); }).join();
  env_.runUntilIdle();
  EXPECT_EQ(heard_, "1 1 ");
  ZuUIDriver::setNetworkStatus(ZuDeviceNetwork::kReachableViaWWAN);  // as a person switches
  env_.runUntilIdle();
  EXPECT_EQ(connection_->connection(), 0);
  EXPECT_EQ(connection_->currentNetworkStatus(), 1);
  EXPECT_EQ(heard_, "1 1 0 0 ");
}

TEST_F(ZuInternetConnectionTest, HandlersAreKeptOnceAndMustExist) {
  auto handler = std::make_shared<Recorder>(heard_);
  connection_->registerUpdateHandler(handler);
  // If this added a second entry, the text below would be "1 1 ".
  connection_->registerUpdateHandler(handler);
  connection_->internetConnectionChanged(1);
  EXPECT_EQ(heard_, "1 ");
  connection_->unregisterUpdateHandler(handler);
  connection_->internetConnectionChanged(0);
  EXPECT_EQ(heard_, "1 ");
  try {
    connection_->registerUpdateHandler(nullptr);
    FAIL() << "registered no handler";
  } catch (const ZuException& failure) {
    EXPECT_EQ(failure.name(), "ZuInternetConnectionDelegate");
    EXPECT_EQ(failure.reason(), "The target handler must implement the ZuInternetConnectionDelegate protocol.");
  }
}

TEST_F(ZuInternetConnectionTest, ANoticeAfterTheMonitorIsGoneDoesNothing) {
  auto handler = std::make_shared<Recorder>(heard_);
  connection_->registerUpdateHandler(handler);
  ZuDeviceNetwork::current()->setStatus(ZuDeviceNetwork::kNotReachable);
  // Drops the only owner while the notice is still waiting, so the destructor stops the monitor
  // first.
  connection_.reset();
  env_.runUntilIdle();
  EXPECT_EQ(heard_, "");
}

TEST_F(ZuInternetConnectionTest, NoInternetBarLaysItsPartsOutInItsFrame) {
  // Parts use the bar's own coordinates, so the 64 does not appear in them. The second part is
  // centred, (50 - 20) / 2 = 15, and the label ends at 46 + 259 = 305, which leaves 15 at the
  // right.
  ZuNoInternetView bar({0, 64, 320, 50});
  const auto& parts = bar.subviews();
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0]->frame(), (CGRect{0, 0, 320, 50}));
  EXPECT_TRUE(parts[0]->backgroundColor()->isEqual(*UIColor::colorWithRedGreenBlueAlpha(1.0, 0.098, 0.098, 1.0)));
  EXPECT_EQ(parts[1]->frame(), (CGRect{15, 15, 23, 20}));
  EXPECT_EQ(parts[2], bar.label());
  EXPECT_EQ(bar.label()->frame(), (CGRect{46, 0, 259, 50}));
  EXPECT_EQ(bar.label()->text(), "Geen of slechte internetverbinding");
}

}  // namespace
