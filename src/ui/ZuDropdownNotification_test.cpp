/*
 * Checks the banner's layout, its ways of leaving and its effect on the status bar. The fixture
 * makes a window of the main screen's size key before each test, since shown banners attach to the
 * key window, and the tests move time with the task environment. Layout and size cases can
 * construct a banner directly, which leaves it unshown at its start position, while the static
 * entry points show it at once. Several tests then look at what remains after the banner has gone:
 * its place, its pending tasks, the status bar and its owners.
 */
#include "ui/ZuDropdownNotification.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

using std::chrono::milliseconds;

class ZuDropdownNotificationTest : public ::testing::Test {
 protected:
  void SetUp() override { window_->makeKeyAndVisible(); }

  bool inWindow(const std::shared_ptr<UIView>& banner) const { return banner->superview().get() == window_.get(); }

  ZuTaskEnvironment env_;
  // Taken from the screen in use, so the width expectations don't depend on one device size.
  CGFloat width_ = UIScreen::mainScreen()->bounds().size.width;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
};

TEST_F(ZuDropdownNotificationTest, ADescriptionIsCentredBetweenItsMarginsAndSetsTheHeight) {
  auto banner = ZuDropdownNotification::showDescriptionNotificationWithDescription(
      "The old password is wrong. Type the password you signed in with and try once more, or ask the "
      "organisation for a new one.");
  ASSERT_EQ(banner->subviews().size(), 1U);
  auto content = banner->subviews()[0];
  auto text = std::dynamic_pointer_cast<UILabel>(content->subviews().at(0));
  ASSERT_TRUE(text);
  const CGFloat line = UIFont::fontWithNameSize("HelveticaNeue-Medium", 14)->lineHeight();
  // The height is derived from the font's line height and rounded up, so the check holds whatever
  // that metric is, as long as the text wraps to three lines.
  EXPECT_EQ(text->frame().size.height, std::ceil(3 * line)) << "three lines of 14-point text";
  EXPECT_EQ(text->frame().origin.x, 15);
  EXPECT_EQ(text->frame().size.width, width_ - 60) << "15 points left, 45 right";
  EXPECT_EQ(text->textAlignment(), NSTextAlignment::Center);
  EXPECT_EQ(banner->frame().size.height, text->frame().size.height + 50);
  EXPECT_EQ(banner->notificationHeight(), banner->frame().size.height);
  // No time has been advanced since the show: the frame already holds the end position.
  EXPECT_EQ(banner->frame().origin.y, 0) << "dropped in";
  EXPECT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/dropdown-description.png"));

  // Constructed without being shown, so it still has its start position. A missing description
  // leaves an empty label, and the height rule of text plus 50 applies to it as well.
  auto empty =
      std::make_shared<ZuDropdownNotification>(ZuDropdownNotification::kDescription, std::nullopt, std::nullopt);
  EXPECT_EQ(empty->frame().origin.y, -64);
  EXPECT_EQ(empty->frame().size.height, empty->subviews()[0]->subviews()[0]->frame().size.height + 50);
}

TEST_F(ZuDropdownNotificationTest, TheKindsSizesAndStarts) {
  struct Case {
    std::int32_t type;
    CGFloat top, height;
    std::size_t contentViews;
  };
  // Type 7 matches no builder, so that banner never adopts a frame and has neither size nor
  // children.
  for (const Case& c : {Case{ZuDropdownNotification::kInformation, -64, 64, 1},
                        Case{ZuDropdownNotification::kSuccess, -74, 74, 1}, Case{7, 0, 0, 0}}) {
    SCOPED_TRACE(c.type);
    auto banner = std::make_shared<ZuDropdownNotification>(c.type, "Title", "Description");
    EXPECT_EQ(banner->frame().origin.y, c.top);
    EXPECT_EQ(banner->frame().size.height, c.height);
    // Counts the banner's direct children: the labels and the icon sit inside the one content
    // view.
    EXPECT_EQ(banner->subviews().size(), c.contentViews);
    if (c.contentViews) {
      EXPECT_EQ(banner->frame().size.width, width_);
    }
  }
}

