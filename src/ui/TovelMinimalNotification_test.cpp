/*
 * Drives real banners in a window on a test clock and checks frames, views, status bar and
 * delegate calls at chosen milliseconds. The usual path is to make a banner, add it to the window,
 * choose its side, show it, then move the clock to just before and exactly onto an expected
 * change. Frames take their final values as soon as a slide starts, so a frame tells where the
 * banner is heading, while the timer, the status bar and the delegate tell when the slide has
 * ended.
 */
#include "ui/TovelMinimalNotification.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

using std::chrono::milliseconds;

// Gives a test its own clock and a key window the size of the main screen. Members are destroyed
// in reverse order, so the window and the banners it holds go before the task environment that
// runs their timers; keep env_ declared first.
class TovelMinimalNotificationTest : public ::testing::Test {
 protected:
  void SetUp() override { window_->makeKeyAndVisible(); }

  // A banner of the app's style in the window, from the top, not yet shown.
  std::shared_ptr<TovelMinimalNotification> banner(double delay, std::function<void()> handler = nullptr) {
    // The subtitle is passed on purpose: the card must not show it, and the first test lists the
    // card's texts to prove that.
    auto made = TovelMinimalNotification::notificationWithStyleTitleSubTitleDismissalDelayTouchHandler(
        TovelMinimalNotification::kAppStyle, "Opening hours", "ignored", delay, std::move(handler));
    // Added before the side is chosen, because setPresentFromTop expects a superview to place the
    // banner against.
    window_->addSubview(made);
    made->setPresentFromTop(true);
    return made;
  }

  ZuTaskEnvironment env_;
  CGFloat width_ = UIScreen::mainScreen()->bounds().size.width;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
};

TEST_F(TovelMinimalNotificationTest, TheAppStyleIsTheNotificationCardWithACloseButtonAboveTheTopEdge) {
  auto shown = banner(4.0);
  EXPECT_EQ(shown->frame(), (CGRect{0, -64, width_, 64}));
  EXPECT_EQ(shown->currentStyle(), 5);
  // The 40-point button ends 5 points from the right edge and has 12 above and below it: 12 + 40 +
  // 12 = 64.
  EXPECT_EQ(shown->closeButton()->frame(), (CGRect{width_ - 45, 12, 40, 40}));
  // The demo's artwork: a 40-point cross drawn 20 points wide inside the insets.
  auto catalog = std::make_shared<UIAssetCatalog>();
  catalog->addImagesInFolder(std::string(ZU_DEVSERVER_DEMO) + "/bundle/Images");
  UIAssetCatalog::setMainCatalog(catalog);
  // A second card, made after the catalog is set, so that its button can pick up the artwork.
  // Insets of 10 on both sides leave 40 - 20 = 20 points for the cross.
  auto closing = banner(4.0);
  closing->closeButton()->layoutIfNeeded();
  EXPECT_EQ(closing->closeButton()->imageView()->frame(), (CGRect{10, 10, 20, 20}));
  std::vector<std::string> texts;
  // The card's labels are not exposed through titleLabel(), which stays null in this style, so
  // they are found by type among the content view's children. The comparison also fixes their
  // order.
  for (const auto& view : shown->contentView()->subviews()) {
    if (auto label = std::dynamic_pointer_cast<UILabel>(view)) texts.push_back(label->text());
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"JustNow", "Opening hours"})) << "no subtitle";
  EXPECT_FALSE(shown->titleLabel());
  EXPECT_FALSE(shown->leftAccessoryView());
  // Both calls belong to the coloured styles. Were they not ignored here, they would change the
  // style number and add a title label and an accessory view to the card.
  shown->setStyleAnimated(2, false);
  shown->setTitleWithSubTitle("Other", "Text");
  env_.runUntilIdle();
  EXPECT_EQ(shown->currentStyle(), 5) << "the card keeps its look";
  EXPECT_FALSE(shown->titleLabel());
  EXPECT_FALSE(shown->leftAccessoryView());
}

