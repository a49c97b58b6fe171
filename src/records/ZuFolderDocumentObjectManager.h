#pragma once
// ZuFolderDocumentObjectManager: the record manager: the only sender of the
// server's record interface. It pages through the records that a server
// rule selects, reads, changes, creates and deletes single records, keeps
// the signed-in user's property sheet and the user's own records of folder
// documents, answers rule searches and refresh rules, keeps completion
// states, expands text commands, counts a rule's unread documents, preloads
// records into their forms' answers (through the document store the root
// hands it, ZuRecordDocumentSource), and caches what it reads on the device.
//
//   manager->queryByRuleSearchTextPropertiesMaxRowCountSkipRowCountOnQueriedByRule(
//       "RULE", "window", std::nullopt, 25, 0,
//       [](const std::string& rule, const auto& records, std::int64_t available, bool readOnly,
//          const std::optional<ZuException>& error) { ... });
//   manager->getFolderDocumentObjectPropertyValuesWithFolderDocumentObjectIdOnGetFolderDocumentObjectPropertyValues(
//       "{R1}", [](const auto& values, const auto& error, bool fromServer) { ... });
//
// Requests go on the library's server connection with its application and
// device codes, and the organisation code when the manager has one and the
// request carries it. A completion runs once, on the main loop; an absent
// completion is not called. Replies are read completely before anything is
// stored: a reply that cannot be read fails through the completion and the
// caches keep what they held. Ids and codes that cannot be file names are
// not cached.
//
// Caches (folders of the caches directory): the values of each record read
// ("DocumentObjectPropertyValues_" and the record id without braces, one file
// per property code plus "FolderDocumentObjectVersionNumber"), the property
// sheet (the same folder for "UserPropertySheetStoreId"), the records of
// each rule and drill path ("<rule>_DocumentObjects_<id>...") and of each
// folder ("<folder>_FolderDocumentObjects"), by record id, the user's
// records ("UserDocumentObjects", by folder document id), completion states
// ("UserDocumentObjectCompletionStates"), search answers
// ("ZuSearchItemStore", emptied at every start of a manager) and
// "ObjectStoreIds", which names every record, rule and folder store opened
// so that log-off can empty them all.
// Main loop only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/foundation/ZuException.h"
#include "records/ZuCompletionState.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"

class DocumentGenericDocumentPropertyValueClassList;
class DocumentGenericPropertyClassList;
class FolderDocumentObjectControl_QueryByRuleMessage;
class MapCoordinate;
class MapLibraryManager;
class QuorvelConnection;
class ZuFiles;
class ZuFolderDocumentObject;
class ZuRecordDocumentSource;
class ZuSearchItem;
class ZuUserDocumentObject;

class ZuFolderDocumentObjectManager {
 public:
  using Records = std::vector<std::shared_ptr<ZuFolderDocumentObject>>;
  using Values = ZuFolderDocumentObjectPropertyValue::Values;
  using Error = std::optional<ZuException>;
  using UserDocumentObjects = std::vector<std::shared_ptr<ZuUserDocumentObject>>;
  // (rule code, records (empty on failure), available row count, whether
  // the list is read-only, failure).
  using OnQueriedByRule =
      std::function<void(const std::string& ruleCode, const Records& records, std::int64_t availableRowCount,
                         bool isReadOnly, const std::optional<ZuException>& error)>;
  // (records or none, failure).
  using OnQueriedFolderDocumentObjects = std::function<void(const std::optional<Records>& records, const Error& error)>;
  // (values, failure, whether they came from the server); no values on failure.
  using OnGetFolderDocumentObjectPropertyValues =
      std::function<void(const std::optional<Values>& values, const Error& error, bool fromServer)>;
  // (folder id, record version, document version, failure); none, -1, -1 on failure.
  using OnGetInfo = std::function<void(const std::optional<std::string>& folderId, std::int64_t recordVersion,
                                       std::int64_t documentVersion, const Error& error)>;
  // (record id or none, failure).
  using OnSetFolderDocumentObjectPropertyValues =
      std::function<void(const std::optional<std::string>& folderDocumentObjectId, const Error& error)>;
  using OnCreatedFolderDocumentObject = OnSetFolderDocumentObjectPropertyValues;
  using OnDeletedFolderDocumentObject = std::function<void(const Error& error)>;
  // (record id, version, values, failure); none, 0, none on failure.
  using OnGetUserPropertySheet =
      std::function<void(const std::optional<std::string>& folderDocumentObjectId, std::int64_t versionNumber,
                         const std::optional<Values>& values, const Error& error)>;
  using SearchItems = std::vector<std::shared_ptr<ZuSearchItem>>;
  // (words or none, failure).
  using OnQueriedSearchWords =
      std::function<void(const std::optional<std::vector<std::string>>& words, const Error& error)>;
  // (items or none, failure).
  using OnQueriedSearchItems = std::function<void(const std::optional<SearchItems>& items, const Error& error)>;
  // (the item's name or none, failure).
  using OnReadSearchItem = std::function<void(const std::optional<std::string>& name, const Error& error)>;
  // (values or none, failure).
  using OnRefreshByRule = std::function<void(const std::optional<Values>& values, const Error& error)>;
  using OnObtainedUserDocumentObjects =
      std::function<void(const std::optional<UserDocumentObjects>& userDocumentObjects, const Error& error)>;

