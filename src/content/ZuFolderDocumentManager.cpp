/*
 * Asks the server about folders, their documents, tags and read marks, and keeps answers in file
 * stores so that the plain getters need no request. The folder and document queries turn a reply's
 * records into objects and store them before they call the completion; without a completion they
 * report to the registered update handlers. Stored folders also feed an index by type code, whose
 * files have to be written in a fixed order. Items read by the user wait in a queue on disk until
 * the server has accepted them, and a flag in the user defaults tells whether the stored counts
 * need a refresh.
 */
#include "content/ZuFolderDocumentManager.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_set>
#include <utility>

#include "api/requests/QuorvelConnection.h"
#include "api/requests/ZuRequestCodes.h"
#include "content/internal/ZuDocumentTags.h"
#include "content/internal/ZuFolderDocumentPopupItem.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/ZuSystemLog.h"
#include "runtime/ZuIdStoreName.h"
#include "runtime/ZuMessage.h"

namespace {

constexpr int kCachesDirectory = 1;
// The one value of library_.state() with which getUserRootFolderWithOnGetUserRoot sends its
// request; with another state it fails at once.
constexpr int kSignedInWithAccount = 2;
// Lives in the user defaults, so the id given to setAdvertisementFolderId is there again when the
// next manager is constructed.
const char* const kAdvertisementsFolderIdKey = "AdvertisementsFolderId";
const char* const kHasFolderInfoChangesKey = "hasFolderInfoChanges";
// This store name and the next are constants because each store is opened twice: as a member of
// the manager and again by name in a single method. Both openings must reach the same files.
const char* const kFolderDocumentTypeCachesStore = "FolderDocumentTypeCaches";
const char* const kUserRootFoldersStore = "UserRootFolders";
// The index of types: the type code of every stored folder by its key, and
// per type code the keys of its folders, so that a lookup by type reads only
// that type's folders.
const char* const kFolderTypeIndexStore = "FolderInfoTypeIndex";
// Doubles as the mark that the index is complete. folderKeysOfTypeCode relies on the lists per
// type only while this file exists, which is why it is removed first and written last.
const char* const kFolderTypeCodesFile = "TypeCodes";
constexpr std::string_view kFolderTypePrefix = "Type_";

// Absent and empty count as the same thing here, so a caller may pass "" or nullopt to leave a
// filter out.
bool isPresent(const std::optional<std::string>& text) { return text && !text->empty(); }

// A counter of a folder record; absent reads 0. The wire's 64 bits are kept as 32.
std::int32_t counter(const DocumentGenericFolderClass& record, bool (DocumentGenericFolderClass::*isNull)() const,
                     std::int64_t (DocumentGenericFolderClass::*value)() const) {
  // Null is asked first, so an absent counter never reaches the value getter. The cast keeps the
  // low 32 bits: 4294967297 would come out as 1.
  return (record.*isNull)() ? 0 : static_cast<std::int32_t>((record.*value)());
}

// Removes braces wherever they stand, so "{A1-B2}" and "A1-B2" give the same text and thus the
// same cache key.
std::string withoutBraces(std::string text) {
  std::erase(text, '{');
  std::erase(text, '}');
  return text;
}

// Every object of a store that reads back as a T, in file-name order.
template <typename T>
std::vector<std::pair<std::string, std::shared_ptr<T>>> objectsOf(const ZuFiles& store) {
  std::vector<std::pair<std::string, std::shared_ptr<T>>> objects;
  // A store whose folder cannot be listed is treated as an empty one.
  for (const std::string& name : store.contentsOfFolder().value_or(std::vector<std::string>{})) {
    // Files that hold another type, or that cannot be read, are passed over, so the result may be
    // shorter than the listing. The name is kept beside the object because callers use it as the
    // key or to write the object back.
    if (auto object = store.unarchiveObjectFromFile(name).objectOfClass<T>()) objects.emplace_back(name, object);
  }
  return objects;
}

// The objects of a stored list that read back as a T, or nothing when the
// value is not a list.
template <typename Message>
void setTypeFilterOf(Message& message, const std::optional<std::string>& documentTypeCode,
                     const std::optional<std::string>& documentTypeId) {
  // The two filters are independent and may both be set. An empty text is left out instead of
  // being sent as a filter value.
  if (isPresent(documentTypeCode)) message.setFilterDocumentTypeCode(documentTypeCode);
  if (isPresent(documentTypeId)) message.setFilterDocumentTypeId(documentTypeId);
}

}  // namespace

// The queue of read items is the one store opened without Keeping::kCache. Requests such as
// QueryFolders call shared_from_this(), so an instance has to be owned by a shared_ptr before they
// are used.
ZuFolderDocumentManager::ZuFolderDocumentManager(Library library, std::optional<std::string> organisationCode)
    : library_(std::move(library)),
      organisationCode_(std::move(organisationCode)),
      folderInfo_("FolderInfo", kCachesDirectory, ZuFiles::Keeping::kCache),
      folderTypeIndex_(kFolderTypeIndexStore, kCachesDirectory, ZuFiles::Keeping::kCache),
      folderDocuments_("FolderDocuments", kCachesDirectory, ZuFiles::Keeping::kCache),
      readFolderItems_("ReadFolderItems", kCachesDirectory),
      folderDocumentTypeIds_("FolderDocumentTypeIds", kCachesDirectory, ZuFiles::Keeping::kCache),
      userRootFolders_(kUserRootFoldersStore, kCachesDirectory, ZuFiles::Keeping::kCache),
      folderDocumentTypeCaches_(kFolderDocumentTypeCachesStore, kCachesDirectory, ZuFiles::Keeping::kCache),
      cachesUser_(library_.state, library_.user),
      advertisementsFolderId_(NSUserDefaults::standardUserDefaults()->stringForKey(kAdvertisementsFolderIdKey)) {
  // Done in the body, when the stores exist, so that folders left by an earlier user are gone
  // before a getter can return them.
  forgetFoldersOfAnotherUser();
}

void ZuFolderDocumentManager::forgetFoldersOfAnotherUser() {
  // The stores named here hold copies of server answers and can be filled again by a query.
  // readFolderItems_ is not among them: it may hold reads the server has not received yet. A new
  // store of data that belongs to one user has to be added to this list.
  cachesUser_.forgetFoldersOfAnotherUser({&folderInfo_, &folderTypeIndex_, &folderDocuments_, &folderDocumentTypeIds_,
                                          &userRootFolders_, &folderDocumentTypeCaches_});
}

// Applies to messages built from now on. A message already on its way keeps the code it was given
// when it was made.
void ZuFolderDocumentManager::setOrganisationCode(std::optional<std::string> organisationCode) {
  organisationCode_ = std::move(organisationCode);
}

// Takes the message and hands it back, so that creating it and giving it the application and
// device codes fit into one expression. Each request built in this class passes through here.
template <typename Message>
std::shared_ptr<Message> ZuFolderDocumentManager::withCodes(std::shared_ptr<Message> message) const {
  ZuRequestCodes::setCodes(*message, library_.applicationCode, library_.deviceIdentifier);
  return message;
}

template <typename Message>
void ZuFolderDocumentManager::setOrganisationCodeOf(Message& message) const {
  ZuRequestCodes::setOrganisationCode(message, organisationCode_, ZuRequestCodes::Organisation::kWhenPresent);
}

// Handlers are fired only from the default completions of the folder and document queries. A
// caller who brings a completion gets the answer there, and the handlers hear nothing of it.
void ZuFolderDocumentManager::registerUpdateHandler(const std::shared_ptr<ZuFolderDocumentUpdateHandler>& handler) {
  updateManager_.registerUpdateHandler(handler);
}

void ZuFolderDocumentManager::unregisterUpdateHandler(
    const std::shared_ptr<ZuFolderDocumentUpdateHandler>& handler) {
  updateManager_.unregisterUpdateHandler(handler);
}

// ---- Folder tree

