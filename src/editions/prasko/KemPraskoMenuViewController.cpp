#include "editions/prasko/KemPraskoMenuViewController.h"

#include "records/list/ZuFolderDocumentObjectsTableViewConfig.h"
#include "records/list/ZuFolderDocumentObjectsViewController.h"
#include "settings/ZuVapraSettings.h"

namespace {

// A tile's list: its title key, server rule, text of an empty list, row type and row height.
struct PraskoList {
  const char* titleKey;
  const char* ruleCode;
  const char* emptyKey;
  std::int64_t cellType;
  double cellHeight;  // 0: the rows take the height of their content
};

constexpr PraskoList kLists[] = {
    {"QXVTimeline", "QueryTimelineItems", "QXVTimelineEmpty", 20, 0},
    {"QXVConnections", "QueryRelations", "QXVConnectionsEmpty", 21, 80},
    {"QXVCrossedMatches", "QueryCrossedMatches", "QXVCrossedMatchesEmpty", 22, 80},
};

}  // namespace

KemDashboardMenuViewController::Items KemPraskoMenuViewController::getDashboardItems() const {
  auto title = [](const char* key) { return ZuVapraSettings::localizedString(key); };
  return dashboardItems({{0, title(kLists[0].titleKey), "baseline_widgets_black_24pt"},
                         {1, title(kLists[1].titleKey), "baseline_corporate_fare_black_24pt"},
                         {2, title(kLists[2].titleKey), "baseline_history_black_24pt"}});
}

std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> KemPraskoMenuViewController::listConfigWithDashboardItemType(
    std::int64_t type) {
  if (type < 0 || type >= static_cast<std::int64_t>(std::size(kLists))) return nullptr;
  const PraskoList& list = kLists[type];
  auto item = ZuFolderDocumentObjectsTableViewConfigItem::configItem();
  item->configItemDisplayName = ZuVapraSettings::localizedString(list.titleKey);
  item->ruleCode = list.ruleCode;
  item->emptyTableViewText = ZuVapraSettings::localizedString(list.emptyKey);
  item->tableViewCellType = list.cellType;
  item->tableViewCellHeight = list.cellHeight;
  item->hasSearch = false;
  // The rows only show their record: a tap opens nothing.
  item->onShouldOpenFolderDocumentObject = [](const auto&, auto&) { return false; };
  return ZuFolderDocumentObjectsTableViewConfig::configWithTitleConfigItems(
      ZuVapraSettings::localizedString(list.titleKey), {item});
}

void KemPraskoMenuViewController::openDashboardItem(const KemDashboardItem& item) {
  auto config = listConfigWithDashboardItemType(item.dashboardItemType);
  push(config ? std::make_shared<ZuFolderDocumentObjectsViewController>(config) : nullptr);
}
