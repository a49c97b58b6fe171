/*
 * Shows a container view over a blur and moves it by swapping constraint sets: one parks it below
 * the overlay, the other centres it. Showing pins the overlay to the application's window, then
 * springs the container in while the blur fades up; dismissing reverses this, calls the block and
 * leaves the window. isVisible_ turns true only when the fade-in completes, dismissing_ covers the
 * way out, and showCount_ ties the fade-in's completion and the timer to their own showing. A
 * shared_ptr must own the overlay before it is shown.
 */
#include "ui/ZuDimmedBackgroundView.h"

#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UITapGestureRecognizer.h"
#include "platform/uikit/UIVisualEffectView.h"
#include "ui/internal/ZuCardPopup.h"

namespace {

using Constraints = std::vector<std::shared_ptr<NSLayoutConstraint>>;

std::shared_ptr<NSLayoutConstraint> relate(const std::shared_ptr<UIView>& item, NSLayoutAttribute attribute,
                                           NSLayoutRelation relation, UIView* to, NSLayoutAttribute toAttribute,
                                           CGFloat constant = 0) {
  return NSLayoutConstraint::constraintWithItemAttributeRelatedByToItemAttributeMultiplierConstant(
      item, attribute, relation, to, toAttribute, 1, constant);
}

// The item's four edges on the other view's.
Constraints pinEdges(const std::shared_ptr<UIView>& item, UIView* to) {
  Constraints pins;
  for (auto edge : {NSLayoutAttribute::Left, NSLayoutAttribute::Top, NSLayoutAttribute::Right,
                    NSLayoutAttribute::Bottom}) {
    pins.push_back(relate(item, edge, NSLayoutRelation::Equal, to, edge));
  }
  return pins;
}

}  // namespace

std::shared_ptr<ZuDimmedBackgroundView> ZuDimmedBackgroundView::dimmedBackgroundView() {
  return std::make_shared<ZuDimmedBackgroundView>(CGRectZero);
}

std::shared_ptr<ZuDimmedBackgroundView> ZuDimmedBackgroundView::dimmedBackgroundViewWithContainerView(
    const std::shared_ptr<UIView>& containerView) {
  return std::make_shared<ZuDimmedBackgroundView>(CGRectZero, containerView);
}

ZuDimmedBackgroundView::ZuDimmedBackgroundView(CGRect frame, const std::shared_ptr<UIView>& containerView)
    : UIView(frame) {
  setContainerView(containerView);
  tapDismisses_ = tapBackgroundToDismiss_;
  buildBackgroundDimmingView();
}

void ZuDimmedBackgroundView::buildBackgroundDimmingView() {
  backgroundDimmingView_ = std::make_shared<UIVisualEffectView>(UIBlurEffectStyle::Dark);
  backgroundDimmingView_->setAlpha(0);
  insertSubviewAtIndex(backgroundDimmingView_, 0);  // always below the container
  // Otherwise the autoresizing mask would add constraints of its own that fight the four pins.
  backgroundDimmingView_->setTranslatesAutoresizingMaskIntoConstraints(false);
  NSLayoutConstraint::activateConstraints(pinEdges(backgroundDimmingView_, this));
}

void ZuDimmedBackgroundView::connectBackgroundTap() {
  // The tap needs the overlay shared, so it is connected at the first show.
  if (!tapDismisses_ || tapConnected_) return;
  // Remembered so that showing the overlay again does not add a second recognizer to the blur.
  tapConnected_ = true;
  auto tap = std::make_shared<UITapGestureRecognizer>();
  tap->addTargetAction(std::static_pointer_cast<ZuDimmedBackgroundView>(shared_from_this()),
                       &ZuDimmedBackgroundView::dismissDimmedBackgroundView);
  backgroundDimmingView_->addGestureRecognizer(tap);
}

void ZuDimmedBackgroundView::setContainerView(const std::shared_ptr<UIView>& containerView) {
  if (containerView_) {
    // The old container's constraints are deactivated while it is still a subview, and the stored
    // set is emptied so that none of them is touched again for the new container.
    replaceContainerConstraints({});
    containerView_->removeFromSuperview();
  }
  containerView_ = containerView;
  if (!containerView_) return;
  addSubview(containerView_);
  containerView_->setTranslatesAutoresizingMaskIntoConstraints(false);
  replaceContainerConstraints(waitingConstraints());
  // Puts the new container at its waiting place now, so that a later show slides it from there.
  layoutIfNeeded();
}

// Swaps the active set. The old constraints go first because the waiting and centred sets
// contradict each other: one puts the container's top on the overlay's bottom edge, the other puts
// its middle on the overlay's middle.
void ZuDimmedBackgroundView::replaceContainerConstraints(Constraints constraints) {
  NSLayoutConstraint::deactivateConstraints(containerConstraints_);
  containerConstraints_ = std::move(constraints);
  NSLayoutConstraint::activateConstraints(containerConstraints_);
  setNeedsLayout();
}

// With an overlay 480 high the container's top is at 480, just out of sight. The cast is needed
// only because relate() takes a non-const view.
ZuDimmedBackgroundView::Constraints ZuDimmedBackgroundView::waitingConstraints() const {
  auto self = const_cast<ZuDimmedBackgroundView*>(this);
  return {relate(containerView_, NSLayoutAttribute::CenterX, NSLayoutRelation::Equal, self, NSLayoutAttribute::CenterX),
          relate(containerView_, NSLayoutAttribute::Top, NSLayoutRelation::Equal, self, NSLayoutAttribute::Bottom)};
}

