/*
 * Holds a top screen and two drawers as child controllers, with position_ deciding which drawer,
 * if any, is uncovered. replace() swaps a screen in a slot and moveTo() changes the position; both
 * pair the appearance calls around the change, and placeViews() turns the resulting state into
 * frames and hidden flags. Screens set before the view loads are only recorded as children, and
 * loadView() attaches them. The animated arguments are not used: a move is complete when the call
 * returns.
 */
#include "platform/uikit/UISlidingViewController.h"

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UIWindow.h"

std::shared_ptr<UISlidingViewController> UISlidingViewController::slidingViewControllerOf(
    const UIViewController& screen) {
  // Starts at the parent, so a sliding container asked about itself finds the one around it, not
  // itself.
  for (auto parent = screen.parentViewController(); parent; parent = parent->parentViewController()) {
    if (auto sliding = std::dynamic_pointer_cast<UISlidingViewController>(parent)) return sliding;
  }
  return nullptr;
}

void UISlidingViewController::setTopViewController(const std::shared_ptr<UIViewController>& controller) {
  replace(top_, controller, false);
  // Runs even when the same screen is set again, so choosing the current screen still covers an
  // open drawer.
  moveTo(Position::Centered);
}

void UISlidingViewController::setUnderLeftViewController(const std::shared_ptr<UIViewController>& controller) {
  replace(underLeft_, controller, true);
}

void UISlidingViewController::setUnderRightViewController(const std::shared_ptr<UIViewController>& controller) {
  replace(underRight_, controller, true);
}

void UISlidingViewController::replace(std::shared_ptr<UIViewController>& slot,
                                      const std::shared_ptr<UIViewController>& controller, bool isDrawer) {
  if (slot == controller) return;
  // A copy of its own, because the slot is overwritten below while the old screen may still be
  // needed.
  auto old = slot;
  // A drawer shows only while uncovered, so only its change then is an appearance.
  const bool shown = isViewLoaded() && isVisible() && (!isDrawer || drawerAt(position_) == old);
  if (old) {
    // The old screen's disappearance is opened before its view is taken out and closed only after
    // it has left the container, so its callbacks bracket the whole removal.
    if (shown) old->beginAppearanceTransition(false, false);
    old->willMoveToParentViewController(nullptr);
    if (old->isViewLoaded()) old->view()->removeFromSuperview();
    old->removeFromParentViewController();
    if (shown) old->endAppearanceTransition();
  }
  slot = controller;
  if (!controller) return;
  addChildViewController(controller);
  if (isViewLoaded()) {
    if (isDrawer) {
      // At the bottom of the stack, so that the top screen stays over it; a new top screen is
      // added above everything instead.
      view()->insertSubviewAtIndex(controller->view(), 0);
    } else {
      view()->addSubview(controller->view());
    }
    placeViews();
  }
  if (shown) {
    controller->beginAppearanceTransition(true, false);
    controller->endAppearanceTransition();
  }
  // Comes last, when the screen is already a child and, if the container's view is loaded, in its
  // place.
  controller->didMoveToParentViewController(this);
}

void UISlidingViewController::loadView() {
  UIViewController::loadView();
  // Before the views are attached below, so that the screens made here are included.
  if (storyboard()) makeScreensFromStoryboard();
  for (const auto* drawer : {&underLeft_, &underRight_}) {
    if (*drawer) view()->insertSubviewAtIndex((*drawer)->view(), 0);
  }
  if (top_) view()->addSubview(top_->view());
  placeViews();
}

void UISlidingViewController::makeScreensFromStoryboard() {
  auto board = storyboard();
  auto make = [&](const std::string& identifier) {
    // An identifier that is not set yields null, and the slot then keeps whatever it already
    // holds.
    return identifier.empty() ? nullptr : board->instantiateViewControllerWithIdentifier(identifier);
  };
  if (auto screen = make(topStoryboardId_)) setTopViewController(screen);
  if (auto screen = make(underLeftStoryboardId_)) setUnderLeftViewController(screen);
  if (auto screen = make(underRightStoryboardId_)) setUnderRightViewController(screen);
}

