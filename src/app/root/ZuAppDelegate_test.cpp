/*
 * Drives the application delegate through launch, life-cycle hooks, tokens, notifications, beacon
 * regions, incoming URLs and log-off, and checks what each leaves behind. A test writes build
 * settings into the test bundle, calls a hook as the system would, runs the task environment until
 * the awaited effect shows, and reads the result from process-wide state such as the user
 * defaults, ZuVariables and the platform's shared services. Settings that the launch reads must be
 * in place before launch() is called. The first fixture has no logged-on library; the second
 * extends it with a demo server and a finished logon.
 */
#include "app/root/ZuAppDelegate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "app/WovraIdleManager.h"
#include "app/signin/ZuChangePasswordViewController.h"
#include "app/ZuStatic.h"
#include "app/ZuUser.h"
#include "app/ZuVariables.h"
#include "app/root/ZuLockScreenView.h"
#include "app/root/ZuLogout.h"
#include "app/ZuLokari.h"
#include "app/root/ZuAppAssemblyServices.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/loading/ZuLokariManager.h"
#include "devserver/ZuDemoOrganisation.h"
#include "organisations/model/ZuOrganisation.h"
#include "organisations/model/ZuOrganisationManager.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentManager.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/viewer/ZuOrganisationDocument.h"
#include "library/MapBeaconLocation.h"
#include "library/MapBeaconRegion.h"
#include "library/MapLibraryManager.h"
#include "maps/ZuLokariBeaconManager.h"
#include "platform/uikit/AudioServices.h"
#include "navigation/ZuSideMenu.h"
#include "organisations/model/ZuOrganisation.h"
#include "organisations/model/ZuOrganisationManager.h"
#include "platform/corelocation/CLBeaconRegion.h"
#include "platform/corelocation/CLLocationManager.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/ZuCrashReporter.h"
#include "platform/foundation/ZuPushMessagingClient.h"
#include "platform/foundation/ZuPushService.h"
#include "platform/maps/ZuMapService.h"
#include "platform/social/ZuSocialNetworks.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UILocalNotification.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UISlidingViewController.h"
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
  // The third argument of setenv replaces a value that is already set, so the test's value wins
  // over one inherited from the shell.
  ScopedVariable(const char* name, const char* value) : name_(name) { setenv(name, value, 1); }
  // Removes the variable rather than restoring an earlier value, so two of these for the same name
  // must not be nested: the inner one would take the outer one's value away.
  ~ScopedVariable() { unsetenv(name_); }

 private:
  // Just the pointer is kept, so the name must outlive the object; the string literals used here
  // do.
  const char* name_;
};

// The forced password change that the window shows, as "user-code
// password"; "" for none.
std::string shownPasswordReset(const UIWindow& window) {
  // A dynamic cast of a null pointer gives null, so a window without a root screen, or with a root
  // of another kind, falls through to the empty answer.
  auto navigation = std::dynamic_pointer_cast<UINavigationController>(window.rootViewController());
  auto change =
      std::dynamic_pointer_cast<ZuChangePasswordViewController>(navigation ? navigation->topViewController() : nullptr);
  // For user code "demo" and temporary password "t1" this gives "demo t1". A change-password
  // screen that is not the forced one counts as none.
  return change && change->forcedPasswordReset() ? change->userCode() + " " + change->oldPassword() : "";
}

// Keeps a copy of every notification it is registered for, in order of arrival, so a test can
// check both how many were posted and what each carried.
struct Heard {
  void onNotification(const NSNotification& notification) { notifications.push_back(notification); }
  std::vector<NSNotification> notifications;
};

// The members are built in the order they are declared. The delegate comes last because its
// constructor installs the composition root, which needs the task environment, the home directory
// and the bundle to be there already; destruction runs the other way round.
class ZuAppDelegateTest : public ::testing::Test {
 protected:
  // A derived fixture has to call this first, so that the shared application already has its
  // delegate when further set-up runs.
  void SetUp() override { UIApplication::sharedApplication()->setDelegate(delegate_); }

  // Launches with no options, so neither a local notification nor a location event plays a part.
  // Calling it again repeats the launch's preparations on the same delegate, which lets one test
  // try several builds.
  bool launch() { return delegate_->applicationDidFinishLaunchingWithOptions(app_, {}); }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuTestBundle bundle_;
  std::shared_ptr<UIApplication> app_ = UIApplication::sharedApplication();
  std::shared_ptr<ZuAppDelegate> delegate_ = std::make_shared<ZuAppDelegate>();
};

// Launches three times with different application codes: "Services" leaves the flag unset,
// "ServicesC" sets it, and going back to "Services" leaves it set.
TEST_F(ZuAppDelegateTest, LaunchSetsTheHttpsFlagOnlyWhenAsked) {
  auto defaults = NSUserDefaults::standardUserDefaults();
  bundle_.setVapraSetting({"ConnectionSettings", "ApplicationCode"}, "Services");
  EXPECT_TRUE(launch());
  // Asks for the object rather than the bool, because boolForKey would answer false both for a
  // stored NO and for a key that was not written.
  EXPECT_FALSE(defaults->objectForKey("ZuUseHTTPS"));

  bundle_.setVapraSetting({"ConnectionSettings", "ApplicationCode"}, "ServicesC");
  launch();
  EXPECT_TRUE(defaults->boolForKey("ZuUseHTTPS"));

  // Nothing clears the flag at a later launch.
  bundle_.setVapraSetting({"ConnectionSettings", "ApplicationCode"}, "Services");
  launch();
  EXPECT_TRUE(defaults->boolForKey("ZuUseHTTPS"));
}

// The rows use the numbers of UIDeviceOrientation. Device and interface landscape are mirrored: a
// device turned landscape left (3) needs the interface landscape right, and 4 the reverse. Unknown
// (0) and upright portrait (1) both allow all four.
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
    // The variable has to be set before the launch, which stores the orientation; the later query
    // answers from the stored value. The scope ends with each row, so no orientation leaks into
    // the next.
    ScopedVariable orientation("ZU_DEVICE_ORIENTATION", row.orientation);
    launch();
    EXPECT_EQ(delegate_->applicationSupportedInterfaceOrientationsForWindow(app_, nullptr), row.mask);
  }
}

// Runs the time-out's handler by hand, once with an organisation page as the current document and
// once with a form, and counts the stored answers after each.
TEST_F(ZuAppDelegateTest, TheIdleTimeOutEmptiesTheAnswersUnlessAnOrganisationPageShows) {
  bundle_.setObjectForInfoDictionaryKey("IdleTimer", 1);
  launch();
  // Builds a new store object for "{A1}" at each call, so the count shows what is kept for that
  // document and not what one object happens to hold in memory.
  auto answersOfA1 = [] {
    return std::make_shared<ZuDocumentAnswerStore>("{A1}", std::nullopt, std::nullopt, nullptr)->getAnswers().size();
  };
  std::make_shared<ZuDocumentAnswerStore>("{A1}", std::nullopt, std::nullopt, nullptr)
      ->addAnswer(std::make_shared<ZuDocumentElementInputAnswer>("Name", 0, 0, 0, 5, "Name", nullptr, nullptr));
  ASSERT_EQ(answersOfA1(), 1u);

  // The current document type is static, shared by the whole process, so it can be set without
  // showing a screen. "Organisation" is the value that holds the time-out back.
  ZuDocumentDefaultViewer::setCurrentDocumentType("Organisation");
  // The first pair of parentheses fetches the handler that the launch installed, the second runs
  // it, so the test need not wait for the idle timer. The launch with "IdleTimer" set must come
  // first, else the handler is empty and calling it throws.
  WovraIdleManager::sharedInstance()->onTimeout()();
  EXPECT_EQ(answersOfA1(), 1u);
  ZuDocumentDefaultViewer::setCurrentDocumentType("Form");
  WovraIdleManager::sharedInstance()->onTimeout()();
  EXPECT_EQ(answersOfA1(), 0u);
}

