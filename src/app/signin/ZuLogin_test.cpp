/*
 * Runs the ZuLogin screen out of a storyboard against a demo server and checks where each start
 * leads: on to the organisation, to the account sign-in, to the forced password change, or to an
 * alert. The fixture registers the scene and its segue, start() creates and shows the screen, and
 * signIn() fills in the form and taps its button. The tests then move the test clock or wait for a
 * condition, and read the top screen, the alert text, the stored user data and the operations the
 * server received. Bundle keys and stored user data are set before start(), because the screen
 * acts on them as soon as it shows.
 */
#include "app/signin/ZuLogin.h"

#include <cmath>

#include "app/ZuUser.h"
#include "app/ZuVariables.h"
#include "app/root/testing/ZuSignInTest.h"
#include "organisations/model/ZuOrganisation.h"
#include "documents/ZuDocumentManager.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "platform/uikit/UIKeyboard.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/ZuScreenRenderer.h"

namespace {

// The storyboard start as a build's storyboard has it: ZuLogin first, its
// segue "loggedOn" to the organisation.
class ZuLoginTest : public ZuSignInTest {
 protected:
  // The factory makes a new ZuLogin for each call, so a test that starts the screen twice, as the
  // header test does, works on two separate objects.
  void SetUp() override {
    ZuSignInTest::SetUp();
    auto main = UIStoryboard::storyboardWithName("Main");
    main->addSceneWithIdentifier("ZuLogin", [] { return std::make_shared<ZuLogin>(); });
    main->addSegue("ZuLogin", "loggedOn", "Organisation", UIStoryboardSegueKind::Show);
  }

  // The flag has to be set before show(), which brings the screen to life. With true the screen
  // stays on its form and sends no anonymous logon; with false it moves on by itself.
  std::shared_ptr<ZuLogin> start(bool fromSegue = false) {
    auto login = std::dynamic_pointer_cast<ZuLogin>(
        UIStoryboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier("ZuLogin"));
    login->setFromSegue(fromSegue);
    show(login);
    return login;
  }

  // Puts the texts in directly instead of typing them, so each call replaces what the attempt
  // before left in the fields. A failed tap ends only this helper, not the test that called it.
  void signIn(ZuLogin& login, const std::string& user, const std::string& password) {
    login.eventUsercode()->setText(user);
    login.eventPassword()->setText(password);
    ASSERT_TRUE(ZuUIDriver::tap(login.buttonLoginEvents()));
  }
};

TEST_F(ZuLoginTest, ALoggedOffDeviceLogsOnAnonymouslyAndGoesOn) {
  // The same code has to come back at the end of the test as the document store's organisation.
  bundle_.setObjectForInfoDictionaryKey("OrganisationCode", "DEMO");
  start();
  ASSERT_TRUE(waitFor([] { return topScreen() == "Organisation"; }));
  EXPECT_EQ(library()->state(), MapLibraryManager::kAnonymous);
  EXPECT_FALSE(ZuStatic::getIsFirstRun());
  EXPECT_EQ(ZuStatic::lokari()->getDocumentManager()->organisationCode(), "DEMO")
      << "the way to the organisation points the document store at it";
}

TEST_F(ZuLoginTest, ABuildThatRequiresAnAccountPushesTheLoginScreenWithoutLoggingOn) {
  bundle_.setObjectForInfoDictionaryKey("LoginRequired", true);
  start();
  ASSERT_TRUE(waitFor([] { return topScreen() == "SideMenuRowLogin"; }));
  // A logon that wrongly started would need time to reach the server. Without these two seconds
  // the check below could pass merely because it came too early.
  env_.fastForwardBy(ZuClock::seconds(2));
  EXPECT_FALSE(receivedOperation("RegisterAnonymousUser"));
}

TEST_F(ZuLoginTest, WithOnboardingTheSameBuildLogsOnAnonymously) {
  bundle_.setObjectForInfoDictionaryKey("LoginRequired", true);
  // The one setting that differs from the test before: it turns the push of the login screen into
  // an anonymous logon.
  bundle_.setObjectForInfoDictionaryKey("OnboardingEnabled", true);
  start();
  ASSERT_TRUE(waitFor([] { return topScreen() == "Organisation"; }));
  EXPECT_TRUE(receivedOperation("RegisterAnonymousUser"));
}

TEST_F(ZuLoginTest, AStoredForcedResetWinsOverALogon) {
  // The library is logged on before the screen starts, so the way to the organisation would be
  // open. Only the stored reset flag can then explain the password change.
  library()->logonAnonymous();
  ASSERT_TRUE(waitFor([&] { return library()->state() == MapLibraryManager::kAnonymous; }));
  ZuUser::setUserCode("newcomer");
  ZuUser::setUserPassword("change-me");
  ZuUser::setHasToResetPassword(true);
  start();
  ASSERT_TRUE(waitFor([] { return topScreen() == "SettingsChangePassword"; }));
}

// Ends while the screen still shows and is among the library's handlers.
TEST_F(ZuLoginTest, TheLibraryIsAwaitedAQuarterSecondAtATime) {
  // An empty value in place of the application code leaves the screen without a library to log on
  // with, until the code is set further down.
  bundle_.setObjectForInfoDictionaryKey("ApplicationCode", ZuValue());
  start();
  env_.fastForwardBy(ZuClock::seconds(3));
  EXPECT_EQ(topScreen(), "ZuLogin");
  EXPECT_EQ(alert(), " / This app has no application code set up (\"ApplicationCode\"), so it cannot reach its server.")
      << "said once, not a spinner for good";
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));
  // At a look every 250 milliseconds, three seconds hold twelve more looks, and none of them may
  // bring the alert back.
  env_.fastForwardBy(ZuClock::seconds(3));
  EXPECT_EQ(ZuUIDriver::presentedAlert(), nullptr);
  bundle_.setObjectForInfoDictionaryKey("ApplicationCode", "Demo");
  env_.fastForwardBy(ZuClock::seconds(1));  // the composition root makes the library
  ASSERT_TRUE(library());
  env_.fastForwardBy(std::chrono::milliseconds(250));  // the next look finds it
  EXPECT_TRUE(env_.runUntil([&] { return receivedOperation("RegisterAnonymousUser"); }));
}