void ZuFolderDocumentManager::queryFoldersWithFilterFolderRecursionDepthFolderIdsLanguagesOnQueryFolders(
    std::int64_t depth, const Ids& folderIds, const Languages& languages, OnQueryFolders onQueryFolders) {
  auto message = withCodes(library_.connection->FolderDocumentControlInterface()->createQueryFoldersMessage());
  message->setFilterFolderRecursionDepth(depth);
  // Very deep queries go without statistics, so their records carry no counts and convertFolder
  // falls back on the stored ones. The limit is exclusive: a depth of 100 still asks for counts,
  // 101 does not.
  if (depth > 100) {
    message->setIncludeReadStatistics(false);
    message->setIncludeFolderStatistics(false);
  }
  setOrganisationCodeOf(*message);
  for (const std::string& folderId : folderIds) message->FilterFolders().append().setFolderId(folderId);
  for (std::int32_t language : languages) message->FilterDocumentLanguages().append().setDocumentLanguage(language);
  auto self = shared_from_this();
  // Taken when the question is asked and compared when the answer comes. If user A asks and B has
  // signed in before the reply, nothing is stored, but the completion still receives the folders.
  const std::string user = cachesUser_.currentUser();
  if (!onQueryFolders) {
    // Stands in when the caller gave no completion, so the reply code below has a single path. It
    // holds the manager alive until the answer is in. On failure the handlers get no folder list
    // at all, which tells a failed query from one that found nothing.
    onQueryFolders = [self](const FolderInfos& folders, const Ids& ids, const Error& error) {
      if (error) {
        self->logFailure("QueryFolders", *error);
        self->updateManager_.fireQueryFoldersFolderIdsException(
            std::nullopt, ids, ZuException("QueryFolders.Failed", error->reason()));
      } else {
        self->updateManager_.fireQueryFoldersFolderIdsException(folders, ids, std::nullopt);
      }
    };
  }
  // The reply is read from the message itself, so the success callback has to hold on to it.
  message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      "QueryFolders", nullptr,
      [self, folderIds, onQueryFolders, message, user](const auto&, const auto&) {
        // The folders of a user who has left since the question are not kept.
        const bool keep = self->cachesUser_.currentUser() == user;
        // Has to come before the conversion, because convertFolder fills missing counts from the
        // store and would otherwise take them from another user's folders.
        if (keep) self->forgetFoldersOfAnotherUser();
        FolderInfos folders;
        std::vector<std::shared_ptr<ZuFolderInfo>> toStore;
        // The records are converted completely before anything is written. If one of them throws,
        // the completion gets the failure and the store stays as it was.
        try {
          for (DocumentGenericFolderClass record : message->Folders()) {
            folders.push_back(self->convertFolder(record, toStore));
          }
        } catch (const ZuException& failure) {
          onQueryFolders({}, folderIds, failure);
          return;
        }
        // Stored before the completion runs, because a completion may read the store instead of
        // the list it is given. The unread count refresh at the end does just that.
        if (keep) self->storeFolderInfos(toStore);
        onQueryFolders(folders, folderIds, std::nullopt);
      },
      [folderIds, onQueryFolders](const auto&, const ZuException& failure) {
        onQueryFolders({}, folderIds, failure);
      });
}

void ZuFolderDocumentManager::queryFoldersWithFilterFolderRecursionDepthFolderIdsLanguages(std::int64_t depth,
                                                                                        const Ids& folderIds,
                                                                                        const Languages& languages) {
  queryFoldersWithFilterFolderRecursionDepthFolderIdsLanguagesOnQueryFolders(depth, folderIds, languages, nullptr);
}

void ZuFolderDocumentManager::queryFoldersWithLanguages(const Languages& languages) {
  // No folder is named as a filter, and 100 is the greatest depth for which statistics are still
  // requested.
  queryFoldersWithFilterFolderRecursionDepthFolderIdsLanguagesOnQueryFolders(100, {}, languages, nullptr);
}

// The system log gets the line in each case; logTrace is optional and is called only when the
// library was given one.
void ZuFolderDocumentManager::logFailure(const std::string& transactionId, const ZuException& failure) const {
  const std::string reason = ZuMessage::describeFailure(failure);
  ZuSystemLog::write("[ZuFolderDocumentManager] Exception: " + transactionId + " - " + reason);
  if (library_.logTrace) library_.logTrace(transactionId, failure.name(), reason);
}

// Converts a single record and stores it with its whole subtree. Only the top folder is returned;
// the others hang below it in folders.
std::shared_ptr<ZuFolderInfo> ZuFolderDocumentManager::processFolderInfo(const DocumentGenericFolderClass& record) {
  std::vector<std::shared_ptr<ZuFolderInfo>> toStore;
  auto info = convertFolder(record, toStore);
  storeFolderInfos(toStore);
  return info;
}

// Builds a folder and its subtree from a record by recursion. Folders are also appended to
// toStore, children before their parent: for R holding A holding B the order is B, A, R. The tree
// and the list share the same objects. The store is read here for old counts but not written, so
// the caller decides whether the result is kept.
std::shared_ptr<ZuFolderInfo> ZuFolderDocumentManager::convertFolder(
    const DocumentGenericFolderClass& record, std::vector<std::shared_ptr<ZuFolderInfo>>& toStore) const {
  auto info = std::make_shared<ZuFolderInfo>();
  for (DocumentGenericFolderClass child : record.Folders()) info->folders.push_back(convertFolder(child, toStore));
  info->folderDocumentAggregatedCount =
      counter(record, &DocumentGenericFolderClass::isNullFolderDocumentAggregatedCount, &DocumentGenericFolderClass::FolderDocumentAggregatedCount);
  info->folderDocumentAggregatedReadCount =
      counter(record, &DocumentGenericFolderClass::isNullFolderDocumentAggregatedReadCount, &DocumentGenericFolderClass::FolderDocumentAggregatedReadCount);
  info->folderDocumentCount = counter(record, &DocumentGenericFolderClass::isNullFolderDocumentCount, &DocumentGenericFolderClass::FolderDocumentCount);
  info->folderDocumentReadCount = counter(record, &DocumentGenericFolderClass::isNullFolderDocumentReadCount, &DocumentGenericFolderClass::FolderDocumentReadCount);
  info->folderFileAggregatedCount =
      counter(record, &DocumentGenericFolderClass::isNullFolderFileAggregatedCount, &DocumentGenericFolderClass::FolderFileAggregatedCount);
  info->folderFileAggregatedReadCount =
      counter(record, &DocumentGenericFolderClass::isNullFolderFileAggregatedReadCount, &DocumentGenericFolderClass::FolderFileAggregatedReadCount);
  info->folderFileCount = counter(record, &DocumentGenericFolderClass::isNullFolderFileCount, &DocumentGenericFolderClass::FolderFileCount);
  info->folderFileReadCount = counter(record, &DocumentGenericFolderClass::isNullFolderFileReadCount, &DocumentGenericFolderClass::FolderFileReadCount);
  info->folderId = record.FolderId();
  info->folderName = record.FolderName();
  // One count above 0 is enough to take all eight from the reply. With 3 documents and 0 read in
  // the reply and 2 read in the store, the result is 3 and 0. Only when none is above 0 is the
  // record taken as one without statistics.
  const bool noCounts = info->folderDocumentAggregatedCount <= 0 && info->folderDocumentAggregatedReadCount <= 0 &&
                        info->folderDocumentCount <= 0 && info->folderDocumentReadCount <= 0 &&
                        info->folderFileAggregatedCount <= 0 && info->folderFileAggregatedReadCount <= 0 &&
                        info->folderFileCount <= 0 && info->folderFileReadCount <= 0;
  // A reply without statistics keeps the last known counts; the root is
  // looked up where it is stored.
  auto stored = getFolderInfoForFolderWithId(info->folderName == "Root" ? kRootKey : info->folderId);
  // The counts are taken over together, never one by one, so that read and total numbers come from
  // the same answer. A folder not stored before keeps its zeros.
  if (noCounts && stored) {
    info->folderDocumentAggregatedCount = stored->folderDocumentAggregatedCount;
    info->folderDocumentAggregatedReadCount = stored->folderDocumentAggregatedReadCount;
    info->folderDocumentCount = stored->folderDocumentCount;
    info->folderDocumentReadCount = stored->folderDocumentReadCount;
    info->folderFileAggregatedCount = stored->folderFileAggregatedCount;
    info->folderFileAggregatedReadCount = stored->folderFileAggregatedReadCount;
    info->folderFileCount = stored->folderFileCount;
    info->folderFileReadCount = stored->folderFileReadCount;
  }
  // A folder without a header document gets an empty id, and the version number next to it becomes
  // 0.
  info->folderHeaderDocumentId = record.isNullFolderHeaderDocumentId() ? "" : record.FolderHeaderDocumentId();
  info->folderHeaderDocumentVersionNumber =
      counter(record, &DocumentGenericFolderClass::isNullFolderHeaderDocumentVersionNumber, &DocumentGenericFolderClass::FolderHeaderDocumentVersionNumber);
  info->folderTypeCode = record.FolderTypeCode();
  info->folderTypeListAdvertisementsVisible = record.FolderTypeListAdvertisementsVisible();
  info->folderTypeListImageFormat = record.FolderTypeListImageFormat();
  info->folderDocumentSortOrder = record.FolderDocumentSortOrder();
  info->folderDocumentSortDirection = record.FolderDocumentSortDirection();
  info->folderTypePreloadDocuments = record.FolderTypePreloadDocuments();
  info->folderTypePreloadMediaData = record.FolderTypePreloadMediaData();
  info->folderTypeDocumentThreadsAllowed = record.FolderTypeDocumentThreadsAllowed();
  info->folderTypePrivateThreadsAllowed = record.FolderTypePrivateThreadsAllowed();
  info->folderTypePublicThreadsAllowed = record.FolderTypePublicThreadsAllowed();
  // Appended last, when the children are already in the list and the counts have their final
  // values.
  toStore.push_back(info);
  return info;
}

