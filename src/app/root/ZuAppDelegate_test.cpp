#include "app/root/ZuAppDelegate.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/WovraIdleManager.h"
#include "app/ZuAppState.h"
#include "app/ZuStatic.h"
#include "app/ZuUser.h"
#include "app/ZuVariables.h"
#include "app/root/ZuLockScreenView.h"
#include "app/root/ZuLogout.h"
#include "app/root/ZuLokari.h"
#include "devserver/ZuDemoOrganisation.h"
#include "library/MapBeaconLocation.h"
#include "library/MapBeaconRegion.h"
#include "library/MapLibraryManager.h"
#include "platform/corelocation/CLBeaconRegion.h"
#include "platform/corelocation/CLLocationManager.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/ZuPushService.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UILocalNotification.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "settings/ZuVapraSettings.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"

namespace {

using std::chrono::seconds;

// Sets an environment variable for one test.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) { setenv(name, value, 1); }
  ~ScopedVariable() { unsetenv(name_); }

 private:
  const char* name_;
};

struct Heard {
  void onNotification(const NSNotification& notification) { notifications.push_back(notification); }
  std::vector<NSNotification> notifications;
};

class ZuAppDelegateTest : public ::testing::Test {
 protected:
  void SetUp() override { UIApplication::sharedApplication()->setDelegate(delegate_); }

  bool launch() { return delegate_->applicationDidFinishLaunchingWithOptions(app_, {}); }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuTestBundle bundle_;
  std::shared_ptr<UIApplication> app_ = UIApplication::sharedApplication();
  std::shared_ptr<ZuAppDelegate> delegate_ = std::make_shared<ZuAppDelegate>();
};

TEST_F(ZuAppDelegateTest, LaunchSetsTheHttpsFlagOnlyWhenAsked) {
  auto defaults = NSUserDefaults::standardUserDefaults();
  bundle_.setVapraSetting({"ConnectionSettings", "ApplicationCode"}, "Services");
  EXPECT_TRUE(launch());
  EXPECT_FALSE(defaults->objectForKey("ZuUseHTTPS"));

  bundle_.setVapraSetting({"ConnectionSettings", "ApplicationCode"}, "ServicesC");
  launch();
  EXPECT_TRUE(defaults->boolForKey("ZuUseHTTPS"));

  // Nothing clears the flag at a later launch.
  bundle_.setVapraSetting({"ConnectionSettings", "ApplicationCode"}, "Services");
  launch();
  EXPECT_TRUE(defaults->boolForKey("ZuUseHTTPS"));
}

TEST_F(ZuAppDelegateTest, TheOrientationAtLaunchDecidesTheOrientationsForTheWholeProcess) {
  const struct {
    const char* orientation;
    UIInterfaceOrientationMask mask;
  } cases[] = {
      {"5", UIInterfaceOrientationMaskPortrait},      {"0", UIInterfaceOrientationMaskAll},
      {"3", UIInterfaceOrientationMaskLandscapeRight}, {"4", UIInterfaceOrientationMaskLandscapeLeft},
      {"6", UIInterfaceOrientationMaskPortraitUpsideDown}, {"1", UIInterfaceOrientationMaskAll},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.orientation);
    ScopedVariable orientation("ZU_DEVICE_ORIENTATION", row.orientation);
    launch();
    EXPECT_EQ(delegate_->applicationSupportedInterfaceOrientationsForWindow(app_, nullptr), row.mask);
  }
}

TEST_F(ZuAppDelegateTest, LaunchPreparesAdvertisementPushAndIdleTimeOutAsTheBuildSays) {
  {
    ScopedVariable tablet("ZU_DEVICE_MODEL", "iPad");
    bundle_.setObjectForInfoDictionaryKey("OnboardingEnabled", true);
    launch();
    env_.runUntilIdle();
    EXPECT_FALSE(ZuVariables::showStartupAdvertisement());
    EXPECT_EQ(ZuPushService::current()->requestedAuthorizationOptions(), 0);
    EXPECT_FALSE(WovraIdleManager::sharedInstance()->onTimeout());
    EXPECT_EQ(app_->minimumBackgroundFetchInterval(), UIApplication::kBackgroundFetchIntervalMinimum);
  }
  bundle_.setObjectForInfoDictionaryKey("OnboardingEnabled", ZuValue());
  bundle_.setObjectForInfoDictionaryKey("IdleTimer", 1);
  launch();
  EXPECT_TRUE(ZuVariables::showStartupAdvertisement());
  EXPECT_EQ(ZuPushService::current()->requestedAuthorizationOptions(), ZuPushService::kAuthorizationAlertSoundBadge);
  EXPECT_TRUE(WovraIdleManager::sharedInstance()->onTimeout());
  // The launch does not make the root; the first hook does.
  EXPECT_FALSE(ZuStatic::hasActiveLokari());
  delegate_->applicationWillResignActive(app_);
  EXPECT_TRUE(ZuStatic::hasActiveLokari());
}