TEST_F(TovelMinimalNotificationTest, EachColouredStyleHasItsColoursAndItsIconInACircleOfTheTextColour) {
  struct Case {
    std::int64_t style;
    std::shared_ptr<UIColor> background;
    std::shared_ptr<UIColor> text;
    CGSize icon;
  };
  const auto white = UIColor::notificationWhiteColor();
  // Values 6 and 7 stand for unknown styles: they take the blue look and the 80 x 80 icon of style
  // 0, yet currentStyle() still reports the number that was passed in.
  const std::vector<Case> cases{
      {0, UIColor::notificationBlueColor(), white, {80, 80}},
      {1, UIColor::notificationRedColor(), white, {63, 63}},
      {2, UIColor::notificationGreenColor(), white, {85, 63}},
      {3, UIColor::notificationOrangeColor(), white, {80, 80}},
      {4, UIColor::notificationYellowColor(), UIColor::notificationBlackColor(), {108, 92}},
      {6, UIColor::notificationBlueColor(), white, {80, 80}},
      {7, UIColor::notificationBlueColor(), white, {80, 80}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    auto made = TovelMinimalNotification::notificationWithStyleTitleSubTitleDismissalDelay(c.style, "Saved", "Kept", 1.5);
    window_->addSubview(made);
    made->setPresentFromTop(true);
    env_.runUntilIdle();
    EXPECT_EQ(made->currentStyle(), c.style);
    EXPECT_FALSE(made->closeButton());
    EXPECT_TRUE(UIColorsEqual(made->contentView()->backgroundColor(), c.background));
    // A failed ASSERT leaves the whole test, not just this case, so the styles after it would go
    // unchecked; it is used where the next lines would dereference null.
    ASSERT_TRUE(made->titleLabel());
    ASSERT_TRUE(made->subTitleLabel());
    EXPECT_EQ(made->titleLabel()->text(), "Saved");
    EXPECT_EQ(made->subTitleLabel()->text(), "Kept");
    EXPECT_TRUE(UIColorsEqual(made->titleLabel()->textColor(), c.text));
    EXPECT_TRUE(UIColorsEqual(made->subTitleLabel()->textColor(), c.text));
    // The icon's backing is the left accessory: a 60-point circle of the text colour.
    const auto& circle = made->leftAccessoryView();
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle, made->accessoryView());
    EXPECT_EQ(circle->superview(), made->contentView());
    EXPECT_TRUE(UIColorsEqual(circle->backgroundColor(), c.text));
    EXPECT_EQ(circle->alpha(), 1);
    // Centred in the 85-point bar: (85 - 60) / 2 = 12.5. The radius of 30 is half the side, which
    // makes the square a circle.
    EXPECT_EQ(circle->frame(), (CGRect{10, 12.5, 60, 60}));
    EXPECT_EQ(circle->layer()->cornerRadius(), 30);
    ASSERT_EQ(circle->subviews().size(), 1u);
    auto icon = std::dynamic_pointer_cast<UIImageView>(circle->subviews()[0]);
    ASSERT_TRUE(icon && icon->image());
    EXPECT_EQ(icon->image()->size(), c.icon);
    // The view is 30 x 30 for pictures of differing shapes, and (60 - 30) / 2 = 15 centres it in
    // the circle.
    EXPECT_EQ(icon->frame(), (CGRect{15, 15, 30, 30})) << "at most 30 points, centred";
    // The labels beside it, 10 points from the right edge.
    EXPECT_EQ(made->titleLabel()->frame().origin.x, 78);
    EXPECT_EQ(made->titleLabel()->frame().maxX(), width_ - 10);
    if (c.style == 2 || c.style == 4) {
      made->show();
      window_->layoutIfNeeded();
      EXPECT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/top-banner-style-" +
                                             std::to_string(c.style) + ".png"));
    }
    // Takes this case's banner out of the shared window, so that the next style, and its
    // screenshot if it has one, is not mixed with it.
    made->removeFromSuperview();
  }
}

TEST_F(TovelMinimalNotificationTest, AColouredBannerSlidesInFromItsSideEightyFivePointsHigh) {
  const CGFloat height = window_->bounds().size.height;
  struct Case {
    bool fromTop;
    CGFloat hidden;  // y off-screen
    CGFloat shown;   // y in view
  };
  // Off-screen means just touching the edge: one banner height above the top, or y equal to the
  // window's height at the bottom.
  for (const Case c : {Case{true, -85, 0}, Case{false, height, height - 85}}) {
    SCOPED_TRACE(c.fromTop ? "top" : "bottom");
    auto made = TovelMinimalNotification::notificationWithStyleTitleSubTitleDismissalDelay(0, "Beacon", "", 4.0);
    window_->addSubview(made);
    made->setPresentFromTop(c.fromTop);
    EXPECT_EQ(made->frame(), (CGRect{0, c.hidden, width_, 85}));
    made->show();
    // No time has passed since show(): the frame already holds the end position while the slide is
    // still running.
    EXPECT_EQ(made->frame(), (CGRect{0, c.shown, width_, 85}));
    EXPECT_EQ(made->contentView()->frame(), (CGRect{0, 0, width_, 85}));
    EXPECT_EQ(UIApplication::sharedApplication()->isStatusBarHidden(), c.fromTop) << "only a banner at the top covers it";
    // The delay counts from the end of the slide in, so the dismissal is due at 600 + 4000 = 4600
    // ms; this stops at 4599.
    env_.fastForwardBy(milliseconds(600 + 3999));
    EXPECT_EQ(made->frame().origin.y, c.shown);
    env_.fastForwardBy(milliseconds(1));
    EXPECT_EQ(made->frame(), (CGRect{0, c.hidden, width_, 85}));
    // The status bar comes back when the slide out has ended, 600 ms after the frame changed, not
    // when the dismissal begins.
    env_.fastForwardBy(milliseconds(600));
    EXPECT_FALSE(UIApplication::sharedApplication()->isStatusBarHidden());
    made->removeFromSuperview();
  }
}

