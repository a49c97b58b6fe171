/*
 * Describes the five dashboard tiles and turns a tapped item's type into a new screen, pushed on
 * the navigation controller. Files, outbox and history are built here, while the inspection and
 * maintenance screens come from the subclass. The Tile value ties both halves together: a new tile
 * needs an entry in the list and a case in the switch.
 */
#include "editions/inspections/KemInspectionMenuViewController.h"

#include "documents/lists/ZuDocumentHistoricTableViewController.h"
#include "documents/lists/ZuOutbox.h"
#include "editions/inspections/KemWelmarDashboardItemView.h"
#include "files/screens/ZuSharingViewController.h"
#include "settings/ZuVapraSettings.h"

KemDashboardMenuViewController::Items KemInspectionMenuViewController::getDashboardItems() const {
  auto title = [](const char* key) { return ZuVapraSettings::localizedString(key); };
  // The trailing true turns on the item's unread indicator; files and history go without.
  return dashboardItems(
      {{kInspectionsTile, title("SideMenuRowInspections"), "baseline_content_paste_black_24pt", true},
       {kMaintenanceTile, title("SideMenuRowMaintenance"), "baseline_pending_actions_black_24pt", true},
       {kFilesTile, title("SideMenuRowFiles"), "baseline_folder_black_24pt"},
       {kOutboxTile, title("SideMenuRowOutbox"), "ic_move_216pixels", true},
       {kHistoryTile, title("SideMenuRowHistory"), "baseline_history_black_24pt"}});
}

std::shared_ptr<KemDashboardItemView> KemInspectionMenuViewController::makeDashboardItemView(
    const std::shared_ptr<KemDashboardItem>& item, KemDashboardTileView::OnSelected onSelected) const {
  return KemWelmarDashboardItemView::initWithFrameDashboardItemOnSelected(CGRect{}, item, std::move(onSelected));
}

void KemInspectionMenuViewController::openDashboardItem(const KemDashboardItem& item) {
  switch (item.dashboardItemType) {
    case kInspectionsTile:
      return push(makeInspections());
    case kMaintenanceTile:
      return push(makeMaintenance());
    case kFilesTile:
      return push(std::make_shared<ZuSharingViewController>());
    case kOutboxTile:
      return push(std::make_shared<ZuOutbox>());
    case kHistoryTile:
      return push(std::make_shared<ZuDocumentHistoricTableViewController>());
    // An unknown type still goes through push, with null, so that nothing opens and the menu is
    // ready for the next tap.
    default:
      return push(nullptr);
  }
}
