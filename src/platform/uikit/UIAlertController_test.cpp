/*
 * Drives an alert and a sheet through presentation, layout and tapping on a 320 by 480 window,
 * with a clock the tests move by hand. Handlers append to a shared string, which shows both when
 * they ran and how often. Animated steps finish only after the clock has moved by the transition's
 * duration, so the checks made before and after that move tell the tap from its handler.
 */
#include "platform/uikit/UIAlertController.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

class UIAlertControllerTest : public ::testing::Test {
 protected:
  UIAlertControllerTest() {
    window_->setRootViewController(screen_);
    window_->makeKeyAndVisible();
  }

  // Declared first, so the environment exists before the window and screen are built and is
  // destroyed after them.
  ZuTaskEnvironment env_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<UIViewController> screen_ = std::make_shared<UIViewController>();
  // Handlers append rather than assign, so a second run would leave extra text.
  std::string chosen_;
};

TEST_F(UIAlertControllerTest, RecordsWhatItShowsAndRunsTheHandlerAfterDismissal) {
  auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle("Retry?", "No connection",
                                                                                UIAlertControllerStyle::Alert);
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler("Cancel", UIAlertActionStyle::Cancel,
                                                              [this](UIAlertAction&) { chosen_ += "cancel "; }));
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler(
      "Retry", UIAlertActionStyle::Default, [this](UIAlertAction& action) { chosen_ += *action.title() + " "; }));
  alert->addTextFieldWithConfigurationHandler([](UITextField& field) { field.setPlaceholder("Password"); });
  screen_->presentViewControllerAnimatedCompletion(alert, true, nullptr);
  env_.fastForwardBy(ZuClock::seconds(UIViewController::kTransitionDuration));

  ASSERT_EQ(ZuUIDriver::presentedAlert(), alert);
  window_->layoutIfNeeded();
  // The box is 195 high: 16 padding, 21 title, 16 message, 16 padding, 30 + 8 for the field and
  // two buttons of 44. It is centred at x (320 - 270) / 2 = 25 and y 285 / 2, rounded down to 142.
  // Cancel stays first, as alerts keep the order of adding.
  EXPECT_EQ(ZuUIDriver::dumpViewTree(*alert->view()),
            "UIView {0, 0, 320, 480}\n"
            "  UIView {25, 142, 270, 195}\n"
            "    UILabel {16, 16, 238, 21} \"Retry?\"\n"
            "    UILabel {16, 37, 238, 16} \"No connection\"\n"
            "    UITextField {16, 69, 238, 30} [Password]\n"
            "    UIAlertButton {0, 107, 270, 44}\n"
            "      UIImageView {111, 22, 0, 0}\n"
            "      UILabel {111, 13, 47, 18} \"Cancel\"\n"
            "    UIAlertButton {0, 151, 270, 44}\n"
            "      UIImageView {117, 22, 0, 0}\n"
            "      UILabel {117, 13, 36, 18} \"Retry\"\n");
  ASSERT_TRUE(ZuUIDriver::typeText(alert->textFields().front(), "secret"));
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("Retry"));
  EXPECT_EQ(chosen_, "");                              // not before the alert is gone
  EXPECT_FALSE(ZuUIDriver::tapAlertButton("Cancel"));  // one choice only
  // Lets the dismissal finish, which is when its completion calls the handler.
  env_.fastForwardBy(ZuClock::seconds(UIViewController::kTransitionDuration));
  EXPECT_EQ(chosen_, "Retry ");
  EXPECT_EQ(ZuUIDriver::presentedAlert(), nullptr);
  // The typed text outlives the dismissal, because the alert held here still owns its fields; a
  // handler can read them the same way.
  EXPECT_EQ(alert->textFields().front()->text(), "secret");
}

TEST_F(UIAlertControllerTest, SheetsShowCancelLastAndTakeNoTextFields) {
  auto sheet = UIAlertController::alertControllerWithTitleMessagePreferredStyle(std::nullopt, std::nullopt,
                                                                                UIAlertControllerStyle::ActionSheet);
  // Cancel is added first on purpose, so that showing it last proves the reordering.
  sheet->addAction(UIAlertAction::actionWithTitleStyleHandler("Cancel", UIAlertActionStyle::Cancel, nullptr));
  sheet->addAction(UIAlertAction::actionWithTitleStyleHandler("Delete", UIAlertActionStyle::Destructive, nullptr));
  // The sheet returns before it looks at the handler, so null is fine here.
  sheet->addTextFieldWithConfigurationHandler(nullptr);
  EXPECT_TRUE(sheet->textFields().empty());
  screen_->presentViewControllerAnimatedCompletion(sheet, false, nullptr);
  window_->layoutIfNeeded();
  // Indexes follow the order of adding, not of showing: 0 is Cancel although its button is the
  // lower one.
  auto cancel = sheet->buttonForAction(*sheet->actions()[0]);
  auto destroy = sheet->buttonForAction(*sheet->actions()[1]);
  EXPECT_LT(destroy->frame().minY(), cancel->frame().minY());
  EXPECT_TRUE(destroy->titleLabel()->textColor()->isEqual(*UIColor::redColor()));
  // With no texts the box is 32 + 2 * 44 = 120 high and starts at 480 - 10 - 120 = 350, so it ends
  // at 470.
  EXPECT_EQ(cancel->superview()->frame().maxY(), 470);  // at the bottom, 10 points up
  EXPECT_FALSE(ZuUIDriver::tapAlertButton("Keep"));
}

}  // namespace
