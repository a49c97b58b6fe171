#pragma once
// ZuSharingManager: the sharing store. Asks the server's folder interface
// for the items of a share path, keeps them per path in the caches
// ("ZuFilesSharing" and the path's folder key, one archived ZuSharingItem
// per item name) so that a share shows offline, downloads shared files into
// copies named by their update time, downloads every missing file of a path
// in one run, and deletes copies older than the profile's maximum cache
// duration.
//
//   auto sharing = std::make_shared<ZuSharingManager>(library);
//   sharing->querySharingItemsWithItemPathFolderDocumentObjectIdSkipRowCountMaxRowCountOnQuerySharingItems(
//       "\\", "{R1}", 0, -1, [](const auto& items, const auto& error) { ... });
//   sharing->downloadFileForSharingItemWithItemPathFolderDocumentObjectIdOnDownloadedFile(
//       item, "\\", "{R1}", [](bool downloaded, const auto& error) { ... });
//
// A share is an item path (backslash-separated, the root "\") and an
// optional record id, the record that owns the share. The folder key of a
// path is the path with every "\" as "_", after the record id without
// braces and "_" when there is one; a key or an item name that is not
// usable as a file name (ZuFiles::isUsableName) is neither read nor
// written. Main loop only; every completion runs there, once, never during
// the call.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/ZuSharingItem.h"
#include "platform/foundation/ZuException.h"
#include "runtime/ZuFiles.h"

class MapLibraryManager;
class MapProfileModule;
class QuorvelConnection;

class ZuSharingManager : public std::enable_shared_from_this<ZuSharingManager> {
 public:
  using Error = std::optional<ZuException>;
  using Items = std::vector<std::shared_ptr<ZuSharingItem>>;
  // The items, or none and the failure.
  using OnQuerySharingItems = std::function<void(const std::optional<Items>&, const Error&)>;
  using OnDownloadedFile = std::function<void(bool downloaded, const Error&)>;
  using OnDownloadedAllFiles = std::function<void(const Error&)>;
  // The position in the run's list of the path's items, the item, the state
  // and the failure of a failed download.
  using OnDownloadStateUpdate = std::function<void(std::int64_t index, const std::shared_ptr<ZuSharingItem>& item,
                                                   std::int32_t state, const Error&)>;

  // Download states.
  static constexpr std::int32_t kDownloading = 1;
  static constexpr std::int32_t kDownloadFailed = 2;
  static constexpr std::int32_t kDownloaded = 3;
  // Minutes a copy stays without a profile value.
  static constexpr std::int64_t kDefaultMaximumCacheDuration = 1440;
  static constexpr const char* kRootPath = "\\";

  // Reads the maximum cache duration from the profile and starts an expiry
  // pass in a later turn of the main loop.
  explicit ZuSharingManager(std::shared_ptr<MapLibraryManager> mapLibraryManager);

  // FolderControl QueryItems of the path ("\" for none or empty), with the
  // record id when there is one, SkipRowCount above 0 and MaxRowCount from 0
  // on. A whole list (max below 0) replaces the path's records; a page only
  // adds and replaces by name. A stored failure reason, and the download
  // time of a copy that is still the item's, carry over. A failed query
  // completes with the stored items and no failure, or, with none stored,
  // with its failure. Without a completion nothing is sent.
  void querySharingItemsWithItemPathFolderDocumentObjectIdSkipRowCountMaxRowCountOnQuerySharingItems(
      const std::optional<std::string>& itemPath, const std::optional<std::string>& folderDocumentObjectId,
      std::int64_t skipRowCount, std::int64_t maxRowCount, OnQuerySharingItems onQuerySharingItems);
  void querySharingItemsWithItemPathOnQuerySharingItems(const std::optional<std::string>& itemPath,
                                                        OnQuerySharingItems onQuerySharingItems);

