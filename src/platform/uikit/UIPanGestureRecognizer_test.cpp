/*
 * Feeds one recognizer a scripted drag and compares the joined text of what its target heard. The
 * same recognizer is then disabled, moved between views and left without a live target, so later
 * checks build on the state earlier ones leave behind.
 */
#include "platform/uikit/UIPanGestureRecognizer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/uikit/UIView.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// Each step as "state:dx@vx".
struct Steps {
  std::string heard;
  void onDragging(UIPanGestureRecognizer& pan) {
    // Indexed by the enum's value, so the names must keep the order of UIGestureRecognizerState.
    const char* names[] = {"possible", "began", "changed", "ended", "cancelled", "failed"};
    // Dereferences the view, so the recognizer must be attached when this runs. The casts drop
    // fractions; the first step below gives "began:0@-40".
    heard += (heard.empty() ? "" : " ") + std::string(names[static_cast<int>(pan.state())]) + ":" +
             std::to_string(static_cast<int>(pan.translationInView(*pan.view()).x)) + "@" +
             std::to_string(static_cast<int>(pan.velocityInView(*pan.view()).x));
  }
};

TEST(UIPanGestureRecognizerTest, ADragReportsEachStepToItsTargetsWhileItsViewHoldsIt) {
  ZuTaskEnvironment env;
  auto page = std::make_shared<UIView>(CGRect{0, 0, 320, 480});
  auto steps = std::make_shared<Steps>();
  auto pan = std::make_shared<UIPanGestureRecognizer>();
  pan->addTargetAction(steps, &Steps::onDragging);
  page->addGestureRecognizer(pan);
  EXPECT_EQ(pan->view(), page);
  EXPECT_TRUE(pan->moveWithStateTranslationVelocity(UIGestureRecognizerState::Began, {0, 0}, {-40, 0}));
  pan->moveWithStateTranslationVelocity(UIGestureRecognizerState::Changed, {-120, 5}, {-300, 0});
  pan->moveWithStateTranslationVelocity(UIGestureRecognizerState::Ended, {-150, 5}, {-500, 0});
  EXPECT_EQ(steps->heard, "began:0@-40 changed:-120@-300 ended:-150@-500");
  EXPECT_EQ(pan->state(), UIGestureRecognizerState::Possible) << "ready for the next drag";

  pan->setEnabled(false);
  EXPECT_FALSE(pan->moveWithStateTranslationVelocity(UIGestureRecognizerState::Began, {0, 0}, {0, 0}));
  pan->setEnabled(true);

  // Moved to another view, it leaves the first; removed, it belongs to none.
  auto other = std::make_shared<UIView>(CGRect{0, 0, 320, 480});
  other->addGestureRecognizer(pan);
  EXPECT_TRUE(page->panGestureRecognizers().empty());
  EXPECT_EQ(other->panGestureRecognizers().size(), 1u);
  other->removeGestureRecognizer(pan);
  EXPECT_FALSE(pan->view());

  // Targets are held weakly.
  steps.reset();
  // True although nobody hears it: the result says that the recognizer was enabled, and an action
  // whose target is gone does nothing.
  EXPECT_TRUE(pan->moveWithStateTranslationVelocity(UIGestureRecognizerState::Began, {0, 0}, {0, 0}));
}

}  // namespace
