/*
 * Keeps the server's listings in one archive folder per share and uses them both as the offline
 * answer and as the memory of past downloads. Reads and writes of a share go through one function
 * that turns path and record id into a folder key and registers it; the expiry pass later finds
 * the folders through that register. A query merges the reply with the stored records before
 * replacing them. A download run starts with a whole-list query and then steps from one completion
 * to the next, storing each item as its download ends. Queries and runs need the manager to be
 * owned by a shared_ptr.
 */
#include "files/ZuSharingManager.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <utility>

#include "api/data/SharingGenericItemClass.h"
#include "api/requests/FolderControlInterface.h"
#include "api/requests/FolderControl_QueryItemsMessage.h"
#include "api/requests/QuorvelConnection.h"
#include "api/requests/ZuRequestCodes.h"
#include "library/MapLibraryManager.h"
#include "library/MapProfileModule.h"
#include "library/ZuDocumentDownload.h"
#include "platform/foundation/ZuBoundedDownload.h"
#include "platform/foundation/ZuDownloadLimits.h"
#include "library/ZuDocumentServices.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSRunLoop.h"
#include "runtime/NSString.h"

namespace {

constexpr const char* kSharingFolderPrefix = "ZuFilesSharing";

// A failure whose reason is the localised text of `key`.
ZuException sharingFailure(const std::string& key) {
  return ZuException("", NSBundle::mainBundle()->localizedStringForKeyValueTable(key, "", std::nullopt));
}

bool hasText(const std::optional<std::string>& text) { return text && !text->empty(); }

std::string sharedPathOrRoot(const std::optional<std::string>& itemPath) {
  return hasText(itemPath) ? *itemPath : ZuSharingManager::kRootPath;
}

// Extension and size may be missing and become "" and 0. Name, type and both times are required,
// because the record's file name and the copy's name are built from them and the type decides
// whether there is a copy at all.
std::shared_ptr<ZuSharingItem> sharingItemFromRecord(SharingGenericItemClass& record) {
  const auto created = record.ItemCreateTime();
  const auto updated = record.ItemUpdateTime();
  // One incomplete record throws and so rejects the whole reply; the query then answers from the
  // store.
  if (!created || !updated || record.isNullItemName() || record.isNullItemType()) {
    ZuException::throwExceptionWithNameReason("ElementIsNull", "A shared item lacks its name, type or times");
  }
  return ZuSharingItem::sharingItemWithItemCreateTimeItemExtensionItemNameItemSizeItemTypeItemUpdateTime(
      *created, record.isNullItemExtension() ? "" : record.ItemExtension(), record.ItemName(),
      record.isNullItemSize() ? 0 : record.ItemSize(), record.ItemType(), *updated);
}

}  // namespace

// mapLibraryManager_ is declared first and therefore already set when the connection and the
// duration are read through it. The duration is read once, so a later profile change does not
// reach this manager.
ZuSharingManager::ZuSharingManager(std::shared_ptr<MapLibraryManager> mapLibraryManager)
    : mapLibraryManager_(std::move(mapLibraryManager)),
      connection_(std::get<MapLibraryManager::ConnectionModule>(mapLibraryManager_->obtainModule("ServerConnection"))),
      fileDirectoryPaths_("ZuFilesSharingDirectories", 1, ZuFiles::Keeping::kCache),
      maximumCacheDuration_(
          maximumCacheDurationOfDeviceModule(mapLibraryManager_->obtainProfileModuleWithModuleCode("Device"))) {
  // The store is not shared yet: the pass takes copies of what it reads.
  NSRunLoop::mainRunLoop()->postTask(
      [registry = fileDirectoryPaths_, duration = maximumCacheDuration_] { expireCachedItems(registry, duration); });
}

