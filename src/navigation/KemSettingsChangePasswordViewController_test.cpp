/*
 * Drives the password screen through its real table, keyboard and Save button, against a library
 * with a signed-in demo user. SetUp signs in and pushes the screen over a plain scene, and fill
 * types into the fields found by tag. The three tests cover the layout, the inputs that are
 * stopped or refused, and a change that goes through. They read the outcome from the alert, the
 * banner, the navigation stack and the library's stored password hash.
 */
#include "navigation/KemSettingsChangePasswordViewController.h"

#include "app/ZuUser.h"
#include "app/root/testing/ZuSignInTest.h"
#include "library/MapLibraryConfig.h"
#include "platform/uikit/NSStringDrawing.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITextField.h"

namespace {

// The screen on a stack over the settings, the demo user signed in through
// the library.
class KemSettingsChangePasswordViewControllerTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    // The library is not there at once after the base SetUp, and the logon below would go through
    // a null pointer without this wait.
    ASSERT_TRUE(waitFor([this] { return library() != nullptr; }));
    bool signedIn = false;
    library()->logonWithAccountUserPasswordOnLogon("demo", "demo-password",
                                                   [&](bool success, bool, const auto&) { signedIn = success; });
    ASSERT_TRUE(waitFor([&] { return signedIn; }));
    // submitPasswordChange takes the user code from ZuUser, so it is set here to the account that
    // was signed in.
    ZuUser::setUserCode("demo");
    // The plain scene is the bottom of the stack, so the successful change has something to pop
    // back to.
    navigation_ = show(std::make_shared<Scene>());
    screen_ = std::make_shared<KemSettingsChangePasswordViewController>();
    navigation_->pushViewControllerAnimated(screen_, false);
    env_.runUntilIdle();
    // The fields are looked up in the visible cells, so the table has to be laid out before a test
    // can find them.
    delegate_->window()->layoutIfNeeded();  // the rows show
  }

  // The field of that tag in the rows shown (0 is every view's own tag too).
  std::shared_ptr<UITextField> field(std::int64_t tag) const {
    for (const auto& cell : screen_->changePasswordTableView()->visibleCells()) {
      for (const auto& subview : cell->contentView()->subviews()) {
        // The cast comes before the tag test: a label with the default tag 0 would otherwise pass
        // for the current password's field.
        auto input = std::dynamic_pointer_cast<UITextField>(subview);
        if (input && input->tag() == tag) return input;
      }
    }
    return nullptr;
  }

  void fill(const std::string& current, const std::string& next, const std::string& confirmation) {
    const std::string texts[] = {current, next, confirmation};
    for (std::int64_t tag = 0; tag < 3; ++tag) {
      auto input = field(tag);
      ASSERT_TRUE(input) << tag;
      // Clears what an earlier case left behind, so that an empty text in a case really means an
      // empty field.
      input->setText("");
      if (!texts[tag].empty()) {
        ASSERT_TRUE(ZuUIDriver::typeText(input, texts[tag]));
      }
    }
  }

  std::shared_ptr<UINavigationController> navigation_;
  std::shared_ptr<KemSettingsChangePasswordViewController> screen_;
};

TEST_F(KemSettingsChangePasswordViewControllerTest, ItsTableHasTheRowsAndHeightsOfItsOwn) {
  auto& table = *screen_->changePasswordTableView();
  EXPECT_EQ(screen_->numberOfSectionsInTableView(table), 2);
  EXPECT_EQ(screen_->tableViewNumberOfRowsInSection(table, 0), 1);
  EXPECT_EQ(screen_->tableViewNumberOfRowsInSection(table, 1), 2);
  EXPECT_EQ(screen_->tableViewHeightForRowAtIndexPath(table, NSIndexPath::indexPathForRowInSection(1, 1)), 44);
  EXPECT_EQ(screen_->tableViewHeightForHeaderInSection(table, 0), 40);
  // The second section asks for no height of its own, unlike the first with its 40 points.
  EXPECT_EQ(screen_->tableViewHeightForHeaderInSection(table, 1), std::nullopt);
  EXPECT_EQ(screen_->navigationItem()->title(), "SettingsChangePassword");
  for (std::int64_t tag = 0; tag < 3; ++tag) {
    SCOPED_TRACE(tag);
    auto input = field(tag);
    ASSERT_TRUE(input);
    EXPECT_TRUE(input->inputTraits().secureTextEntry);
    EXPECT_EQ(input->inputTraits().returnKeyType, tag == 2 ? UIReturnKeyType::Done : UIReturnKeyType::Next);
    // The label starts with the row's separator and the field shows its placeholder whole.
    std::shared_ptr<UILabel> label;
    // Looks among the field's siblings in the same content view for a label with text; empty
    // labels are passed over.
    for (const auto& subview : input->superview()->subviews()) {
      if (auto text = std::dynamic_pointer_cast<UILabel>(subview); text && !text->text().empty()) label = text;
    }
    ASSERT_TRUE(label);
    EXPECT_EQ(label->frame().origin.x, table.separatorInset().left);
    EXPECT_GE(label->frame().size.width, NSString::widthWithFont(label->text(), *label->font()));
    EXPECT_GE(input->frame().origin.x, label->frame().origin.x + label->frame().size.width);
    // Compares the field's width with its placeholder measured in the field's own font, so a label
    // column that grows too wide fails here.
    EXPECT_GE(input->frame().size.width, NSString::widthWithFont(input->placeholder().value_or(""), *input->font()));
  }
  EXPECT_TRUE(ZuUIDriver::writeScreenPNG(ZU_PICTURES_DIR "/settings-change-password-own.png"));
}