TEST_F(ZuAppDelegateTest, TheSystemsCompletionHandlersRunTwentyFiveSecondsLater) {
  std::vector<std::string> ran;
  delegate_->applicationDidReceiveRemoteNotificationFetchCompletionHandler(
      app_, {}, [&](ZuAppDelegate::BackgroundFetchResult result) {
        ran.push_back(result == ZuAppDelegate::BackgroundFetchResult::NewData ? "fetch new data" : "fetch");
      });
  delegate_->userNotificationCenterWillPresentNotificationWithCompletionHandler(
      {}, [&](int options) { ran.push_back("present " + std::to_string(options)); });
  delegate_->userNotificationCenterDidReceiveNotificationResponseWithCompletionHandler(
      {}, [&] { ran.push_back("response"); });
  env_.fastForwardBy(seconds(24));
  EXPECT_TRUE(ran.empty());
  env_.fastForwardBy(seconds(1));
  EXPECT_EQ(ran, (std::vector<std::string>{"fetch new data", "present 0", "response"}));
}

TEST_F(ZuAppDelegateTest, APushedDocumentNoticeOpensTheDocumentWithTheKeysItHas) {
  auto heard = std::make_shared<Heard>();
  NSNotificationCenter::defaultCenter()->addObserverSelectorNameObject(heard, &Heard::onNotification,
                                                                      "OnOpenPushedDocument");
  auto notice = std::make_shared<UILocalNotification>();
  notice->setAlertBody("Safety rules");
  notice->setUserInfo({{"NotificationType", "DocumentPushed"}, {"FolderDocumentId", "42"},
                       {"FolderDocumentObjectId", ""}});
  app_->setApplicationState(UIApplicationState::Inactive);
  // A notice that started the app is handled during the launch.
  delegate_->applicationDidFinishLaunchingWithOptions(app_, {{ZuAppDelegate::kLaunchOptionsLocalNotificationKey, notice}});
  ASSERT_EQ(heard->notifications.size(), 1u);
  EXPECT_EQ(heard->notifications[0].userInfo,
            (ZuValue::Dictionary{{"FolderDocumentId", "42"}, {"FolderDocumentName", "Safety rules"},
                                 {"ShowNotification", false}}));
  EXPECT_EQ(ZuVariables::getApplicationStateUponReceivingNotification(), 1);

  notice->setUserInfo({{"NotificationType", "DocumentPushed"}, {"FolderDocumentId", "42"},
                       {"FolderDocumentObjectId", "R-7"}});
  delegate_->applicationDidReceiveLocalNotification(app_, notice);
  ASSERT_EQ(heard->notifications.size(), 2u);
  EXPECT_EQ(heard->notifications[1].userInfo.at("FolderDocumentObjectId"), ZuValue("R-7"));
}

TEST_F(ZuAppDelegateTest, BeaconRegionsAreKeptWhileTheAppIsInTheBackground) {
  const std::string uuid = "E2C56DB5-DFFB-48D2-B060-D0F5A71096E0";
  const std::string group = uuid + ".5.*";
  const std::string single = uuid + ".5.9";
  delegate_->applicationDidFinishLaunchingWithOptions(app_, {{ZuAppDelegate::kLaunchOptionsLocationKey, true}});
  auto manager = delegate_->locationManager();
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager->delegate(), delegate_);
  auto enter = [&](const std::string& identifier) {
    delegate_->locationManagerDidEnterRegion(*manager, CLBeaconRegion::make(uuid, 5, std::nullopt, identifier));
  };
  auto exit = [&](const std::string& identifier) {
    delegate_->locationManagerDidExitRegion(*manager, std::make_shared<CLRegion>(identifier));
  };

  enter(group);  // in front: ignored
  EXPECT_TRUE(delegate_->getBeaconLocations().empty());
  app_->setApplicationState(UIApplicationState::Background);
  enter("region");
  delegate_->locationManagerDidEnterRegion(*manager, CLBeaconRegion::make(uuid, 5, 9, single));
  EXPECT_TRUE(delegate_->getBeaconLocations().empty());
  ASSERT_EQ(delegate_->getBeaconRegions().size(), 1u);
  EXPECT_EQ(delegate_->getBeaconRegions()[0]->minor(), 9);

  // Entered once and left, a group stays; entered twice and left, it goes.
  enter(group);
  exit(group);
  ASSERT_TRUE(delegate_->getBeaconLocationWithIdentifier(group));
  EXPECT_EQ(delegate_->getBeaconLocationWithIdentifier(group)->state(), 1) << "the stored copy is not rewritten";
  enter(group);
  EXPECT_EQ(delegate_->getBeaconLocationWithIdentifier(group)->activationCount(), 2);
  app_->setApplicationState(UIApplicationState::Active);
  exit(group);
  exit(single);
  EXPECT_TRUE(delegate_->getBeaconLocationWithIdentifier(group)) << "in front: ignored";
  app_->setApplicationState(UIApplicationState::Background);
  exit(group);
  exit(single);
  EXPECT_TRUE(delegate_->getBeaconLocations().empty());
  EXPECT_TRUE(delegate_->getBeaconRegions().empty());
}