// On a 320 wide overlay the left edge must be at least 30, which allows a width of at most 260,
// and the right edge at least 290, which needs at least 260. The bound on the top, together with
// the vertical centring, keeps the container no higher than the overlay.
ZuDimmedBackgroundView::Constraints ZuDimmedBackgroundView::centredConstraints() const {
  auto self = const_cast<ZuDimmedBackgroundView*>(this);
  // With the centring, the two edge bounds make the container exactly the
  // overlay's width less twice the margin.
  return {
      relate(containerView_, NSLayoutAttribute::Left, NSLayoutRelation::GreaterThanOrEqual, self,
             NSLayoutAttribute::Left, kSideMargin),
      relate(containerView_, NSLayoutAttribute::Right, NSLayoutRelation::GreaterThanOrEqual, self,
             NSLayoutAttribute::Right, -kSideMargin),
      relate(containerView_, NSLayoutAttribute::CenterX, NSLayoutRelation::Equal, self, NSLayoutAttribute::CenterX),
      relate(containerView_, NSLayoutAttribute::CenterY, NSLayoutRelation::Equal, self, NSLayoutAttribute::CenterY),
      relate(containerView_, NSLayoutAttribute::Top, NSLayoutRelation::GreaterThanOrEqual, self,
             NSLayoutAttribute::Top),
  };
}

void ZuDimmedBackgroundView::showWithDuration(double seconds) {
  connectBackgroundTap();
  auto window = ZuCardPopup::applicationWindow();
  if (window) {
    window->addSubview(shared_from_this());
    setTranslatesAutoresizingMaskIntoConstraints(false);
    // Pins from an earlier showing are released first, so repeated shows do not pile up
    // constraints.
    NSLayoutConstraint::deactivateConstraints(windowPins_);
    windowPins_ = pinEdges(shared_from_this(), window.get());
    NSLayoutConstraint::activateConstraints(windowPins_);
    // Lays the overlay out at the window's size with the container still waiting below; without
    // this the spring would start from stale frames.
    window->layoutIfNeeded();
  }
  // Numbers this showing. If show() follows showWithDuration(3.0), the count goes from 1 to 2, and
  // the first showing's timer finds a different number and does nothing.
  const unsigned showing = ++showCount_;
  // The callbacks hold the overlay weakly, so a pending timer does not keep it alive.
  std::weak_ptr<UIView> weak = weak_from_this();
  ZuCardPopup::springAnimation(animationDuration_, [this, window] {
    if (containerView_) replaceContainerConstraints(centredConstraints());
    (window ? static_cast<UIView&>(*window) : static_cast<UIView&>(*this)).layoutIfNeeded();
  });
  auto dimming = backgroundDimmingView_;
  UIView::animateWithDurationAnimationsCompletion(
      ZuCardPopup::kFadeDuration, [dimming] { dimming->setAlpha(ZuCardPopup::kDimmedAlpha); },
      [weak, seconds, showing](bool) {
        auto self = std::static_pointer_cast<ZuDimmedBackgroundView>(weak.lock());
        if (!self || self->showCount_ != showing) return;
        // From here on a dismissal is accepted. The timer also starts here, so the time counts
        // from the end of the fade; zero or a negative duration, such as the -1 from show(), sets
        // no timer.
        self->isVisible_ = true;
        if (seconds <= 0) return;
        NSRunLoop::mainRunLoop()->postDelayedTask(ZuClock::seconds(seconds), [weak, showing] {
          auto overlay = std::static_pointer_cast<ZuDimmedBackgroundView>(weak.lock());
          if (overlay && overlay->showCount_ == showing) overlay->dismissDimmedBackgroundView();
        });
      });
}

void ZuDimmedBackgroundView::dismissDimmedBackgroundView() {
  // Once going, a second dismissal (a tap and the timer together) would
  // report twice.
  if (!isVisible_ || dismissing_) return;
  // Stays set until the fade-out completes, because isVisible_ is still true during the slide and
  // would let a second dismissal through.
  dismissing_ = true;
  ZuCardPopup::springAnimation(animationDuration_, [this] {
    if (containerView_) replaceContainerConstraints(waitingConstraints());
    layoutIfNeeded();
  });
  auto dimming = backgroundDimmingView_;
  std::weak_ptr<UIView> weak = weak_from_this();
  UIView::animateWithDurationAnimationsCompletion(
      ZuCardPopup::kFadeDuration, [dimming] { dimming->setAlpha(0); },
      [weak](bool) {
        auto self = std::static_pointer_cast<ZuDimmedBackgroundView>(weak.lock());
        if (!self) return;
        // Both flags are reset before the block runs, so the block sees an overlay that is no
        // longer visible, though it is still on the window. The local strong pointer keeps the
        // overlay alive until it has been removed.
        self->isVisible_ = false;
        self->dismissing_ = false;
        // Calls a copy, so the block may replace the stored one without destroying itself while it
        // runs.
        if (auto block = self->onDidDismiss_) block();
        NSLayoutConstraint::deactivateConstraints(self->windowPins_);
        self->windowPins_.clear();
        self->removeFromSuperview();
      });
}
