/*
 * Widens the touch area by insetting the bounds by negative margins.
 */
#include "ui/ZuSlider.h"

bool ZuSlider::pointInside(CGPoint point) const {
  return CGRectInset(bounds(), -kTouchMarginX, -kTouchMarginY).containsPoint(point);
}