  // The record id whose value folder holds the property sheet.
  static constexpr const char* kUserPropertySheetStoreId = "UserPropertySheetStoreId";
  static constexpr const char* kVersionNumberFile = "FolderDocumentObjectVersionNumber";

  ZuFolderDocumentObjectManager(std::shared_ptr<MapLibraryManager> mapLibraryManager,
                                std::optional<std::string> organisationCode);

  // ---- Queries by rule and by folder

  // "QueryByRule": one page of the records the rule selects. Properties are
  // sent in order with their nested values; a "FolderDocumentObjectParents"
  // value's "FolderDocumentObjectId" cells (else a top-level
  // "FolderDocumentObjectId") make the drill path that names the rule's
  // store. Max and skip are sent only above 0, the search text only when
  // not empty, each tag id as a tag filter. A first page (skip 0 or less)
  // replaces the rule's cached records, a later one adds to them; records
  // are numbered skip + 1, skip + 2, ... and are read-only when they say so
  // or the list does. An absent or empty rule code answers
  // "RuleCodeMandatory" at once. On failure: no records, 0 available,
  // read-only, the failure; the cache is left as it was.
  void queryByRuleSearchTextPropertiesDocumentTagIdsMaxRowCountSkipRowCountOnQueriedByRule(
      const std::optional<std::string>& ruleCode, const std::optional<std::string>& searchText,
      const std::optional<Values>& properties, const std::vector<std::string>& documentTagIds,
      std::int32_t maxRowCount, std::int32_t skipRowCount, OnQueriedByRule onQueriedByRule);
  void queryByRuleSearchTextPropertiesMaxRowCountSkipRowCountOnQueriedByRule(
      const std::optional<std::string>& ruleCode, const std::optional<std::string>& searchText,
      const std::optional<Values>& properties, std::int32_t maxRowCount, std::int32_t skipRowCount,
      OnQueriedByRule onQueriedByRule);
  void queryByRulePropertiesMaxRowCountSkipRowCountOnQueriedByRule(const std::optional<std::string>& ruleCode,
                                                                   const std::optional<Values>& properties,
                                                                   std::int32_t maxRowCount, std::int32_t skipRowCount,
                                                                   OnQueriedByRule onQueriedByRule);
  // "QueryByRule" without paging, for a count (a segment's badge): the
  // records of the reply are counted, neither decoded nor kept, and the
  // cache stays as it was. Fails as the query does, with a count of 0.
  void countByRuleSearchTextPropertiesOnCounted(const std::optional<std::string>& ruleCode,
                                                const std::optional<std::string>& searchText,
                                                const std::optional<Values>& properties,
                                                std::function<void(std::int64_t count, const Error& error)> onCounted);
  // No paging.
  void queryByRulePropertiesOnQueriedByRule(const std::optional<std::string>& ruleCode,
                                            const std::optional<Values>& properties, OnQueriedByRule onQueriedByRule);

