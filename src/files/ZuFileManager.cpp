/*
 * Fetches folder listings and files from the server and keeps them on the device. A folder answer
 * is turned into ZuFile entries, merged into the stored folder and queued for a background write;
 * until that write is done, readers get the record from memory. A file goes through its
 * information first, whose version names the copy and whose size limits the download. The clear
 * counter and mutex in folderWrites_ are shared with the background tasks, so that older work does
 * not refill a cleared cache.
 */
#include "files/ZuFileManager.h"

#include <utility>
#include <vector>

#include "api/data/DocumentGenericFileClass.h"
#include "api/data/DocumentGenericFileDataClass.h"
#include "api/requests/FileControlInterface.h"
#include "api/requests/FileControl_QueryMessage.h"
#include "api/requests/FileControl_ReadInfoMessage.h"
#include "api/requests/FileControl_ReadMessage.h"
#include "api/requests/QuorvelConnection.h"
#include "api/requests/ZuRequestCodes.h"
#include "library/MapLibraryManager.h"
#include "library/ZuDocumentDownload.h"
#include "platform/foundation/ZuBoundedDownload.h"
#include "platform/foundation/ZuDownloadLimits.h"
#include "library/ZuDocumentServices.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSPathUtilities.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuSystemLog.h"
#include "runtime/NSString.h"
#include "runtime/ZuMessage.h"

namespace {

ZuException downloadingFailed() {
  return ZuException(
      "", NSBundle::mainBundle()->localizedStringForKeyValueTable("DownloadingDocumentFailed", "", std::nullopt));
}

ZuException downloadTooLarge() {
  return ZuException("", NSBundle::mainBundle()->localizedStringForKeyValueTable("DownloadTooLarge", "", std::nullopt));
}

// Every request's codes: the library's, and the organisation's when there is one.
template <class Message>
void setRequestCodes(Message& message, const MapLibraryManager& library, const std::string& organisationCode) {
  ZuRequestCodes::setCodes(message, library.applicationCode(), library.deviceIdentifier());
  ZuRequestCodes::setOrganisationCode(message, organisationCode, ZuRequestCodes::Organisation::kWhenPresent);
}

}  // namespace

// Members are made in their order of declaration. connection_ is obtained through the member
// mapLibraryManager_, as the parameter has been moved from by then, so mapLibraryManager_ must be
// declared before it.
ZuFileManager::ZuFileManager(std::shared_ptr<MapLibraryManager> mapLibraryManager, std::string organisationCode)
    : mapLibraryManager_(std::move(mapLibraryManager)),
      connection_(std::get<MapLibraryManager::ConnectionModule>(mapLibraryManager_->obtainModule("ServerConnection"))),
      organisationCode_(std::move(organisationCode)),
      folders_("ZuFileManagerFolders", 1, ZuFiles::Keeping::kCache),
      fileInfos_("ZuFileInfo", 1, ZuFiles::Keeping::kCache),
      copies_("", 0, ZuFiles::Keeping::kCache),
      documentsPath_(NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory::NSDocumentDirectory)) {}

// ---- Folders

std::string ZuFileManager::getFolderKeyForFolderWithId(const std::string& folderId) const {
  // Each organisation has its own record of a folder: "{F2}" with the code "North" becomes
  // "{F2}.north". Codes that differ only in case share one record.
  if (organisationCode_.empty()) return folderId;
  return folderId + "." + NSString::lowercaseString(organisationCode_);
}

std::optional<std::string> ZuFileManager::storedFolderKey(const std::string& folderId) const {
  // The key becomes a file name, so both parts and the joined result have to pass. An empty folder
  // id is let through here, and the check of the whole key decides.
  const bool usableId = folderId.empty() || ZuFiles::isUsableName(folderId);
  const bool usableCode = organisationCode_.empty() || ZuFiles::isUsableName(organisationCode_);
  std::string key = getFolderKeyForFolderWithId(folderId);
  if (!usableId || !usableCode || !ZuFiles::isUsableName(key)) return std::nullopt;
  return key;
}

// Looks in the write queue before the disk, whose record may be older while a write waits. Gives
// null for an unusable key as well as for a folder that is not stored.
std::shared_ptr<ZuFolder> ZuFileManager::getFolderWithId(const std::string& folderId) const {
  const auto key = storedFolderKey(folderId);
  if (!key) return nullptr;
  if (auto queued = queuedFolderCopy(*key)) return queued;
  return folders_.unarchiveObjectFromFile(*key).objectOfClass<ZuFolder>();
}