TEST_F(TovelMinimalNotificationTest, ATitleAloneIsCentredAndASubtitleStacksUnderItTwentyPointsFromTheEdges) {
  auto made = TovelMinimalNotification::notificationWithStyleTitleSubTitle(2, "Archived", "");
  window_->addSubview(made);
  made->setPresentFromTop(true);
  made->show();
  env_.runUntilIdle();
  EXPECT_FALSE(made->subTitleLabel());
  auto title = made->titleLabel()->frame();
  // The middle of the 85-point bar: 85 / 2 = 42.5.
  EXPECT_EQ(title.origin.y + title.size.height / 2, 42.5);

  made->setTitleWithSubTitle("Archived", "Find it under Kept");
  // Changing the texts replaces labels and constraints; the frames read below are current only
  // after a layout pass.
  window_->layoutIfNeeded();
  title = made->titleLabel()->frame();
  const auto subTitle = made->subTitleLabel()->frame();
  EXPECT_EQ(title.origin.y, 20);
  EXPECT_GE(title.size.height, 20);
  EXPECT_EQ(subTitle.origin.y, title.maxY());
  EXPECT_GE(subTitle.size.height, 20);
  // 85 - 20 = 65, so the two labels share the 45 points between y 20 and 65, and since they touch,
  // at least 20 each still fits.
  EXPECT_EQ(subTitle.maxY(), 65);
  EXPECT_EQ(subTitle.origin.x, 78) << "beside the icon";

  // Without its subtitle the title is centred again; without a title the label goes.
  made->setTitleWithSubTitle("Archived", "");
  window_->layoutIfNeeded();
  EXPECT_FALSE(made->subTitleLabel());
  title = made->titleLabel()->frame();
  EXPECT_EQ(title.origin.y + title.size.height / 2, 42.5);
  // The mirror case: the title's label is removed and the subtitle, now alone, takes the centred
  // place.
  made->setTitleWithSubTitle("", "Only this");
  window_->layoutIfNeeded();
  EXPECT_FALSE(made->titleLabel());
  const auto alone = made->subTitleLabel()->frame();
  EXPECT_EQ(alone.origin.y + alone.size.height / 2, 42.5);

  // Fonts and colours reach the labels there are.
  made->setSubTitleFont(UIFont::fontWithNameSize("STHeitiK-Light", 16));
  // There is no title label at this point, so this must do nothing; the subtitle keeping size 16
  // shows that the title's font did not reach it.
  made->setTitleFont(UIFont::fontWithNameSize("STHeitiK-Light", 22));
  EXPECT_EQ(made->subTitleLabel()->font()->pointSize(), 16);

  // A window too narrow for the title's least width squeezes it rather than failing.
  auto narrow = std::make_shared<UIWindow>(CGRect{0, 0, 120, 200});
  // With the usual margins only 120 - 78 - 10 = 32 points are left for the title, far below the
  // 100 it is compared with.
  auto squeezed = TovelMinimalNotification::notificationWithStyleTitleSubTitle(0, "Beacon", "Near");
  narrow->addSubview(squeezed);
  squeezed->setPresentFromTop(true);
  squeezed->show();
  env_.runUntilIdle();
  EXPECT_EQ(squeezed->frame(), (CGRect{0, 0, 120, 85}));
  EXPECT_LT(squeezed->titleLabel()->frame().size.width, 100);
}