// Launches the same delegate as two builds: a tablet with onboarding and no idle timer, then
// without the tablet model and onboarding but with the idle timer. Advertisement, push request and
// time-out handler are off in the first and on in the second.
TEST_F(ZuAppDelegateTest, LaunchPreparesAdvertisementPushAndIdleTimeOutAsTheBuildSays) {
  // A build with a main storyboard: the launch shows no code-built start.
  bundle_.setObjectForInfoDictionaryKey("UIMainStoryboardFile", "Main");
  {
    // The inner block limits the tablet model to the first launch; at its closing brace the
    // variable is gone, and the second launch sees the default device again.
    ScopedVariable tablet("ZU_DEVICE_MODEL", "iPad");
    bundle_.setObjectForInfoDictionaryKey("OnboardingEnabled", true);
    launch();
    // Lets tasks posted by the launch run first, so that the zero below means no authorization was
    // requested, and not that the request was still waiting.
    env_.runUntilIdle();
    EXPECT_FALSE(ZuVariables::showStartupAdvertisement());
    EXPECT_EQ(ZuPushService::current()->requestedAuthorizationOptions(), 0);
    EXPECT_FALSE(WovraIdleManager::sharedInstance()->onTimeout());
    EXPECT_EQ(app_->minimumBackgroundFetchInterval(), UIApplication::kBackgroundFetchIntervalMinimum);
  }
  // An empty value switches onboarding off again for the second launch; the bundle would otherwise
  // keep the earlier setting.
  bundle_.setObjectForInfoDictionaryKey("OnboardingEnabled", ZuValue());
  bundle_.setObjectForInfoDictionaryKey("IdleTimer", 1);
  launch();
  EXPECT_TRUE(ZuVariables::showStartupAdvertisement());
  EXPECT_EQ(ZuPushService::current()->requestedAuthorizationOptions(), ZuPushService::kAuthorizationAlertSoundBadge);
  EXPECT_TRUE(WovraIdleManager::sharedInstance()->onTimeout());
  // The launch does not make the root; the first hook does.
  EXPECT_FALSE(ZuStatic::hasActiveLokari());
  // Any life-cycle hook would do here: each passes its event to the library, and reaching for the
  // library through ZuStatic::lokari makes the composition root.
  delegate_->applicationWillResignActive(app_);
  EXPECT_TRUE(ZuStatic::hasActiveLokari());
}

// The first two launches use a build with almost nothing set, the third one with every service and
// bar setting filled in. The services are process-wide, so their counts and keys carry over from
// one launch to the next.
TEST_F(ZuAppDelegateTest, LaunchStartsTheOutsideServicesAndStylesTheBarsAsTheBuildSays) {
  launch();
  EXPECT_EQ(ZuMapService::current()->apiKey(), ZuVapraSettings::getMapServiceApiKey()) << "the built-in key";
  EXPECT_EQ(ZuMapService::current()->apiKey()->size(), 39u);
  EXPECT_FALSE(ZuPushMessagingClient::current()->isConfigured());
  EXPECT_TRUE(ZuCrashReporter::current()->isStarted());
  // Without "ShouldAutorotate" the bar's appearance keeps the plain mask; the third launch turns
  // the setting on and the mask changes.
  EXPECT_EQ(UINavigationBar::appearance()->autoresizingMask(), UIViewAutoresizingNone);
  bundle_.setObjectForInfoDictionaryKey("FacebookAppID", "");
  launch();
  EXPECT_EQ(ZuSocialNetworks::current()->facebookLaunchCount(), 0) << "an empty app id is none";

  bundle_.setObjectForInfoDictionaryKey("GoogleMapsApiKey", "demo-maps-key");
  bundle_.setVapraSetting({"FirebaseSettings", "HasFirebaseCloudMessaging"}, true);
  bundle_.setObjectForInfoDictionaryKey("FacebookAppID", "4711");
  bundle_.setVapraSetting({"GeneralSettings", "ShouldAutorotate"}, true);
  bundle_.setObjectForInfoDictionaryKey("NavigationBarForegroundColor", "FFFFFF");
  bundle_.setObjectForInfoDictionaryKey("NavigationBarBackgroundColor", "003366");
  // The main storyboard's window is made before the launch.
  auto early = std::make_shared<UINavigationController>(std::make_shared<UIViewController>());
  auto earlyWindow = std::make_shared<UIWindow>(CGRect(0, 0, 320, 480));
  // The window gets its root before the launch sets the appearance, but is not made visible until
  // the end of the test. It stands for a bar that exists before the look does.
  earlyWindow->setRootViewController(early);
  launch();
  EXPECT_EQ(ZuMapService::current()->apiKey(), "demo-maps-key");
  EXPECT_TRUE(ZuPushMessagingClient::current()->isConfigured());
  EXPECT_EQ(ZuPushMessagingClient::current()->delegate(), delegate_);
  // Exactly one launch of the Facebook client after three launches of the app: the first had no
  // app id and the second an empty one.
  EXPECT_EQ(ZuSocialNetworks::current()->facebookLaunchCount(), 1);

  // Bars take the look when they join a window, except what they set
  // themselves.
  auto plain = std::make_shared<UINavigationController>(std::make_shared<UIViewController>());
  auto own = std::make_shared<UINavigationController>(std::make_shared<UIViewController>());
  // A value set on the bar itself takes precedence over the appearance, so red must survive when
  // this bar joins its window.
  own->navigationBar()->setBarTintColor(UIColor::redColor());
  EXPECT_FALSE(plain->navigationBar()->barTintColor()) << "not in a window yet";
  // Both bars go through the same steps, so what differs afterwards comes from the tint that one
  // of them set for itself.
  for (const auto& navigation : {plain, own}) {
    auto window = std::make_shared<UIWindow>(CGRect(0, 0, 320, 480));
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
  }
  const auto white = UIColor::colorFromHex("FFFFFF");
  const auto blue = UIColor::colorFromHex("003366");
  const auto& bar = *plain->navigationBar();
  EXPECT_EQ(bar.autoresizingMask(), 38u);
  EXPECT_EQ(*bar.tintColor(), *white);
  EXPECT_EQ(*bar.titleTextAttributes().foregroundColor, *white);
  EXPECT_EQ(*bar.barTintColor(), *blue);
  EXPECT_EQ(*own->navigationBar()->barTintColor(), *UIColor::redColor());
  // The precedence holds for each property by itself: this bar keeps its own red background tint
  // but still takes the white foreground, which it did not set.
  EXPECT_EQ(*own->navigationBar()->tintColor(), *white);
  earlyWindow->makeKeyAndVisible();
  // The look reaches this earlier bar during layout, so the pass is forced here rather than left
  // to a later turn of the run loop.
  earlyWindow->layoutIfNeeded();
  ASSERT_TRUE(early->navigationBar()->barTintColor()) << "laid out with the look";
  EXPECT_EQ(*early->navigationBar()->barTintColor(), *blue);
}

