/*
 * Builds the blur view and puts its style's name ahead of the inherited debug attributes.
 */
#include "platform/uikit/UIVisualEffectView.h"

UIVisualEffectView::UIVisualEffectView(UIBlurEffectStyle style, CGRect frame)
    : UIView(frame), style_(style) {}

std::string UIVisualEffectView::debugAttributes() const {
  // Indexed by the enum's value, so the names must keep its order.
  const char* names[] = {"extralight", "light", "dark"};
  return std::string(" blur=") + names[static_cast<int>(style_)] + UIView::debugAttributes();
}