// Writes folders and keeps the index by type in step with them. The order matters: read the old
// type codes, withdraw the index if a type changes, write the folders, then rewrite the lists of
// the types concerned. A folder that moves from type X to Y touches both lists, while one that
// only has new counts leaves the index alone.
void ZuFolderDocumentManager::storeFolderInfos(const FolderInfos& infos) const {
  if (infos.empty()) return;
  // If the index is missing this rebuilds it from the folders on disk. It runs before the new
  // folders are written, so what it returns is the old state to compare with.
  ZuValue::Dictionary typeCodes = folderTypeCodes();
  // The folder named "Root" is filed under a fixed key instead of its id, so that it can be found
  // without knowing the id. convertFolder applies the same rule when it looks up old counts; the
  // two must stay alike.
  auto keyOf = [](const ZuFolderInfo& info) { return info.folderName == "Root" ? kRootKey : info.folderId; };
  auto typeCodeOf = [&](const std::string& key) {
    auto indexed = typeCodes.find(key);
    // Null stands for a key not in the index as well as for a value that is no text. Either way
    // the folder is treated as new to the index.
    return indexed == typeCodes.end() ? nullptr : indexed->second.getIf<std::string>();
  };
  // Until the index is written again it does not stand, so that a stop
  // between the writes leaves no folder hidden from lookups by type.
  const bool typesChange = std::any_of(infos.begin(), infos.end(), [&](const auto& info) {
    const std::string* indexed = typeCodeOf(keyOf(*info));
    return indexed == nullptr || *indexed != info->folderTypeCode;
  });
  if (typesChange) folderTypeIndex_.removeFile(kFolderTypeCodesFile);
  std::set<std::string> changedTypeCodes;
  for (const auto& info : infos) {
    const std::string key = keyOf(*info);
    // An id that is no usable file name is refused by the store.
    if (!folderInfo_.archiveObjectToFile(info, key)) continue;
    // Looked up again for each folder because the loop changes typeCodes. If a key comes twice in
    // one list, the second is compared with the type the first has just set.
    const std::string* indexed = typeCodeOf(key);
    if (indexed != nullptr && *indexed == info->folderTypeCode) continue;
    // The old type's list has to lose this key, so it is rewritten too. The text is copied into
    // the set here, before the assignment below replaces the one that indexed points to.
    if (indexed != nullptr) changedTypeCodes.insert(*indexed);
    changedTypeCodes.insert(info->folderTypeCode);
    typeCodes[key] = info->folderTypeCode;
  }
  // Runs even when no type code was collected, for instance when the store refused the only new
  // folder. The type codes file was removed above and has to be put back.
  if (typesChange) writeFolderTypeIndex(typeCodes, changedTypeCodes);
}

ZuValue::Dictionary ZuFolderDocumentManager::folderTypeCodes() const {
  ZuValue stored = folderTypeIndex_.unarchiveObjectFromFile(kFolderTypeCodesFile);
  // A stored value that is no dictionary is handled like a missing file and leads to a rebuild.
  if (auto* typeCodes = stored.getIf<ZuValue::Dictionary>()) return std::move(*typeCodes);
  return rebuildFolderTypeIndex();
}

// Makes the index anew from the stored folders, using their file names as keys. It opens each
// folder file, so it is meant for a lost index and not for ordinary lookups. The type codes are
// returned whether or not writing them worked, so the caller can go on with a right answer.
ZuValue::Dictionary ZuFolderDocumentManager::rebuildFolderTypeIndex() const {
  // Folders stored before the index was, or an index lost: read them once.
  ZuValue::Dictionary typeCodes;
  std::set<std::string> allTypeCodes;
  for (auto& [name, info] : objectsOf<ZuFolderInfo>(folderInfo_)) {
    typeCodes[name] = info->folderTypeCode;
    allTypeCodes.insert(info->folderTypeCode);
  }
  // Clears old lists first. A type that no folder has any more gets no new list, and its old one
  // would otherwise stay behind.
  folderTypeIndex_.removeAllFiles();
  writeFolderTypeIndex(typeCodes, allTypeCodes);
  return typeCodes;
}

// Rewrites the lists of the changed types and then the type codes. typeCodes has to be the
// complete state, since a list is built from all its keys and replaces the file; lists of types
// not named in changedTypeCodes stay untouched.
void ZuFolderDocumentManager::writeFolderTypeIndex(const ZuValue::Dictionary& typeCodes,
                                                   const std::set<std::string>& changedTypeCodes) const {
  std::map<std::string, ZuValue::Array> keysByTypeCode;
  // Creates an empty list for each changed type. If the only folder of X moves to Y, X has no key
  // left in the pass below, and this empty list is what overwrites its old one.
  for (const std::string& typeCode : changedTypeCodes) keysByTypeCode[typeCode];
  for (const auto& [key, indexed] : typeCodes) {
    const auto* typeCode = indexed.getIf<std::string>();
    if (typeCode == nullptr) continue;
    // A type absent from the map is one that did not change, so its keys are skipped. A single
    // pass over the type codes thus serves all lists.
    if (auto keys = keysByTypeCode.find(*typeCode); keys != keysByTypeCode.end()) keys->second.emplace_back(key);
  }
  bool written = true;
  for (auto& [typeCode, keys] : keysByTypeCode) {
    // After a first failed write the && stops the remaining ones.
    written = written && folderTypeIndex_.archiveObjectToFile(ZuValue(std::move(keys)),
                                                              ZuIdStoreName::forId(kFolderTypePrefix, typeCode));
  }
  // The type codes go last: the index stands only with them, and an index
  // half written must not, since it would hide folders from lookups by type.
  // Without it the next lookup reads every folder and writes it anew.
  if (written) folderTypeIndex_.archiveObjectToFile(ZuValue(typeCodes), kFolderTypeCodesFile);
}

// Gives the store keys of a type's folders. It normally reads one small list; when the index
// cannot be used it falls back on a rebuild over the stored folders.
ZuValue::Array ZuFolderDocumentManager::folderKeysOfTypeCode(const std::string& typeCode) const {
  const std::string file = ZuIdStoreName::forId(kFolderTypePrefix, typeCode);
  if (folderTypeIndex_.hasFile(kFolderTypeCodesFile)) {
    // With the type codes file in place, a missing list means that no folder has this type, so the
    // empty answer is final and no rebuild is started.
    if (!folderTypeIndex_.hasFile(file)) return {};
    ZuValue stored = folderTypeIndex_.unarchiveObjectFromFile(file);
    if (auto* keys = stored.getIf<ZuValue::Array>()) return std::move(*keys);
  }
  // The index is missing, half written or damaged.
  ZuValue::Array keys;
  // Filters the type codes just returned instead of opening the new list, so the answer holds even
  // if the index could not be written.
  for (const auto& [key, indexed] : rebuildFolderTypeIndex()) {
    if (const auto* indexedTypeCode = indexed.getIf<std::string>(); indexedTypeCode && *indexedTypeCode == typeCode) {
      keys.emplace_back(key);
    }
  }
  return keys;
}

// Gives null when there is no such file or it holds something else. The root folder has to be
// asked for by kRootKey, since that is the name it is stored under.
std::shared_ptr<ZuFolderInfo> ZuFolderDocumentManager::getFolderInfoForFolderWithId(
    const std::string& folderId) const {
  return folderInfo_.unarchiveObjectFromFile(folderId).objectOfClass<ZuFolderInfo>();
}

// When several folders share the type, the first in key order is returned. The others are read
// from disk all the same.
std::shared_ptr<ZuFolderInfo> ZuFolderDocumentManager::getFolderInfoForFolderWithTypeCode(
    const std::string& typeCode) const {
  auto infos = getFolderInfosForFolderWithTypeCode(typeCode);
  return infos.empty() ? nullptr : infos.front();
}

// The name has to match exactly, upper and lower case included. Of two folders with the same type
// and name the first in key order wins, and null means none matched.
std::shared_ptr<ZuFolderInfo> ZuFolderDocumentManager::getFolderInfoForFolderWithTypeCodeFolderName(
    const std::string& typeCode, const std::string& folderName) const {
  for (const auto& info : getFolderInfosForFolderWithTypeCode(typeCode)) {
    if (info->folderName == folderName) return info;
  }
  return nullptr;
}

ZuFolderDocumentManager::FolderInfos ZuFolderDocumentManager::getFolderInfosForFolderWithTypeCode(
    const std::string& typeCode) const {
  FolderInfos infos;
  // In key order, as the store lists its files.
  for (const ZuValue& key : folderKeysOfTypeCode(typeCode)) {
    const auto* name = key.getIf<std::string>();
    if (name == nullptr) continue;
    // The file is the truth: the index may name a folder that is gone.
    auto info = getFolderInfoForFolderWithId(*name);
    // The type is compared with the folder itself, so a stale list cannot return a folder that has
    // since been given another type.
    if (info && info->folderTypeCode == typeCode) infos.push_back(std::move(info));
  }
  return infos;
}