// Follows the stored token through four states: left alone without a sender id, removed when the
// client is not configured, replaced once it is, and replaced again when the client renews it.
TEST_F(ZuAppDelegateTest, TheMessagingClientsTokenIsStoredAndANewOneTellsTheRegistration) {
  // Counts how often the delegate reports a registration, so that a report too many shows up as
  // well as one missing.
  struct Registration : ZuPushNotificationRegisterDelegate {
    void onRegisteredForPushNotifications() override { ++told; }
    int told = 0;
  };
  // The test must hold this shared pointer to the end, because the application delegate keeps the
  // registration delegate weakly; without an owner there would be nobody left to tell.
  auto registration = std::make_shared<Registration>();
  auto push = ZuPushService::current();
  push->setDeviceToken("device-token");
  // A recognisable earlier value makes "left alone" and "removed" distinguishable in the checks
  // that follow.
  ZuStatic::setPushNotificationToken("earlier");
  launch();
  env_.runUntilIdle();
  EXPECT_EQ(ZuStatic::getPushNotificationtoken(), "earlier") << "no sender id: the client is not asked";

  // A sender id with a client the build did not configure: no token, and
  // the stored one is removed.
  bundle_.setVapraSetting({"FirebaseSettings", "FirebaseSenderId"}, "1234");
  // Plays the platform's callback directly. The sender id is now set, so the client is asked, has
  // no token to give, and that answer removes "earlier" from the store.
  delegate_->applicationDidRegisterForRemoteNotificationsWithDeviceToken("device-token");
  env_.runUntilIdle();
  EXPECT_FALSE(ZuStatic::getPushNotificationtoken());

  bundle_.setVapraSetting({"FirebaseSettings", "HasFirebaseCloudMessaging"}, true);
  // The messaging client is configured during launch, so the changed setting needs another launch
  // before a registration can yield a token.
  launch();
  env_.runUntilIdle();
  delegate_->registerForPushNotificationsWithDelegate(registration);
  env_.runUntilIdle();
  // The test client forms its token from the sender id and the device token: "1234" and
  // "device-token" give "1234:device-token".
  EXPECT_EQ(ZuStatic::getPushNotificationtoken(), "1234:device-token");
  EXPECT_EQ(registration->told, 1) << "the user's answer only";

  // A renewal comes from the client without a registration by the app. It takes the path of
  // messagingDidReceiveRegistrationToken, which stores the token and tells the same delegate a
  // second time.
  ZuPushMessagingClient::current()->refreshRegistrationToken("renewed");
  env_.runUntilIdle();
  EXPECT_EQ(ZuStatic::getPushNotificationtoken(), "renewed");
  EXPECT_EQ(registration->told, 2);
}

// Which client an incoming URL reaches: the payment return, the LinkedIn
// client, the Facebook client, then the password-reset link.
TEST_F(ZuAppDelegateTest, IncomingURLsReachTheirOwnHandler) {
  bundle_.setObjectForInfoDictionaryKey("PayNLURLScheme", "fbpay");
  bundle_.setObjectForInfoDictionaryKey("PasswordResetHost", "reset.example.org");
  auto social = ZuSocialNetworks::current();
  social->setLinkedInCallbackScheme("li4711");
  std::vector<std::string> resets;
  auto window = std::make_shared<UIWindow>(CGRect(0, 0, 320, 480));
  delegate_->setWindow(window);
  const ZuValue::Dictionary fromBrowser{{ZuAppDelegate::kOpenURLOptionsSourceApplicationKey, "org.example.browser"}};

  const struct {
    const char* url;
    ZuValue::Dictionary options;
    const char* social;  // what the social clients heard; "" nothing
    bool reset;
  } cases[] = {
      {"li4711://authorized?code=9", {}, "LinkedIn li4711://authorized?code=9 from -", false},
      {"li4711://reset.example.org/rpw/demo/t1", {}, "LinkedIn li4711://reset.example.org/rpw/demo/t1 from -", false},
      {"li47://authorized", {}, "", false},
      {"fb4711://authorize#token=t", fromBrowser, "Facebook fb4711://authorize#token=t from org.example.browser", false},
      {"fbpay://return?orderId=1", fromBrowser, "", false},
      {"fbpay://reset.example.org/rpw/demo/t1", {}, "", true},
      {"https://reset.example.org/rpw/demo/t1", {}, "", true},
      {"https://example.org/fb4711", {}, "", false},
      {"no scheme at all", {}, "", false},
  };
  // Runs the whole table twice, because a social client's own answer must be passed on, NO
  // included, while the URLs that reach no client are answered YES both times.
  for (bool answer : {true, false}) {
    social->setOpenURLAnswer(answer);
    for (const auto& row : cases) {
      SCOPED_TRACE(std::string(row.url) + (answer ? "" : " (clients answer NO)"));
      // The list of handled URLs grows over the whole test, so a row counts as heard only if the
      // list became longer during that row.
      const auto heardBefore = social->handledURLs().size();
      resets.clear();
      // Takes away the password change that an earlier row may have put there; otherwise the next
      // row would seem to have opened one.
      window->setRootViewController(nullptr);
      const bool opened = delegate_->applicationOpenURLOptions(app_, row.url, row.options);
      if (auto shown = shownPasswordReset(*window); !shown.empty()) resets.push_back(shown);
      const auto heard = social->handledURLs();
      EXPECT_EQ(heard.size() > heardBefore ? heard.back() : "", row.social);
      // The dereferenced pointer is the first character of the expected text, so it is true
      // exactly when a social client should have heard the URL.
      EXPECT_EQ(opened, *row.social ? answer : true) << "a client's own answer, else YES";
      EXPECT_EQ(resets.size(), row.reset ? 1u : 0u);
    }
  }
  // The older entry names the source itself, which the LinkedIn client
  // hears; the Facebook client reads it from the options only.
  social->setOpenURLAnswer(true);
  delegate_->applicationOpenURLSourceApplicationAnnotation(app_, "li4711://authorized", "org.example.mail", ZuValue());
  delegate_->applicationOpenURLSourceApplicationAnnotation(app_, "fb4711://authorize", "org.example.mail", ZuValue());
  const auto heard = social->handledURLs();
  // Compares the last two entries, since the list still holds everything that the table's rows
  // produced.
  EXPECT_EQ(std::vector<std::string>(heard.end() - 2, heard.end()),
            (std::vector<std::string>{"LinkedIn li4711://authorized from org.example.mail",
                                      "Facebook fb4711://authorize from -"}));
}

