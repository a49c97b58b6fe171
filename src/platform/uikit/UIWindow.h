#pragma once
// UIWindow: the root of a view tree that the person sees.

#include "platform/uikit/UIView.h"

class UIWindow : public UIView {
 public:
  using UIView::UIView;
};
