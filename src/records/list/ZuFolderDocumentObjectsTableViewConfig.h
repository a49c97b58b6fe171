#pragma once
// ZuFolderDocumentObjectsTableViewConfig: one record-list screen: its
// title, the parent record whose children it shows, the drill path of
// record ids that led to it, its segments and the header over its rows. The screens that show
// record lists build one and hand it to ZuFolderDocumentObjectsViewController
// (or to the list view); a row that drills down opens the nested
// configuration of its segment.
//
//   auto config = ZuFolderDocumentObjectsTableViewConfig::configWithTitleConfigItems("Records", {open, done});
//   auto screen = std::make_shared<ZuFolderDocumentObjectsViewController>(config);
//
// Plain data; the list view also keeps its run-time state here.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/list/ZuFolderDocumentObjectsHeaderViewConfig.h"
#include "records/list/ZuFolderDocumentObjectsTableViewConfigItem.h"

class ZuFolderDocumentObject;

class ZuFolderDocumentObjectsTableViewConfig {
 public:
  using ConfigItems = std::vector<std::shared_ptr<ZuFolderDocumentObjectsTableViewConfigItem>>;

  ZuFolderDocumentObjectsTableViewConfig(std::optional<std::string> title, ConfigItems configItems)
      : title(std::move(title)), configItems(std::move(configItems)) {}
  static std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> config() {
    return configWithTitleConfigItems(std::nullopt, {});
  }
  static std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> configWithConfigItems(ConfigItems items) {
    return configWithTitleConfigItems(std::nullopt, std::move(items));
  }
  static std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> configWithTitleConfigItems(
      std::optional<std::string> title, ConfigItems items) {
    return std::make_shared<ZuFolderDocumentObjectsTableViewConfig>(std::move(title), std::move(items));
  }

  void addConfigItem(std::shared_ptr<ZuFolderDocumentObjectsTableViewConfigItem> item) {
    configItems.push_back(std::move(item));
  }
  // A missing or empty id leaves the path as it is.
  void addSelectedFolderDocumentObjectId(const std::optional<std::string>& id) {
    if (id && !id->empty()) selectedFolderDocumentObjectIds.push_back(*id);
  }
  // Drops the last id; nothing on an empty path.
  void removeLastSelectedFolderDocumentObjectId() {
    if (!selectedFolderDocumentObjectIds.empty()) selectedFolderDocumentObjectIds.pop_back();
  }
  // Forgets every item's loaded rows, paging state and embedded document,
  // so that a drill-down starts fresh.
  void resetConfigItems();
  // Whether an item of a nested configuration (one level down) asks this
  // list to reload; and the reset of exactly those flags.
  bool shouldRefreshParentFolderDocumentObjects() const;
  void resetShouldRefreshParentFolderDocumentObjects();

  std::shared_ptr<ZuFolderDocumentObject> parentFolderDocumentObject;
  std::vector<std::string> selectedFolderDocumentObjectIds;
  std::optional<std::string> title;
  std::optional<std::string> titleImageName;
  ConfigItems configItems;
  // The header above the rows; shown only with a parent record.
  std::shared_ptr<ZuFolderDocumentObjectsHeaderViewConfig> headerViewConfig;
};