// The first function with state 0 and the right code decides alone: if it lacks the property, the
// default applies and later functions are not looked at.
std::int64_t ZuSharingManager::maximumCacheDurationOfDeviceModule(const std::shared_ptr<MapProfileModule>& deviceModule) {
  if (!deviceModule) return kDefaultMaximumCacheDuration;
  for (const auto& function : deviceModule->moduleFunctions()) {
    if (function->functionState() != 0 || function->functionCode() != "MaximumCacheDuration") continue;
    for (const auto& property : function->functionProperties()) {
      if (property->propertyCode() != "MaximumCacheDuration") continue;
      // The leading integer of the text; 0 when there is none.
      const std::string& value = property->propertyValue();
      // For "  90 min" the number starts at index 2, the digits end at 4, and "90" gives 90
      // minutes.
      std::size_t end = value.find_first_not_of(" \t");
      if (end == std::string::npos) return 0;
      const std::size_t start = end;
      // A sign counts towards the limit of 18 characters, which keeps the number within 64 bits,
      // so the conversion cannot overflow.
      if (value[end] == '-' || value[end] == '+') ++end;
      while (end < value.size() && std::isdigit(static_cast<unsigned char>(value[end])) && end - start < 18) ++end;
      // Text without digits, such as "abc" or a lone "-", makes stoll throw and reads as 0.
      try {
        return std::stoll(value.substr(start, end - start));
      } catch (const std::exception&) {
        return 0;
      }
    }
    return kDefaultMaximumCacheDuration;
  }
  return kDefaultMaximumCacheDuration;
}

// ---- Folders

std::string ZuSharingManager::getFolderKeyWithItemPathFolderDocumentObjectId(
    const std::string& itemPath, const std::optional<std::string>& folderDocumentObjectId) {
  // "\Plans\2024" with the record id "{R1}" becomes "R1__Plans_2024": the first underscore joins
  // the id, the second is the leading backslash. Without an id it is "_Plans_2024", and the root
  // alone is "_".
  std::string key = itemPath;
  std::replace(key.begin(), key.end(), '\\', '_');
  if (!hasText(folderDocumentObjectId)) return key;
  return NSString::stringByStrippingBrackets(*folderDocumentObjectId) + "_" + key;
}

std::optional<ZuFiles> ZuSharingManager::getFileDirectoryWithItemPathFolderDocumentObjectId(
    const std::string& itemPath, const std::optional<std::string>& folderDocumentObjectId) const {
  const std::string key = getFolderKeyWithItemPathFolderDocumentObjectId(itemPath, folderDocumentObjectId);
  // Checked before registering, so an unusable key leaves no entry behind.
  if (!ZuFiles::isUsableName(key)) return std::nullopt;
  // Written on each call, for lookups as well as for storing, so that a folder is registered
  // before anything can be put in it. The expiry pass needs only the entry's name, the key; the
  // content is the original path.
  fileDirectoryPaths_.archiveObjectToFile(itemPath, key);
  return ZuFiles(kSharingFolderPrefix + key, 1, ZuFiles::Keeping::kCache);
}

ZuSharingManager::Items ZuSharingManager::getSharingItemsWithItemPathFolderDocumentObjectId(
    const std::string& itemPath, const std::optional<std::string>& folderDocumentObjectId) const {
  return getSharingItemsWithItemPathFolderDocumentObjectIdSearchValue(itemPath, folderDocumentObjectId, std::nullopt);
}

ZuSharingManager::Items ZuSharingManager::getSharingItemsWithItemPathFolderDocumentObjectIdSearchValue(
    const std::string& itemPath, const std::optional<std::string>& folderDocumentObjectId,
    const std::optional<std::string>& searchValue) const {
  Items items;
  const auto folder = getFileDirectoryWithItemPathFolderDocumentObjectId(itemPath, folderDocumentObjectId);
  if (!folder) return items;
  for (const std::string& name : folder->contentsOfFolder().value_or(std::vector<std::string>{})) {
    // An entry that does not decode as a sharing item is skipped and does not spoil the rest of
    // the listing.
    auto item = folder->unarchiveObjectFromFile(name).objectOfClass<ZuSharingItem>();
    if (!item) continue;
    if (hasText(searchValue) && item->itemName().find(*searchValue) == std::string::npos) continue;
    items.push_back(std::move(item));
  }
  return items;
}

std::shared_ptr<ZuSharingItem> ZuSharingManager::getSharingItemWithItemPathFolderDocumentObjectIdItemName(
    const std::string& itemPath, const std::optional<std::string>& folderDocumentObjectId,
    const std::string& itemName) const {
  if (itemPath.empty() || itemName.empty()) return nullptr;
  const auto folder = getFileDirectoryWithItemPathFolderDocumentObjectId(itemPath, folderDocumentObjectId);
  return folder ? folder->unarchiveObjectFromFile(itemName).objectOfClass<ZuSharingItem>() : nullptr;
}

