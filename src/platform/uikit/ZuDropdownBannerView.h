#pragma once
// ZuDropdownBannerView: the drop-down banner view the app's banners build
// on. It drops from above the key window's top edge over everything, stays
// for a while and slides back up, earlier when tapped or swiped up.
//
//   auto banner = std::make_shared<MyBanner>();   // sets its height and content
//   banner->showAnimatedHideAfter(true, 5.0);     // slides in over 0.3 s
//   // 5 s later it slides out and leaves the window
//
// The banner stays in the window (which holds it) until dismissed; the
// dismissal timer holds it weakly. A dismissal stops the timer. A banner
// that hides the status bar gives it back at its dismissal, or when it goes
// with its window before that. A subclass may replace the tap recognizer
// (tapGesture) before the banner is shown.
// Main thread only.

#include <memory>

#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/ZuStatusBarHiding.h"

class UITapGestureRecognizer;

class ZuDropdownBannerView : public UIView {
 public:
  static constexpr double kSlideDuration = 0.3;

  ZuDropdownBannerView();

  // The banner's height while shown, in points.
  CGFloat notificationHeight() const { return notificationHeight_; }
  void setNotificationHeight(CGFloat height) { notificationHeight_ = height; }
  // On: the status bar is hidden while the banner shows.
  bool hideStatusBar() const { return hideStatusBar_; }
  void setHideStatusBar(bool hide) { hideStatusBar_ = hide; }
  bool dismissOnTap() const { return dismissOnTap_; }
  void setDismissOnTap(bool dismiss) { dismissOnTap_ = dismiss; }
  bool dismissOnSwipe() const { return dismissOnSwipe_; }
  void setDismissOnSwipe(bool dismiss) { dismissOnSwipe_ = dismiss; }

  // The recognizer whose taps handleTap reads; none until a subclass sets one.
  virtual std::shared_ptr<UITapGestureRecognizer> tapGesture() const { return nullptr; }

  // Adds the banner to the key window across its width, just above its top
  // edge, slides it down and dismisses it `seconds` later. Without a key
  // window nothing shows.
  void showAnimatedHideAfter(bool animated, double seconds);
  // A tap on the banner: dismisses it when dismissOnTap is on.
  void handleTap();
  // A person's upward swipe on the banner: dismisses it when dismissOnSwipe
  // is on.
  void swipeUp();
  // Slides the banner back above the top edge and takes it out of the window.
  void dismissAnimated(bool animated);

  // Between showAnimatedHideAfter and the start of its dismissal.
  bool isShowing() const { return showing_; }

 private:
  CGFloat notificationHeight_ = 64;
  bool hideStatusBar_ = false;
  bool dismissOnTap_ = false;
  bool dismissOnSwipe_ = false;
  bool showing_ = false;
  NSRunLoop::TaskId dismissTimer_{};
  std::unique_ptr<ZuStatusBarHiding> statusBarHiding_;
};
