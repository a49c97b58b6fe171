#pragma once
// UIToolbar: a bar of buttons along a screen's edge. A plain view here:
// nothing in the app draws or taps its items yet; sheets are shown from it.

#include "platform/uikit/UIView.h"

class UIToolbar : public UIView {
 public:
  using UIView::UIView;
};
