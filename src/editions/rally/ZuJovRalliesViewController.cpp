/*
 * Sets up the list of rally records and connects its events to other parts of the edition.
 * Selecting a row pushes a start screen for that record, while loaded records go to the shared
 * rally manager for preloading. Coming back to the screen passes on the records already in the
 * list, before the base class handles the appearance.
 */
#include "editions/rally/ZuJovRalliesViewController.h"

#include "editions/rally/ZuJovRallyManager.h"
#include "editions/rally/ZuJovRallyTableViewCell.h"
#include "editions/rally/ZuJovStartRallyViewController.h"
#include "platform/uikit/UINavigationController.h"
#include "records/list/ZuFolderDocumentObjectsTableView.h"
#include "records/list/ZuFolderDocumentObjectsTableViewConfig.h"
#include "settings/ZuVapraSettings.h"

std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> ZuJovRalliesViewController::getRalliesConfig() {
  auto item = ZuFolderDocumentObjectsTableViewConfigItem::configItem();
  item->ruleCode = kRuleCode;
  item->tableViewCellHeight = ZuJovRallyTableViewCell::kRowHeight;
  item->tableViewCellType = ZuJovRallyTableViewCell::kCellType;
  item->hasSearch = false;
  item->emptyTableViewText = ZuVapraSettings::localizedString("JovEmptyActiveRallies");
  item->sortedByDocumentPropertyCode = "RallyDate";
  item->sortDirection = 0;
  // The rally's own form is never opened: a row leads to its start screen.
  item->onShouldOpenFolderDocumentObject = [](const auto&, auto&) { return false; };
  // The callback is stored in the configuration, so a strong pointer here would keep this
  // controller alive for as long as the configuration lives.
  std::weak_ptr<ZuJovRalliesViewController> weakSelf =
      std::static_pointer_cast<ZuJovRalliesViewController>(shared_from_this());
  item->onDidSelectFolderDocumentObject = [weakSelf](const std::shared_ptr<ZuFolderDocumentObject>& record) {
    auto self = weakSelf.lock();
    // A tap does nothing once the controller is gone or is no longer in a navigation stack.
    if (!self || !self->navigationController()) return;
    auto start = std::make_shared<ZuJovStartRallyViewController>();
    start->setSelectedFolderDocumentObject(record);
    self->navigationController()->pushViewControllerAnimated(start, true);
  };
  item->onDidLoadFolderDocumentObjects = [](const std::optional<ZuFolderDocumentObjectsTableViewConfigItem::Records>&
                                                records) {
    // A load can report no records at all, which differs from an empty list; nothing is handed
    // over then.
    if (records) ZuJovRallyManager::sharedManager()->preloadFolderDocumentObjects(*records);
  };
  auto config = ZuFolderDocumentObjectsTableViewConfig::config();
  config->title = ZuVapraSettings::localizedString("JovMyRallies");
  config->addConfigItem(std::move(item));
  return config;
}

void ZuJovRalliesViewController::viewWillAppear(bool animated) {
  // The list's reload reaches the server only after a record form, so a
  // rally reset on its start screen would not be fetched again by it.
  if (hasViewAppeared()) {
    // Skipped on the first appearance, when the load callback passes the records on instead.
    ZuJovRallyManager::sharedManager()->preloadFolderDocumentObjects(
        folderDocumentObjectsTableView()->folderDocumentObjects());
  }
  ZuFolderDocumentObjectsHostViewController::viewWillAppear(animated);
}