// ---- The user's root folder

void ZuFolderDocumentManager::getUserRootFolderWithOnGetUserRoot(OnGetUserRoot onGetUserRoot) {
  // A library without a state function counts as not signed in. The completion is then called
  // before this method returns, not later as with a sent request.
  if (!library_.state || library_.state() != kSignedInWithAccount) {
    if (onGetUserRoot) {
      onGetUserRoot(std::nullopt, ZuException("", "The user root can only be obtained when logged in"));
    }
    return;
  }
  auto message = withCodes(library_.connection->FolderDocumentControlInterface()->createGetRootMessage());
  setOrganisationCodeOf(*message);
  message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      "GetRoot", nullptr,
      [onGetUserRoot, message](const auto&, const auto&) {
        if (!onGetUserRoot) return;
        // A reply without an id is no failure here: the completion gets neither id nor error.
        // getUserRootFoldersWithOnGetUserRootFolders is the one that turns this case into an
        // error.
        onGetUserRoot(message->isNullFolderId() ? std::nullopt : std::optional<std::string>(message->FolderId()),
                      std::nullopt);
      },
      [onGetUserRoot](const auto&, const ZuException& failure) {
        if (onGetUserRoot) onGetUserRoot(std::nullopt, failure);
      });
}

// Runs two requests one after the other: the first finds the root's id, the second queries that
// folder, and the caller receives the children of the first folder returned. As the second goes
// through the ordinary folder query, the folders also end up in the FolderInfo store.
void ZuFolderDocumentManager::getUserRootFoldersWithOnGetUserRootFolders(OnGetUserRootFolders onGetUserRootFolders) {
  auto self = shared_from_this();
  getUserRootFolderWithOnGetUserRoot([self, onGetUserRootFolders](const auto& rootId, const Error& error) {
    // The root is requested even without a completion, but the second request is not sent, as
    // nobody would receive its result.
    if (!onGetUserRootFolders) return;
    if (error) return onGetUserRootFolders(std::nullopt, {}, error);
    if (!isPresent(rootId)) {
      return onGetUserRootFolders(std::nullopt, {}, ZuException("", "There is no user root folder"));
    }
    self->queryFoldersWithFilterFolderRecursionDepthFolderIdsLanguagesOnQueryFolders(
        2, {*rootId}, {},
        [rootId, onGetUserRootFolders](const FolderInfos& folders, const Ids&, const Error& error) {
          if (error) return onGetUserRootFolders(std::nullopt, {}, error);
          // An empty reply becomes an empty list next to a valid root id, so the caller can tell
          // it from the failures above, which carry no id.
          onGetUserRootFolders(rootId, folders.empty() ? FolderInfos{} : folders.front()->folders, std::nullopt);
        });
  });
}

void ZuFolderDocumentManager::setUserRootFolders(const FolderInfos& folders) {
  // The new list replaces the old one completely; without this a folder that has dropped out would
  // stay in the store.
  userRootFolders_.removeAllFiles();
  std::int32_t sequenceNumber = 0;
  for (const auto& folder : folders) {
    // The store lists files by name and so loses the caller's order, which this number preserves.
    // For B, A the numbers are 0 and 1; reading finds A before B, and sorting restores B, A. The
    // number is set on the caller's own objects.
    folder->folderSequenceNumber = sequenceNumber++;
    userRootFolders_.archiveObjectToFile(folder, folder->folderId);
  }
}

ZuFolderDocumentManager::FolderInfos ZuFolderDocumentManager::getUserRootFolders() const {
  FolderInfos folders;
  for (auto& [name, folder] : objectsOf<ZuFolderInfo>(userRootFolders_)) folders.push_back(folder);
  // Puts back the order given to setUserRootFolders. Folders with equal numbers stay in file-name
  // order, because the sort is stable.
  std::stable_sort(folders.begin(), folders.end(), [](const auto& a, const auto& b) {
    return a->folderSequenceNumber < b->folderSequenceNumber;
  });
  return folders;
}

void ZuFolderDocumentManager::removeUserRootFolders() {
  // Opens the store by name instead of going through userRootFolders_, so name and directory have
  // to match the ones in the constructor.
  ZuFiles(kUserRootFoldersStore, kCachesDirectory).removeAllFiles();
}

// ---- Folder documents

void ZuFolderDocumentManager::
    queryDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueDocumentTypeCodeLanguagesDocumentTagIdsIncludeResultSetPropertiesFilterFolderRecursionDepthOnQueryDocuments(
        const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
        std::int32_t skipRowCount, const std::optional<std::string>& searchValue,
        const std::optional<std::string>& documentTypeCode, const Languages& languages, const Ids& documentTagIds,
        bool includeResultSetProperties, std::int64_t filterFolderRecursionDepth, OnQueryDocuments onQueryDocuments) {
  // The shorter document queries below end up here. It builds the filter, sends it, converts the
  // reply, writes the documents in the background and only then calls the completion.
  auto message = withCodes(library_.connection->FolderDocumentControlInterface()->createQueryDocumentsMessage());
  setOrganisationCodeOf(*message);
  message->setFolderDocumentSortDirection(sortDirection);
  message->setFolderDocumentSortOrder(sortOrder);
  // Limits are sent when there is a row limit or when result set properties are wanted; in the
  // second case a limit of 0 is sent as such. With maxRowCount 0, skipRowCount 50 and no
  // properties, neither value goes out, so skipping needs a limit.
  if (maxRowCount > 0 || includeResultSetProperties) {
    message->setMaxRowCount(maxRowCount);
    message->setSkipRowCount(skipRowCount);
  }
  // The shorter forms pass -1, which leaves the depth unset in the message.
  if (filterFolderRecursionDepth >= 1) message->setFilterFolderRecursionDepth(filterFolderRecursionDepth);
  for (const std::string& folderId : folderIds) message->FilterFolders().append().setFolderId(folderId);
  for (std::int32_t language : languages) message->FilterDocumentLanguages().append().setDocumentLanguage(language);
  for (const std::string& tagId : documentTagIds) message->FilterDocumentTags().append().setDocumentTagId(tagId);
  if (isPresent(searchValue)) message->setFilterValue(searchValue);
  if (isPresent(documentTypeCode)) message->setFilterDocumentTypeCode(documentTypeCode);
  if (includeResultSetProperties) message->setIncludeResultSetProperties(true);
  auto self = shared_from_this();
  // Noted before the default completion takes the empty place. The reply needs to know later
  // whether the caller had one, because only then is the type cache written.
  const bool withCompletion = static_cast<bool>(onQueryDocuments);
  if (!withCompletion) {
    // This completion is not handed the folder ids, unlike the one for folders, so it captures
    // them for the handlers.
    onQueryDocuments = [self, folderIds](const FolderDocuments& documents, const auto&, const Error& error) {
      if (error) {
        self->logFailure("QueryDocuments", *error);
        self->updateManager_.fireQueryDocumentsFolderIdsException(
            std::nullopt, folderIds, ZuException("QueryDocuments.Failed", error->reason()));
      } else {
        self->updateManager_.fireQueryDocumentsFolderIdsException(documents, folderIds, std::nullopt);
      }
    };
  }
  message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      "QueryDocuments", nullptr,
      [self, message, folderIds, documentTypeCode, withCompletion, onQueryDocuments](const auto&, const auto&) {
        FolderDocuments documents;
        std::vector<ZuDocumentSearchProperty> properties;
        // The whole reply is converted before the first document is written. A record that throws
        // turns the query into a failure, and none of its documents are kept.
        try {
          for (DocumentGenericFolderDocumentClass record : message->FolderDocuments()) {
            ZuFolderDocument::Fields fields;
            fields.documentCode = record.DocumentCode();
            // A record without a language gets 99999, so that 0 remains a language value the
            // server may have sent.
            fields.documentLanguage =
                record.isNullDocumentLanguage() ? ZuFolderDocument::kNoLanguage : record.DocumentLanguage();
            fields.documentName = record.DocumentName();
            fields.documentTypeCode = record.DocumentTypeCode();
            fields.documentTypeCompletionMode = record.DocumentTypeCompletionMode();
            fields.documentTypeDirection = record.DocumentTypeDirection();
            // The colour is kept as decimal text, so a colour of 0 gives "0" and stays distinct
            // from no colour, which leaves "". The cast makes the text that of a signed 32-bit
            // number, which can be negative.
            if (!record.isNullDocumentTypeLabelBackgroundColor()) {
              fields.documentTypeLabelBackgroundColor =
                  std::to_string(static_cast<std::int32_t>(record.DocumentTypeLabelBackgroundColor()));
            }
            if (!record.isNullDocumentTypeLabelCode()) fields.documentTypeLabelCode = record.DocumentTypeLabelCode();
            fields.documentTypeViewMode = record.DocumentTypeViewMode();
            fields.documentVersionNumber = static_cast<std::int32_t>(record.DocumentVersionNumber());
            // The epoch stands for a missing publish time, since the field has no way to be empty.
            fields.documentVersionPublishTime = record.DocumentVersionPublishTime().value_or(ZuFolderDocument::time_point{});
            fields.folderDocumentId = record.FolderDocumentId();
            fields.folderDocumentIsRead = record.FolderDocumentIsRead();
            fields.folderId = record.FolderId();
            documents.push_back(std::make_shared<ZuFolderDocument>(std::move(fields)));
          }
          for (GenericSearchPropertyClass property : message->ResultSetProperties()) {
            properties.emplace_back(property.SearchProperty());
          }
        } catch (const ZuException& failure) {
          onQueryDocuments({}, {}, failure);
          return;
        }
        // A folder may hold thousands of documents: each is written on the
        // background queue (the records are never changed once made), and
        // the caller hears of them once they are kept.
        NSRunLoop::mainRunLoop()->postBackgroundTaskAndReplyWithResult<bool>(
            [self, documents] {
              for (const auto& document : documents) {
                // The outcome of a single write is not looked at, so a document the store refuses
                // is still delivered to the caller.
                self->folderDocuments_.archiveObjectToFile(document, document->folderDocumentId());
              }
              // The value carries no meaning; the call needs some result to pass on, and the reply
              // ignores it.
              return true;
            },
            [self, folderIds, documentTypeCode, withCompletion, onQueryDocuments, documents,
             properties = std::move(properties)](bool) {
              // Only a query with a completion and a type code updates the type cache. The cache
              // is filed under the first folder alone: type T with folders A and B is stored for T
              // and A, and a lookup with B does not find it.
              if (withCompletion && isPresent(documentTypeCode)) {
                self->setFolderDocumentTypeCacheWithDocumentTypeCodeFolderIdFolderDocuments(
                    *documentTypeCode, folderIds.empty() ? std::nullopt : std::optional<std::string>(folderIds.front()),
                    documents);
              }
              // Runs once the documents are written and before the caller hears of them, so the
              // completion sees the advertisement folder already cleared of old files.
              self->pruneAdvertisementDocuments(folderIds, documents);
              onQueryDocuments(documents, properties, std::nullopt);
            },
            [onQueryDocuments](const ZuException& failure) { onQueryDocuments({}, {}, failure); });
      },
      [onQueryDocuments](const auto&, const ZuException& failure) {
        onQueryDocuments({}, {}, failure);
      });
}

