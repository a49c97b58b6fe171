#pragma once
// UITabBarController: screens side by side behind a tab bar along the
// bottom edge; the selected tab's screen fills the space above the bar.
//
//   auto tabs = std::make_shared<UITabBarController>();
//   tabs->setViewControllers({news, files});
//   tabs->tabBar()->items()[0]->title = "News";
//   tabs->tabBar()->updateItems();
//   tabs->setDelegate(observer);
//
// A tap on a tab asks the delegate, then selects it and tells the delegate;
// setSelectedIndex() selects without asking. The selected screen gets the
// life-cycle calls while the controller is on screen. Main loop only.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/uikit/UITabBar.h"
#include "platform/uikit/UITabBarControllerDelegate.h"
#include "platform/uikit/UIViewController.h"

class UITabBarController : public UIViewController {
 public:
  UITabBarController();

  const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return screens_; }
  // One tab item per screen, titled by the screen's title; the first selected.
  void setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers);
  std::size_t selectedIndex() const { return selectedIndex_; }
  // Nothing for an index beyond the last tab.
  void setSelectedIndex(std::size_t index);
  std::shared_ptr<UIViewController> selectedViewController() const;
  const std::shared_ptr<UITabBar>& tabBar() const { return tabBar_; }

  // Does not take ownership.
  void setDelegate(std::weak_ptr<UITabBarControllerDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<UITabBarControllerDelegate> delegate() const { return delegate_.lock(); }

  void loadView() override;
  void viewWillLayoutSubviews() override;

 protected:
  std::vector<std::shared_ptr<UIViewController>> childViewControllersForAppearance() const override;

 private:
  void tabTapped(std::size_t index);
  void show(std::size_t index);

  std::vector<std::shared_ptr<UIViewController>> screens_;
  std::size_t selectedIndex_ = 0;
  std::shared_ptr<UITabBar> tabBar_;
  std::weak_ptr<UITabBarControllerDelegate> delegate_;
};
