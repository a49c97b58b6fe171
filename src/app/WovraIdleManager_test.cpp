/*
 * Checks the idle time-out on a simulated clock that the tests move by hand. fastForwardBy lets
 * the one-second timer tick along the way, while advanceClock moves time without ticks. The
 * fixture counts handler runs in timeouts_, with a limit of 30 s unless a test sets another.
 */
#include "app/WovraIdleManager.h"

#include <gtest/gtest.h>

#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"

namespace {

using std::chrono::seconds;

class WovraIdleManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bundle_.setObjectForInfoDictionaryKey("IdleTimer", 30);
    idle_->setOnTimeout([this] { ++timeouts_; });
  }

  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
  // Declared after env_, since sharedInstance looks up the state of the environment installed at
  // that moment.
  std::shared_ptr<WovraIdleManager> idle_ = WovraIdleManager::sharedInstance();
  int timeouts_ = 0;
};

TEST_F(WovraIdleManagerTest, TheHandlerRunsOnTheFirstTickAfterTheLimitAndInputStartsThePeriodAgain) {
  env_.fastForwardBy(seconds(29));
  EXPECT_EQ(timeouts_, 0);
  env_.fastForwardBy(seconds(1));
  EXPECT_EQ(timeouts_, 1);
  // A new period starts with the time-out; a touch through a screen starts it again.
  env_.fastForwardBy(seconds(20));
  // Input at 50 s moves the next time-out from 60 s to 80 s.
  idle_->didReceiveInput();
  env_.fastForwardBy(seconds(29));
  EXPECT_EQ(timeouts_, 1);
  env_.fastForwardBy(seconds(1));
  EXPECT_EQ(timeouts_, 2);
}

TEST_F(WovraIdleManagerTest, APausedTimeOutRunsNothingAndTheEndOfThePauseStartsAFullPeriod) {
  idle_->setIgnoreTimeout(true);
  env_.fastForwardBy(seconds(600));
  EXPECT_EQ(timeouts_, 0);
  idle_->setIgnoreTimeout(false);
  env_.fastForwardBy(seconds(29));
  EXPECT_EQ(timeouts_, 0);
  env_.fastForwardBy(seconds(1));
  EXPECT_EQ(timeouts_, 1);
}

TEST_F(WovraIdleManagerTest, TimeAwayCountsWhenTheAppBecomesActive) {
  bundle_.setObjectForInfoDictionaryKey("IdleTimer", 60);
  env_.advanceClock(seconds(120));  // in the background: no ticks
  // 120 s is more than 60 - 1, so the handler runs here without a tick.
  idle_->checkAndReset();
  EXPECT_EQ(timeouts_, 1);
  // Back after a short time: a fresh period.
  env_.advanceClock(seconds(30));
  idle_->checkAndReset();
  EXPECT_EQ(timeouts_, 1);
  env_.fastForwardBy(seconds(59));
  EXPECT_EQ(timeouts_, 1);
  env_.fastForwardBy(seconds(1));
  EXPECT_EQ(timeouts_, 2);
}

TEST_F(WovraIdleManagerTest, WithoutIdleTimerTheTimerTicksAndNothingHappens) {
  bundle_.setObjectForInfoDictionaryKey("IdleTimer", ZuValue());
  // With no handler, timedOut returns before it drops the timer or sets the flag.
  idle_->setOnTimeout(nullptr);
  env_.fastForwardBy(seconds(5));
  EXPECT_TRUE(idle_->idleTimer());
  EXPECT_FALSE(idle_->didTimeout());
}

}  // namespace
