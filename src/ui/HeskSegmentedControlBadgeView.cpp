/*
 * Draws a short text in a rounded view and works out where that view belongs on its control.
 * Changes of title and alignment both end in sizeToFit(), which sets the size, then the position,
 * then centres the label. The control is held weakly, so a badge can outlive it and then only
 * takes its size.
 */
#include "ui/HeskSegmentedControlBadgeView.h"

#include "platform/uikit/CALayer.h"
#include "ui/HeskSegmentedControl.h"

HeskSegmentedControlBadgeView::HeskSegmentedControlBadgeView(CGRect frame)
    : UIView(frame), titleLabel_(std::make_shared<UILabel>(CGRect{0, 0, frame.width(), frame.height()})) {
  // Half of 20 is 10. The radius stays so when the badge widens, which keeps the ends round at a
  // height of 20.
  layer()->setCornerRadius(frame.width() / 2);
  titleLabel_->setFont(UIFont::systemFontOfSize(13));
  titleLabel_->setTextAlignment(NSTextAlignment::Center);
  addSubview(titleLabel_);
}

HeskSegmentedControlBadgeView::HeskSegmentedControlBadgeView(std::int64_t index, const std::string& title)
    : HeskSegmentedControlBadgeView(CGRect{0, 0, kBadgeSize, kBadgeSize}) {
  // No control is known yet, so the title only sizes the badge; placing it waits for a later
  // sizeToFit().
  index_ = index;
  setTitle(title);
}

void HeskSegmentedControlBadgeView::setBadgeAlignment(std::uint64_t alignment) {
  badgeAlignment_ = alignment;
  sizeToFit();
}

void HeskSegmentedControlBadgeView::setTitle(const std::string& title) {
  titleLabel_->setText(title);
  if (title.empty()) {
    setHidden(true);
  } else {
    sizeToFit();
  }
}

void HeskSegmentedControlBadgeView::sizeToFit() {
  titleLabel_->sizeToFit();
  const CGFloat labelWidth = titleLabel_->width();
  // A label of 20 keeps the width at 20, while one of 21 gives 31.
  setFrame({0, 0, labelWidth <= kBadgeSize ? kBadgeSize : labelWidth + kTextPadding, kBadgeSize});
  auto control = segmentedControl();
  if (control && control->numberOfSegments() > 0) {
    const CGRect frame = control->frame();
    const CGFloat corner = badgeAlignment_ != 0 ? 1 : 0;
    const auto segments = static_cast<CGFloat>(control->numberOfSegments());
    // With frame (10, 50, 300, 29), three segments, index 1 and the right corner: 300 * 2 / 3 + 10
    // - 3 = 207 across and 50 + 3 = 53 down.
    setCenter({frame.width() * (static_cast<CGFloat>(index_) + corner) / segments + frame.minX() - kCornerInset,
               frame.minY() + kCornerInset});
  }
  titleLabel_->setCenter({bounds().width() / 2, bounds().height() / 2});
}
