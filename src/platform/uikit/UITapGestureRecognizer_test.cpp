/*
 * Checks how taps reach a recognizer on a full-window background that holds a button and lies
 * beneath a separate card. The driver sends the taps, and two counters tell whether the recognizer
 * or the button acted on each of them.
 */
#include "platform/uikit/UITapGestureRecognizer.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// Used once as the recognizer's target and once as the button's, so the two counts can be told
// apart.
struct Taps {
  int count = 0;
  void tapped() { ++count; }
};

class UITapGestureRecognizerTest : public ::testing::Test {
 protected:
  UITapGestureRecognizerTest() {
    window_->makeKeyAndVisible();
    window_->addSubview(background_);
    background_->addSubview(button_);
    // Added after the background and as its sibling, so the card covers it but passes no taps up
    // to its recognizer.
    window_->addSubview(card_);
    recognizer_->addTargetAction(taps_, &Taps::tapped);
    background_->addGestureRecognizer(recognizer_);
    button_->addTargetActionForControlEvents(buttonTaps_, &Taps::tapped, UIControlEventTouchUpInside);
  }

  ZuTaskEnvironment env_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<UIView> background_ = std::make_shared<UIView>(CGRect{0, 0, 320, 480});
  std::shared_ptr<UIButton> button_ = std::make_shared<UIButton>(CGRect{0, 0, 40, 40});
  std::shared_ptr<UIView> card_ = std::make_shared<UIView>(CGRect{60, 140, 200, 200});
  std::shared_ptr<UITapGestureRecognizer> recognizer_ = std::make_shared<UITapGestureRecognizer>();
  std::shared_ptr<Taps> taps_ = std::make_shared<Taps>();
  std::shared_ptr<Taps> buttonTaps_ = std::make_shared<Taps>();
};

TEST_F(UITapGestureRecognizerTest, TapBesideTheCardRunsTheBackgroundsRecognizer) {
  ASSERT_TRUE(ZuUIDriver::tapOutside(card_));
  EXPECT_EQ(taps_->count, 1);
  EXPECT_TRUE(ZuUIDriver::tap(card_));  // the card lies over the background
  EXPECT_EQ(taps_->count, 1);
  // A control inside the recognizer's view hears the touch as cancelled.
  EXPECT_TRUE(ZuUIDriver::tap(button_));
  // The tap landed on the button, yet the recognizer of the view around it took it and the
  // button's own action did not run.
  EXPECT_EQ(taps_->count, 2);
  EXPECT_EQ(buttonTaps_->count, 0);

  // While disabled, the recognizer no longer cancels the button's touch, so the button acts again.
  recognizer_->setEnabled(false);
  EXPECT_TRUE(ZuUIDriver::tap(button_));
  EXPECT_EQ(buttonTaps_->count, 1);
  EXPECT_TRUE(ZuUIDriver::tapOutside(card_));
  EXPECT_EQ(taps_->count, 2);

  background_->removeGestureRecognizer(recognizer_);
  EXPECT_FALSE(recognizer_->view());
  EXPECT_TRUE(background_->gestureRecognizers().empty());
}

TEST_F(UITapGestureRecognizerTest, NothingBesideAViewThatCoversTheWindow) {
  // The background fills the window, leaving no point outside it to tap.
  EXPECT_FALSE(ZuUIDriver::tapOutside(background_));
  EXPECT_FALSE(ZuUIDriver::tapOutside(std::make_shared<UIView>()));  // not in the window
  EXPECT_EQ(taps_->count, 0);
}

}  // namespace
