#pragma once
// ZuSlider: the slider of range inputs, which takes touches a little beside
// it too: 10 points left and right and 15 points above and below its
// bounds, so a thin track is easy to hit.

#include "platform/uikit/UISlider.h"

class ZuSlider : public UISlider {
 public:
  static constexpr CGFloat kTouchMarginX = 10;
  static constexpr CGFloat kTouchMarginY = 15;

  using UISlider::UISlider;

  bool pointInside(CGPoint point) const override;
};
