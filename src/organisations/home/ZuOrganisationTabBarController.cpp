/*
 * Fills an organisation's tab bar from the storyboard and keeps its title, badges and rotation up
 * to date. Loading runs setActiveViewControllers, which registers the bar with the active
 * ZuLokari, creates a page for each kind of content the organisation has, applies a pending tab
 * index and titles the bar. Later selections come back through the delegate method and retitle it.
 * Badge positions are worked out from the organisation's flags, so they depend on the order in
 * which the pages are installed.
 */
#include "organisations/home/ZuOrganisationTabBarController.h"

#include <string>
#include <vector>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "organisations/home/ZuOrganisationHome.h"
#include "organisations/model/ZuOrganisation.h"
#include "platform/foundation/ZuException.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/uikit/UIInterfaceOrientation.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UITabBarItem.h"
#include "settings/ZuVapraSettings.h"

void ZuOrganisationTabBarController::viewDidLoad() {
  setActiveViewControllers();
  UITabBarController::viewDidLoad();
}

void ZuOrganisationTabBarController::setActiveViewControllers() {
  auto organisation = ZuVariables::getSelectedOrganisation();
  // The standard pages hide the navigation bar and the custom ones show it.
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(!useCustomOrganisationViews_);
  if (auto lokari = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr) {
    // shared_from_this needs the controller to be owned by a shared_ptr already, so it cannot be
    // built on the stack.
    auto self = shared_from_this();
    if (useCustomOrganisationViews_) {
      lokari->setCustomTabBarController(self);
    } else {
      lokari->setTabBarController(self);
    }
  }
  // Row order is tab order, and the badge methods count on it: a kind moved here has to move in
  // their sums too. Without a selected organisation each row is off and the bar gets no tabs.
  const struct {
    const char* scene;
    const char* customScene;
    bool installed;
  } pages[] = {
      {"ZuOrganisationHome", "ZuCustomOrganisationHome", organisation && organisation->organisationHasOrganisation},
      {"ZuOrganisationNews", "ZuCustomOrganisationNews", organisation && organisation->organisationHasNews},
      {"ZuOrganisationFiles", "ZuCustomOrganisationFiles", organisation && organisation->organisationHasShared},
      {"ZuOrganisationAds", "ZuCustomOrganisationAds", organisation && organisation->organisationHasAds},
  };
  auto main = UIStoryboard::storyboardWithName("Main");
  std::vector<std::shared_ptr<UIViewController>> installed;
  for (const auto& page : pages) {
    if (!page.installed || !main) continue;
    // Declared outside the try, so that a scene that throws leaves it null and is skipped just
    // like a scene that gives no page.
    std::shared_ptr<UIViewController> screen;
    try {
      screen = main->instantiateViewControllerWithIdentifier(useCustomOrganisationViews_ ? page.customScene : page.scene);
    } catch (const ZuException&) {
      // A build without the page leaves its tab out.
    }
    if (!screen) continue;
    // Switching tabs keeps the home page's document.
    if (auto home = std::dynamic_pointer_cast<ZuOrganisationHome>(screen)) home->setIsUsedInTabBar(true);
    installed.push_back(screen);
  }
  setViewControllers(installed);
  // The cast back to this class is what lets the pointer convert to the delegate interface,
  // through which tab selections are reported.
  setDelegate(std::static_pointer_cast<ZuOrganisationTabBarController>(shared_from_this()));
  const std::int32_t pending = ZuVariables::getOrganisationTabIndexToOpen();
  // The test for above 0 comes before the cast, since -1 as a size_t would be huge. With two tabs,
  // a pending 1 is selected and cleared to 0, while 3 is left stored.
  if (pending > 0 && static_cast<std::size_t>(pending) < installed.size()) {
    setSelectedIndex(static_cast<std::size_t>(pending));
    ZuVariables::setOrganisationTabIndexToOpen(0);
  }
  // Done last, so that the title follows the pending tab if one was selected.
  showTitleOfPage(selectedViewController());
}

void ZuOrganisationTabBarController::tabBarControllerDidSelectViewController(
    UITabBarController&, const std::shared_ptr<UIViewController>& screen) {
  showTitleOfPage(screen);
}

void ZuOrganisationTabBarController::showTitleOfPage(const std::shared_ptr<UIViewController>& page) {
  // Pages title the bar only as they load, which left the last loaded title on every tab.
  if (page && page->title()) navigationItem()->setTitle(*page->title());
}

// News comes right after the home page: index 1 when the organisation has a home page, else 0.
void ZuOrganisationTabBarController::setNewsBadgeCount(std::int32_t count) {
  auto organisation = ZuVariables::getSelectedOrganisation();
  setBadgeCountOfTab(organisation && organisation->organisationHasOrganisation ? 1 : 0, count);
}

void ZuOrganisationTabBarController::setAdsBadgeCount(std::int32_t count) {
  auto organisation = ZuVariables::getSelectedOrganisation();
  std::size_t index = 0;
  if (organisation) {
    // Ads is the last tab, so its index is the number of kinds ahead of it: home and news without
    // shared files give 1 + 1 + 0 = 2.
    index = (organisation->organisationHasOrganisation ? 1 : 0) + (organisation->organisationHasNews ? 1 : 0) +
            (organisation->organisationHasShared ? 1 : 0);
  }
  setBadgeCountOfTab(index, count);
}

void ZuOrganisationTabBarController::setBadgeCountOfTab(std::size_t index, std::int32_t count) {
  const auto& items = tabBar()->items();
  // An index beyond the tabs is ignored, which covers a bar that has no tabs yet.
  if (index >= items.size()) return;
  // A count of 3 shows "3"; 0 or a negative count takes the badge away.
  items[index]->badgeValue = count > 0 ? std::optional<std::string>(std::to_string(count)) : std::nullopt;
  tabBar()->updateItems();
}

bool ZuOrganisationTabBarController::shouldAutorotate() const { return ZuVapraSettings::shouldAutorotate(); }

std::uint32_t ZuOrganisationTabBarController::supportedInterfaceOrientations() const {
  ZuSystemLog::write("[ZuOrganisationTabBarController] supportedInterfaceOrientations");
  return ZuVapraSettings::shouldAutorotate() ? UIInterfaceOrientationMaskAll : UIInterfaceOrientationMaskPortrait;
}