// With no completion the result goes to the registered update handlers, and a failure is logged as
// well.
void ZuFolderDocumentManager::queryDocuments() { queryDocumentsWithFolderIdsLanguagesOnQueryDocuments({}, {}, nullptr); }

void ZuFolderDocumentManager::queryDocumentsWithOnQueryDocuments(OnQueryDocuments onQueryDocuments) {
  queryDocumentsWithFolderIdsLanguagesOnQueryDocuments({}, {}, std::move(onQueryDocuments));
}

void ZuFolderDocumentManager::queryDocumentsWithFolderIdsLanguages(const Ids& folderIds, const Languages& languages) {
  queryDocumentsWithFolderIdsLanguagesOnQueryDocuments(folderIds, languages, nullptr);
}

// Supplies the plain defaults: sort direction 1, sort order 0, no row limits, no search text, no
// type, no tags and no depth. The zeros for the rows, the empty search text and the -1 all lead to
// fields that are not set in the message.
void ZuFolderDocumentManager::queryDocumentsWithFolderIdsLanguagesOnQueryDocuments(const Ids& folderIds,
                                                                                   const Languages& languages,
                                                                                   OnQueryDocuments onQueryDocuments) {
  queryDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueDocumentTypeCodeLanguagesDocumentTagIdsIncludeResultSetPropertiesFilterFolderRecursionDepthOnQueryDocuments(
      folderIds, 1, 0, 0, 0, "", std::nullopt, languages, {}, false, -1, std::move(onQueryDocuments));
}

// The forms from here on differ only in which arguments they fill in. They pass the rest through
// unchanged, so a new rule for document queries belongs in the full form above and not in these.
void ZuFolderDocumentManager::queryDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguages(
    const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
    std::int32_t skipRowCount, const std::optional<std::string>& searchValue, const Languages& languages) {
  queryDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguagesOnQueryDocuments(
      folderIds, sortDirection, sortOrder, maxRowCount, skipRowCount, searchValue, languages, nullptr);
}

void ZuFolderDocumentManager::
    queryDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguagesOnQueryDocuments(
        const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
        std::int32_t skipRowCount, const std::optional<std::string>& searchValue, const Languages& languages,
        OnQueryDocuments onQueryDocuments) {
  queryDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguagesIncludeResultSetPropertiesOnQueryDocuments(
      folderIds, sortDirection, sortOrder, maxRowCount, skipRowCount, searchValue, languages, false,
      std::move(onQueryDocuments));
}

void ZuFolderDocumentManager::
    queryDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguagesDocumentTagIdsIncludeResultSetPropertiesOnQueryDocuments(
        const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
        std::int32_t skipRowCount, const std::optional<std::string>& searchValue, const Languages& languages,
        const Ids& documentTagIds, bool includeResultSetProperties, OnQueryDocuments onQueryDocuments) {
  // Hands on no document type code, so queries by this way never write the type cache, even with a
  // completion.
  queryDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueDocumentTypeCodeLanguagesDocumentTagIdsIncludeResultSetPropertiesFilterFolderRecursionDepthOnQueryDocuments(
      folderIds, sortDirection, sortOrder, maxRowCount, skipRowCount, searchValue, std::nullopt, languages,
      documentTagIds, includeResultSetProperties, -1, std::move(onQueryDocuments));
}

void ZuFolderDocumentManager::
    queryDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguagesIncludeResultSetPropertiesOnQueryDocuments(
        const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
        std::int32_t skipRowCount, const std::optional<std::string>& searchValue, const Languages& languages,
        bool includeResultSetProperties, OnQueryDocuments onQueryDocuments) {
  queryDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguagesDocumentTagIdsIncludeResultSetPropertiesOnQueryDocuments(
      folderIds, sortDirection, sortOrder, maxRowCount, skipRowCount, searchValue, languages, {},
      includeResultSetProperties, std::move(onQueryDocuments));
}

void ZuFolderDocumentManager::
    queryDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueDocumentTypeCodeLanguagesDocumentTagIdsIncludeResultSetPropertiesOnQueryDocuments(
        const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
        std::int32_t skipRowCount, const std::optional<std::string>& searchValue,
        const std::optional<std::string>& documentTypeCode, const Languages& languages, const Ids& documentTagIds,
        bool includeResultSetProperties, OnQueryDocuments onQueryDocuments) {
  // The type code is passed on here, so with a completion the result is also filed in the type
  // cache for the first folder.
  queryDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueDocumentTypeCodeLanguagesDocumentTagIdsIncludeResultSetPropertiesFilterFolderRecursionDepthOnQueryDocuments(
      folderIds, sortDirection, sortOrder, maxRowCount, skipRowCount, searchValue, documentTypeCode, languages,
      documentTagIds, includeResultSetProperties, -1, std::move(onQueryDocuments));
}

// Drops stored files of advertisement documents that the latest reply no longer brings. It acts
// only when the advertisement folder was among the folders asked for, since another query says
// nothing about that folder's contents.
void ZuFolderDocumentManager::pruneAdvertisementDocuments(const Ids& folderIds, const FolderDocuments& documents) {
  if (!isPresent(advertisementsFolderId_) ||
      std::find(folderIds.begin(), folderIds.end(), *advertisementsFolderId_) == folderIds.end()) {
    return;
  }
  std::unordered_set<std::string> kept;
  for (const auto& document : documents) {
    // A reply can mix several folders, so only documents of the advertisement folder count as
    // kept. If it brings none of them, the set is empty and no file name in that folder's store is
    // spared.
    if (document->folderId() == *advertisementsFolderId_) kept.insert(document->folderDocumentId());
  }
  ZuFiles loaded("DocumentsLoadedDocuments", kCachesDirectory, ZuFiles::Keeping::kCache);
  ZuFiles perFolder(ZuIdStoreName::forFolderId(*advertisementsFolderId_), kCachesDirectory, ZuFiles::Keeping::kCache);
  // The names returned by the first store are removed from the second too, so the two stay in
  // step.
  for (const std::string& name : perFolder.removeFilesNotIn(kept)) loaded.removeFile(name);
}

