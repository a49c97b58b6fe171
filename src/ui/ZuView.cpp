/*
 * Extends hit testing past the view's bounds, asking subviews directly when the base finds
 * nothing.
 */
#include "ui/ZuView.h"

std::shared_ptr<UIView> ZuView::hitTest(CGPoint point) {
  if (auto found = UIView::hitTest(point)) return found;
  if (isHidden() || !isUserInteractionEnabled() || alpha() < 0.01) return nullptr;
  const auto subviews = this->subviews();
  // Later siblings lie on top, hence the reverse order.
  for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
    const auto& subview = *it;
    if (auto found = subview->hitTest(subview->convertPointFromView(point, this))) return found;
  }
  return nullptr;
}
