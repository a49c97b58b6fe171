/*
 * Moves records between the server and the device's file stores. A server call builds a message on
 * the current connection, stamps it with the application and device codes, sends it, and turns the
 * reply into records, values or plain texts for a callback. Replies that are read again later are
 * written to a store first, and the getters without a callback answer from those stores. A missing
 * connection is reported through the same callback as a failed send, before the call returns.
 * Reply handlers capture copies instead of `this`, and the shorter overloads fill in defaults and
 * forward.
 */
#include "records/ZuFolderDocumentObjectManager.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <utility>
#include <variant>

#include "api/requests/FolderDocumentObjectControlInterface.h"
#include "api/requests/FolderDocumentObjectControl_CreateMessage.h"
#include "api/requests/FolderDocumentObjectControl_DeleteMessage.h"
#include "api/requests/FolderDocumentObjectControl_GetInfoMessage.h"
#include "api/requests/FolderDocumentObjectControl_GetMessage.h"
#include "api/requests/FolderDocumentObjectControl_GetUserPropertySheetMessage.h"
#include "api/requests/FolderDocumentObjectControl_ObtainUserDocumentObjectsMessage.h"
#include "api/requests/FolderDocumentObjectControl_QueryByRuleMessage.h"
#include "api/requests/FolderDocumentObjectControl_QueryMessage.h"
#include "api/requests/FolderDocumentObjectControl_QuerySearchItemsByRuleMessage.h"
#include "api/requests/FolderDocumentObjectControl_QuerySearchWordsByRuleMessage.h"
#include "api/requests/FolderDocumentObjectControl_ReadSearchItemByRuleMessage.h"
#include "api/requests/FolderDocumentObjectControl_RefreshMessage.h"
#include "api/requests/FolderDocumentObjectControl_SetMessage.h"
#include "api/requests/FolderDocumentObjectControl_SetUserPropertySheetMessage.h"
#include "api/requests/QuorvelConnection.h"
#include "api/requests/ZuRequestCodes.h"
#include "documents/components/ZuSearchItem.h"
#include "library/MapCoordinate.h"
#include "library/MapLibraryManager.h"
#include "platform/foundation/NSRunLoop.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/ZuRecordDocumentSource.h"
#include "records/ZuSearchItemStoreItem.h"
#include "records/ZuUserDocumentObject.h"
#include "records/internal/ZuCompletionStateStore.h"
#include "records/internal/ZuRecordMediaPreload.h"
#include "records/internal/ZuRecordStores.h"
#include "records/internal/ZuRecordTextCommands.h"
#include "records/internal/ZuRecordWireValues.h"
#include "runtime/NSDate.h"
#include "runtime/ZuFiles.h"
#include "runtime/ZuIdStoreName.h"
#include "runtime/ZuMessageSend.h"

namespace {

using Values = ZuFolderDocumentObjectManager::Values;
using Value = ZuFolderDocumentObjectPropertyValue;

// The folder name shared by obtainUserDocumentObjects..., which fills the store,
// getUserDocumentObjects, which reads it, and removeUserDocumentObjects, which empties it.
const char* const kUserDocumentObjects = "UserDocumentObjects";
const char* const kSearchItemStore = "ZuSearchItemStore";
// A cached search answer serves 1000 days: in effect, until the manager is
// next made, which empties the store.
constexpr auto kSearchAnswerLifetime = std::chrono::seconds(86400000);
constexpr int kCachesDirectory = 1;

// Treats an absent and an empty text alike. Requests use it to leave an optional field out instead
// of sending it blank, and the checks of mandatory ids use it to refuse both forms.
bool hasText(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

// Constructing a manager has a side effect on disk: it empties the search store, which other
// managers use under the same name. Copying one, as the version check in the ForceUpdate read
// does, does not run this constructor and keeps the cached answers.
ZuFolderDocumentObjectManager::ZuFolderDocumentObjectManager(std::shared_ptr<MapLibraryManager> mapLibraryManager,
                                                             std::optional<std::string> organisationCode)
    : mapLibraryManager_(std::move(mapLibraryManager)), organisationCode_(std::move(organisationCode)) {
  // Search answers never outlive a start of the app.
  ZuFiles(kSearchItemStore, kCachesDirectory, ZuFiles::Keeping::kCache).removeAllFiles();
}

// Looks the connection up anew for each request instead of keeping it. No library, and a module
// that is not a connection, both come out as null, so callers test one pointer. A non-null answer
// also proves that mapLibraryManager_ is set, which is why callers may then read its application
// code and device identifier without another test.
std::shared_ptr<QuorvelConnection> ZuFolderDocumentObjectManager::connection() const {
  if (!mapLibraryManager_) return nullptr;
  auto module = mapLibraryManager_->obtainModule("ServerConnection");
  auto* found = std::get_if<MapLibraryManager::ConnectionModule>(&module);
  return found ? *found : nullptr;
}

// ---- Stores

std::optional<Values> ZuFolderDocumentObjectManager::getFolderDocumentObjectPropertyValuesWithFolderDocumentObjectId(
    const std::string& folderDocumentObjectId) const {
  // Reads the device's copy only, without asking the server whether it is current. The store is
  // named by the record's id and is the one that the Get and Set replies below write.
  return ZuRecordStores::cachedValues(
      ZuRecordStores::getFolderDocumentPropertyValueStoreWithFolderDocumentObjectId(folderDocumentObjectId));
}

// Reads back the version number that the Get reply stored beside the values. The answer is -1 when
// there is no such file or it holds no text. A GetInfo reply without a number counts as 0, so -1
// stands for "nothing cached" in the comparison of the ForceUpdate read.
std::int64_t ZuFolderDocumentObjectManager::getFolderDocumentObjectVersionNumberWithFolderDocumentObjectId(
    const std::string& folderDocumentObjectId) const {
  auto stored = ZuRecordStores::getFolderDocumentPropertyValueStoreWithFolderDocumentObjectId(folderDocumentObjectId)
                    .unarchiveObjectFromFile(kVersionNumberFile);
  const std::string* text = stored.getIf<std::string>();
  if (!text) return -1;
  std::int64_t version = 0;
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), version);
  // The whole text has to be a number: "12" gives 12, while "12a" stops before the "a" and gives
  // -1, as do an empty text and one too large for 64 bits.
  return error == std::errc() && end == text->data() + text->size() ? version : -1;
}

// ---- Queries by rule and by folder

namespace {

// A record of a rule or folder reply; the record's id, folder document and
// create time are required ("ElementIsNull").
std::shared_ptr<ZuFolderDocumentObject> recordOf(const DocumentGenericFolderDocumentObjectClass& wire, Values values) {
  auto created = wire.FolderDocumentObjectCreateTime();
  // The time comes as an optional, so it is tested before it is dereferenced. Both query handlers
  // convert their records before they touch a store, so a throw from here leaves the earlier
  // cached list as it was.
  if (!created) ZuException::throwExceptionWithNameReason("ElementIsNull", "Trying to read from a null value");
  return std::make_shared<ZuFolderDocumentObject>(wire.FolderDocumentId(), wire.FolderDocumentObjectId(), *created,
                                                  std::move(values));
}

// The sort key of a cached rule list: unnumbered records come first.
std::int64_t sequenceKey(const ZuFolderDocumentObject& record) {
  const std::int64_t number = record.folderDocumentObjectSequenceNumber();
  // The getter sorts by this key from high to low, so a record numbered 0 gets 99999 and goes
  // ahead of records 3, 2 and 1.
  return number <= 0 ? 99999 : number;
}

}  // namespace

// Derives the ids that, with the rule code, name the store of a rule's cached list. The ids found
// under "FolderDocumentObjectParents" form the path in their given order: parents P1 and P2 give
// {P1, P2}, whatever the record's own id. A reader has to pass the same ids in the same order to
// reach the same store.
std::vector<std::string> ZuFolderDocumentObjectManager::folderDocumentObjectIdsOf(
    const std::optional<Values>& properties) {
  std::vector<std::string> path;
  std::optional<std::string> ownId;
  for (const auto& property : properties.value_or(Values{})) {
    if (!property) continue;
    // Remembered rather than added at once, because the parents may come later in the list and
    // take precedence.
    if (property->documentPropertyCode() == "FolderDocumentObjectId") ownId = property->documentPropertyValue();
    if (property->documentPropertyCode() != "FolderDocumentObjectParents") continue;
    for (const auto& parent : property->documentPropertyValues()) {
      if (parent && parent->documentPropertyCode() == "FolderDocumentObjectId" && parent->documentPropertyValue()) {
        path.push_back(*parent->documentPropertyValue());
      }
    }
  }
  // The record's own id stands in only when no parent gave one. With neither, the path stays
  // empty, which is the path the getters without ids use.
  if (path.empty() && hasText(ownId)) path.push_back(*ownId);
  return path;
}

