/*
 * Drives the forced password change as a user would, by typing, tapping Save and reading alerts,
 * and then looks at the stored user data and the operations the test server received. The fixture
 * pushes the screen for a user whose old password the server accepts; the refusal test replaces
 * that password with a wrong one. The tests follow the screen's own path: the live indicator, the
 * checks before sending, the navigation bar, the sign-on after success and the state after a
 * refusal.
 */
#include "app/signin/ZuChangePasswordViewController.h"

#include "app/ZuUser.h"
#include "app/root/testing/ZuSignInTest.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/ZuLayoutCheck.h"

namespace {

class ZuChangePasswordViewControllerTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    // Set beforehand so that the tests can tell success, which clears it, from a refusal, which
    // must leave it set.
    ZuUser::setHasToResetPassword(true);
    change_ = std::make_shared<ZuChangePasswordViewController>();
    change_->setUserCode("newcomer");
    change_->setOldPassword("change-me");
    change_->setForcedPasswordReset(true);
    // Pushed over another screen, as the sign-in screens do.
    auto navigation = show(std::make_shared<Scene>());
    navigation->pushViewControllerAnimated(change_, false);
    env_.runUntilIdle();
  }

  // The field is emptied first so that typed text does not join what an earlier row left. A failed
  // ASSERT_TRUE leaves this helper only; the calling test runs on.
  void type(const std::shared_ptr<UITextField>& field, const std::string& text) {
    field->setText("");
    ASSERT_TRUE(ZuUIDriver::typeText(field, text));
  }

  std::shared_ptr<ZuChangePasswordViewController> change_;
};

TEST_F(ZuChangePasswordViewControllerTest, TheMeterTrustsTheRulesAboveTheEstimate) {
  // setupView must both hide the current-password row and take its height away, as hiding alone
  // would leave a gap above the new password.
  EXPECT_TRUE(change_->previousPasswordView()->isHidden());
  EXPECT_EQ(change_->previousPasswordView()->frame().size.height, 0);
  EXPECT_TRUE(change_->navigationItem()->hidesBackButton());
  EXPECT_FALSE(change_->navigationItem()->leftBarButtonItem());
  // No verdict on a password not typed yet, nor on one deleted again.
  EXPECT_EQ(change_->passwordStrengthLabel()->text(), "");
  EXPECT_FALSE(change_->passwordStrengthView()->backgroundColor());
  const struct {
    const char* password;
    std::shared_ptr<UIColor> colour;
    const char* text;
  } cases[] = {
      {"abcde", UIColor::redColor(), "SettingsPasswordWeak"},
      // A strong estimate with the rules broken; the platform's orange.
      {"abcdefghijklmnopqrst", UIColor::colorWithRedGreenBlueAlpha(1, 0.5, 0, 1), "SettingsPasswordReasonable"},
      {"Ab1!xy", UIColor::colorFromHex("00d800"), "SettingsPasswordStrong"},  // reasonable estimate, rules kept
  };
  // The order matters at the end: the last row leaves the six characters of "Ab1!xy" in the field,
  // which the deletion after the loop removes.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.password);
    type(change_->nextPasswordTextField(), row.password);
    EXPECT_EQ(*change_->passwordStrengthView()->backgroundColor(), *row.colour);
    EXPECT_EQ(*change_->passwordStrengthLabel()->textColor(), *row.colour);
    EXPECT_EQ(change_->passwordStrengthLabel()->text(), row.text);
  }
  // Six deletions empty the field, so passwordValueChanged takes its early return and clears both
  // the colour and the text.
  ASSERT_TRUE(ZuUIDriver::pressDelete(change_->nextPasswordTextField(), 6));
  EXPECT_EQ(change_->passwordStrengthLabel()->text(), "");
  EXPECT_FALSE(change_->passwordStrengthView()->backgroundColor());
}

// Covers both fields empty and each one empty alone. The expected texts are made of text keys,
// with the field names in lower case.
TEST_F(ZuChangePasswordViewControllerTest, SaveNamesTheFieldsLeftEmptyAndSendsNothing) {
  const struct {
    const char* password;
    const char* confirmation;
    const char* shown;
  } cases[] = {
      {"", "", "Error / DVTheFields settingsnewpassword, settingsconfirmpassword DVAreMandatory"},
      {"Better-1", "", "Error / DVTheField settingsconfirmpassword DVIsMandatory"},
      {"", "Better-1", "Error / DVTheField settingsnewpassword DVIsMandatory"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(std::string(row.password) + "|" + row.confirmation);
    change_->nextPasswordTextField()->setText(row.password);
    change_->nextPasswordRepeatTextField()->setText(row.confirmation);
    ASSERT_TRUE(ZuUIDriver::tapText("DVSave"));
    EXPECT_EQ(alert(), row.shown);
    ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));
    env_.fastForwardBy(ZuClock::seconds(1));
    // The missing-field return comes before Save is disabled, so the button must still work for
    // the next row.
    EXPECT_TRUE(change_->saveButton()->isEnabled());
  }
  EXPECT_FALSE(receivedOperation("ChangeUserPassword"));
}

