/*
 * Drives the registration screen through its real controls against the fixture's library and
 * server, then checks what the user sees and what was sent. Each test starts with a fresh screen
 * already on show. The first test follows a registration to the main screen, and the others cover
 * refusals, the return key and the navigation bar. Expected alerts read as title, " / " and text,
 * and the title is empty here.
 */
#include "app/onboarding/ZuRegisterViewController.h"

#include "app/ZuUser.h"
#include "app/root/testing/ZuSignInTest.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/ZuLayoutCheck.h"

namespace {

class ZuRegisterViewControllerTest : public ZuSignInTest {
 protected:
  // The base fixture must be up first, as the screen asks for the library while its view loads.
  // show() is also what makes the fields exist.
  void SetUp() override {
    ZuSignInTest::SetUp();
    screen_ = std::make_shared<ZuRegisterViewController>();
    show(screen_);
  }

  // Types the five fields as a person would and taps the register button.
  void registerWith(const std::vector<std::string>& texts) {
    const std::shared_ptr<UITextField> fields[] = {
        screen_->emailAddressTextField(), screen_->firstNameTextField(), screen_->lastNameTextField(),
        screen_->passwordTextField(), screen_->passwordRepeatTextField()};
    for (std::size_t i = 0; i < 5; ++i) {
      // Cleared first because one test fills the same screen several times. An empty text then
      // leaves its field empty.
      fields[i]->setText("");
      if (!texts[i].empty()) {
        ASSERT_TRUE(ZuUIDriver::typeText(fields[i], texts[i]));
      }
    }
    ASSERT_TRUE(ZuUIDriver::tap(screen_->registerButton()));
  }

  // Reads the alert once it shows, and closes it.
  std::string answer() {
    waitFor([] { return ZuUIDriver::presentedAlert() != nullptr; });
    std::string shown = alert();
    EXPECT_TRUE(ZuUIDriver::tapAlertButton("OK"));
    env_.fastForwardBy(ZuClock::seconds(1));
    // Checked after every alert: a refusal that left the loading view up would block the form for
    // the next try.
    EXPECT_TRUE(screen_->loadingView()->isHidden()) << shown;
    return shown;
  }

  std::shared_ptr<ZuRegisterViewController> screen_;
};

TEST_F(ZuRegisterViewControllerTest, ANewUserRegistersSignsInAndTheMainScreenBecomesTheRoot) {
  // The back button is hidden unless a caller asks for it.
  EXPECT_TRUE(screen_->navigationItem()->hidesBackButton());
  EXPECT_EQ(screen_->title(), "Register");
  // A space in one password field only: they match once spaces are gone.
  registerWith({"new.person@example.org", "New", "Person", "long pass", "longpass"});
  // The root changes only after registration and logon have both finished, so this one wait covers
  // the whole chain.
  ASSERT_TRUE(waitFor([] { return topScreen() == "RootViewController"; }));
  EXPECT_EQ(library()->state(), MapLibraryManager::kAccount);
  auto code = ZuUser::getUserCode().value_or("");
  // rfind with position 0 is a prefix test: the code starts with "user-", whatever follows it.
  EXPECT_EQ(code.rfind("user-", 0), 0u) << code;
  EXPECT_EQ(ZuUser::getUserPassword(), "longpass");
  EXPECT_EQ(ZuUser::getUsername(), "New Person");
  EXPECT_EQ(ZuUser::getUserEmail(), "new.person@example.org");
}

// The three rows hit the three local checks in their order in onRegister(). In the last row, three
// and two spaces both shrink to nothing, so they match and are then refused as empty.
TEST_F(ZuRegisterViewControllerTest, EveryRefusalEndsInAnAlertAndSendsNothingBeforeTheServerIsAsked) {
  const struct {
    std::vector<std::string> texts;
    const char* alert;
  } cases[] = {
      {{"a@example.org", "A", "", "secret", "secret"}, " / DVMissingFields"},
      {{"a@example.org", "A", "B", "secret", "secreT"}, " / ErrorDescriptionNewPasswordsDontMatch"},
      {{"a@example.org", "A", "B", "   ", "  "}, " / ErrorDescriptionMissingUsernameOrPassword"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.alert);
    registerWith(row.texts);
    EXPECT_EQ(answer(), row.alert);
  }
  // Must stand before the next attempt, which does reach the server.
  EXPECT_FALSE(receivedOperation("RegisterUser"));
  // An address another user has is the server's refusal, shown as its reason.
  registerWith({"demo@example.org", " ", "B", "secret", "secret"});
  EXPECT_EQ(answer(), " / Another user has the e-mail address 'demo@example.org'");
  EXPECT_NE(library()->state(), MapLibraryManager::kAccount);
}

TEST_F(ZuRegisterViewControllerTest, TheReturnKeyWalksTheFieldsAndTheLastOneRegisters) {
  EXPECT_TRUE(screen_->textFieldShouldReturn(*screen_->emailAddressTextField()));
  EXPECT_TRUE(screen_->firstNameTextField()->isFirstResponder());
  EXPECT_TRUE(screen_->textFieldShouldReturn(*screen_->passwordTextField()));
  EXPECT_TRUE(screen_->passwordRepeatTextField()->isFirstResponder());
  // The fields were never filled, so the missing-fields alert proves that the last field started
  // onRegister().
  EXPECT_TRUE(screen_->textFieldShouldReturn(*screen_->passwordRepeatTextField()));
  EXPECT_EQ(alert(), " / DVMissingFields");
}

TEST_F(ZuRegisterViewControllerTest, OverAFormWhoseBarIsHiddenItShowsTheBarAndBackLeadsToTheFormWithItsBarHidden) {
  auto signIn = std::make_shared<UIViewController>();
  auto navigation = show(signIn);
  navigation->setNavigationBarHidden(true);  // as the sign-in form has it
  auto registration = std::make_shared<ZuRegisterViewController>();
  registration->setShouldShowBackButton(true);
  navigation->pushViewControllerAnimated(registration, true);
  // Lets the push finish, so that the screen's appearance code has shown the bar before it is
  // checked.
  env_.runUntilIdle();
  navigation->view()->layoutIfNeeded();
  EXPECT_FALSE(navigation->isNavigationBarHidden());
  EXPECT_EQ(navigation->navigationBar()->topItem()->title().value_or(""), "Register");
  EXPECT_TRUE(navigation->navigationBar()->backItem()) << "a way back";
  EXPECT_EQ(ZuLayoutCheck::problems(*delegate_->window_), "");

  ASSERT_TRUE(ZuUIDriver::goBack());
  env_.runUntilIdle();
  EXPECT_EQ(navigation->topViewController(), signIn);
  EXPECT_TRUE(navigation->isNavigationBarHidden());
}

}  // namespace