void ZuFolderDocumentObjectManager::queryByRuleSearchTextPropertiesDocumentTagIdsMaxRowCountSkipRowCountOnQueriedByRule(
    const std::optional<std::string>& ruleCode, const std::optional<std::string>& searchText,
    const std::optional<Values>& properties, const std::vector<std::string>& documentTagIds,
    std::int32_t maxRowCount, std::int32_t skipRowCount, OnQueriedByRule onQueriedByRule) {
  const std::string rule = ruleCode.value_or("");
  // Failures answer with no records, a count of 0 and the list marked read-only, so that a caller
  // looking only at the flag does not offer changes. The lambda holds its own copies of rule and
  // callback because it is also used after this method has returned.
  auto failed = [rule, onQueriedByRule](const ZuException& failure) {
    if (onQueriedByRule) onQueriedByRule(rule, {}, 0, true, failure);
  };
  auto made = queryByRuleMessage(rule, searchText, properties, documentTagIds, maxRowCount, skipRowCount);
  // An empty rule code or a missing connection ends here, and the callback then runs before this
  // method returns. Callers must be ready for that.
  if (auto* failure = std::get_if<ZuException>(&made)) return failed(*failure);
  ZuMessageSend::send<FolderDocumentObjectControl_QueryByRuleMessage>(
      std::get<0>(made), FolderDocumentObjectControl_QueryByRuleMessage::kTransactionFolderDocumentObjectQueryByRule,
      [rule, path = folderDocumentObjectIdsOf(properties), skipRowCount,
       onQueriedByRule](const std::shared_ptr<FolderDocumentObjectControl_QueryByRuleMessage>& reply) {
        // A reply without the flag counts as changeable, and one without a row count as 0
        // available rows.
        const bool listReadOnly = !reply->isNullIsReadOnly() && reply->IsReadOnly();
        const std::int64_t available = reply->isNullAvailableRowCount() ? 0 : reply->AvailableRowCount();
        Records records;
        std::int64_t number = skipRowCount;
        for (const auto& wire : reply->FolderDocumentObjects()) {
          auto record = recordOf(wire, getDocumentPropertyValuesWithDocumentPropertyValues(wire.DocumentPropertyValues()));
          // Numbers go on from the skipped rows: after a skip of 20 the first record gets 21.
          // Pages added to the same store thus share one numbering, which the cached getter sorts
          // by.
          record->setFolderDocumentObjectSequenceNumber(++number);
          // The list's flag can tighten a record's own but not loosen it. In a read-only list a
          // record marked changeable is still read-only; in a changeable list the record's own
          // flag decides, and a record without a flag takes the list's.
          record->setIsReadOnly(wire.isNullIsReadOnly() ? listReadOnly : wire.IsReadOnly() || listReadOnly);
          records.push_back(record);
        }
        // The whole reply is read before the cache changes.
        if (auto store = ZuRecordStores::getFolderDocumentObjectStoreWithRuleCodeFolderDocumentObjectIds(rule, path)) {
          // The first page replaces the cached list, and later pages are added to it. Emptying on
          // later pages too would leave just the last page, and not emptying on the first would
          // keep records that the server no longer lists.
          if (skipRowCount <= 0) store->removeAllFiles();
          ZuRecordStores::writeRecords(*store, records);
        }
        // Runs after the store is written, so a callback that calls the cached getter already
        // finds this page.
        if (onQueriedByRule) onQueriedByRule(rule, records, available, listReadOnly, std::nullopt);
      },
      failed);
}

// Builds the request for both the rule query and the count, so the two ask the same question. The
// variant carries either a message ready to send or the reason there is none, which lets each
// caller report it in its own callback's shape. The rule code is checked first, so an empty one is
// reported even without a connection.
std::variant<std::shared_ptr<FolderDocumentObjectControl_QueryByRuleMessage>, ZuException>
ZuFolderDocumentObjectManager::queryByRuleMessage(const std::string& ruleCode,
                                                  const std::optional<std::string>& searchText,
                                                  const std::optional<Values>& properties,
                                                  const std::vector<std::string>& documentTagIds,
                                                  std::int32_t maxRowCount, std::int32_t skipRowCount) const {
  if (ruleCode.empty()) return ZuException("RuleCodeMandatory", "Attribute 'ruleCode' can not be nil or empty");
  auto server = connection();
  if (!server) return ZuMessageSend::noServerConnection();
  auto message = server->FolderDocumentObjectControlInterface()->createQueryByRuleMessage();
  ZuRequestCodes::setCodes(*message, mapLibraryManager_->applicationCode(), mapLibraryManager_->deviceIdentifier());
  message->setRuleCode(ruleCode);
  // Zero and negative numbers mean "no limit" and "from the start" and are not sent. The folder
  // query below differs: there a 0 is sent.
  if (maxRowCount > 0) message->setMaxRowCount(maxRowCount);
  if (skipRowCount > 0) message->setSkipRowCount(skipRowCount);
  if (hasText(searchText)) message->setItemSearchText(searchText);
  ZuRequestCodes::setOrganisationCode(*message, organisationCode_, ZuRequestCodes::Organisation::kWhenPresent);
  if (properties) addDocumentGenericPropertiesToPropertyClass(message->Properties(), *properties);
  if (!documentTagIds.empty()) {
    auto tags = message->FilterDocumentTags();
    for (const auto& tag : documentTagIds) tags.append().setDocumentTagId(tag);
  }
  return message;
}

// Sends the rule query without limits and counts the records that come back, not the reply's
// available row count. The whole list therefore travels to be counted, but nothing is cached, so a
// list stored earlier for the rule stays. A failure answers 0 together with the error, so a 0
// means "no records" only when the error is empty.
void ZuFolderDocumentObjectManager::countByRuleSearchTextPropertiesOnCounted(
    const std::optional<std::string>& ruleCode, const std::optional<std::string>& searchText,
    const std::optional<Values>& properties, std::function<void(std::int64_t count, const Error& error)> onCounted) {
  auto failed = [onCounted](const ZuException& failure) {
    if (onCounted) onCounted(0, failure);
  };
  auto made = queryByRuleMessage(ruleCode.value_or(""), searchText, properties, {}, 0, 0);
  if (auto* failure = std::get_if<ZuException>(&made)) return failed(*failure);
  ZuMessageSend::send<FolderDocumentObjectControl_QueryByRuleMessage>(
      std::get<0>(made), FolderDocumentObjectControl_QueryByRuleMessage::kTransactionFolderDocumentObjectQueryByRule,
      [onCounted](const std::shared_ptr<FolderDocumentObjectControl_QueryByRuleMessage>& reply) {
        if (onCounted) onCounted(static_cast<std::int64_t>(reply->FolderDocumentObjects().count()), std::nullopt);
      },
      failed);
}

// Passes an empty list of tag ids, for which no tag filter is added to the request.
void ZuFolderDocumentObjectManager::queryByRuleSearchTextPropertiesMaxRowCountSkipRowCountOnQueriedByRule(
    const std::optional<std::string>& ruleCode, const std::optional<std::string>& searchText,
    const std::optional<Values>& properties, std::int32_t maxRowCount, std::int32_t skipRowCount,
    OnQueriedByRule onQueriedByRule) {
  queryByRuleSearchTextPropertiesDocumentTagIdsMaxRowCountSkipRowCountOnQueriedByRule(
      ruleCode, searchText, properties, {}, maxRowCount, skipRowCount, std::move(onQueriedByRule));
}

// Without a search text and without tags; the properties still choose which cached list the reply
// is written to.
void ZuFolderDocumentObjectManager::queryByRulePropertiesMaxRowCountSkipRowCountOnQueriedByRule(
    const std::optional<std::string>& ruleCode, const std::optional<Values>& properties, std::int32_t maxRowCount,
    std::int32_t skipRowCount, OnQueriedByRule onQueriedByRule) {
  queryByRuleSearchTextPropertiesDocumentTagIdsMaxRowCountSkipRowCountOnQueriedByRule(
      ruleCode, std::nullopt, properties, {}, maxRowCount, skipRowCount, std::move(onQueriedByRule));
}

// Zero for both numbers sends neither limit, and the skip count of 0 makes the reply replace the
// rule's cached list.
void ZuFolderDocumentObjectManager::queryByRulePropertiesOnQueriedByRule(const std::optional<std::string>& ruleCode,
                                                                         const std::optional<Values>& properties,
                                                                         OnQueriedByRule onQueriedByRule) {
  queryByRulePropertiesMaxRowCountSkipRowCountOnQueriedByRule(ruleCode, properties, 0, 0, std::move(onQueriedByRule));
}

