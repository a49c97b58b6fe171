/*
 * Keeps a stack of screens under one shared bar. The stack is the child controller list itself,
 * root first and top last, so the two cannot drift apart. Pushes, pops and replacements work out
 * the new list and hand it to changeStack, which updates children and bar at once, then swaps the
 * top views and sends the appearance calls. The top view is placed against the bars when the view
 * loads, when the top changes and at each layout.
 */
#include "platform/uikit/UINavigationController.h"

#include <algorithm>

#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuException.h"
#include "platform/uikit/UINavigationItem.h"

UINavigationController::UINavigationController() : navigationBar_(std::make_shared<UINavigationBar>()) {}

// The root joins as a child directly, not through changeStack, so the bar gets its item only when
// loadView or a later stack change runs updateBar.
UINavigationController::UINavigationController(std::shared_ptr<UIViewController> rootViewController)
    : UINavigationController() {
  if (rootViewController) addChildViewController(rootViewController);
}

std::shared_ptr<UIViewController> UINavigationController::topViewController() const {
  const auto& stack = viewControllers();
  return stack.empty() ? nullptr : stack.back();
}

std::shared_ptr<UIViewController> UINavigationController::visibleViewController() const {
  auto top = topViewController();
  if (auto presented = presentedViewController()) return presented;
  return top;
}

void UINavigationController::loadView() {
  // The base class has to make the view first, since the lines below and placeBelowBars ask view()
  // for it.
  UIViewController::loadView();
  auto root = view();
  navigationBar_->setFrame({0, kStatusBarHeight, root->bounds().width(), UINavigationBar::kHeight});
  navigationBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  // Captures this plainly: the controller owns the bar and the bar owns this callback, so a shared
  // pointer here would keep all three alive for ever.
  navigationBar_->onBack = [this] {
    auto top = topViewController();
    // The top screen can refuse the tap by answering false.
    if (!top || top->navigationShouldPopOnBackButton()) popViewControllerAnimated(true);
  };
  root->addSubview(navigationBar_);
  if (auto top = topViewController()) {
    placeBelowBars(*top);
    root->insertSubviewBelowSubview(top->view(), navigationBar_);
  }
  updateBar();
}

void UINavigationController::setNavigationBarHidden(bool hidden) {
  navigationBar_->setHidden(hidden);
  // Asks for the view only once it is loaded, so hiding the bar early does not load it; loadView
  // reads the hidden state when it places the top screen.
  if (isViewLoaded()) view()->setNeedsLayout();
}

void UINavigationController::viewWillLayoutSubviews() {
  navigationBar_->setNeedsLayout();
  // The bar may have been shown or hidden since.
  if (auto top = topViewController()) placeBelowBars(*top);
}

void UINavigationController::placeBelowBars(UIViewController& screen) {
  const bool barShown = !navigationBar_->isHidden();
  // 20 + 44 = 64 points with the bar shown, 20 with it hidden.
  const CGFloat barsEnd = kStatusBarHeight + (barShown ? UINavigationBar::kHeight : 0);
  screen.placeViewBelowBars(view()->bounds(), barsEnd, barShown && !navigationBar_->isTranslucent());
}