// All three handlers are handed over at the same moment, so they fall due together and are
// expected in the order they were given.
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
  // One second short of the delay nothing may have run; the next second reaches 25 and brings all
  // three. The two steps pin the delay from both sides.
  env_.fastForwardBy(seconds(24));
  EXPECT_TRUE(ran.empty());
  env_.fastForwardBy(seconds(1));
  EXPECT_EQ(ran, (std::vector<std::string>{"fetch new data", "present 0", "response"}));
}

TEST_F(ZuAppDelegateTest, APushedDocumentNoticeOpensTheDocumentWithTheKeysItHas) {
  auto heard = std::make_shared<Heard>();
  // The observer must be registered before the launch, because the launch itself handles the
  // notice and posts the notification.
  NSNotificationCenter::defaultCenter()->addObserverSelectorNameObject(heard, &Heard::onNotification,
                                                                      "OnOpenPushedDocument");
  auto notice = std::make_shared<UILocalNotification>();
  notice->setAlertBody("Safety rules");
  // The empty object id must be left out of the posted values rather than passed on as empty text:
  // the expected dictionary has no such key. The document's name comes from the alert body.
  notice->setUserInfo({{"NotificationType", "DocumentPushed"}, {"FolderDocumentId", "42"},
                       {"FolderDocumentObjectId", ""}});
  app_->setApplicationState(UIApplicationState::Inactive);
  // A notice that started the app is handled during the launch.
  delegate_->applicationDidFinishLaunchingWithOptions(app_, {{ZuAppDelegate::kLaunchOptionsLocalNotificationKey, notice}});
  // No tasks are run between the launch and this check, so the notification has to be posted
  // during the launch call itself.
  ASSERT_EQ(heard->notifications.size(), 1u);
  EXPECT_EQ(heard->notifications[0].userInfo,
            (ZuValue::Dictionary{{"FolderDocumentId", "42"}, {"FolderDocumentName", "Safety rules"},
                                 {"ShowNotification", false}}));
  // The state is stored as its UIKit number, in which active is 0, inactive 1 and background 2.
  EXPECT_EQ(ZuVariables::getApplicationStateUponReceivingNotification(), 1);

  notice->setUserInfo({{"NotificationType", "DocumentPushed"}, {"FolderDocumentId", "42"},
                       {"FolderDocumentObjectId", "R-7"}});
  delegate_->applicationDidReceiveLocalNotification(app_, notice);
  ASSERT_EQ(heard->notifications.size(), 2u);
  EXPECT_EQ(heard->notifications[1].userInfo.at("FolderDocumentObjectId"), ZuValue("R-7"));
}

// Enters and leaves one group and one single beacon in different application states. Entries and
// exits count in the background only, so the state is switched several times and decides what each
// step does.
TEST_F(ZuAppDelegateTest, BeaconRegionsAreKeptWhileTheAppIsInTheBackground) {
  const std::string uuid = "E2C56DB5-DFFB-48D2-B060-D0F5A71096E0";
  // An identifier consists of the UUID, the major and the minor number, joined by dots. A star in
  // place of the minor number makes it a group, stored as a location; with a number it is a single
  // beacon, stored as a region.
  const std::string group = uuid + ".5.*";
  const std::string single = uuid + ".5.9";
  // The location manager exists only because this option is present; its value plays no part, and
  // a launch without the option would leave nothing to call back.
  delegate_->applicationDidFinishLaunchingWithOptions(app_, {{ZuAppDelegate::kLaunchOptionsLocationKey, true}});
  auto manager = delegate_->locationManager();
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager->delegate(), delegate_);
  auto enter = [&](const std::string& identifier) {
    delegate_->locationManagerDidEnterRegion(*manager, CLBeaconRegion::make(uuid, 5, std::nullopt, identifier));
  };
  auto exit = [&](const std::string& identifier) {
    // A plain region with just an identifier is enough here, since the stored entry to remove is
    // found by that identifier.
    delegate_->locationManagerDidExitRegion(*manager, std::make_shared<CLRegion>(identifier));
  };

  enter(group);  // in front: ignored
  EXPECT_TRUE(delegate_->getBeaconLocations().empty());
  app_->setApplicationState(UIApplicationState::Background);
  // The wake-up region shares the UUID and major number of the others, yet its identifier alone
  // keeps it from being stored.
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
  // The count goes from 1 to 2 with this second entry. The exit before it found a count of 1 and
  // left the group stored; the exit in the background further down finds 2 and removes it.
  enter(group);
  EXPECT_EQ(delegate_->getBeaconLocationWithIdentifier(group)->activationCount(), 2);
  app_->setApplicationState(UIApplicationState::Active);
  exit(group);
  // Both exits arrive in front and are dropped, not queued, so the same two calls have to be made
  // again once the app is in the background.
  exit(single);
  EXPECT_TRUE(delegate_->getBeaconLocationWithIdentifier(group)) << "in front: ignored";
  app_->setApplicationState(UIApplicationState::Background);
  exit(group);
  exit(single);
  EXPECT_TRUE(delegate_->getBeaconLocations().empty());
  EXPECT_TRUE(delegate_->getBeaconRegions().empty());
}

TEST_F(ZuAppDelegateTest, APasswordResetLinkReplacesTheScreensWithTheForcedChange) {
  // The host is set in mixed case and the links use other spellings, so the comparison must ignore
  // case.
  bundle_.setObjectForInfoDictionaryKey("PasswordResetHost", "Reset.Example.org");
  std::vector<std::string> made;
  auto window = std::make_shared<UIWindow>(CGRect(0, 0, 320, 480));
  auto before = std::make_shared<UIViewController>();
  window->setRootViewController(before);
  delegate_->setWindow(window);

  // Each link misses one condition: the two parts after "/rpw", the second of them, the right
  // first part, the right host, or being a link at all. All are still answered YES, so the answer
  // does not tell whether a change was opened.
  for (const char* ignored :
       {"https://reset.example.org/rpw", "https://reset.example.org/rpw/demo",
        "https://reset.example.org/other/demo/t1", "https://elsewhere.example.org/rpw/demo/t1", "not a link"}) {
    EXPECT_TRUE(delegate_->applicationOpenURLOptions(app_, ignored, {})) << ignored;
  }
  if (auto shown = shownPasswordReset(*window); !shown.empty()) made.push_back(shown);
  EXPECT_TRUE(made.empty());
  EXPECT_EQ(window->rootViewController(), before);

  // The password is written "t%231" because a bare "#" would start the fragment and cut it off.
  // The path is unescaped after splitting, giving "t#1"; "RPW" shows that the first part ignores
  // case as well.
  EXPECT_TRUE(delegate_->applicationOpenURLOptions(app_, "https://RESET.example.org/RPW/demo/t%231", {}));
  if (auto shown = shownPasswordReset(*window); !shown.empty()) made.push_back(shown);
  EXPECT_EQ(made, std::vector<std::string>{"demo t#1"});
  auto navigation = std::dynamic_pointer_cast<UINavigationController>(window->rootViewController());
  ASSERT_TRUE(navigation);
  EXPECT_FALSE(navigation->navigationBar()->isTranslucent());
  // The replaced screens have to be visible, so the window must also have become the key window.
  EXPECT_EQ(UIApplication::sharedApplication()->keyWindow(), window);
}