TEST_F(KemSettingsChangePasswordViewControllerTest, OnlyAWellFormedChangeIsSentAndReturnMovesOnThenSaves) {
  struct Case {
    const char* current;
    const char* next;
    const char* confirmation;
    std::string alert;
  };
  // The cases fix the order of the checks. 1234567 has 7 characters, one too few, and is called
  // too short even when the confirmation differs. Password10 and password10 differ in case alone
  // and do not match. Empty fields come before both rules: the last case, with an empty
  // confirmation, names two missing fields and reports no mismatch.
  for (const auto& c : {Case{"demo-password", "1234567", "1234567", "Error / ErrorDescriptionNewPasswordTooShort"},
                        Case{"demo-password", "1234567", "7654321", "Error / ErrorDescriptionNewPasswordTooShort"},
                        Case{"demo-password", "Password10", "password10", "Error / ErrorDescriptionNewPasswordsDontMatch"},
                        Case{"", "new-password", "new-password",
                             "Error / DVTheField settingscurrentpassword DVIsMandatory"},
                        Case{"", "new-password", "",
                             "Error / DVTheFields settingscurrentpassword, settingsconfirmpassword DVAreMandatory"}}) {
    SCOPED_TRACE(std::string(c.next) + " / " + c.confirmation);
    fill(c.current, c.next, c.confirmation);
    // Shows that typing left the keyboard up; without this the check after Save would pass for no
    // reason.
    ASSERT_TRUE(delegate_->window()->isKeyboardShown());
    screen_->saveButton()->performAction();
    // The bar's Save ends the typing: no keyboard over the alert and after.
    EXPECT_FALSE(delegate_->window()->isKeyboardShown());
    EXPECT_EQ(delegate_->window()->firstResponder(), nullptr);
    EXPECT_EQ(alert(), c.alert);
    if (ZuUIDriver::presentedAlert()) {
      ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));
    }
    env_.fastForwardBy(ZuClock::seconds(1));
  }
  // Has to stand before the wrong-password part below, which does send the operation.
  EXPECT_FALSE(receivedOperation("ChangeUserPassword"));

  // A wrong current password: told in words, and Save again.
  fill("not-the-password", "new-password", "new-password");
  // fill leaves the focus in the last field, so the walk through the return keys starts again from
  // the first.
  ASSERT_TRUE(field(0)->becomeFirstResponder());
  field(0)->returnKeyPressed();
  EXPECT_TRUE(field(1)->isFirstResponder());
  field(1)->returnKeyPressed();
  EXPECT_TRUE(field(2)->isFirstResponder());
  field(2)->returnKeyPressed();
  // Save is disabled in the same call that sends the change, so this can be checked before waiting
  // for the answer.
  EXPECT_FALSE(screen_->saveButton()->isEnabled()) << "one change at a time";
  ASSERT_TRUE(waitFor([] { return ZuUIDriver::presentedAlert() != nullptr; }));
  // Checks just the title at the start of the alert, since rfind with position 0 matches nowhere
  // else; the reason's wording is left open.
  EXPECT_EQ(alert().rfind("Error / ", 0), 0u) << alert();
  EXPECT_TRUE(screen_->saveButton()->isEnabled());
  EXPECT_EQ(field(1)->text(), "new-password") << "the fields stay as typed";
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));
}

TEST_F(KemSettingsChangePasswordViewControllerTest, ASentChangeKeepsTheStoredPasswordCurrentAndSignsInAfterwards) {
  fill("demo-password", "new-password", "new-password");
  screen_->saveButton()->performAction();
  // The stack holds two screens after SetUp; one left means that the password screen was popped.
  ASSERT_TRUE(waitFor([&] { return navigation_->viewControllers().size() == 1; })) << "the screen closes";
  EXPECT_NE(ZuUIDriver::screenText().find("SettingsPasswordChanged"), std::string::npos) << "a banner confirms";
  // Compares hashes, as the configuration holds the password in hashed form.
  EXPECT_EQ(library()->config()->hashedPassword(), library()->passwordHash("new-password"));

  bool signedIn = false;
  // Signing in with the new password shows that the change reached the server and not just the
  // stored configuration.
  library()->logonWithAccountUserPasswordOnLogon("demo", "new-password",
                                                 [&](bool success, bool, const auto&) { signedIn = success; });
  EXPECT_TRUE(waitFor([&] { return signedIn; })) << "the server took the new password";
}

}  // namespace