// The result follows the order of the ids given. Ids with no stored document are left out, so it
// can be shorter and positions do not have to match; an id given twice yields two entries.
ZuFolderDocumentManager::FolderDocuments ZuFolderDocumentManager::getFolderDocumentsWithFolderDocumentIds(
    const Ids& folderDocumentIds) const {
  FolderDocuments documents;
  for (const std::string& id : folderDocumentIds) {
    if (auto document = folderDocuments_.unarchiveObjectFromFile(id).objectOfClass<ZuFolderDocument>()) {
      documents.push_back(document);
    }
  }
  return documents;
}

void ZuFolderDocumentManager::checkFolderDocumentsWithFolderDocumentIdsOnCheckFolderDocuments(
    const Ids& folderDocumentIds, OnCheckFolderDocuments onCheckFolderDocuments) {
  // The answer is not stored anywhere, so without a completion the request would serve nothing and
  // is not sent.
  if (!onCheckFolderDocuments) return;
  auto message =
      withCodes(library_.connection->FolderDocumentControlInterface()->createCheckFolderDocumentsMessage());
  setOrganisationCodeOf(*message);
  for (const std::string& id : folderDocumentIds) message->FolderDocumentChecks().append().setFolderDocumentId(id);
  message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      "CheckFolderDocuments", nullptr,
      [message, onCheckFolderDocuments](const auto&, const auto&) {
        std::vector<std::shared_ptr<ZuFolderDocumentCheck>> checks;
        try {
          for (DocumentGenericFolderDocumentCheckClass record : message->FolderDocumentChecks()) {
            checks.push_back(std::make_shared<ZuFolderDocumentCheck>(record.FolderDocumentId(), record.Found()));
          }
        } catch (const ZuException& failure) {
          // A failure part way through discards the checks already read, so the caller never has
          // to judge an incomplete list.
          return onCheckFolderDocuments({}, failure);
        }
        onCheckFolderDocuments(checks, std::nullopt);
      },
      [onCheckFolderDocuments](const auto&, const ZuException& failure) { onCheckFolderDocuments({}, failure); });
}

// Type T with folder "{A1}" gives "T_A1", and without a folder just "T". Reading and writing both
// take their key from here, so that a folder id with or without braces finds the same cache.
std::string ZuFolderDocumentManager::getFolderDocumentTypeCacheKey(const std::string& documentTypeCode,
                                                                   const std::optional<std::string>& folderId) {
  return folderId ? documentTypeCode + "_" + withoutBraces(*folderId) : documentTypeCode;
}

std::shared_ptr<ZuFolderDocumentTypeCache> ZuFolderDocumentManager::getFolderDocumentTypeCacheWithDocumentTypeCodeFolderId(
    const std::string& documentTypeCode, const std::optional<std::string>& folderId) const {
  return folderDocumentTypeCaches_.unarchiveObjectFromFile(getFolderDocumentTypeCacheKey(documentTypeCode, folderId))
      .objectOfClass<ZuFolderDocumentTypeCache>();
}

// Keeps only the ids of the documents, in the order of the reply. The documents are in their own
// store, where getFolderDocumentsWithFolderDocumentIds can fetch them by these ids.
void ZuFolderDocumentManager::setFolderDocumentTypeCacheWithDocumentTypeCodeFolderIdFolderDocuments(
    const std::string& documentTypeCode, const std::optional<std::string>& folderId,
    const FolderDocuments& folderDocuments) {
  std::vector<std::string> ids;
  for (const auto& document : folderDocuments) ids.push_back(document->folderDocumentId());
  folderDocumentTypeCaches_.archiveObjectToFile(std::make_shared<ZuFolderDocumentTypeCache>(documentTypeCode, ids),
                                                getFolderDocumentTypeCacheKey(documentTypeCode, folderId));
}

// Marks the stored type caches as due for an update but leaves their id lists in place, so the old
// contents can still be shown until a new query replaces them.
void ZuFolderDocumentManager::shouldUpdateFolderDocumentTypeCaches() {
  ZuFiles store(kFolderDocumentTypeCachesStore, kCachesDirectory, ZuFiles::Keeping::kCache);
  // The objects are all loaded before the loop starts, so writing files back into the same store
  // does not disturb the listing.
  for (auto& [name, cache] : objectsOf<ZuFolderDocumentTypeCache>(store)) {
    cache->shouldUpdate = true;
    store.archiveObjectToFile(cache, name);
  }
}

// Lets the user choose only if there is a choice. With no document nothing happens and the
// callback is not called; with one it is called at once; from two on a popup is shown.
void ZuFolderDocumentManager::showFolderDocumentSelectionViewWithTitleFolderDocumentsOnSelectedDocument(
    const std::optional<std::string>& title, const FolderDocuments& folderDocuments,
    OnSelectedDocument onSelectedDocument) {
  if (folderDocuments.empty()) return;
  if (folderDocuments.size() == 1) {
    if (onSelectedDocument) onSelectedDocument(folderDocuments.front());
    return;
  }
  std::vector<std::shared_ptr<ZuTableViewPopup::Item>> items;
  for (const auto& document : folderDocuments) items.push_back(std::make_shared<ZuFolderDocumentPopupItem>(document));
  auto popup = std::make_shared<ZuTableViewPopup>(
      title, NSBundle::mainBundle()->localizedStringForKeyValueTable("Cancel", "", std::nullopt), std::move(items),
      [onSelectedDocument](const std::shared_ptr<ZuTableViewPopup::Item>& chosen) {
        // Gives null for a missing item or one of another kind, in which case the callback is not
        // called.
        auto item = std::dynamic_pointer_cast<ZuFolderDocumentPopupItem>(chosen);
        if (item && onSelectedDocument) onSelectedDocument(item->folderDocument());
      });
  popup->show();
}

// Sets the member for this run and the user defaults for the next one; both are needed, because
// the defaults are read only in the constructor. An empty id switches the pruning of advertisement
// documents off.
void ZuFolderDocumentManager::setAdvertisementFolderId(const std::string& folderId) {
  advertisementsFolderId_ = folderId;
  NSUserDefaults::standardUserDefaults()->setObjectForKey(folderId, kAdvertisementsFolderIdKey);
}

// ---- Tag filters of a folder set

std::string ZuFolderDocumentManager::getCacheIdWithFolderIds(const Ids& folderIds) {
  // The ids are joined in the order given: A and B make "FolderDocumentTypeCache_AB", B and A
  // another key. A caller therefore has to name the same folders in the same order to find what
  // was stored.
  std::string key = "FolderDocumentTypeCache_";
  for (const std::string& folderId : folderIds) key += folderId;
  return key;
}

// Code T with id 5 gives "T_5", one of them alone gives just that text, and neither gives
// "AllCategories". The getter and the query for categories both use it, so a reply is found again
// under the same filters.
std::string ZuFolderDocumentManager::getDocumentTagCategoriesCacheIdWithFilterDocumentTypeCodeFilterDocumentTypeId(
    const std::optional<std::string>& documentTypeCode, const std::optional<std::string>& documentTypeId) {
  std::string key = documentTypeCode.value_or("");
  if (isPresent(documentTypeId)) key += (key.empty() ? "" : "_") + *documentTypeId;
  return key.empty() ? "AllCategories" : key;
}

// Tells which document type the last filter query found for these folders; nothing means that none
// has been learned yet.
std::optional<std::string> ZuFolderDocumentManager::getFilterDocumentTypeIdWithFolderIds(const Ids& folderIds) const {
  ZuValue stored = folderDocumentTypeIds_.unarchiveObjectFromFile(getCacheIdWithFolderIds(folderIds));
  const std::string* typeId = stored.getIf<std::string>();
  return typeId ? std::optional<std::string>(*typeId) : std::nullopt;
}

void ZuFolderDocumentManager::setFilterDocumentTypeIdFolderIds(const std::string& documentTypeId,
                                                               const Ids& folderIds) {
  folderDocumentTypeIds_.archiveObjectToFile(documentTypeId, getCacheIdWithFolderIds(folderIds));
}