// The delegate with a library logged on to the demo organisation.
class ZuAppDelegateSignedInTest : public ZuAppDelegateTest {
 protected:
  // The order matters: the services must be installed and the server's address be in the bundle
  // before ZuStatic::lokari makes the composition root, which builds the library from them.
  void SetUp() override {
    ZuAppDelegateTest::SetUp();
    ZuAppServices::install(std::make_shared<ZuAppAssemblyServices>());
    // Start returns 0 when the server could not be started. A fatal failure in SetUp keeps the
    // test body from running, so no test goes on against a missing server.
    ASSERT_NE(demo_.start(), 0);
    bundle_.setObjectForInfoDictionaryKey("ApplicationCode", "Demo");
    bundle_.setObjectForInfoDictionaryKey("DefaultServer", demo_.server().address());
    window_->setRootViewController(std::make_shared<UIViewController>());
    window_->makeKeyAndVisible();
    delegate_->setWindow(window_);
    library_ = ZuStatic::lokari()->getMapLibraryManager();
    ASSERT_TRUE(library_);
    bool done = false;
    // The callback writes to a local variable by reference, which is sound because SetUp waits for
    // it before returning. It ignores the result, so the state is checked separately below.
    library_->logonWithAccountUserPasswordOnLogon("demo", "demo-password",
                                                  [&](bool, bool, const auto&) { done = true; });
    ASSERT_TRUE(env_.runUntil([&] { return done; }));
    ASSERT_EQ(library_->state(), MapLibraryManager::kAccount);
  }

  // The demo server is given the same encryption key that the app takes from its settings, so that
  // both sides can read each other's messages.
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO, ZuVapraSettings::getServicesEncryptionKey()};
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect(0, 0, 320, 480));
  std::shared_ptr<MapLibraryManager> library_;
};

// Walks the lock screen through time away, an empty, a wrong and the right password. The same view
// is used throughout: it is hidden when opened and not made anew.
TEST_F(ZuAppDelegateSignedInTest, TheLockScreenShowsAfterTimeAwayAndOpensForTheRightPasswordOnly) {
  delegate_->checkLockScreen();
  EXPECT_FALSE(delegate_->lockScreenView());  // the build has none
  bundle_.setVapraSetting({"HasLockScreen"}, true);
  bundle_.setLocalizedString("LockScreenDescription", "Password of {UserCode}");
  ZuVapraSettings::updateLastActiveTime();
  // At exactly 300 s the lock stays away; one second more shows it, so the limit is "more than
  // 300". The first return does not restart the count, else the second would find just 1 s.
  env_.advanceClock(seconds(300));
  delegate_->applicationWillEnterForeground(app_);
  EXPECT_FALSE(delegate_->lockScreenView());
  env_.advanceClock(seconds(1));
  delegate_->applicationWillEnterForeground(app_);
  auto lock = delegate_->lockScreenView();
  ASSERT_TRUE(lock);
  EXPECT_FALSE(lock->isHidden());
  EXPECT_EQ(lock->descriptionLabel()->text(), "Password of demo");

  // Types the password and touches the button as a user would. The effects are checked right
  // afterwards, without running tasks, so the check of the password is immediate.
  auto verify = [&](const std::string& password) {
    lock->passwordTextField()->setText(password);
    lock->verifyButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  };
  // An empty field is not treated as a wrong password: the lock stays and no error banner appears.
  verify("");
  EXPECT_FALSE(lock->isHidden());
  auto banner = [] { return ZuUIDriver::screenText().find("ErrorDescriptionOldPasswordWrong") != std::string::npos; };
  EXPECT_FALSE(banner());
  verify("wrong");
  EXPECT_FALSE(lock->isHidden());
  EXPECT_TRUE(lock->verifyButton()->isEnabled());
  EXPECT_EQ(lock->passwordTextField()->text(), "wrong");
  EXPECT_TRUE(banner()) << "the drop-down banner says so";
  // Runs 300 ms past the 5 s of the banner, enough for it to have left the screen text.
  env_.fastForwardBy(std::chrono::milliseconds(5300));
  EXPECT_FALSE(banner()) << "for 5 s";
  // Shown again, it starts empty.
  delegate_->showLockScreen();
  EXPECT_EQ(lock->passwordTextField()->text(), "");
  verify("demo-password");
  // The right password hides the lock and clears the field, so the password does not stay in a
  // view that is kept for the next time.
  EXPECT_TRUE(lock->isHidden());
  EXPECT_EQ(lock->passwordTextField()->text(), "");
}

TEST_F(ZuAppDelegateSignedInTest, AReturnToTheForegroundRefreshesTheFoldersAndChecksTheUserCodeWhenDue) {
  // Takes one copy of the received requests and counts in that, because begin and end must come
  // from the same list.
  auto count = [&](const std::string& operation) {
    auto received = demo_.received();
    return std::count_if(received.begin(), received.end(), [&](const auto& r) { return r.operation == operation; });
  };
  // The logon built the managers, and they checked the user code.
  ASSERT_TRUE(env_.runUntil(
      [&] { return NSUserDefaults::standardUserDefaults()->objectForKey(ZuLokariManager::kUserCodeCheckDateKey).has_value(); }));
  EXPECT_EQ(count("CheckUserCode"), 1);
  // The logon has already queried folders, so the number so far is noted and the test waits for it
  // to grow instead of expecting a fixed total.
  const auto folders = count("QueryFolders");
  delegate_->applicationWillEnterForeground(app_);
  ASSERT_TRUE(env_.runUntil([&] { return count("QueryFolders") > folders; }));
  EXPECT_EQ(count("CheckUserCode"), 1) << "checked less than a day ago";

  // State "0" makes the server reject the user code at the next check. Moving the clock to 1441
  // minutes, one past a full day, makes that check due.
  demo_.setUserCodeState("demo", "0");
  env_.advanceClock(std::chrono::minutes(24 * 60 + 1));
  delegate_->applicationWillEnterForeground(app_);
  // The rejected code logs the library off, and no log-off was requested by the test, so the state
  // change proves that the check's answer was acted on.
  ASSERT_TRUE(env_.runUntil([&] { return library_->state() == MapLibraryManager::kLoggedOff; }));
  EXPECT_EQ(count("CheckUserCode"), 2);
}

