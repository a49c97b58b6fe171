#pragma once
// ZuFolderDocumentObjectManager: the record manager: the only sender of the
// server's record interface. It pages through the records that a server
// rule selects, reads, changes, creates and deletes single records, keeps
// the signed-in user's property sheet and the user's own records of folder
// documents, and caches what it reads on the device.
//
//   manager->queryByRulePropertiesMaxRowCountSkipRowCountOnQueriedByRule(
//       "RULE", std::nullopt, 25, 0,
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
// sheet (the same folder for "UserPropertySheetStoreId"), the user's records
// ("UserDocumentObjects", by folder document id) and "ObjectStoreIds", which
// names every per-record folder opened so that log-off can empty them all.
// Main loop only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ZuException.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"

class MapCoordinate;
class MapLibraryManager;
class QuorvelConnection;
class ZuFiles;
class ZuFolderDocumentObject;
class ZuUserDocumentObject;

class ZuFolderDocumentObjectManager {
 public:
  using Records = std::vector<std::shared_ptr<ZuFolderDocumentObject>>;
  using Values = ZuFolderDocumentObjectPropertyValue::Values;
  using Error = std::optional<ZuException>;
  using UserDocumentObjects = std::vector<std::shared_ptr<ZuUserDocumentObject>>;
  using OnQueriedByRule =
      std::function<void(const std::string& ruleCode, const Records& records, std::int64_t availableRowCount,
                         bool isReadOnly, const std::optional<ZuException>& error)>;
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
  using OnObtainedUserDocumentObjects =
      std::function<void(const std::optional<UserDocumentObjects>& userDocumentObjects, const Error& error)>;

  // The record id whose value folder holds the property sheet.
  static constexpr const char* kUserPropertySheetStoreId = "UserPropertySheetStoreId";
  static constexpr const char* kVersionNumberFile = "FolderDocumentObjectVersionNumber";

  ZuFolderDocumentObjectManager(std::shared_ptr<MapLibraryManager> mapLibraryManager,
                                std::optional<std::string> organisationCode);

  // "QueryByRule" with the rule's parameters (none: no parameters), the
  // page size and the skip count, each number sent only when above 0. An
  // absent or empty rule code answers "RuleCodeMandatory" at once; a reply
  // without a count counts 0 records available.
  void queryByRulePropertiesMaxRowCountSkipRowCountOnQueriedByRule(
      const std::optional<std::string>& ruleCode,
      const std::optional<std::vector<ZuFolderDocumentObjectPropertyValue>>& properties, std::int64_t maxRowCount,
      std::int64_t skipRowCount, OnQueriedByRule onQueriedByRule);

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

  // Empties the user records, the completion states and every per-record
  // folder ever opened (the property sheet's too); the folders stay. For log-off.
  static void removeUserDocumentObjects();

 private:
  // The library's server connection; none when there is no library or module.
  std::shared_ptr<QuorvelConnection> connection() const;
  std::optional<std::string> organisationCode() const;
  // The value folder of the record, named by ZuIdStoreName and registered
  // in "ObjectStoreIds".
  static ZuFiles getFolderDocumentPropertyValueStoreWithFolderDocumentObjectId(
      const std::string& folderDocumentObjectId);
  // Every value of the folder but the version file, by file name; none when
  // the folder is empty.
  static std::optional<Values> cachedValues(const ZuFiles& store);

  std::shared_ptr<MapLibraryManager> mapLibraryManager_;
  std::optional<std::string> organisationCode_;
};
