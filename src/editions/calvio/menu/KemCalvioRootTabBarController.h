#pragma once
// KemCalvioRootTabBarController: the Calvio edition's first screen, inside
// the navigation controller of its storyboard: the consultant menu (signed
// in with an account only), the client menu, the chat overview with its
// unread badge (as "ChatSettings" of "CalvioSettings" allow), the profile
// (unless the settings hold it) and the settings. It titles the navigation
// bar for the chosen tab and hides the bar on the menus.
//
//   main->addSceneWithIdentifier("KemCalvioRootTabBarController",
//                                [] { return std::make_shared<KemCalvioRootTabBarController>(); });
//
// The tabs are built once, from the logon state when the view loads. Main
// loop only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "editions/dashboard/KemEditionTabBarController.h"
#include "platform/uikit/UITabBarItem.h"

class KemCalvioRootTabBarController : public KemEditionTabBarController {
 public:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void setTabBarItems();
  // The tab's title and image by the screen's class and, for the menus, its
  // position; "" and none for a screen of no tab.
  std::string getTabBarItemTitleWithIndexViewController(std::size_t index,
                                                        const std::shared_ptr<UIViewController>& screen) const override;
  std::shared_ptr<UIImage> getTabBarItemImageWithIndexViewControllerIsSelected(
      std::size_t index, const std::shared_ptr<UIViewController>& screen, bool isSelected) const override;
  // Asks the client reactions' unread count for the chat tab's badge.
  void updateChatTabBarItemUnreadCount();
  // "N", or the maximum and "+" above it; empty for 0 or less.
  static std::optional<std::string> badgeTextWithCount(std::int64_t count);

  void tabBarControllerDidSelectViewController(UITabBarController& tabBarController,
                                               const std::shared_ptr<UIViewController>& screen) override;

  const std::shared_ptr<UITabBarItem>& chatTabBarItem() const { return chatTabBarItem_; }

 private:
  // Whether the menu at that index is the consultant menu; none when the
  // index holds no menu of its own.
  std::optional<bool> isConsultantMenuAtIndex(std::size_t index) const;

  std::shared_ptr<UITabBarItem> chatTabBarItem_;
  bool signedInWithAccount_ = false;
};