TEST_F(ZuLoginTest, TheFormChecksItsFieldsAndSignsInByAddress) {
  auto login = start(true);
  env_.fastForwardBy(ZuClock::seconds(1));
  EXPECT_TRUE(login->loadingViewDefault()->isHidden()) << "opened for the form only";
  EXPECT_FALSE(receivedOperation("RegisterAnonymousUser"));

  // Spaces are dropped from a password, so two of them count as no password at all. The form
  // refuses this by itself, which is why the alert is read without waiting for the server.
  signIn(*login, "demo", "  ");
  EXPECT_EQ(alert(), " / ErrorDescriptionMissingUsernameOrPassword");
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));
  env_.fastForwardBy(ZuClock::seconds(1));

  // An unknown address ends at the lookup with an alert of its own, so no password is sent for it.
  signIn(*login, "nobody@example.org", "x");
  ASSERT_TRUE(waitFor([] { return ZuUIDriver::presentedAlert() != nullptr; }));
  EXPECT_EQ(alert(), "ErrorTitleUnknownEmail / ErrorDescriptionUnknownEmail");
  EXPECT_TRUE(login->loadingViewDefault()->isHidden());
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));
  env_.fastForwardBy(ZuClock::seconds(1));

  // A plain user code needs no lookup, so this attempt goes straight to the server with the
  // password.
  signIn(*login, "demo", "wrong");
  ASSERT_TRUE(waitFor([] { return ZuUIDriver::presentedAlert() != nullptr; }));
  EXPECT_EQ(alert(), " / ErrorDescriptionInvalidUserCodeOrPassword");
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));
  env_.fastForwardBy(ZuClock::seconds(1));
  EXPECT_EQ(ZuVariables::getUserPassword(), "") << "a refused password is not kept";

  // The flag starts as true so that the sign-in can be seen to clear it; a fresh organisation
  // might hold false anyway.
  auto organisation = std::make_shared<ZuOrganisation>();
  organisation->organisationCode = "DEMO";
  organisation->organisationFilesLoaded = true;
  ZuVariables::setSelectedOrganisation(organisation);
  signIn(*login, "demo@example.org", "demo-pass word");
  ASSERT_TRUE(waitFor([] { return topScreen() == "Organisation"; }));
  ASSERT_TRUE(ZuVariables::getSelectedOrganisation());
  EXPECT_FALSE(ZuVariables::getSelectedOrganisation()->organisationFilesLoaded) << "loaded afresh for the user";
  EXPECT_EQ(library()->state(), MapLibraryManager::kAccount);
  EXPECT_EQ(ZuUser::getUserCode(), "demo");
  EXPECT_EQ(ZuUser::getUserPassword(), "demo-password");
  EXPECT_EQ(ZuUser::getUsername(), "Dana Demo");
  // The tally covers all four attempts: the blank password adds nothing, the unknown address one
  // CheckUserEMailAddress, the wrong password one ActivateUser, and the good address the last
  // three. An extra request in any attempt would break the match.
  EXPECT_EQ(received({"CheckUserEMailAddress", "ActivateUser", "ObtainUser"}),
            (std::vector<std::string>{"CheckUserEMailAddress", "ActivateUser", "CheckUserEMailAddress", "ActivateUser",
                                      "ObtainUser"}));
}

