#pragma once
// UISwitch: an on/off control, 51 × 31 points. A tap flips it and sends
// ValueChanged; setOn() does not send anything.

#include <memory>
#include <string>

#include "platform/uikit/UIControl.h"

class UISwitch : public UIControl {
 public:
  explicit UISwitch(CGRect frame = CGRectZero);

  bool isOn() const { return on_; }
  void setOn(bool on) { on_ = on; }
  void setOnAnimated(bool on, bool /*animated*/) { on_ = on; }

  const std::shared_ptr<UIColor>& onTintColor() const { return onTintColor_; }
  void setOnTintColor(std::shared_ptr<UIColor> color) { onTintColor_ = std::move(color); }
  const std::shared_ptr<UIColor>& thumbTintColor() const { return thumbTintColor_; }
  void setThumbTintColor(std::shared_ptr<UIColor> color) { thumbTintColor_ = std::move(color); }

  CGSize sizeThatFits(CGSize size) const override;
  void touchesEnded(UITouch& touch) override;
  // " on" or " off".
  std::string debugAttributes() const override;

 private:
  bool on_ = false;
  std::shared_ptr<UIColor> onTintColor_;
  std::shared_ptr<UIColor> thumbTintColor_;
};
