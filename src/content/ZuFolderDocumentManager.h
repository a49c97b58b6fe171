#pragma once
// ZuFolderDocumentManager: the folder store. Asks the server's folder-document
// interface for the organisation's folder tree, folder documents and read
// registrations, turns the replies into the folder model and keeps them as
// archived objects in stores of the caches directory, so that menus,
// lists and badges work from the last known state while offline.
//
//   auto store = std::make_shared<ZuFolderDocumentManager>(library, organisationCode);
//   store->queryFoldersWithFilterFolderRecursionDepthFolderIdsLanguagesOnQueryFolders(
//       999, {}, {}, [](const auto& folders, const auto& folderIds, const auto& error) { ... });
//   auto root = store->getFolderInfoForFolderWithId("ROOT");
//   store->addRegisterItemReadToQueue(item);
//
// Every request carries ApplicationCode and DeviceCode from the library and
// OrganisationCode only when the store's code is not empty; its transaction
// id is the server operation's name. Requests start on the main loop and
// every completion runs there. Replies are converted on the main loop too, so
// the stores are written from one thread only; a reply that cannot be read
// completely fails its request and changes no store. Look-ups read the stores
// on the caller's thread and never need the main loop.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/ZuDocumentSearchProperty.h"
#include "content/ZuDocumentTag.h"
#include "content/ZuDocumentTagCategory.h"
#include "content/ZuFolderDocument.h"
#include "content/ZuFolderDocumentCheck.h"
#include "content/ZuFolderDocumentTypeCache.h"
#include "content/ZuFolderDocumentUpdateManager.h"
#include "content/ZuFolderInfo.h"
#include "content/ZuFolderItem.h"
#include "content/internal/ZuDocumentTags.h"
#include "content/internal/ZuFolderCachesUser.h"
#include "platform/foundation/ZuException.h"
#include "runtime/ZuFiles.h"

class QuorvelConnection;
class DocumentGenericFolderClass;

class ZuFolderDocumentManager : public std::enable_shared_from_this<ZuFolderDocumentManager> {
 public:
  // What the store takes from the connection and location library.
  struct Library {
    std::shared_ptr<QuorvelConnection> connection;
    std::string applicationCode;
    std::string deviceIdentifier;
    // The logon state: 0 logged off, 1 anonymous, 2 signed in with an account.
    std::function<int()> state;
    // The library's trace log (code, source, text), an information trace.
    std::function<void(const std::string&, const std::string&, const std::string&)> logTrace = {};
    // The device's user (its user code, none when logged off), whose
    // folders the stores keep; without it they belong to whoever asks.
    std::function<std::optional<std::string>()> user = {};
  };

  using Error = std::optional<ZuException>;
  using FolderInfos = std::vector<std::shared_ptr<ZuFolderInfo>>;
  using FolderDocuments = std::vector<std::shared_ptr<ZuFolderDocument>>;
  using FolderItems = std::vector<std::shared_ptr<ZuFolderItem>>;
  using Ids = std::vector<std::string>;
  using Languages = std::vector<std::int32_t>;

  using OnQueryFolders = std::function<void(const FolderInfos&, const Ids& folderIds, const Error&)>;
  using OnGetUserRoot = std::function<void(const std::optional<std::string>& rootFolderId, const Error&)>;
  using OnGetUserRootFolders =
      std::function<void(const std::optional<std::string>& rootFolderId, const FolderInfos&, const Error&)>;
  using OnQueryDocuments = std::function<void(const FolderDocuments&,
                                              const std::vector<ZuDocumentSearchProperty>& resultSetProperties,
                                              const Error&)>;
  using OnCheckFolderDocuments =
      std::function<void(const std::vector<std::shared_ptr<ZuFolderDocumentCheck>>&, const Error&)>;
  using OnRegisterItemReads = std::function<void(const FolderItems&, const Error&)>;
  using OnRegisterAllItemsAsRead = std::function<void(const Error&)>;
  using OnGetAggregatedUnreadDocumentCount = std::function<void(std::int32_t)>;
  using DocumentTags = std::vector<std::shared_ptr<ZuDocumentTag>>;
  using DocumentTagCategories = std::vector<std::shared_ptr<ZuDocumentTagCategory>>;
  using OnQueryDocumentTagCategories = std::function<void(const DocumentTagCategories&, const Error&)>;
  using OnQueryDocumentTags = std::function<void(const DocumentTags&, const Error&)>;
  using OnDeselectedDocumentTags = std::function<void()>;
  using OnQueryFilters = OnQueryDocumentTags;

