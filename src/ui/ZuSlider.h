#pragma once
// ZuSlider: the stepped slider of range inputs, which takes touches a
// little beside it too: 10 points left and right and 15 points above and
// below its bounds, so a thin track is easy to hit.

#include "platform/uikit/DarnelSteppedSlider.h"

class ZuSlider : public DarnelSteppedSlider {
 public:
  static constexpr CGFloat kTouchMarginX = 10;
  static constexpr CGFloat kTouchMarginY = 15;

  using DarnelSteppedSlider::DarnelSteppedSlider;

  bool pointInside(CGPoint point) const override;
};