void ZuSharingManager::updateSharingItemWithItemPathFolderDocumentObjectIdSharingItem(
    const std::string& itemPath, const std::optional<std::string>& folderDocumentObjectId,
    const std::shared_ptr<ZuSharingItem>& sharingItem) const {
  if (itemPath.empty() || !sharingItem) return;
  if (const auto folder = getFileDirectoryWithItemPathFolderDocumentObjectId(itemPath, folderDocumentObjectId)) {
    // The item name is the record's file name, so an item of the same name is replaced.
    folder->archiveObjectToFile(sharingItem, sharingItem->itemName());
  }
}

bool ZuSharingManager::hasDownloadsAvailableWithItemPathFolderDocumentObjectId(
    const std::string& itemPath, const std::optional<std::string>& folderDocumentObjectId) const {
  // Looks at stored records only and asks no server: a path that was never queried has nothing to
  // download.
  const Items items = getSharingItemsWithItemPathFolderDocumentObjectId(itemPath, folderDocumentObjectId);
  return std::any_of(items.begin(), items.end(), [](const auto& item) { return item->hasDownloadAvailable(); });
}

// ---- Queries

void ZuSharingManager::querySharingItemsWithItemPathOnQuerySharingItems(const std::optional<std::string>& itemPath,
                                                                        OnQuerySharingItems onQuerySharingItems) {
  // The empty record id counts as none, and the two -1 leave both row limits out of the message,
  // which makes this a whole-list query.
  querySharingItemsWithItemPathFolderDocumentObjectIdSkipRowCountMaxRowCountOnQuerySharingItems(
      itemPath, "", -1, -1, std::move(onQuerySharingItems));
}

void ZuSharingManager::querySharingItemsWithItemPathFolderDocumentObjectIdSkipRowCountMaxRowCountOnQuerySharingItems(
    const std::optional<std::string>& itemPath, const std::optional<std::string>& folderDocumentObjectId,
    std::int64_t skipRowCount, std::int64_t maxRowCount, OnQuerySharingItems onQuerySharingItems) {
  if (!onQuerySharingItems) return;
  // The path is settled once, so that the message, the stored answer and the folder all use the
  // same one.
  const std::string path = sharedPathOrRoot(itemPath);
  auto message = connection_->FolderControlInterface()->createQueryItemsMessage();
  ZuRequestCodes::setCodes(*message, mapLibraryManager_->applicationCode(), mapLibraryManager_->deviceIdentifier());
  message->setItemPath(path);
  // The id goes out as given, braces included; they are stripped only for folder keys and download
  // addresses.
  if (hasText(folderDocumentObjectId)) message->setFolderDocumentObjectId(*folderDocumentObjectId);
  if (skipRowCount > 0) message->setSkipRowCount(static_cast<std::int32_t>(skipRowCount));
  if (maxRowCount >= 0) message->setMaxRowCount(static_cast<std::int32_t>(maxRowCount));
  // The handlers hold this strong reference, so the manager lives until the query has been
  // answered.
  auto self = shared_from_this();
  // A failed query answers with what is stored; with nothing stored, the
  // failure, so that a server fault does not read as an empty share.
  auto answerStored = [self, path, folderDocumentObjectId, onQuerySharingItems](const ZuException& failure) {
    // Read when the query fails, not when it was sent, so changes stored in between are included.
    Items stored = self->getSharingItemsWithItemPathFolderDocumentObjectId(path, folderDocumentObjectId);
    // A share whose last listing was truly empty has no records either and also reports the
    // failure.
    if (stored.empty()) {
      onQuerySharingItems(std::nullopt, failure);
      return;
    }
    onQuerySharingItems(stored, std::nullopt);
  };
  // The success handler holds the message because the reply's items are read from it.
  message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      "QuerySharingItems", nullptr,
      [self, message, path, folderDocumentObjectId, maxRowCount, onQuerySharingItems, answerStored](const auto&,
                                                                                                   const auto&) {
        Items items;
        // All records are converted before the store is touched, so a bad reply leaves the earlier
        // listing as it was.
        try {
          for (SharingGenericItemClass record : message->Items()) items.push_back(sharingItemFromRecord(record));
        } catch (const ZuException& failure) {
          answerStored(failure);
          return;
        }
        const auto folder = self->getFileDirectoryWithItemPathFolderDocumentObjectId(path, folderDocumentObjectId);
        // Even a good reply fails here, since its items would have no folder to be stored in.
        if (!folder) {
          onQuerySharingItems(std::nullopt, ZuException("InvalidItemPath", "The item path names no usable folder"));
          return;
        }
        self->storeQueriedItems(*folder, items, maxRowCount < 0);
        // These are the same objects storeQueriedItems has just completed, so the caller sees the
        // carried-over reasons and download times too.
        onQuerySharingItems(items, std::nullopt);
      },
      [answerStored](const auto&, const ZuException& failure) { answerStored(failure); });
}