// Answers from the stored tags if it can and refreshes them in either case. The way to the tags
// has two steps: a document query whose result set properties name the document type, then a tag
// query for that type. The type is remembered per folder set, so the next call can answer from
// disk.
void ZuFolderDocumentManager::queryFiltersWithFolderIdsLanguagesOnQueryFilters(const Ids& folderIds,
                                                                               const Languages& languages,
                                                                               OnQueryFilters onQueryFilters) {
  if (!onQueryFilters) return;
  // Once answered from the cache the refresh below reaches nobody; shared,
  // so that the reply sees the drop.
  auto pending = std::make_shared<OnQueryFilters>(std::move(onQueryFilters));
  auto storedTypeId = getFilterDocumentTypeIdWithFolderIds(folderIds);
  if (isPresent(storedTypeId)) {
    if (auto cached = getDocumentTagsWithDocumentTypeId(storedTypeId)) {
      // The completion is taken out of pending before it is called. The tag reply below then finds
      // pending empty and does not answer a second time.
      OnQueryFilters answer = std::exchange(*pending, nullptr);
      answer(*cached, std::nullopt);
    }
  }
  auto self = shared_from_this();
  // Asks for result set properties with a row limit of 0, which is sent explicitly in this case.
  // The documents in the reply are ignored here.
  queryDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueDocumentTypeCodeLanguagesDocumentTagIdsIncludeResultSetPropertiesFilterFolderRecursionDepthOnQueryDocuments(
      folderIds, 1, 0, 0, 0, "", std::nullopt, languages, {}, true, -1,
      [self, folderIds, pending](const FolderDocuments&, const std::vector<ZuDocumentSearchProperty>& properties,
                                 const Error& error) {
        if (error) return;
        for (const ZuDocumentSearchProperty& property : properties) {
          if (property.searchPropertyCode() != "documenttypeid") continue;
          // Puts the bare value in braces, so 5 becomes "{5}". The same text is stored and used as
          // the tag filter, so the later lookup by the stored id matches what this query saved.
          const std::string typeId = "{" + property.searchPropertyValue().value_or("") + "}";
          self->setFilterDocumentTypeIdFolderIds(typeId, folderIds);
          self->queryDocumentTagsWithDocumentTypeIdOnQueryDocumentTags(
              typeId, [pending](const DocumentTags& tags, const Error& error) {
                // A callback is passed even if nobody is waiting, because the tag query returns at
                // once without one and the stored tags would not be refreshed.
                if (*pending) (*pending)(tags, error);
              });
        }
      });
}

// Works from the stores alone and sends nothing. The result is empty as long as no filter query
// has told the document type of these folders or no tags are stored for it.
ZuFolderDocumentManager::Ids ZuFolderDocumentManager::getSelectedDocumentTagIdsWithFolderIds(
    const Ids& folderIds) const {
  Ids selected;
  auto typeId = getFilterDocumentTypeIdWithFolderIds(folderIds);
  if (!isPresent(typeId)) return selected;
  for (const auto& tag : getDocumentTagsWithDocumentTypeId(typeId).value_or(DocumentTags{})) {
    if (isSelectedDocumentTag(*tag)) selected.push_back(tag->documentTagId());
  }
  return selected;
}

// ---- Document tags and their categories

std::optional<ZuFolderDocumentManager::DocumentTagCategories>
ZuFolderDocumentManager::getDocumentTagCategoriesWithFilterDocumentTypeCodeFilterDocumentTypeId(
    const std::optional<std::string>& documentTypeCode, const std::optional<std::string>& documentTypeId) const {
  return documentTags_.categories(
      getDocumentTagCategoriesCacheIdWithFilterDocumentTypeCodeFilterDocumentTypeId(documentTypeCode, documentTypeId));
}

void ZuFolderDocumentManager::
    queryDocumentTagCategoriesWithFilterDocumentTypeCodeFilterDocumentTypeIdOnQueryDocumentTagCategories(
        const std::optional<std::string>& documentTypeCode, const std::optional<std::string>& documentTypeId,
        OnQueryDocumentTagCategories onQueryDocumentTagCategories) {
  // Without a completion nothing is sent, so this cannot be used merely to refresh the stored
  // categories.
  if (!onQueryDocumentTagCategories) return;
  auto message = withCodes(
      library_.connection->FolderDocumentControlInterface()->createQueryDocumentTagCategoriesMessage());
  setOrganisationCodeOf(*message);
  setTypeFilterOf(*message, documentTypeCode, documentTypeId);
  // Sending and storing are left to documentTags_. The key has to be built as in the getter above,
  // or the stored categories would not be found again.
  documentTags_.queryCategories(
      message,
      getDocumentTagCategoriesCacheIdWithFilterDocumentTypeCodeFilterDocumentTypeId(documentTypeCode, documentTypeId),
      std::move(onQueryDocumentTagCategories));
}

std::optional<ZuFolderDocumentManager::DocumentTags>
ZuFolderDocumentManager::getDocumentTagsWithDocumentTypeCodeDocumentTypeId(
    const std::optional<std::string>& documentTypeCode, const std::optional<std::string>& documentTypeId) const {
  return documentTags_.tags(documentTypeCode, documentTypeId);
}

std::optional<ZuFolderDocumentManager::DocumentTags> ZuFolderDocumentManager::getDocumentTagsWithDocumentTypeCode(
    const std::optional<std::string>& documentTypeCode) const {
  return getDocumentTagsWithDocumentTypeCodeDocumentTypeId(documentTypeCode, std::nullopt);
}

std::optional<ZuFolderDocumentManager::DocumentTags> ZuFolderDocumentManager::getDocumentTagsWithDocumentTypeId(
    const std::optional<std::string>& documentTypeId) const {
  return getDocumentTagsWithDocumentTypeCodeDocumentTypeId(std::nullopt, documentTypeId);
}

void ZuFolderDocumentManager::queryDocumentTagsWithDocumentTypeCodeOnQueryDocumentTags(
    const std::optional<std::string>& documentTypeCode, OnQueryDocumentTags onQueryDocumentTags) {
  queryDocumentTagsWithDocumentTypeCodeDocumentTypeIdOnQueryDocumentTags(documentTypeCode, std::nullopt,
                                                                         std::move(onQueryDocumentTags));
}

void ZuFolderDocumentManager::queryDocumentTagsWithDocumentTypeIdOnQueryDocumentTags(
    const std::optional<std::string>& documentTypeId, OnQueryDocumentTags onQueryDocumentTags) {
  queryDocumentTagsWithDocumentTypeCodeDocumentTypeIdOnQueryDocumentTags(std::nullopt, documentTypeId,
                                                                         std::move(onQueryDocumentTags));
}

void ZuFolderDocumentManager::queryDocumentTagsWithDocumentTypeCodeDocumentTypeIdOnQueryDocumentTags(
    const std::optional<std::string>& documentTypeCode, const std::optional<std::string>& documentTypeId,
    OnQueryDocumentTags onQueryDocumentTags) {
  if (!onQueryDocumentTags) return;
  // At least one of the two has to be given. The refusal reaches the caller before this method
  // returns, and no message is built.
  if (!isPresent(documentTypeCode) && !isPresent(documentTypeId)) {
    return onQueryDocumentTags({}, ZuException("", "A document type code or ID is required to query document tags"));
  }
  auto message =
      withCodes(library_.connection->FolderDocumentControlInterface()->createQueryDocumentTagsMessage());
  setOrganisationCodeOf(*message);
  setTypeFilterOf(*message, documentTypeCode, documentTypeId);
  documentTags_.queryTags(message, documentTypeCode, documentTypeId, std::move(onQueryDocumentTags));
}

bool ZuFolderDocumentManager::isSelectedDocumentTag(const ZuDocumentTag& documentTag) const {
  return documentTags_.isSelected(documentTag);
}

void ZuFolderDocumentManager::setSelectedDocumentTagSelected(const std::shared_ptr<ZuDocumentTag>& documentTag,
                                                             bool selected) {
  documentTags_.setSelected(documentTag, selected);
}

ZuFolderDocumentManager::DocumentTags ZuFolderDocumentManager::getSelectedDocumentTagsWithDocumentTagCategory(
    const ZuDocumentTagCategory& category) const {
  return documentTags_.selectedOfCategory(category);
}

ZuFolderDocumentManager::DocumentTags ZuFolderDocumentManager::getSelectedDocumentTagsWithDocumentTagCategories(
    const DocumentTagCategories& categories) const {
  return documentTags_.selectedOfCategories(categories);
}

// Deselects the tags one by one and calls back afterwards, within the same call. The callback also
// comes for an empty list, so a caller may rely on it to refresh a view.
void ZuFolderDocumentManager::deselectAllDocumentTagsWithDocumentTagsOnDeselectedDocumentTags(
    const DocumentTags& documentTags, const OnDeselectedDocumentTags& onDeselectedDocumentTags) {
  for (const auto& tag : documentTags) setSelectedDocumentTagSelected(tag, false);
  if (onDeselectedDocumentTags) onDeselectedDocumentTags();
}

void ZuFolderDocumentManager::deselectAllDocumentTagsWithFilterDocumentTypeCodeFilterDocumentTypeIdOnDeselectedDocumentTags(
    const std::optional<std::string>& documentTypeCode, const std::optional<std::string>& documentTypeId,
    const OnDeselectedDocumentTags& onDeselectedDocumentTags) {
  DocumentTags tags;
  // Works on the stored categories only. If none are stored for these filters, no tag changes but
  // the callback still follows.
  for (const auto& category :
       getDocumentTagCategoriesWithFilterDocumentTypeCodeFilterDocumentTypeId(documentTypeCode, documentTypeId)
           .value_or(DocumentTagCategories{})) {
    tags.insert(tags.end(), category->documentTags.begin(), category->documentTags.end());
  }
  deselectAllDocumentTagsWithDocumentTagsOnDeselectedDocumentTags(tags, onDeselectedDocumentTags);
}