TEST_F(ZuDropdownNotificationTest, ItLeavesAfterFiveSecondsOrAtATapOrASwipe) {
  struct Case {
    const char* name;
    std::function<void(const std::shared_ptr<ZuDropdownNotification>&)> act;
    milliseconds gone;  // after the act
  };
  const std::vector<Case> cases{
      {"untouched", [](const auto&) {}, milliseconds(5300)},
      {"tapped", [](const auto& banner) { ASSERT_TRUE(ZuUIDriver::tap(banner)); }, milliseconds(300)},
      {"swiped up", [](const auto& banner) { banner->swipeUp(); }, milliseconds(300)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto banner = ZuDropdownNotification::showDescriptionNotificationWithDescription("Saved");
    env_.fastForwardBy(milliseconds(400));  // in
    c.act(banner);
    env_.fastForwardBy(c.gone - milliseconds(400) - milliseconds(1));
    EXPECT_TRUE(inWindow(banner)) << "still there just before";
    env_.fastForwardBy(milliseconds(401));
    EXPECT_FALSE(inWindow(banner));
    EXPECT_EQ(banner->frame().origin.y, -banner->frame().size.height) << "slid back above the edge";
    env_.runUntilIdle();
    // After a tap or a swipe the 5 s hide task would otherwise stay queued and run on into the
    // next case.
    EXPECT_EQ(env_.pendingTaskCount(), 0U) << "a dismissal stops the timer";
  }
}

TEST_F(ZuDropdownNotificationTest, DroppedOverANavigationScreenItHidesTheTopOfItOnPurpose) {
  auto screen = std::make_shared<UIViewController>();
  screen->setTitle("Profile");
  window_->setRootViewController(std::make_shared<UINavigationController>(screen));
  // The returned pointer is dropped on purpose; the window keeps the banner alive for the check.
  ZuDropdownNotification::showDescriptionNotificationWithDescription("Your changes have been saved.");
  env_.fastForwardBy(milliseconds(400));
  window_->layoutIfNeeded();
  // The whole window is checked, so the navigation bar under the banner is included and must not
  // be reported as a layout problem.
  EXPECT_EQ(ZuLayoutCheck::problems(*window_), "") << "its text lies in front of the bar";
}

TEST_F(ZuDropdownNotificationTest, TheStatusBarComesBackWhenTheBannerLeavesOrGoesWithItsWindow) {
  auto application = UIApplication::sharedApplication();
  ZuDropdownNotification::showDescriptionNotificationWithDescription("Your password has been changed.");
  EXPECT_TRUE(application->isStatusBarHidden());
  env_.fastForwardBy(std::chrono::seconds(6));
  EXPECT_FALSE(application->isStatusBarHidden()) << "back at its dismissal";

  // A log-off builds a new window while the notice still shows.
  ZuDropdownNotification::showDescriptionNotificationWithDescription("Your password has been changed.");
  EXPECT_TRUE(application->isStatusBarHidden());
  // Drops the fixture's reference to the old window while its banner is still inside the 5 s
  // display.
  window_ = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
  window_->makeKeyAndVisible();
  // Checked before any time passes, so the change of window alone must bring the bar back, not the
  // banner's timer.
  EXPECT_FALSE(application->isStatusBarHidden()) << "the new window has its bar at once";
  // Runs past the end of the abandoned banner's display, to show that nothing hides the new
  // window's bar later.
  env_.fastForwardBy(std::chrono::seconds(6));
  EXPECT_FALSE(application->isStatusBarHidden());
}

TEST_F(ZuDropdownNotificationTest, NothingKeepsAShownBannerButTheWindow) {
  // The returned shared_ptr is a temporary that dies at the end of this statement, so a banner
  // still alive on the next line must have another owner.
  std::weak_ptr<ZuDropdownNotification> banner = ZuDropdownNotification::showInfoNotificationWithTitle("Hello");
  EXPECT_FALSE(banner.expired());
  env_.fastForwardBy(std::chrono::seconds(6));
  EXPECT_TRUE(banner.expired());
}

}  // namespace
