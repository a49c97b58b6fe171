/*
 * Checks which step the start screen takes for each login type, and when it takes it. Some tests
 * go through ZuFlowManager, which puts the screen into the delegate's window; others make the
 * screen themselves, load its view to start the decision and only then show it, so that deciding
 * and appearing can be checked apart. Values a test needs in the bundle are set before the screen
 * loads. Results are read from the library's state, the requests received, the alert and the
 * screen on top.
 */
#include "app/signin/ZuStartupViewController.h"

#include "app/signin/ZuFlowManager.h"
#include "app/root/testing/ZuSignInTest.h"
#include "ui/testing/ZuFakeAppServices.h"

namespace {

class ZuStartupViewControllerTest : public ZuSignInTest {
 protected:
  // A build without the onboarding screen: the app's services make none.
  void SetUp() override {
    ZuSignInTest::SetUp();
    // With this plain fake an onboarding start has nothing to push, so its step can still be read
    // from startupShowState(). A test that wants the screen installs the fake again and sets its
    // hook.
    ZuFakeAppServices::install();
  }

  // Call it only after ZuFlowManager::showStartupViewController(), which gives the window its
  // navigation controller. It takes the front of the stack, not the top, because the login screen
  // may already lie over the start screen.
  std::shared_ptr<ZuStartupViewController> startup() {
    auto root = std::dynamic_pointer_cast<UINavigationController>(delegate_->window()->rootViewController());
    return std::dynamic_pointer_cast<ZuStartupViewController>(root->viewControllers().front());
  }
};

// One row of the table. GoogleTest builds the test's name from "name", so it must be unique and
// hold only letters, digits and underscores: "minusOne", not "-1".
struct LoginTypeCase {
  const char* name;
  std::optional<int> loginType;
  // What follows: "anonymous" (a logon, the start screen stays), "login"
  // (the login screen, no logon), "onboarding" (kept for onboarding, no
  // logon) or "nothing".
  const char* start;
};

class ZuFlowManagerLoginTypeTest : public ZuStartupViewControllerTest,
                                   public ::testing::WithParamInterface<LoginTypeCase> {};

TEST_P(ZuFlowManagerLoginTypeTest, TheLoginTypeChoosesTheStart) {
  const LoginTypeCase& row = GetParam();
  // The "absent" row writes no setting at all, which keeps it a different input from the "zero"
  // row although both end in a logon.
  if (row.loginType) bundle_.setVapraSetting({"LoginType"}, *row.loginType);
  ZuFlowManager::showStartupViewController();
  ASSERT_TRUE(delegate_->window()) << "the window is the delegate's";
  EXPECT_EQ(UIApplication::sharedApplication()->keyWindow(), delegate_->window());
  auto navigation = std::dynamic_pointer_cast<UINavigationController>(delegate_->window()->rootViewController());
  ASSERT_TRUE(navigation);
  EXPECT_TRUE(navigation->isNavigationBarHidden());

  const std::string start = row.start;
  if (start == "anonymous") {
    ASSERT_TRUE(waitFor([&] { return library()->state() == MapLibraryManager::kAnonymous; }));
  } else if (start == "login") {
    ASSERT_TRUE(waitFor([] { return topScreen() == "SideMenuRowLogin"; }));
  } else {
    // These starts give no event to wait for. Two seconds cover about eight of the screen's 0.25 s
    // checks, so a logon or a push that should not happen has had time to show itself.
    env_.fastForwardBy(ZuClock::seconds(2));
  }
  // Checks both directions at once: the logon must have gone out for "anonymous" and must be
  // missing for every other start.
  EXPECT_EQ(receivedOperation("RegisterAnonymousUser"), start == "anonymous");
  // Decided before the screen appeared: onboarding waits, the login screen
  // was pushed once it appeared.
  EXPECT_EQ(startup()->startupShowState(), start == "onboarding" ? ZuStartupViewController::kOnboarding
                                           : start == "login"    ? ZuStartupViewController::kLogin
                                                                 : ZuStartupViewController::kNone);
  if (start != "login") {
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "the start screen stays";
  }
}

// Type 3 is not in this table because it does two things, a logon and then onboarding;
// ADecisionTakenBeforeTheScreenShowsWaitsForIt covers it.
INSTANTIATE_TEST_SUITE_P(LoginTypes, ZuFlowManagerLoginTypeTest,
                         ::testing::Values(LoginTypeCase{"absent", std::nullopt, "anonymous"},
                                           LoginTypeCase{"zero", 0, "anonymous"}, LoginTypeCase{"one", 1, "anonymous"},
                                           LoginTypeCase{"two", 2, "login"}, LoginTypeCase{"four", 4, "login"},
                                           LoginTypeCase{"five", 5, "onboarding"},
                                           LoginTypeCase{"seven", 7, "nothing"},
                                           LoginTypeCase{"minusOne", -1, "nothing"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The step each start takes is written to the system log once the screen
// shows; a login type that is no number starts as one that is absent (an
// anonymous logon), and the menu step, which has no screen to follow, says so.
TEST_F(ZuStartupViewControllerTest, TheStepTakenIsLoggedAndALoginTypeOfTheWrongTypeStartsAsAbsent) {
  struct Case {
    const char* what;
    ZuValue loginType;
    const char* logged;
    const char* alert;
  } cases[] = {
      {"login", 2, "Show login", "none"},
      {"onboarding", 5, "Show onboarding", "none"},
      // Last: it logs the device on.
      {"a list", ZuValue::Array{2}, "Show menu",
       " / This app has no menu to show after its start without sign-in. Its setting \"LoginType\" chooses how it "
       "starts."},
  };
  const std::string wrongType = "Settings: \"LoginType\" is not a number; read as absent\n";
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    bundle_.setVapraSetting({"LoginType"}, row.loginType);
    // Only the list row counts as anonymous: 2 and 5 are held as numbers, so they expect neither a
    // logon nor the message about the wrong type.
    const bool anonymous = std::holds_alternative<ZuValue::Array>(row.loginType.storage());
    auto screen = std::make_shared<ZuStartupViewController>();
    // The capture has to begin before the view loads, since loading starts the decision that reads
    // the setting.
    testing::internal::CaptureStderr();
    screen->loadViewIfNeeded();
    if (anonymous) {
      // The menu step follows the logon, so the logon must be done before the log is read.
      ASSERT_TRUE(waitFor([&] { return library()->state() == MapLibraryManager::kAnonymous; }));
    }
    show(screen);
    ZuFlowManager::getLoginType();  // read again: named once
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(std::string(row.logged) + "\n"), std::string::npos) << log;
    // For the list, the first find gives the message's position and the second search starts one
    // character later, so it can only hit a repeat. For a number the message must not be found at
    // all.
    const auto named = log.find(wrongType);
    EXPECT_EQ(named != std::string::npos, anonymous) << log;
    if (anonymous) {
      EXPECT_EQ(log.find(wrongType, named + 1), std::string::npos) << log;
    }
    EXPECT_EQ(alert(), row.alert);
  }
}

// Type 3 logs on anonymously and then goes to onboarding. The first screen is never shown, so its
// step must stay recorded.
TEST_F(ZuStartupViewControllerTest, ADecisionTakenBeforeTheScreenShowsWaitsForIt) {
  bundle_.setVapraSetting({"LoginType"}, 3);
  auto screen = std::make_shared<ZuStartupViewController>();
  screen->loadViewIfNeeded();  // the library exists at once and the logon goes out
  ASSERT_TRUE(waitFor([&] { return library()->state() == MapLibraryManager::kAnonymous; }));
  EXPECT_EQ(screen->startupShowState(), ZuStartupViewController::kOnboarding);
  EXPECT_FALSE(screen->didAppear());

  // A library already logged on goes straight to the step.
  auto second = std::make_shared<ZuStartupViewController>();
  second->loadViewIfNeeded();
  // Nothing is waited for between loading and this check: the step has to be decided while the
  // view loads.
  EXPECT_EQ(second->startupShowState(), ZuStartupViewController::kOnboarding);
  show(second);
  EXPECT_TRUE(second->didAppear());
  // Counts the logons of both screens together; a second one would mean that the second screen
  // logged on again.
  EXPECT_EQ(received({"RegisterAnonymousUser"}).size(), 1u);
}

TEST_F(ZuStartupViewControllerTest, OnboardingPushesTheScreenTheAppInstalledOnceTheStartShows) {
  bundle_.setVapraSetting({"LoginType"}, 5);
  ZuFakeAppServices::install()->onMakeOnboardingScreen = [] {
    auto onboarding = std::make_shared<Scene>();
    onboarding->setTitle("Onboarding");
    return onboarding;
  };
  ZuFlowManager::showStartupViewController();
  ASSERT_TRUE(waitFor([] { return topScreen() == "Onboarding"; }));
  auto navigation = std::dynamic_pointer_cast<UINavigationController>(delegate_->window()->rootViewController());
  EXPECT_EQ(navigation->viewControllers().size(), 2u) << "pushed once";
  // Type 5 reaches onboarding without a logon, unlike type 3.
  EXPECT_FALSE(receivedOperation("RegisterAnonymousUser"));
}

TEST_F(ZuStartupViewControllerTest, AFirstRunOfflineAsksForARetry) {
  ZuStatic::lokari();
  ZuUIDriver::setNetworkStatus(0);
  // Lets the change of network status arrive before the start begins.
  env_.runUntilIdle();
  ZuFlowManager::showStartupViewController();
  env_.fastForwardBy(ZuClock::seconds(1));
  EXPECT_EQ(alert(), " / NoConnectionFound");
  EXPECT_FALSE(receivedOperation("RegisterAnonymousUser"));

  // The network must be back before "Retry" is tapped, or the new attempt would meet the same
  // failure.
  ZuUIDriver::setNetworkStatus(2);
  env_.runUntilIdle();
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("Retry"));
  env_.fastForwardBy(ZuClock::seconds(1));  // the alert closes, then its button acts
  ASSERT_TRUE(waitFor([&] { return library()->state() == MapLibraryManager::kAnonymous; }));
}

// A build without an application code never gets its library: the start
// says so once instead of showing its launch image for good.
TEST_F(ZuStartupViewControllerTest, ABuildWithoutAnApplicationCodeSaysSoOnce) {
  // A number where text is expected: the start treats the code as not set up.
  bundle_.setObjectForInfoDictionaryKey("ApplicationCode", std::int64_t{7});
  ZuFlowManager::showStartupViewController();
  env_.fastForwardBy(ZuClock::seconds(3));
  EXPECT_EQ(alert(), " / This app has no application code set up (\"ApplicationCode\"), so it cannot reach its server.");
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));
  // Another three seconds, about twelve checks, in which a repeated alert would come up again.
  env_.fastForwardBy(ZuClock::seconds(3));
  EXPECT_EQ(ZuUIDriver::presentedAlert(), nullptr) << "said once";
}