  // The cached records of the rule under the drill path: without a sort
  // code by sequence number, highest first, 0 or less before all others;
  // with one by that value's text, ascending; direction 1 reverses. An
  // empty list for an absent or empty rule code; none when nothing is cached.
  std::optional<Records> getFolderDocumentObjectsWithRuleCodeFolderDocumentObjectIdsSortedByDocumentPropertyCodeSortDirection(
      const std::optional<std::string>& ruleCode, const std::vector<std::string>& folderDocumentObjectIds,
      const std::optional<std::string>& sortDocumentPropertyCode, std::int32_t sortDirection) const;
  std::optional<Records> getFolderDocumentObjectsWithRuleCodeSortedByDocumentPropertyCodeSortDirection(
      const std::optional<std::string>& ruleCode, const std::optional<std::string>& sortDocumentPropertyCode,
      std::int32_t sortDirection) const;
  std::optional<Records> getFolderDocumentObjectsWithRuleCode(const std::optional<std::string>& ruleCode) const;
  // Writes each record over its file in the rule's store; the others stay.
  void setFolderDocumentObjectsWithRuleCodeFolderDocumentObjectIdsFolderDocumentObjects(
      const std::optional<std::string>& ruleCode, const std::vector<std::string>& folderDocumentObjectIds,
      const Records& folderDocumentObjects) const;

  // "Query": the records of a folder, max and skip sent when 0 or more.
  // Success replaces the folder's cached records (values by code and text
  // only). On failure: no records and the failure.
  void queryFolderDocumentObjectsWithFolderIdMaxRowCountSkipRowCountOnQueriedFolderDocumentObjects(
      const std::string& folderId, std::int32_t maxRowCount, std::int32_t skipRowCount,
      OnQueriedFolderDocumentObjects onQueried);
  // Neither max nor skip.
  void queryFolderDocumentObjectsWithFolderIdOnQueriedFolderDocumentObjects(const std::string& folderId,
                                                                            OnQueriedFolderDocumentObjects onQueried);
  // The folder's cached records by record id; empty when there are none.
  Records getFolderDocumentObjectsWithFolderId(const std::string& folderId) const;

  // ---- Conversions

  // The wire values with their nesting ("" for a missing text); a missing
  // code raises "ElementIsNull".
  static Values getDocumentPropertyValuesWithDocumentPropertyValues(
      const DocumentGenericDocumentPropertyValueClassList& documentPropertyValues);
  // Appends each value (code and text) to the wire record's Properties, its
  // nested values inside it, recursively.
  static void addDocumentGenericPropertiesToPropertyClass(const DocumentGenericPropertyClassList& properties,
                                                          const Values& documentPropertyValues);
  // The records embedded in the record's first "FolderDocumentObjects"
  // value: one per nested value that names a record id in a
  // "FolderDocumentObjectId" cell, its cells as values, created now.
  static Records getFolderDocumentObjectsFromDocumentPropertyValuesWithFolderDocumentObject(
      const std::shared_ptr<ZuFolderDocumentObject>& folderDocumentObject);
  // The records at the end of a drill path: each id picks the record whose
  // embedded records the next id chooses from; an id that matches nothing
  // gives an empty list.
  static Records getFolderDocumentObjectsWithFolderDocumentObjectsSelectedFolderDocumentObjectIds(
      const Records& folderDocumentObjects, const std::vector<std::string>& selectedFolderDocumentObjectIds);

  // ---- Searches and refresh rules (no organisation code)

  // "QuerySearchWordsByRule": the words that complete the text, which is
  // always sent (empty when absent). Nothing is cached.
  void querySearchWordsByRuleItemSearchTextOnQueriedSearchWords(const std::string& ruleCode,
                                                                const std::optional<std::string>& itemSearchText,
                                                                OnQueriedSearchWords onQueried);
  // "QuerySearchItemsByRule" with the text when not empty and each value
  // that has a text (nested values are not sent). A cachable query is
  // answered from the search store when it holds the same query (see
  // ZuSearchItemStoreItem::getSignature), without a request, and stores its
  // answer there. Failures are not cached.
  void querySearchItemsByRuleItemSearchTextFolderDocumentObjectPropertyValuesIsCachableOnQueriedSearchItems(
      const std::string& ruleCode, const std::optional<std::string>& itemSearchText,
      const std::optional<Values>& folderDocumentObjectPropertyValues, bool isCachable,
      OnQueriedSearchItems onQueried);
  // No values, not cachable.
  void querySearchItemsByRuleItemSearchTextOnQueriedSearchItems(const std::string& ruleCode,
                                                                const std::optional<std::string>& itemSearchText,
                                                                OnQueriedSearchItems onQueried);
  // "ReadSearchItemByRule": the item's name; a reply without one fails
  // with "ElementIsNull".
  void readSearchItemByRuleSearchItemIdOnReadSearchItem(const std::string& ruleCode, const std::string& searchItemId,
                                                        OnReadSearchItem onRead);
  // "Refresh": the values the rule computes from the form's values (each
  // sent with its code, its text when not empty; nested values are not
  // sent). Nothing is cached; the caller merges the answer.
  void refreshByRuleFolderDocumentIdDocumentPropertyValuesOnRefreshByRule(const std::string& ruleCode,
                                                                          const std::string& folderDocumentId,
                                                                          const Values& documentPropertyValues,
                                                                          OnRefreshByRule onRefresh);

