#include "editions/calvio/menu/KemCalvioRootTabBarController.h"

#include <vector>

#include "app/onboarding/ZuUserPropertySheetViewController.h"
#include "editions/common/KemCalvioChatOverviewViewController.h"
#include "editions/calvio/menu/KemCalvioMenuViewController.h"
#include "navigation/KemSettingsViewController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UITabBar.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuAppServices.h"

void KemCalvioRootTabBarController::viewDidLoad() {
  UITabBarController::viewDidLoad();
  setUpTabBarWithSelectedTint(KemColor::appCalvioTabBarItemSelectedColor());
  setTabBarItems();
}

void KemCalvioRootTabBarController::viewWillAppear(bool animated) {
  UITabBarController::viewWillAppear(animated);
  updateChatTabBarItemUnreadCount();
}

void KemCalvioRootTabBarController::setTabBarItems() {
  auto services = ZuAppServices::installed();
  signedInWithAccount_ = services && services->isSignedInWithAccount();
  const bool hasChat =
      signedInWithAccount_ ? ZuVapraSettings::hasCalvioConsultantChat() : ZuVapraSettings::hasCalvioAnonymousChat();

  std::vector<std::shared_ptr<UIViewController>> screens;
  if (signedInWithAccount_) {
    auto consultant = std::make_shared<KemCalvioMenuViewController>();
    consultant->setMenuType(1);
    screens.push_back(consultant);
  }
  screens.push_back(std::make_shared<KemCalvioMenuViewController>());
  if (hasChat) screens.push_back(std::make_shared<KemCalvioChatOverviewViewController>());
  if (!ZuVapraSettings::hasUserPropertySheetInSettingsMenu()) {
    if (auto profile = makeProfileScreen()) screens.push_back(profile);
  }
  screens.push_back(std::make_shared<KemSettingsViewController>());
  setTabScreens(screens);

  chatTabBarItem_ = nullptr;
  const auto& items = tabBar()->items();
  for (std::size_t i = 0; i < screens.size() && i < items.size(); ++i) {
    if (is<KemCalvioChatOverviewViewController>(screens[i])) chatTabBarItem_ = items[i];
  }
  updateChatTabBarItemUnreadCount();
}

std::optional<bool> KemCalvioRootTabBarController::isConsultantMenuAtIndex(std::size_t index) const {
  if (signedInWithAccount_ && index == 0) return true;
  if ((signedInWithAccount_ && index == 1) || (!signedInWithAccount_ && index == 0)) return false;
  return std::nullopt;
}

std::string KemCalvioRootTabBarController::getTabBarItemTitleWithIndexViewController(
    std::size_t index, const std::shared_ptr<UIViewController>& screen) const {
  if (is<KemCalvioMenuViewController>(screen)) {
    const auto consultant = isConsultantMenuAtIndex(index);
    if (!consultant) return "";
    return ZuVapraSettings::localizedString(*consultant ? "KEMWTabBarItemConsultant" : "KEMWTabBarItemMenu");
  }
  if (is<KemCalvioChatOverviewViewController>(screen)) return ZuVapraSettings::getCalvioChatTitle();
  if (is<ZuUserPropertySheetViewController>(screen)) return ZuVapraSettings::localizedString("SideMenuRowProfile");
  if (is<KemSettingsViewController>(screen)) return ZuVapraSettings::localizedString("KEMWTabBarItemSettings");
  return "";
}

std::shared_ptr<UIImage> KemCalvioRootTabBarController::getTabBarItemImageWithIndexViewControllerIsSelected(
    std::size_t index, const std::shared_ptr<UIViewController>& screen, bool isSelected) const {
  if (is<KemCalvioMenuViewController>(screen)) {
    const auto consultant = isConsultantMenuAtIndex(index);
    if (!consultant) return nullptr;
    return *consultant ? image("outline_group_black_24pt", "baseline_group_black_24pt", isSelected)
                       : image("outline_widgets_black_24pt", "baseline_widgets_black_24pt", isSelected);
  }
  if (is<KemCalvioChatOverviewViewController>(screen)) {
    const std::string code = ZuVapraSettings::bundleString("ApplicationCode").value_or("");
    if (code == "VXB" || code == "Vamo") {
      return image("baseline_notifications_none_black_24pt", "baseline_notifications_black_24pt", isSelected);
    }
    return image("baseline_chat_bubble_outline_black_24pt", "baseline_chat_bubble_black_24pt", isSelected);
  }
  if (is<ZuUserPropertySheetViewController>(screen)) {
    return image("outline_person_black_24pt", "baseline_person_black_24pt", isSelected);
  }
  if (is<KemSettingsViewController>(screen)) {
    return image("outline_settings_black_24pt", "baseline_settings_black_24pt", isSelected);
  }
  return nullptr;
}

std::optional<std::string> KemCalvioRootTabBarController::badgeTextWithCount(std::int64_t count) {
  if (count <= 0) return std::nullopt;
  const std::int64_t maximum = ZuVapraSettings::getMaximumBadgeCount();
  return count > maximum ? std::to_string(maximum) + "+" : std::to_string(count);
}

void KemCalvioRootTabBarController::updateChatTabBarItemUnreadCount() {
  if (!chatTabBarItem_) return;
  std::weak_ptr<KemCalvioRootTabBarController> weak =
      std::static_pointer_cast<KemCalvioRootTabBarController>(shared_from_this());
  KemCalvioChatOverviewViewController::getUnreadItemCountWithChatTypeOnDidGetUnreadItemCount(
      0, [weak](std::int32_t count) {
        auto self = weak.lock();
        if (!self || !self->chatTabBarItem_) return;
        self->chatTabBarItem_->badgeValue = badgeTextWithCount(count);
        self->tabBar()->updateItems();
      });
}

void KemCalvioRootTabBarController::tabBarControllerDidSelectViewController(
    UITabBarController&, const std::shared_ptr<UIViewController>& screen) {
  std::string title;
  bool hidden = true;
  if (is<KemCalvioMenuViewController>(screen)) {
    // The menus go without a bar.
  } else if (is<KemCalvioChatOverviewViewController>(screen)) {
    title = ZuVapraSettings::getCalvioChatTitle();
    hidden = false;
  } else if (is<ZuUserPropertySheetViewController>(screen) || is<KemSettingsViewController>(screen)) {
    title = ZuVapraSettings::localizedString(is<KemSettingsViewController>(screen) ? "SideMenuRowSettings"
                                                                                  : "SideMenuRowProfile");
    navigationItem()->setRightBarButtonItems({});
    hidden = false;
  }
  showNavigationBarWithTitle(title, hidden);
}
