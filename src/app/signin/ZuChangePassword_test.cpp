/*
 * Tests the settings screen for changing a password, where the user also types the current one.
 * The helper fills its three table fields by tag, and the tests then tap Save and look at the
 * alert, the operations sent and the stored password. Too short or differing entries must stay on
 * the screen, while a valid change closes it.
 */
#include "app/signin/ZuChangePassword.h"

#include "app/ZuUser.h"
#include "app/root/testing/ZuSignInTest.h"
#include "ui/ZuTableView.h"

namespace {

class ZuChangePasswordTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    ZuUser::setUserCode("demo");
    ZuUser::setUserPassword("demo-password");
    navigation_ = show(std::make_shared<Scene>());
    navigation_->pushViewControllerAnimated(std::make_shared<ZuChangePassword>(), false);
    env_.runUntilIdle();
  }

  // Tags 1 to 3 stand for current, new and confirmation, so tag 2 takes texts[1]. Each field is
  // emptied first, which lets a test fill the form again after an alert.
  void fill(const std::string& current, const std::string& next, const std::string& confirmation) {
    const std::string texts[] = {current, next, confirmation};
    delegate_->window()->layoutIfNeeded();  // the rows show
    for (int tag = 1; tag <= 3; ++tag) {
      auto screen = std::dynamic_pointer_cast<ZuChangePassword>(navigation_->topViewController());
      auto field = std::dynamic_pointer_cast<UITextField>(screen->tableViewSettingsChangePassword()->tableView()->viewWithTag(tag));
      ASSERT_TRUE(field) << tag;
      field->setText("");
      ASSERT_TRUE(ZuUIDriver::typeText(field, texts[tag - 1]));
    }
  }

  std::shared_ptr<UINavigationController> navigation_;
};

// Pins the limit from both sides: seven characters bring the alert, eight are sent.
TEST_F(ZuChangePasswordTest, SevenCharactersAreTooFewAndEightAreSent) {
  fill("demo-password", "1234567", "1234567");
  EXPECT_TRUE(ZuUIDriver::writeScreenPNG(ZU_PICTURES_DIR "/settings-change-password.png"));
  ASSERT_TRUE(ZuUIDriver::tapText("DVSave"));
  EXPECT_EQ(alert(), "Error / ErrorDescriptionNewPasswordTooShort");
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));
  env_.fastForwardBy(ZuClock::seconds(1));

  // The first pair differs in its last digit, the second only in the case of its first letter.
  // Both are long enough to pass the length check.
  for (const auto& [next, confirmation] : {std::pair{"12345678", "12345679"}, std::pair{"Password10", "password10"}}) {
    SCOPED_TRACE(confirmation);
    fill("demo-password", next, confirmation);
    ASSERT_TRUE(ZuUIDriver::tapText("DVSave"));
    EXPECT_EQ(alert(), "Error / ErrorDescriptionNewPasswordsDontMatch") << "letter case counts";
    ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));
    env_.fastForwardBy(ZuClock::seconds(1));
  }
  EXPECT_FALSE(receivedOperation("ChangeUserPassword"));

  fill("demo-password", "12345678", "12345678");
  ASSERT_TRUE(ZuUIDriver::tapText("DVSave"));
  // One controller left means that the pushed screen is gone and the plain scene below it shows
  // again.
  ASSERT_TRUE(waitFor([&] { return navigation_->viewControllers().size() == 1; })) << "the screen closes";
  EXPECT_NE(ZuUIDriver::screenText().find("SettingsPasswordChanged"), std::string::npos) << "a banner confirms";
  EXPECT_TRUE(receivedOperation("ChangeUserPassword"));
  EXPECT_EQ(ZuUser::getUserPassword(), "demo-password") << "the stored password is left alone";
}

}  // namespace