std::shared_ptr<ZuFolder> ZuFileManager::queuedFolderCopy(const std::string& key) const {
  // A copy: the caller may change it while it is written.
  const auto queued = queuedFolders_.find(key);
  return queued == queuedFolders_.end() ? nullptr : std::make_shared<ZuFolder>(*queued->second);
}

void ZuFileManager::loadFolderWithIdOnLoadFolder(const std::string& folderId, OnLoadFolder onLoadFolder) {
  const auto key = storedFolderKey(folderId);
  // A record whose write is queued is handed over as it was queued, as
  // getFolderWithId does.
  auto queued = key ? queuedFolderCopy(*key) : nullptr;
  // The task carries copies and shared state instead of the manager, so it can run after the
  // manager is gone. The clear count is taken now; if clearCache raises it before the task runs,
  // the answer is null even when a queued record was at hand.
  NSRunLoop::mainRunLoop()->postBackgroundTaskAndReplyWithResult<std::shared_ptr<ZuFolder>>(
      [folders = folders_, writes = folderWrites_, clears = folderWrites_->clears, key, queued] {
        std::shared_ptr<ZuFolder> folder;
        {
          // Held through the read, so clearCache cannot remove the files halfway.
          std::lock_guard lock(writes->mutex);
          if (writes->clears != clears || !key) return folder;
          folder = queued ? queued : folders.unarchiveObjectFromFile(*key).objectOfClass<ZuFolder>();
        }
        // The result is dropped: the call is made for its effect, while still on the background
        // queue but after the lock is released.
        if (folder) folder->folderFiles();
        return folder;
      },
      onLoadFolder,
      // A stored folder that cannot be read is as none.
      [onLoadFolder](const ZuException& failure) {
        ZuSystemLog::writeFailure("Reading a stored folder", failure);
        onLoadFolder(nullptr);
      });
}

// Queues a snapshot for writing and returns without waiting for the disk. A folder whose key is
// unusable is silently not kept.
void ZuFileManager::storeFolder(const std::shared_ptr<ZuFolder>& folder) {
  const auto key = storedFolderKey(folder->folderId());
  if (!key) return;
  // The entries are never changed once made; the copy keeps the record as it
  // is now while the caller goes on with its own.
  auto record = std::make_shared<ZuFolder>(*folder);
  queuedFolders_[*key] = record;
  // The one background queue runs writes in the order they were queued, so
  // a later record is never overwritten by an earlier one.
  const auto folders = folders_;
  // A waiting reply does not keep the manager alive. The write needs only what it captured and can
  // still take place.
  std::weak_ptr<ZuFileManager> weak = weak_from_this();
  NSRunLoop::mainRunLoop()->postBackgroundTaskAndReplyWithResult<bool>(
      [folders, writes = folderWrites_, clears = folderWrites_->clears, key = *key, record] {
        std::lock_guard lock(writes->mutex);
        // A write queued before clearCache sees another count and is skipped; otherwise it would
        // bring a removed folder back.
        return writes->clears == clears && folders.archiveObjectToFile(record, key);
      },
      [weak, key = *key, record](bool) {
        auto self = weak.lock();
        if (!self) return;
        const auto queued = self->queuedFolders_.find(key);
        // Compared by pointer, as a later store may have replaced the record. If A and then B were
        // queued for one key, the reply to A finds B and leaves it for B's own reply.
        if (queued != self->queuedFolders_.end() && queued->second == record) self->queuedFolders_.erase(queued);
      },
      // The record stays queued: it is what a reader gets until a later write lands.
      [](const ZuException& failure) { ZuSystemLog::writeFailure("Storing a folder", failure); });
}

