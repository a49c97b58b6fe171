/*
 * Sets up the main tab bar with its five screens and keeps the surrounding navigation bar in step
 * with it. The colours and screens are set once in viewDidLoad(), while the navigation bar is
 * adjusted again at each appearance, as screens pushed on top may have changed it.
 */
#include "editions/workforce/screens/KemLumoTabBarController.h"

#include <array>

#include "editions/workforce/KemLumoLibraryManager.h"
#include "editions/workforce/screens/KemLumoChatOverviewViewController.h"
#include "editions/workforce/screens/KemLumoGeneralScheduleViewController.h"
#include "editions/workforce/screens/KemLumoMenuViewController.h"
#include "editions/workforce/screens/KemLumoMyScheduleViewController.h"
#include "editions/workforce/screens/KemLumoTimeRegistrationViewController.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "settings/ZuVapraSettings.h"

void KemLumoTabBarController::viewDidLoad() {
  UITabBarController::viewDidLoad();
  libraryManager_ = KemLumoLibraryManager::sharedManager();
  setupView();
  loadViewControllers();
}

void KemLumoTabBarController::setupView() {
  tabBar()->setBarTintColor(UIColor::colorFromHex("000000"));
  tabBar()->setTintColor(UIColor::whiteColor());
}

void KemLumoTabBarController::loadViewControllers() {
  std::vector<std::shared_ptr<UIViewController>> screens = {
      std::make_shared<KemLumoMyScheduleViewController>(), std::make_shared<KemLumoGeneralScheduleViewController>(),
      std::make_shared<KemLumoTimeRegistrationViewController>(), std::make_shared<KemLumoChatOverviewViewController>(),
      std::make_shared<KemLumoMenuViewController>()};
  // Keys and screens are matched by position: index 2 gives the time registration screen its
  // title. The loop runs to screens.size(), so a new screen needs its key at the same index and a
  // larger array, or the read goes past the end.
  const std::array<const char*, 5> titleKeys = {"LumoTitleNavigationMySchedule", "LumoTitleNavigationGeneralSchedule",
                                                "LumoTitleNavigationTimeRegistration",
                                                "LumoTitleNavigationChatOverview", "LumoTitleNavigationMenu"};
  for (std::size_t i = 0; i < screens.size(); ++i) screens[i]->setTitle(ZuVapraSettings::localizedString(titleKeys[i]));
  setViewControllers(screens);
  // The bar's items come from the controllers, so this has to follow setViewControllers(); front()
  // on an empty list would be undefined. Just the first tab gets its image here, and updateItems()
  // is called after the change.
  tabBar()->items().front()->image = UIImage::imageNamed("IconTabBarHome");
  tabBar()->updateItems();
}

void KemLumoTabBarController::viewWillAppear(bool animated) {
  UITabBarController::viewWillAppear(animated);
  auto navigation = navigationController();
  // Without a navigation controller there is no bar to adjust, and the rest is skipped.
  if (!navigation) return;
  navigation->setNavigationBarHiddenAnimated(false, false);
  // Hiding the back button keeps the bar from offering a way back to whatever lies under the tabs
  // in the stack.
  navigationItem()->setHidesBackButton(true);
  if (auto top = navigation->navigationBar()->topItem()) {
    top->setTitle(ZuVapraSettings::localizedString("LumoDefaultNavigationBarTitle"));
  }
}
