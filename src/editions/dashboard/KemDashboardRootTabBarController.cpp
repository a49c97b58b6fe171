/*
 * Builds the tabs from the edition's menu, a second screen and the settings, and hands them to
 * setTabScreens of the base class. That call comes back here for the title and the two images of
 * each tab. When a tab is selected, the navigation bar is set for its screen. Screens are told
 * apart by class throughout, never by position.
 */
#include "editions/dashboard/KemDashboardRootTabBarController.h"

#include <vector>

#include "app/onboarding/ZuUserPropertySheetViewController.h"
#include "navigation/KemSettingsViewController.h"
#include "platform/uikit/UINavigationItem.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

void KemDashboardRootTabBarController::viewDidLoad() {
  UITabBarController::viewDidLoad();
  setUpTabBarWithSelectedTint(KemColor::appBackgroundColor());
  setTabBarItems();
}

// The profile is made only when there is no chat overview. When neither can be made, the bar has
// two tabs and the settings stand at index 1 instead of 2, so an index does not say which screen a
// tab holds.
void KemDashboardRootTabBarController::setTabBarItems() {
  std::vector<std::shared_ptr<UIViewController>> screens{makeMenu()};
  auto second = makeChatOverview();
  if (!second) second = makeProfileScreen();
  if (second) screens.push_back(second);
  screens.push_back(std::make_shared<KemSettingsViewController>());
  setTabScreens(screens);
}

void KemDashboardRootTabBarController::renewMenu() {
  auto screens = viewControllers();
  // The empty check comes first because front() needs an element.
  if (screens.empty() || selectedIndex() != 0 || !isMenu(screens.front())) return;
  screens.front() = makeMenu();
  // The other screens go back in as the same objects; only index 0 is new.
  setTabScreens(screens);
}

std::string KemDashboardRootTabBarController::getTabBarItemTitleWithIndexViewController(
    std::size_t, const std::shared_ptr<UIViewController>& screen) const {
  if (isMenu(screen)) return ZuVapraSettings::localizedString("KEMWTabBarItemMenu");
  if (isChatOverview(screen)) return ZuVapraSettings::localizedString("SideMenuRowChat");
  if (is<ZuUserPropertySheetViewController>(screen)) return ZuVapraSettings::localizedString("SideMenuRowProfile");
  if (is<KemSettingsViewController>(screen)) return ZuVapraSettings::localizedString("KEMWTabBarItemSettings");
  return "";
}

std::shared_ptr<UIImage> KemDashboardRootTabBarController::getTabBarItemImageWithIndexViewControllerIsSelected(
    std::size_t, const std::shared_ptr<UIViewController>& screen, bool isSelected) const {
  if (isMenu(screen)) return image("outline_widgets_black_24pt", "baseline_widgets_black_24pt", isSelected);
  // The profile and the chat overview share the person image, as either may be the second tab.
  if (isChatOverview(screen) || is<ZuUserPropertySheetViewController>(screen)) {
    return image("outline_person_black_24pt", "baseline_person_black_24pt", isSelected);
  }
  if (is<KemSettingsViewController>(screen)) {
    return image("outline_settings_black_24pt", "baseline_settings_black_24pt", isSelected);
  }
  return nullptr;
}

void KemDashboardRootTabBarController::tabBarControllerDidSelectViewController(
    UITabBarController&, const std::shared_ptr<UIViewController>& screen) {
  if (isMenu(screen)) return showNavigationBarWithTitle("", true);
  if (isChatOverview(screen)) {
    // The overview's create button stays on the bar.
    return showNavigationBarWithTitle(ZuVapraSettings::localizedString("SideMenuRowChat"), false);
  }
  const bool profile = is<ZuUserPropertySheetViewController>(screen);
  // A screen of an unknown class is treated like the menu: no title and a hidden bar.
  if (!profile && !is<KemSettingsViewController>(screen)) return showNavigationBarWithTitle("", true);
  // The tabs share this controller's navigation item, so right buttons set for another screen
  // would stay on the bar here.
  navigationItem()->setRightBarButtonItems({});
  showNavigationBarWithTitle(ZuVapraSettings::localizedString(profile ? "SideMenuRowProfile" : "SideMenuRowSettings"),
                             false);
}
