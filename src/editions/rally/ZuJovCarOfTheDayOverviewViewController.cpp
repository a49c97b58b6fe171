/*
 * Builds the nested lists that lead to the car-of-the-day vote: the active rallies, then the
 * chosen rally's cars in one tab per category. Opening a rally stores its mode in the controller
 * first and then builds the cars list, which reads that stored mode. The vote button shared by the
 * tabs passes the list's rally on to a newly pushed vote screen. The callbacks hold the controller
 * weakly and do nothing once it is gone.
 */
#include "editions/rally/ZuJovCarOfTheDayOverviewViewController.h"

#include <utility>

#include "editions/rally/ZuJovCarOfTheDayViewController.h"
#include "editions/rally/ZuJovCarTableViewCell.h"
#include "editions/rally/ZuJovRallyTableViewCell.h"
#include "editions/rally/ZuJovRankingsViewController.h"
#include "platform/uikit/UINavigationController.h"
#include "records/ZuFolderDocumentObject.h"
#include "settings/ZuVapraSettings.h"

namespace {

using CarsItem = ZuFolderDocumentObjectsTableViewConfigItem;
using VoteButton = ZuFolderDocumentObjectsTableViewBarButtonItem;

}  // namespace

// The controller must already be owned by a shared_ptr, because shared_from_this() throws
// otherwise. That rules out a call from a constructor.
std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> ZuJovCarOfTheDayOverviewViewController::getRalliesConfig() {
  auto rallies = CarsItem::configItem();
  rallies->ruleCode = "AppActiveRallies";
  rallies->tableViewCellType = ZuJovRallyTableViewCell::kCellType;
  rallies->tableViewCellHeight = ZuJovRallyTableViewCell::kRowHeight;
  rallies->hasSearch = false;
  rallies->sortedByDocumentPropertyCode = "RallyName";
  rallies->sortDirection = 0;
  rallies->emptyTableViewText = ZuVapraSettings::localizedString("JovEmptyCarOfTheDay");
  std::weak_ptr<ZuJovCarOfTheDayOverviewViewController> weak =
      std::static_pointer_cast<ZuJovCarOfTheDayOverviewViewController>(shared_from_this());
  rallies->onShouldOpenFolderDocumentObject = [weak](const std::shared_ptr<ZuFolderDocumentObject>& rally,
                                                     CarsItem& item) {
    auto self = weak.lock();
    if (!self || !rally) return false;
    // The mode has to be stored before the next line, since getCarsConfig() takes it from the
    // member and not as an argument. The list is built anew on each opening, so a rally never
    // shows the tabs of the one before.
    self->selectedRallyCarOfDayMode_ = ZuJovRankingsViewController::carOfDayModeOf(*rally);
    item.config = self->getCarsConfig();
    return true;
  };
  // Gives the item a cars list before any rally has been opened, built from the mode held at that
  // time, which is 0 on a new controller.
  rallies->config = getCarsConfig();
  return Config::configWithTitleConfigItems(ZuVapraSettings::localizedString("JovRallies"), {rallies});
}

std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> ZuJovCarOfTheDayOverviewViewController::getCarsConfig() {
  std::weak_ptr<ZuJovCarOfTheDayOverviewViewController> weak =
      std::static_pointer_cast<ZuJovCarOfTheDayOverviewViewController>(shared_from_this());
  // One button for every tab of the rally's cars.
  const std::shared_ptr<VoteButton> vote = VoteButton::barButtonItemWithBarButtonItemNameOnDidSelectBarButtonItem(
      ZuVapraSettings::localizedString("JovCarOfTheDayVote"),
      [weak](VoteButton&, const std::shared_ptr<ZuFolderDocumentObject>& rally) {
        // The rally comes from the button's callback, so the button itself keeps no rally and can
        // serve every tab.
        if (auto self = weak.lock()) self->voteForRally(rally);
      });
  auto items = ZuJovRankingsViewController::categoryItemsWithModeRuleCodePrefixCellTypeCellHeight(
      selectedRallyCarOfDayMode_, "AppRally", ZuJovCarTableViewCell::kCellType, ZuJovCarTableViewCell::kRowHeight);
  for (const auto& item : items) {
    item->emptyTableViewText = ZuVapraSettings::localizedString("JovEmptyRankingCategory");
    item->rightBarButtonItems = CarsItem::BarButtonItems{vote};
  }
  return Config::configWithTitleConfigItems(ZuVapraSettings::localizedString("JovCarOfTheDayTeams"), std::move(items));
}

void ZuJovCarOfTheDayOverviewViewController::voteForRally(const std::shared_ptr<ZuFolderDocumentObject>& rally) {
  auto navigation = navigationController();
  if (!rally || !navigation) return;
  auto screen = std::make_shared<ZuJovCarOfTheDayViewController>();
  // Set before the push, because the vote screen looks up its state by this id as soon as its view
  // loads.
  screen->setRallyId(rally->getDocumentPropertyValueWithPropertyCode("RallyId"));
  navigation->pushViewControllerAnimated(screen, true);
}