TEST_F(ZuLoginTest, AFirstRunOfflineAsksForARetry) {
  // The root is asked for first and the loop is run after the change, so that the lost connection
  // is known before the screen starts.
  ZuStatic::lokari();
  ZuUIDriver::setNetworkStatus(0);
  env_.runUntilIdle();
  start();
  env_.fastForwardBy(ZuClock::seconds(1));
  EXPECT_EQ(alert(), " / NoConnectionFound");
  // The connection has to be back before the button is tapped, since the retry would otherwise
  // meet the same alert again.
  ZuUIDriver::setNetworkStatus(2);
  env_.runUntilIdle();
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("Retry"));
  env_.fastForwardBy(ZuClock::seconds(1));  // the alert closes, then its button acts
  ASSERT_TRUE(waitFor([] { return topScreen() == "Organisation"; }));
}

}  // namespace

namespace {

TEST_F(ZuLoginTest, TheFormStartsBelowTheLoginHeaderDocumentOrAt35WithoutOne) {
  // The pass without a header must come first: once cacheLoginHeader() has stored the document, a
  // later screen would find it.
  for (bool withHeader : {false, true}) {
    SCOPED_TRACE(withHeader ? "header" : "none");
    if (withHeader) {
      ASSERT_TRUE(cacheLoginHeader());
    }
    auto login = start(true);
    ASSERT_TRUE(waitFor([&] { return login->loadingViewDefault()->isHidden(); }));
    const CGFloat top = login->viewLoginEventsCredentials()->originY();
    if (!withHeader) {
      EXPECT_FALSE(login->documentViewer());
      EXPECT_EQ(top, 35);
      continue;
    }
    auto header = login->documentViewer();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->superview(), login->scrollViewEvents());
    EXPECT_EQ(header->frame().origin, (CGPoint{0, 0}));
    EXPECT_EQ(header->width(), login->scrollViewEvents()->width());
    EXPECT_GT(header->height(), 1);
    // The form starts at a whole point. A header 212.75 high, for example, would put it at 212.
    EXPECT_EQ(top, std::floor(header->height()));
    // The picture is for a person to look at; no check here reads it. ZU_PICTURES_DIR must be a
    // string literal, as it is joined to the file name at compile time.
    ZuScreenRenderer(1).writePNGOfViewToFile(*login->view()->window(), ZU_PICTURES_DIR "/login-header.png");

    // The document laid itself out again, higher: the form follows.
    header->setHeight(header->height() + 40.5);
    // The test changed the height itself, so it also has to make the call that reports a finished
    // layout. In the example above, 212.75 plus 40.5 gives 253.25 and the form moves to 253.
    login->onUIRefreshFinished();
    EXPECT_EQ(login->viewLoginEventsCredentials()->originY(), std::floor(header->height()));
    // The keyboard comes up: the header goes back to the top, its size kept.
    const CGSize size = header->frame().size;
    // The offset of 60 gives the notification something to undo; a header already at the top would
    // pass without any handling.
    header->setFrame({0, 60, size.width, size.height});
    UIKeyboard::postNotificationNamed(UIKeyboard::kDidShowNotification, 0);
    EXPECT_EQ(header->frame(), (CGRect{0, 0, size.width, size.height}));
    // The person moves on: the scene stops listening to the library and
    // the keyboard.
    login->navigationController()->pushViewControllerAnimated(std::make_shared<Scene>(), false);
    env_.runUntilIdle();
    // The same shift as before, but now it has to stay: a header back at 0 would mean the covered
    // screen still hears the keyboard.
    header->setFrame({0, 60, size.width, size.height});
    UIKeyboard::postNotificationNamed(UIKeyboard::kDidShowNotification, 0);
    EXPECT_EQ(header->frame().origin, (CGPoint{0, 60}));
    // Back on it, the header is still shown; leaving the stack for good lets
    // its document go.
    auto navigation = login->navigationController();
    // The test holds the header itself, so the viewer outlives the change of stack. An empty
    // activeView() at the end therefore comes from the screen letting go of the document, not from
    // the viewer being destroyed.
    navigation->popViewControllerAnimated(false);
    env_.runUntilIdle();
    EXPECT_TRUE(header->activeView());
    navigation->setViewControllersAnimated({std::make_shared<Scene>()}, false);
    env_.runUntilIdle();
    EXPECT_FALSE(header->activeView());
  }
}

