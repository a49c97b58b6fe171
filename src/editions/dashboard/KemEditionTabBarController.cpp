/*
 * Holds what the editions' tab bars have in common: the bar's colours, the filling of its items
 * and the switching of the navigation bar. A subclass first calls setUpTabBarWithSelectedTint,
 * which also makes the controller its own delegate, then passes its screens to setTabScreens. The
 * titles and images come from the subclass's overrides, asked for once per tab and state.
 */
#include "editions/dashboard/KemEditionTabBarController.h"

#include "app/onboarding/ZuUserPropertySheetViewController.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UITabBar.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

std::shared_ptr<UIColor> KemEditionTabBarController::getBadgeBackgroundColor() {
  // Inverting swaps the roles: the indicator's foreground colour then fills the badge.
  return ZuVapraSettings::hasInvertedBadgeColors() ? ZuVapraSettings::getNewItemIndicatorForegroundColor()
                                                   : ZuVapraSettings::getNewItemIndicatorBackgroundColor();
}

std::shared_ptr<UIColor> KemEditionTabBarController::unselectedItemColor() {
  // The platform's light grey reads 2.3:1 on the white bar; this grey reads
  // 4.5:1, as a tab's title must.
  return UIColor::colorFromHex("767676");
}

void KemEditionTabBarController::setUpTabBarWithSelectedTint(std::shared_ptr<UIColor> selectedTint) {
  // shared_from_this needs a shared_ptr that already owns the controller, so this cannot run from
  // a constructor.
  setDelegate(std::dynamic_pointer_cast<KemEditionTabBarController>(shared_from_this()));
  tabBar()->setBarTintColor(KemColor::defaultItemBackgroundColor());
  tabBar()->setTintColor(std::move(selectedTint));
  tabBar()->setTranslucent(false);
  tabBar()->setUnselectedItemTintColor(unselectedItemColor());
  navigationItem()->setHidesBackButton(true);
  navigationItem()->setLeftBarButtonItem(nullptr);
}

// The items are read after setViewControllers, so that they belong to the new screens. The loop
// stops at the shorter list: with three screens and two items, the third screen is passed over.
void KemEditionTabBarController::setTabScreens(const std::vector<std::shared_ptr<UIViewController>>& screens) {
  setViewControllers(screens);
  const auto& items = tabBar()->items();
  for (std::size_t i = 0; i < screens.size() && i < items.size(); ++i) {
    auto& item = *items[i];
    item.title = getTabBarItemTitleWithIndexViewController(i, screens[i]);
    item.image = getTabBarItemImageWithIndexViewControllerIsSelected(i, screens[i], false);
    item.selectedImage = getTabBarItemImageWithIndexViewControllerIsSelected(i, screens[i], true);
    item.badgeColor = getBadgeBackgroundColor();
  }
  // The fields above are written straight into the items, so the bar is told once, after the last
  // of them.
  tabBar()->updateItems();
}

// Outside a navigation controller only the title is set.
void KemEditionTabBarController::showNavigationBarWithTitle(const std::string& title, bool hidden) {
  navigationItem()->setTitle(title);
  if (auto navigation = navigationController()) {
    // Set, unset and set again: the platform lays the bar out afresh only
    // on a change.
    navigation->setNavigationBarHiddenAnimated(hidden, false);
    // With hidden true the calls run true, false, true: at least one is a change whatever the
    // bar's state was, and the last leaves it as asked.
    navigation->setNavigationBarHiddenAnimated(!hidden, false);
    navigation->setNavigationBarHiddenAnimated(hidden, false);
  }
}

std::shared_ptr<UIViewController> KemEditionTabBarController::makeProfileScreen() {
  // A storyboard without the profile gives no tab.
  auto sheet = std::dynamic_pointer_cast<ZuUserPropertySheetViewController>(
      UIStoryboard::instantiateViewControllerOfStoryboardWithNameIdentifier("Main", "SBUserPropertySheet"));
  // The cast gives null both for a missing scene and for one of another class.
  if (!sheet) return nullptr;
  sheet->setHideMenuButton(true);
  sheet->setSaveObjectOnClose(true);
  return sheet;
}

// setTabScreens calls for both states of each tab, so the two names are looked up separately.
std::shared_ptr<UIImage> KemEditionTabBarController::image(const char* unselected, const char* selected,
                                                           bool isSelected) {
  return UIImage::imageNamed(isSelected ? selected : unselected);
}
