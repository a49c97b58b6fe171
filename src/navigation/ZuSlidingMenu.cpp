/*
 * Builds the sliding container's screens from storyboard identifiers and chooses which one starts
 * on top. makeScreensFromStoryboard asks firstTopViewControllerStoryboardId for the choice, leaves
 * everything to the base class when the answer is empty, and otherwise creates the top screen,
 * then the drawers, and last links the top screen to the menu. The view hooks run the base class
 * first and then adjust the bar area.
 */
#include "navigation/ZuSlidingMenu.h"

#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "navigation/ZuSideMenu.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIStoryboard.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

std::string ZuSlidingMenu::firstTopViewControllerStoryboardId() const {
  if (topViewControllerStoryboardId().empty()) return "";
  // Tested before the project and code rules, so it wins over both. One finished flag is not
  // enough: onboarded but not toured still gives the organisation screen.
  if (ZuVapraSettings::bundleBool("OnboardingEnabled") &&
      !(ZuStatic::hasFinishedOnboarding() && ZuStatic::hasFinishedTour())) {
    return organisationStoryboardId_;
  }
  if (ZuVapraSettings::bundleBool("UseProjectFolder") && ZuVariables::getSelectedOrganisation()) {
    return "ZuOrganisationProject";
  }
  auto code = ZuVapraSettings::getOrganisationCode();
  // Only a code that is present and empty picks the configured screen. A missing code and one such
  // as "DEMO" both give the organisation screen.
  return code && code->empty() ? topViewControllerStoryboardId() : organisationStoryboardId_;
}

void ZuSlidingMenu::makeScreensFromStoryboard() {
  const std::string first = firstTopViewControllerStoryboardId();
  if (first.empty()) return UISlidingViewController::makeScreensFromStoryboard();
  setTopViewController(storyboard()->instantiateViewControllerWithIdentifier(first));
  for (const auto& [identifier, drawer] : {std::pair{underLeftViewControllerStoryboardId(), true},
                                           std::pair{underRightViewControllerStoryboardId(), false}}) {
    if (identifier.empty()) continue;
    auto screen = storyboard()->instantiateViewControllerWithIdentifier(identifier);
    if (drawer) {
      setUnderLeftViewController(screen);
    } else {
      setUnderRightViewController(screen);
    }
  }
  // The first screen leads to the menu as the ones the menu opens do.
  auto menu = std::dynamic_pointer_cast<ZuSideMenu>(underLeftViewController());
  // Needs both screens set above. A left drawer of another type, or a top screen without a
  // navigation stack, simply gets no menu button.
  if (auto navigation = std::dynamic_pointer_cast<UINavigationController>(topViewController()); menu && navigation) {
    menu->giveMenuButton(*navigation);
  }
}

void ZuSlidingMenu::viewDidLoad() {
  UISlidingViewController::viewDidLoad();
  // Behind the screens, only where the status bar lies: the top screen's
  // bar covers it, the side menu leaves it above its rows.
  auto strip = std::make_shared<UIView>(CGRect{0, 0, view()->bounds().width(), UINavigationController::kStatusBarHeight});
  strip->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  strip->setBackgroundColor(KemColor::appBackgroundColor());
  // Index 0 puts the strip beneath the subviews already there, so it cannot cover a screen.
  view()->insertSubviewAtIndex(strip, 0);
}

void ZuSlidingMenu::viewWillAppear(bool animated) {
  UISlidingViewController::viewWillAppear(animated);
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true);
}