// Reads a rule's list from the device and sorts it, without asking the server. Two empty answers
// have to be told apart: a missing rule code gives an empty list, while a rule with no stored file
// gives nullopt, so a caller can see that there is no cached copy to show.
std::optional<ZuFolderDocumentObjectManager::Records> ZuFolderDocumentObjectManager::
    getFolderDocumentObjectsWithRuleCodeFolderDocumentObjectIdsSortedByDocumentPropertyCodeSortDirection(
        const std::optional<std::string>& ruleCode, const std::vector<std::string>& folderDocumentObjectIds,
        const std::optional<std::string>& sortDocumentPropertyCode, std::int32_t sortDirection) const {
  if (!hasText(ruleCode)) return Records{};
  auto store = ZuRecordStores::getFolderDocumentObjectStoreWithRuleCodeFolderDocumentObjectIds(*ruleCode,
                                                                                               folderDocumentObjectIds);
  if (!store || !store->hasAnyFile()) return std::nullopt;
  Records records = ZuRecordStores::recordsIn(*store);
  if (hasText(sortDocumentPropertyCode)) {
    // The texts are compared character by character, so "10" comes before "9", and records without
    // the property read as "" and come first. Being stable, the sort keeps equal texts in the
    // order the store gave them.
    std::stable_sort(records.begin(), records.end(), [&](const auto& a, const auto& b) {
      return a->getDocumentPropertyValueWithPropertyCode(*sortDocumentPropertyCode) <
             b->getDocumentPropertyValueWithPropertyCode(*sortDocumentPropertyCode);
    });
  } else {
    // From high to low: records numbered 1, 2 and 0 have the keys 1, 2 and 99999 and come out as
    // 0, 2, 1.
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return sequenceKey(*a) > sequenceKey(*b); });
  }
  // Direction 1 turns the finished list round. For a property that means descending; for sequence
  // numbers it means the server's order, with 0, 2, 1 becoming 1, 2, 0 and unnumbered records
  // last. Records that compare equal change places too.
  if (sortDirection == 1) std::reverse(records.begin(), records.end());
  return records;
}

std::optional<ZuFolderDocumentObjectManager::Records>
ZuFolderDocumentObjectManager::getFolderDocumentObjectsWithRuleCodeSortedByDocumentPropertyCodeSortDirection(
    const std::optional<std::string>& ruleCode, const std::optional<std::string>& sortDocumentPropertyCode,
    std::int32_t sortDirection) const {
  // The empty id path is the one under which a query without parent or own record ids stored its
  // reply.
  return getFolderDocumentObjectsWithRuleCodeFolderDocumentObjectIdsSortedByDocumentPropertyCodeSortDirection(
      ruleCode, {}, sortDocumentPropertyCode, sortDirection);
}

std::optional<ZuFolderDocumentObjectManager::Records> ZuFolderDocumentObjectManager::getFolderDocumentObjectsWithRuleCode(
    const std::optional<std::string>& ruleCode) const {
  // No sort code and direction 0: the highest sequence number first, after the unnumbered records.
  return getFolderDocumentObjectsWithRuleCodeSortedByDocumentPropertyCodeSortDirection(ruleCode, std::nullopt, 0);
}

// Writes records into a rule's cached list without a server call. Unlike the first page of a query
// it does not empty the store beforehand, so records already there stay beside the new ones.
// Without a rule code, or a store for it, nothing happens and nothing is reported.
void ZuFolderDocumentObjectManager::setFolderDocumentObjectsWithRuleCodeFolderDocumentObjectIdsFolderDocumentObjects(
    const std::optional<std::string>& ruleCode, const std::vector<std::string>& folderDocumentObjectIds,
    const Records& folderDocumentObjects) const {
  if (!hasText(ruleCode)) return;
  if (auto store = ZuRecordStores::getFolderDocumentObjectStoreWithRuleCodeFolderDocumentObjectIds(
          *ruleCode, folderDocumentObjectIds)) {
    ZuRecordStores::writeRecords(*store, folderDocumentObjects);
  }
}

void ZuFolderDocumentObjectManager::queryFolderDocumentObjectsWithFolderIdMaxRowCountSkipRowCountOnQueriedFolderDocumentObjects(
    const std::string& folderId, std::int32_t maxRowCount, std::int32_t skipRowCount,
    OnQueriedFolderDocumentObjects onQueried) {
  // A failure answers nullopt, which sets it apart from a folder that holds no records and answers
  // an empty list.
  auto failed = [onQueried](const ZuException& failure) {
    if (onQueried) onQueried(std::nullopt, failure);
  };
  auto server = connection();
  if (!server) return failed(ZuMessageSend::noServerConnection());
  auto message = server->FolderDocumentObjectControlInterface()->createQueryMessage();
  ZuRequestCodes::setCodes(*message, mapLibraryManager_->applicationCode(), mapLibraryManager_->deviceIdentifier());
  message->setFolderId(folderId);
  // Here a negative number means "not given", so 0 does reach the server. The rule query leaves 0
  // out.
  if (maxRowCount >= 0) message->setMaxRowCount(maxRowCount);
  if (skipRowCount >= 0) message->setSkipRowCount(skipRowCount);
  ZuRequestCodes::setOrganisationCode(*message, organisationCode_, ZuRequestCodes::Organisation::kWhenPresent);
  ZuMessageSend::send<FolderDocumentObjectControl_QueryMessage>(
      message, FolderDocumentObjectControl_QueryMessage::kTransactionFolderDocumentObjectQuery,
      [folderId, onQueried](const std::shared_ptr<FolderDocumentObjectControl_QueryMessage>& reply) {
        Records records;
        for (const auto& wire : reply->FolderDocumentObjects()) {
          Values values;
          for (const auto& value : wire.DocumentPropertyValues()) {
            // Takes the top level only; values nested in a wire value are not read here, while the
            // rule query's converter follows them. A missing text becomes "".
            values.push_back(std::make_shared<Value>(
                value.DocumentPropertyCode(), value.isNullDocumentPropertyValue() ? "" : value.DocumentPropertyValue()));
          }
          records.push_back(recordOf(wire, std::move(values)));
        }
        if (auto store = ZuRecordStores::getFolderDocumentObjectStoreWithFolderId(folderId)) {
          // The reply replaces the folder's whole cached list. All its records have been converted
          // by now, so one that lacks its create time has already thrown and the old list was
          // kept.
          store->removeAllFiles();
          ZuRecordStores::writeRecords(*store, records);
        }
        if (onQueried) onQueried(records, std::nullopt);
      },
      failed);
}

void ZuFolderDocumentObjectManager::queryFolderDocumentObjectsWithFolderIdOnQueriedFolderDocumentObjects(
    const std::string& folderId, OnQueriedFolderDocumentObjects onQueried) {
  // The -1 values keep both limits out of the request, so the server's own defaults apply.
  queryFolderDocumentObjectsWithFolderIdMaxRowCountSkipRowCountOnQueriedFolderDocumentObjects(folderId, -1, -1,
                                                                                             std::move(onQueried));
}

ZuFolderDocumentObjectManager::Records ZuFolderDocumentObjectManager::getFolderDocumentObjectsWithFolderId(
    const std::string& folderId) const {
  // A folder without a store answers an empty list, so a folder never queried looks the same as an
  // empty one. The rule getter tells those two cases apart.
  auto store = ZuRecordStores::getFolderDocumentObjectStoreWithFolderId(folderId);
  return store ? ZuRecordStores::recordsIn(*store) : Records{};
}

// ---- Conversions

ZuFolderDocumentObjectManager::Values ZuFolderDocumentObjectManager::getDocumentPropertyValuesWithDocumentPropertyValues(
    const DocumentGenericDocumentPropertyValueClassList& documentPropertyValues) {
  // Converts depth first: a value's nested values are converted before the value itself is made,
  // and an empty nested list ends the recursion. A missing text becomes "", so afterwards "no
  // text" and "empty text" are the same. It uses no member of the manager, which lets reply
  // handlers call it without holding one.
  Values values;
  for (const auto& wire : documentPropertyValues) {
    values.push_back(std::make_shared<Value>(
        wire.DocumentPropertyCode(), wire.isNullDocumentPropertyValue() ? "" : wire.DocumentPropertyValue(),
        getDocumentPropertyValuesWithDocumentPropertyValues(wire.DocumentPropertyValues())));
  }
  return values;
}

// The way back, from record values to a request's properties, keeping the nesting. Null entries
// are skipped. A value's optional text is handed on as it is, so an absent one is not turned into
// "" here, unlike in the conversion from a reply.
void ZuFolderDocumentObjectManager::addDocumentGenericPropertiesToPropertyClass(
    const DocumentGenericPropertyClassList& properties, const Values& documentPropertyValues) {
  for (const auto& value : documentPropertyValues) {
    if (!value) continue;
    auto item = properties.append();
    item.setPropertyCode(value->documentPropertyCode());
    item.setPropertyValue(value->documentPropertyValue());
    // The item's nested list is asked for only when there is something to put in it, so a leaf
    // ends the recursion.
    if (!value->documentPropertyValues().empty()) {
      addDocumentGenericPropertiesToPropertyClass(item.Properties(), value->documentPropertyValues());
    }
  }
}