void ZuSharingManager::storeQueriedItems(const ZuFiles& folder, const Items& items, bool wholeList) const {
  for (const auto& item : items) {
    // Merges by name into the new items, which are shared objects and change for the caller as
    // well. A name without a stored record stays as the server sent it.
    auto stored = folder.unarchiveObjectFromFile(item->itemName()).objectOfClass<ZuSharingItem>();
    if (!stored) continue;
    // Carried over even when the update time has changed; the next successful download in a run
    // clears it.
    if (hasText(stored->itemDownloadFailedReason())) item->setItemDownloadFailedReason(stored->itemDownloadFailedReason());
    // The same copy keeps its download time, so that it still expires.
    if (stored->localFileName() == item->localFileName()) item->setItemDownloadTime(stored->itemDownloadTime());
  }
  // Has to come after the merge, which reads the records deleted here. It drops items the server
  // no longer lists; a page leaves them, as it cannot tell whether they are gone.
  if (wholeList) folder.removeAllFiles();
  for (const auto& item : items) folder.archiveObjectToFile(item, item->itemName());
}

// ---- Downloads

std::string ZuSharingManager::getDownloadURLForSharingItemWithItemPathFolderDocumentObjectId(
    const ZuSharingItem& item, const std::string& itemPath,
    const std::optional<std::string>& folderDocumentObjectId) const {
  // Item "plan.pdf" in "\Plans" is asked for as "\Plans\plan.pdf". A device without an identifier
  // sends an empty DeviceCode.
  ZuDocumentServices::Parameters parameters{
      {"ApplicationCode", mapLibraryManager_->applicationCode()},
      {"DeviceCode", mapLibraryManager_->deviceIdentifier().value_or("")},
      {"ItemPath", itemPath + "\\" + item.itemName()},
      {"exception-mode", "http"}};
  if (hasText(folderDocumentObjectId)) {
    parameters.emplace_back("FolderDocumentObjectId", NSString::stringByStrippingBrackets(*folderDocumentObjectId));
  }
  return ZuDocumentServices::urlWithServiceParameters("Documents", parameters);
}

