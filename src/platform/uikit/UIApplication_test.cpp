/*
 * Drives the shared application through local notifications and through leaving and returning to
 * the front, and checks the record of system sounds. The delegate writes what it hears into a
 * vector, and the notification observer writes into the same one, so the order between the two can
 * be compared. Time moves by fastForwardBy, so notifications minutes away come due without
 * waiting.
 */
#include "platform/uikit/UIApplication.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NSNotification.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/AudioServices.h"
#include "platform/uikit/UILocalNotification.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

using std::chrono::minutes;

// Notes each callback as one word, or as the notification's body, so a whole sequence can be
// compared as a list.
class UIApplicationNoticeDelegate : public UIApplicationDelegate {
 public:
  std::shared_ptr<UIWindow> window() const override { return nullptr; }
  void applicationDidReceiveLocalNotification(const std::shared_ptr<UIApplication>&,
                                              const std::shared_ptr<UILocalNotification>& notification) override {
    received.push_back(notification->alertBody().value_or(""));
  }
  void applicationWillResignActive(const std::shared_ptr<UIApplication>&) override { received.push_back("resign"); }
  void applicationDidEnterBackground(const std::shared_ptr<UIApplication>& application) override {
    // The state is read inside the callback, which proves that it has already changed when the
    // delegate is told.
    received.push_back(application->applicationState() == UIApplicationState::Background ? "background" : "wrong state");
  }
  void applicationWillEnterForeground(const std::shared_ptr<UIApplication>&) override { received.push_back("foreground"); }
  void applicationDidBecomeActive(const std::shared_ptr<UIApplication>&) override { received.push_back("active"); }
  std::vector<std::string> received;
};

// The date is counted from the main run loop's clock, the one fastForwardBy moves. A negative
// delay gives a date already past.
std::shared_ptr<UILocalNotification> noticeFiringIn(const std::string& body, std::chrono::minutes delay) {
  auto notice = std::make_shared<UILocalNotification>();
  notice->setAlertBody(body);
  notice->setFireDate(NSRunLoop::mainRunLoop()->wallNow() + delay);
  return notice;
}

class UIApplicationTest : public ::testing::Test {
 protected:
  UIApplicationTest() { application_->setDelegate(delegate_); }

  ZuTaskEnvironment env_;
  // Members are made in the order they are declared, so the shared application is asked for only
  // once the environment is there.
  std::shared_ptr<UIApplication> application_ = UIApplication::sharedApplication();
  std::shared_ptr<UIApplicationNoticeDelegate> delegate_ = std::make_shared<UIApplicationNoticeDelegate>();
};

TEST_F(UIApplicationTest, LocalNotificationsFireAtTheirDateAndReachTheDelegateOnlyInFront) {
  auto soon = noticeFiringIn("soon", minutes(5));
  auto later = noticeFiringIn("later", minutes(10));
  auto cancelled = noticeFiringIn("cancelled", minutes(5));
  // Scheduled before the earlier "soon", so the order of delivery has to come from the dates and
  // not from the calls.
  application_->scheduleLocalNotification(later);
  application_->scheduleLocalNotification(soon);
  application_->scheduleLocalNotification(cancelled);
  application_->scheduleLocalNotification(noticeFiringIn("past", minutes(-1)));
  application_->cancelLocalNotification(cancelled);
  // Four were scheduled and one cancelled. The past one still counts, as it waits for the loop to
  // run.
  EXPECT_EQ(application_->scheduledLocalNotifications().size(), 3u);
  EXPECT_TRUE(delegate_->received.empty()) << "nothing fires within the call";

  env_.runUntilIdle();
  EXPECT_EQ(delegate_->received, std::vector<std::string>{"past"});
  env_.fastForwardBy(minutes(5));
  EXPECT_EQ(delegate_->received, (std::vector<std::string>{"past", "soon"}));
  EXPECT_EQ(application_->scheduledLocalNotifications(), std::vector<std::shared_ptr<UILocalNotification>>{later});

  // In the background it only joins the notification centre, until opened.
  application_->setApplicationState(UIApplicationState::Background);
  // This brings the clock to ten minutes, when "later" is due. The delegate's list stays at two,
  // while the delivered list grows to three: "past", "soon" and "later".
  env_.fastForwardBy(minutes(5));
  EXPECT_EQ(delegate_->received.size(), 2u);
  EXPECT_EQ(application_->deliveredLocalNotifications().size(), 3u);
  // Opening reaches the delegate even though the application is still in the background.
  application_->openLocalNotification(later);
  EXPECT_EQ(delegate_->received.back(), "later");

  // Presenting at once disregards the fire date an hour away.
  application_->presentLocalNotificationNow(noticeFiringIn("now", minutes(60)));
  application_->scheduleLocalNotification(noticeFiringIn("dropped", minutes(1)));
  // Cancelling takes away what is still scheduled but not what was delivered: the three from
  // before and "now" make four, and "dropped" never arrives.
  application_->cancelAllLocalNotifications();
  env_.fastForwardBy(minutes(2));
  ASSERT_EQ(application_->deliveredLocalNotifications().size(), 4u);
  EXPECT_EQ(application_->deliveredLocalNotifications().back()->alertBody(), "now");
}

TEST_F(UIApplicationTest, LeavingAndReturningTellTheDelegateAndPostTheNotices) {
  // Keeps the names of the notices it hears and also marks each one in the delegate's list, which
  // places it among the callbacks.
  struct Observer {
    std::vector<std::string>* received;
    std::vector<std::string> posted;
    void heard(const NSNotification& notice) {
      posted.push_back(notice.name);
      received->push_back("notice");
    }
  };
  auto observer = std::make_shared<Observer>(Observer{&delegate_->received, {}});
  for (const char* name : {UIApplicationDidEnterBackgroundNotification, UIApplicationWillEnterForegroundNotification}) {
    NSNotificationCenter::defaultCenter()->addObserverSelectorNameObject(observer, &Observer::heard, name);
  }
  application_->enterForeground();  // already in front: nothing
  application_->enterBackground();
  // A second call while already in the background adds nothing to the lists.
  application_->enterBackground();
  application_->enterForeground();
  // The notices are not placed alike: on leaving, the notice follows the delegate's callback, and
  // on returning it comes before "foreground".
  EXPECT_EQ(delegate_->received,
            (std::vector<std::string>{"resign", "background", "notice", "notice", "foreground", "active"}));
  EXPECT_EQ(observer->posted, (std::vector<std::string>{UIApplicationDidEnterBackgroundNotification,
                                              UIApplicationWillEnterForegroundNotification}));
  EXPECT_EQ(application_->applicationState(), UIApplicationState::Active);
}

TEST_F(UIApplicationTest, SystemSoundsAreCountedPerEnvironment) {
  AudioServices::playSystemSound(AudioServices::kSystemSoundIDVibrate);
  // The list holds this one sound and nothing else, with 4095 as the number of the vibration.
  EXPECT_EQ(AudioServices::playedSystemSounds(), std::vector<AudioServices::SystemSoundID>{4095});
}

}  // namespace
