/*
 * Swipes are driven through a real window to check which recognizer receives them and what the
 * driver reports back. The fixture stacks a picture on a page that listens for left and right, and
 * counters record the actions run. The tests then disable a recognizer, move it between views and
 * hide the picture.
 */
#include "platform/uikit/UISwipeGestureRecognizer.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUISwipeDriver.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// Counts the actions run per direction. The recognizers hold it weakly, so the fixture's
// shared_ptr is what keeps the counting alive.
struct Swipes {
  int left = 0;
  int right = 0;
  void swipedLeft() { ++left; }
  void swipedRight() { ++right; }
};

class UISwipeGestureRecognizerTest : public ::testing::Test {
 protected:
  UISwipeGestureRecognizerTest() {
    window_->makeKeyAndVisible();
    window_->addSubview(page_);
    page_->addSubview(picture_);
    left_->setDirection(UISwipeGestureRecognizerDirectionLeft);
    left_->addTargetAction(swipes_, &Swipes::swipedLeft);
    // No direction is set on this one: it relies on the default, which the first test confirms is
    // right.
    right_->addTargetAction(swipes_, &Swipes::swipedRight);
    page_->addGestureRecognizer(left_);
    page_->addGestureRecognizer(right_);
  }

  // Declared first, so the environment exists before the views are built and outlives them on
  // teardown.
  ZuTaskEnvironment env_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<UIView> page_ = std::make_shared<UIView>(CGRect{0, 0, 320, 480});
  // Its centre is (60 + 100, 140 + 100) = (160, 240), the same point as the page's centre.
  std::shared_ptr<UIView> picture_ = std::make_shared<UIView>(CGRect{60, 140, 200, 200});
  std::shared_ptr<UISwipeGestureRecognizer> left_ = std::make_shared<UISwipeGestureRecognizer>();
  std::shared_ptr<UISwipeGestureRecognizer> right_ = std::make_shared<UISwipeGestureRecognizer>();
  std::shared_ptr<Swipes> swipes_ = std::make_shared<Swipes>();
};

TEST_F(UISwipeGestureRecognizerTest, ASwipeRunsTheRecognizerOfItsDirectionOnTheViewOrAbove) {
  EXPECT_EQ(right_->direction(), UISwipeGestureRecognizerDirectionRight);
  // Across the picture, which has none of its own, the page takes it.
  ASSERT_TRUE(ZuUISwipeDriver::swipe(picture_, UISwipeGestureRecognizerDirectionLeft));
  ASSERT_TRUE(ZuUISwipeDriver::swipe(page_, UISwipeGestureRecognizerDirectionRight));
  EXPECT_EQ(swipes_->left, 1);
  EXPECT_EQ(swipes_->right, 1);
  // A direction nobody takes, and a disabled recognizer, run nothing.
  EXPECT_TRUE(ZuUISwipeDriver::swipe(page_, UISwipeGestureRecognizerDirectionUp));
  left_->setEnabled(false);
  // The driver still returns true although no action runs: its result tells that the swipe reached
  // the view, not that a recognizer took it.
  EXPECT_TRUE(ZuUISwipeDriver::swipe(page_, UISwipeGestureRecognizerDirectionLeft));
  EXPECT_EQ(swipes_->left, 1);
  EXPECT_EQ(swipes_->right, 1);

  // Moved to the picture, the recognizer leaves the page.
  left_->setEnabled(true);
  // Adding it to a second view must both update view() and drop it from the first view's list,
  // leaving just the right one there.
  picture_->addGestureRecognizer(left_);
  EXPECT_EQ(left_->view(), picture_);
  EXPECT_EQ(page_->swipeGestureRecognizers(),
            std::vector<std::shared_ptr<UISwipeGestureRecognizer>>{right_});
  // The page's centre lies on the picture, which now takes the swipe.
  EXPECT_TRUE(ZuUISwipeDriver::swipe(page_, UISwipeGestureRecognizerDirectionLeft));
  EXPECT_EQ(swipes_->left, 2);
}

TEST_F(UISwipeGestureRecognizerTest, NoSwipeReachesAViewThatCannotBeTouched) {
  // The page behind the hidden picture listens for left as well, so the zero count also shows that
  // the swipe is not passed on to it.
  picture_->setHidden(true);
  EXPECT_FALSE(ZuUISwipeDriver::swipe(picture_, UISwipeGestureRecognizerDirectionLeft));
  // This view was never added to a window.
  EXPECT_FALSE(ZuUISwipeDriver::swipe(std::make_shared<UIView>(), UISwipeGestureRecognizerDirectionLeft));
  EXPECT_EQ(swipes_->left, 0);
}

}  // namespace
