/*
 * Turns a swiped or deleted row into a server request and brings the table up to date with the
 * answer. A swipe action built for a row carries its index path and item into a handler, which
 * finds the list again, reads the record at that path, and writes the values worked out for it
 * through the item's rule. The answers arrive later, so the callbacks hold the list weakly and
 * leave it alone once it is gone.
 */
#include "records/list/ZuFolderDocumentObjectsTableViewSwipes.h"

#include <optional>
#include <string>
#include <utility>

#include "platform/foundation/ZuException.h"
#include "platform/uikit/UIContextualAction.h"
#include "platform/uikit/UITableView.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "records/list/ZuFolderDocumentObjectsTableView.h"
#include "records/list/ZuFolderDocumentObjectsTableViewConfig.h"
#include "records/list/ZuFolderDocumentObjectsTableViewRecordUpdates.h"
#include "records/list/ZuFolderDocumentObjectsTableViewSwipeConfigItem.h"
#include "ui/ZuFailureNotice.h"

namespace {

// The list must already be owned by a shared_ptr, or shared_from_this throws; the cast brings its
// base pointer back to the list's own type.
std::weak_ptr<ZuFolderDocumentObjectsTableView> weakList(ZuFolderDocumentObjectsTableView& list) {
  return std::static_pointer_cast<ZuFolderDocumentObjectsTableView>(list.shared_from_this());
}

}  // namespace

std::shared_ptr<UISwipeActionsConfiguration> ZuFolderDocumentObjectsTableViewSwipes::swipeActionsOf(
    const NSIndexPath& indexPath, const std::shared_ptr<ZuFolderDocumentObjectsTableViewSwipeConfigItem>& item) {
  if (!item) return nullptr;
  auto weak = weakList(*list_);
  auto action = UIContextualAction::contextualActionWithStyleTitleHandler(
      UIContextualActionStyle::Normal, item->swipeName,
      [weak, indexPath, item](UIContextualAction&, UIView&, std::function<void(bool)> completion) {
        if (auto list = weak.lock()) {
          list->swipes().didSwipeWithIndexPathSwipeConfigItemCompletionHandler(indexPath, item, std::move(completion));
        }
      });
  // An item whose direction and colour were never set has no colour, and the action then keeps its
  // own background.
  if (item->swipeColor()) action->setBackgroundColor(item->swipeColor());
  return UISwipeActionsConfiguration::configurationWithActions({action});
}

void ZuFolderDocumentObjectsTableViewSwipes::didSwipeWithIndexPathSwipeConfigItemCompletionHandler(
    const NSIndexPath& indexPath, const std::shared_ptr<ZuFolderDocumentObjectsTableViewSwipeConfigItem>& item,
    std::function<void(bool)> completionHandler) {
  auto record = list_->recordAtIndexPath(indexPath);
  const auto& records = list_->folderDocumentObjectManager();
  const auto& config = list_->config();
  // The handler is answered here too, so a swipe on a row that has gone does not leave it waiting.
  if (!record || !item || !records || !config) {
    if (completionHandler) completionHandler(false);
    return;
  }
  // The parent record and the ids chosen on the way down go along, so the values can carry the
  // drill path.
  const auto values = ZuFolderDocumentObjectsTableViewRecordUpdates::getSwipeValuesWithRecordSwipeConfigItemParentDrillPath(
      *record, *item, config->parentFolderDocumentObject, config->selectedFolderDocumentObjectIds);
  auto weak = weakList(*list_);
  records
      ->setFolderDocumentObjectPropertyValuesWithFolderDocumentIdFolderDocumentObjectIdFolderDocumentVersionNumberRuleCodeDocumentPropertyValuesOnSetFolderDocumentObjectPropertyValues(
          record->folderDocumentId(), record->folderDocumentObjectId(), 1, item->swipeRuleCode, values,
          [weak, indexPath, item, completionHandler](const std::optional<std::string>&,
                                                     const std::optional<ZuException>& error) {
            if (error) {
              ZuFailureNotice::showBanner("DVSetFolderDocumentObjectFailed",
                                          "Your changes could not be saved. Please try again.", *error,
                                          "[ZuFolderDocumentObjectsTableView] Swipe " + item->swipeRuleCode.value_or(""));
            }
            // Answered before the list is looked up, so the handler hears the result even when the
            // list has gone in the meantime.
            if (completionHandler) completionHandler(!error);
            auto list = weak.lock();
            if (!list) return;
            const auto& table = list->tableView();
            table->beginUpdates();
            // The row is redrawn after a failure as well; for kReloadList the full reload below
            // comes on top.
            table->reloadRowsAtIndexPathsWithRowAnimation({indexPath}, UITableViewRowAnimation::Fade);
            table->endUpdates();
            if (item->swipeUpdateType == ZuFolderDocumentObjectsTableViewSwipeConfigItem::kReloadList) {
              list->reloadDataWithForce(true);
            }
          });
}

void ZuFolderDocumentObjectsTableViewSwipes::deleteRecordAtIndexPath(const NSIndexPath& indexPath) {
  const auto& records = list_->folderDocumentObjectManager();
  auto record = list_->recordAtIndexPath(indexPath);
  if (!records || !record) return;
  auto weak = weakList(*list_);
  records->deleteFolderDocumentObjectWithFolderDocumentObjectIdOnDeletedFolderDocumentObject(
      record->folderDocumentObjectId(), [weak](const std::optional<ZuException>& error) {
        auto list = weak.lock();
        if (!list) return;
        if (error) {
          return ZuFailureNotice::showAlert("DeleteFolderDocumentObjectFailed",
                                            "The item could not be removed. Please try again.", *error,
                                            "[ZuFolderDocumentObjectsTableView] Delete");
        }
        // The row is not taken out of the table here; it goes when the fresh load no longer holds
        // the record.
        list->loadFolderDocumentObjects();
      });
}
