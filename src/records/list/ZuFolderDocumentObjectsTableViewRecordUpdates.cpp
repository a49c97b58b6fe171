/*
 * Changes shown records in place after a form's action and puts together the values a swipe sends.
 * Both parts find a value by comparing property codes and skip null entries. The counter part
 * stops at the first match, while the swipe part writes to each match. The drill path is packed as
 * one value with nested ids, in the order of the path.
 */
#include "records/list/ZuFolderDocumentObjectsTableViewRecordUpdates.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "documents/ZuDocumentAnswerStore.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/list/ZuFolderDocumentObjectsTableViewSwipeConfigItem.h"

std::shared_ptr<ZuFolderDocumentObjectPropertyValue> ZuFolderDocumentObjectsTableViewRecordUpdates::drillPathValue(
    const std::vector<std::string>& ids) {
  Values nested;
  for (const auto& id : ids) nested.push_back(std::make_shared<ZuFolderDocumentObjectPropertyValue>("FolderDocumentObjectId", id));
  return std::make_shared<ZuFolderDocumentObjectPropertyValue>("FolderDocumentObjectParents", std::nullopt,
                                                               std::move(nested));
}

void ZuFolderDocumentObjectsTableViewRecordUpdates::applyActionCodeActionValue(
    Records& shown, const std::string& folderDocumentObjectId, const std::string& actionCode,
    const std::string& actionValue, const std::shared_ptr<ZuDocumentManager>& documentManager) {
  auto found = std::find_if(shown.begin(), shown.end(), [&](const auto& record) {
    return record->folderDocumentObjectId() == folderDocumentObjectId;
  });
  if (found == shown.end()) return;
  // For App.Action the action value names the operation, while for the counter actions below it is
  // the property code of the value to count.
  if (actionCode == "App.Action" && actionValue == "ListObject.Remove") {
    shown.erase(found);
    return;
  }
  if (actionCode != "App.CounterIncrease" && actionCode != "App.CounterDecrease") return;
  const auto& record = *found;
  for (const auto& value : record->documentPropertyValues()) {
    if (!value || value->documentPropertyCode() != actionValue) continue;
    const std::string text = value->documentPropertyValue().value_or("");
    std::int64_t count = 0;
    // Text that does not start with a number leaves count at 0. So an increase turns "7" into "8",
    // and a missing value or "abc" into "1", while a decrease turns "0" into "-1".
    std::from_chars(text.data(), text.data() + text.size(), count);
    value->setDocumentPropertyValue(std::to_string(count + (actionCode == "App.CounterIncrease" ? 1 : -1)));
    break;
  }
  // Runs even when no value had the code, but not after a removal, which has already returned.
  if (documentManager) {
    ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdFolderDocumentObjectIdAnswerStoreIdentifierDocumentManager(
        record->folderDocumentId(), record->folderDocumentObjectId(), std::nullopt, documentManager)
        ->removeAllAnswers();
  }
}

ZuFolderDocumentObjectsTableViewRecordUpdates::Values
ZuFolderDocumentObjectsTableViewRecordUpdates::getSwipeValuesWithRecordSwipeConfigItemParentDrillPath(
    const ZuFolderDocumentObject& record, const ZuFolderDocumentObjectsTableViewSwipeConfigItem& item,
    const std::shared_ptr<ZuFolderDocumentObject>& parent, const std::vector<std::string>& drillPath) {
  // A local list, so the entries added below do not lengthen the record's own.
  Values values = record.documentPropertyValues();
  if (item.swipeDocumentPropertyCode && !item.swipeDocumentPropertyCode->empty()) {
    bool written = false;
    for (const auto& value : values) {
      if (value && value->documentPropertyCode() == *item.swipeDocumentPropertyCode) {
        value->setDocumentPropertyValue(item.swipeDocumentPropertyValue);
        written = true;
      }
    }
    // Without this the rule would not receive the swipe's value for a record that lacks the code.
    if (!written) {
      values.push_back(std::make_shared<ZuFolderDocumentObjectPropertyValue>(*item.swipeDocumentPropertyCode,
                                                                             item.swipeDocumentPropertyValue));
    }
  }
  if (parent) {
    values.push_back(std::make_shared<ZuFolderDocumentObjectPropertyValue>("FolderDocumentObjectParentId",
                                                                           parent->folderDocumentObjectId()));
  }
  // Added for an empty path too; the value then has no nested ids.
  values.push_back(drillPathValue(drillPath));
  return values;
}