void UISlidingViewController::viewWillLayoutSubviews() { placeViews(); }

// The position names the way the top screen moved, so the drawer is the one on the opposite side.
// The result is null when centred and also when that side has no drawer.
std::shared_ptr<UIViewController> UISlidingViewController::drawerAt(Position position) const {
  if (position == Position::AnchoredRight) return underLeft_;
  if (position == Position::AnchoredLeft) return underRight_;
  return nullptr;
}

void UISlidingViewController::anchorTopViewToRightAnimated(bool) {
  if (underLeft_) moveTo(Position::AnchoredRight);
}

void UISlidingViewController::anchorTopViewToLeftAnimated(bool) {
  if (underRight_) moveTo(Position::AnchoredLeft);
}

void UISlidingViewController::resetTopViewAnimated(bool) { moveTo(Position::Centered); }

void UISlidingViewController::toggleUnderLeftAnimated(bool animated) {
  // From either anchored position the result is centred, so with the right drawer open it takes
  // two calls to reach the left one.
  if (position_ == Position::Centered) {
    anchorTopViewToRightAnimated(animated);
  } else {
    resetTopViewAnimated(animated);
  }
}

void UISlidingViewController::moveTo(Position position) {
  if (position == position_) return;
  // Both drawers are looked up before position_ changes. Going from AnchoredRight to AnchoredLeft,
  // the left drawer leaves and the right one arrives; from Centered nothing leaves.
  auto leaving = drawerAt(position_);
  auto arriving = drawerAt(position);
  const bool onScreen = isViewLoaded() && isVisible();
  if (onScreen && leaving) leaving->beginAppearanceTransition(false, false);
  if (onScreen && arriving) arriving->beginAppearanceTransition(true, false);
  // Changed between the begin and end calls, so that the drawers' appearance transitions surround
  // the actual move.
  position_ = position;
  if (isViewLoaded()) placeViews();
  if (onScreen && leaving) leaving->endAppearanceTransition();
  if (onScreen && arriving) arriving->endAppearanceTransition();
}

void UISlidingViewController::placeViews() {
  if (!isViewLoaded()) return;
  const CGRect bounds = view()->bounds();
  // A drawer that does not extend its layout to the top begins below the
  // status bar over the container, and what it scrolls stops there.
  const bool underStatusBar = view()->window() && !UIApplication::sharedApplication()->isStatusBarHidden() &&
                              view()->convertPointToView(bounds.origin, nullptr).y < 0.5;
  for (const auto* drawer : {&underLeft_, &underRight_}) {
    if (!*drawer) continue;
    auto drawerView = (*drawer)->view();
    const CGFloat top = underStatusBar && !((*drawer)->edgesForExtendedLayout() & UIRectEdgeTop)
                            ? UINavigationController::kStatusBarHeight
                            : 0;
    // The height shrinks by as much as the top moves down, so the drawer's bottom edge stays at
    // the container's.
    drawerView->setFrame({bounds.origin.x, bounds.origin.y + top, bounds.size.width, bounds.size.height - top});
    // Both drawers span the full width and would overlap, so only the uncovered one is left
    // visible.
    drawerView->setHidden(drawerAt(position_) != *drawer);
  }
  if (!top_) return;
  CGFloat x = 0;
  // The top screen keeps its full size and only shifts: in a container 320 wide, 276 points of the
  // drawer are uncovered and 44 of the top screen stay in view.
  if (position_ == Position::AnchoredRight) x = kAnchorRevealAmount;
  if (position_ == Position::AnchoredLeft) x = -kAnchorRevealAmount;
  top_->view()->setFrame({x, bounds.origin.y, bounds.size.width, bounds.size.height});
}

std::vector<std::shared_ptr<UIViewController>> UISlidingViewController::childViewControllersForAppearance() const {
  std::vector<std::shared_ptr<UIViewController>> shown;
  if (top_) shown.push_back(top_);
  // A covered drawer is left out; which one counts follows position_.
  if (auto drawer = drawerAt(position_)) shown.push_back(drawer);
  return shown;
}