TEST_F(ZuStartupViewControllerTest, TheLaunchImageIsTheOneOfTheScreensSize) {
  const CGSize screen = UIScreen::mainScreen()->bounds().size;
  // Writes a size the way the entries hold it: 320 by 480 becomes "{320, 480}".
  auto size = [](CGFloat w, CGFloat h) { return "{" + std::to_string(int(w)) + ", " + std::to_string(int(h)) + "}"; };
  // The first entry is one point too wide and the second has the wrong orientation, so a match on
  // size or orientation alone would pick the wrong name. Only the third fits in both.
  bundle_.setObjectForInfoDictionaryKey(
      "UILaunchImages",
      ZuValue::Array{ZuValue::Dictionary{{"UILaunchImageSize", size(screen.width + 1, screen.height)},
                                         {"UILaunchImageOrientation", "Portrait"},
                                         {"UILaunchImageName", "Other"}},
                     ZuValue::Dictionary{{"UILaunchImageSize", size(screen.width, screen.height)},
                                         {"UILaunchImageOrientation", "Landscape"},
                                         {"UILaunchImageName", "Turned"}},
                     ZuValue::Dictionary{{"UILaunchImageSize", size(screen.width, screen.height)},
                                         {"UILaunchImageOrientation", "Portrait"},
                                         {"UILaunchImageName", "Launch"}}});
  EXPECT_EQ(ZuStartupViewController::getSplashImageNameForOrientation(UIInterfaceOrientation::Portrait), "Launch");
  // The second entry says "Landscape" but carries the unturned size, so it must not be taken for a
  // turned screen either.
  EXPECT_EQ(ZuStartupViewController::getSplashImageNameForOrientation(UIInterfaceOrientation::LandscapeLeft),
            std::nullopt);

  bundle_.setObjectForInfoDictionaryKey("UILaunchImages", ZuValue::Array{});
  auto startup = std::make_shared<ZuStartupViewController>();
  startup->loadViewIfNeeded();
  EXPECT_TRUE(startup->loadingImageView()->isHidden()) << "no image of the screen's size";
}

}  // namespace
