/*
 * Drives real banners in a key window and moves the task environment's clock by hand, so each
 * stage of a banner's life is checked at an exact time. Most tests get a banner from the fixture,
 * show it, let the 600 ms slide pass and then read its frame: y is 0 while it is up and -64 while
 * it is hidden above the window.
 */
#include "conversations/TovelMinimalNotification.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

using std::chrono::milliseconds;

class TovelMinimalNotificationTest : public ::testing::Test {
 protected:
  void SetUp() override { window_->makeKeyAndVisible(); }

  // A banner of the app's style in the window, from the top, not yet shown.
  std::shared_ptr<TovelMinimalNotification> banner(double delay, std::function<void()> handler = nullptr) {
    auto made = TovelMinimalNotification::notificationWithStyleTitleSubTitleDismissalDelayTouchHandler(
        TovelMinimalNotification::kAppStyle, "Opening hours", "ignored", delay, std::move(handler));
    window_->addSubview(made);
    made->setPresentFromTop(true);
    return made;
  }

  // Members are built in this order and destroyed in reverse, so the task environment exists
  // before the window and outlives it.
  ZuTaskEnvironment env_;
  CGFloat width_ = UIScreen::mainScreen()->bounds().size.width;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
};

TEST_F(TovelMinimalNotificationTest, TheAppStyleIsTheNotificationCardWithACloseButtonAboveTheTopEdge) {
  auto shown = banner(4.0);
  EXPECT_EQ(shown->frame(), (CGRect{0, -64, width_, 64}));
  EXPECT_EQ(shown->currentStyle(), 5);
  // The button ends 5 points from the right edge (45 - 40) and has 12 points above and below it in
  // the 64-point card (12 + 40 + 12).
  EXPECT_EQ(shown->closeButton()->frame(), (CGRect{width_ - 45, 12, 40, 40}));
  std::vector<std::string> texts;
  for (const auto& view : shown->contentView()->subviews()) {
    if (auto label = std::dynamic_pointer_cast<UILabel>(view)) texts.push_back(label->text());
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"JustNow", "Opening hours"})) << "no subtitle";
  for (std::int64_t style : {0, 2, 7}) {
    EXPECT_FALSE(TovelMinimalNotification::notificationWithStyleTitleSubTitleDismissalDelayTouchHandler(
        style, "Saved", "", 1.5, nullptr))
        << style << " has no look yet";
  }
}

TEST_F(TovelMinimalNotificationTest, ItSlidesInStaysItsDelayAndSlidesOutOrEndsAtTheCloseButton) {
  // The untouched case adds up to its delay: 600 ms of slide, 1000 ms before the act and 3000 ms
  // after it make 4600 ms, which is the slide plus 4.0 s.
  struct Case {
    const char* name;
    double delay;
    std::function<void(TovelMinimalNotification&)> act;  // 1 s after the slide in
    milliseconds up;                                     // from the act until it slides out
  };
  const std::vector<Case> cases{
      {"untouched", 4.0, [](auto&) {}, milliseconds(3000)},
      {"closed", 4.0, [](auto& shown) { ASSERT_TRUE(ZuUIDriver::tap(shown.closeButton())); }, milliseconds(0)},
      {"dismissed by its caller", 0, [](auto& shown) { shown.dismiss(); }, milliseconds(0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto shown = banner(c.delay);
    shown->show();
    // The frame takes its end position as soon as show is called, while the slide still has 600 ms
    // to run.
    EXPECT_EQ(shown->frame().origin.y, 0);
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
    EXPECT_EQ(shown->frame().origin.y, -64);
    EXPECT_FALSE(shown->dismissalTimer());
    EXPECT_TRUE(shown->superview()) << "it stays off-screen in its superview";
    // Lets the slide out finish before the next case puts its own banner in the same window.
    env_.runUntilIdle();
  }
}

TEST_F(TovelMinimalNotificationTest, ATapRunsTheHandlerAndLeavesTheBannerUp) {
  int taps = 0;
  auto shown = banner(0, [&taps] { ++taps; });
  shown->show();
  env_.fastForwardBy(milliseconds(600));
  ASSERT_TRUE(ZuUIDriver::tap(shown));
  EXPECT_EQ(taps, 1);
  env_.fastForwardBy(std::chrono::seconds(60));
  EXPECT_EQ(shown->frame().origin.y, 0) << "no delay: up until dismissed";

  auto plain = banner(4.0);
  // Called directly because this banner was never shown, so it lies above the window's top edge.
  plain->handleTap();  // without a handler: nothing
  EXPECT_EQ(plain->frame().origin.y, -64);
}

TEST_F(TovelMinimalNotificationTest, WithoutASuperviewShowDoesNothing) {
  auto loose = TovelMinimalNotification::notificationWithStyleTitleSubTitleDismissalDelayTouchHandler(
      TovelMinimalNotification::kAppStyle, "Loose", "", 4.0, nullptr);
  EXPECT_FALSE(loose->isReadyToDisplay());
  loose->show();
  // One second is longer than the 600 ms slide, so a slide or a timer started by show would be
  // visible by now.
  env_.fastForwardBy(std::chrono::seconds(1));
  EXPECT_EQ(loose->frame().origin.y, -64);
  EXPECT_FALSE(loose->dismissalTimer());
}

}  // namespace
