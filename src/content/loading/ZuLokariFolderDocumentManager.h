#pragma once
// ZuLokariFolderDocumentManager: the loader of the organisation's content. It
// keeps a queue of pending loads (the whole tree from "ROOT", the subtrees
// of folder lists, document queries of folders) and runs one at a time: the
// folder tree and document lists come from the folder store, the documents'
// content from the document store. Waiting screens register as handlers and
// hear when the folders, the documents and the media of a load are done.
//
//   auto loader = ZuLokariFolderDocumentManager::
//       initWithMapLibraryManagerDocumentManagerFolderDocumentManagerLokariManager(
//           library, documents, folderStore, lokari);
//   loader->setFolderDocumentObjectManager(records);   // the user-defaults steps
//   loader->registerUpdateHandler(loadingScreen);
//   loader->refreshAll();                 // "ROOT", and the user's root folders
//   loader->refreshFolder("{F1}");
//   loader->refreshDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCount(ids, 1, 0, 25, 0);
//
// Equal texts and equal folder lists wait in the queue once, in the order
// they were first added; every document query is an entry of its own.
// Replies of the two stores carry no request identity: a report of a kind
// that arrives while a request of that kind runs is taken as its reply.
// Media are never preloaded: a load reports its media done at once with all
// its documents. Main loop only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "content/ZuDocumentSearchProperty.h"
#include "content/ZuFolderDocumentUpdateManager.h"
#include "content/loading/ZuLokariFolderDocumentQueueItem.h"
#include "platform/foundation/ZuException.h"
#include "platform/foundation/ZuHandlerList.h"

class MapLibraryManager;
class ZuDocument;
class ZuDocumentManager;
class ZuFolderDocument;
class ZuFolderDocumentManager;
class ZuFolderDocumentObjectManager;
class ZuFolderDocumentVersion;
class ZuLokariManager;
class ZuOrganisation;
class ZuOrganisationManager;
class ZuDocumentAdvertisementsManager;
class ZuUserDefaultsDocumentLoader;

class ZuLokariFolderDocumentUpdateHandler {
 public:
  using Documents = std::optional<std::vector<std::shared_ptr<ZuDocument>>>;
  using FolderIds = std::optional<std::vector<std::string>>;
  virtual ~ZuLokariFolderDocumentUpdateHandler() = default;
  // A "ROOT" load (no folder ids) or a folder load ended; no documents when
  // none were loaded.
  virtual void onFinishedLoadingFoldersFolderDocuments(const FolderIds& /*folderIds*/,
                                                       const Documents& /*folderDocuments*/) {}
  // A document query ended.
  virtual void onFinishedLoadingDocumentsFolderIds(const Documents& /*documents*/,
                                                   const std::vector<std::string>& /*folderIds*/) {}
  // The media step of a load is done.
  virtual void onFinishedLoadingMediaForDocuments(const std::vector<std::shared_ptr<ZuDocument>>& /*documents*/) {}
};