  // The key of the folder named "Root" in "FolderInfo".
  static constexpr const char* kRootKey = "ROOT";

  // Opens (and creates) its stores and reads "AdvertisementsFolderId";
  // empties them when they hold another user's folders.
  ZuFolderDocumentManager(Library library, std::optional<std::string> organisationCode);

  void setOrganisationCode(std::optional<std::string> organisationCode);

  // Handlers hear the folder and document queries sent without a completion.
  void registerUpdateHandler(const std::shared_ptr<ZuFolderDocumentUpdateHandler>& handler);
  void unregisterUpdateHandler(const std::shared_ptr<ZuFolderDocumentUpdateHandler>& handler);

  // ---- Folder tree

  // QueryFolders. Depth above 100 switches both statistics off. The
  // completion receives the top-level folders of the reply and `folderIds`;
  // on failure an empty list and the error. Without a completion the
  // handlers hear the result, or "QueryFolders.Failed".
  void queryFoldersWithFilterFolderRecursionDepthFolderIdsLanguagesOnQueryFolders(std::int64_t depth,
                                                                                  const Ids& folderIds,
                                                                                  const Languages& languages,
                                                                                  OnQueryFolders onQueryFolders);
  // The handlers hear the result.
  void queryFoldersWithFilterFolderRecursionDepthFolderIdsLanguages(std::int64_t depth, const Ids& folderIds,
                                                                    const Languages& languages);
  // Depth 100 (counts included), no folder ids; the handlers hear the result.
  void queryFoldersWithLanguages(const Languages& languages);
  // Converts one reply record, children first, and stores every converted
  // folder. Raises the record's "ElementIsNull" when an always-read field is
  // missing; then nothing of the record is stored.
  std::shared_ptr<ZuFolderInfo> processFolderInfo(const DocumentGenericFolderClass& record);

  std::shared_ptr<ZuFolderInfo> getFolderInfoForFolderWithId(const std::string& folderId) const;
  // The first (by file name) stored folder of the type; exact comparisons.
  std::shared_ptr<ZuFolderInfo> getFolderInfoForFolderWithTypeCode(const std::string& typeCode) const;
  std::shared_ptr<ZuFolderInfo> getFolderInfoForFolderWithTypeCodeFolderName(const std::string& typeCode,
                                                                             const std::string& folderName) const;
  FolderInfos getFolderInfosForFolderWithTypeCode(const std::string& typeCode) const;

  // ---- The user's root folder (only when signed in with an account)

  void getUserRootFolderWithOnGetUserRoot(OnGetUserRoot onGetUserRoot);
  void getUserRootFoldersWithOnGetUserRootFolders(OnGetUserRootFolders onGetUserRootFolders);
  void setUserRootFolders(const FolderInfos& folders);
  // Ordered by sequence number.
  FolderInfos getUserRootFolders() const;
  static void removeUserRootFolders();

  // ---- Folder documents

