/*
 * Follows a dimming overlay with a card through its whole life: fade in, optional timed stay,
 * slide out and one dismissal report. The fixture owns the window, the card and the overlay, and
 * its callback counts the reports and notes whether the overlay still had a superview at that
 * moment. Tests move the task environment's time forward with after() instead of sleeping, so each
 * one shows the overlay, advances and then looks.
 */
#include "ui/ZuDimmedBackgroundView.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "settings/KemColor.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"

namespace {

class ZuDimmedBackgroundViewTest : public ::testing::Test {
 protected:
  // The members below are already built when this body runs, so the window takes its size from its
  // own rectangle and not from the screen set here.
  ZuDimmedBackgroundViewTest() {
    UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2));
    window_->makeKeyAndVisible();
    card_->setBackgroundColor(UIColor::whiteColor());
    overlay_->setOnDidDismissDimmedBackgroundView([this] {
      ++dismissals_;
      // Sampled inside the callback because the overlay has left its superview by the time a test
      // can look.
      stillOnWindow_ = overlay_->superview() != nullptr;
    });
  }

  void after(double seconds) { env_.fastForwardBy(ZuClock::seconds(seconds)); }

  // Declared first, so it is built before the views and destroyed after them.
  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<UIView> card_ = std::make_shared<UIView>(CGRect{0, 0, 200, 120});
  std::shared_ptr<ZuDimmedBackgroundView> overlay_ =
      ZuDimmedBackgroundView::dimmedBackgroundViewWithContainerView(card_);
  int dismissals_ = 0;
  bool stillOnWindow_ = false;
};

TEST_F(ZuDimmedBackgroundViewTest, ShownForThreeSecondsAfterTheFadeThenDismissedOnce) {
  overlay_->showWithDuration(3.0);
  window_->layoutIfNeeded();
  EXPECT_EQ(overlay_->frame(), window_->bounds());
  // x = (320 - 260) / 2 = 30 and y = (480 - 120) / 2 = 180; the card keeps its height but not its
  // width of 200.
  EXPECT_EQ(card_->frame(), (CGRect{30, 180, 260, 120}));  // the window's width less 60, centred
  EXPECT_FALSE(overlay_->isVisible());                     // still fading in
  after(0.3);
  EXPECT_TRUE(overlay_->isVisible());
  // 3.2 s after the show, 0.1 s short of the 0.3 s fade plus the 3.0 s stay.
  after(2.9);
  EXPECT_EQ(dismissals_, 0);
  after(0.1);  // 3.0 s after the fade: the card slides down, the blur fades
  window_->layoutIfNeeded();
  EXPECT_EQ(card_->frame().minY(), 480);
  EXPECT_EQ(dismissals_, 0);
  after(0.3);
  EXPECT_EQ(dismissals_, 1);
  EXPECT_TRUE(stillOnWindow_);  // reported before it goes
  EXPECT_FALSE(overlay_->superview());
  EXPECT_FALSE(overlay_->isVisible());
  after(60);
  EXPECT_EQ(dismissals_, 1);
}

TEST_F(ZuDimmedBackgroundViewTest, TapDismissesAtOnceAndTheTimerFindsNothingLeft) {
  struct Row {
    const char* name;
    double tapAt;  // seconds after the overlay became visible
  };
  // A tap at 2.9 s starts a slide that lasts until 3.2 s, so the 3.0 s timer would come due in the
  // middle of it. The early tap is finished by 1.3 s, long before the timer. The second row also
  // shows that a dismissed overlay can be shown again.
  for (const Row& row : {Row{"early tap", 1.0}, Row{"tap just before the timer", 2.9}}) {
    SCOPED_TRACE(row.name);
    dismissals_ = 0;
    overlay_->showWithDuration(3.0);
    after(0.3 + row.tapAt);
    ASSERT_TRUE(ZuUIDriver::tapOutside(card_));
    after(0.3);
    EXPECT_EQ(dismissals_, 1);
    EXPECT_FALSE(overlay_->superview());
    after(5);
    EXPECT_EQ(dismissals_, 1);
  }
}

TEST_F(ZuDimmedBackgroundViewTest, WithoutADurationItStaysAndOnlyAVisibleOverlayGoes) {
  overlay_->dismissDimmedBackgroundView();  // not shown: nothing
  overlay_->setTapBackgroundToDismiss(false);  // too late to change the tap
  overlay_->show();
  ASSERT_TRUE(ZuUIDriver::tapOutside(card_));  // during the fade-in: nothing
  after(0.3);
  EXPECT_TRUE(overlay_->isVisible());
  after(3600);
  EXPECT_TRUE(overlay_->isVisible());
  EXPECT_EQ(dismissals_, 0);
  ASSERT_TRUE(ZuUIDriver::tapOutside(card_));
  after(0.3);
  EXPECT_EQ(dismissals_, 1);
}

TEST_F(ZuDimmedBackgroundViewTest, ANewContainerWaitsBelowAndTheBlurStaysBehindIt) {
  auto other = std::make_shared<UIView>(CGRect{0, 0, 100, 50});
  overlay_->setContainerView(other);
  EXPECT_FALSE(card_->superview());
  EXPECT_EQ(overlay_->subviews().front(), overlay_->backgroundDimmingView());
  EXPECT_EQ(overlay_->subviews().back(), other);
  overlay_->show();
  window_->layoutIfNeeded();
  // y = (480 - 50) / 2 = 215; the new container is widened from 100 to 260 just as the first one
  // was.
  EXPECT_EQ(other->frame(), (CGRect{30, 215, 260, 50}));
}

TEST_F(ZuDimmedBackgroundViewTest, PictureOfARallyMessage) {
  window_->setBackgroundColor(KemColor::defaultBackgroundColor());
  card_->layer()->setCornerRadius(6);
  auto message = std::make_shared<UILabel>(CGRect{20, 20, 160, 80});
  message->setNumberOfLines(0);
  message->setTextAlignment(NSTextAlignment::Center);
  message->setText("Well done! 25 points for this checkpoint.");
  // The card grows from 200 to 260 when shown, so the label has to grow from 160 to 220 to keep
  // its margins of 20.
  message->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  card_->addSubview(message);
  overlay_->showWithDuration(3.0);
  after(0.3);
  ASSERT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/dimmed-background.png"));
  EXPECT_EQ(ZuLayoutCheck::problems(*card_), "");
}

}  // namespace