// Turns records embedded in another record into records of their own. They sit under the first
// value coded "FolderDocumentObjects", one nested value per row and one value per cell. A row with
// the cells FolderDocumentId {D1}, FolderDocumentObjectId {R1} and Title "Door" becomes record
// {R1} of document {D1} that keeps the three cells as its values.
ZuFolderDocumentObjectManager::Records
ZuFolderDocumentObjectManager::getFolderDocumentObjectsFromDocumentPropertyValuesWithFolderDocumentObject(
    const std::shared_ptr<ZuFolderDocumentObject>& folderDocumentObject) {
  if (!folderDocumentObject) return {};
  const auto& values = folderDocumentObject->documentPropertyValues();
  auto embedded = std::find_if(values.begin(), values.end(), [](const auto& value) {
    return value && value->documentPropertyCode() == "FolderDocumentObjects";
  });
  if (embedded == values.end()) return {};
  Records records;
  for (const auto& row : (*embedded)->documentPropertyValues()) {
    // A row without cells has no id to be found by, so it is passed over before the cells are
    // read.
    if (!row || row->documentPropertyValues().empty()) continue;
    std::string folderDocumentId;
    std::optional<std::string> id;
    for (const auto& cell : row->documentPropertyValues()) {
      if (!cell) continue;
      if (cell->documentPropertyCode() == "FolderDocumentId") {
        folderDocumentId = cell->documentPropertyValue().value_or("");
      }
      if (cell->documentPropertyCode() == "FolderDocumentObjectId") id = cell->documentPropertyValue();
    }
    // A row must name its record, because the walk below finds records by id. A missing folder
    // document id is accepted and stays "".
    if (!hasText(id)) continue;
    // No create time is looked for in the cells; the record gets the time of this conversion, so
    // two calls on the same row give different times.
    records.push_back(std::make_shared<ZuFolderDocumentObject>(
        folderDocumentId, *id, NSRunLoop::mainRunLoop()->wallNow(), row->documentPropertyValues()));
  }
  return records;
}

// Follows a path of selected ids down through embedded records. For the ids {A, B} it finds A in
// the given list, takes A's embedded records, finds B among those and returns B's embedded
// records. With no ids the given list comes back unchanged.
ZuFolderDocumentObjectManager::Records
ZuFolderDocumentObjectManager::getFolderDocumentObjectsWithFolderDocumentObjectsSelectedFolderDocumentObjectIds(
    const Records& folderDocumentObjects, const std::vector<std::string>& selectedFolderDocumentObjectIds) {
  Records level = folderDocumentObjects;
  for (const auto& selected : selectedFolderDocumentObjectIds) {
    auto chosen = std::find_if(level.begin(), level.end(), [&](const auto& record) {
      return record && record->folderDocumentObjectId() == selected;
    });
    // An id not found at its level ends the walk with an empty list, the same answer as for a
    // record that embeds none.
    if (chosen == level.end()) return {};
    // The chosen record lives in the list being replaced. That works because the new list is
    // complete before the assignment lets go of the old one.
    level = getFolderDocumentObjectsFromDocumentPropertyValuesWithFolderDocumentObject(*chosen);
  }
  return level;
}

// ---- Searches and refresh rules

void ZuFolderDocumentObjectManager::querySearchWordsByRuleItemSearchTextOnQueriedSearchWords(
    const std::string& ruleCode, const std::optional<std::string>& itemSearchText, OnQueriedSearchWords onQueried) {
  // An error answers nullopt, while a search without matches answers an empty list. Search words
  // are not cached, so each call asks the server.
  auto failed = [onQueried](const ZuException& failure) {
    if (onQueried) onQueried(std::nullopt, failure);
  };
  auto server = connection();
  if (!server) return failed(ZuMessageSend::noServerConnection());
  auto message = server->FolderDocumentObjectControlInterface()->createQuerySearchWordsByRuleMessage();
  ZuRequestCodes::setCodes(*message, mapLibraryManager_->applicationCode(), mapLibraryManager_->deviceIdentifier());
  message->setRuleCode(ruleCode);
  // Sent even when empty, unlike the search text for search items below, which is left out then.
  message->setItemSearchText(itemSearchText.value_or(""));
  ZuMessageSend::send<FolderDocumentObjectControl_QuerySearchWordsByRuleMessage>(
      message, FolderDocumentObjectControl_QuerySearchWordsByRuleMessage::kTransactionQuerySearchWords,
      [onQueried](const std::shared_ptr<FolderDocumentObjectControl_QuerySearchWordsByRuleMessage>& reply) {
        std::vector<std::string> words;
        for (const auto& word : reply->ItemSearchWords()) words.push_back(word.ItemSearchWord());
        if (onQueried) onQueried(words, std::nullopt);
      },
      failed);
}

void ZuFolderDocumentObjectManager::
    querySearchItemsByRuleItemSearchTextFolderDocumentObjectPropertyValuesIsCachableOnQueriedSearchItems(
        const std::string& ruleCode, const std::optional<std::string>& itemSearchText,
        const std::optional<Values>& folderDocumentObjectPropertyValues, bool isCachable,
        OnQueriedSearchItems onQueried) {
  auto failed = [onQueried](const ZuException& failure) {
    if (onQueried) onQueried(std::nullopt, failure);
  };
  // Does two jobs: it is the key to look up an earlier answer, and in the reply handler its being
  // set is the sign that the new answer is to be stored. It stays null for a search that is not
  // cachable.
  std::shared_ptr<ZuSearchItemStoreItem> cached;
  if (isCachable) {
    // The signature, made from an item holding rule, text and record values, names the file, so a
    // lookup and the later store meet only when they were built from the same question.
    cached = std::make_shared<ZuSearchItemStoreItem>(ruleCode, itemSearchText, folderDocumentObjectPropertyValues);
    auto stored = ZuFiles(kSearchItemStore, kCachesDirectory, ZuFiles::Keeping::kCache)
                      .unarchiveObjectFromFile(cached->getSignature())
                      .objectOfClass<ZuSearchItemStoreItem>();
    // An entry without a time, or past its lifetime, is not used; the request goes on to the
    // server and its reply is written under the same name.
    if (stored && stored->lastUpdateTime() &&
        *stored->lastUpdateTime() + kSearchAnswerLifetime >= NSRunLoop::mainRunLoop()->wallNow()) {
      // A cached answer comes back before this method returns and needs no connection. That is why
      // the connection is looked up only after this block.
      if (onQueried) onQueried(stored->searchItems(), std::nullopt);
      return;
    }
  }
  auto server = connection();
  if (!server) return failed(ZuMessageSend::noServerConnection());
  auto message = server->FolderDocumentObjectControlInterface()->createQuerySearchItemsByRuleMessage();
  ZuRequestCodes::setCodes(*message, mapLibraryManager_->applicationCode(), mapLibraryManager_->deviceIdentifier());
  message->setRuleCode(ruleCode);
  if (hasText(itemSearchText)) message->setItemSearchText(itemSearchText);
  if (folderDocumentObjectPropertyValues) {
    // The message's property list is fetched at the first value that has a text. When no value has
    // one, the list is not touched at all.
    std::optional<DocumentGenericPropertyClassList> properties;
    for (const auto& value : *folderDocumentObjectPropertyValues) {
      // Values without a text are left out, as they would not narrow the search. Values nested
      // inside others are not sent.
      if (!value || !hasText(value->documentPropertyValue())) continue;
      if (!properties) properties = message->Properties();
      auto item = properties->append();
      item.setPropertyCode(value->documentPropertyCode());
      item.setPropertyValue(value->documentPropertyValue());
    }
  }
  ZuMessageSend::send<FolderDocumentObjectControl_QuerySearchItemsByRuleMessage>(
      message, FolderDocumentObjectControl_QuerySearchItemsByRuleMessage::kTransactionQuerySearchItems,
      [cached, onQueried](const std::shared_ptr<FolderDocumentObjectControl_QuerySearchItemsByRuleMessage>& reply) {
        SearchItems items;
        for (const auto& wire : reply->SearchItems()) {
          items.push_back(std::make_shared<ZuSearchItem>(wire.SearchItemId(), wire.SearchItemName()));
        }
        // An answer without items is stored too, so a search that found nothing is not sent again
        // while the entry lasts. Failures do not come this way and leave the store alone.
        if (cached) {
          cached->setSearchItems(items);
          ZuFiles(kSearchItemStore, kCachesDirectory, ZuFiles::Keeping::kCache)
              .archiveObjectToFile(cached, cached->getSignature());
        }
        if (onQueried) onQueried(items, std::nullopt);
      },
      failed);
}

void ZuFolderDocumentObjectManager::querySearchItemsByRuleItemSearchTextOnQueriedSearchItems(
    const std::string& ruleCode, const std::optional<std::string>& itemSearchText, OnQueriedSearchItems onQueried) {
  // Neither reads nor writes the cache: each call goes to the server.
  querySearchItemsByRuleItemSearchTextFolderDocumentObjectPropertyValuesIsCachableOnQueriedSearchItems(
      ruleCode, itemSearchText, std::nullopt, false, std::move(onQueried));
}

// Asks for the name of one search item by its id. The answer is the name alone, or nullopt with an
// error, and it is not kept on the device.
void ZuFolderDocumentObjectManager::readSearchItemByRuleSearchItemIdOnReadSearchItem(const std::string& ruleCode,
                                                                                     const std::string& searchItemId,
                                                                                     OnReadSearchItem onRead) {
  auto failed = [onRead](const ZuException& failure) {
    if (onRead) onRead(std::nullopt, failure);
  };
  auto server = connection();
  if (!server) return failed(ZuMessageSend::noServerConnection());
  auto message = server->FolderDocumentObjectControlInterface()->createReadSearchItemByRuleMessage();
  ZuRequestCodes::setCodes(*message, mapLibraryManager_->applicationCode(), mapLibraryManager_->deviceIdentifier());
  message->setRuleCode(ruleCode);
  message->setSearchItemId(searchItemId);
  ZuMessageSend::send<FolderDocumentObjectControl_ReadSearchItemByRuleMessage>(
      message, FolderDocumentObjectControl_ReadSearchItemByRuleMessage::kTransactionReadSearchItemByRule,
      [onRead](const std::shared_ptr<FolderDocumentObjectControl_ReadSearchItemByRuleMessage>& reply) {
        // A reply without the item or its name raises "ElementIsNull".
        std::string name = reply->SearchItem().SearchItemName();
        // The name is read above, outside this test, so an incomplete reply raises even when
        // nobody listens.
        if (onRead) onRead(name, std::nullopt);
      },
      failed);
}

