#include "app/signin/ZuLoginViewController.h"

#include "app/ZuUser.h"
#include "app/ZuVariables.h"
#include "app/signin/ZuRegisterDocumentViewController.h"
#include "app/root/testing/ZuSignInTest.h"
#include "organisations/model/ZuOrganisation.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "documents/viewer/ZuDocumentViewer.h"

namespace {

class ZuLoginViewControllerTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    login_ = std::make_shared<ZuLoginViewController>();
    show(login_);
  }

  // Types into the form as a person would and taps the sign-in button.
  void signIn(const std::string& user, const std::string& password) {
    login_->emailAddressTextField()->setText("");
    login_->passwordTextField()->setText("");
    ASSERT_TRUE(ZuUIDriver::typeText(login_->emailAddressTextField(), user));
    ASSERT_TRUE(ZuUIDriver::typeText(login_->passwordTextField(), password));
    ASSERT_TRUE(ZuUIDriver::tap(login_->loginButton()));
  }

  // Reads the alert that shows once the server has answered, and closes it.
  std::string answer() {
    waitFor([] { return ZuUIDriver::presentedAlert() != nullptr; });
    std::string shown = alert();
    EXPECT_TRUE(ZuUIDriver::tapAlertButton("OK"));
    env_.fastForwardBy(ZuClock::seconds(1));
    EXPECT_TRUE(login_->loadingView()->isHidden()) << shown;
    return shown;
  }

  std::shared_ptr<ZuLoginViewController> login_;
};

TEST_F(ZuLoginViewControllerTest, TheDemoUserSignsInAndTheMainScreenBecomesTheRoot) {
  EXPECT_TRUE(login_->navigationItem()->hidesBackButton());
  auto organisation = std::make_shared<ZuOrganisation>();
  organisation->organisationFilesLoaded = true;
  ZuVariables::setSelectedOrganisation(organisation);
  signIn("demo", "demo-pass word ");  // spaces are dropped from passwords
  ASSERT_TRUE(waitFor([] { return topScreen() == "RootViewController"; }));
  ASSERT_TRUE(ZuVariables::getSelectedOrganisation());
  EXPECT_FALSE(ZuVariables::getSelectedOrganisation()->organisationFilesLoaded) << "loaded afresh for the user";
  EXPECT_EQ(library()->state(), MapLibraryManager::kAccount);
  EXPECT_EQ(ZuUser::getUserCode(), "demo");
  EXPECT_EQ(ZuUser::getUserPassword(), "demo-password");
  EXPECT_EQ(ZuUser::getUsername(), "Dana Demo");
  EXPECT_EQ(ZuUser::getUserEmail(), "demo@example.org");
  EXPECT_FALSE(ZuStatic::getIsFirstRun());
}

// While the server has not answered, the loading view covers the form: a
// person sees the sign-in is on its way.
TEST_F(ZuLoginViewControllerTest, TheLoadingViewCoversTheFormWhileTheServerAnswers) {
  // The held request wakes the run loop that waits for it.
  demo_.setOnHeld([loop = NSRunLoop::mainRunLoop()] { loop->postTask([] {}); });
  demo_.holdReplies();
  signIn("demo", "demo-password");
  ASSERT_TRUE(env_.runUntil([&] { return demo_.heldCount() >= 1; }));
  auto loading = login_->loadingView();
  EXPECT_FALSE(loading->isHidden());
  EXPECT_EQ(loading->superview().get(), login_->view().get());
  EXPECT_EQ(login_->view()->subviews().back(), loading) << "above the form";
  EXPECT_EQ(loading->frame(), login_->view()->bounds());
  demo_.releaseReplies();
  ASSERT_TRUE(waitFor([] { return topScreen() == "RootViewController"; }));
}

// The demo bundle's light status bar vanishes on the light form: the form
// takes the dark one.
TEST_F(ZuLoginViewControllerTest, TheStatusBarReadsOverTheForm) {
  UIApplication::sharedApplication()->setStatusBarStyle(UIStatusBarStyle::LightContent);
  auto other = std::make_shared<ZuLoginViewController>();
  show(other);
  EXPECT_EQ(ZuLayoutCheck::statusBarOverItsScreen(*delegate_->window_), "");
}

