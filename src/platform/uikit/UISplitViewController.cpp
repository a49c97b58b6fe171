/*
 * Shows a first and a last child screen side by side, one above the other, or the last alone. The
 * child list is the only record of the screens: setViewControllers() fills it, and layoutColumns()
 * works out the arrangement afresh from the bounds, the bars and the delegate's answer whenever
 * one of these methods calls it.
 */
#include "platform/uikit/UISplitViewController.h"

#include <algorithm>

#include "platform/uikit/UIApplication.h"

void UISplitViewController::setViewControllers(const std::vector<std::shared_ptr<UIViewController>>& viewControllers) {
  for (auto old : childViewControllers()) {
    if (old->isViewLoaded()) old->view()->removeFromSuperview();
    old->removeFromParentViewController();
  }
  for (const auto& controller : viewControllers) {
    if (!controller) continue;
    addChildViewController(controller);
    // Without a loaded view the screens wait as children, and loadView() adds their views.
    if (isViewLoaded()) view()->addSubview(controller->view());
  }
  if (isViewLoaded()) layoutColumns();
}

void UISplitViewController::setDelegate(std::weak_ptr<UISplitViewControllerDelegate> delegate) {
  delegate_ = std::move(delegate);
  // The delegate decides whether the first screen is hidden, so a new one can change the
  // arrangement.
  if (isViewLoaded()) layoutColumns();
}

bool UISplitViewController::isPrimaryShownInOrientation(UIInterfaceOrientation orientation) {
  // A lone screen is never hidden, and the delegate is not asked.
  if (childViewControllers().size() < 2) return true;
  auto& primary = *childViewControllers().front();
  if (auto delegate = delegate_.lock()) {
    return !delegate->splitViewControllerShouldHideViewControllerInOrientation(*this, primary, orientation);
  }
  // With no living delegate, a plain delegate object supplies the default answer.
  return !UISplitViewControllerDelegate().splitViewControllerShouldHideViewControllerInOrientation(*this, primary,
                                                                                                   orientation);
}

void UISplitViewController::loadView() {
  UIViewController::loadView();
  for (const auto& controller : childViewControllers()) view()->addSubview(controller->view());
  layoutColumns();
}

void UISplitViewController::viewWillLayoutSubviews() { layoutColumns(); }

void UISplitViewController::layoutColumns() {
  const auto& children = childViewControllers();
  if (children.empty()) return;
  const CGRect bounds = view()->bounds();
  // Each screen starts below the bars that cover the split screen's top.
  const CGFloat barsEnd = topLayoutGuideLength();
  auto& primary = *children.front();
  // With one child, primary and detail are the same screen, which then gets the whole bounds
  // below.
  auto& detail = *children.back();
  const bool primaryShown = children.size() == 1 ||
      isPrimaryShownInOrientation(UIApplication::sharedApplication()->statusBarOrientation());
  primary.view()->setHidden(!primaryShown);
  if (children.size() == 1 || !primaryShown) {
    detail.placeViewBelowBars(bounds, barsEnd, true);
    return;
  }
  // Two columns need room for the last screen to be at least as wide as the first.
  if (bounds.width() >= 2 * kPrimaryColumnWidth) {
    primary.placeViewBelowBars({0, 0, kPrimaryColumnWidth, bounds.height()}, barsEnd, true);
    detail.placeViewBelowBars({kPrimaryColumnWidth, 0, bounds.width() - kPrimaryColumnWidth, bounds.height()},
                              barsEnd, true);
    return;
  }
  // Too narrow for two columns: the first above the last.
  const CGFloat half = barsEnd + (bounds.height() - barsEnd) / 2;
  primary.placeViewBelowBars({0, 0, bounds.width(), half}, barsEnd, true);
  // Passes 0 because this screen already starts below the bars.
  detail.placeViewBelowBars({0, half, bounds.width(), bounds.height() - half}, 0, true);
}
