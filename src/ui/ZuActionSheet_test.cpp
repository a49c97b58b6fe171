/*
 * Drives real sheets through a window, a root screen and a simulated clock, and checks button
 * numbers, styles and the index that reaches the block. The fixture's tapped helper does a whole
 * round: show, wait for the transition, tap by title, wait again and answer the index. The tests
 * that look at the presented alert or use the other show methods do these steps themselves.
 */
#include "ui/ZuActionSheet.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// Gives each test a key window of 320 by 480 with an empty root screen, since a sheet shows only
// from a view that is in a window.
class ZuActionSheetTest : public ::testing::Test {
 protected:
  ZuActionSheetTest() {
    window_->setRootViewController(screen_);
    window_->makeKeyAndVisible();
  }

  // Shows the sheet, taps the button of that title and answers the index the
  // block was told, or -1 when it was not told once.
  int tapped(const std::shared_ptr<ZuActionSheet>& sheet, const std::string& title) {
    // A vector rather than one int, so that a block called twice is noticed as well as one never
    // called. The sheet's block refers to this local, so the sheet must not be tapped again after
    // this method returns.
    std::vector<int> told;
    // The sheet is captured as a raw pointer because it stores this block; a shared_ptr here would
    // make the sheet own itself and never be freed.
    sheet->showInViewUsingBlock(screen_->view(), [&told, expected = sheet.get()](UIActionSheet& shown, int index) {
      EXPECT_EQ(&shown, expected);
      told.push_back(index);
    });
    // Lets the presentation finish before the tap; the second wait below does the same for the
    // dismissal, so the index and isVisible are read once all has settled.
    env_.fastForwardBy(ZuClock::seconds(UIViewController::kTransitionDuration));
    if (!ZuUIDriver::tapAlertButton(title)) return -1;
    env_.fastForwardBy(ZuClock::seconds(UIViewController::kTransitionDuration));
    return told.size() == 1 ? told.front() : -1;
  }

  // Declared first, so it is built before the window and screen and destroyed after them.
  ZuTaskEnvironment env_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<UIViewController> screen_ = std::make_shared<UIViewController>();
};

TEST_F(ZuActionSheetTest, NumbersDestructiveFirstThenOthersThenCancel) {
  struct Case {
    std::optional<std::string> cancel;
    std::optional<std::string> destructive;
    int destructiveIndex;
    int cancelIndex;
    std::vector<std::pair<std::string, int>> taps;
  };
  // An index of -1 stands for a button that the sheet lacks. The second case shows the others
  // moving down to 0 and 1 when nothing destructive comes first.
  const Case cases[] = {
      {"Cancel", "Remove", 0, 3, {{"Remove", 0}, {"Camera", 1}, {"Library", 2}, {"Cancel", 3}}},
      {"Cancel", std::nullopt, -1, 2, {{"Camera", 0}, {"Library", 1}, {"Cancel", 2}}},
      {std::nullopt, "Remove", 0, -1, {{"Remove", 0}, {"Library", 2}}},
  };
  for (const auto& c : cases) {
    // The cancel index differs in each case (3, 2 and -1), so it is enough to name the failing
    // one.
    SCOPED_TRACE(c.cancelIndex);
    for (const auto& [title, index] : c.taps) {
      // A new sheet for each tap, because a tap dismisses the sheet and its block refers to locals
      // of tapped.
      auto sheet = ZuActionSheet::initWithTitleCancelButtonTitleDestructiveButtonTitleOtherButtonTitles(
          "Photo", c.cancel, c.destructive, {"Camera", "Library"});
      EXPECT_EQ(sheet->destructiveButtonIndex(), c.destructiveIndex);
      EXPECT_EQ(sheet->cancelButtonIndex(), c.cancelIndex);
      EXPECT_EQ(tapped(sheet, title), index) << title;
      EXPECT_FALSE(sheet->isVisible());
    }
  }
}

