#pragma once
// UIVisualEffectView: a view that blurs what lies behind it. Headless, the
// blur is a tint over the content below: dark, light or extra light by the
// effect's style.
//
//   auto dimming = std::make_shared<UIVisualEffectView>(UIBlurEffectStyle::Dark);
//   dimming->setFrame(window->bounds());

#include <memory>
#include <string>

#include "platform/uikit/UIView.h"

enum class UIBlurEffectStyle { ExtraLight = 0, Light = 1, Dark = 2 };

class UIVisualEffectView : public UIView {
 public:
  explicit UIVisualEffectView(UIBlurEffectStyle style, CGRect frame = CGRectZero);

  UIBlurEffectStyle blurStyle() const { return style_; }

  // " blur=dark" (or light, extralight).
  std::string debugAttributes() const override;

 private:
  UIBlurEffectStyle style_;
};