// Stores what a parent's listing says about a sub-folder, without querying the sub-folder itself.
void ZuFileManager::storeSubFolder(DocumentGenericFileClass& record) {
  const std::string headerCode = record.isNullFolderHeaderDocumentCode() ? "" : record.FolderHeaderDocumentCode();
  const auto headerVersion = static_cast<std::int32_t>(
      record.isNullFolderHeaderDocumentVersionNumber() ? 0 : record.FolderHeaderDocumentVersionNumber());
  const bool adsVisible =
      !record.isNullFolderTypeListAdvertisementsVisible() && record.FolderTypeListAdvertisementsVisible();
  const std::int32_t imageFormat = record.isNullFolderTypeListImageFormat() ? 1 : record.FolderTypeListImageFormat();
  const std::string folderId = record.FileCode();
  auto folder = getFolderWithId(folderId);
  // A known folder keeps its entries and preload flags and takes over the header and list
  // settings, so listing the parent does not throw away what was loaded for the child.
  if (folder) {
    folder->setFolderHeaderDocumentCode(headerCode);
    folder->setFolderHeaderDocumentVersionNumber(headerVersion);
    folder->setFolderTypeListAdvertisementsVisible(adsVisible);
    folder->setFolderTypeListImageFormat(imageFormat);
  } else {
    folder =
        std::make_shared<ZuFolder>(folderId, headerCode, headerVersion, adsVisible, imageFormat, ZuFolder::Files{},
                                   !record.isNullFolderTypePreloadDocuments() && record.FolderTypePreloadDocuments(),
                                   !record.isNullFolderTypePreloadMediaData() && record.FolderTypePreloadMediaData());
  }
  storeFolder(folder);
}

// Fields tested for null fall back to the defaults of ZuFile::Fields, such as kNoLanguage or image
// format 1. Size and version are narrowed to the 32 bits that ZuFile archives. fileData is not set
// here and stays none.
std::shared_ptr<ZuFile> ZuFileManager::fileFromRecord(DocumentGenericFileClass& record) {
  ZuFile::Fields fields;
  fields.fileCode = record.isNullFileCode() ? "" : record.FileCode();
  if (!record.isNullFileCreateTime()) fields.fileCreateTime = record.FileCreateTime();
  fields.fileIsHidden = record.FileIsHidden();
  fields.fileLanguage = record.isNullFileLanguage() ? ZuFile::kNoLanguage : record.FileLanguage();
  fields.fileName = record.FileName();
  fields.fileSize = static_cast<std::int32_t>(record.isNullFileSize() ? 0 : record.FileSize());
  fields.fileType = record.FileType();
  fields.fileTypeCode = record.FileTypeCode();
  fields.fileVersionNumber =
      static_cast<std::int32_t>(record.isNullFileVersionNumber() ? 0 : record.FileVersionNumber());
  fields.fileHeaderDocumentCode = record.isNullFolderHeaderDocumentCode() ? "" : record.FolderHeaderDocumentCode();
  fields.fileHeaderDocumentVersionNumber = static_cast<std::int32_t>(
      record.isNullFolderHeaderDocumentVersionNumber() ? 0 : record.FolderHeaderDocumentVersionNumber());
  fields.folderTypeListAdvertisementsVisible =
      !record.isNullFolderTypeListAdvertisementsVisible() && record.FolderTypeListAdvertisementsVisible();
  fields.folderTypeListImageFormat = record.isNullFolderTypeListImageFormat() ? 1 : record.FolderTypeListImageFormat();
  fields.folderTypePreloadDocuments = !record.isNullFolderTypePreloadDocuments() && record.FolderTypePreloadDocuments();
  fields.folderTypePreloadMediaData = !record.isNullFolderTypePreloadMediaData() && record.FolderTypePreloadMediaData();
  return std::make_shared<ZuFile>(std::move(fields));
}

void ZuFileManager::queryFilesWithFolderId(const std::string& folderId) {
  queryFilesWithFolderIdOnQueryFiles(folderId, nullptr);
}