  // The full QueryDocuments. MaxRowCount and SkipRowCount go out when
  // `maxRowCount` is above 0 or result-set properties are asked; the depth
  // when it is 1 or more. Without a completion the handlers hear the
  // documents, or "QueryDocuments.Failed", and no type cache is written.
  void queryDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueDocumentTypeCodeLanguagesDocumentTagIdsIncludeResultSetPropertiesFilterFolderRecursionDepthOnQueryDocuments(
      const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
      std::int32_t skipRowCount, const std::optional<std::string>& searchValue,
      const std::optional<std::string>& documentTypeCode, const Languages& languages, const Ids& documentTagIds,
      bool includeResultSetProperties, std::int64_t filterFolderRecursionDepth, OnQueryDocuments onQueryDocuments);
  // Sort direction 1, order 0, no paging, no search, type code or tags;
  // the forms without folder ids send no languages either, the forms
  // without a completion report to the handlers.
  void queryDocuments();
  void queryDocumentsWithOnQueryDocuments(OnQueryDocuments onQueryDocuments);
  void queryDocumentsWithFolderIdsLanguages(const Ids& folderIds, const Languages& languages);
  void queryDocumentsWithFolderIdsLanguagesOnQueryDocuments(const Ids& folderIds, const Languages& languages,
                                                            OnQueryDocuments onQueryDocuments);
  // No type code, tags or result-set properties.
  void queryDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguages(
      const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
      std::int32_t skipRowCount, const std::optional<std::string>& searchValue, const Languages& languages);
  void queryDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguagesOnQueryDocuments(
      const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
      std::int32_t skipRowCount, const std::optional<std::string>& searchValue, const Languages& languages,
      OnQueryDocuments onQueryDocuments);
  void queryDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguagesIncludeResultSetPropertiesOnQueryDocuments(
      const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
      std::int32_t skipRowCount, const std::optional<std::string>& searchValue, const Languages& languages,
      bool includeResultSetProperties, OnQueryDocuments onQueryDocuments);
  void queryDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguagesDocumentTagIdsIncludeResultSetPropertiesOnQueryDocuments(
      const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
      std::int32_t skipRowCount, const std::optional<std::string>& searchValue, const Languages& languages,
      const Ids& documentTagIds, bool includeResultSetProperties, OnQueryDocuments onQueryDocuments);
  void queryDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueDocumentTypeCodeLanguagesDocumentTagIdsIncludeResultSetPropertiesOnQueryDocuments(
      const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
      std::int32_t skipRowCount, const std::optional<std::string>& searchValue,
      const std::optional<std::string>& documentTypeCode, const Languages& languages, const Ids& documentTagIds,
      bool includeResultSetProperties, OnQueryDocuments onQueryDocuments);

  // The stored entries of the ids, in order, leaving out ids with none.
  FolderDocuments getFolderDocumentsWithFolderDocumentIds(const Ids& folderDocumentIds) const;
  // CheckFolderDocuments; nothing is sent without a completion.
  void checkFolderDocumentsWithFolderDocumentIdsOnCheckFolderDocuments(const Ids& folderDocumentIds,
                                                                       OnCheckFolderDocuments onCheckFolderDocuments);

  // The type cache key: the code alone, or code "_" folder id without braces.
  static std::string getFolderDocumentTypeCacheKey(const std::string& documentTypeCode,
                                                   const std::optional<std::string>& folderId);
  std::shared_ptr<ZuFolderDocumentTypeCache> getFolderDocumentTypeCacheWithDocumentTypeCodeFolderId(
      const std::string& documentTypeCode, const std::optional<std::string>& folderId) const;
  void setFolderDocumentTypeCacheWithDocumentTypeCodeFolderIdFolderDocuments(
      const std::string& documentTypeCode, const std::optional<std::string>& folderId,
      const FolderDocuments& folderDocuments);
  // Marks every stored type cache stale; the app calls it on each activation.
  static void shouldUpdateFolderDocumentTypeCaches();

  // Lets the person choose one of the documents: none does nothing, one is
  // chosen at once, more show a list popup with the title over the window.
  using OnSelectedDocument = std::function<void(const std::shared_ptr<ZuFolderDocument>&)>;
  static void showFolderDocumentSelectionViewWithTitleFolderDocumentsOnSelectedDocument(
      const std::optional<std::string>& title, const FolderDocuments& folderDocuments,
      OnSelectedDocument onSelectedDocument);

  void setAdvertisementFolderId(const std::string& folderId);
  const std::optional<std::string>& advertisementsFolderId() const { return advertisementsFolderId_; }

  // ---- Tag filters of a folder set

  // "FolderDocumentTypeCache_" and the ids joined in list order.
  static std::string getCacheIdWithFolderIds(const Ids& folderIds);
  // The type code; then "_" (when something precedes) and the type id;
  // "AllCategories" when both are empty.
  static std::string getDocumentTagCategoriesCacheIdWithFilterDocumentTypeCodeFilterDocumentTypeId(
      const std::optional<std::string>& documentTypeCode, const std::optional<std::string>& documentTypeId);
  std::optional<std::string> getFilterDocumentTypeIdWithFolderIds(const Ids& folderIds) const;
  void setFilterDocumentTypeIdFolderIds(const std::string& documentTypeId, const Ids& folderIds);
  // Finds the document type of the folder set from a QueryDocuments reply
  // and answers its tags; nothing is done without a completion. A stored type
  // with cached tags answers at once and the refresh then reaches nobody; a
  // reply naming no type, or a failed query, reports nothing.
  void queryFiltersWithFolderIdsLanguagesOnQueryFilters(const Ids& folderIds, const Languages& languages,
                                                        OnQueryFilters onQueryFilters);
  // The ids of the selected cached tags of the folder set's type, in cached order.
  Ids getSelectedDocumentTagIdsWithFolderIds(const Ids& folderIds) const;