  // ---- Text commands

  // Expands "$InsertProperty:Code;" into the text of the first value of
  // that code (a wire date-time written "dd-MM-yyyy HH:mm"; none gives "")
  // and drops "$ConfigProperty:..." up to the next "$". A "$" that starts
  // no command disappears. A text without commands comes back unchanged.
  static std::string getTranslatedElementTextFromTextWithCommandsFolderDocumentObjectPropertyValues(
      const std::string& text, const Values& folderDocumentObjectPropertyValues);

  // ---- Completion states and media

  // The state last stored for the document, record and visible topic (-1:
  // the whole document); ZuCompletionState::kNeverObtained when none is.
  std::int32_t getCompletionStateForFolderDocumentWithFolderDocumentIdFolderDocumentObjectIdVisibleTopicIndex(
      const std::string& folderDocumentId, const std::string& folderDocumentObjectId,
      std::int32_t visibleTopicIndex) const;
  std::int32_t getCompletionStateForFolderDocumentWithFolderDocumentIdFolderDocumentObjectId(
      const std::string& folderDocumentId, const std::string& folderDocumentObjectId) const;
  // Computes the state of the topics (ZuCompletionState::stateOf), stores it
  // under "<folder document id>.<record id>.<index>" and answers it. Ids
  // unsafe as names are answered but not stored.
  std::int32_t storeCompletionStateForFolderDocumentWithFolderDocumentIdFolderDocumentObjectIdTopicsVisibleTopicIndex(
      const std::string& folderDocumentId, const std::string& folderDocumentObjectId,
      const std::vector<ZuCompletionState::Topic>& visibleTopics, std::int32_t visibleTopicIndex) const;

  // ---- Reading one record

  // "Get": the record's values from the server, with the rule (when not
  // empty) and the properties that have a text or nested values (their own
  // nested values are not sent). Success replaces the record's cache with
  // the reply's values and version (0 when the reply has none). The flag is
  // YES, on failure too.
  void getFolderDocumentObjectWithFolderDocumentObjectIdRuleCodePropertiesOnGetFolderDocumentObjectPropertyValues(
      const std::string& folderDocumentObjectId, const std::optional<std::string>& ruleCode,
      const std::optional<Values>& properties, OnGetFolderDocumentObjectPropertyValues onGet);
  void getFolderDocumentObjectWithFolderDocumentObjectIdRuleCodeOnGetFolderDocumentObjectPropertyValues(
      const std::string& folderDocumentObjectId, const std::optional<std::string>& ruleCode,
      OnGetFolderDocumentObjectPropertyValues onGet);
  void getFolderDocumentObjectWithFolderDocumentObjectIdOnGetFolderDocumentObjectPropertyValues(
      const std::string& folderDocumentObjectId, OnGetFolderDocumentObjectPropertyValues onGet);
  // With force, the server read above. Without, the cache answers (flag NO)
  // only while the server's "GetInfo" confirms the cached version; a failed
  // GetInfo or another version reads from the server. So without a
  // connection the caller hears the failure, never the cached values.
  void
  getFolderDocumentObjectPropertyValuesWithFolderDocumentObjectIdForceUpdateOnGetFolderDocumentObjectPropertyValues(
      const std::string& folderDocumentObjectId, bool forceUpdate, OnGetFolderDocumentObjectPropertyValues onGet);
  void getFolderDocumentObjectPropertyValuesWithFolderDocumentObjectIdOnGetFolderDocumentObjectPropertyValues(
      const std::string& folderDocumentObjectId, OnGetFolderDocumentObjectPropertyValues onGet);
  // The cached values by property code; none when nothing is cached.
  std::optional<Values> getFolderDocumentObjectPropertyValuesWithFolderDocumentObjectId(
      const std::string& folderDocumentObjectId) const;
  // "GetInfo": the record's folder ("" when none) and versions (0 when none).
  void getFolderDocumentObjectInfoWithFolderDocumentObjectIdOnGetInfo(const std::string& folderDocumentObjectId,
                                                                      OnGetInfo onGetInfo);
  // The version of the last server read; -1 when nothing is cached or the
  // version file cannot be read.
  std::int64_t getFolderDocumentObjectVersionNumberWithFolderDocumentObjectId(
      const std::string& folderDocumentObjectId) const;