// The loading views and the form cover the screen's room below its bars,
// and follow it when showing a loading view hides the bars: none of them,
// nor the spinner and ring, reach below the screen, before the screen is
// laid out again or after.
TEST_F(ZuLoginTest, TheLoadingViewsAndTheFormFitTheScreenBelowItsBars) {
  auto login = start(true);
  ASSERT_TRUE(waitFor([&] { return login->loadingViewDefault()->isHidden(); }));
  auto window = login->view()->window();
  ASSERT_TRUE(window);
  // An opaque bar, as the app's are: the screen lies below it.
  login->navigationController()->navigationBar()->setTranslucent(false);
  window->setNeedsLayout();
  window->layoutIfNeeded();
  // Guards the premise: if the bar took no room, the view would be as high as the window and the
  // checks below could not tell the two apart.
  ASSERT_LT(login->view()->height(), window->height()) << "below the bars";
  // Compares with the screen's view, not the window, and reads the bounds anew at each call,
  // because the view grows when the bars hide. The parts of a loading view need only end within
  // its height.
  auto fit = [&](const char* when) {
    SCOPED_TRACE(when);
    for (const auto& loading : {login->loadingViewProgress(), login->loadingViewDefault()}) {
      EXPECT_EQ(loading->frame(), login->view()->bounds());
      for (const auto& part : loading->subviews()) EXPECT_LE(part->frame().maxY(), loading->height());
    }
    // The form, too, fills the screen's own room.
    EXPECT_EQ(login->scrollViewEvents()->frame(), login->view()->bounds());
  };
  fit("below the bars");
  // As signing in shows it.
  login->loadingViewDefault()->show();
  env_.runUntilIdle();
  fit("the bars hiding");
  window->layoutIfNeeded();
  fit("the bars hidden");
}

// Failures of the library and of the user messages reach the system log.
TEST_F(ZuLoginTest, FailuresAreWrittenToTheSystemLog) {
  auto login = start(true);
  // Calls the two callbacks directly with a made-up exception, so no server failure is needed.
  // Only the call itself runs under the capture, which keeps other output out of the log.
  for (const bool library : {true, false}) {
    SCOPED_TRACE(library ? "library" : "user message");
    ::testing::internal::CaptureStderr();
    if (library) {
      login->onErrorWithException("ObtainUser", ZuException("Down", "The server is down"));
    } else {
      login->onFailureWithException("CheckUserEmailAddress", ZuException("Down", "The server is down"));
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    // The log carries the operation and the exception's second text: for the first pass "Error:
    // ObtainUser", then "Exception: The server is down". The exception's name, "Down", is not part
    // of the expected lines.
    EXPECT_NE(log.find(std::string("Error: ") + (library ? "ObtainUser" : "CheckUserEmailAddress") +
                       "\nException: The server is down\n"),
              std::string::npos)
        << log;
    env_.runUntilIdle();
    // Whether an alert shows is left open here. One that does is closed, so that the second pass
    // does not start underneath it.
    if (auto alert = ZuUIDriver::presentedAlert()) {
      EXPECT_TRUE(ZuUIDriver::tapAlertButton(alert->actions().front()->title().value_or("")));
    }
    env_.runUntilIdle();
  }
}

}  // namespace
