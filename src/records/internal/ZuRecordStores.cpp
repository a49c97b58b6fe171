/*
 * Opens, fills, reads and empties the cache folders of records and values. The getters turn ids
 * into a folder name and go through registeredStore, which notes the name in a registry that
 * removeRegisteredStores later walks. A store opened without registeredStore would therefore be
 * missed there. The read and write helpers work on whichever store the caller passes.
 */
#include "records/internal/ZuRecordStores.h"

#include "records/ZuFolderDocumentObject.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "runtime/NSString.h"
#include "runtime/ZuIdStoreName.h"

namespace {

const char* const kRecordStoreRegistry = "ObjectStoreIds";
constexpr int kRecordStoresDirectory = 1;
// Leaves room below the file system's 255 bytes.
constexpr std::size_t kLongestRecordStoreName = 240;

}  // namespace

ZuFiles ZuRecordStores::registeredStore(const std::string& name) {
  // Registered once, so that log-off finds it; lookups do not write again.
  const ZuFiles registry(kRecordStoreRegistry, kRecordStoresDirectory);
  // The name serves as both file name and content; removeRegisteredStores reads just the file
  // names.
  if (!registry.hasFile(name)) registry.archiveObjectToFile(name, name);
  return ZuFiles(name, kRecordStoresDirectory, ZuFiles::Keeping::kCache);
}

ZuFiles ZuRecordStores::getFolderDocumentPropertyValueStoreWithFolderDocumentObjectId(
    const std::string& folderDocumentObjectId) {
  return registeredStore(ZuIdStoreName::forId(ZuIdStoreName::kRecordValuesPrefix,
                                              NSString::stringByStrippingBrackets(folderDocumentObjectId)));
}

std::optional<ZuFiles> ZuRecordStores::getFolderDocumentObjectStoreWithFolderId(const std::string& folderId) {
  const std::string id = NSString::stringByStrippingBrackets(folderId);
  if (!ZuIdStoreName::isSafeId(id)) return std::nullopt;
  return registeredStore(id + "_FolderDocumentObjects");
}

std::optional<ZuFiles> ZuRecordStores::getFolderDocumentObjectStoreWithRuleCodeFolderDocumentObjectIds(
    const std::string& ruleCode, const std::vector<std::string>& folderDocumentObjectIds) {
  const std::string rule = NSString::stringByStrippingBrackets(ruleCode);
  if (!ZuIdStoreName::isSafeId(rule)) return std::nullopt;
  std::string name = rule + "_DocumentObjects";
  for (const auto& id : folderDocumentObjectIds) {
    // An empty id adds nothing to the name: rule "{R}" with "{A}", "" and "{B}" gives
    // "R_DocumentObjects_A_B".
    if (id.empty()) continue;
    const std::string part = NSString::stringByStrippingBrackets(id);
    // One refused id refuses the whole path; leaving it out would give the name of another path
    // and mix their records.
    if (!ZuIdStoreName::isSafeId(part)) return std::nullopt;
    name += "_" + part;
  }
  // A deep path must still fit one name of the file system.
  if (name.size() > kLongestRecordStoreName) return std::nullopt;
  return registeredStore(name);
}

ZuRecordStores::Records ZuRecordStores::recordsIn(const ZuFiles& store) {
  Records records;
  for (const auto& name : store.contentsOfFolder().value_or(std::vector<std::string>{})) {
    // A file that does not hold a record yields null and is passed over, so the others are still
    // returned.
    if (auto record = store.unarchiveObjectFromFile(name).objectOfClass<ZuFolderDocumentObject>()) {
      records.push_back(record);
    }
  }
  return records;
}

// Files in the store under other ids are left as they are, so a shorter list does not remove
// earlier records.
void ZuRecordStores::writeRecords(const ZuFiles& store, const Records& records) {
  for (const auto& record : records) {
    // The id is used as it stands, without the stripping of braces that the store names get.
    if (record && ZuIdStoreName::isSafeId(record->folderDocumentObjectId())) {
      store.archiveObjectToFile(record, record->folderDocumentObjectId());
    }
  }
}

std::optional<ZuRecordStores::Values> ZuRecordStores::cachedValues(const ZuFiles& store) {
  auto names = store.contentsOfFolder();
  // A folder with just the version file passes this test and gives an empty list, which the caller
  // can tell from none.
  if (!names || names->empty()) return std::nullopt;
  Values values;
  for (const auto& name : *names) {
    if (name == ZuFolderDocumentObjectManager::kVersionNumberFile) continue;
    if (auto value = store.unarchiveObjectFromFile(name).objectOfClass<ZuFolderDocumentObjectPropertyValue>()) {
      values.push_back(value);
    }
  }
  return values;
}

void ZuRecordStores::writeValues(const ZuFiles& store, const Values& values) {
  for (const auto& value : values) {
    if (value) store.archiveObjectToFile(value, value->documentPropertyCode());
  }
}

void ZuRecordStores::removeRegisteredStores() {
  ZuFiles registry(kRecordStoreRegistry, kRecordStoresDirectory);
  for (const auto& name : registry.contentsOfFolder().value_or(std::vector<std::string>{})) {
    ZuFiles(name, kRecordStoresDirectory).removeAllFiles();
  }
  // The registry goes last because it is the list of store names: emptied first, an interrupted
  // run would leave folders that no later run could find.
  registry.removeAllFiles();
}