void ZuFileManager::queryFilesWithFolderIdOnQueryFiles(const std::string& folderId, OnQueryFiles onQueryFiles) {
  // Without a callback the result goes to the registered handlers. After a failure they get the
  // failed notice and then the ordinary one with a null folder. A caller's own callback replaces
  // both, and the failure is then not logged here.
  if (!onQueryFiles) {
    std::weak_ptr<ZuFileManager> weak = weak_from_this();
    onQueryFiles = [weak, folderId](const std::shared_ptr<ZuFolder>& folder, const Error& error) {
      auto self = weak.lock();
      if (!self) return;
      if (error) {
        self->logFailure("QueryFiles", *error);
        self->updateManager_.fireQueryFilesFailedWithFolderIdError(folderId, *error);
      }
      self->updateManager_.fireQueryFilesWithFolder(folder);
    };
  }
  auto message = connection_->FileControlInterface()->createQueryMessage();
  setRequestCodes(*message, *mapLibraryManager_, organisationCode_);
  if (!folderId.empty()) message->setFolderId(folderId);
  // The success callback holds the manager and also the message, since the answer is read from the
  // same object that was sent.
  auto self = shared_from_this();
  message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      "QueryFiles", nullptr,
      [self, message, folderId, onQueryFiles](const auto&, const auto&) {
        std::shared_ptr<ZuFolder> folder;
        // One unreadable field fails the whole listing, and the queried folder stays as it was
        // stored. Sub-folders handled before the failure have been passed to storeFolder by then.
        try {
          ZuFolder::Files entries;
          for (DocumentGenericFileClass record : message->Files()) {
            if (record.FileType() == ZuFile::kSubFolder) self->storeSubFolder(record);
            entries.push_back(fileFromRecord(record));
          }
          const std::string headerCode =
              message->isNullFolderHeaderDocumentCode() ? "" : message->FolderHeaderDocumentCode();
          const auto headerVersion = static_cast<std::int32_t>(
              message->isNullFolderHeaderDocumentVersionNumber() ? 0 : message->FolderHeaderDocumentVersionNumber());
          // A stored folder keeps its list and preload settings, which are not taken from this
          // answer. An unknown one starts with plain defaults, whose list settings a later listing
          // of its parent replaces.
          folder = self->getFolderWithId(folderId);
          if (folder) {
            folder->setFolderHeaderDocumentCode(headerCode);
            folder->setFolderHeaderDocumentVersionNumber(headerVersion);
            folder->setFolderFiles(std::move(entries));
          } else {
            folder = std::make_shared<ZuFolder>(folderId, headerCode, headerVersion, false, 1, std::move(entries),
                                                false, false);
          }
        } catch (const ZuException& failure) {
          onQueryFiles(nullptr, failure);
          return;
        }
        // Marked before storing, because storeFolder copies the folder as it is at that moment.
        folder->setFolderLoaded(true);
        self->storeFolder(folder);
        // Outside the try block, so an exception thrown by the callback is not reported as a
        // failed query.
        onQueryFiles(folder, std::nullopt);
      },
      [onQueryFiles](const auto&, const ZuException& failure) { onQueryFiles(nullptr, failure); });
}

std::shared_ptr<ZuFile> ZuFileManager::getFileWithIdFolderId(const std::string& fileId,
                                                             const std::string& folderId) const {
  // Searches the stored folder and sends no request. The first entry with the code is taken; null
  // may mean an unknown folder or a missing entry.
  const auto folder = getFolderWithId(folderId);
  if (!folder) return nullptr;
  for (const auto& entry : folder->folderFiles()) {
    if (entry->fileCode() == fileId) return entry;
  }
  return nullptr;
}

void ZuFileManager::getFileWithIdFolderIdOnGetFile(const std::string& fileId, const std::string& folderId,
                                                   OnGetFile onGetFile) {
  // A stored entry is handed over before this method returns, otherwise the callback waits for the
  // query. Callers must cope with both orders.
  if (auto entry = getFileWithIdFolderId(fileId, folderId)) {
    onGetFile(entry, std::nullopt);
    return;
  }
  std::weak_ptr<ZuFileManager> weak = weak_from_this();
  queryFilesWithFolderIdOnQueryFiles(
      folderId, [weak, fileId, folderId, onGetFile](const std::shared_ptr<ZuFolder>& folder, const Error& error) {
        auto self = weak.lock();
        // A failed query brings its error along. If only the manager is gone, the callback still
        // runs, with neither entry nor error.
        if (!folder || !self) {
          onGetFile(nullptr, error);
          return;
        }
        for (const auto& entry : folder->folderFiles()) {
          if (entry->fileCode() == fileId) {
            onGetFile(entry, std::nullopt);
            return;
          }
        }
        // Neither entry nor error: the query worked, but the folder does not list the file.
        onGetFile(nullptr, std::nullopt);
      });
}

// ---- Files

void ZuFileManager::readFileWithFileId(const std::string& fileId) {
  auto message = connection_->FileControlInterface()->createReadMessage();
  setRequestCodes(*message, *mapLibraryManager_, organisationCode_);
  if (!fileId.empty()) message->setFileId(fileId);
  auto self = shared_from_this();
  message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      "ReadFile", nullptr, [self](const auto&, const auto&) { self->updateManager_.fireReadFile(); },
      [self](const auto&, const ZuException& failure) {
        self->logFailure("ReadFile", failure);
        // Handlers get the same notice after a failure as after a success; the difference shows
        // only in the logs.
        self->updateManager_.fireReadFile();
      });
}

