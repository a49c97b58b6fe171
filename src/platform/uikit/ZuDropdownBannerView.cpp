/*
 * Takes the banner through one showing: it is placed above the key window, brought down and given
 * a timer that ends in dismissAnimated, where taps and swipes lead too. The showing_ flag joins
 * the two halves, so a dismissal acts only on a banner that is showing.
 */
#include "platform/uikit/ZuDropdownBannerView.h"

#include "platform/foundation/ZuClock.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIWindow.h"

ZuDropdownBannerView::ZuDropdownBannerView() = default;

void ZuDropdownBannerView::showAnimatedHideAfter(bool animated, double seconds) {
  auto window = UIApplication::sharedApplication()->keyWindow();
  if (!window) return;
  const CGFloat width = window->bounds().size.width;
  // Its bottom edge starts on the window's top edge: a height of 64 gives y = -64.
  setFrame(CGRect{0, -notificationHeight_, width, notificationHeight_});
  setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  window->addSubview(shared_from_this());
  showing_ = true;
  // The object kept here holds the status bar hidden until dismissAnimated resets it.
  if (hideStatusBar_ && !statusBarHiding_) statusBarHiding_ = ZuStatusBarHiding::hideStatusBar();
  auto slideIn = [this, width] { setFrame(CGRect{0, 0, width, notificationHeight_}); };
  if (animated) {
    UIView::animateWithDurationAnimations(kSlideDuration, slideIn);
  } else {
    slideIn();
  }
  auto self = std::static_pointer_cast<ZuDropdownBannerView>(shared_from_this());
  dismissTimer_ = NSRunLoop::mainRunLoop()->performAfterDelay<ZuDropdownBannerView>(
      self, ZuClock::seconds(seconds), [](ZuDropdownBannerView& banner) { banner.dismissAnimated(true); });
}

void ZuDropdownBannerView::handleTap() {
  if (dismissOnTap_) dismissAnimated(true);
}

void ZuDropdownBannerView::swipeUp() {
  if (dismissOnSwipe_) dismissAnimated(true);
}

void ZuDropdownBannerView::dismissAnimated(bool animated) {
  if (!showing_) return;
  // Cleared before the slide starts, so a tap while the banner is leaving does not begin a second
  // dismissal.
  showing_ = false;
  NSRunLoop::mainRunLoop()->cancelTask(dismissTimer_);
  statusBarHiding_.reset();
  CGRect above = frame();
  above.origin.y = -above.size.height;
  // Held until it has left: the window lets go of it at the end.
  auto self = shared_from_this();
  if (!animated) {
    setFrame(above);
    removeFromSuperview();
    return;
  }
  UIView::animateWithDurationAnimationsCompletion(
      kSlideDuration, [this, above] { setFrame(above); }, [self](bool) { self->removeFromSuperview(); });
}
