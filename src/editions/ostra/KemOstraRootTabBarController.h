#pragma once
// KemOstraRootTabBarController: the matching edition's first screen: the
// status overview of the user's matches, the chat overview of their
// conversations and the account settings, one tab each. The navigation bar
// shows the chosen tab's title and the buttons its screen offers.
//
//   edition->addSceneWithIdentifier("KemOstraRootTabBarController",
//                                   [] { return std::make_shared<KemOstraRootTabBarController>(); });
//
// The tabs are built once, when the view loads. Main loop only.

#include "editions/dashboard/KemEditionTabBarController.h"

class KemOstraRootTabBarController final : public KemEditionTabBarController {
 public:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  std::string getTabBarItemTitleWithIndexViewController(std::size_t index,
                                                        const std::shared_ptr<UIViewController>& screen) const override;
  std::shared_ptr<UIImage> getTabBarItemImageWithIndexViewControllerIsSelected(
      std::size_t index, const std::shared_ptr<UIViewController>& screen, bool isSelected) const override;

  void tabBarControllerDidSelectViewController(UITabBarController& tabBarController,
                                               const std::shared_ptr<UIViewController>& screen) override;

 private:
  // The bar titled for the tab, with its screen's own buttons: inside the
  // tab bar, the navigation bar shows the tab bar's item.
  void showBarOf(const std::shared_ptr<UIViewController>& screen);
};