TEST_F(TovelMinimalNotificationTest, AccessoryViewsFadeInAsCirclesAndTheLabelsMakeRoomForThem) {
  auto made = TovelMinimalNotification::notificationWithStyleTitleSubTitle(0, "Beacon", "");
  window_->addSubview(made);
  made->setPresentFromTop(true);
  made->show();
  env_.runUntilIdle();
  // Deliberately not 60 points in size, so that the frame checked below proves the banner resizes
  // the view it is given.
  auto right = std::make_shared<UIView>(CGRect{0, 0, 80, 80});
  made->setRightAccessoryViewAnimated(right, true);
  // The swap takes place at 300 ms even though there was no right view to fade out; one
  // millisecond earlier the accessor is still empty.
  env_.fastForwardBy(milliseconds(299));
  EXPECT_FALSE(made->rightAccessoryView()) << "the old one fades out first";
  env_.fastForwardBy(milliseconds(1));
  ASSERT_EQ(made->rightAccessoryView(), right);
  // 60 of circle plus 10 of margin is 70 from the right edge; the title ends another 8 before
  // that, hence 78 below.
  EXPECT_EQ(right->frame(), (CGRect{width_ - 70, 12.5, 60, 60}));
  EXPECT_EQ(right->layer()->cornerRadius(), 30);
  EXPECT_EQ(right->alpha(), 1);
  EXPECT_EQ(made->titleLabel()->frame().maxX(), width_ - 78) << "the standard space before it";

  // Taking the left view away gives the title its room back, then lets the view go.
  auto left = made->leftAccessoryView();
  made->setLeftAccessoryViewAnimated(nullptr, true);
  // Removal has two steps of 300 ms. After the first the title has moved to the bare 10-point
  // margin and the icon is out of its circle, but the circle itself leaves the banner only after
  // the second.
  env_.fastForwardBy(milliseconds(300));
  EXPECT_EQ(made->titleLabel()->frame().origin.x, 10);
  EXPECT_TRUE(left->subviews().empty());
  env_.fastForwardBy(milliseconds(300));
  EXPECT_FALSE(made->leftAccessoryView());
  EXPECT_FALSE(left->superview());
}