TEST_F(ZuAppDelegateSignedInTest, AReturnToTheForegroundChecksTheOutbox) {
  auto documents = ZuStatic::lokari()->getDocumentManager();
  ASSERT_TRUE(documents);
  auto posts = [&] { return demo_.receivedCount("Post"); };
  // Fails one request only. The first attempt is rejected and leaves the entry in the outbox; the
  // next one gets the server's normal answer.
  demo_.failNext("Post", 1, ZuDevServer::Response::fault("Rejected", "Demo", "Not now"));
  auto form = std::make_shared<ZuDocument>("{00000000-0000-0000-0001-000000000004}", "INCIDENT", "", "", "Incident",
                                           "Form", 3, std::chrono::system_clock::time_point{},
                                           std::vector<std::shared_ptr<ZuDocumentTopic>>{}, 2);
  auto answer = std::make_shared<ZuDocumentElementInputAnswer>("Name", 1, 0, 0, 5, "", nullptr, nullptr);
  answer->setInputAnswerValue("Ann");
  documents->addDocumentElementInputAnswersToOutboxWithAnswersDocument({answer}, form);
  // Waits for the sending to have ended as well as for the request to arrive. Otherwise the return
  // to the foreground could meet an attempt still under way.
  ASSERT_TRUE(env_.runUntil([&] { return posts() == 1 && !documents->outboxSending(); }));
  ASSERT_EQ(documents->getOutboxDocuments().size(), 1u) << "rejected, retried only after 300 s";
  delegate_->applicationWillEnterForeground(app_);
  ASSERT_TRUE(env_.runUntil([&] { return documents->getOutboxDocuments().empty(); }));
  // Two posts in all: the rejected one and the one that emptied the outbox after the return to the
  // foreground.
  EXPECT_EQ(posts(), 2u);
}

TEST_F(ZuAppDelegateSignedInTest, AFailedUnlinkShowsLogoutFailedAndKeepsTheUsersState) {
  ZuUser::setUsername("Demo User");
  demo_.failNext("UnlinkDevice", 1, ZuDevServer::Response::httpStatus(503, "busy"));
  ZuAppDelegate::logoff();
  // The library is logged off as soon as the call returns, while the user's state waits for the
  // server's answer to the unlink. That is why the alert below has to be awaited and this state
  // need not be.
  EXPECT_EQ(library_->state(), MapLibraryManager::kLoggedOff);
  ASSERT_TRUE(env_.runUntil([] { return ZuUIDriver::presentedAlert() != nullptr; }));
  EXPECT_EQ(ZuUIDriver::presentedAlert()->title(), "Logout failed");
  EXPECT_EQ(ZuUIDriver::presentedAlert()->message(), "You are still signed in. Check the connection and try again.");
  EXPECT_EQ(ZuUser::getUsername(), "Demo User");
}

// Fills each kind of stored user data before the log-off, together with neighbours that must
// survive it, such as an unlisted default and the answers of a waiting entry.
TEST_F(ZuAppDelegateSignedInTest, ASucceededLogoffClearsTheUserAndPutsTheStoryboardRootBack) {
  ZuUser::setUsername("Demo User");
  bundle_.setObjectForInfoDictionaryKey("OnLogoffResetStandardUserDefaults", ZuValue::Array{"Listed"});
  auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setBoolForKey(true, "Listed");
  defaults->setBoolForKey(true, "Kept");
  bundle_.setObjectForInfoDictionaryKey("UIMainStoryboardFile", "Main");
  auto main = std::make_shared<UIStoryboard>("Main");
  // The scene is a factory, so the root put back is a newly made screen, and comparing it with the
  // earlier one shows the replacement.
  main->addSceneWithIdentifier("RootViewController", [] { return std::make_shared<UIViewController>(); });
  UIStoryboard::registerStoryboard(main);
  auto before = window_->rootViewController();
  // A screen is presented over the old root because the log-off must dismiss it first; it may stay
  // neither there nor on the new root.
  before->presentViewControllerAnimatedCompletion(std::make_shared<UIViewController>(), false, nullptr);

  // A draft's answers go; those of an entry still waiting in the outbox stay.
  auto answer = std::make_shared<ZuDocumentElementInputAnswer>("Name", 1, 0, 0, 5, "", nullptr, nullptr);
  auto draft = ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdAnswerStoreIdentifierDocumentManager(
      "{A1}", std::nullopt, nullptr);
  // Both stores belong to "{A1}" and differ only in their identifier. An outbox file of the same
  // name, "A1_5.000000", is what marks this one as still waiting.
  auto waiting = ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdAnswerStoreIdentifierDocumentManager(
      "{A1}", "A1_5.000000", nullptr);
  draft->addAnswer(answer);
  waiting->addAnswer(answer);
  ZuFiles("OutboxDocuments", 1).archiveObjectToFile(std::string("entry"), "A1_5.000000");
  // One user's conversations are never shown to the next.
  ZuFiles("ActiveThreadIds", 1).archiveObjectToFile(std::string("{T1}"), "{T1}");
  ZuFiles("ThreadItems_{T1}", 0).archiveObjectToFile(std::string("item"), "1");
  // The configured organisation's custom folders came from this user.
  bundle_.setObjectForInfoDictionaryKey("OrganisationCode", "DEMO");
  const auto& organisations = ZuStatic::lokari()->getOrganisationManager();
  ASSERT_TRUE(organisations);
  auto configured = std::make_shared<ZuOrganisation>();
  configured->organisationCode = "DEMO";
  configured->organisationCustomFolders->push_back({"Forms", "{F7}"});
  configured->organisationFilesLoaded = true;
  organisations->persistOrganisation(configured);
  // With no organisation selected beforehand, the selection checked at the end can only come from
  // the log-off.
  ZuVariables::setSelectedOrganisation(nullptr);
  // The folders' unread counts stored were this user's.
  ZuFolderDocumentManager::setHasFolderInfoChanges(false);

  ZuAppDelegate::logoff();
  // The new root is the signal that the log-off is done, so everything checked below must have
  // been cleared by the time it appears.
  ASSERT_TRUE(env_.runUntil([&] { return window_->rootViewController() != before; }));
  EXPECT_FALSE(ZuFiles("ActiveThreadIds", 1).hasAnyFile());
  EXPECT_FALSE(ZuFiles("ThreadItems_{T1}", 0).hasAnyFile());
  EXPECT_TRUE(draft->getAnswers().empty());
  EXPECT_EQ(waiting->getAnswers().size(), 1u);
  EXPECT_FALSE(ZuUser::getUsername().value_or("").size());
  EXPECT_FALSE(defaults->objectForKey("Listed"));
  EXPECT_TRUE(defaults->objectForKey("Kept"));
  EXPECT_FALSE(before->presentedViewController());
  EXPECT_FALSE(window_->rootViewController()->presentedViewController());
  ASSERT_TRUE(ZuVariables::getSelectedOrganisation());
  EXPECT_EQ(ZuVariables::getSelectedOrganisation()->organisationCode, "DEMO") << "selected again";
  // The custom folders are absent, not an empty list, in the selected organisation and in the
  // stored one alike. Absence together with the files marked unloaded causes a fresh load.
  EXPECT_EQ(ZuVariables::getSelectedOrganisation()->organisationCustomFolders, std::nullopt);
  EXPECT_EQ(organisations->getOrganisationWithCode("DEMO")->organisationCustomFolders, std::nullopt);
  EXPECT_FALSE(organisations->getOrganisationWithCode("DEMO")->organisationFilesLoaded) << "loaded afresh";
  EXPECT_TRUE(ZuFolderDocumentManager::hasFolderInfoChanges()) << "the next count asks the server";
}

