/*
 * Builds three tab screens and keeps the navigation bar in step with the chosen one. Titles and
 * icons are found by a screen's type, so the order in viewDidLoad can change without touching
 * them. Both an appearance and a tab choice end in showBarOf, which puts the tab's title and its
 * screen's buttons on this controller's own bar.
 */
#include "editions/ostra/KemOstraRootTabBarController.h"

#include "app/ZuStatusBarStyle.h"
#include "editions/ostra/ZuOstraChatOverview.h"
#include "editions/ostra/ZuOstraStatusOverview.h"
#include "navigation/KemSettingsViewController.h"
#include "platform/uikit/UINavigationItem.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

void KemOstraRootTabBarController::viewDidLoad() {
  UITabBarController::viewDidLoad();
  setUpTabBarWithSelectedTint(KemColor::appBackgroundColor());
  setTabScreens({std::make_shared<ZuOstraStatusOverview>(), std::make_shared<ZuOstraChatOverview>(),
                 std::make_shared<KemSettingsViewController>()});
}

void KemOstraRootTabBarController::viewWillAppear(bool animated) {
  UITabBarController::viewWillAppear(animated);
  // The sign-in before took the dark clock; the bar's colour is back.
  ZuStatusBarStyle::overBars();
  // No tab need have been tapped when the screen first appears, so the bar is filled here for the
  // selected one.
  showBarOf(selectedViewController());
}

std::string KemOstraRootTabBarController::getTabBarItemTitleWithIndexViewController(
    std::size_t, const std::shared_ptr<UIViewController>& screen) const {
  // The index is ignored; a new kind of screen needs a branch here and in the image lookup, or it
  // gets an empty title and no image.
  if (is<ZuOstraStatusOverview>(screen)) return ZuVapraSettings::localizedString("OqvTabBarItemStatus");
  if (is<ZuOstraChatOverview>(screen)) return ZuVapraSettings::localizedString("OqvTabBarItemChats");
  if (is<KemSettingsViewController>(screen)) return ZuVapraSettings::localizedString("KEMWTabBarItemSettings");
  return "";
}

std::shared_ptr<UIImage> KemOstraRootTabBarController::getTabBarItemImageWithIndexViewControllerIsSelected(
    std::size_t, const std::shared_ptr<UIViewController>& screen, bool isSelected) const {
  if (is<ZuOstraStatusOverview>(screen)) {
    return image("outline_widgets_black_24pt", "baseline_widgets_black_24pt", isSelected);
  }
  if (is<ZuOstraChatOverview>(screen)) {
    return image("baseline_chat_bubble_outline_black_24pt", "baseline_chat_bubble_black_24pt", isSelected);
  }
  if (is<KemSettingsViewController>(screen)) {
    return image("outline_settings_black_24pt", "baseline_settings_black_24pt", isSelected);
  }
  return nullptr;
}

void KemOstraRootTabBarController::tabBarControllerDidSelectViewController(
    UITabBarController&, const std::shared_ptr<UIViewController>& screen) {
  showBarOf(screen);
}

void KemOstraRootTabBarController::showBarOf(const std::shared_ptr<UIViewController>& screen) {
  if (!screen) return;
  // The list is replaced whole, so a screen without buttons, such as the chats, clears those of
  // the tab before.
  navigationItem()->setRightBarButtonItems(screen->navigationItem()->rightBarButtonItems());
  showNavigationBarWithTitle(getTabBarItemTitleWithIndexViewController(selectedIndex(), screen), false);
}