  // ---- Document tags and their categories

  // The cached categories of the key above, or nothing.
  std::optional<DocumentTagCategories> getDocumentTagCategoriesWithFilterDocumentTypeCodeFilterDocumentTypeId(
      const std::optional<std::string>& documentTypeCode, const std::optional<std::string>& documentTypeId) const;
  // QueryDocumentTagCategories; nothing is sent without a completion. The
  // reply replaces the cached list; a failure keeps it.
  void queryDocumentTagCategoriesWithFilterDocumentTypeCodeFilterDocumentTypeIdOnQueryDocumentTagCategories(
      const std::optional<std::string>& documentTypeCode, const std::optional<std::string>& documentTypeId,
      OnQueryDocumentTagCategories onQueryDocumentTagCategories);

  // The cached tags of the type (under its code when it has one), or nothing.
  std::optional<DocumentTags> getDocumentTagsWithDocumentTypeCodeDocumentTypeId(
      const std::optional<std::string>& documentTypeCode, const std::optional<std::string>& documentTypeId) const;
  std::optional<DocumentTags> getDocumentTagsWithDocumentTypeCode(const std::optional<std::string>& documentTypeCode) const;
  std::optional<DocumentTags> getDocumentTagsWithDocumentTypeId(const std::optional<std::string>& documentTypeId) const;
  // QueryDocumentTags; nothing is done without a completion, nothing is sent
  // without a type code or id. Cached tags answer at once; the request then
  // only refreshes the cache and its reply reaches nobody.
  void queryDocumentTagsWithDocumentTypeCodeDocumentTypeIdOnQueryDocumentTags(
      const std::optional<std::string>& documentTypeCode, const std::optional<std::string>& documentTypeId,
      OnQueryDocumentTags onQueryDocumentTags);
  void queryDocumentTagsWithDocumentTypeCodeOnQueryDocumentTags(const std::optional<std::string>& documentTypeCode,
                                                                OnQueryDocumentTags onQueryDocumentTags);
  void queryDocumentTagsWithDocumentTypeIdOnQueryDocumentTags(const std::optional<std::string>& documentTypeId,
                                                              OnQueryDocumentTags onQueryDocumentTags);

  // One selection for the whole app, keyed by tag id; it survives restarts.
  bool isSelectedDocumentTag(const ZuDocumentTag& documentTag) const;
  void setSelectedDocumentTagSelected(const std::shared_ptr<ZuDocumentTag>& documentTag, bool selected);
  // The selected tags of the categories, in category order.
  DocumentTags getSelectedDocumentTagsWithDocumentTagCategory(const ZuDocumentTagCategory& category) const;
  DocumentTags getSelectedDocumentTagsWithDocumentTagCategories(const DocumentTagCategories& categories) const;
  // Both deselect at once and then call the completion when given.
  void deselectAllDocumentTagsWithDocumentTagsOnDeselectedDocumentTags(
      const DocumentTags& documentTags, const OnDeselectedDocumentTags& onDeselectedDocumentTags);
  // Every tag of the cached categories of the key; none when none are cached.
  void deselectAllDocumentTagsWithFilterDocumentTypeCodeFilterDocumentTypeIdOnDeselectedDocumentTags(
      const std::optional<std::string>& documentTypeCode, const std::optional<std::string>& documentTypeId,
      const OnDeselectedDocumentTags& onDeselectedDocumentTags);

  // ---- Read registration

