#pragma once
// ZuInAppBanner: what the base screens need of the app's in-app banner, the
// view that the conversations code provides: it is added to a view, shown
// from the top or the bottom, dismisses itself after its delay, and runs its
// tap handler when tapped.

#include "platform/uikit/UIView.h"

class ZuInAppBanner : public UIView {
 public:
  using UIView::UIView;

  // YES presents the banner at the top of its parent view, NO at the bottom.
  virtual void setPresentFromTop(bool fromTop) = 0;
  // Shows the banner in the view it was added to.
  virtual void show() = 0;
  // Hides and removes the banner.
  virtual void dismiss() = 0;
};