TEST_F(ZuChangePasswordViewControllerTest, ShowsTheBarWithSaveOverAFlowThatHidesItAndHidesItAgainOnLeaving) {
  // The code-built start hides the bar; its login screen pushes the change.
  auto navigation = show(std::make_shared<Scene>());
  navigation->setNavigationBarHidden(true);
  auto change = std::make_shared<ZuChangePasswordViewController>();
  navigation->pushViewControllerAnimated(change, false);
  env_.runUntilIdle();
  EXPECT_FALSE(navigation->isNavigationBarHidden());
  ASSERT_TRUE(change->navigationItem()->rightBarButtonItem());
  EXPECT_EQ(change->navigationItem()->rightBarButtonItem()->title(), "DVSave");
  auto window = UIApplication::sharedApplication()->keyWindow();
  // Layout is forced so that viewDidLayoutSubviews has placed the form under the bar before the
  // frames are checked.
  window->layoutIfNeeded();
  EXPECT_EQ(ZuLayoutCheck::problems(*window), "") << "the form lies below the bar that showed";

  // Popping runs viewWillDisappear, which has to give the bar back as it was found, hidden.
  navigation->popViewControllerAnimated(false);
  env_.runUntilIdle();
  EXPECT_TRUE(navigation->isNavigationBarHidden());
}

// The first half stops at the mismatch and sends nothing; the second corrects the confirmation
// alone and goes through to the root screen.
TEST_F(ZuChangePasswordViewControllerTest, SaveSendsMatchingPasswordsAndSignsOnWithTheNewOne) {
  type(change_->nextPasswordTextField(), "simple");
  type(change_->nextPasswordRepeatTextField(), "simpler");
  ASSERT_TRUE(ZuUIDriver::tapText("DVSave"));
  EXPECT_EQ(alert(), "Error / ErrorDescriptionNewPasswordsDontMatch");
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));
  env_.fastForwardBy(ZuClock::seconds(1));
  EXPECT_FALSE(receivedOperation("ChangeUserPassword"));

  // Breaking the rules does not stop the change.
  type(change_->nextPasswordRepeatTextField(), "simple");
  ASSERT_TRUE(ZuUIDriver::tapText("DVSave"));
  // Read straight after the tap, while the answer is still outstanding; both answers would enable
  // the button again.
  EXPECT_FALSE(change_->saveButton()->isEnabled()) << "one request at a time";
  // On to the root screen, which loads the organisation as after a sign-in.
  ASSERT_TRUE(waitFor([] { return topScreen() == "RootViewController"; }));
  EXPECT_FALSE(ZuUser::hasToResetPassword());
  EXPECT_EQ(library()->state(), MapLibraryManager::kAccount);
  EXPECT_EQ(ZuUser::getUserPassword(), "simple");
}

TEST_F(ZuChangePasswordViewControllerTest, AServerRefusalShowsItsReasonAndEnablesSaveAgain) {
  // Replaces the accepted password from the fixture so that the server turns the change down.
  change_->setOldPassword("not-it");
  type(change_->nextPasswordTextField(), "Better-1");
  type(change_->nextPasswordRepeatTextField(), "Better-1");
  ASSERT_TRUE(ZuUIDriver::tapText("DVSave"));
  ASSERT_TRUE(waitFor([] { return ZuUIDriver::presentedAlert() != nullptr; }));
  // In words: the server's own reason goes to the device log.
  EXPECT_EQ(alert(), "Error / ErrorDescriptionOldPasswordWrong");
  EXPECT_TRUE(change_->saveButton()->isEnabled());
  // After a refusal the user still has to change the password, and the text typed so far is kept
  // for another try.
  EXPECT_TRUE(ZuUser::hasToResetPassword());
  EXPECT_EQ(change_->nextPasswordTextField()->text(), "Better-1");
}

}  // namespace
