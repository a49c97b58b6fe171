#pragma once
// UINavigationController: a stack of screens with a bar above them. The bar
// lies below the 20-point status bar; the top screen's view lies under both
// or below them, as UIViewController's bar policy says.
//
//   auto navigation = std::make_shared<UINavigationController>(home);
//   window->setRootViewController(navigation);
//   navigation->pushViewControllerAnimated(details, true);
//   navigation->viewControllers();        // {home, details}
//   navigation->popViewControllerAnimated(true);
//
// The screen that leaves gets will-disappear, the one that arrives
// will-appear, and after the transition did-disappear and did-appear, while
// the controller is on screen. The stack changes at once.

#include <memory>
#include <vector>

#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UIViewController.h"

class UINavigationController : public UIViewController {
 public:
  static constexpr CGFloat kStatusBarHeight = 20;

  UINavigationController();
  explicit UINavigationController(std::shared_ptr<UIViewController> rootViewController);

  const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return childViewControllers(); }
  std::shared_ptr<UIViewController> topViewController() const;
  // The screen presented over the top screen, else the top screen.
  std::shared_ptr<UIViewController> visibleViewController() const;

  // Raises "NSInvalidArgumentException" when the screen is on the stack already.
  void pushViewControllerAnimated(const std::shared_ptr<UIViewController>& controller, bool animated);
  // Empty when only the root is left.
  std::shared_ptr<UIViewController> popViewControllerAnimated(bool animated);
  // The screens taken off, bottom to top.
  std::vector<std::shared_ptr<UIViewController>> popToRootViewControllerAnimated(bool animated);
  // Nothing when the screen is not on the stack.
  std::vector<std::shared_ptr<UIViewController>> popToViewControllerAnimated(
      const std::shared_ptr<UIViewController>& controller, bool animated);
  void setViewControllersAnimated(std::vector<std::shared_ptr<UIViewController>> controllers, bool animated);

  const std::shared_ptr<UINavigationBar>& navigationBar() const { return navigationBar_; }
  bool isNavigationBarHidden() const { return navigationBar_->isHidden(); }
  // The top screen is placed again at the next layout.
  void setNavigationBarHidden(bool hidden);
  void setNavigationBarHiddenAnimated(bool hidden, bool /*animated*/) { setNavigationBarHidden(hidden); }
  // How many points at the top of the view the status bar and the shown bar
  // cover: none once the view is placed below them, all of them while it
  // still has the whole screen's frame (a screen that lays out in
  // viewDidLoad sees that frame) or lies under them.
  CGFloat barsOverView(const UIView& content);

  void loadView() override;
  void viewWillLayoutSubviews() override;

 protected:
  std::vector<std::shared_ptr<UIViewController>> childViewControllersForAppearance() const override;

 private:
  // Replaces the stack and shows the new top screen in place of the old one.
  void changeStack(std::vector<std::shared_ptr<UIViewController>> controllers, bool animated);
  void updateBar();
  // Places the screen's view by the bar policy (see UIViewController).
  void placeBelowBars(UIViewController& screen);

  std::shared_ptr<UINavigationBar> navigationBar_;
};
