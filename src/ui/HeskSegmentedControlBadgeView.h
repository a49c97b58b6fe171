#pragma once
// HeskSegmentedControlBadgeView: the small round badge with a short text that
// a HeskSegmentedControl shows on the upper corner of one of its segments.
// It lives in the view that holds the control, placed from the control's frame.
//
//   auto badge = std::make_shared<HeskSegmentedControlBadgeView>(1, "5");
//   badge->setSegmentedControl(control);   // sizeToFit() now places it
//   control->superview()->addSubview(badge);
//
// A badge is 20 points high and at least 20 wide, with a corner radius of 10:
// a circle for one character, a pill for more.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

class HeskSegmentedControl;

class HeskSegmentedControlBadgeView : public UIView {
 public:
  static constexpr CGFloat kBadgeSize = 20;
  // Room beside a label wider than the badge.
  static constexpr CGFloat kTextPadding = 10;
  // How far the centre sits inside the segment's corner.
  static constexpr CGFloat kCornerInset = 3;

  // Corner radius half the frame's width, with a label of the frame's size in
  // the system font of size 13.
  explicit HeskSegmentedControlBadgeView(CGRect frame);
  // A 20 x 20 badge of that segment showing the title.
  HeskSegmentedControlBadgeView(std::int64_t index, const std::string& title);

  std::int64_t index() const { return index_; }
  void setIndex(std::int64_t index) { index_ = index; }
  const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
  std::shared_ptr<HeskSegmentedControl> segmentedControl() const { return segmentedControl_.lock(); }
  void setSegmentedControl(const std::shared_ptr<HeskSegmentedControl>& control) { segmentedControl_ = control; }

  // 0: the upper left corner of the segment; any other value: the upper right.
  std::uint64_t badgeAlignment() const { return badgeAlignment_; }
  // Stores it and places the badge again.
  void setBadgeAlignment(std::uint64_t alignment);

  const std::string& title() const { return titleLabel_->text(); }
  // A non-empty text fits and places the badge; an empty one hides it.
  void setTitle(const std::string& title);
  const std::shared_ptr<UIColor>& textColor() const { return titleLabel_->textColor(); }
  void setTextColor(std::shared_ptr<UIColor> color) { titleLabel_->setTextColor(std::move(color)); }

  // Fits the badge to its text and centres it on its segment's chosen upper
  // corner, 3 points inwards and 3 down, in the control's superview's
  // coordinates; without a control (or segments) it only takes its size.
  void sizeToFit() override;

 private:
  std::int64_t index_ = 0;
  std::shared_ptr<UILabel> titleLabel_;
  std::weak_ptr<HeskSegmentedControl> segmentedControl_;
  std::uint64_t badgeAlignment_ = 0;
};