  // ---- Changing, creating and deleting

  // "Set": the values that have a text or nested values, as value, rows
  // and cells (deeper levels are not sent); the document version when 0 or
  // more; the rule when not empty. The folder document id takes no part.
  // Success writes the given values over the record's cache, keeping the
  // cached version; the completion gets the reply's record id (none when
  // absent), or the call's record id with the failure.
  void
  setFolderDocumentObjectPropertyValuesWithFolderDocumentIdFolderDocumentObjectIdFolderDocumentVersionNumberRuleCodeDocumentPropertyValuesOnSetFolderDocumentObjectPropertyValues(
      const std::string& folderDocumentId, const std::string& folderDocumentObjectId,
      std::int32_t folderDocumentVersionNumber, const std::optional<std::string>& ruleCode, const Values& values,
      OnSetFolderDocumentObjectPropertyValues onSet);
  void
  setFolderDocumentObjectPropertyValuesWithFolderDocumentIdFolderDocumentObjectIdFolderDocumentVersionNumberDocumentPropertyValuesOnSetFolderDocumentObjectPropertyValues(
      const std::string& folderDocumentId, const std::string& folderDocumentObjectId,
      std::int32_t folderDocumentVersionNumber, const Values& values, OnSetFolderDocumentObjectPropertyValues onSet);

  // "Create": the values as Set sends them, the document version when 0 or
  // more, the folder and rule when not empty, the position when given.
  // Nothing is cached. An absent or empty folder document id answers
  // "FolderDocumentIdRequired" at once.
  void
  createFolderDocumentObjectWithFolderDocumentIdDocumentPropertyValuesFolderIdDocumentVersionNumberRuleCodeLocationOnCreatedFolderDocumentObject(
      const std::optional<std::string>& folderDocumentId, const Values& values,
      const std::optional<std::string>& folderId, std::int32_t documentVersionNumber,
      const std::optional<std::string>& ruleCode, const std::shared_ptr<MapCoordinate>& location,
      OnCreatedFolderDocumentObject onCreated);
  // The same with the signature the outbox made for the entry, when not
  // empty: a server takes a repeat of it as the record it made already.
  void
  createFolderDocumentObjectWithFolderDocumentIdDocumentPropertyValuesFolderIdDocumentVersionNumberRuleCodeLocationSignatureOnCreatedFolderDocumentObject(
      const std::optional<std::string>& folderDocumentId, const Values& values,
      const std::optional<std::string>& folderId, std::int32_t documentVersionNumber,
      const std::optional<std::string>& ruleCode, const std::shared_ptr<MapCoordinate>& location,
      const std::optional<std::string>& signature, OnCreatedFolderDocumentObject onCreated);
  void
  createFolderDocumentObjectWithFolderDocumentIdDocumentPropertyValuesFolderIdDocumentVersionNumberLocationOnCreatedFolderDocumentObject(
      const std::optional<std::string>& folderDocumentId, const Values& values,
      const std::optional<std::string>& folderId, std::int32_t documentVersionNumber,
      const std::shared_ptr<MapCoordinate>& location, OnCreatedFolderDocumentObject onCreated);
  void
  createFolderDocumentObjectWithFolderDocumentIdDocumentPropertyValuesFolderIdDocumentVersionNumberOnCreatedFolderDocumentObject(
      const std::optional<std::string>& folderDocumentId, const Values& values,
      const std::optional<std::string>& folderId, std::int32_t documentVersionNumber,
      OnCreatedFolderDocumentObject onCreated);
  // No folder, document version -1.
  void createFolderDocumentObjectWithFolderDocumentIdDocumentPropertyValuesOnCreatedFolderDocumentObject(
      const std::optional<std::string>& folderDocumentId, const Values& values,
      OnCreatedFolderDocumentObject onCreated);

