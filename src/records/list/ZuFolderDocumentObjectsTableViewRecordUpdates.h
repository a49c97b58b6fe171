#pragma once
// ZuFolderDocumentObjectsTableViewRecordUpdates: the changes a record list
// makes to its records on the device, before or without asking the server:
// the list action a record form leaves behind when a person comes back
// ("ListObject.Remove" drops the record, a counter action counts its value
// up or down and forgets the form's answers for it), and the values a swipe
// sends to its rule. Also the drill path every rule query and change names.
//
//   Updates::applyActionCodeActionValue(shown, id, "App.CounterIncrease", "Visits", documentManager);
//   auto values = Updates::getSwipeValuesWithRecordSwipeConfigItemParentDrillPath(*record, *swipe, parent, ids);

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/ZuFolderDocumentObjectPropertyValue.h"

class ZuDocumentManager;
class ZuFolderDocumentObject;
class ZuFolderDocumentObjectsTableViewSwipeConfigItem;

class ZuFolderDocumentObjectsTableViewRecordUpdates {
 public:
  using Records = std::vector<std::shared_ptr<ZuFolderDocumentObject>>;
  using Values = ZuFolderDocumentObjectPropertyValue::Values;

  // "FolderDocumentObjectParents" with one "FolderDocumentObjectId" per id of the path.
  static std::shared_ptr<ZuFolderDocumentObjectPropertyValue> drillPathValue(const std::vector<std::string>& ids);

  // Applies a form's list action to the shown record of that id, if shown;
  // other actions change nothing.
  static void applyActionCodeActionValue(Records& shown, const std::string& folderDocumentObjectId,
                                         const std::string& actionCode, const std::string& actionValue,
                                         const std::shared_ptr<ZuDocumentManager>& documentManager);

  // The record's values with the swipe's value written (added when the
  // record lacks its code), then the parent's id when there is a parent, and
  // the drill path.
  static Values getSwipeValuesWithRecordSwipeConfigItemParentDrillPath(
      const ZuFolderDocumentObject& record, const ZuFolderDocumentObjectsTableViewSwipeConfigItem& item,
      const std::shared_ptr<ZuFolderDocumentObject>& parent, const std::vector<std::string>& drillPath);
};
