/*
 * An on/off control of fixed size: a given frame contributes just its origin. An ended touch flips
 * the state before ValueChanged goes out, so handlers read the new value.
 */
#include "platform/uikit/UISwitch.h"

namespace {

constexpr CGSize kSize{51, 31};

}  // namespace

UISwitch::UISwitch(CGRect frame) : UIControl({frame.origin, kSize}) {}

CGSize UISwitch::sizeThatFits(CGSize /*size*/) const { return kSize; }

void UISwitch::touchesEnded(UITouch& touch) {
  if (!isEnabled()) return UIControl::touchesEnded(touch);
  // An action may release the switch's last other owner; this reference keeps the object alive
  // until the method ends.
  auto keep = shared_from_this();
  UIControl::touchesEnded(touch);
  on_ = !on_;
  sendActionsForControlEvents(UIControlEventValueChanged);
}

std::string UISwitch::debugAttributes() const { return (on_ ? " on" : " off") + UIControl::debugAttributes(); }