// Sends a record's values to a rule and hands back the values the server answers with. Neither the
// values sent nor the answer is written to a store, so keeping the result is up to the caller.
void ZuFolderDocumentObjectManager::refreshByRuleFolderDocumentIdDocumentPropertyValuesOnRefreshByRule(
    const std::string& ruleCode, const std::string& folderDocumentId, const Values& documentPropertyValues,
    OnRefreshByRule onRefresh) {
  auto failed = [onRefresh](const ZuException& failure) {
    if (onRefresh) onRefresh(std::nullopt, failure);
  };
  auto server = connection();
  if (!server) return failed(ZuMessageSend::noServerConnection());
  auto message = server->FolderDocumentObjectControlInterface()->createRefreshMessage();
  ZuRequestCodes::setCodes(*message, mapLibraryManager_->applicationCode(), mapLibraryManager_->deviceIdentifier());
  message->setRuleCode(ruleCode);
  message->setFolderDocumentId(folderDocumentId);
  if (!documentPropertyValues.empty()) {
    auto list = message->DocumentPropertyValues();
    for (const auto& value : documentPropertyValues) {
      if (!value) continue;
      auto item = list.append();
      item.setDocumentPropertyCode(value->documentPropertyCode());
      // A value without a text goes out as its code alone, which still tells the server that the
      // property is part of the record. Nested values are not sent, though the answer's are read.
      if (hasText(value->documentPropertyValue())) item.setDocumentPropertyValue(value->documentPropertyValue());
    }
  }
  ZuMessageSend::send<FolderDocumentObjectControl_RefreshMessage>(
      message, FolderDocumentObjectControl_RefreshMessage::kTransactionRefreshByRule,
      [onRefresh](const std::shared_ptr<FolderDocumentObjectControl_RefreshMessage>& reply) {
        Values values = getDocumentPropertyValuesWithDocumentPropertyValues(reply->DocumentPropertyValues());
        if (onRefresh) onRefresh(values, std::nullopt);
      },
      failed);
}

// ---- Text commands

std::string ZuFolderDocumentObjectManager::getTranslatedElementTextFromTextWithCommandsFolderDocumentObjectPropertyValues(
    const std::string& text, const Values& folderDocumentObjectPropertyValues) {
  return ZuRecordTextCommands::translatedText(text, folderDocumentObjectPropertyValues);
}

// ---- Completion states and media

std::int32_t ZuFolderDocumentObjectManager::
    getCompletionStateForFolderDocumentWithFolderDocumentIdFolderDocumentObjectIdVisibleTopicIndex(
        const std::string& folderDocumentId, const std::string& folderDocumentObjectId,
        std::int32_t visibleTopicIndex) const {
  // Reads a state stored earlier and does not work it out again; storeCompletionState... is the
  // method that takes the topics.
  return ZuCompletionStateStore::storedState(folderDocumentId, folderDocumentObjectId, visibleTopicIndex);
}

std::int32_t ZuFolderDocumentObjectManager::getCompletionStateForFolderDocumentWithFolderDocumentIdFolderDocumentObjectId(
    const std::string& folderDocumentId, const std::string& folderDocumentObjectId) const {
  // The index -1 stands for the whole document, as in ZuCompletionState::stateOf.
  return getCompletionStateForFolderDocumentWithFolderDocumentIdFolderDocumentObjectIdVisibleTopicIndex(
      folderDocumentId, folderDocumentObjectId, -1);
}

std::int32_t ZuFolderDocumentObjectManager::
    storeCompletionStateForFolderDocumentWithFolderDocumentIdFolderDocumentObjectIdTopicsVisibleTopicIndex(
        const std::string& folderDocumentId, const std::string& folderDocumentObjectId,
        const std::vector<ZuCompletionState::Topic>& visibleTopics, std::int32_t visibleTopicIndex) const {
  // The getters take no topics, so they depend on this call having been made before with the same
  // two ids and index. It has to be repeated after answers change.
  return ZuCompletionStateStore::storeState(folderDocumentId, folderDocumentObjectId, visibleTopics, visibleTopicIndex);
}

// ---- Reading one record

void ZuFolderDocumentObjectManager::
    getFolderDocumentObjectWithFolderDocumentObjectIdRuleCodePropertiesOnGetFolderDocumentObjectPropertyValues(
        const std::string& folderDocumentObjectId, const std::optional<std::string>& ruleCode,
        const std::optional<Values>& properties, OnGetFolderDocumentObjectPropertyValues onGet) {
  // The last argument is true for whatever this method reports, failures included. The cached path
  // of the ForceUpdate read passes false there, so a caller can tell which way an answer came.
  auto answer = [onGet](const std::optional<Values>& values, const Error& error) {
    if (onGet) onGet(values, error, true);
  };
  auto server = connection();
  if (!server) return answer(std::nullopt, ZuMessageSend::noServerConnection());
  auto message = server->FolderDocumentObjectControlInterface()->createGetMessage();
  ZuRequestCodes::setCodes(*message, mapLibraryManager_->applicationCode(), mapLibraryManager_->deviceIdentifier());
  message->setFolderDocumentObjectId(folderDocumentObjectId);
  if (hasText(ruleCode)) message->setRuleCode(ruleCode);
  ZuRequestCodes::setOrganisationCode(*message, organisationCode_, ZuRequestCodes::Organisation::kWhenPresent);
  if (properties) {
    auto list = message->Properties();
    for (const auto& property : *properties) {
      // Null entries and properties that carry nothing are left out. For the others code and text
      // are sent; values nested in them are not added here.
      if (!property || !ZuRecordWireValues::carriesSomething(*property)) continue;
      auto item = list.append();
      item.setPropertyCode(property->documentPropertyCode());
      item.setPropertyValue(property->documentPropertyValue());
    }
  }
  ZuMessageSend::send<FolderDocumentObjectControl_GetMessage>(
      message, FolderDocumentObjectControl_GetMessage::kTransactionFolderDocumentObjectGet,
      [folderDocumentObjectId, answer](const std::shared_ptr<FolderDocumentObjectControl_GetMessage>& reply) {
        Values values = getDocumentPropertyValuesWithDocumentPropertyValues(reply->DocumentPropertyValues());
        // A reply without a version number is stored as 0. The info request reads a missing number
        // as 0 as well, so the two still match at the next check.
        const std::int64_t version =
            reply->isNullFolderDocumentObjectVersionNumber() ? 0 : reply->FolderDocumentObjectVersionNumber();
        const ZuFiles store =
            ZuRecordStores::getFolderDocumentPropertyValueStoreWithFolderDocumentObjectId(folderDocumentObjectId);
        // The order matters: the version file lies in the same store as the values, so emptying
        // has to come before both writes. The reply was converted first, so a reply that cannot be
        // read leaves the old copy alone.
        store.removeAllFiles();
        store.archiveObjectToFile(std::to_string(version), kVersionNumberFile);
        ZuRecordStores::writeValues(store, values);
        // Answered after the writes, so a callback that reads the stored values or version already
        // sees the new ones.
        answer(values, std::nullopt);
      },
      [answer](const ZuException& failure) { answer(std::nullopt, failure); });
}

void ZuFolderDocumentObjectManager::
    getFolderDocumentObjectWithFolderDocumentObjectIdRuleCodeOnGetFolderDocumentObjectPropertyValues(
        const std::string& folderDocumentObjectId, const std::optional<std::string>& ruleCode,
        OnGetFolderDocumentObjectPropertyValues onGet) {
  // Without properties, none are put in the request.
  getFolderDocumentObjectWithFolderDocumentObjectIdRuleCodePropertiesOnGetFolderDocumentObjectPropertyValues(
      folderDocumentObjectId, ruleCode, std::nullopt, std::move(onGet));
}

void ZuFolderDocumentObjectManager::
    getFolderDocumentObjectWithFolderDocumentObjectIdOnGetFolderDocumentObjectPropertyValues(
        const std::string& folderDocumentObjectId, OnGetFolderDocumentObjectPropertyValues onGet) {
  // Reads by the id alone; this is the form the ForceUpdate read uses to refresh the cached copy.
  getFolderDocumentObjectWithFolderDocumentObjectIdRuleCodePropertiesOnGetFolderDocumentObjectPropertyValues(
      folderDocumentObjectId, std::nullopt, std::nullopt, std::move(onGet));
}