TEST_F(ZuAppDelegateTest, APasswordResetLinkReplacesTheScreensWithTheForcedChange) {
  bundle_.setObjectForInfoDictionaryKey("PasswordResetHost", "Reset.Example.org");
  std::vector<std::string> made;
  ZuAppState::shared().makePasswordReset = [&](const std::string& userCode, const std::string& password) {
    made.push_back(userCode + " " + password);
    return std::make_shared<UIViewController>();
  };
  auto window = std::make_shared<UIWindow>(CGRect(0, 0, 320, 480));
  auto before = std::make_shared<UIViewController>();
  window->setRootViewController(before);
  delegate_->setWindow(window);

  for (const char* ignored :
       {"https://reset.example.org/rpw", "https://reset.example.org/rpw/demo",
        "https://reset.example.org/other/demo/t1", "https://elsewhere.example.org/rpw/demo/t1", "not a link"}) {
    EXPECT_TRUE(delegate_->applicationOpenURLOptions(app_, ignored, {})) << ignored;
  }
  EXPECT_TRUE(made.empty());
  EXPECT_EQ(window->rootViewController(), before);

  EXPECT_TRUE(delegate_->applicationOpenURLOptions(app_, "https://RESET.example.org/RPW/demo/t%231", {}));
  EXPECT_EQ(made, std::vector<std::string>{"demo t#1"});
  auto navigation = std::dynamic_pointer_cast<UINavigationController>(window->rootViewController());
  ASSERT_TRUE(navigation);
  EXPECT_FALSE(navigation->navigationBar()->isTranslucent());
  EXPECT_EQ(UIApplication::sharedApplication()->keyWindow(), window);
}

// The delegate with a library logged on to the demo organisation.
class ZuAppDelegateSignedInTest : public ZuAppDelegateTest {
 protected:
  void SetUp() override {
    ZuAppDelegateTest::SetUp();
    ASSERT_NE(demo_.start(), 0);
    bundle_.setObjectForInfoDictionaryKey("ApplicationCode", "Demo");
    bundle_.setObjectForInfoDictionaryKey("DefaultServer", demo_.server().address());
    window_->setRootViewController(std::make_shared<UIViewController>());
    window_->makeKeyAndVisible();
    delegate_->setWindow(window_);
    library_ = ZuStatic::lokari()->getMapLibraryManager();
    ASSERT_TRUE(library_);
    bool done = false;
    library_->logonWithAccountUserPasswordOnLogon("demo", "demo-password",
                                                  [&](bool, bool, const auto&) { done = true; });
    ASSERT_TRUE(env_.runUntil([&] { return done; }));
    ASSERT_EQ(library_->state(), MapLibraryManager::kAccount);
  }

  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO, ZuVapraSettings::getServicesEncryptionKey()};
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect(0, 0, 320, 480));
  std::shared_ptr<MapLibraryManager> library_;
};