class ZuLokariFolderDocumentManager : public ZuFolderDocumentUpdateHandler,
                                      public std::enable_shared_from_this<ZuLokariFolderDocumentManager> {
  struct Passkey {};

 public:
  using Ids = std::vector<std::string>;
  using Documents = std::vector<std::shared_ptr<ZuDocument>>;
  using Error = std::optional<ZuException>;
  using OnLoadFolderDocuments = std::function<void(const Documents&, const Error&)>;
  using Versions = std::vector<std::shared_ptr<ZuFolderDocumentVersion>>;
  using FolderDocumentList = std::vector<std::shared_ptr<ZuFolderDocument>>;
  using ResultSetProperties = std::vector<ZuDocumentSearchProperty>;
  // (documents, the reply's result set properties, error); no documents on failure.
  using OnRefreshedDocuments =
      std::function<void(const std::optional<Documents>&, const ResultSetProperties&, const Error&)>;
  using Entry = std::variant<std::string, Ids, std::shared_ptr<ZuLokariFolderDocumentQueueItem>>;

  static constexpr const char* kRoot = "ROOT";

  // Registers the loader as a handler of the folder store and of the
  // document store, each through a forwarder that holds the loader weakly.
  // `library` (the logon state), `documentManager` and `lokariManager` (the
  // active languages) may be empty; without a document store a load
  // completes at once with no documents.
  static std::shared_ptr<ZuLokariFolderDocumentManager>
  initWithMapLibraryManagerDocumentManagerFolderDocumentManagerLokariManager(
      std::shared_ptr<MapLibraryManager> library, std::shared_ptr<ZuDocumentManager> documentManager,
      std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager, std::shared_ptr<ZuLokariManager> lokariManager);
  ZuLokariFolderDocumentManager(Passkey, std::shared_ptr<MapLibraryManager> library,
                                std::shared_ptr<ZuDocumentManager> documentManager,
                                std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager,
                                std::shared_ptr<ZuLokariManager> lokariManager);

  // ---- The user-defaults document

  // The store of the records that keep the user's settings; without one (or
  // without a document store) the two steps below do nothing.
  void setFolderDocumentObjectManager(
      const std::shared_ptr<ZuFolderDocumentObjectManager>& folderDocumentObjectManager);

  // Reads the user's settings record again; the settings screen calls it
  // before it shows.
  void refreshUserDefaults();
  void checkUserDefaultsWithFolderDocuments(const Documents& documents);

  // ---- Loads

  // Queues "ROOT" and, when configured and signed in with an account,
  // obtains the user's root folders and queues the load of the first.
  void refreshAll();
  void refreshFolder(const std::string& folderId);
  void refreshFolders(const Ids& folderIds);
  void refreshDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCount(const Ids& folderIds,
                                                                                  std::int32_t sortDirection,
                                                                                  std::int32_t sortOrder,
                                                                                  std::int32_t maxRowCount,
                                                                                  std::int32_t skipRowCount);
  void refreshDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValue(
      const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
      std::int32_t skipRowCount, const std::string& searchValue);
  // Outside the queue: new counts of the folders' trees; posts "refreshMenu"
  // and "FolderCountsRefreshed" on success.
  void refreshFolderCountsWithFolderId(const std::string& folderId);
  void refreshFolderCountsWithFolderIds(const Ids& folderIds);

  // ---- Direct document queries, outside the queue

  // Refreshes the folders' counts first; without a completion nothing more.
  // A query with tags or a search text searches the whole subtree of the
  // folders (depth 999); any other is sent without depth and its result is
  // cached under its key. A short first page empties the folders' document
  // stores. The completion gets the documents the document store loaded.
  void
  refreshDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueDocumentTagIdsDocumentTypeCodeIncludeResultSetPropertiesOnRefreshedDocuments(
      const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
      std::int32_t skipRowCount, const std::optional<std::string>& searchValue,
      const std::optional<Ids>& documentTagIds, const std::optional<std::string>& documentTypeCode,
      bool includeResultSetProperties, OnRefreshedDocuments onRefreshedDocuments);
  // The shorter forms: no type code, no tags, result set properties NO.
  void
  refreshDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueDocumentTagIdsIncludeResultSetPropertiesOnRefreshedDocuments(
      const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
      std::int32_t skipRowCount, const std::optional<std::string>& searchValue,
      const std::optional<Ids>& documentTagIds, bool includeResultSetProperties,
      OnRefreshedDocuments onRefreshedDocuments);
  void refreshDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueDocumentTagIdsOnRefreshedDocuments(
      const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
      std::int32_t skipRowCount, const std::optional<std::string>& searchValue,
      const std::optional<Ids>& documentTagIds, OnRefreshedDocuments onRefreshedDocuments);
  void
  refreshDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueIncludeResultSetPropertiesOnRefreshedDocuments(
      const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
      std::int32_t skipRowCount, const std::optional<std::string>& searchValue, bool includeResultSetProperties,
      OnRefreshedDocuments onRefreshedDocuments);
  void refreshDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueOnRefreshedDocuments(
      const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
      std::int32_t skipRowCount, const std::optional<std::string>& searchValue,
      OnRefreshedDocuments onRefreshedDocuments);

  // ---- Cached query results, one caches store per query key

  // The folder ids, then "_" and direction, order, maximum, skip, search
  // value, the language numbers, the tag ids, and "_" and the type code
  // when there is one.
  static std::string
  getQueryStringWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguagesDocumentTagIdsFilterDocumentTypeCode(
      const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
      std::int32_t skipRowCount, const std::optional<std::string>& searchValue,
      const std::vector<std::int32_t>& languages, const std::optional<Ids>& documentTagIds,
      const std::optional<std::string>& filterDocumentTypeCode);
  // Replaces the cached result of the query.
  void
  setDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguagesDocumentTagIdsFilterDocumentTypeCodeFolderDocuments(
      const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
      std::int32_t skipRowCount, const std::optional<std::string>& searchValue,
      const std::vector<std::int32_t>& languages, const std::optional<Ids>& documentTagIds,
      const std::optional<std::string>& filterDocumentTypeCode, const FolderDocumentList& folderDocuments) const;
  // The cached result's documents that the document store holds, sorted by
  // `sortOrder` (0 publish time, 1 code, 2 name; any other: none), reversed
  // for direction 1, then paged by the skip and maximum row counts.
  Documents
  getDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguagesDocumentTagIdsFilterDocumentTypeCode(
      const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
      std::int32_t skipRowCount, const std::optional<std::string>& searchValue,
      const std::vector<std::int32_t>& languages, const std::optional<Ids>& documentTagIds,
      const std::optional<std::string>& filterDocumentTypeCode) const;
  // The folder document ids of that read, in its order.
  Ids getFolderDocumentIdsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguagesDocumentTagIdsFilterDocumentTypeCode(
      const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
      std::int32_t skipRowCount, const std::optional<std::string>& searchValue,
      const std::vector<std::int32_t>& languages, const std::optional<Ids>& documentTagIds,
      const std::optional<std::string>& filterDocumentTypeCode) const;

  // The first folder document (by id) in the folder store whose type code
  // matches, letter case ignored; "" when none or for no code.
  static std::string getFolderDocumentIdForDocumentWithTypeCode(const std::optional<std::string>& documentTypeCode);
  // The sum of the stored folders' document counts; an unknown folder
  // counts 0. The counts are not kept per language, so the language flag
  // changes nothing.
  std::int32_t getFolderDocumentCountForFolderWithIds(const Ids& folderIds) const;
  std::int32_t getFolderDocumentCountForFolderWithIdsLanguageBased(const Ids& folderIds, bool languageBased) const;
  std::int32_t getFolderDocumentCountForFolderWithId(const std::string& folderId) const;
  std::int32_t getFolderDocumentCountForFolderWithIdLanguageBased(const std::string& folderId,
                                                                  bool languageBased) const;
  // YES when the folder document's name holds the text, else when the
  // document store's copy has it in a topic name or a property value;
  // letter case ignored. NO when the store lacks the document, and for an
  // empty text, which no text holds.
  bool hasSearchValueInDocumentSearchValue(const std::shared_ptr<ZuFolderDocument>& folderDocument,
                                           const std::string& searchValue) const;

  // ---- The organisation's folder roles

  // The store of the organisations that the update pass records the
  // folders' roles in; without one the pass does nothing.
  void setOrganisationManager(std::shared_ptr<ZuOrganisationManager> organisationManager);
  // Told the id of the root's first "Advertisements" folder on each root load.
  void setDocumentAdvertisementsManager(std::shared_ptr<ZuDocumentAdvertisementsManager> documentAdvertisementsManager);
  // Records in the configured organisation (the selected one when none is
  // configured) which folders of this level play which role, stores and
  // selects it, then does the same for each child level. Runs later on the
  // main loop, one level after another; loads do not wait for it.
  void processFolderInfo(const std::vector<std::shared_ptr<ZuFolderInfo>>& folders);

  // The numbers of the active languages; none without a Lokari manager.
  std::vector<std::int32_t> getActiveDocumentLanguages() const;

  // Raises "ZuLokariFolderDocumentUpdateHandlerRequired" for no handler; a
  // handler is kept once, strongly.
  void registerUpdateHandler(const std::shared_ptr<ZuLokariFolderDocumentUpdateHandler>& handler);
  void unregisterUpdateHandler(const std::shared_ptr<ZuLokariFolderDocumentUpdateHandler>& handler);

  const std::vector<Entry>& queuedFolders() const { return queuedFolders_; }
  // The document store the loader fills; the loading screens point it at
  // their organisation. Empty when the loader has none.
  const std::shared_ptr<ZuDocumentManager>& documentManager() const { return documentManager_; }
  bool loadingUserRootFolders() const { return loadingUserRootFolders_; }

  // ---- Reports of the folder store (queries sent without completion)

  void onQueryFoldersFolderIdsException(const Folders& folders, const FolderIds& folderIds,
                                        const std::optional<ZuException>& exception) override;
  void onQueryDocumentsFolderIdsException(const ZuFolderDocumentUpdateHandler::Documents& documents,
                                          const FolderIds& folderIds,
                                          const std::optional<ZuException>& exception) override;

  // ---- Reports of the document store

  // A load made without completion: the header documents' own load is only
  // noted; any other, while a request runs, is that request's documents.
  void onLoadFolderDocumentsFolderDocumentIdsException(const Documents& documents, const Ids& folderDocumentIds,
                                                       const Error& exception);
  void onLoadMediaReadyWithFolderDocuments(bool ready, const Documents& documents);

  // ---- Tree walks: every collected value once, the tree's order kept

  static Ids getFolderHeaderDocumentIdsToLoad(const Folders& folders);
  // Folders whose type preloads documents, and the "Advertisements",
  // "Organisation" and "Root" folders.
  static Ids getFolderIdsToPreload(const Folders& folders);
  // Every folder of the tree.
  static Ids getFolderIdsToLoad(const Folders& folders);

 private:
  // The root folder's documents as the running root load listed them, for
  // the languages it asked.
  struct RootListing {
    std::string folderId;
    std::vector<std::int32_t> languages;
    FolderDocumentList documents;
  };

  void addToQueue(Entry entry);
  void checkQueue();
  void startRootLoad(const std::vector<std::int32_t>& languages);
  void onRootTree(const std::vector<std::shared_ptr<ZuFolderInfo>>& folders, const Error& error,
                  const std::vector<std::int32_t>& languages);
  // Asks for the folders' documents without completion, unless the root
  // load's listing answers the root folder's part of that very question:
  // then only the other folders are asked, and their answer, with the
  // root's listed documents first, is reported as the whole question's.
  void queryDocumentsOfFolders(const Ids& folderIds, const std::vector<std::int32_t>& languages,
                               const std::optional<RootListing>& rootListing);
  void mediaStep(const Documents& documents);
  void finishedLoading();
  void fireFinishedLoadingFoldersFolderDocuments(FolderIds folderIds,
                                                 const ZuLokariFolderDocumentUpdateHandler::Documents& documents);
  void fireFinishedLoadingDocumentsFolderIds(const ZuLokariFolderDocumentUpdateHandler::Documents& documents,
                                             Ids folderIds);
  void fireFinishedLoadingMediaForDocuments(const Documents& documents);
  // Ends the running request with no documents, as its kind reports it.
  void failRunningRequest();
  void loadDocuments(const Ids& folderDocumentIds, OnLoadFolderDocuments onLoad);
  void updateOrganisationWithFolderInfos(const std::vector<std::shared_ptr<ZuFolderInfo>>& folders);
  void loadDocumentVersions(const FolderDocumentList& listed, const FolderDocumentList& carried,
                            OnLoadFolderDocuments onLoad);

  std::shared_ptr<MapLibraryManager> library_;
  std::shared_ptr<ZuDocumentManager> documentManager_;
  std::shared_ptr<ZuUserDefaultsDocumentLoader> userDefaultsDocumentLoader_;
  std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager_;
  std::shared_ptr<ZuLokariManager> lokariManager_;
  std::shared_ptr<ZuOrganisationManager> organisationManager_;
  std::shared_ptr<ZuDocumentAdvertisementsManager> documentAdvertisementsManager_;
  bool loadingFolders_ = false;
  FolderIds currentFolderIds_;
  std::vector<Entry> queuedFolders_;
  Ids folderHeaderDocumentIds_;
  bool loadingDocuments_ = false;
  std::shared_ptr<ZuLokariFolderDocumentQueueItem> queuedItem_;
  bool loadingUserRootFolders_ = false;
  std::string userRootFolderId_;
  std::optional<RootListing> rootListing_;
  // The document queries the running load sent, until one is answered: an
  // answer to an earlier load's query must not end the one running now.
  std::vector<Ids> awaitedDocumentQueries_;
  ZuHandlerList<ZuLokariFolderDocumentUpdateHandler> updateHandlers_{"ZuLokariFolderDocumentUpdateHandlerRequired",
                                                                     "ZuLokariFolderDocumentUpdateHandler"};
};