  // The stored items of the path by name; with a search text only those
  // whose name contains it (letter case kept).
  Items getSharingItemsWithItemPathFolderDocumentObjectId(const std::string& itemPath,
                                                          const std::optional<std::string>& folderDocumentObjectId) const;
  Items getSharingItemsWithItemPathFolderDocumentObjectIdSearchValue(
      const std::string& itemPath, const std::optional<std::string>& folderDocumentObjectId,
      const std::optional<std::string>& searchValue) const;
  // None for an empty path or name, or no such record.
  std::shared_ptr<ZuSharingItem> getSharingItemWithItemPathFolderDocumentObjectIdItemName(
      const std::string& itemPath, const std::optional<std::string>& folderDocumentObjectId,
      const std::string& itemName) const;
  // Stores the item under its name; nothing for an empty path or no item.
  void updateSharingItemWithItemPathFolderDocumentObjectIdSharingItem(
      const std::string& itemPath, const std::optional<std::string>& folderDocumentObjectId,
      const std::shared_ptr<ZuSharingItem>& sharingItem) const;

  static std::string getFolderKeyWithItemPathFolderDocumentObjectId(
      const std::string& itemPath, const std::optional<std::string>& folderDocumentObjectId);
  // The path's folder, registered in "ZuFilesSharingDirectories"; none for
  // a key that is not usable.
  std::optional<ZuFiles> getFileDirectoryWithItemPathFolderDocumentObjectId(
      const std::string& itemPath, const std::optional<std::string>& folderDocumentObjectId) const;

  // Starts an expiry pass in a later turn of the main loop: every copy whose
  // download time lies more than the maximum cache duration back is
  // deleted, in every registered folder.
  void removeCachedItems();
  // Minutes.
  std::int64_t getMaximumCacheDuration() const { return maximumCacheDuration_; }
  // The leading integer of the value of the property "MaximumCacheDuration"
  // of the module's first switched-on function of that code (0 for a value
  // that does not start with one); 1440 without module, function or
  // property.
  static std::int64_t maximumCacheDurationOfDeviceModule(const std::shared_ptr<MapProfileModule>& deviceModule);

  // The Documents address of the item: ApplicationCode, DeviceCode, the
  // ItemPath of the path, a backslash and the name, "exception-mode=http"
  // and the record id without braces when there is one; each value
  // percent-encoded on its own.
  std::string getDownloadURLForSharingItemWithItemPathFolderDocumentObjectId(
      const ZuSharingItem& item, const std::string& itemPath,
      const std::optional<std::string>& folderDocumentObjectId) const;
  // Downloads a file item into its copy: written whole from a 2xx reply's
  // body or not at all. Changes nothing of the item.
  void downloadFileForSharingItemWithItemPathFolderDocumentObjectIdOnDownloadedFile(
      const std::shared_ptr<ZuSharingItem>& item, const std::string& itemPath,
      const std::optional<std::string>& folderDocumentObjectId, OnDownloadedFile onDownloadedFile);

  // Queries the whole list of the path, then downloads every file without a
  // copy, one after the other; each ended download stores the item with its
  // download time and failure reason. Only a failure of the query reaches
  // the completion.
  void downloadAllFilesWithItemPathFolderDocumentObjectIdOnDownloadedAllFilesOnDownloadStateUpdate(
      const std::string& itemPath, const std::optional<std::string>& folderDocumentObjectId,
      OnDownloadedAllFiles onDownloadedAllFiles, OnDownloadStateUpdate onDownloadStateUpdate);
  void downloadAllFilesWithItemPathOnDownloadedAllFiles(const std::string& itemPath,
                                                        OnDownloadedAllFiles onDownloadedAllFiles);
  // YES when a stored file item of the path has no copy.
  bool hasDownloadsAvailableWithItemPathFolderDocumentObjectId(
      const std::string& itemPath, const std::optional<std::string>& folderDocumentObjectId) const;

 private:
  // One step of a download-all run: the item after `downloadIndex`.
  void downloadAllFilesWithItemPathFolderDocumentObjectIdSharingItemsDownloadIndex(
      const std::string& itemPath, const std::optional<std::string>& folderDocumentObjectId,
      std::shared_ptr<const Items> sharingItems, std::int64_t downloadIndex,
      OnDownloadedAllFiles onDownloadedAllFiles, OnDownloadStateUpdate onDownloadStateUpdate);
  // Stores a reply's items, as the query describes.
  void storeQueriedItems(const ZuFiles& folder, const Items& items, bool wholeList) const;
  static void expireCachedItems(const ZuFiles& fileDirectoryPaths, std::int64_t maximumCacheDuration);

  std::shared_ptr<MapLibraryManager> mapLibraryManager_;
  std::shared_ptr<QuorvelConnection> connection_;
  ZuFiles fileDirectoryPaths_;
  std::int64_t maximumCacheDuration_;
};
