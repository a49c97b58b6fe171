#pragma once
// ZuView: a plain view whose subviews also take touches on their parts that
// stick out of its bounds, so a button hanging below a popup still works.
//
//   auto popup = std::make_shared<ZuView>(CGRect{0, 0, 320, 100});
//   button->setFrame({32, 90, 120, 43});    // 33 points below the popup
//   popup->addSubview(button);              // tapped there, the button fires

#include <memory>

#include "platform/uikit/UIView.h"

class ZuView : public UIView {
 public:
  using UIView::UIView;

  // The base's answer when the point is inside; otherwise the first subview,
  // front to back, that takes the point. A hidden or untouchable view, or
  // one too faint to see, offers nothing, as its subviews are not seen.
  std::shared_ptr<UIView> hitTest(CGPoint point) override;
};
