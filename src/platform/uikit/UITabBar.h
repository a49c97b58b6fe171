#pragma once
// UITabBar: the bar of tabs along a screen's bottom edge. A plain view here:
// nothing in the app draws or taps its items yet; sheets are shown from it.

#include "platform/uikit/UIView.h"

class UITabBar : public UIView {
 public:
  using UIView::UIView;
};