void ZuFolderDocumentObjectManager::
    getFolderDocumentObjectPropertyValuesWithFolderDocumentObjectIdForceUpdateOnGetFolderDocumentObjectPropertyValues(
        const std::string& folderDocumentObjectId, bool forceUpdate, OnGetFolderDocumentObjectPropertyValues onGet) {
  // A forced read skips the version check: one request instead of up to two, and the cached copy
  // is replaced when it succeeds.
  if (forceUpdate) {
    getFolderDocumentObjectWithFolderDocumentObjectIdOnGetFolderDocumentObjectPropertyValues(folderDocumentObjectId,
                                                                                             std::move(onGet));
    return;
  }
  // Read before the server is asked and carried into the completion. With nothing cached it is -1,
  // so a reply with version 0 or higher leads to a full read.
  const std::int64_t cached = getFolderDocumentObjectVersionNumberWithFolderDocumentObjectId(folderDocumentObjectId);
  // The completion holds a copy (library and organisation code), so the
  // server read still goes out when the caller let go of this manager.
  getFolderDocumentObjectInfoWithFolderDocumentObjectIdOnGetInfo(
      folderDocumentObjectId, [manager = *this, folderDocumentObjectId, cached, onGet](
                                  const auto&, std::int64_t version, std::int64_t, const Error& error) mutable {
        // The error has to be tested as well as the version. A failed check reports version -1,
        // which equals the -1 of a record never cached, and comparing alone would answer an empty
        // list. With 7 cached, a server version of 8 or a failed check leads to a full read, and 7
        // goes on to the cached values. After a failed check the caller hears the outcome of the
        // full read, not the check's error.
        if (error || version != cached) {
          manager.getFolderDocumentObjectWithFolderDocumentObjectIdOnGetFolderDocumentObjectPropertyValues(
              folderDocumentObjectId, onGet);
          return;
        }
        // Fetched from the store only now that the versions agree. If the version file is there
        // but no values are, the answer is an empty list and not an error.
        auto values = manager.getFolderDocumentObjectPropertyValuesWithFolderDocumentObjectId(folderDocumentObjectId);
        if (onGet) onGet(values.value_or(Values{}), std::nullopt, false);
      });
}

void ZuFolderDocumentObjectManager::
    getFolderDocumentObjectPropertyValuesWithFolderDocumentObjectIdOnGetFolderDocumentObjectPropertyValues(
        const std::string& folderDocumentObjectId, OnGetFolderDocumentObjectPropertyValues onGet) {
  // Passes false, so the small version request goes first and the values are read from the server
  // only when needed.
  getFolderDocumentObjectPropertyValuesWithFolderDocumentObjectIdForceUpdateOnGetFolderDocumentObjectPropertyValues(
      folderDocumentObjectId, false, std::move(onGet));
}

// Asks for a record's folder and version numbers without its values, which makes it the cheap
// first step of the ForceUpdate read. It writes nothing to the stores.
void ZuFolderDocumentObjectManager::getFolderDocumentObjectInfoWithFolderDocumentObjectIdOnGetInfo(
    const std::string& folderDocumentObjectId, OnGetInfo onGetInfo) {
  auto answer = [onGetInfo](const std::optional<std::string>& folderId, std::int64_t version,
                            std::int64_t documentVersion, const Error& error) {
    if (onGetInfo) onGetInfo(folderId, version, documentVersion, error);
  };
  auto server = connection();
  // Failures use -1 for both versions and no folder id. A reply that merely lacks them gives 0 and
  // "", so the two cases stay apart even without looking at the error.
  if (!server) return answer(std::nullopt, -1, -1, ZuMessageSend::noServerConnection());
  auto message = server->FolderDocumentObjectControlInterface()->createGetInfoMessage();
  ZuRequestCodes::setCodes(*message, mapLibraryManager_->applicationCode(), mapLibraryManager_->deviceIdentifier());
  message->setFolderDocumentObjectId(folderDocumentObjectId);
  ZuRequestCodes::setOrganisationCode(*message, organisationCode_, ZuRequestCodes::Organisation::kWhenPresent);
  ZuMessageSend::send<FolderDocumentObjectControl_GetInfoMessage>(
      message, FolderDocumentObjectControl_GetInfoMessage::kTransactionGetInfo,
      [answer](const std::shared_ptr<FolderDocumentObjectControl_GetInfoMessage>& reply) {
        answer(reply->isNullFolderId() ? "" : reply->FolderId(),
               reply->isNullFolderDocumentObjectVersionNumber() ? 0 : reply->FolderDocumentObjectVersionNumber(),
               reply->isNullDocumentVersionNumber() ? 0 : reply->DocumentVersionNumber(), std::nullopt);
      },
      [answer](const ZuException& failure) { answer(std::nullopt, -1, -1, failure); });
}

// ---- Changing, creating and deleting

void ZuFolderDocumentObjectManager::
    setFolderDocumentObjectPropertyValuesWithFolderDocumentIdFolderDocumentObjectIdFolderDocumentVersionNumberRuleCodeDocumentPropertyValuesOnSetFolderDocumentObjectPropertyValues(
        const std::string&, const std::string& folderDocumentObjectId, std::int32_t folderDocumentVersionNumber,
        const std::optional<std::string>& ruleCode, const Values& values,
        OnSetFolderDocumentObjectPropertyValues onSet) {
  // Carries an id beside the error. Failures hand back the id the caller passed in, so it is clear
  // which record was not saved; a success hands back the server's id, or nullopt if the reply has
  // none.
  auto answer = [onSet](const std::optional<std::string>& id, const Error& error) {
    if (onSet) onSet(id, error);
  };
  auto server = connection();
  if (!server) return answer(folderDocumentObjectId, ZuMessageSend::noServerConnection());
  auto message = server->FolderDocumentObjectControlInterface()->createSetMessage();
  ZuRequestCodes::setCodes(*message, mapLibraryManager_->applicationCode(), mapLibraryManager_->deviceIdentifier());
  message->setFolderDocumentObjectId(folderDocumentObjectId);
  // A negative version number means "not known" and is left out; 0 is sent.
  if (folderDocumentVersionNumber >= 0) message->setDocumentVersionNumber(folderDocumentVersionNumber);
  ZuRequestCodes::setOrganisationCode(*message, organisationCode_, ZuRequestCodes::Organisation::kWhenPresent);
  if (hasText(ruleCode)) message->setRuleCode(ruleCode);
  ZuRecordWireValues::appendRecordValues(message->DocumentPropertyValues(), values);
  ZuMessageSend::send<FolderDocumentObjectControl_SetMessage>(
      message, FolderDocumentObjectControl_SetMessage::kTransactionFolderDocumentObjectSet,
      [folderDocumentObjectId, values, answer](const std::shared_ptr<FolderDocumentObjectControl_SetMessage>& reply) {
        std::optional<std::string> id;
        if (!reply->isNullFolderDocumentObjectId()) id = reply->FolderDocumentObjectId();
        // The device's copy changes only after the server has accepted the values, and under the
        // id that was asked for, not the one in the reply. The version file is not touched, so if
        // the server raised the record's version, the next unforced read sees a difference and
        // fetches the record again.
        ZuRecordStores::writeValues(
            ZuRecordStores::getFolderDocumentPropertyValueStoreWithFolderDocumentObjectId(folderDocumentObjectId),
            values);
        answer(id, std::nullopt);
      },
      [folderDocumentObjectId, answer](const ZuException& failure) { answer(folderDocumentObjectId, failure); });
}

void ZuFolderDocumentObjectManager::
    setFolderDocumentObjectPropertyValuesWithFolderDocumentIdFolderDocumentObjectIdFolderDocumentVersionNumberDocumentPropertyValuesOnSetFolderDocumentObjectPropertyValues(
        const std::string& folderDocumentId, const std::string& folderDocumentObjectId,
        std::int32_t folderDocumentVersionNumber, const Values& values, OnSetFolderDocumentObjectPropertyValues onSet) {
  // Leaves out the rule code, which is then not sent.
  setFolderDocumentObjectPropertyValuesWithFolderDocumentIdFolderDocumentObjectIdFolderDocumentVersionNumberRuleCodeDocumentPropertyValuesOnSetFolderDocumentObjectPropertyValues(
      folderDocumentId, folderDocumentObjectId, folderDocumentVersionNumber, std::nullopt, values, std::move(onSet));
}

void ZuFolderDocumentObjectManager::
    createFolderDocumentObjectWithFolderDocumentIdDocumentPropertyValuesFolderIdDocumentVersionNumberRuleCodeLocationOnCreatedFolderDocumentObject(
        const std::optional<std::string>& folderDocumentId, const Values& values,
        const std::optional<std::string>& folderId, std::int32_t documentVersionNumber,
        const std::optional<std::string>& ruleCode, const std::shared_ptr<MapCoordinate>& location,
        OnCreatedFolderDocumentObject onCreated) {
  // Creates without a signature, so that field stays out of the request.
  createFolderDocumentObjectWithFolderDocumentIdDocumentPropertyValuesFolderIdDocumentVersionNumberRuleCodeLocationSignatureOnCreatedFolderDocumentObject(
      folderDocumentId, values, folderId, documentVersionNumber, ruleCode, location, std::nullopt, std::move(onCreated));
}

