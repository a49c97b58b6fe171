#include "platform/uikit/UITapGestureRecognizer.h"

#include "platform/uikit/UIView.h"

void UITapGestureRecognizer::recognize(CGPoint locationInWindow) {
  if (!enabled_) return;
  locationInWindow_ = locationInWindow;
  // An action may let go of the view and with it this recognizer.
  auto actions = actions_;
  for (const auto& action : actions) action();
}

CGPoint UITapGestureRecognizer::locationInView(const UIView* view) const {
  return view ? view->convertPointFromView(locationInWindow_, nullptr) : locationInWindow_;
}
