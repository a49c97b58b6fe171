/*
 * Keeps the selected child screen's view in the hierarchy above a tab bar and swaps it when the
 * selection changes. A tap runs from the bar's onSelectItem callback to tabTapped(), which asks
 * the delegate, then to setSelectedIndex(), which takes the old view out and has show() put the
 * new one in. show() returns early without a loaded view, so loadView() calls it again for a
 * selection made before then. Appearance calls are sent only while the controller itself is
 * visible.
 */
#include "platform/uikit/UITabBarController.h"

UITabBarController::UITabBarController() : tabBar_(std::make_shared<UITabBar>()) {}

void UITabBarController::setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers) {
  auto old = selectedViewController();
  const bool onScreen = isViewLoaded() && isVisible();
  if (old) {
    if (onScreen) old->beginAppearanceTransition(false, false);
    if (old->isViewLoaded()) old->view()->removeFromSuperview();
    if (onScreen) old->endAppearanceTransition();
  }
  for (auto& screen : screens_) {
    screen->willMoveToParentViewController(nullptr);
    screen->removeFromParentViewController();
  }
  screens_ = std::move(controllers);
  std::vector<std::shared_ptr<UITabBarItem>> items;
  for (auto& screen : screens_) {
    addChildViewController(screen);
    screen->didMoveToParentViewController(this);
    auto item = std::make_shared<UITabBarItem>();
    item->title = screen->title();
    items.push_back(std::move(item));
  }
  tabBar_->setItems(std::move(items));
  // Set directly, not through setSelectedIndex(): that returns early when the index is already 0
  // and would leave the new first screen unshown.
  selectedIndex_ = 0;
  tabBar_->setSelectedIndex(0);
  show(0);
}

std::shared_ptr<UIViewController> UITabBarController::selectedViewController() const {
  return selectedIndex_ < screens_.size() ? screens_[selectedIndex_] : nullptr;
}

void UITabBarController::setSelectedIndex(std::size_t index) {
  // Past this check there is at least one screen and selectedIndex_ lies within the list, which is
  // why old is used below without a test.
  if (index >= screens_.size() || index == selectedIndex_) return;
  auto old = selectedViewController();
  const bool onScreen = isViewLoaded() && isVisible();
  if (onScreen) old->beginAppearanceTransition(false, false);
  if (old->isViewLoaded()) old->view()->removeFromSuperview();
  if (onScreen) old->endAppearanceTransition();
  selectedIndex_ = index;
  tabBar_->setSelectedIndex(index);
  show(index);
}

void UITabBarController::show(std::size_t index) {
  if (!isViewLoaded() || index >= screens_.size()) return;
  auto screen = screens_[index];
  const bool onScreen = isVisible();
  const CGRect bounds = view()->bounds();
  // A page loads in its place above the bar.
  screen->placeViewBelowBars({0, 0, bounds.width(), bounds.height() - UITabBar::kHeight}, 0, true);
  if (onScreen) screen->beginAppearanceTransition(true, false);
  view()->insertSubviewBelowSubview(screen->view(), tabBar_);
  viewWillLayoutSubviews();
  if (onScreen) screen->endAppearanceTransition();
}

void UITabBarController::tabTapped(std::size_t index) {
  if (index >= screens_.size()) return;
  auto screen = screens_[index];
  auto observer = delegate();
  if (observer && !observer->tabBarControllerShouldSelectViewController(*this, screen)) return;
  // Changes nothing for a tab that is already selected, yet the delegate is still told of the tap.
  setSelectedIndex(index);
  if (observer) observer->tabBarControllerDidSelectViewController(*this, screen);
}

void UITabBarController::loadView() {
  UIViewController::loadView();
  tabBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  // The controller owns the bar and the bar owns this callback, so a strong pointer captured here
  // would keep both alive forever.
  std::weak_ptr<UITabBarController> weak = std::static_pointer_cast<UITabBarController>(shared_from_this());
  tabBar_->onSelectItem = [weak](std::size_t index) {
    if (auto self = weak.lock()) self->tabTapped(index);
  };
  view()->addSubview(tabBar_);
  show(selectedIndex_);
  viewWillLayoutSubviews();
}

void UITabBarController::viewWillLayoutSubviews() {
  const CGRect bounds = view()->bounds();
  const CGFloat barTop = bounds.height() - UITabBar::kHeight;
  tabBar_->setFrame({0, barTop, bounds.width(), UITabBar::kHeight});
  if (auto screen = selectedViewController(); screen && screen->isViewLoaded()) {
    screen->view()->setFrame({0, 0, bounds.width(), barTop});
  }
}

std::vector<std::shared_ptr<UIViewController>> UITabBarController::childViewControllersForAppearance() const {
  if (auto screen = selectedViewController()) return {screen};
  return {};
}
