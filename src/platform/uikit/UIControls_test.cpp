/*
 * Drives a switch, a slider and a segmented control through ZuUIDriver and checks both the state
 * they end in and the ValueChanged actions they send. The fixture puts each control in a key
 * window and points it at one shared listener, whose log grows by one entry per action. Comparing
 * the whole log therefore also shows that silent changes and ignored taps added nothing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/uikit/NSStringDrawing.h"

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UISlider.h"
#include "platform/uikit/UISwitch.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

struct Listener {
  std::string log;
  // Reads the control's state while the action is being sent, so the log holds what a target sees
  // at that moment. The slider's value is written in tenths with the rest cut off: 1.5 gives "15
  // ".
  void changed(UIControl& control) {
    if (auto* s = dynamic_cast<UISwitch*>(&control)) log += s->isOn() ? "on " : "off ";
    if (auto* s = dynamic_cast<UISlider*>(&control)) log += std::to_string(int(s->value() * 10)) + " ";
    if (auto* s = dynamic_cast<UISegmentedControl*>(&control)) log += std::to_string(s->selectedSegmentIndex()) + " ";
  }
};

class UIControlsTest : public ::testing::Test {
 protected:
  UIControlsTest() {
    window_->makeKeyAndVisible();
  }
  template <class Control>
  std::shared_ptr<Control> add(std::shared_ptr<Control> control) {
    control->addTargetActionForControlEvents(listener_, &Listener::changed, UIControlEventValueChanged);
    window_->addSubview(control);
    return control;
  }

  // Declared first, so it is built before the window and destroyed after it.
  ZuTaskEnvironment env_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<Listener> listener_ = std::make_shared<Listener>();
};

TEST_F(UIControlsTest, SwitchFlipsOnTap) {
  auto toggle = add(std::make_shared<UISwitch>(CGRect{10, 10, 0, 0}));
  EXPECT_EQ(toggle->frame(), (CGRect{10, 10, 51, 31}));
  ASSERT_TRUE(ZuUIDriver::tap(toggle));
  ASSERT_TRUE(ZuUIDriver::tap(toggle));
  toggle->setOn(true);  // silent
  EXPECT_EQ(listener_->log, "on off ");
  EXPECT_EQ(ZuUIDriver::dumpViewTree(*toggle), "UISwitch {10, 10, 51, 31} on\n");
  toggle->setEnabled(false);
  // The driver still returns true for a disabled switch; only the unchanged state shows that the
  // tap had no effect.
  ASSERT_TRUE(ZuUIDriver::tap(toggle));
  EXPECT_TRUE(toggle->isOn());
}

TEST_F(UIControlsTest, SliderKeepsItsRange) {
  auto slider = add(std::make_shared<UISlider>(CGRect{0, 0, 200, 30}));
  slider->setMaximumValue(2);
  ASSERT_TRUE(ZuUIDriver::slide(slider, 1.5f));
  // 7 lies beyond the maximum of 2, so the value stops at 2 and is logged as 20.
  ASSERT_TRUE(ZuUIDriver::slide(slider, 7));
  EXPECT_EQ(listener_->log, "15 20 ");
  slider->setMaximumValue(1);  // the value follows the new maximum
  EXPECT_EQ(slider->value(), 1);
  slider->setValue(-3);
  EXPECT_EQ(slider->value(), 0);
  slider->setHidden(true);
  EXPECT_FALSE(ZuUIDriver::slide(slider, 0.5f));
}

TEST_F(UIControlsTest, SegmentsSelectByTap) {
  auto control = add(std::make_shared<UISegmentedControl>(std::vector<std::string>{"All", "Unread", "Flagged"}));
  // Three segments as wide as the widest title, rounded up, with 20 points of padding.
  const CGFloat flagged = std::ceil(NSString::widthWithFont("Flagged", *UIFont::systemFontOfSize(13)));
  EXPECT_EQ(control->frame().size, (CGSize{3 * (flagged + 20), 29}));
  EXPECT_EQ(control->selectedSegmentIndex(), UISegmentedControl::kNoSegment);
  ASSERT_TRUE(ZuUIDriver::tapSegment(control, 1));
  ASSERT_TRUE(ZuUIDriver::tapSegment(control, 1));  // already selected: nothing
  control->setEnabledForSegmentAtIndex(false, 2);
  // Segment 2 is disabled: the tap returns true, yet it neither selects nor logs.
  ASSERT_TRUE(ZuUIDriver::tapSegment(control, 2));
  EXPECT_EQ(listener_->log, "1 ");
  // Inserting at 0 pushes "Unread", the selected segment, from index 1 to 2.
  control->insertSegmentWithTitleAtIndexAnimated("New", 0, false);
  EXPECT_EQ(control->selectedSegmentIndex(), 2);  // the selection moves with its segment
  EXPECT_EQ(control->titleForSegmentAtIndex(2), "Unread");
  control->removeSegmentAtIndexAnimated(2, false);
  EXPECT_EQ(control->selectedSegmentIndex(), UISegmentedControl::kNoSegment);
  control->setMomentary(true);
  // The listener can log 0 only because the action goes out before the momentary selection is
  // cleared.
  ASSERT_TRUE(ZuUIDriver::tapSegment(control, 0));
  EXPECT_EQ(listener_->log, "1 0 ");  // reported, then cleared
  EXPECT_EQ(control->selectedSegmentIndex(), UISegmentedControl::kNoSegment);
  // Index 9 has no segment, so the tap itself fails, unlike the one on a disabled segment.
  EXPECT_FALSE(ZuUIDriver::tapSegment(control, 9));
}

}  // namespace