// Nothing the device kept of one user reaches the next, whichever way the
// user logged off: the trainer's user type (which picks the trainer's menu),
// the user's settings record, code, e-mail address, password and reset flag.
TEST_F(ZuAppDelegateSignedInTest, LogoffLeavesNoneOfTheUsersStoredValues) {
  // Pairs a name for the failure trace with one way to log off, so both ways have to pass the same
  // checks.
  struct Case {
    const char* name;
    std::function<void()> logoff;
  };
  const Case cases[] = {
      {"the app's log-off", [] { ZuAppDelegate::logoff(); }},
      {"the log-off screen", [] { std::make_shared<ZuLogout>()->logoff(); }},
  };
  auto documents = ZuStatic::lokari()->getDocumentManager();
  ASSERT_TRUE(documents);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first pass ends logged off, so the second has to sign in again; the first finds the
    // logon that SetUp made.
    if (library_->state() != MapLibraryManager::kAccount) {
      bool done = false;
      library_->logonWithAccountUserPasswordOnLogon("demo", "demo-password",
                                                    [&](bool, bool, const auto&) { done = true; });
      ASSERT_TRUE(env_.runUntil([&] { return done; }));
    }
    ZuUser::setUserCode("demo");
    documents->setPersistedDocumentConfigValueWithCodeValue("UserType", "1");
    ZuDocumentManager::setUserDefaultsDocument(std::make_shared<ZuDocument>(
        "{00000000-0000-0000-0001-000000000009}", "UserDefaults", "", "", "Settings", "UserPropertySheet", 3,
        std::chrono::system_clock::time_point{}, std::vector<std::shared_ptr<ZuDocumentTopic>>{}, 2));
    ZuUser::setUserEmail("demo@example.org");
    ZuUser::setUserPassword("demo-password");
    ZuUser::setHasToResetPassword(true);
    // Makes sure that the password file was written, since its absence after the log-off would
    // otherwise prove nothing.
    ASSERT_TRUE(std::filesystem::exists(ZuUser::userPasswordPath()));

    c.logoff();
    // The user code disappears only after the server has answered the unlink, so the test waits
    // for that and then checks the other values.
    ASSERT_TRUE(env_.runUntil([] { return !ZuUser::getUserCode(); }));
    EXPECT_EQ(documents->getPersistedDocumentConfigValueWithCode("UserType"), "");
    EXPECT_TRUE(documents->getPersistedDocumentConfigValues().empty());
    EXPECT_FALSE(ZuDocumentManager::getUserDefaultsDocument());
    EXPECT_EQ(ZuUser::getUserEmail(), std::nullopt);
    EXPECT_EQ(ZuUser::getUserPassword(), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(ZuUser::userPasswordPath()));
    EXPECT_FALSE(ZuUser::hasToResetPassword());
    // The user type stays the user's own: another user never reads it, the
    // same user finds it at the next sign-in.
    ZuUser::setUserCode("someone-else");
    EXPECT_EQ(documents->getPersistedDocumentConfigValueWithCode("UserType"), "");
    // The type is kept under the user's code: with "demo" set again "1" comes back, while
    // "someone-else" and no code at all both read an empty text.
    ZuUser::setUserCode("demo");
    EXPECT_EQ(documents->getPersistedDocumentConfigValueWithCode("UserType"), "1");
  }
}

// The log-off screen takes the event path: a sign-in in progress keeps its
// screens and content.
TEST_F(ZuAppDelegateSignedInTest, TheLogoutScreenLogsOffAndLeavesASignInInProgressAlone) {
  bundle_.setObjectForInfoDictionaryKey("OnLogoffResetStandardUserDefaults", ZuValue::Array{"Listed"});
  auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setBoolForKey(true, "Listed");
  auto heard = std::make_shared<Heard>();
  // The log-off screen works through events, and this notification is the sign that the clearing
  // has run; it is observed because no root screen changes here.
  NSNotificationCenter::defaultCenter()->addObserverSelectorNameObject(heard, &Heard::onNotification, "refreshMenu");
  ZuVariables::setUserCode("demo");
  ZuVariables::setUserPassword("demo-password");
  // This flag is what makes the difference: with a sign-in in progress the log-off clears the
  // user's values but leaves the presented screen and the window's root.
  ZuVariables::setLoggingIn(true);
  auto root = window_->rootViewController();
  root->presentViewControllerAnimatedCompletion(std::make_shared<UIViewController>(), false, nullptr);

  std::make_shared<ZuLogout>()->logoff();
  // These two are emptied before the call returns, whereas the listed default is gone only once
  // "refreshMenu" has been posted.
  EXPECT_EQ(ZuVariables::getUserCode(), "");
  EXPECT_EQ(ZuVariables::getUserPassword(), "");
  EXPECT_EQ(library_->state(), MapLibraryManager::kLoggedOff);
  ASSERT_TRUE(env_.runUntil([&] { return !heard->notifications.empty(); }));
  EXPECT_FALSE(defaults->objectForKey("Listed"));
  EXPECT_TRUE(root->presentedViewController());
  EXPECT_EQ(window_->rootViewController(), root);
}

// The idle time-out asks the side menu to open its first row, unless an
// organisation page shows.
TEST_F(ZuAppDelegateSignedInTest, TheIdleTimeOutGoesHomeThroughTheSideMenu) {
  bundle_.setObjectForInfoDictionaryKey("IdleTimer", 1);
  bundle_.setObjectForInfoDictionaryKey("OrganisationCode", "DEMO");
  // The menu is one section with two rows. The last text of a row is the segue it opens, so
  // "toHome" is the first row's and the one that the time-out must reach.
  bundle_.setObjectForInfoDictionaryKey(
      "SideMenuItemsOverruled", ZuValue::Array(1, ZuValue::Array{ZuValue::Array{"Home", "", "toHome"},
                                                                 ZuValue::Array{"Inbox", "", "toInbox"}}));
  auto organisation = std::make_shared<ZuOrganisation>();
  organisation->organisationCode = "DEMO";
  ZuStatic::lokari()->getOrganisationManager()->persistOrganisation(organisation);
  auto main = std::make_shared<UIStoryboard>("Main");
  main->addSceneWithIdentifier("ZuSideMenu", [] { return std::make_shared<ZuSideMenu>(); });
  for (const char* scene : {"toHome", "toInbox"}) {
    // The scene name is captured by value, because the factory runs long after the loop variable
    // has moved on. The title it sets tells later which screen is on top.
    main->addSceneWithIdentifier(scene, [scene] {
      auto screen = std::make_shared<UIViewController>();
      screen->setTitle(scene);
      return screen;
    });
    // The segue carries the same text as its scene, so the identifier named in a menu row leads
    // straight to that screen.
    main->addSegue("ZuSideMenu", scene, scene, UIStoryboardSegueKind::SlidingTop);
  }
  UIStoryboard::registerStoryboard(main);
  launch();
  auto menu = std::static_pointer_cast<ZuSideMenu>(main->instantiateViewControllerWithIdentifier("ZuSideMenu"));
  auto sliding = std::make_shared<UISlidingViewController>();
  sliding->setUnderLeftViewController(menu);
  sliding->setTopViewController(std::make_shared<UIViewController>());
  window_->setRootViewController(sliding);
  env_.runUntilIdle();
  // Screens opened by the menu are wrapped in a navigation controller, so the title is read from
  // its first screen. The plain screen set at the beginning has no such wrapper and reads "start".
  auto topTitle = [&] {
    auto navigation = std::dynamic_pointer_cast<UINavigationController>(sliding->topViewController());
    return navigation ? navigation->viewControllers().front()->title().value_or("") : "start";
  };
  // Leaves the home row first; if the menu were already at home, the time-out's effect could not
  // be seen.
  menu->openSideMenuItemWithSegueIdentifier("toInbox");
  env_.runUntilIdle();
  ASSERT_EQ(topTitle(), "toInbox");

  ZuDocumentDefaultViewer::setCurrentDocumentType("Organisation");
  WovraIdleManager::sharedInstance()->onTimeout()();
  env_.runUntilIdle();
  EXPECT_EQ(topTitle(), "toInbox");
  ZuDocumentDefaultViewer::setCurrentDocumentType("Form");
  WovraIdleManager::sharedInstance()->onTimeout()();
  env_.runUntilIdle();
  EXPECT_EQ(topTitle(), "toHome");
  EXPECT_TRUE(menu->homeIsOpen());
}