// Saves under localFileName(), the name hasDownloadAvailable() looks for, so a finished download
// shows without any change to the item. The expiry pass goes by the stored download time, which is
// the caller's to set and store, as a download run does. The completion is called unchecked and
// must be set.
void ZuSharingManager::downloadFileForSharingItemWithItemPathFolderDocumentObjectIdOnDownloadedFile(
    const std::shared_ptr<ZuSharingItem>& item, const std::string& itemPath,
    const std::optional<std::string>& folderDocumentObjectId, OnDownloadedFile onDownloadedFile) {
  // Refusals are posted instead of called directly, so the completion never runs inside this call.
  // For a run this also means that many refused items in a row do not nest their steps on the
  // stack.
  auto fail = [onDownloadedFile](const std::string& key) {
    NSRunLoop::mainRunLoop()->postTask([onDownloadedFile, key] { onDownloadedFile(false, sharingFailure(key)); });
  };
  if (!item || item->itemType() != ZuSharingItem::kFile) return fail("ItemNotAFile");
  const auto name = item->localFileName();
  if (!name) return fail("FileSavingFailed");
  // A copy may grow to the size the listing announces, and no further.
  ZuDocumentDownload::downloadWithUrlToFileMaximumSizeOnDownloadedFile(
      getDownloadURLForSharingItemWithItemPathFolderDocumentObjectId(*item, itemPath, folderDocumentObjectId),
      ZuFiles("", 0, ZuFiles::Keeping::kCache), *name,
      ZuDownloadLimits::boundOfKindAnnouncedSize(ZuDownloadLimits::Kind::kFile, item->itemSize()),
      [onDownloadedFile](const std::optional<NSError>& error) {
        // A copy that is too large and one that could not be written have texts of their own;
        // every other error, whether from the network or the reply, reads as invalid data.
        if (!error) {
          onDownloadedFile(true, std::nullopt);
        } else if (ZuBoundedDownload::isErrorWithCode(error, ZuBoundedDownload::kErrorTooLarge)) {
          onDownloadedFile(false, sharingFailure("DownloadTooLarge"));
        } else if (ZuBoundedDownload::isErrorWithCode(error, ZuBoundedDownload::kErrorNotWritten)) {
          onDownloadedFile(false, sharingFailure("FileSavingFailed"));
        } else {
          onDownloadedFile(false, sharingFailure("InvalidDownloadData"));
        }
      });
}

void ZuSharingManager::downloadAllFilesWithItemPathOnDownloadedAllFiles(const std::string& itemPath,
                                                                        OnDownloadedAllFiles onDownloadedAllFiles) {
  downloadAllFilesWithItemPathFolderDocumentObjectIdOnDownloadedAllFilesOnDownloadStateUpdate(
      itemPath, "", std::move(onDownloadedAllFiles), nullptr);
}

void ZuSharingManager::downloadAllFilesWithItemPathFolderDocumentObjectIdOnDownloadedAllFilesOnDownloadStateUpdate(
    const std::string& itemPath, const std::optional<std::string>& folderDocumentObjectId,
    OnDownloadedAllFiles onDownloadedAllFiles, OnDownloadStateUpdate onDownloadStateUpdate) {
  // Resolved here although the query does the same, because the later steps build addresses and
  // store items with this path.
  const std::string path = sharedPathOrRoot(itemPath);
  std::weak_ptr<ZuSharingManager> weak = weak_from_this();
  querySharingItemsWithItemPathFolderDocumentObjectIdSkipRowCountMaxRowCountOnQuerySharingItems(
      path, folderDocumentObjectId, 0, -1,
      [weak, path, folderDocumentObjectId, onDownloadedAllFiles, onDownloadStateUpdate](
          const std::optional<Items>& items, const Error& error) {
        auto self = weak.lock();
        if (!self) return;
        // A failed query with stored items arrives as a success, so a run without a connection
        // still tries each missing file and records why it failed.
        if (error || !items) {
          if (onDownloadedAllFiles) onDownloadedAllFiles(error);
          return;
        }
        // Starting at -1 makes the first step look at position 0. The list is shared and constant,
        // so the reported positions stay valid for the whole run.
        self->downloadAllFilesWithItemPathFolderDocumentObjectIdSharingItemsDownloadIndex(
            path, folderDocumentObjectId, std::make_shared<const Items>(*items), -1, onDownloadedAllFiles,
            onDownloadStateUpdate);
      });
}