void ZuFileManager::logFailure(const std::string& transactionId, const ZuException& failure) const {
  const std::string reason = ZuMessage::describeFailure(failure);
  ZuSystemLog::write("[ZuFileManager] Exception: " + transactionId + " - " + reason);
  mapLibraryManager_->logTraceWithCodeSourceText(transactionId, failure.name(), reason);
}

std::shared_ptr<ZuFileInfo> ZuFileManager::getFileInfoWithFileId(const std::string& fileId) const {
  if (fileId.empty()) return nullptr;
  // Reads what an earlier loadFileInfoWithFileIdOnLoadFileInfo stored, so the version may be
  // behind the server's.
  return fileInfos_.unarchiveObjectFromFile(fileId).objectOfClass<ZuFileInfo>();
}

void ZuFileManager::loadFileInfoWithFileIdOnLoadFileInfo(const std::string& fileId, OnLoadFileInfo onLoadFileInfo) {
  if (fileId.empty()) {
    onLoadFileInfo(nullptr, ZuException("", "A FileId is required to load file info"));
    return;
  }
  auto self = shared_from_this();
  // The request is built in a task of its own on the main loop, whereas an empty id is answered
  // before the method returns.
  NSRunLoop::mainRunLoop()->postTask([self, fileId, onLoadFileInfo] {
    auto message = self->connection_->FileControlInterface()->createReadInfoMessage();
    setRequestCodes(*message, *self->mapLibraryManager_, self->organisationCode_);
    message->setFileId(fileId);
    message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
        "ReadFileInfo", nullptr,
        [self, message, fileId, onLoadFileInfo](const auto&, const auto&) {
          std::shared_ptr<ZuFileInfo> info;
          try {
            auto record = message->File();
            const auto created = record.FileCreateTime();
            // The version names the copy and the size bounds the download, so gaps are not filled
            // with 0 as in a folder listing. The throw ends in the catch below, the same way out
            // as for an unreadable field.
            if (!created || record.isNullFileVersionNumber() || record.isNullFileSize()) {
              ZuException::throwExceptionWithNameReason("ElementIsNull", "The file information is incomplete");
            }
            info = ZuFileInfo::fileInfoWithFileIdFileNameFileCreateTimeFileVersionNumberFileSize(
                fileId, record.FileName(), *created, record.FileVersionNumber(), record.FileSize());
          } catch (const ZuException& failure) {
            onLoadFileInfo(nullptr, failure);
            return;
          }
          // Stored first, so that the callback can already look it up with getFileInfoWithFileId.
          self->fileInfos_.archiveObjectToFile(info, fileId);
          onLoadFileInfo(info, std::nullopt);
        },
        [onLoadFileInfo](const auto&, const ZuException& failure) { onLoadFileInfo(nullptr, failure); });
  });
}

void ZuFileManager::loadFileWithFileIdOnLoadFile(const std::string& fileId, OnLoadFile onLoadFile) {
  if (fileId.empty()) {
    onLoadFile(std::nullopt, downloadingFailed());
    return;
  }
  auto self = shared_from_this();
  // The information is fetched anew even when a copy is on the device, because the version it
  // gives decides which copy will do.
  loadFileInfoWithFileIdOnLoadFileInfo(
      fileId, [self, fileId, onLoadFile](const std::shared_ptr<ZuFileInfo>& info, const Error& error) {
        if (!info) {
          onLoadFile(std::nullopt, error);
          return;
        }
        self->downloadFileInfoOnLoadFile(info, fileId, onLoadFile);
      });
}

void ZuFileManager::loadFileWithFileInfoOnLoadFile(const std::shared_ptr<ZuFileInfo>& info, OnLoadFile onLoadFile) {
  if (!info || info->fileId().empty()) {
    onLoadFile(std::nullopt, downloadingFailed());
    return;
  }
  // Skips the request for information: the version and size in the given info are used as they
  // are.
  downloadFileInfoOnLoadFile(info, info->fileId(), std::move(onLoadFile));
}