TEST_F(ZuAppDelegateSignedInTest, TheLockScreenShowsAfterTimeAwayAndOpensForTheRightPasswordOnly) {
  delegate_->checkLockScreen();
  EXPECT_FALSE(delegate_->lockScreenView());  // the build has none
  bundle_.setVapraSetting({"HasLockScreen"}, true);
  bundle_.setLocalizedString("LockScreenDescription", "Password of {UserCode}");
  ZuVapraSettings::updateLastActiveTime();
  env_.advanceClock(seconds(300));
  delegate_->applicationWillEnterForeground(app_);
  EXPECT_FALSE(delegate_->lockScreenView());
  env_.advanceClock(seconds(1));
  delegate_->applicationWillEnterForeground(app_);
  auto lock = delegate_->lockScreenView();
  ASSERT_TRUE(lock);
  EXPECT_FALSE(lock->isHidden());
  EXPECT_EQ(lock->descriptionLabel()->text(), "Password of demo");

  auto verify = [&](const std::string& password) {
    lock->passwordTextField()->setText(password);
    lock->verifyButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  };
  verify("");
  EXPECT_FALSE(lock->isHidden());
  verify("wrong");
  EXPECT_FALSE(lock->isHidden());
  EXPECT_TRUE(lock->verifyButton()->isEnabled());
  EXPECT_EQ(lock->passwordTextField()->text(), "wrong");
  // Shown again, it starts empty.
  delegate_->showLockScreen();
  EXPECT_EQ(lock->passwordTextField()->text(), "");
  verify("demo-password");
  EXPECT_TRUE(lock->isHidden());
  EXPECT_EQ(lock->passwordTextField()->text(), "");
}

TEST_F(ZuAppDelegateSignedInTest, AFailedUnlinkShowsLogoutFailedAndKeepsTheUsersState) {
  ZuUser::setUsername("Demo User");
  demo_.failNext("UnlinkDevice", 1, ZuDevServer::Response::httpStatus(503, "busy"));
  ZuAppDelegate::logoff();
  EXPECT_EQ(library_->state(), MapLibraryManager::kLoggedOff);
  ASSERT_TRUE(env_.runUntil([] { return ZuUIDriver::presentedAlert() != nullptr; }));
  EXPECT_EQ(ZuUIDriver::presentedAlert()->title(), "Logout failed");
  EXPECT_EQ(ZuUser::getUsername(), "Demo User");
}

TEST_F(ZuAppDelegateSignedInTest, ASucceededLogoffClearsTheUserAndPutsTheStoryboardRootBack) {
  ZuUser::setUsername("Demo User");
  bundle_.setObjectForInfoDictionaryKey("OnLogoffResetStandardUserDefaults", ZuValue::Array{"Listed"});
  auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setBoolForKey(true, "Listed");
  defaults->setBoolForKey(true, "Kept");
  auto main = std::make_shared<UIStoryboard>("Main");
  main->addSceneWithIdentifier("RootViewController", [] { return std::make_shared<UIViewController>(); });
  UIStoryboard::registerStoryboard(main);
  auto before = window_->rootViewController();
  before->presentViewControllerAnimatedCompletion(std::make_shared<UIViewController>(), false, nullptr);

  ZuAppDelegate::logoff();
  ASSERT_TRUE(env_.runUntil([&] { return window_->rootViewController() != before; }));
  EXPECT_FALSE(ZuUser::getUsername().value_or("").size());
  EXPECT_FALSE(defaults->objectForKey("Listed"));
  EXPECT_TRUE(defaults->objectForKey("Kept"));
  EXPECT_FALSE(before->presentedViewController());
  EXPECT_FALSE(window_->rootViewController()->presentedViewController());
}

// The log-off screen takes the event path: a sign-in in progress keeps its
// screens and content.
TEST_F(ZuAppDelegateSignedInTest, TheLogoutScreenLogsOffAndLeavesASignInInProgressAlone) {
  bundle_.setObjectForInfoDictionaryKey("OnLogoffResetStandardUserDefaults", ZuValue::Array{"Listed"});
  auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setBoolForKey(true, "Listed");
  auto heard = std::make_shared<Heard>();
  NSNotificationCenter::defaultCenter()->addObserverSelectorNameObject(heard, &Heard::onNotification, "refreshMenu");
  ZuVariables::setUserCode("demo");
  ZuVariables::setUserPassword("demo-password");
  ZuVariables::setLoggingIn(true);
  auto root = window_->rootViewController();
  root->presentViewControllerAnimatedCompletion(std::make_shared<UIViewController>(), false, nullptr);

  std::make_shared<ZuLogout>()->logoff();
  EXPECT_EQ(ZuVariables::getUserCode(), "");
  EXPECT_EQ(ZuVariables::getUserPassword(), "");
  EXPECT_EQ(library_->state(), MapLibraryManager::kLoggedOff);
  ASSERT_TRUE(env_.runUntil([&] { return !heard->notifications.empty(); }));
  EXPECT_FALSE(defaults->objectForKey("Listed"));
  EXPECT_TRUE(root->presentedViewController());
  EXPECT_EQ(window_->rootViewController(), root);
}

}  // namespace