  // "Delete" (without organisation code). No cache changes: the caller
  // drops the record from its lists. An absent or empty id answers
  // "FolderDocumentObjectIdRequired" at once.
  void deleteFolderDocumentObjectWithFolderDocumentObjectIdOnDeletedFolderDocumentObject(
      const std::optional<std::string>& folderDocumentObjectId, OnDeletedFolderDocumentObject onDeleted);

  // ---- The user's property sheet

  // "GetUserPropertySheet": success replaces the sheet's cache with the
  // reply's values (code and text, "" when none; nested values are not read).
  void getUserPropertySheetWithOnGetUserPropertySheet(OnGetUserPropertySheet onGet);
  // "SetUserPropertySheet" with every value's code and text as they are.
  // Success writes them into the sheet's cache. The completion's id is "".
  void setUserPropertySheetWithFolderDocumentObjectPropertyValuesOnSetFolderDocumentObjectPropertyValues(
      const Values& values, OnSetFolderDocumentObjectPropertyValues onSet);

  // ---- The user's own records

  // "ObtainUserDocumentObjects" for the folder documents, in order (none:
  // an empty list). Success replaces the user-record cache with the answer.
  void obtainUserDocumentObjectsWithFolderDocumentIdsOnObtainedUserDocumentObjects(
      const std::optional<std::vector<std::string>>& folderDocumentIds, OnObtainedUserDocumentObjects onObtained);
  void obtainUserDocumentObjectsWithOnObtainedUserDocumentObjects(OnObtainedUserDocumentObjects onObtained);
  // The cached user records by folder document id; none when there are none.
  std::optional<UserDocumentObjects> getUserDocumentObjects() const;

  // ---- Unread documents and preloads (through the document source)

  // The document store as the root offers it; without one the unread count
  // counts every record and a preload does nothing but call back.
  void setDocumentSource(std::shared_ptr<ZuRecordDocumentSource> documentSource) {
    documentSource_ = std::move(documentSource);
  }
  // The rule's first 999 records (their first page replaces the rule's
  // cache) whose folder document the store does not hold or the person
  // has not opened; records without a folder document id do not count. A
  // failed query counts 0.
  using OnGetUnreadDocumentCount = std::function<void(std::int64_t count)>;
  void getUnreadDocumentCountWithRuleCodeOnGetUnreadDocumentCount(const std::string& ruleCode,
                                                                  OnGetUnreadDocumentCount onCount);
  // Takes each record's values into its form's answers, one record after
  // the other, so that their contents are on the device when a form opens.
  // Documents the store lacks are loaded first; a load that leaves some
  // missing is tried once more, then the records of those documents are
  // passed over.
  void preloadMediaWithFolderDocumentObjects(const Records& folderDocumentObjects);
  void preloadMediaWithFolderDocumentObjectOnPreloadedMedia(const std::shared_ptr<ZuFolderDocumentObject>& record,
                                                            std::function<void()> onPreloadedMedia);

  // Empties the user records, the completion states, the search answers and
  // every record, folder and rule store ever opened (the property sheet's
  // too); the folders stay. For log-off.
  static void removeUserDocumentObjects();

 private:
  // The library's server connection; none when there is no library or module.
  std::shared_ptr<QuorvelConnection> connection() const;
  // The "QueryByRule" message of a rule, or the failure to answer at once.
  std::variant<std::shared_ptr<FolderDocumentObjectControl_QueryByRuleMessage>, ZuException> queryByRuleMessage(
      const std::string& ruleCode, const std::optional<std::string>& searchText, const std::optional<Values>& properties,
      const std::vector<std::string>& documentTagIds, std::int32_t maxRowCount, std::int32_t skipRowCount) const;
  // The drill path that the query's properties name.
  static std::vector<std::string> folderDocumentObjectIdsOf(const std::optional<Values>& properties);

  std::shared_ptr<MapLibraryManager> mapLibraryManager_;
  std::optional<std::string> organisationCode_;
  std::shared_ptr<ZuRecordDocumentSource> documentSource_;
};
