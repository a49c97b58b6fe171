#pragma once
// ZuFolderDocumentObjectsTableViewSwipes: what a record list's row does
// when swiped or deleted: the swipe's one action per side, named and
// coloured by the selected item's swipe configuration, which writes the
// swipe's values through its rule and then redraws the row (or reloads the
// list, as the swipe asks); and the delete, which asks the server to
// remove the record and then loads the list again.
//
//   auto actions = list->swipes().swipeActionsOf(indexPath, swipeConfig->getSwipeLeftConfigItem());
//   list->swipes().deleteRecordAtIndexPath(indexPath);
//
// Main loop only; lives exactly as long as its list, which owns it.

#include <functional>
#include <memory>

struct NSIndexPath;
class UISwipeActionsConfiguration;
class ZuFolderDocumentObjectsTableView;
class ZuFolderDocumentObjectsTableViewSwipeConfigItem;

class ZuFolderDocumentObjectsTableViewSwipes {
 public:
  // Does not take ownership of the list.
  explicit ZuFolderDocumentObjectsTableViewSwipes(ZuFolderDocumentObjectsTableView& list) : list_(&list) {}

  // The row's one action of that swipe item; none without an item.
  std::shared_ptr<UISwipeActionsConfiguration> swipeActionsOf(
      const NSIndexPath& indexPath, const std::shared_ptr<ZuFolderDocumentObjectsTableViewSwipeConfigItem>& item);
  // Writes the swipe's values for the row's record; the handler hears
  // whether the server took them (NO at once without a record).
  void didSwipeWithIndexPathSwipeConfigItemCompletionHandler(
      const NSIndexPath& indexPath, const std::shared_ptr<ZuFolderDocumentObjectsTableViewSwipeConfigItem>& item,
      std::function<void(bool)> completionHandler);
  // Removes the row's record on the server; a refusal is shown in an alert.
  void deleteRecordAtIndexPath(const NSIndexPath& indexPath);

 private:
  ZuFolderDocumentObjectsTableView* list_;
};