  // Queues the read, marks the folder counters stale and sends the whole
  // queue.
  void addRegisterItemReadToQueue(const std::shared_ptr<ZuFolderItem>& item);
  // Sends every queued read; the confirmed ones leave the queue and mark the
  // folder counters stale again, since a count refreshed while they were on
  // their way missed them.
  void checkRegisterItemReadQueue();
  // An empty list sends nothing and reports "RegisterItemReads.Failed".
  void registerItemReadsOnRegisterItemReads(const FolderItems& items, OnRegisterItemReads onRegisterItemReads);
  void registerItemReads(const FolderItems& items);
  void registerItemReadOnRegisterItemReads(const std::shared_ptr<ZuFolderItem>& item,
                                           OnRegisterItemReads onRegisterItemReads);
  void registerItemRead(const std::shared_ptr<ZuFolderItem>& item);
  // An empty folder id sends nothing and reports "RegisterAllItemsAsRead.Failed".
  void registerAllItemsAsReadWithFolderIdOnRegisterAllItemsAsRead(const std::string& folderId,
                                                                  OnRegisterAllItemsAsRead onRegisterAllItemsAsRead);
  void registerAllItemsAsReadWithFolderId(const std::string& folderId);
  // Raises the cached read counters of the document's folder by one; its
  // ancestors and "ROOT" keep theirs until the next count refresh.
  void updateFolderInfoReadCountsWithReadDocumentFolderId(const std::string& documentFolderId);

  // The folder counters may be stale; YES until first cleared.
  static bool hasFolderInfoChanges();
  static void setHasFolderInfoChanges(bool hasFolderInfoChanges);

  // ---- Unread counts

  std::int32_t getRootFolderAggregatedUnreadDocumentCount() const;
  std::int32_t getAggregatedUnreadDocumentCountWithFolderIds(const Ids& folderIds) const;
  // Refreshes the counters first (QueryFolders depth 100 in `languages`)
  // when they may be stale.
  void getAggregatedUnreadDocumentCountWithFolderIdsLanguagesOnGetAggregatedUnreadDocumentCount(
      const Ids& folderIds, const Languages& languages, OnGetAggregatedUnreadDocumentCount onCount);
  void getRootFolderAggregatedUnreadDocumentCountWithLanguagesOnGetAggregatedUnreadDocumentCount(
      const Languages& languages, OnGetAggregatedUnreadDocumentCount onCount);

 private:
  // Sets ApplicationCode and DeviceCode on a new message.
  template <typename Message>
  std::shared_ptr<Message> withCodes(std::shared_ptr<Message> message) const;
  // Sets OrganisationCode when the store has a non-empty one.
  template <typename Message>
  void setOrganisationCodeOf(Message& message) const;
  // Converts one record into infos and the writes it needs, children first.
  // The handler path's failure: a system-log line and a library trace.
  void logFailure(const std::string& transactionId, const ZuException& failure) const;
  std::shared_ptr<ZuFolderInfo> convertFolder(const DocumentGenericFolderClass& record,
                                              std::vector<std::shared_ptr<ZuFolderInfo>>& toStore) const;
  // Stores the folders and notes their type codes in the index of types.
  void storeFolderInfos(const FolderInfos& infos) const;
  // Each stored folder's key and type code, from the index of types; built
  // from the stored folders when it is missing or unreadable.
  ZuValue::Dictionary folderTypeCodes() const;
  // Reads every stored folder and writes the index of types from them.
  ZuValue::Dictionary rebuildFolderTypeIndex() const;
  // Writes the key lists of the changed type codes, then the type codes.
  void writeFolderTypeIndex(const ZuValue::Dictionary& typeCodes, const std::set<std::string>& changedTypeCodes) const;
  // The keys of the folders of the type, in key order.
  ZuValue::Array folderKeysOfTypeCode(const std::string& typeCode) const;
  std::int32_t unreadCountOf(const Ids& keys) const;
  // Empties the stores of the folder tree, the folder documents, the type
  // caches and the user's root folders when they were kept for another
  // user than the device's one now (a sign-in after an anonymous visit), so
  // that no earlier user's folders answer for a new one next to its own.
  void forgetFoldersOfAnotherUser();
  // Drops the cached advertisement documents the reply no longer lists.
  void pruneAdvertisementDocuments(const Ids& folderIds, const FolderDocuments& documents);

  Library library_;
  ZuFolderDocumentUpdateManager updateManager_;
  std::optional<std::string> organisationCode_;
  ZuFiles folderInfo_;
  ZuFiles folderTypeIndex_;
  ZuFiles folderDocuments_;
  ZuFiles readFolderItems_;
  ZuDocumentTags documentTags_;
  ZuFiles folderDocumentTypeIds_;
  ZuFiles userRootFolders_;
  ZuFiles folderDocumentTypeCaches_;
  // Whose folders the stores hold.
  ZuFolderCachesUser cachesUser_;
  std::optional<std::string> advertisementsFolderId_;
};
