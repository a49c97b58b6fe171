/*
 * Calls the stored handler when a finished touch has changed whether the switch is on.
 */
#include "ui/ZuSwitch.h"

void ZuSwitch::switchValueChanged(UIControl& /*sender*/) {
  // The handler may replace itself.
  if (auto block = valueChangedBlock_) block(*this);
}

void ZuSwitch::touchesEnded(UITouch& touch) {
  // Keeps the switch alive while its handler runs.
  auto keep = shared_from_this();
  const bool was = isOn();
  UISwitch::touchesEnded(touch);
  if (isOn() != was) switchValueChanged(*this);
}