TEST_F(ZuActionSheetTest, ShowsItsTitleAndButtonStylesOverTheScreen) {
  auto sheet = ZuActionSheet::initWithTitleCancelButtonTitleDestructiveButtonTitleOtherButtonTitles(
      "Photo", "Cancel", "Remove", {"Camera"});
  sheet->showInViewUsingBlock(screen_->view(), nullptr);
  auto shown = ZuUIDriver::presentedAlert();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->title(), "Photo");
  EXPECT_EQ(shown->preferredStyle(), UIAlertControllerStyle::ActionSheet);
  ASSERT_EQ(shown->actions().size(), 3u);
  EXPECT_EQ(shown->actions()[0]->style(), UIAlertActionStyle::Destructive);
  EXPECT_EQ(shown->actions()[1]->style(), UIAlertActionStyle::Default);
  EXPECT_EQ(shown->actions()[2]->style(), UIAlertActionStyle::Cancel);
  // Shown once only; a tap without a block is harmless.
  sheet->showInViewUsingBlock(screen_->view(), nullptr);
  // The same alert object is still presented, so the second show neither replaced it nor put
  // another on top.
  EXPECT_EQ(ZuUIDriver::presentedAlert(), shown);
  EXPECT_TRUE(ZuUIDriver::tapAlertButton("Camera"));
  env_.fastForwardBy(ZuClock::seconds(UIViewController::kTransitionDuration));
  EXPECT_EQ(ZuUIDriver::presentedAlert(), nullptr);
}

TEST_F(ZuActionSheetTest, ShortFormsAndOtherPlacesKeepTheNumbering) {
  auto sheet = ZuActionSheet::initWithOtherButtonTitles({"Camera", "Library"});
  EXPECT_EQ(sheet->title(), std::nullopt);
  EXPECT_EQ(sheet->cancelButtonIndex(), -1);
  EXPECT_EQ(sheet->buttonTitleAtIndex(1), "Library");
  // Two buttons take indexes 0 and 1, so 2 is past the end and answers no title.
  EXPECT_EQ(sheet->buttonTitleAtIndex(2), std::nullopt);
  auto noTitle =
      ZuActionSheet::initWithCancelButtonTitleDestructiveButtonTitleOtherButtonTitles("Cancel", std::nullopt, {});
  // With no destructive or other titles, cancel is the first button added and gets 0.
  EXPECT_EQ(noTitle->cancelButtonIndex(), 0);
  EXPECT_EQ(ZuActionSheet::initWithTitleOtherButtonTitles("Photo", {"Camera"})->numberOfButtons(), 1);

  int told = -1;
  sheet->showFromRectInViewAnimatedUsingBlock(CGRect{0, 0, 10, 10}, screen_->view(), false,
                                              [&told](UIActionSheet&, int index) { told = index; });
  EXPECT_TRUE(ZuUIDriver::tapAlertButton("Library"));
  env_.fastForwardBy(ZuClock::seconds(UIViewController::kTransitionDuration));
  EXPECT_EQ(told, 1);
  // From a tab bar or a toolbar on the screen, the same sheet with the same block.
  auto tabBar = std::make_shared<UITabBar>(CGRect{0, 431, 320, 49});
  // Both bars end at the bottom of the 480-point window: 431 + 49 and 436 + 44.
  auto toolbar = std::make_shared<UIToolbar>(CGRect{0, 436, 320, 44});
  screen_->view()->addSubview(tabBar);
  screen_->view()->addSubview(toolbar);
  sheet->showFromTabBarUsingBlock(tabBar, [&told](UIActionSheet&, int index) { told = 10 + index; });
  EXPECT_TRUE(ZuUIDriver::tapAlertButton("Camera"));
  env_.fastForwardBy(ZuClock::seconds(UIViewController::kTransitionDuration));
  // Adding the old value checks both blocks at once. "Camera" from the tab bar set told to 10 + 0,
  // and "Library" makes it 20 + 10 + 1 = 31; a second call of this block would give 52.
  sheet->showFromToolbarUsingBlock(toolbar, [&told](UIActionSheet&, int index) { told = 20 + told + index; });
  EXPECT_TRUE(ZuUIDriver::tapAlertButton("Library"));
  env_.fastForwardBy(ZuClock::seconds(UIViewController::kTransitionDuration));
  EXPECT_EQ(told, 31);
  // Not in a window: nothing shows.
  sheet->showInViewUsingBlock(std::make_shared<UIView>(), nullptr);
  EXPECT_FALSE(sheet->isVisible());
  EXPECT_EQ(ZuUIDriver::presentedAlert(), nullptr);
}

}  // namespace