// The lock screen's log-off is the app's one log-off: the user is cleared
// and the storyboard's start comes back.
TEST_F(ZuAppDelegateSignedInTest, TheLockScreensLogoffRunsTheAppsLogoff) {
  ZuUser::setUsername("Demo User");
  bundle_.setObjectForInfoDictionaryKey("UIMainStoryboardFile", "Main");
  auto main = std::make_shared<UIStoryboard>("Main");
  main->addSceneWithIdentifier("RootViewController", [] { return std::make_shared<UIViewController>(); });
  UIStoryboard::registerStoryboard(main);
  bundle_.setVapraSetting({"HasLockScreen"}, true);
  ZuVapraSettings::updateLastActiveTime();
  // One second over the 300 s limit, so that the return to the foreground shows the lock.
  env_.advanceClock(seconds(301));
  delegate_->applicationWillEnterForeground(app_);
  auto lock = delegate_->lockScreenView();
  ASSERT_TRUE(lock);
  auto before = window_->rootViewController();
  lock->logoffButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The lock screen's button starts the same unlink request as the app's log-off, so the new root
  // has to be awaited here too.
  ASSERT_TRUE(env_.runUntil([&] { return window_->rootViewController() != before; }));
  EXPECT_EQ(library_->state(), MapLibraryManager::kLoggedOff);
  EXPECT_FALSE(ZuUser::getUsername().value_or("").size());
  // The lock must be hidden as well, as it would otherwise cover the start screen that was just
  // put back.
  EXPECT_TRUE(lock->isHidden());
}

}  // namespace

namespace {

const char* const kDemoBeacon = "B9407F30-F5F8-466E-AFF9-25556B57FE6D.1.*";

// The message code and the document id are separate values, so a test can keep a known message and
// vary just the document it opens.
std::shared_ptr<UILocalNotification> beaconNotice(const std::string& code, const std::string& folderDocumentId) {
  auto notice = std::make_shared<UILocalNotification>();
  notice->setUserInfo({{"NotificationType", "BeaconLocationMessage"},
                       {"LocationMessageCode", code},
                       {"FolderDocumentId", folderDocumentId}});
  return notice;
}

TEST_F(ZuAppDelegateSignedInTest, ABeaconNoticeShowsABannerInFrontAndOpensItsDocumentFromOutside) {
  auto beacons = ZuStatic::lokari()->getBeaconManager();
  ASSERT_TRUE(beacons);
  auto navigation = std::make_shared<UINavigationController>(std::make_shared<UIViewController>());
  ZuAppServices::installed()->setBeaconNavigationController(navigation);
  // The demo's beacon answers with its welcome message, which the cache keeps.
  beacons->onBeaconLocationEntered(std::make_shared<MapBeaconLocation>(kDemoBeacon));
  // The trigger leaves the list once the server has answered it. After that the message is in the
  // cache, which the notices below rely on.
  ASSERT_TRUE(env_.runUntil([&] { return beacons->getTriggers().empty(); }));
  const std::string welcome = "{00000000-0000-0000-0001-000000000001}";

  app_->setApplicationState(UIApplicationState::Active);
  delegate_->applicationDidReceiveLocalNotification(app_, beaconNotice("LM-WELCOME", welcome));
  ASSERT_TRUE(beacons->notification());
  // The list holds one sound, so the banner played it once; the navigation is still at its first
  // screen because nothing opens while the app is in front.
  EXPECT_EQ(AudioServices::playedSystemSounds(), std::vector<AudioServices::SystemSoundID>{4095});
  EXPECT_EQ(navigation->viewControllers().size(), 1u);

  // The same notice now arrives as if the user had tapped it from outside the app, and the
  // document opens in place of the banner.
  app_->setApplicationState(UIApplicationState::Inactive);
  delegate_->applicationDidReceiveLocalNotification(app_, beaconNotice("LM-WELCOME", welcome));
  env_.runUntilIdle();
  auto opened = std::dynamic_pointer_cast<ZuOrganisationDocument>(navigation->topViewController());
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->folderDocumentId, welcome);

  // The id is a single space, not an empty text, so blank ids are recognised too. The count stays
  // at 2, the first screen and the document opened before.
  delegate_->applicationDidReceiveLocalNotification(app_, beaconNotice("LM-WELCOME", " "));
  EXPECT_EQ(navigation->viewControllers().size(), 2u) << "a blank document id does nothing";
}

TEST_F(ZuAppDelegateSignedInTest, AReturnToTheForegroundSendsTheUnansweredTriggersAgain) {
  auto beacons = ZuStatic::lokari()->getBeaconManager();
  ASSERT_TRUE(beacons);
  demo_.failNext("ObtainLocationMessagesForGeofence", 1, ZuDevServer::Response::httpStatus(503, "busy"));
  beacons->onBeaconLocationEntered(std::make_shared<MapBeaconLocation>(kDemoBeacon));
  ASSERT_TRUE(env_.runUntil([&] { return demo_.receivedCount("ObtainLocationMessagesForGeofence") == 1; }));
  // The request has arrived, but its failure has still to travel back; running the remaining tasks
  // lets the manager decide to keep the trigger.
  env_.runUntilIdle();
  ASSERT_EQ(beacons->getTriggers().size(), 1u) << "nothing cached answers it";

  delegate_->applicationWillEnterForeground(app_);
  ASSERT_TRUE(env_.runUntil([&] { return beacons->getTriggers().empty(); }));
  // One failed request and one repeat, sent for the same trigger without the beacon being entered
  // again. The single document in the inbox shows that the repeat's answer was delivered once.
  EXPECT_EQ(demo_.receivedCount("ObtainLocationMessagesForGeofence"), 2u);
  EXPECT_EQ(ZuStatic::lokari()->getDocumentManager()->getInboxDocuments().size(), 1u);
}

}  // namespace