// ---- Read registration

void ZuFolderDocumentManager::addRegisterItemReadToQueue(const std::shared_ptr<ZuFolderItem>& item) {
  // Written to disk before anything is sent, so the read is not lost if the request fails or the
  // app stops. The file is named by the item id, so reading the same item again replaces its entry
  // and does not add a second.
  readFolderItems_.archiveObjectToFile(item, item->folderItemId());
  setHasFolderInfoChanges(true);
  // Sends the whole queue and not just this item, which also gives earlier failures another try.
  checkRegisterItemReadQueue();
}

// Tries to send what is waiting on disk. With an empty queue the registration reports an error
// without sending, and the callback simply returns.
void ZuFolderDocumentManager::checkRegisterItemReadQueue() {
  FolderItems items;
  for (auto& [name, item] : objectsOf<ZuFolderItem>(readFolderItems_)) items.push_back(item);
  auto self = shared_from_this();
  registerItemReadsOnRegisterItemReads(items, [self](const FolderItems& sent, const Error& error) {
    // On failure the files stay where they are and go out with the next attempt.
    if (error) return;
    // Removes the items that were in this request and no others, so one queued while it was on its
    // way stays for the next.
    for (const auto& item : sent) self->readFolderItems_.removeFile(item->folderItemId());
    // The server counts them from now on: a count refreshed while they were
    // on their way may have missed them.
    setHasFolderInfoChanges(true);
  });
}

// Tells the server which items were read and hands the same items back with the outcome, so a
// caller such as the queue knows which ones are settled. It touches neither the queue nor the
// stored counts.
void ZuFolderDocumentManager::registerItemReadsOnRegisterItemReads(const FolderItems& items,
                                                                   OnRegisterItemReads onRegisterItemReads) {
  if (items.empty()) {
    if (onRegisterItemReads) {
      // An empty list is reported as a failure, not as a success with nothing to do. It is
      // reported before this method returns.
      onRegisterItemReads(items, ZuException("RegisterItemReads.Failed", "FolderItems is nil or empty"));
    }
    return;
  }
  auto message = withCodes(library_.connection->FolderDocumentControlInterface()->createRegisterItemReadsMessage());
  setOrganisationCodeOf(*message);
  for (const auto& item : items) {
    auto read = message->FolderItemReads().append();
    read.setFolderItemId(item->folderItemId());
    read.setFolderItemReadTimestamp(item->folderItemReadTimestamp());
    read.setFolderItemType(item->folderItemType());
  }
  message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      "RegisterItemReads", nullptr,
      [items, onRegisterItemReads](const auto&, const auto&) {
        if (onRegisterItemReads) onRegisterItemReads(items, std::nullopt);
      },
      [items, onRegisterItemReads](const auto&, const ZuException& failure) {
        if (onRegisterItemReads) onRegisterItemReads(items, failure);
      });
}

void ZuFolderDocumentManager::registerItemReads(const FolderItems& items) {
  registerItemReadsOnRegisterItemReads(items, nullptr);
}

void ZuFolderDocumentManager::registerItemReadOnRegisterItemReads(const std::shared_ptr<ZuFolderItem>& item,
                                                                  OnRegisterItemReads onRegisterItemReads) {
  // A null item becomes an empty list and so takes the failure path instead of being dereferenced.
  registerItemReadsOnRegisterItemReads(item ? FolderItems{item} : FolderItems{}, std::move(onRegisterItemReads));
}

void ZuFolderDocumentManager::registerItemRead(const std::shared_ptr<ZuFolderItem>& item) {
  registerItemReadOnRegisterItemReads(item, nullptr);
}

void ZuFolderDocumentManager::registerAllItemsAsReadWithFolderId(const std::string& folderId) {
  registerAllItemsAsReadWithFolderIdOnRegisterAllItemsAsRead(folderId, nullptr);
}

void ZuFolderDocumentManager::registerAllItemsAsReadWithFolderIdOnRegisterAllItemsAsRead(
    const std::string& folderId, OnRegisterAllItemsAsRead onRegisterAllItemsAsRead) {
  // An empty id is refused here and never reaches the server.
  if (folderId.empty()) {
    if (onRegisterAllItemsAsRead) {
      onRegisterAllItemsAsRead(
          ZuException("RegisterAllItemsAsRead.Failed", "FolderId is required to register all items as read"));
    }
    return;
  }
  auto message =
      withCodes(library_.connection->FolderDocumentControlInterface()->createRegisterAllItemsAsReadMessage());
  message->setFolderId(folderId);
  setOrganisationCodeOf(*message);
  message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      "RegisterAllItemsAsRead", nullptr,
      [onRegisterAllItemsAsRead](const auto&, const auto&) {
        if (onRegisterAllItemsAsRead) onRegisterAllItemsAsRead(std::nullopt);
      },
      [onRegisterAllItemsAsRead](const auto&, const ZuException& failure) {
        if (onRegisterAllItemsAsRead) onRegisterAllItemsAsRead(failure);
      });
}

// Adjusts the stored counts at once, without waiting for the server. Read counts of 5 aggregated
// and 2 own become 6 and 3. Only this folder's entry changes, and a folder not stored is ignored.
// It does not check whether the document was read before, so it has to be called once per newly
// read document.
void ZuFolderDocumentManager::updateFolderInfoReadCountsWithReadDocumentFolderId(const std::string& documentFolderId) {
  auto info = getFolderInfoForFolderWithId(documentFolderId);
  if (!info) return;
  info->folderDocumentAggregatedReadCount += 1;
  info->folderDocumentReadCount += 1;
  // Written straight to the store, past storeFolderInfos, because the folder's type does not
  // change and the index stays right.
  folderInfo_.archiveObjectToFile(info, documentFolderId);
}

bool ZuFolderDocumentManager::hasFolderInfoChanges() {
  auto flag = NSUserDefaults::standardUserDefaults()->objectForKey(kHasFolderInfoChangesKey);
  // A flag never set counts as true, so the first request for unread counts goes to the server
  // instead of relying on a store that may be empty.
  return !flag || flag->boolValue();
}

void ZuFolderDocumentManager::setHasFolderInfoChanges(bool hasFolderInfoChanges) {
  NSUserDefaults::standardUserDefaults()->setBoolForKey(hasFolderInfoChanges, kHasFolderInfoChangesKey);
}

// ---- Unread counts

std::int32_t ZuFolderDocumentManager::unreadCountOf(const Ids& keys) const {
  // Summed in 64 bits so that adding several 32-bit counts cannot overflow on the way; the total
  // is brought back to 32 bits at the end.
  std::int64_t sum = 0;
  for (const std::string& key : keys) {
    // A folder not stored adds nothing, so the sum is 0 when none is known. A key given twice is
    // counted twice.
    if (auto info = getFolderInfoForFolderWithId(key)) sum += info->aggregatedUnreadDocumentCount();
  }
  return static_cast<std::int32_t>(sum);
}

std::int32_t ZuFolderDocumentManager::getRootFolderAggregatedUnreadDocumentCount() const {
  return unreadCountOf({kRootKey});
}

std::int32_t ZuFolderDocumentManager::getAggregatedUnreadDocumentCountWithFolderIds(const Ids& folderIds) const {
  return unreadCountOf(folderIds);
}

// Answers from the store while the flag says nothing has changed, in that case before returning.
// Otherwise it refreshes the folders first and then counts in the store.
void ZuFolderDocumentManager::getAggregatedUnreadDocumentCountWithFolderIdsLanguagesOnGetAggregatedUnreadDocumentCount(
    const Ids& folderIds, const Languages& languages, OnGetAggregatedUnreadDocumentCount onCount) {
  if (!hasFolderInfoChanges()) {
    if (onCount) onCount(unreadCountOf(folderIds));
    return;
  }
  auto self = shared_from_this();
  // Queries without a folder filter at depth 100, which still includes statistics. The folders
  // passed to the completion are ignored: the query has stored them by then, and the count is read
  // from there.
  queryFoldersWithFilterFolderRecursionDepthFolderIdsLanguagesOnQueryFolders(
      100, {}, languages, [self, folderIds, onCount](const FolderInfos&, const Ids&, const Error&) {
        setHasFolderInfoChanges(false);
        if (onCount) onCount(self->unreadCountOf(folderIds));
      });
}

void ZuFolderDocumentManager::getRootFolderAggregatedUnreadDocumentCountWithLanguagesOnGetAggregatedUnreadDocumentCount(
    const Languages& languages, OnGetAggregatedUnreadDocumentCount onCount) {
  // kRootKey is a name in the local store and not a folder id of the server. It can be passed here
  // because these ids serve only the count; the refresh request is sent without them.
  getAggregatedUnreadDocumentCountWithFolderIdsLanguagesOnGetAggregatedUnreadDocumentCount({kRootKey}, languages,
                                                                                           std::move(onCount));
}
