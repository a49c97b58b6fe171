/*
 * Sets up a bar of three tabs, a menu, an organisation home and a settings screen, and answers for
 * their titles and images. Loading styles the bar and then builds the screens in a fixed order,
 * and the two index switches rely on that order. The overrides that also receive a screen drop it
 * and forward the index. Selection goes by the screen's class instead, so isMenu has to recognise
 * what makeMenu returns.
 */
#include "editions/dashboard/KemOrganisationRootTabBarController.h"

#include "navigation/KemSettingsViewController.h"
#include "organisations/home/ZuOrganisationHome.h"
#include "platform/uikit/UIImage.h"
#include "settings/ZuVapraSettings.h"

void KemOrganisationRootTabBarController::viewDidLoad() {
  UITabBarController::viewDidLoad();
  // The member holds a function for the tint, not a colour, so the colour is fetched here, when
  // the view loads.
  setUpTabBarWithSelectedTint(member_.selectedTint());
  setTabBarItems();
}

void KemOrganisationRootTabBarController::setTabBarItems() {
  auto home = std::make_shared<ZuOrganisationHome>();
  // The home's viewer keeps its state while another tab is shown.
  home->setIsUsedInTabBar(true);
  // This order fixes the indexes 0, 1 and 2 of both switches below; a moved or added screen needs
  // the same change in each.
  setTabScreens({makeMenu(), home, std::make_shared<KemSettingsViewController>()});
}

std::string KemOrganisationRootTabBarController::getTabBarItemTitleWithIndex(std::int64_t index) const {
  switch (index) {
    case 0:
      return ZuVapraSettings::localizedString("KEMWTabBarItemMenu");
    case 1:
      return ZuVapraSettings::localizedString(member_.homeTitleKey);
    case 2:
      return ZuVapraSettings::localizedString(member_.settingsTabKey);
    default:
      return "";
  }
}

std::shared_ptr<UIImage> KemOrganisationRootTabBarController::getTabBarItemImageWithIndexIsSelected(
    std::int64_t index, bool isSelected) const {
  switch (index) {
    case 0:
      return image("outline_widgets_black_24pt", "baseline_widgets_black_24pt", isSelected);
    case 1:
      // The home has one image for both states, so isSelected has no effect on this tab.
      return UIImage::imageNamed(member_.homeImageName);
    case 2:
      return image("outline_settings_black_24pt", "baseline_settings_black_24pt", isSelected);
    default:
      return nullptr;
  }
}

std::string KemOrganisationRootTabBarController::getTabBarItemTitleWithIndexViewController(
    std::size_t index, const std::shared_ptr<UIViewController>&) const {
  return getTabBarItemTitleWithIndex(static_cast<std::int64_t>(index));
}

std::shared_ptr<UIImage> KemOrganisationRootTabBarController::getTabBarItemImageWithIndexViewControllerIsSelected(
    std::size_t index, const std::shared_ptr<UIViewController>&, bool isSelected) const {
  return getTabBarItemImageWithIndexIsSelected(static_cast<std::int64_t>(index), isSelected);
}

void KemOrganisationRootTabBarController::tabBarControllerDidSelectViewController(
    UITabBarController&, const std::shared_ptr<UIViewController>& screen) {
  if (isMenu(screen)) return showNavigationBarWithTitle("", true);
  if (is<ZuOrganisationHome>(screen)) {
    return showNavigationBarWithTitle(ZuVapraSettings::localizedString(member_.homeTitleKey), false);
  }
  // The bar's title has its own key, so it can differ from the tab's title, which comes from
  // settingsTabKey.
  if (is<KemSettingsViewController>(screen)) {
    return showNavigationBarWithTitle(ZuVapraSettings::localizedString(member_.settingsTitleKey), false);
  }
  // A screen of none of the three classes is treated like the menu: empty title, bar hidden.
  showNavigationBarWithTitle("", true);
}