// Does the work for all the create methods. On success the callback gets the new record's id.
// Nothing is written to the stores, so cached lists do not show the record until a later query
// brings it.
void ZuFolderDocumentObjectManager::
    createFolderDocumentObjectWithFolderDocumentIdDocumentPropertyValuesFolderIdDocumentVersionNumberRuleCodeLocationSignatureOnCreatedFolderDocumentObject(
        const std::optional<std::string>& folderDocumentId, const Values& values,
        const std::optional<std::string>& folderId, std::int32_t documentVersionNumber,
        const std::optional<std::string>& ruleCode, const std::shared_ptr<MapCoordinate>& location,
        const std::optional<std::string>& signature, OnCreatedFolderDocumentObject onCreated) {
  auto answer = [onCreated](const std::optional<std::string>& id, const Error& error) {
    if (onCreated) onCreated(id, error);
  };
  // Checked before the connection, so a missing id is reported as such even when there is no
  // connection.
  if (!hasText(folderDocumentId)) {
    return answer(std::nullopt, ZuException("FolderDocumentIdRequired", "FolderDocumentId can not be nil or empty"));
  }
  auto server = connection();
  if (!server) return answer(std::nullopt, ZuMessageSend::noServerConnection());
  auto message = server->FolderDocumentObjectControlInterface()->createCreateMessage();
  ZuRequestCodes::setCodes(*message, mapLibraryManager_->applicationCode(), mapLibraryManager_->deviceIdentifier());
  message->setFolderDocumentId(folderDocumentId);
  // Optional fields are left out rather than sent blank: a negative version, an empty folder id,
  // rule code or signature, and a missing location. Version 0 is sent.
  if (documentVersionNumber >= 0) message->setDocumentVersionNumber(documentVersionNumber);
  if (hasText(folderId)) message->setFolderId(folderId);
  // Latitude and longitude go together or not at all.
  if (location) {
    message->setLocationLatitude(location->latitude());
    message->setLocationLongitude(location->longitude());
  }
  ZuRequestCodes::setOrganisationCode(*message, organisationCode_, ZuRequestCodes::Organisation::kWhenPresent);
  if (hasText(ruleCode)) message->setRuleCode(ruleCode);
  if (hasText(signature)) message->setFolderDocumentObjectSignature(signature);
  ZuRecordWireValues::appendRecordValues(message->DocumentPropertyValues(), values);
  ZuMessageSend::send<FolderDocumentObjectControl_CreateMessage>(
      message, FolderDocumentObjectControl_CreateMessage::kTransactionFolderDocumentObjectCreate,
      [answer](const std::shared_ptr<FolderDocumentObjectControl_CreateMessage>& reply) {
        // A reply without an id still counts as a success and answers nullopt with no error, so
        // callers have to look at the error and not at the id to tell failure.
        std::optional<std::string> id;
        if (!reply->isNullFolderDocumentObjectId()) id = reply->FolderDocumentObjectId();
        answer(id, std::nullopt);
      },
      [answer](const ZuException& failure) { answer(std::nullopt, failure); });
}

void ZuFolderDocumentObjectManager::
    createFolderDocumentObjectWithFolderDocumentIdDocumentPropertyValuesFolderIdDocumentVersionNumberLocationOnCreatedFolderDocumentObject(
        const std::optional<std::string>& folderDocumentId, const Values& values,
        const std::optional<std::string>& folderId, std::int32_t documentVersionNumber,
        const std::shared_ptr<MapCoordinate>& location, OnCreatedFolderDocumentObject onCreated) {
  // Without a rule code; the location may still be null, and then no coordinates are sent.
  createFolderDocumentObjectWithFolderDocumentIdDocumentPropertyValuesFolderIdDocumentVersionNumberRuleCodeLocationOnCreatedFolderDocumentObject(
      folderDocumentId, values, folderId, documentVersionNumber, std::nullopt, location, std::move(onCreated));
}

void ZuFolderDocumentObjectManager::
    createFolderDocumentObjectWithFolderDocumentIdDocumentPropertyValuesFolderIdDocumentVersionNumberOnCreatedFolderDocumentObject(
        const std::optional<std::string>& folderDocumentId, const Values& values,
        const std::optional<std::string>& folderId, std::int32_t documentVersionNumber,
        OnCreatedFolderDocumentObject onCreated) {
  // Passes neither rule code nor location.
  createFolderDocumentObjectWithFolderDocumentIdDocumentPropertyValuesFolderIdDocumentVersionNumberRuleCodeLocationOnCreatedFolderDocumentObject(
      folderDocumentId, values, folderId, documentVersionNumber, std::nullopt, nullptr, std::move(onCreated));
}

void ZuFolderDocumentObjectManager::
    createFolderDocumentObjectWithFolderDocumentIdDocumentPropertyValuesOnCreatedFolderDocumentObject(
        const std::optional<std::string>& folderDocumentId, const Values& values,
        OnCreatedFolderDocumentObject onCreated) {
  // The shortest form: apart from the codes, the request holds just the document id and the
  // values, since -1 keeps the version number out and the rest is absent.
  createFolderDocumentObjectWithFolderDocumentIdDocumentPropertyValuesFolderIdDocumentVersionNumberRuleCodeLocationOnCreatedFolderDocumentObject(
      folderDocumentId, values, std::nullopt, -1, std::nullopt, nullptr, std::move(onCreated));
}

// Deletes a record on the server. The stores are not touched here: cached lists and values of the
// record stay on the device until something replaces or empties them.
void ZuFolderDocumentObjectManager::deleteFolderDocumentObjectWithFolderDocumentObjectIdOnDeletedFolderDocumentObject(
    const std::optional<std::string>& folderDocumentObjectId, OnDeletedFolderDocumentObject onDeleted) {
  auto answer = [onDeleted](const Error& error) {
    if (onDeleted) onDeleted(error);
  };
  // An absent or empty id is refused before a connection is looked for, so no delete request goes
  // out without naming its record.
  if (!hasText(folderDocumentObjectId)) {
    return answer(ZuException("FolderDocumentObjectIdRequired", "FolderDocumentObjectId can not be nil or empty"));
  }
  auto server = connection();
  if (!server) return answer(ZuMessageSend::noServerConnection());
  auto message = server->FolderDocumentObjectControlInterface()->createDeleteMessage();
  ZuRequestCodes::setCodes(*message, mapLibraryManager_->applicationCode(), mapLibraryManager_->deviceIdentifier());
  message->setFolderDocumentObjectId(folderDocumentObjectId);
  ZuMessageSend::send<FolderDocumentObjectControl_DeleteMessage>(
      message, FolderDocumentObjectControl_DeleteMessage::kTransactionFolderDocumentObjectDelete,
      [answer](const std::shared_ptr<FolderDocumentObjectControl_DeleteMessage>&) { answer(std::nullopt); },
      [answer](const ZuException& failure) { answer(failure); });
}

// ---- The user's property sheet

void ZuFolderDocumentObjectManager::getUserPropertySheetWithOnGetUserPropertySheet(OnGetUserPropertySheet onGet) {
  // Failures answer no id, version 0 and no values. A reply without a version number gives 0 too,
  // so the error or the missing values show which it was.
  auto answer = [onGet](const std::optional<std::string>& id, std::int64_t version, const std::optional<Values>& values,
                        const Error& error) {
    if (onGet) onGet(id, version, values, error);
  };
  auto server = connection();
  if (!server) return answer(std::nullopt, 0, std::nullopt, ZuMessageSend::noServerConnection());
  auto message = server->FolderDocumentObjectControlInterface()->createGetUserPropertySheetMessage();
  ZuRequestCodes::setCodes(*message, mapLibraryManager_->applicationCode(), mapLibraryManager_->deviceIdentifier());
  ZuRequestCodes::setOrganisationCode(*message, organisationCode_, ZuRequestCodes::Organisation::kWhenPresent);
  ZuMessageSend::send<FolderDocumentObjectControl_GetUserPropertySheetMessage>(
      message, FolderDocumentObjectControl_GetUserPropertySheetMessage::kTransactionGetUserPropertySheet,
      [answer](const std::shared_ptr<FolderDocumentObjectControl_GetUserPropertySheetMessage>& reply) {
        Values values;
        for (const auto& wire : reply->DocumentPropertyValues()) {
          // One level deep: values nested in the sheet's values are not read. A missing text
          // becomes "".
          values.push_back(std::make_shared<Value>(
              wire.DocumentPropertyCode(), wire.isNullDocumentPropertyValue() ? "" : wire.DocumentPropertyValue()));
        }
        const std::string id = reply->isNullFolderDocumentObjectId() ? "" : reply->FolderDocumentObjectId();
        const std::int64_t version =
            reply->isNullFolderDocumentObjectVersionNumber() ? 0 : reply->FolderDocumentObjectVersionNumber();
        // The sheet lies in the same kind of store as a record's values, under a fixed id in place
        // of a record's. getFolderDocumentObjectPropertyValuesWithFolderDocumentObjectId, given
        // that id, reads it back without the server.
        const ZuFiles store =
            ZuRecordStores::getFolderDocumentPropertyValueStoreWithFolderDocumentObjectId(kUserPropertySheetStoreId);
        // Emptied first, so that properties gone from the sheet do not linger. The version goes to
        // the callback only; no version file is written, unlike for a record.
        store.removeAllFiles();
        ZuRecordStores::writeValues(store, values);
        answer(id, version, values, std::nullopt);
      },
      [answer](const ZuException& failure) { answer(std::nullopt, 0, std::nullopt, failure); });
}