void ZuSharingManager::downloadAllFilesWithItemPathFolderDocumentObjectIdSharingItemsDownloadIndex(
    const std::string& itemPath, const std::optional<std::string>& folderDocumentObjectId,
    std::shared_ptr<const Items> sharingItems, std::int64_t downloadIndex, OnDownloadedAllFiles onDownloadedAllFiles,
    OnDownloadStateUpdate onDownloadStateUpdate) {
  // Skips folders and files that have their copy. With a folder, a downloaded file and a missing
  // file, a start of -1 passes 0 and 1 and stops at 2.
  std::int64_t index = downloadIndex + 1;
  const auto count = static_cast<std::int64_t>(sharingItems->size());
  while (index < count) {
    const auto& item = (*sharingItems)[static_cast<std::size_t>(index)];
    // Asked at each step, not once at the start, so a file that has got its copy in the meantime
    // is not fetched again.
    if (item && item->hasDownloadAvailable()) break;
    ++index;
  }
  // The end of the list completes without an error even when single downloads failed; those show
  // in the state updates and in the stored reasons.
  if (index >= count) {
    if (onDownloadedAllFiles) onDownloadedAllFiles(std::nullopt);
    return;
  }
  auto item = (*sharingItems)[static_cast<std::size_t>(index)];
  if (onDownloadStateUpdate) onDownloadStateUpdate(index, item, kDownloading, std::nullopt);
  // A long download does not keep the manager alive; once it is gone, the run ends with the
  // current file.
  std::weak_ptr<ZuSharingManager> weak = weak_from_this();
  downloadFileForSharingItemWithItemPathFolderDocumentObjectIdOnDownloadedFile(
      item, itemPath, folderDocumentObjectId,
      [weak, item, index, itemPath, folderDocumentObjectId, sharingItems, onDownloadedAllFiles,
       onDownloadStateUpdate](bool downloaded, const Error& error) {
        auto self = weak.lock();
        if (!self) return;
        // Called before the item is changed, so the listener still sees the old reason and
        // download time on it and has to take the result from the state and the error.
        if (onDownloadStateUpdate) {
          onDownloadStateUpdate(index, item, downloaded ? kDownloaded : kDownloadFailed, error);
        }
        if (downloaded) {
          item->setItemDownloadFailedReason(std::nullopt);
        } else {
          item->setItemDownloadFailedReason(error ? error->reason() : "");
        }
        // Set after a failure too, and taken from the same clock the expiry pass compares with.
        item->setItemDownloadTime(NSRunLoop::mainRunLoop()->wallNow());
        // Stored before the next step starts, so an interrupted run keeps the results of the files
        // it has finished.
        self->updateSharingItemWithItemPathFolderDocumentObjectIdSharingItem(itemPath, folderDocumentObjectId, item);
        // Passes the current index, which the step raises by one; a failed item is therefore not
        // tried again in this run.
        self->downloadAllFilesWithItemPathFolderDocumentObjectIdSharingItemsDownloadIndex(
            itemPath, folderDocumentObjectId, sharingItems, index, onDownloadedAllFiles, onDownloadStateUpdate);
      });
}

// ---- Expiry

void ZuSharingManager::removeCachedItems() {
  // The pass gets copies of the register and the duration instead of the manager, so it can still
  // run after the manager is gone.
  NSRunLoop::mainRunLoop()->postTask(
      [registry = fileDirectoryPaths_, duration = maximumCacheDuration_] { expireCachedItems(registry, duration); });
}

void ZuSharingManager::expireCachedItems(const ZuFiles& fileDirectoryPaths, std::int64_t maximumCacheDuration) {
  const auto limit = std::chrono::minutes(maximumCacheDuration);
  // Taken once, so that all folders are measured against the same moment.
  const auto now = NSRunLoop::mainRunLoop()->wallNow();
  // Every registered folder by its key, the record shares' too.
  for (const std::string& key : fileDirectoryPaths.contentsOfFolder().value_or(std::vector<std::string>{})) {
    // Must be built with the same prefix and arguments as in
    // getFileDirectoryWithItemPathFolderDocumentObjectId, or the pass would look into other
    // folders.
    const ZuFiles folder(kSharingFolderPrefix + key, 1, ZuFiles::Keeping::kCache);
    for (const std::string& name : folder.contentsOfFolder().value_or(std::vector<std::string>{})) {
      auto item = folder.unarchiveObjectFromFile(name).objectOfClass<ZuSharingItem>();
      // The comparison is strict: with 1440 minutes, a copy from 10:00 is kept at exactly 10:00
      // the next day and goes at the first pass after that. With 0 it goes at the first pass later
      // than its download. Items without a download time are left alone.
      if (!item || !item->itemDownloadTime() || !(*item->itemDownloadTime() + limit < now)) continue;
      item->deleteFile();
      // Saves the cleared time and reason under the name the record was read from. If the copy
      // could not be deleted, the time is still there and the next pass finds the item again.
      folder.archiveObjectToFile(item, name);
    }
  }
}
