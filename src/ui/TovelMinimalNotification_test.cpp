#include "ui/TovelMinimalNotification.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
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

  ZuTaskEnvironment env_;
  CGFloat width_ = UIScreen::mainScreen()->bounds().size.width;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
};

TEST_F(TovelMinimalNotificationTest, TheAppStyleIsTheNotificationCardWithACloseButtonAboveTheTopEdge) {
  auto shown = banner(4.0);
  EXPECT_EQ(shown->frame(), (CGRect{0, -64, width_, 64}));
  EXPECT_EQ(shown->currentStyle(), 5);
  EXPECT_EQ(shown->closeButton()->frame(), (CGRect{width_ - 45, 12, 40, 40}));
  // The demo's artwork: a 40-point cross drawn 20 points wide inside the insets.
  auto catalog = std::make_shared<UIAssetCatalog>();
  catalog->addImagesInFolder(std::string(ZU_DEVSERVER_DEMO) + "/bundle/Images");
  UIAssetCatalog::setMainCatalog(catalog);
  auto closing = banner(4.0);
  closing->closeButton()->layoutIfNeeded();
  EXPECT_EQ(closing->closeButton()->imageView()->frame(), (CGRect{10, 10, 20, 20}));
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
    EXPECT_EQ(shown->frame().origin.y, -64);
    EXPECT_FALSE(shown->dismissalTimer());
    EXPECT_TRUE(shown->superview()) << "it stays off-screen in its superview";
    env_.fastForwardBy(milliseconds(600));
    EXPECT_FALSE(UIApplication::sharedApplication()->isStatusBarHidden()) << "back once the card has left";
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
  plain->handleTap();  // without a handler: nothing
  EXPECT_EQ(plain->frame().origin.y, -64);
}

// What the delegate hears, each with the banner's y then.
struct ZuBannerDelegateLog : TovelMinimalNotificationDelegate {
  void note(const char* what, TovelMinimalNotification& banner) {
    heard.push_back(std::string(what) + "@" + std::to_string(static_cast<int>(banner.frame().origin.y)));
  }
  void willShowNotification(TovelMinimalNotification& banner) override { note("willShow", banner); }
  void didShowNotification(TovelMinimalNotification& banner) override { note("didShow", banner); }
  void willDisimissNotification(TovelMinimalNotification& banner) override { note("willDismiss", banner); }
  void didDismissNotification(TovelMinimalNotification& banner) override { note("didDismiss", banner); }
  std::vector<std::string> heard;
};

TEST_F(TovelMinimalNotificationTest, TheDelegateHearsTheSlideInEndAfterSixTenthsAndTheDismissalFourSecondsLater) {
  auto log = std::make_shared<ZuBannerDelegateLog>();
  auto shown = banner(4.0);
  shown->setDelegate(log);
  shown->show();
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
  staying->show();
  env_.fastForwardBy(std::chrono::seconds(60));
  EXPECT_EQ(staying->frame().origin.y, 0);
}

TEST_F(TovelMinimalNotificationTest, WithoutASuperviewShowDoesNothing) {
  auto loose = TovelMinimalNotification::notificationWithStyleTitleSubTitleDismissalDelayTouchHandler(
      TovelMinimalNotification::kAppStyle, "Loose", "", 4.0, nullptr);
  EXPECT_FALSE(loose->isReadyToDisplay());
  loose->show();
  env_.fastForwardBy(std::chrono::seconds(1));
  EXPECT_EQ(loose->frame().origin.y, -64);
  EXPECT_FALSE(loose->dismissalTimer());
}

}  // namespace