// Settings, then "Sign in": the form is pushed under the bar of the screen
// before. The clock follows what it is drawn on: the edition's coloured bar
// (light, as the bundle says), the plain light bar or the light form (dark).
TEST_F(ZuLoginViewControllerTest, TheStatusBarFollowsTheBarItIsDrawnOn) {
  bundle_.setObjectForInfoDictionaryKey("UIStatusBarStyle", "UIStatusBarStyleLightContent");
  struct Case {
    const char* name;
    bool barHidden;
    std::shared_ptr<UIColor> tint;
    UIStatusBarStyle style;
  };
  const Case cases[] = {
      {"under the edition's dark bar", false, UIColor::colorFromHex("1b1b1b"), UIStatusBarStyle::LightContent},
      {"under the edition's coloured bar", false, UIColor::colorFromHex("0a5c8a"), UIStatusBarStyle::LightContent},
      {"under the plain bar", false, nullptr, UIStatusBarStyle::Default},
      {"on the form without a bar", true, UIColor::colorFromHex("1b1b1b"), UIStatusBarStyle::Default},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto settings = std::make_shared<UIViewController>();
    auto navigation = show(settings);
    navigation->navigationBar()->setBarTintColor(c.tint);
    navigation->setNavigationBarHidden(c.barHidden);
    // The other style first, as a screen before may have left it.
    UIApplication::sharedApplication()->setStatusBarStyle(c.style == UIStatusBarStyle::Default
                                                              ? UIStatusBarStyle::LightContent
                                                              : UIStatusBarStyle::Default);
    navigation->pushViewControllerAnimated(std::make_shared<ZuLoginViewController>(), false);
    env_.runUntilIdle();
    delegate_->window_->layoutIfNeeded();
    EXPECT_EQ(UIApplication::sharedApplication()->statusBarStyle(), c.style);
    EXPECT_EQ(ZuLayoutCheck::statusBarOverItsScreen(*delegate_->window_), "");
  }
}

// A control character the server would refuse in XML, and so every sign-in
// of that user code, is never typed into the form.
TEST_F(ZuLoginViewControllerTest, AControlCharacterTypedIntoTheUserCodeDoesNotLockTheUserOut) {
  signIn("de\x01mo\x1B", "demo-password");
  ASSERT_TRUE(waitFor([] { return topScreen() == "RootViewController"; })) << alert();
  EXPECT_EQ(ZuUser::getUserCode(), "demo");
}

TEST_F(ZuLoginViewControllerTest, AForcedResetPushesThePasswordChangeAndIsRemembered) {
  signIn("newcomer@example.org", "change-me");  // an address is looked up first
  ASSERT_TRUE(waitFor([] { return topScreen() == "SettingsChangePassword"; }));
  EXPECT_TRUE(ZuUser::hasToResetPassword());
  EXPECT_EQ(ZuUser::getUserCode(), "newcomer");
  auto names = received();
  auto check = std::find(names.begin(), names.end(), "CheckUserEMailAddress");
  EXPECT_LT(check - names.begin(), std::find(names.begin(), names.end(), "ActivateUser") - names.begin());
}

// The person is told in words; a server's reason or a parser's message
// never shows.
TEST_F(ZuLoginViewControllerTest, EveryFailureEndsInAnAlertWithTheSpinnerGone) {
  const std::string failed = " / Signing in did not work. Check the connection and try again.";
  const struct {
    const char* user;
    const char* password;
    const char* failing;  // the operation whose next reply breaks, or none
    std::string alert;
  } cases[] = {
      {"demo", "   ", nullptr, " / ErrorDescriptionMissingUsernameOrPassword"},
      {"", "demo-password", nullptr, " / ErrorDescriptionMissingUsernameOrPassword"},
      {"nobody@example.org", "x", nullptr, " / ErrorDescriptionInvalidUserCodeOrPassword"},
      {"demo", "wrong", nullptr, " / ErrorDescriptionInvalidUserCodeOrPassword"},
      {"demo", "demo-password", "ActivateUser", failed},
      {"demo@example.org", "demo-password", "CheckUserEMailAddress", failed},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.user + std::string("/") + row.password);
    if (row.failing) demo_.failNext(row.failing, 1, ZuDevServer::Response::reply("<Result><Message>", false));
    signIn(row.user, row.password);
    EXPECT_EQ(answer(), row.alert);
  }
  auto names = received();
  EXPECT_EQ(std::count(names.begin(), names.end(), "ActivateUser"), 2) << "the wrong password and the broken reply's";
  EXPECT_NE(library()->state(), MapLibraryManager::kAccount);
}

