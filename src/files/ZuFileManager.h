#pragma once
// ZuFileManager: the file store. Asks the server's file interface for the
// entries of the organisation's folders and for single files, keeps one
// folder record per folder ("ZuFileManagerFolders" in the caches) and the
// information of each file ("ZuFileInfo" in the caches), and downloads file
// versions into copies in the documents directory named
// "<version>__<fileName>", so that a newer server version is recognised by
// the absence of its copy.
//
//   auto files = std::make_shared<ZuFileManager>(library, "");
//   files->setOrganisationCode("DEMO");
//   files->queryFilesWithFolderIdOnQueryFiles("{F1}", [](const auto& folder, const auto& error) { ... });
//   files->loadFileWithFileIdOnLoadFile("{F9}", [](const auto& path, const auto& error) { ... });
//
// Every request carries ApplicationCode and DeviceCode from the library and
// OrganisationCode only when the store's code is not empty. Folder ids,
// organisation codes and file names come from the server: a folder key or a
// copy name that is not usable as a file name (ZuFiles::isUsableName) is
// neither read nor written. Main loop only; every completion runs there,
// once, never during the call unless said so below.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "files/ZuFile.h"
#include "files/ZuFileCopies.h"
#include "files/ZuFileInfo.h"
#include "files/ZuFileUpdateManager.h"
#include "files/ZuFolder.h"
#include "platform/foundation/ZuException.h"
#include "runtime/ZuFiles.h"

class MapLibraryManager;
class QuorvelConnection;
class DocumentGenericFileClass;

class ZuFileManager : public std::enable_shared_from_this<ZuFileManager> {
 public:
  using Error = std::optional<ZuException>;
  // The stored folder record, or none and the failure.
  using OnQueryFiles = std::function<void(const std::shared_ptr<ZuFolder>&, const Error&)>;
  // The entry, or none: with the failure, or without one when the folder
  // does not list it.
  using OnGetFile = std::function<void(const std::shared_ptr<ZuFile>&, const Error&)>;
  using OnLoadFileInfo = std::function<void(const std::shared_ptr<ZuFileInfo>&, const Error&)>;
  // The path of the local copy, or none and the failure.
  using OnLoadFile = std::function<void(const std::optional<std::string>&, const Error&)>;

  ZuFileManager(std::shared_ptr<MapLibraryManager> mapLibraryManager, std::string organisationCode);

  const std::string& organisationCode() const { return organisationCode_; }
  void setOrganisationCode(std::string organisationCode) { organisationCode_ = std::move(organisationCode); }

  // The folder id, or "<id>.<organisation code in lower case>" when the
  // store has a code. The root folder's id is empty.
  std::string getFolderKeyForFolderWithId(const std::string& folderId) const;
  // The stored record; none when there is none or its key is not usable
  // (the root without an organisation code is never kept). Its entries are
  // decoded when first asked for, so reading its settings stays cheap.
  std::shared_ptr<ZuFolder> getFolderWithId(const std::string& folderId) const;
  // The same, read and decoded with its entries on the background queue and
  // handed to `onLoadFolder` on the main loop, so that a large folder does
  // not hold up the screen that shows it. A clear before it is read gives
  // none.
  using OnLoadFolder = std::function<void(const std::shared_ptr<ZuFolder>&)>;
  void loadFolderWithIdOnLoadFolder(const std::string& folderId, OnLoadFolder onLoadFolder);

  // FileControl Query of the folder (the root for ""): the sub-folders it
  // lists get or update their records, and the folder's record gets the
  // reply's entries and header document and is marked loaded. The records
  // are written on the background queue in the order they change; reads see
  // them at once. Without a completion the handlers hear of it.
  void queryFilesWithFolderId(const std::string& folderId);
  void queryFilesWithFolderIdOnQueryFiles(const std::string& folderId, OnQueryFiles onQueryFiles);

  // The first entry of the stored record whose code is the id.
  std::shared_ptr<ZuFile> getFileWithIdFolderId(const std::string& fileId, const std::string& folderId) const;
  // The same from the stored record at once (during the call); otherwise
  // after a query of the folder.
  void getFileWithIdFolderIdOnGetFile(const std::string& fileId, const std::string& folderId, OnGetFile onGetFile);