void ZuFolderDocumentObjectManager::
    setUserPropertySheetWithFolderDocumentObjectPropertyValuesOnSetFolderDocumentObjectPropertyValues(
        const Values& values, OnSetFolderDocumentObjectPropertyValues onSet) {
  auto answer = [onSet](const Error& error) {
    // The callback type is shared with the record's Set, which reports an id. The sheet has none
    // to report, so the id is "" on success and failure alike and the error alone tells the
    // outcome.
    if (onSet) onSet(std::string(), error);
  };
  auto server = connection();
  if (!server) return answer(ZuMessageSend::noServerConnection());
  auto message = server->FolderDocumentObjectControlInterface()->createSetUserPropertySheetMessage();
  ZuRequestCodes::setCodes(*message, mapLibraryManager_->applicationCode(), mapLibraryManager_->deviceIdentifier());
  ZuRequestCodes::setOrganisationCode(*message, organisationCode_, ZuRequestCodes::Organisation::kWhenPresent);
  auto list = message->DocumentPropertyValues();
  for (const auto& value : values) {
    if (!value) continue;
    auto item = list.append();
    // Sends code and text of the top level; nested values are not added to the request.
    item.setDocumentPropertyCode(value->documentPropertyCode());
    item.setDocumentPropertyValue(value->documentPropertyValue());
  }
  ZuMessageSend::send<FolderDocumentObjectControl_SetUserPropertySheetMessage>(
      message, FolderDocumentObjectControl_SetUserPropertySheetMessage::kTransactionSetUserPropertySheet,
      [values, answer](const std::shared_ptr<FolderDocumentObjectControl_SetUserPropertySheetMessage>&) {
        // Written only once the server has accepted the sheet, so a failed save leaves the earlier
        // copy. The store is not emptied first, whereas the Get above empties it.
        ZuRecordStores::writeValues(
            ZuRecordStores::getFolderDocumentPropertyValueStoreWithFolderDocumentObjectId(kUserPropertySheetStoreId),
            values);
        answer(std::nullopt);
      },
      [answer](const ZuException& failure) { answer(failure); });
}

// ---- The user's own records

void ZuFolderDocumentObjectManager::obtainUserDocumentObjectsWithFolderDocumentIdsOnObtainedUserDocumentObjects(
    const std::optional<std::vector<std::string>>& folderDocumentIds, OnObtainedUserDocumentObjects onObtained) {
  // On failure the list is nullopt and the stored list stays, so getUserDocumentObjects can still
  // answer from the last success.
  auto answer = [onObtained](const std::optional<UserDocumentObjects>& records, const Error& error) {
    if (onObtained) onObtained(records, error);
  };
  auto server = connection();
  if (!server) return answer(std::nullopt, ZuMessageSend::noServerConnection());
  auto message = server->FolderDocumentObjectControlInterface()->createObtainUserDocumentObjectsMessage();
  ZuRequestCodes::setCodes(*message, mapLibraryManager_->applicationCode(), mapLibraryManager_->deviceIdentifier());
  ZuRequestCodes::setOrganisationCode(*message, organisationCode_, ZuRequestCodes::Organisation::kWhenPresent);
  auto list = message->UserDocumentObjects();
  // No list and an empty list make the same request, one that names no folder document.
  for (const auto& id : folderDocumentIds.value_or(std::vector<std::string>{})) {
    list.append().setFolderDocumentId(id);
  }
  ZuMessageSend::send<FolderDocumentObjectControl_ObtainUserDocumentObjectsMessage>(
      message,
      FolderDocumentObjectControl_ObtainUserDocumentObjectsMessage::
          kTransactionFolderDocumentObjectObtainUserDocumentObjects,
      [answer](const std::shared_ptr<FolderDocumentObjectControl_ObtainUserDocumentObjectsMessage>& reply) {
        UserDocumentObjects records;
        for (const auto& wire : reply->UserDocumentObjects()) {
          // An entry may name a folder document without a record; its record id is then "" and the
          // entry is still kept and stored.
          records.push_back(std::make_shared<ZuUserDocumentObject>(
              wire.FolderDocumentId(), wire.isNullFolderDocumentObjectId() ? "" : wire.FolderDocumentObjectId()));
        }
        ZuFiles store(kUserDocumentObjects, kCachesDirectory);
        // The reply replaces the whole store, also when just some folder documents were asked for,
        // so the store mirrors the last reply and not a sum of them.
        store.removeAllFiles();
        // The folder document's id is the file name. Two entries for one document share a file and
        // the later one stays, though the callback's list holds both.
        for (const auto& record : records) store.archiveObjectToFile(record, record->folderDocumentId());
        answer(records, std::nullopt);
      },
      [answer](const ZuException& failure) { answer(std::nullopt, failure); });
}

void ZuFolderDocumentObjectManager::obtainUserDocumentObjectsWithOnObtainedUserDocumentObjects(
    OnObtainedUserDocumentObjects onObtained) {
  // Passes no ids, so the request names no folder document.
  obtainUserDocumentObjectsWithFolderDocumentIdsOnObtainedUserDocumentObjects(std::nullopt, std::move(onObtained));
}

std::optional<ZuFolderDocumentObjectManager::UserDocumentObjects>
ZuFolderDocumentObjectManager::getUserDocumentObjects() const {
  ZuFiles store(kUserDocumentObjects, kCachesDirectory);
  auto names = store.contentsOfFolder();
  // A store that is missing or has no files answers nullopt, which covers both "never obtained"
  // and "the last reply was empty".
  if (!names || names->empty()) return std::nullopt;
  UserDocumentObjects records;
  for (const auto& name : *names) {
    // A file that does not hold the expected class is passed over, so the result can be an empty
    // list even though the store has files. The order is that of the folder's contents, not the
    // reply's.
    if (auto record = store.unarchiveObjectFromFile(name).objectOfClass<ZuUserDocumentObject>()) {
      records.push_back(record);
    }
  }
  return records;
}

// ---- Unread documents and preloads

void ZuFolderDocumentObjectManager::getUnreadDocumentCountWithRuleCodeOnGetUnreadDocumentCount(
    const std::string& ruleCode, OnGetUnreadDocumentCount onCount) {
  // Copied out so that the completion holds the source itself; the manager may be gone when the
  // reply comes.
  auto source = documentSource_;
  // Runs the ordinary rule query, so it also replaces the rule's cached list with up to 999
  // records. The count cannot exceed that number.
  queryByRulePropertiesMaxRowCountSkipRowCountOnQueriedByRule(
      ruleCode, std::nullopt, 999, 0,
      [source, onCount](const std::string&, const Records& records, std::int64_t, bool, const Error&) {
        // The error is not passed on: a failed query brings no records and answers 0, the same as
        // when everything has been opened.
        std::int64_t count = 0;
        for (const auto& record : records) {
          if (!record || record->folderDocumentId().empty()) continue;
          const auto opened =
              source ? source->documentUserOpenedWithFolderDocumentId(record->folderDocumentId()) : std::nullopt;
          // Only a clear "opened" keeps a record out of the count; no source or no answer counts
          // as unread. Of three records opened, not opened and unknown, two are counted.
          if (!opened.value_or(false)) ++count;
        }
        if (onCount) onCount(count);
      });
}

void ZuFolderDocumentObjectManager::preloadMediaWithFolderDocumentObjects(const Records& folderDocumentObjects) {
  // Hands over the source as it is set at this moment; setting another one later does not change
  // the argument already given.
  ZuRecordMediaPreload::preloadRecords(documentSource_, folderDocumentObjects);
}

void ZuFolderDocumentObjectManager::preloadMediaWithFolderDocumentObjectOnPreloadedMedia(
    const std::shared_ptr<ZuFolderDocumentObject>& record, std::function<void()> onPreloadedMedia) {
  // The callback is moved on, so this method does not call it itself; when it runs is up to the
  // preload.
  ZuRecordMediaPreload::preloadRecordOnPreloaded(documentSource_, record, std::move(onPreloadedMedia));
}

void ZuFolderDocumentObjectManager::removeUserDocumentObjects() {
  // First of the steps that clear one user's data from the device: own records, search answers,
  // completion states, then record stores. Each is a separate store, so leaving one out would show
  // its old contents to the next user.
  ZuFiles(kUserDocumentObjects, kCachesDirectory).removeAllFiles();
  // One user's searches are never answered to the next.
  ZuFiles(kSearchItemStore, kCachesDirectory).removeAllFiles();
  ZuCompletionStateStore::removeAllStates();
  // The record stores are named by rule, folder and record ids, so unlike the two fixed names
  // above they cannot be listed here and are removed through their register.
  ZuRecordStores::removeRegisteredStores();
}