TEST_F(ZuLoginViewControllerTest, AForgottenPasswordGoesByUserCodeOrByAddress) {
  ASSERT_TRUE(ZuUIDriver::tap(login_->passwordResetButton()));
  EXPECT_EQ(alert(), " / NewPasswordMissingEmailOrUserCode");
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));
  env_.fastForwardBy(ZuClock::seconds(1));

  for (const char* text : {"demo", "demo@example.org"}) {
    SCOPED_TRACE(text);
    login_->emailAddressTextField()->setText(text);
    ASSERT_TRUE(ZuUIDriver::tap(login_->passwordResetButton()));
    EXPECT_EQ(answer(), " / NewPasswordSent");
  }
  // The address is resolved to its user code first.
  EXPECT_EQ(received({"ResetUserPassword", "CheckUserEMailAddress"}),
            (std::vector<std::string>{"ResetUserPassword", "CheckUserEMailAddress", "ResetUserPassword"}));
}

TEST_F(ZuLoginViewControllerTest, TheLoginHeaderDocumentSitsAboveTheFormAndSizesItsHolder) {
  EXPECT_FALSE(login_->documentViewer());
  login_->view()->setNeedsLayout();
  login_->view()->layoutIfNeeded();
  EXPECT_EQ(login_->containerView()->originY(), login_->topLayoutGuideLength() + 35);

  ASSERT_TRUE(cacheLoginHeader());
  auto login = std::make_shared<ZuLoginViewController>();
  show(login);
  auto header = login->documentViewer();
  ASSERT_TRUE(header);
  ASSERT_TRUE(login->documentViewerView());
  EXPECT_EQ(header->superview(), login->documentViewerView());
  EXPECT_GT(header->height(), 1);
  login->view()->setNeedsLayout();
  login->view()->layoutIfNeeded();
  const CGFloat top = login->topLayoutGuideLength();
  EXPECT_EQ(login->documentViewerView()->frame(), (CGRect{0, top, login->view()->width(), header->height()}));
  EXPECT_EQ(login->containerView()->originY(), top + header->height());
}

TEST_F(ZuLoginViewControllerTest, TheRegisterButtonShowsWhenEnabledAndOpensTheRegistrationDocument) {
  EXPECT_TRUE(login_->registerButton()->isHidden()) << "without RegisterEnabled";
  bundle_.setObjectForInfoDictionaryKey("RegisterEnabled", true);
  auto login = std::make_shared<ZuLoginViewController>();
  auto navigation = show(login);
  ASSERT_FALSE(login->registerButton()->isHidden());
  EXPECT_EQ(login->registerButton()->titleForState(UIControlStateNormal), "RegisterButton");

  // The bundle's light clock over the bar in the demo's blue.
  bundle_.setObjectForInfoDictionaryKey("UIStatusBarStyle", "UIStatusBarStyleLightContent");
  navigation->navigationBar()->setBarTintColor(UIColor::colorFromHex("1d5c8c"));
  ASSERT_TRUE(ZuUIDriver::tap(login->registerButton()));
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuRegisterDocumentViewController>(navigation->topViewController()));
  EXPECT_EQ(navigation->viewControllers().size(), 2u);
  delegate_->window_->layoutIfNeeded();
  EXPECT_EQ(ZuLayoutCheck::statusBarOverItsScreen(*delegate_->window_), "")
      << "the form's dark clock would stay over the registration's bar";
}

}  // namespace