  // FileControl Read; the handlers hear onReadFile, after a reply or a
  // failure. The content is not kept.
  void readFileWithFileId(const std::string& fileId);

  // The stored information; none for an empty or unknown id.
  std::shared_ptr<ZuFileInfo> getFileInfoWithFileId(const std::string& fileId) const;
  // FileControl ReadInfo, sent in a later turn of the main loop; the info is
  // stored before the completion runs. An empty id fails during the call and
  // sends nothing.
  void loadFileInfoWithFileIdOnLoadFileInfo(const std::string& fileId, OnLoadFileInfo onLoadFileInfo);
  // The file's info, then the download of its version when there is no copy
  // yet, then the copy's path. A copy is written whole from a 2xx reply's
  // body or not at all, so a failed or interrupted load never leaves a copy
  // that counts as downloaded.
  void loadFileWithFileIdOnLoadFile(const std::string& fileId, OnLoadFile onLoadFile);
  // The same for information already at hand: only the download, when
  // there is no copy of its version yet. No info or one without an id
  // fails during the call.
  void loadFileWithFileInfoOnLoadFile(const std::shared_ptr<ZuFileInfo>& info, OnLoadFile onLoadFile);

  // The documents directory, "/", the version, "__" and the name; "" for a
  // name that is not usable as a file name.
  std::string getFilePathWithFileNameFileVersionNumber(const std::string& fileName,
                                                       std::int64_t fileVersionNumber) const;
  // YES when there is no copy of that version.
  bool hasDownloadAvailableForFileWithFileNameFileVersionNumber(const std::string& fileName,
                                                                std::int64_t fileVersionNumber) const;
  // YES when there is no copy of that version but one of a lower version;
  // NO for a negative version.
  bool hasUpdateAvailableForFileWithFileNameFileVersionNumber(const std::string& fileName,
                                                              std::int64_t fileVersionNumber) const;
  // The copies on the device now, in one listing of the documents directory.
  ZuFileCopies copiesOnDevice() const;

  // Raises "ZuFileUpdateHandlerRequired" for no handler.
  void registerUpdateHandler(const std::shared_ptr<ZuFileUpdateHandler>& handler);
  void unregisterUpdateHandler(const std::shared_ptr<ZuFileUpdateHandler>& handler);

  // Deletes every folder record, queued ones too; the file information and
  // the copies stay.
  void clearCache();

 private:
  // The key under which the folder's record is kept; none when a server text
  // in it is not usable as a file name.
  std::optional<std::string> storedFolderKey(const std::string& folderId) const;
  // A copy of the record whose write is queued under `key`; none when none is.
  std::shared_ptr<ZuFolder> queuedFolderCopy(const std::string& key) const;
  // Queues the record's write on the background queue; reads see it at once.
  void storeFolder(const std::shared_ptr<ZuFolder>& folder);
  // Updates or creates the record of a sub-folder the reply lists.
  void storeSubFolder(DocumentGenericFileClass& record);
  static std::shared_ptr<ZuFile> fileFromRecord(DocumentGenericFileClass& record);
  // The copy's name; none when the file name is not usable.
  static std::optional<std::string> copyName(const std::string& fileName, std::int64_t fileVersionNumber);
  void downloadFileInfoOnLoadFile(const std::shared_ptr<ZuFileInfo>& info, const std::string& fileId,
                                  OnLoadFile onLoadFile) const;
  void logFailure(const std::string& transactionId, const ZuException& failure) const;

  std::shared_ptr<MapLibraryManager> mapLibraryManager_;
  std::shared_ptr<QuorvelConnection> connection_;
  ZuFileUpdateManager updateManager_;
  std::string organisationCode_;
  ZuFiles folders_;
  // Records whose write is queued, the newest per key; never changed once
  // queued, so the background queue may archive them.
  std::map<std::string, std::shared_ptr<ZuFolder>> queuedFolders_;
  // Held by each queued write and by clearCache, so that a write queued
  // before a clear never brings its record back.
  struct FolderWrites {
    std::mutex mutex;
    std::uint64_t clears = 0;
  };
  std::shared_ptr<FolderWrites> folderWrites_ = std::make_shared<FolderWrites>();
  ZuFiles fileInfos_;
  // The copies, in the documents directory itself.
  ZuFiles copies_;
  std::string documentsPath_;
};
