/*
 * Drives reachability monitors by switching the device network's status and running the main loop
 * by hand. The fixture's actions write into one string, so a single comparison shows which actions
 * ran, how often and in what order. The cases cover reading the status without starting, the
 * posting of changes, and the silence of stopped, released and unstarted monitors.
 */
#include "platform/foundation/ZuReachability.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/ZuDeviceNetwork.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

class ZuReachabilityTest : public testing::Test {
 protected:
  // A started monitor that writes what it hears into heard_.
  std::shared_ptr<ZuReachability> startedMonitor() {
    auto monitor = ZuReachability::reachabilityWithHostname("example.org");
    monitor->setReachableBlock(
        [this](ZuReachability& m) { heard_ += "up" + std::to_string(m.currentReachabilityStatus()) + " "; });
    monitor->setUnreachableBlock([this](ZuReachability&) { heard_ += "down "; });
    EXPECT_TRUE(monitor->startNotifier());
    return monitor;
  }

  ZuTaskEnvironment env_;
  std::string heard_;
};

TEST_F(ZuReachabilityTest, StatusFollowsTheDeviceNetwork) {
  auto monitor = ZuReachability::reachabilityWithHostname("example.org");
  EXPECT_EQ(monitor->hostName(), "example.org");
  struct Case {
    std::int32_t set;
    std::int32_t status;
  };
  // Values outside 0 to 2 read back as 0, so 7 and -1 both count as not reachable.
  for (const Case& c : {Case{2, 2}, Case{1, 1}, Case{0, 0}, Case{7, 0}, Case{-1, 0}}) {
    SCOPED_TRACE(c.set);
    ZuDeviceNetwork::current()->setStatus(c.set);
    EXPECT_EQ(monitor->currentReachabilityStatus(), c.status);
    EXPECT_EQ(monitor->isReachable(), c.status != 0);
  }
}

TEST_F(ZuReachabilityTest, EveryTestStartsOnWiFi) {
  // Other tests here leave the network switched off, so this fails if a status is carried over
  // from one test to the next.
  EXPECT_EQ(ZuDeviceNetwork::current()->status(), ZuDeviceNetwork::kReachableViaWiFi);
}

TEST_F(ZuReachabilityTest, ChangesReachStartedMonitorsOnTheMainLoop) {
  auto monitor = startedMonitor();
  auto network = ZuDeviceNetwork::current();
  network->setStatus(ZuDeviceNetwork::kNotReachable);
  EXPECT_EQ(heard_, "");  // posted, not at once
  env_.runUntilIdle();
  EXPECT_EQ(heard_, "down ");
  network->setStatus(ZuDeviceNetwork::kNotReachable);  // no change
  network->setStatus(ZuDeviceNetwork::kReachableViaWWAN);
  network->setStatus(ZuDeviceNetwork::kReachableViaWiFi);
  env_.runUntilIdle();
  // The action reads the status when it runs, not when the change was posted: both tasks run after
  // the switch to 2, so the change to 1 is also written as "up2".
  EXPECT_EQ(heard_, "down up2 up2 ");
}

TEST_F(ZuReachabilityTest, StoppedOrReleasedMonitorsHearNothing) {
  auto stopped = startedMonitor();
  auto released = startedMonitor();
  auto network = ZuDeviceNetwork::current();
  network->setStatus(ZuDeviceNetwork::kNotReachable);  // notices already posted
  // The two monitors fall silent in different ways: the stopped one is still alive but holds no
  // network, the released one can no longer be locked from its weak pointer.
  stopped->stopNotifier();
  released.reset();
  env_.runUntilIdle();
  EXPECT_EQ(heard_, "");
  auto unstarted = ZuReachability::reachabilityWithHostname("example.org");
  unstarted->setUnreachableBlock([this](ZuReachability&) { heard_ += "down "; });
  network->setStatus(ZuDeviceNetwork::kReachableViaWiFi);
  network->setStatus(ZuDeviceNetwork::kNotReachable);
  env_.runUntilIdle();
  EXPECT_EQ(heard_, "");
}

}  // namespace
