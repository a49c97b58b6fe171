/*
 * Drives a six-step slider in a visible window with simulated slides and taps, and checks which
 * step ends up selected, what the delegate hears and how large the markers are. The sliders come
 * from one fixture helper, which sets the delegate, adds the slider to the window and lays it out
 * before a test touches it. One listener serves all sliders of a test, so its record spans them.
 */
#include "platform/uikit/DarnelSteppedSlider.h"

#include <gtest/gtest.h>

#include "platform/uikit/DarnelSteppedSliderImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// Hears the steps selected, and answers a marker size when given one.
class SteppedSliderListener : public DarnelSteppedSliderDelegate {
 public:
  void steppedSliderValueChanged(DarnelSteppedSlider&, double value) override {
    // Each value is cut to a whole number and followed by a space, so one string holds the full
    // history in order.
    heard += std::to_string(static_cast<int>(value)) + " ";
  }
  std::optional<CGSize> steppedSliderSizeForStepImageOfValue(DarnelSteppedSlider&, double) override {
    return markerSize;
  }
  std::string heard;
  // Empty until a test sets it; the slider then keeps its own marker size.
  std::optional<CGSize> markerSize;
};

class DarnelSteppedSliderTest : public ::testing::Test {
 protected:
  DarnelSteppedSliderTest() { window_->makeKeyAndVisible(); }

  // Steps 0 to 5, 300 points wide, in the window.
  std::shared_ptr<DarnelSteppedSlider> slider(std::optional<double> initialStep) {
    auto slider = std::make_shared<DarnelSteppedSlider>(CGRect{10, 100, 300, 70},
                                                        std::vector<double>{0, 1, 2, 3, 4, 5}, initialStep);
    // The delegate is in place before the first layout. A test that wants another marker size must
    // set it before calling this helper.
    slider->setDelegate(listener_);
    window_->addSubview(slider);
    slider->layoutIfNeeded();
    return slider;
  }

  // Declared first, so it is built before the window and the listener and destroyed after them.
  ZuTaskEnvironment env_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<SteppedSliderListener> listener_ = std::make_shared<SteppedSliderListener>();
};

TEST_F(DarnelSteppedSliderTest, StartsOnTheInitialStepWithNumbersUnderTheSteps) {
  auto steps = slider(3);
  EXPECT_EQ(steps->value(), 3);
  EXPECT_EQ(steps->previousIndex(), 3u);
  EXPECT_EQ(steps->currentValue(), 3);
  EXPECT_EQ(listener_->heard, "") << "the initial step is not a change";
  std::string labels;
  for (const auto& [index, view] : steps->stepLabelViews()) {
    // The view under step 0 is no UILabel, so the cast gives null and the collected text begins at
    // 1.
    if (auto label = std::dynamic_pointer_cast<UILabel>(view)) labels += label->text() + " ";
  }
  EXPECT_EQ(labels, "1 2 3 4 5 ");
  EXPECT_EQ(std::dynamic_pointer_cast<UILabel>(steps->stepLabelViews().at(0)), nullptr) << "an icon under step 0";

  auto none = slider(7);
  EXPECT_EQ(none->value(), 0);
  EXPECT_FALSE(none->currentValue()) << "a step not in the list selects nothing";
}

TEST_F(DarnelSteppedSliderTest, LettingGoSelectsTheNearestStep) {
  struct Case {
    float releasedAt;
    float step;
  };
  // Halfway goes up: 2.5 ends on 3 while 2.49 ends on 2. A release at -1, before the first step,
  // ends on 0.
  for (const Case& c : {Case{2.5f, 3}, Case{2.49f, 2}, Case{0.2f, 0}, Case{-1, 0}, Case{4.6f, 5}}) {
    SCOPED_TRACE(c.releasedAt);
    auto steps = slider(0);
    ASSERT_TRUE(ZuUIDriver::slide(steps, c.releasedAt));
    EXPECT_EQ(steps->value(), c.step);
  }
}

TEST_F(DarnelSteppedSliderTest, ATapSelectsTheStepOfItsBand) {
  struct Case {
    CGFloat fraction;
    float step;
  };
  // Six bands of 50 points: 10 % is in the first.
  for (const Case& c : {Case{0.1, 0}, Case{0.5, 3}, Case{0.99, 5}}) {
    SCOPED_TRACE(c.fraction);
    auto steps = slider(2);
    // The fraction becomes a point across the 300 wide slider: 0.5 is x 150, where the fourth band
    // starts, so step 3; 0.99 is x 297, in the last band.
    ASSERT_TRUE(ZuUIDriver::tapAtPoint(steps, {300 * c.fraction, 35}));
    EXPECT_EQ(steps->value(), c.step);
  }
}

TEST_F(DarnelSteppedSliderTest, ADisabledStepIsRefusedEveryTime) {
  auto steps = slider(2);
  steps->setDisabledStepValues({4});
  // The second round shows that a refusal leaves the slider in a state where the same step is
  // refused again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    ASSERT_TRUE(ZuUIDriver::slide(steps, 4));
    EXPECT_EQ(steps->value(), 2) << "back on the step selected before";
    EXPECT_EQ(steps->currentValue(), 2);
  }
  EXPECT_EQ(listener_->heard, "");
  ASSERT_TRUE(ZuUIDriver::slide(steps, 5));
  EXPECT_EQ(listener_->heard, "5 ");
  steps->selectIndex(6);
  EXPECT_EQ(steps->value(), 5) << "an index past the steps is ignored";
}

TEST_F(DarnelSteppedSliderTest, MarkersTakeHalfTheirSize) {
  EXPECT_EQ(slider(0)->stepImageViews().front()->frame().size, (CGSize{7.5, 7.5}));
  // Set before the next slider is built, whose 30 by 20 markers then come out 15 by 10.
  listener_->markerSize = CGSize{30, 20};
  EXPECT_EQ(slider(0)->stepImageViews().back()->frame().size, (CGSize{15, 10}));
}

}  // namespace