CGFloat UINavigationController::barsOverView(const UIView& content) {
  const CGFloat barsEnd = kStatusBarHeight + (navigationBar_->isHidden() ? 0 : navigationBar_->height());
  const UIView* root = view().get();
  bool inside = false;
  // Climbs from the view's parent to see whether it lies anywhere inside the root view. Only then
  // can its top edge be converted to root coordinates; otherwise its own frame's top stands in.
  for (auto parent = content.superview(); parent && !inside; parent = parent->superview()) inside = parent.get() == root;
  const CGFloat top = inside ? content.convertPointToView(content.bounds().origin, root).y : content.frame().minY();
  // With a 44-point bar shown the bars end at 64: a view starting at 0 is covered by 64 points,
  // one at 20 by 44, and one at 64 or lower by none.
  return std::max<CGFloat>(0, barsEnd - top);
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::childViewControllersForAppearance() const {
  if (auto top = topViewController()) return {top};
  return {};
}

void UINavigationController::updateBar() {
  std::vector<std::shared_ptr<UINavigationItem>> items;
  for (auto& controller : viewControllers()) items.push_back(controller->navigationItem());
  navigationBar_->setItems(std::move(items));
}

void UINavigationController::pushViewControllerAnimated(const std::shared_ptr<UIViewController>& controller,
                                                        bool animated) {
  if (!controller) return;
  const auto& stack = viewControllers();
  if (std::find(stack.begin(), stack.end(), controller) != stack.end()) {
    ZuException::throwExceptionWithNameReason("NSInvalidArgumentException",
                                              "Pushing the same view controller instance more than once");
  }
  // A copy, because stack refers to the live child list that changeStack edits.
  auto controllers = stack;
  controllers.push_back(controller);
  changeStack(std::move(controllers), animated);
}

std::shared_ptr<UIViewController> UINavigationController::popViewControllerAnimated(bool animated) {
  const auto& stack = viewControllers();
  if (stack.size() < 2) return nullptr;
  auto popped = stack.back();
  changeStack({stack.begin(), stack.end() - 1}, animated);
  return popped;
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToRootViewControllerAnimated(bool animated) {
  const auto& stack = viewControllers();
  // front() on an empty vector is undefined, so an empty stack returns early.
  if (stack.empty()) return {};
  return popToViewControllerAnimated(stack.front(), animated);
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToViewControllerAnimated(
    const std::shared_ptr<UIViewController>& controller, bool animated) {
  const auto& stack = viewControllers();
  auto it = std::find(stack.begin(), stack.end(), controller);
  if (it == stack.end()) return {};
  // Copied before changeStack, which edits the list that the iterator points into. From {A, B, C,
  // D} back to B, popped is {C, D} and {A, B} stays. Going to the current top pops nothing.
  std::vector<std::shared_ptr<UIViewController>> popped(it + 1, stack.end());
  changeStack({stack.begin(), it + 1}, animated);
  return popped;
}

void UINavigationController::setViewControllersAnimated(std::vector<std::shared_ptr<UIViewController>> controllers,
                                                        bool animated) {
  changeStack(std::move(controllers), animated);
}

void UINavigationController::changeStack(std::vector<std::shared_ptr<UIViewController>> controllers, bool animated) {
  auto oldTop = topViewController();
  // Screens that leave the stack, then the ones that join it, in order.
  for (auto& old : std::vector<std::shared_ptr<UIViewController>>(viewControllers())) {
    if (std::find(controllers.begin(), controllers.end(), old) == controllers.end()) {
      old->willMoveToParentViewController(nullptr);
      old->removeFromParentViewController();
    }
  }
  std::vector<std::shared_ptr<UIViewController>> joined;
  for (auto& controller : controllers) {
    // Screens already on the stack are not added again and get no did-move call; only the ones
    // collected in joined do.
    if (controller->parentViewController().get() != this) {
      addChildViewController(controller);
      joined.push_back(controller);
    }
  }
  // Keep the children in the order given.
  mutableChildViewControllers() = controllers;

  auto newTop = topViewController();
  updateBar();
  // Holds joined by value because it may run after this method has returned.
  auto finishJoining = [this, joined] {
    for (auto& controller : joined) controller->didMoveToParentViewController(this);
  };
  // Without a loaded view, or when only screens below the top changed, there are no views to swap
  // and no appearance calls to send; loadView puts the top in later.
  if (!isViewLoaded() || oldTop == newTop) return finishJoining();

  // Read before the new top's view loads: a screen that presents an alert as
  // it loads must not keep the old top from hearing that it disappears.
  const bool onScreen = isVisible();
  auto root = view();
  if (newTop) {
    placeBelowBars(*newTop);
    // Just below the bar means above the old top's view, which stays in place until finish runs.
    root->insertSubviewBelowSubview(newTop->view(), navigationBar_);
  }
  if (onScreen && oldTop) oldTop->beginAppearanceTransition(false, animated);
  if (onScreen && newTop) newTop->beginAppearanceTransition(true, animated);
  // Holding self keeps the controller alive until the delayed task runs, which the plain this
  // inside finishJoining relies on.
  auto finish = [self = std::static_pointer_cast<UINavigationController>(shared_from_this()), oldTop, newTop, onScreen,
                 finishJoining] {
    // A screen that became the top again meanwhile keeps its view.
    if (oldTop && oldTop->isViewLoaded() && oldTop != self->topViewController()) {
      oldTop->view()->removeFromSuperview();
    }
    // Uses the onScreen read at the start, so each begin call gets its matching end even if
    // visibility changed during the transition.
    if (onScreen && oldTop) oldTop->endAppearanceTransition();
    if (onScreen && newTop) newTop->endAppearanceTransition();
    finishJoining();
  };
  if (!animated) return finish();
  // Only the clean-up waits for the transition; the stack, the bar's items and the new view are
  // already in place.
  NSRunLoop::mainRunLoop()->postDelayedTask(ZuClock::seconds(kTransitionDuration), finish);
}