void ZuFileManager::downloadFileInfoOnLoadFile(const std::shared_ptr<ZuFileInfo>& info, const std::string& fileId,
                                               OnLoadFile onLoadFile) const {
  // Version 3 of "report.pdf" gives "3__report.pdf". A server name that cannot be used as a file
  // name ends the load here, before any download.
  const auto name = copyName(info->fileName(), info->fileVersionNumber());
  if (!name) {
    onLoadFile(std::nullopt, downloadingFailed());
    return;
  }
  std::string path = getFilePathWithFileNameFileVersionNumber(info->fileName(), info->fileVersionNumber());
  // A copy under this name is handed over without a download, and the callback then runs before
  // this method returns.
  if (copies_.hasFile(*name)) {
    onLoadFile(path, std::nullopt);
    return;
  }
  const std::string url = ZuDocumentServices::urlWithServiceParameters(
      "Documents", {{"FileId", NSString::stringByStrippingBrackets(fileId)}});
  // A copy may grow to the size the file's info announces, and no further.
  ZuDocumentDownload::downloadWithUrlToFileMaximumSizeOnDownloadedFile(
      url, copies_, *name, ZuDownloadLimits::boundOfKindAnnouncedSize(ZuDownloadLimits::Kind::kFile, info->fileSize()),
      [path, onLoadFile](const std::optional<NSError>& error) {
        // Exceeding the bound has a text of its own; every other error is reported with the
        // general one, whatever its cause.
        if (!error) {
          onLoadFile(path, std::nullopt);
        } else if (ZuBoundedDownload::isErrorWithCode(error, ZuBoundedDownload::kErrorTooLarge)) {
          onLoadFile(std::nullopt, downloadTooLarge());
        } else {
          onLoadFile(std::nullopt, downloadingFailed());
        }
      });
}

// ---- Copies

std::optional<std::string> ZuFileManager::copyName(const std::string& fileName, std::int64_t fileVersionNumber) {
  if (!ZuFiles::isUsableName(fileName)) return std::nullopt;
  // The version comes first because ZuFileCopies splits at the first "__": a file name may itself
  // contain "__", a number cannot.
  return std::to_string(fileVersionNumber) + "__" + fileName;
}

std::string ZuFileManager::getFilePathWithFileNameFileVersionNumber(const std::string& fileName,
                                                                    std::int64_t fileVersionNumber) const {
  const auto name = copyName(fileName, fileVersionNumber);
  // The path is only composed, with no look at whether a file is there. An unusable name gives an
  // empty path.
  return name ? documentsPath_ + "/" + *name : "";
}

bool ZuFileManager::hasDownloadAvailableForFileWithFileNameFileVersionNumber(const std::string& fileName,
                                                                             std::int64_t fileVersionNumber) const {
  const auto name = copyName(fileName, fileVersionNumber);
  // Asks for one file directly; for a long list, copiesOnDevice answers the same question from a
  // single listing. An unusable name counts as not downloaded.
  return !name || !copies_.hasFile(*name);
}

bool ZuFileManager::hasUpdateAvailableForFileWithFileNameFileVersionNumber(const std::string& fileName,
                                                                           std::int64_t fileVersionNumber) const {
  // One listing, not a probe per version: a server's version number may be
  // as large as it likes.
  return copiesOnDevice().hasUpdateAvailable(fileName, fileVersionNumber);
}

ZuFileCopies ZuFileManager::copiesOnDevice() const {
  // A listing that comes back as none counts as an empty folder: every file then looks not
  // downloaded, and none looks outdated.
  return ZuFileCopies(copies_.contentsOfFolder().value_or(std::vector<std::string>{}));
}

void ZuFileManager::registerUpdateHandler(const std::shared_ptr<ZuFileUpdateHandler>& handler) {
  updateManager_.registerUpdateHandler(handler);
}

void ZuFileManager::unregisterUpdateHandler(const std::shared_ptr<ZuFileUpdateHandler>& handler) {
  updateManager_.unregisterUpdateHandler(handler);
}

void ZuFileManager::clearCache() {
  // Waiting records are dropped too, or getFolderWithId would still find them. File information
  // and downloaded copies are left alone.
  queuedFolders_.clear();
  std::lock_guard lock(folderWrites_->mutex);
  // Raised under the lock that the background reads and writes take: one already running finishes
  // first and its file is removed below, while those still waiting see the new count and do
  // nothing. Folders stored afterwards carry the new count and are written.
  ++folderWrites_->clears;
  folders_.removeAllFiles();
}
