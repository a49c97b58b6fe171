/*
 * Turns a chosen dashboard item into a screen. The item's type picks a handler in
 * openDashboardItem; the time, cost and relation handlers fetch a configuration from the shared
 * time-booking lists and push a list around it, while the others go straight to a folder, a
 * document or the user's property sheet.
 */
#include "editions/timebooking/KemQuentaHomeViewController.h"

#include "editions/timebooking/KemTimeBookingMenuViewController.h"
#include "platform/foundation/ZuSystemLog.h"
#include "records/list/ZuFolderDocumentObjectsViewController.h"
#include "settings/ZuVapraSettings.h"

KemQuentaHomeViewController::Items KemQuentaHomeViewController::getDashboardItems() const {
  return KemDashboardMenuViewController::dashboardItems(
      {{kTimeTile, ZuVapraSettings::localizedString("QVXMenuTime"), "menu-icons-_0005_schedule-24px"},
       {kCostTile, ZuVapraSettings::localizedString("QVXMenuCost"), "menu-icons-_0004_euro_symbol-24px"},
       {kBookingOverviewTile, ZuVapraSettings::localizedString("QVXMenuBookingOverview"), "clipboard-list"},
       {kSettingsTile, ZuVapraSettings::localizedString("QVXMenuSettings"), "menu-icons-_0000_settings-24px"}});
}

void KemQuentaHomeViewController::viewDidLoad() {
  ZuSystemLog::write("[KemQuentaHomeViewController] viewDidLoad");
  KemRowTileHomeViewController::viewDidLoad();
}

// Questions and relations have cases here although getDashboardItems offers no tile for them; an
// item of either type handed in from elsewhere still finds its screen.
void KemQuentaHomeViewController::openDashboardItem(const KemDashboardItem& item) {
  switch (item.dashboardItemType) {
    case kTimeTile:
      return showTime();
    case kCostTile:
      return showCost();
    case kQuestionsTile:
      return showFolderWithFolderTypeCode("FAQ");
    case kRelationsTile:
      return showRelations();
    case kSettingsTile:
      return showUserPropertySheet();
    case kBookingOverviewTile:
      return showFolderDocumentWithFolderDocumentId(KemTimeBookingMenuViewController::kBookingOverviewFolderDocumentId);
    default:
      // An unknown type still ends in push, as the lists do, but brings no screen.
      push(nullptr);
  }
}

void KemQuentaHomeViewController::showTime() { showList(getTimeBookingsConfig()); }

void KemQuentaHomeViewController::showCost() { showList(getDeclarationBookingsConfig()); }

void KemQuentaHomeViewController::showRelations() { showList(getRelationsConfig()); }

void KemQuentaHomeViewController::showList(const Config& config) {
  push(std::make_shared<ZuFolderDocumentObjectsViewController>(config));
}
