#pragma once
// KemDashboardRootTabBarController: the first screen of the editions that
// open on three tabs: the edition's dashboard menu, then the user's profile
// (or, in an edition with a chat overview, that overview), then the
// settings, whatever the logon state. An edition names its menu, and its
// chat overview when it has one.
//
//   class KemSolvikRootTabBarController : public KemDashboardRootTabBarController {
//     std::shared_ptr<UIViewController> makeMenu() const override { ... }
//     bool isMenu(const std::shared_ptr<UIViewController>& screen) const override { ... }
//   };
//
// The tabs are built once, when the view loads; no tab shows a badge. Main
// loop only.

#include "editions/dashboard/KemEditionTabBarController.h"

class KemDashboardRootTabBarController : public KemEditionTabBarController {
 public:
  void viewDidLoad() override;

  void setTabBarItems();
  // A new menu in place of the shown one, which no longer fits its user (a
  // form changed the user type its tiles were built for); nothing while
  // another tab shows.
  void renewMenu();
  // By the screen's class alone.
  std::string getTabBarItemTitleWithIndexViewController(std::size_t index,
                                                        const std::shared_ptr<UIViewController>& screen) const override;
  std::shared_ptr<UIImage> getTabBarItemImageWithIndexViewControllerIsSelected(
      std::size_t index, const std::shared_ptr<UIViewController>& screen, bool isSelected) const override;

  void tabBarControllerDidSelectViewController(UITabBarController& tabBarController,
                                               const std::shared_ptr<UIViewController>& screen) override;

 protected:
  // The edition's menu, new, and whether a screen is one.
  virtual std::shared_ptr<UIViewController> makeMenu() const = 0;
  virtual bool isMenu(const std::shared_ptr<UIViewController>& screen) const = 0;
  // The chat overview that takes the profile's place; none here.
  virtual std::shared_ptr<UIViewController> makeChatOverview() const { return nullptr; }
  virtual bool isChatOverview(const std::shared_ptr<UIViewController>&) const { return false; }
};
