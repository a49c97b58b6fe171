#pragma once
// UITabBarControllerDelegate: what a tab bar controller asks and tells when a
// person taps a tab. Both operations are optional.

#include <memory>

class UITabBarController;
class UIViewController;

class UITabBarControllerDelegate {
 public:
  virtual ~UITabBarControllerDelegate() = default;
  // Before the tapped tab's screen is selected; NO keeps the current tab.
  virtual bool tabBarControllerShouldSelectViewController(UITabBarController& /*tabBarController*/,
                                                          const std::shared_ptr<UIViewController>& /*screen*/) {
    return true;
  }
  // After a tap selected the screen.
  virtual void tabBarControllerDidSelectViewController(UITabBarController& /*tabBarController*/,
                                                       const std::shared_ptr<UIViewController>& /*screen*/) {}
};
