#include "editions/inspections/KemInspectionMenuViewController.h"

#include "documents/lists/ZuDocumentHistoricTableViewController.h"
#include "documents/lists/ZuOutbox.h"
#include "editions/inspections/KemWelmarDashboardItemView.h"
#include "files/screens/ZuSharingViewController.h"
#include "settings/ZuVapraSettings.h"

KemDashboardMenuViewController::Items KemInspectionMenuViewController::getDashboardItems() const {
  auto title = [](const char* key) { return ZuVapraSettings::localizedString(key); };
  return dashboardItems({{0, title("SideMenuRowInspections"), "baseline_content_paste_black_24pt", true},
                         {1, title("SideMenuRowMaintenance"), "baseline_pending_actions_black_24pt", true},
                         {2, title("SideMenuRowFiles"), "baseline_folder_black_24pt"},
                         {3, title("SideMenuRowOutbox"), "ic_move_216pixels", true},
                         {4, title("SideMenuRowHistory"), "baseline_history_black_24pt"}});
}

std::shared_ptr<KemDashboardItemView> KemInspectionMenuViewController::makeDashboardItemView(
    const std::shared_ptr<KemDashboardItem>& item, KemDashboardTileView::OnSelected onSelected) const {
  return KemWelmarDashboardItemView::initWithFrameDashboardItemOnSelected(CGRect{}, item, std::move(onSelected));
}

void KemInspectionMenuViewController::openDashboardItem(const KemDashboardItem& item) {
  switch (item.dashboardItemType) {
    case 0:
      return push(makeInspections());
    case 1:
      return push(makeMaintenance());
    case 2:
      return push(std::make_shared<ZuSharingViewController>());
    case 3:
      return push(std::make_shared<ZuOutbox>());
    case 4:
      return push(std::make_shared<ZuDocumentHistoricTableViewController>());
    default:
      return push(nullptr);
  }
}
