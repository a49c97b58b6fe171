#pragma once
// ZuRecordStores: the record manager's caches on the device: the value
// folder of each record, the records of each rule and drill path and of
// each folder, all registered in "ObjectStoreIds" so that log-off can empty
// every one. Names made of ids that cannot be file names are refused.
//
//   if (auto store = ZuRecordStores::getFolderDocumentObjectStoreWithFolderId("{F1}")) {
//     ZuRecordStores::writeRecords(*store, records);
//   }
//   auto values =
//   ZuRecordStores::cachedValues(ZuRecordStores::getFolderDocumentPropertyValueStoreWithFolderDocumentObjectId("{R1}"));

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/ZuFiles.h"

class ZuFolderDocumentObject;
class ZuFolderDocumentObjectPropertyValue;

class ZuRecordStores {
 public:
  using Records = std::vector<std::shared_ptr<ZuFolderDocumentObject>>;
  using Values = std::vector<std::shared_ptr<ZuFolderDocumentObjectPropertyValue>>;

  // Opens the store of that name, registering it first.
  static ZuFiles registeredStore(const std::string& name);
  // The value folder of the record ("DocumentObjectPropertyValues_" and the
  // id without braces), registered.
  static ZuFiles getFolderDocumentPropertyValueStoreWithFolderDocumentObjectId(
      const std::string& folderDocumentObjectId);
  // The records of one folder ("<folder id>_FolderDocumentObjects") and of
  // one rule under a drill path ("<rule>_DocumentObjects_<id>_<id>"), braces
  // removed, registered. None when the folder id, rule or an id is unsafe as
  // a name: such lists are not cached.
  static std::optional<ZuFiles> getFolderDocumentObjectStoreWithFolderId(const std::string& folderId);
  static std::optional<ZuFiles> getFolderDocumentObjectStoreWithRuleCodeFolderDocumentObjectIds(
      const std::string& ruleCode, const std::vector<std::string>& folderDocumentObjectIds);
  // Every record of the store that reads back, by file name.
  static Records recordsIn(const ZuFiles& store);
  // Writes each record under its id; ids unsafe as names are left out.
  static void writeRecords(const ZuFiles& store, const Records& records);
  // Every value of the folder but the version file, by file name; none when
  // the folder is empty.
  static std::optional<Values> cachedValues(const ZuFiles& store);
  // Writes each value under its property code.
  static void writeValues(const ZuFiles& store, const Values& values);
  // Empties every registered store, then the registry.
  static void removeRegisteredStores();
};