TEST_F(TovelMinimalNotificationTest, ItSlidesInStaysItsDelayAndSlidesOutOrEndsAtTheCloseButton) {
  struct Case {
    const char* name;
    double delay;
    std::function<void(TovelMinimalNotification&)> act;  // 1 s after the slide in
    milliseconds up;                                     // from the act until it slides out
  };
  // `up` is what remains of the delay when the act runs: 4000 - 1000 = 3000 ms. It is 0 where the
  // act itself dismisses the banner, which skips the wait below. The last case has no delay, so no
  // timer could be mistaken for the caller's dismissal.
  const std::vector<Case> cases{
      {"untouched", 4.0, [](auto&) {}, milliseconds(3000)},
      {"closed", 4.0, [](auto& shown) { ASSERT_TRUE(ZuUIDriver::tap(shown.closeButton())); }, milliseconds(0)},
      {"dismissed by its caller", 0, [](auto& shown) { shown.dismiss(); }, milliseconds(0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto shown = banner(c.delay);
    shown->show();
    EXPECT_EQ(shown->frame().origin.y, 0);
    EXPECT_TRUE(UIApplication::sharedApplication()->isStatusBarHidden()) << "the card covers its place";
    EXPECT_FALSE(shown->dismissalTimer()) << "the timer starts when the slide ends";
    env_.fastForwardBy(milliseconds(600));
    EXPECT_EQ(static_cast<bool>(shown->dismissalTimer()), c.delay > 0);
    env_.fastForwardBy(milliseconds(1000));
    c.act(*shown);
    if (c.up > milliseconds(0)) {
      env_.fastForwardBy(c.up - milliseconds(1));
      EXPECT_EQ(shown->frame().origin.y, 0) << "still up just before";
      env_.fastForwardBy(milliseconds(1));
    }
    // The card is sent off at once, and the timer must be gone too, or an early dismissal would be
    // followed by a second one.
    EXPECT_EQ(shown->frame().origin.y, -64);
    EXPECT_FALSE(shown->dismissalTimer());
    EXPECT_TRUE(shown->superview()) << "it stays off-screen in its superview";
    env_.fastForwardBy(milliseconds(600));
    EXPECT_FALSE(UIApplication::sharedApplication()->isStatusBarHidden()) << "back once the card has left";
  }
}

TEST_F(TovelMinimalNotificationTest, TheCardOverANavigationScreenHidesTheTopOfItOnPurpose) {
  auto screen = std::make_shared<UIViewController>();
  screen->setTitle("Organisation");
  // Set before the banner is added, so that the card comes later among the window's subviews and
  // lies in front of the navigation bar.
  window_->setRootViewController(std::make_shared<UINavigationController>(screen));
  auto shown = banner(4.0);
  shown->show();
  env_.fastForwardBy(milliseconds(600));
  window_->layoutIfNeeded();
  // Both checks return their findings as text; joined, they are empty only if neither found
  // anything.
  EXPECT_EQ(ZuLayoutCheck::overlappingSiblings(*window_) + ZuLayoutCheck::viewsUnderBars(*window_), "")
      << "its texts lie in front of the bar";
}

TEST_F(TovelMinimalNotificationTest, ATapRunsTheHandlerAndLeavesTheBannerUp) {
  int taps = 0;
  auto shown = banner(0, [&taps] { ++taps; });
  shown->show();
  // Lets the slide in finish before the tap is aimed at the card.
  env_.fastForwardBy(milliseconds(600));
  ASSERT_TRUE(ZuUIDriver::tap(shown));
  EXPECT_EQ(taps, 1);
  // Covers two rules at once: the tap did not dismiss the banner, and a delay of 0 starts no
  // timer.
  env_.fastForwardBy(std::chrono::seconds(60));
  EXPECT_EQ(shown->frame().origin.y, 0) << "no delay: up until dismissed";

  // This one is not shown, so y -64 means the tap neither failed on the empty handler nor moved
  // the card.
  auto plain = banner(4.0);
  plain->handleTap();  // without a handler: nothing
  EXPECT_EQ(plain->frame().origin.y, -64);
}

// What the delegate hears, each with the banner's y then.
struct ZuBannerDelegateLog : TovelMinimalNotificationDelegate {
  void note(const char* what, TovelMinimalNotification& banner) {
    // Recording y with the name shows on which side of the frame change a call came. The cast
    // drops fractions, which the expected 0 and -64 do not have.
    heard.push_back(std::string(what) + "@" + std::to_string(static_cast<int>(banner.frame().origin.y)));
  }
  void willShowNotification(TovelMinimalNotification& banner) override { note("willShow", banner); }
  void didShowNotification(TovelMinimalNotification& banner) override { note("didShow", banner); }
  void willDisimissNotification(TovelMinimalNotification& banner) override { note("willDismiss", banner); }
  void didDismissNotification(TovelMinimalNotification& banner) override { note("didDismiss", banner); }
  std::vector<std::string> heard;
};

TEST_F(TovelMinimalNotificationTest, TheDelegateHearsTheSlideInEndAfterSixTenthsAndTheDismissalFourSecondsLater) {
  // The banner holds its delegate weakly, so this local pointer is what keeps the log alive
  // through the test.
  auto log = std::make_shared<ZuBannerDelegateLog>();
  auto shown = banner(4.0);
  shown->setDelegate(log);
  shown->show();
  // Heard before the frame moves, hence -64; willDismiss likewise still sees 0, and didDismiss
  // sees -64 again.
  EXPECT_EQ(log->heard, (std::vector<std::string>{"willShow@-64"}));
  env_.fastForwardBy(milliseconds(599));
  EXPECT_EQ(log->heard.size(), 1u) << "still sliding";
  env_.fastForwardBy(milliseconds(1));
  EXPECT_EQ(log->heard.back(), "didShow@0");
  env_.fastForwardBy(milliseconds(3999));
  EXPECT_EQ(log->heard.size(), 2u) << "up for 4.0 s";
  env_.fastForwardBy(milliseconds(1));
  EXPECT_EQ(log->heard.back(), "willDismiss@0");
  env_.fastForwardBy(milliseconds(600));
  EXPECT_EQ(log->heard.back(), "didDismiss@-64");

  // A banner made without a delay stays until dismissed.
  auto staying = TovelMinimalNotification::notificationWithStyleTitleSubTitle(TovelMinimalNotification::kAppStyle,
                                                                              "Opening hours", "");
  window_->addSubview(staying);
  // Works without setPresentFromTop, since a card starts above the top edge by itself.
  staying->show();
  env_.fastForwardBy(std::chrono::seconds(60));
  EXPECT_EQ(staying->frame().origin.y, 0);
}

TEST_F(TovelMinimalNotificationTest, WithoutASuperviewShowDoesNothing) {
  // The 4-second delay matters: had the slide run, a timer would exist after the one second waited
  // below, which is longer than the 0.6 s slide.
  auto loose = TovelMinimalNotification::notificationWithStyleTitleSubTitleDismissalDelayTouchHandler(
      TovelMinimalNotification::kAppStyle, "Loose", "", 4.0, nullptr);
  EXPECT_FALSE(loose->isReadyToDisplay());
  loose->show();
  env_.fastForwardBy(std::chrono::seconds(1));
  EXPECT_EQ(loose->frame().origin.y, -64);
  EXPECT_FALSE(loose->dismissalTimer());
}

}  // namespace
