#include "editions/timebooking/KemQuentaHomeViewController.h"

#include "editions/timebooking/KemTimeBookingMenuViewController.h"
#include "platform/foundation/ZuSystemLog.h"
#include "records/list/ZuFolderDocumentObjectsViewController.h"
#include "settings/ZuVapraSettings.h"

KemQuentaHomeViewController::Items KemQuentaHomeViewController::getDashboardItems() const {
  return KemDashboardMenuViewController::dashboardItems(
      {{0, ZuVapraSettings::localizedString("QVXMenuTime"), "menu-icons-_0005_schedule-24px"},
       {1, ZuVapraSettings::localizedString("QVXMenuCost"), "menu-icons-_0004_euro_symbol-24px"},
       {6, ZuVapraSettings::localizedString("QVXMenuBookingOverview"), "clipboard-list"},
       {5, ZuVapraSettings::localizedString("QVXMenuSettings"), "menu-icons-_0000_settings-24px"}});
}

void KemQuentaHomeViewController::viewDidLoad() {
  ZuSystemLog::write("[KemQuentaHomeViewController] viewDidLoad");
  KemRowTileHomeViewController::viewDidLoad();
}

void KemQuentaHomeViewController::openDashboardItem(const KemDashboardItem& item) {
  switch (item.dashboardItemType) {
    case 0:
      return showTime();
    case 1:
      return showCost();
    case 3:
      return showFolderWithFolderTypeCode("FAQ");
    case 4:
      return showRelations();
    case 5:
      return showUserPropertySheet();
    case 6:
      return showFolderDocumentWithFolderDocumentId(KemTimeBookingMenuViewController::kBookingOverviewFolderDocumentId);
    default:
      push(nullptr);
  }
}

void KemQuentaHomeViewController::showTime() { showList(getTimeBookingsConfig()); }

void KemQuentaHomeViewController::showCost() { showList(getDeclarationBookingsConfig()); }

void KemQuentaHomeViewController::showRelations() { showList(getRelationsConfig()); }

void KemQuentaHomeViewController::showList(const Config& config) {
  push(std::make_shared<ZuFolderDocumentObjectsViewController>(config));
}
