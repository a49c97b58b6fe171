/*
 * Loads folder trees and documents one request at a time from a queue, and tells the registered
 * handlers when each has ended. checkQueue starts an entry, the two stores' reports and callbacks
 * carry it on, and both ending reports go through finishedLoading, which clears the shared loading
 * flags and starts the next entry. A folder load goes from the tree to the documents of the
 * folders to preload, while the organisation's folder roles are updated by tasks posted to the
 * main loop. Beside the queue, direct queries answer their own callback and cache plain listings
 * under a key built from the query, from which sorted pages are read later.
 */
#include "content/loading/ZuLokariFolderDocumentManager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "app/ZuSideMenuItemsSource.h"
#include "app/ZuVariables.h"
#include "content/ZuFolderDocument.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/ZuFolderDocumentVersion.h"
#include "organisations/model/ZuOrganisationManager.h"
#include "content/loading/ZuLokariManager.h"
#include "content/loading/internal/ZuLokariDocumentStoreHandler.h"
#include "content/loading/internal/ZuLokariFolderStoreHandler.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentAdvertisementsManager.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/ZuUserDefaultsDocumentLoader.h"
#include "library/MapLibraryManager.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSRunLoop.h"
#include "runtime/NSString.h"
#include "runtime/ZuFiles.h"
#include "runtime/ZuIdStoreName.h"
#include "settings/ZuVapraSettings.h"
#include "settings/ZuVapraTabBar.h"

namespace {

// Full trees and searching document queries are asked for with the first depth, count refreshes
// with the second.
constexpr std::int64_t kTreeDepth = 999;
constexpr std::int64_t kCountDepth = 100;

// The notification carries no data, so observers have to read the changed state themselves.
void post(const std::string& name) {
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo(name, nullptr);
}

// The texts a search looks in, in order: each topic's name followed by the
// values of its elements' properties.
std::vector<std::string> searchTextsOfDocument(const ZuDocument& document) {
  std::vector<std::string> texts;
  for (const auto& topic : document.documentTopics()) {
    if (!topic) continue;
    texts.push_back(topic->documentTopicName());
    for (const auto& element : topic->documentElements()) {
      if (!element) continue;
      for (const auto& property : element->documentProperties()) {
        if (property) texts.push_back(property->documentPropertyValue());
      }
    }
  }
  return texts;
}

// Keeps the order of first sight, which matters because id lists are later compared as a whole,
// element by element.
void addOnce(std::vector<std::string>& ids, const std::string& id) {
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

// Visits a folder before its subfolders and skips null entries: for A holding B, followed by C,
// the order is A, B, C.
template <typename Visit>
void walk(const std::vector<std::shared_ptr<ZuFolderInfo>>& folders, const Visit& visit) {
  for (const auto& info : folders) {
    if (!info) continue;
    visit(*info);
    walk(info->folders, visit);
  }
}

// Works byte by byte and suits type codes and configured names; the document search lowercases
// through NSString instead. The cast to unsigned char is needed because tolower is undefined for
// negative values.
std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// A first page shorter than asked for is the whole list: documents that the
// folders' own stores kept from before may be gone, so those stores start
// empty. A maximum of 0 never qualifies, a negative one always does.
void emptyFolderStoresAfterShortFirstPage(const std::vector<std::string>& folderIds, std::size_t count,
                                          std::int32_t maxRowCount, std::int32_t skipRowCount) {
  if (maxRowCount == 0 || skipRowCount > 0) return;
  // With 20 asked for, 12 received empties the stores, while 20 received leaves them, since more
  // rows may follow.
  if (maxRowCount > 0 && count >= static_cast<std::size_t>(maxRowCount)) return;
  for (const auto& folderId : folderIds) ZuFiles(ZuIdStoreName::forFolderId(folderId), 1).removeAllFiles();
}

// The caches store of a query key, made of folder ids, type codes and search texts.
ZuFiles queryStore(const std::string& key) {
  return ZuFiles(ZuIdStoreName::forId(ZuIdStoreName::kQueryPrefix, key), 1, ZuFiles::Keeping::kCache);
}

}  // namespace

std::shared_ptr<ZuLokariFolderDocumentManager>
ZuLokariFolderDocumentManager::initWithMapLibraryManagerDocumentManagerFolderDocumentManagerLokariManager(
    std::shared_ptr<MapLibraryManager> library, std::shared_ptr<ZuDocumentManager> documentManager,
    std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager, std::shared_ptr<ZuLokariManager> lokariManager) {
  // The folder document manager must not be null, since it is used right below, while the document
  // manager may be. Both are copied here rather than moved because they are still needed for
  // registering the handlers.
  auto loader = std::make_shared<ZuLokariFolderDocumentManager>(Passkey{}, std::move(library), documentManager,
                                                                folderDocumentManager, std::move(lokariManager));
  // The handlers take the shared loader, so they can only be made once it exists, not inside the
  // constructor.
  folderDocumentManager->registerUpdateHandler(std::make_shared<ZuLokariFolderStoreHandler>(loader));
  if (documentManager) documentManager->registerUpdateHandler(std::make_shared<ZuLokariDocumentStoreHandler>(loader));
  return loader;
}

ZuLokariFolderDocumentManager::ZuLokariFolderDocumentManager(
    Passkey, std::shared_ptr<MapLibraryManager> library, std::shared_ptr<ZuDocumentManager> documentManager,
    std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager, std::shared_ptr<ZuLokariManager> lokariManager)
    : library_(std::move(library)),
      documentManager_(std::move(documentManager)),
      folderDocumentManager_(std::move(folderDocumentManager)),
      lokariManager_(std::move(lokariManager)) {}

// ---- Loads

void ZuLokariFolderDocumentManager::refreshAll() {
  // The root load is queued as a text. It starts at once when nothing is running and is dropped
  // when the same text is already waiting.
  addToQueue(std::string(kRoot));
  if (!ZuVapraSettings::shouldObtainUserRootFolders() || !library_ ||
      library_->state() != MapLibraryManager::kAccount) {
    return;
  }
  // Set before the request goes, and left set until the report for the user's root folder arrives
  // or the request fails. onQueryFoldersFolderIdsException accepts a report on this flag alone.
  loadingUserRootFolders_ = true;
  // The callback holds the manager weakly, so a pending answer neither keeps it alive nor touches
  // it after it is gone. The other callbacks here follow the same pattern.
  std::weak_ptr<ZuLokariFolderDocumentManager> weak = weak_from_this();
  folderDocumentManager_->getUserRootFoldersWithOnGetUserRootFolders(
      [weak](const std::optional<std::string>& rootFolderId, const auto& folders, const Error& error) {
        auto self = weak.lock();
        if (!self) return;
        if (error || !rootFolderId) {
          self->loadingUserRootFolders_ = false;
          // A screen that already heard the "ROOT" load waits for this flag:
          // tell it that the user's folders are done too.
          if (!self->loadingFolders_ && !self->loadingDocuments_)
            self->fireFinishedLoadingFoldersFolderDocuments(Ids{}, std::nullopt);
          return;
        }
        // The id has to be stored before the folder is queued, because the report of that load is
        // recognised by comparing its first folder id with this one.
        self->userRootFolderId_ = *rootFolderId;
        self->folderDocumentManager_->setUserRootFolders(folders);
        // Queued as a list with one id, so it waits for a root load that is still running instead
        // of overlapping it.
        self->addToQueue(Ids{*rootFolderId});
        post("refreshMenu");
      });
}

void ZuLokariFolderDocumentManager::refreshFolder(const std::string& folderId) { refreshFolders({folderId}); }

// The whole list becomes one entry and one query. Lists compare in order, so {A, B} and {B, A}
// count as two different entries.
void ZuLokariFolderDocumentManager::refreshFolders(const Ids& folderIds) { addToQueue(folderIds); }

void ZuLokariFolderDocumentManager::refreshDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCount(
    const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
    std::int32_t skipRowCount) {
  refreshDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValue(
      folderIds, sortDirection, sortOrder, maxRowCount, skipRowCount, "");
}

void ZuLokariFolderDocumentManager::
    refreshDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValue(
        const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
        std::int32_t skipRowCount, const std::string& searchValue) {
  // Each call makes a new item, so two equal calls lead to two queries, unlike repeated folder
  // refreshes, which merge while they wait.
  addToQueue(std::make_shared<ZuLokariFolderDocumentQueueItem>(folderIds, sortDirection, sortOrder, maxRowCount,
                                                               skipRowCount, searchValue));
}

void ZuLokariFolderDocumentManager::refreshFolderCountsWithFolderId(const std::string& folderId) {
  refreshFolderCountsWithFolderIds({folderId});
}

// Runs beside the queue: it neither waits for a running load nor sets a loading flag. The answer
// itself is not read here; on success the two notifications tell screens that the counts can be
// read again, and on an error nothing is posted.
void ZuLokariFolderDocumentManager::refreshFolderCountsWithFolderIds(const Ids& folderIds) {
  folderDocumentManager_->queryFoldersWithFilterFolderRecursionDepthFolderIdsLanguagesOnQueryFolders(
      kCountDepth, folderIds, getActiveDocumentLanguages(), [](const auto&, const auto&, const Error& error) {
        if (error) return;
        post("refreshMenu");
        post("FolderCountsRefreshed");
      });
}

// Without a Lokari manager the list is empty, which is also what the organisation's root folder is
// queried with to get every language.
std::vector<std::int32_t> ZuLokariFolderDocumentManager::getActiveDocumentLanguages() const {
  return lokariManager_ ? lokariManager_->getActiveLanguagesAsNumbers() : std::vector<std::int32_t>{};
}

void ZuLokariFolderDocumentManager::registerUpdateHandler(
    const std::shared_ptr<ZuLokariFolderDocumentUpdateHandler>& handler) {
  updateHandlers_.add(handler);
}

void ZuLokariFolderDocumentManager::unregisterUpdateHandler(
    const std::shared_ptr<ZuLokariFolderDocumentUpdateHandler>& handler) {
  updateHandlers_.remove(handler);
}

// ---- The queue

void ZuLokariFolderDocumentManager::addToQueue(Entry entry) {
  // Texts and folder lists compare by value, query entries by identity.
  if (std::find(queuedFolders_.begin(), queuedFolders_.end(), entry) == queuedFolders_.end()) {
    // An entry leaves the queue when its load starts. A repeat made while it waits is therefore
    // dropped, but one made during its own load is queued and runs afterwards.
    queuedFolders_.push_back(std::move(entry));
  }
  // Also called for a duplicate; the call does nothing while a load is running.
  checkQueue();
}

// Starts the first entry that can be started, unless a load is running. Each branch sets its flag
// and takes the entry off the queue before calling the folder store, so that whatever comes back
// during the call finds the state already in place. Each branch then returns, which keeps it to
// one load at a time.
void ZuLokariFolderDocumentManager::checkQueue() {
  if (loadingFolders_ || loadingDocuments_) return;
  // The loop runs over a copy because the branches erase from the queue and the calls they make
  // may add to it. The references to the entry stay valid for the same reason.
  const auto snapshot = queuedFolders_;
  const auto languages = getActiveDocumentLanguages();
  for (const auto& entry : snapshot) {
    if (const auto* text = std::get_if<std::string>(&entry)) {
      if (*text != kRoot) continue;  // no other text is ever started
      loadingFolders_ = true;
      // Having no folder ids is what marks a root load in the reports to the handlers.
      currentFolderIds_.reset();
      std::erase(queuedFolders_, entry);
      startRootLoad(languages);
      return;
    }
    if (const auto* folderIds = std::get_if<Ids>(&entry)) {
      loadingFolders_ = true;
      currentFolderIds_ = *folderIds;
      std::erase(queuedFolders_, entry);
      // No callback is passed: the answer is awaited as a report to
      // onQueryFoldersFolderIdsException, which the handler registered at creation serves.
      folderDocumentManager_->queryFoldersWithFilterFolderRecursionDepthFolderIdsLanguagesOnQueryFolders(
          kTreeDepth, *folderIds, languages, nullptr);
      return;
    }
    const auto& item = std::get<std::shared_ptr<ZuLokariFolderDocumentQueueItem>>(entry);
    loadingDocuments_ = true;
    // While this item is set, the running request is a document query; failRunningRequest and
    // mediaStep choose the kind of final report by it.
    queuedItem_ = item;
    currentFolderIds_ = item->folderIds();
    // Noted before the query is sent, since onQueryDocumentsFolderIdsException ignores a report
    // whose folder ids are not in this list.
    awaitedDocumentQueries_.push_back(item->folderIds());
    std::erase(queuedFolders_, entry);
    folderDocumentManager_
        ->queryDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguagesIncludeResultSetPropertiesOnQueryDocuments(
            item->folderIds(), item->sortDirection(), item->sortOrder(), item->maxRowCount(), item->skipRowCount(),
            item->searchValue(), languages, false, nullptr);
    return;
  }
}

// The root load has more steps than a plain folder load: the tree, then the root folder's own
// listing, then those documents, and only then the common path through
// onQueryFoldersFolderIdsException. A listing left by an earlier root load is dropped first so
// that it cannot answer for this one.
void ZuLokariFolderDocumentManager::startRootLoad(const std::vector<std::int32_t>& languages) {
  rootListing_.reset();
  std::weak_ptr<ZuLokariFolderDocumentManager> weak = weak_from_this();
  folderDocumentManager_->queryFoldersWithFilterFolderRecursionDepthFolderIdsLanguagesOnQueryFolders(
      kTreeDepth, {}, languages, [weak, languages](const auto& folders, const auto&, const Error& error) {
        if (auto self = weak.lock()) self->onRootTree(folders, error, languages);
      });
}

void ZuLokariFolderDocumentManager::onRootTree(const std::vector<std::shared_ptr<ZuFolderInfo>>& folders,
                                               const Error& error, const std::vector<std::int32_t>& languages) {
  // Only the top level of the answer is searched for the root. Without one the load ends here with
  // neither folder ids nor documents, just as on an error.
  auto root = std::find_if(folders.begin(), folders.end(),
                           [](const auto& info) { return info && info->folderTypeCode == "Root"; });
  if (error || root == folders.end()) {
    fireFinishedLoadingFoldersFolderDocuments(std::nullopt, std::nullopt);
    return;
  }
  // The advertisements folder is taken from the root's direct children, the first match only, and
  // handed over before any documents of this load are queried.
  if (documentAdvertisementsManager_) {
    const auto& children = (*root)->folders;
    auto advertisements = std::find_if(children.begin(), children.end(), [](const auto& child) {
      return child && child->folderTypeCode == "Advertisements";
    });
    if (advertisements != children.end()) {
      documentAdvertisementsManager_->setAdvertisementsFolderId((*advertisements)->folderId);
    }
  }
  std::weak_ptr<ZuLokariFolderDocumentManager> weak = weak_from_this();
  const std::string rootFolderId = (*root)->folderId;
  // The callback takes its own copies of the tree and the root id, because the references passed
  // to this method need not outlive it.
  folderDocumentManager_->queryDocumentsWithFolderIdsLanguagesOnQueryDocuments(
      {rootFolderId}, languages,
      [weak, folders, rootFolderId, languages](const auto& listed, const auto&, const Error& queryError) {
        auto self = weak.lock();
        if (!self) return;
        Ids folderDocumentIds;
        // A failed listing does not stop the load. The id list stays empty and no listing is kept,
        // so the root folder is simply queried again if it is among the folders to preload.
        if (!queryError) {
          for (const auto& document : listed) folderDocumentIds.push_back(document->folderDocumentId());
          // The languages are kept with the listing because it may only stand in for a query in
          // exactly the same languages.
          self->rootListing_ = RootListing{rootFolderId, languages, listed};
        }
        self->loadDocuments(folderDocumentIds, [weak, folders](const Documents& loaded, const Error& loadError) {
          auto self = weak.lock();
          if (!self) return;
          // Comes before the tree's report, which may end this load and start the next. It also
          // runs when loading failed, with whatever documents were handed over.
          self->checkUserDefaultsWithFolderDocuments(loaded);
          // Passing no folder ids marks this as the root load's report, which alone gives the
          // organisation's root folder its own query.
          self->onQueryFoldersFolderIdsException(folders, std::nullopt, loadError);
        });
      });
}

void ZuLokariFolderDocumentManager::setFolderDocumentObjectManager(
    const std::shared_ptr<ZuFolderDocumentObjectManager>& folderDocumentObjectManager) {
  // The loader needs both managers. With either one missing it is dropped, and the two methods
  // below then do nothing.
  userDefaultsDocumentLoader_ = documentManager_ && folderDocumentObjectManager
                                    ? std::make_shared<ZuUserDefaultsDocumentLoader>(
                                          folderDocumentManager_, documentManager_, folderDocumentObjectManager)
                                    : nullptr;
}

void ZuLokariFolderDocumentManager::refreshUserDefaults() {
  if (userDefaultsDocumentLoader_) userDefaultsDocumentLoader_->refreshUserDefaults(getActiveDocumentLanguages());
}

void ZuLokariFolderDocumentManager::checkUserDefaultsWithFolderDocuments(const Documents& documents) {
  if (userDefaultsDocumentLoader_) userDefaultsDocumentLoader_->checkUserDefaultsWithFolderDocuments(documents);
}

// Turns each listed document into a version entry of number, publish time and document id, and has
// the document manager load those. The listed documents must not be null. The carried ones are
// passed along unchanged: none for a queued load, the listing itself for a direct query.
void ZuLokariFolderDocumentManager::loadDocumentVersions(const FolderDocumentList& listed,
                                                         const FolderDocumentList& carried,
                                                         OnLoadFolderDocuments onLoad) {
  Versions versions;
  for (const auto& document : listed) {
    versions.push_back(std::make_shared<ZuFolderDocumentVersion>(
        document->documentVersionNumber(), document->documentVersionPublishTime(), document->folderDocumentId()));
  }
  if (documentManager_) {
    documentManager_->loadDocumentsWithFolderDocumentVersionsFolderDocumentsOnLoadFolderDocuments(versions, carried,
                                                                                                  std::move(onLoad));
    return;
  }
  // Without a document manager the answer is an empty list and no error. It is posted to the loop,
  // so the callback does not run inside this call.
  NSRunLoop::mainRunLoop()->postTask([onLoad = std::move(onLoad)] { onLoad({}, std::nullopt); });
}

// Same as above for plain ids, including the empty answer posted when there is no document
// manager.
void ZuLokariFolderDocumentManager::loadDocuments(const Ids& folderDocumentIds, OnLoadFolderDocuments onLoad) {
  if (documentManager_) {
    documentManager_->loadDocumentsWithFolderDocumentIdsOnLoadFolderDocuments(folderDocumentIds, std::move(onLoad));
    return;
  }
  NSRunLoop::mainRunLoop()->postTask([onLoad = std::move(onLoad)] { onLoad({}, std::nullopt); });
}

// ---- Reports of the folder store

void ZuLokariFolderDocumentManager::onQueryFoldersFolderIdsException(const Folders& folders, const FolderIds& folderIds,
                                                                     const std::optional<ZuException>& exception) {
  // Reports that arrive while no folder load is awaited are ignored. A running document query does
  // not count as one.
  if (!loadingFolders_ && !loadingUserRootFolders_) return;
  if (folderIds && !folderIds->empty() && folderIds->front() == userRootFolderId_) {
    // The user's root folder has reported, so its own flag has done its work. The general folder
    // flag has to be set from here on, or the document reports that follow would be ignored.
    loadingUserRootFolders_ = false;
    loadingFolders_ = true;
  }
  // Only the root load's own report may use its listing.
  const auto rootListing = std::exchange(rootListing_, std::nullopt);
  if (exception) {
    fireFinishedLoadingFoldersFolderDocuments(folderIds, std::nullopt);
    return;
  }
  // A missing tree is treated as an empty one: nothing is preloaded and the load ends normally.
  const auto tree = folders.value_or(std::vector<std::shared_ptr<ZuFolderInfo>>{});
  // This only posts a task, so the organisation's roles are not yet updated while the rest of this
  // method runs.
  processFolderInfo(tree);
  // Menus rebuild from the tree now stored, also when folders are preloaded
  // next: a menu shown before the tree was fetched has no other news of it.
  post("refreshMenu");
  // The ids are kept because the load of the header documents is reported to the same handler as
  // others. onLoadFolderDocumentsFolderDocumentIdsException recognises it by this list and keeps
  // it from ending the running request.
  folderHeaderDocumentIds_ = getFolderHeaderDocumentIdsToLoad(tree);
  if (!folderHeaderDocumentIds_.empty() && documentManager_) {
    documentManager_->loadDocumentsWithFolderDocumentIds(folderHeaderDocumentIds_);
  }
  Ids preload = getFolderIdsToPreload(tree);
  // The organisation as it stands before the pass posted above, so its root folder id may still be
  // that of an earlier tree, in which case the folder is not found below and gets no query of its
  // own.
  auto selected = ZuVariables::getSelectedOrganisation();
  if (!folderIds && selected) {
    // The organisation's own root folder is read in every language.
    const std::string rootFolderId = selected->organisationRootFolderId.value_or("");
    auto root = std::find(preload.begin(), preload.end(), rootFolderId);
    if (root != preload.end()) {
      // Taken out so that the folder is not queried twice. With {R, N, A} to preload and R as the
      // organisation's root, R is asked for in every language and {N, A} in the active ones.
      preload.erase(root);
      // The root listing can only be reused here when it was itself made with an empty language
      // list, since the languages have to match.
      queryDocumentsOfFolders({rootFolderId}, {}, rootListing);
    }
  }
  // With folders left to query, the load stays open until the first document answer. With none
  // left it ends below, without waiting for documents.
  if (!preload.empty()) {
    queryDocumentsOfFolders(preload, getActiveDocumentLanguages(), rootListing);
    return;
  }
  fireFinishedLoadingFoldersFolderDocuments(folderIds, std::nullopt);
  fireFinishedLoadingMediaForDocuments({});
}

// Queries the documents of the folders, using the root load's listing for the root folder where it
// fits. However the answer is put together, it is reported under the full list of folder ids.
void ZuLokariFolderDocumentManager::queryDocumentsOfFolders(const Ids& folderIds,
                                                            const std::vector<std::int32_t>& languages,
                                                            const std::optional<RootListing>& rootListing) {
  // The full list is noted even when fewer folders are asked for below, so the combined report has
  // to carry these same ids to be accepted.
  awaitedDocumentQueries_.push_back(folderIds);
  // The listing is used only when the languages are equal and the root is among the folders;
  // otherwise the folder store is asked for all of them.
  const auto root = rootListing && languages == rootListing->languages
                        ? std::find(folderIds.begin(), folderIds.end(), rootListing->folderId)
                        : folderIds.end();
  if (root == folderIds.end()) {
    folderDocumentManager_->queryDocumentsWithFolderIdsLanguagesOnQueryDocuments(folderIds, languages, nullptr);
    return;
  }
  // The root load asked the root folder this very question a moment ago:
  // its listing stands in for the root's part of the answer, reported as
  // this query's would be, later on the loop.
  std::weak_ptr<ZuLokariFolderDocumentManager> weak = weak_from_this();
  // The root is the only folder, so its listing is the whole answer and no query is sent. An empty
  // listing then ends the load like any empty answer.
  if (folderIds.size() == 1) {
    NSRunLoop::mainRunLoop()->postTask([weak, folderIds, documents = rootListing->documents] {
      if (auto self = weak.lock()) self->onQueryDocumentsFolderIdsException(documents, folderIds, std::nullopt);
    });
    return;
  }
  // Everything but the root, in the same order: {A, R, B} becomes {A, B}.
  Ids others(folderIds.begin(), root);
  others.insert(others.end(), std::next(root), folderIds.end());
  // The callback is needed because this query names fewer folders than were noted as awaited; it
  // adds the root's documents and reports under the full list.
  folderDocumentManager_->queryDocumentsWithFolderIdsLanguagesOnQueryDocuments(
      others, languages,
      [weak, folderIds, carried = rootListing->documents](const auto& listed, const auto&, const Error& error) {
        auto self = weak.lock();
        if (!self) return;
        // One failed part fails the whole answer: the root's documents already at hand are not
        // reported alone.
        if (error) {
          self->onQueryDocumentsFolderIdsException(std::nullopt, folderIds,
                                                   ZuException("QueryDocuments.Failed", error->reason()));
          return;
        }
        // The root's documents come first, wherever the root stood in the list of folders.
        FolderDocumentList documents = carried;
        documents.insert(documents.end(), listed.begin(), listed.end());
        self->onQueryDocumentsFolderIdsException(documents, folderIds, std::nullopt);
      });
}

void ZuLokariFolderDocumentManager::onQueryDocumentsFolderIdsException(
    const ZuFolderDocumentUpdateHandler::Documents& documents, const FolderIds& folderIds,
    const std::optional<ZuException>& exception) {
  // A document report matters to a folder load that preloads and to a queued document query alike,
  // so either flag will do.
  if (!loadingFolders_ && !loadingDocuments_) return;
  // The report must name exactly the folder ids of an awaited query, in the same order. Reports of
  // other queries, such as the direct ones further down, are left alone unless they name the same
  // folders.
  auto awaited = folderIds ? std::find(awaitedDocumentQueries_.begin(), awaitedDocumentQueries_.end(), *folderIds)
                           : awaitedDocumentQueries_.end();
  if (awaited == awaitedDocumentQueries_.end()) return;
  // The first answer ends the load; its other queries only fill the store.
  awaitedDocumentQueries_.clear();
  // An empty listing is handled like a failure: the handlers are told that the request has ended,
  // but get no documents.
  if (!documents || documents->empty() || exception) {
    failRunningRequest();
    return;
  }
  // Only a queued document query has a page size to judge by; the preload queries of a folder load
  // have none.
  if (queuedItem_) {
    emptyFolderStoresAfterShortFirstPage(queuedItem_->folderIds(), documents->size(), queuedItem_->maxRowCount(),
                                         queuedItem_->skipRowCount());
  }
  std::weak_ptr<ZuLokariFolderDocumentManager> weak = weak_from_this();
  // The request stays open while the versions load. Its flags and its item remain set until
  // mediaStep or failRunningRequest reports the end.
  loadDocumentVersions(*documents, {}, [weak](const Documents& loaded, const Error& error) {
    auto self = weak.lock();
    if (!self) return;
    if (error) {
      self->failRunningRequest();
      return;
    }
    self->mediaStep(loaded);
  });
}

// Ends the running request without documents. A document query gets only its own final report,
// while a folder load reports empty media first and then the folders. Either way the next entry of
// the queue starts.
void ZuLokariFolderDocumentManager::failRunningRequest() {
  if (queuedItem_) {
    fireFinishedLoadingDocumentsFolderIds(std::nullopt, queuedItem_->folderIds());
    return;
  }
  fireFinishedLoadingMediaForDocuments({});
  fireFinishedLoadingFoldersFolderDocuments(currentFolderIds_, std::nullopt);
}

// Media are never preloaded, so the media step is done at once.
void ZuLokariFolderDocumentManager::mediaStep(const Documents& documents) {
  // Reported before the final report, because that one clears the request's state and may already
  // start the next load.
  fireFinishedLoadingMediaForDocuments(documents);
  if (queuedItem_) {
    fireFinishedLoadingDocumentsFolderIds(documents, queuedItem_->folderIds());
    return;
  }
  fireFinishedLoadingFoldersFolderDocuments(currentFolderIds_, documents);
}

// ---- Reports of the document store

void ZuLokariFolderDocumentManager::onLoadFolderDocumentsFolderDocumentIdsException(const Documents& documents,
                                                                                    const Ids& folderDocumentIds,
                                                                                    const Error& exception) {
  // The header documents are loaded beside the running request, so their report must not end it.
  // The list is cleared so that it absorbs one report only.
  if (!folderHeaderDocumentIds_.empty() && folderDocumentIds == folderHeaderDocumentIds_) {
    folderHeaderDocumentIds_.clear();
    return;
  }
  if (!loadingFolders_ && !loadingDocuments_) return;
  // Any other report that comes during a load is taken as the answer to the running request and
  // ends it, with or without documents.
  if (exception) {
    failRunningRequest();
    return;
  }
  mediaStep(documents);
}

// Passed on whether or not a load is running. The flag is not read, and the queue is not touched.
void ZuLokariFolderDocumentManager::onLoadMediaReadyWithFolderDocuments(bool, const Documents& documents) {
  fireFinishedLoadingMediaForDocuments(documents);
}

// ---- Ending and reporting

void ZuLokariFolderDocumentManager::finishedLoading() {
  // The state has to be cleared before checkQueue, which returns at once while a flag is set and
  // fills the same fields for the next entry. The flag for the user's root folders is left alone,
  // because it belongs to a request that runs beside the queue.
  loadingFolders_ = false;
  currentFolderIds_.reset();
  loadingDocuments_ = false;
  queuedItem_.reset();
  // Answers still on their way for the ended request no longer match anything and are ignored.
  awaitedDocumentQueries_.clear();
  checkQueue();
}

// The ids are taken by value on purpose: callers pass the current folder ids, which
// finishedLoading resets before the handlers are told.
void ZuLokariFolderDocumentManager::fireFinishedLoadingFoldersFolderDocuments(
    FolderIds folderIds, const ZuLokariFolderDocumentUpdateHandler::Documents& documents) {
  // The handlers are copied before anything else, so those registered at the moment the load ended
  // are told, even if the list changes meanwhile. By the time they run, the next load may already
  // have started.
  const auto handlers = updateHandlers_.handlers();
  finishedLoading();
  for (const auto& handler : handlers) handler->onFinishedLoadingFoldersFolderDocuments(folderIds, documents);
}

// Works like the report above. The ids come from the queued item, which finishedLoading releases,
// so here too they must be a copy.
void ZuLokariFolderDocumentManager::fireFinishedLoadingDocumentsFolderIds(
    const ZuLokariFolderDocumentUpdateHandler::Documents& documents, Ids folderIds) {
  const auto handlers = updateHandlers_.handlers();
  finishedLoading();
  for (const auto& handler : handlers) handler->onFinishedLoadingDocumentsFolderIds(documents, folderIds);
}

// Only informs: unlike the two reports above it does not end the request or move the queue on.
void ZuLokariFolderDocumentManager::fireFinishedLoadingMediaForDocuments(const Documents& documents) {
  for (const auto& handler : updateHandlers_.handlers()) handler->onFinishedLoadingMediaForDocuments(documents);
}

// ---- The organisation's folder roles

void ZuLokariFolderDocumentManager::setOrganisationManager(std::shared_ptr<ZuOrganisationManager> organisationManager) {
  // Without a manager the passes over the folder tree change nothing.
  organisationManager_ = std::move(organisationManager);
}

void ZuLokariFolderDocumentManager::setDocumentAdvertisementsManager(
    std::shared_ptr<ZuDocumentAdvertisementsManager> documentAdvertisementsManager) {
  documentAdvertisementsManager_ = std::move(documentAdvertisementsManager);
}

void ZuLokariFolderDocumentManager::processFolderInfo(const std::vector<std::shared_ptr<ZuFolderInfo>>& folders) {
  // Passes read, change and store the one organisation: they run one after
  // another on the main loop, in the order they are started.
  std::weak_ptr<ZuLokariFolderDocumentManager> weak = weak_from_this();
  // The task shares ownership of the folders, so the tree stays alive until its pass has run, and
  // the pass is dropped if the manager is gone by then.
  NSRunLoop::mainRunLoop()->postTask([weak, folders] {
    if (auto self = weak.lock()) self->updateOrganisationWithFolderInfos(folders);
  });
}

namespace {

// A key that is absent or does not hold a text gives no value, which switches off the rule that
// depends on it.
std::optional<std::string> bundleText(const char* key) {
  auto value = NSBundle::mainBundle()->objectForInfoDictionaryKey(key);
  const auto* text = value ? value->getIf<std::string>() : nullptr;
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

// A null pointer or a value that is no list gives an empty result. Items that are not texts are
// left out, so positions count texts only: in a list of "a", 5, "b" the text "b" has index 1.
std::vector<std::string> textsOf(const ZuValue* value) {
  std::vector<std::string> texts;
  const auto* list = value ? value->getIf<ZuValue::Array>() : nullptr;
  if (!list) return texts;
  for (const auto& item : *list) {
    if (const auto* text = item.getIf<std::string>()) texts.push_back(*text);
  }
  return texts;
}

// The folder type codes of each configured tab item: its "FolderTypeCode"
// when not empty, else its "FolderTypeCodes".
std::vector<std::vector<std::string>> tabItemFolderTypeCodes() {
  std::vector<std::vector<std::string>> items;
  auto tabBar = ZuVapraSettings::getTabBar();
  // Without a configured tab bar there are no items, and no folder is matched through tabs.
  if (!tabBar) return items;
  for (const auto& item : tabBar->tabBarItems) {
    const auto& code = item->folderTypeCode;
    items.push_back(code && !code->empty() ? std::vector<std::string>{*code} : item->folderTypeCodes);
  }
  return items;
}

// The first parameter of each side-menu row that opens a custom folder by
// its type code, once per row, of the configured menu.
std::vector<std::string> sideMenuFolderTypeCodes() {
  std::vector<std::string> codes;
  const auto sections = ZuSideMenuItemsSource::configuredSideMenuItems();
  for (const auto& section : sections ? *sections : ZuValue::Array{}) {
    const auto* rows = section.getIf<ZuValue::Array>();
    for (const auto& row : rows ? *rows : ZuValue::Array{}) {
      const auto texts = textsOf(&row);
      // The third text names the row's action and the fourth its first parameter, hence the
      // minimum of four. A row of "a", "b", "toCustomFolder", "Shared" yields "Shared".
      if (texts.size() >= 4 && (texts[2] == "toCustomFolder" || texts[2] == "toCustomFolderDocument")) {
        codes.push_back(texts[3]);
      }
    }
  }
  return codes;
}

// Marks the role a folder plays by its type code and keeps its id. Folders of type "News" are told
// apart by their exact name, "News" or "Ads", and any other name gets no role. Roles are only set
// here, not cleared, and of several matching folders the last one visited is kept.
void applyTypeRule(ZuOrganisation& organisation, const ZuFolderInfo& info) {
  const std::string& type = info.folderTypeCode;
  const std::string& id = info.folderId;
  auto mark = [&](bool& has, std::optional<std::string>& folderId) {
    has = true;
    folderId = id;
  };
  if (type == "Organisation")
    mark(organisation.organisationHasOrganisation, organisation.organisationOrganisationFolderId);
  if (type == "News" && info.folderName == "News")
    mark(organisation.organisationHasNews, organisation.organisationNewsFolderId);
  if (type == "News" && info.folderName == "Ads")
    mark(organisation.organisationHasAds, organisation.organisationAdsFolderId);
  if (type == "Shared") mark(organisation.organisationHasShared, organisation.organisationSharedFolderId);
  if (type == "Blogs") mark(organisation.organisationHasBlogs, organisation.organisationBlogsFolderId);
  if (type == "Youtube") mark(organisation.organisationHasYouTube, organisation.organisationYouTubeFolderId);
  if (type == "Background") mark(organisation.organisationHasBackgrounds, organisation.organisationBackgroundsFolderId);
  if (type == "Advertisements") {
    mark(organisation.organisationHasAdvertisements, organisation.organisationAdvertisementsFolderId);
  }
}

}  // namespace

void ZuLokariFolderDocumentManager::updateOrganisationWithFolderInfos(
    const std::vector<std::shared_ptr<ZuFolderInfo>>& folders) {
  if (!organisationManager_) return;
  // A build without a configured organisation updates the one the user chose.
  std::string code = ZuVapraSettings::getOrganisationCode().value_or("");
  if (code.empty()) {
    auto selected = ZuVariables::getSelectedOrganisation();
    code = selected ? selected->organisationCode.value_or("") : "";
  }
  // The organisation is fetched anew in each pass, so a pass builds on what the one before it
  // stored. An unknown code ends the pass without changes.
  auto organisation = organisationManager_->getOrganisationWithCode(code);
  if (!organisation) return;
  // Has to be read before the loop, which overwrites the root folder id; the merge below compares
  // the two.
  const std::string previousRootFolderId = organisation->organisationRootFolderId.value_or("");
  std::vector<ZuOrganisation::CustomFolder> customFolders;
  const auto customRootFolderName = bundleText("CustomRootFolderName");
  const auto customRootFolderNameName = bundleText("CustomRootFolderNameName");
  const auto containing = bundleText("CustomRootFolderNameContaining");
  const auto customAppFolders = NSBundle::mainBundle()->objectForInfoDictionaryKey("CustomAppFolders");
  // Without a library the state counts as logged off, and then the rule on names containing a text
  // cannot apply.
  const int state = library_ ? library_->state() : MapLibraryManager::kLoggedOff;
  const auto menuFolderTypeCodes = sideMenuFolderTypeCodes();
  std::shared_ptr<ZuFolderInfo> root;
  // One pass covers one level of the tree; the subfolders get passes of their own at the end.
  for (const auto& info : folders) {
    if (!info) continue;
    if (info->folderTypeCode == "Root") {
      root = info;
      organisation->organisationRootFolderId = info->folderId;
    } else {
      applyTypeRule(*organisation, *info);
    }
    // Shared by the two rules below. When several folders of a level qualify, the last one becomes
    // the custom root.
    auto makeCustomRoot = [&] {
      organisation->organisationHasCustomRootFolderId = true;
      organisation->organisationCustomRootFolderId = info->folderId;
    };
    // The type code must equal the configured name, and the folder's name must equal either that
    // name or the alternative one. An alternative that is not configured equals no name.
    if (customRootFolderName && info->folderTypeCode == *customRootFolderName &&
        (info->folderName == *customRootFolderName || info->folderName == customRootFolderNameName)) {
      makeCustomRoot();
    }
    // Upper and lower case do not matter here. An empty text is ruled out first because it would
    // be found in every name.
    if (containing && !containing->empty() && lower(info->folderName).find(lower(*containing)) != std::string::npos) {
      bool anonymousType = lower(info->folderTypeCode).find("anonymous") != std::string::npos;
      // In the anonymous state any matching folder will do. With an account, folders whose type
      // code contains "anonymous" are passed over, and in other states none is taken.
      if (state == MapLibraryManager::kAnonymous || (state == MapLibraryManager::kAccount && !anonymousType)) {
        makeCustomRoot();
      }
    }
    // Several menu rows may name the same type and add the same pair repeatedly; the merge below
    // keeps it once.
    for (const auto& code : menuFolderTypeCodes) {
      if (code == info->folderTypeCode) customFolders.push_back({code, info->folderId});
    }
    // A tab item contributes at most one pair per folder, for the first of its codes that equals
    // the folder's type.
    for (const auto& codes : tabItemFolderTypeCodes()) {
      auto match = std::find(codes.begin(), codes.end(), info->folderTypeCode);
      if (match != codes.end()) customFolders.push_back({*match, info->folderId});
    }
  }
  // A pass adds its folders behind those stored, each pair once however
  // often the tree loads; another root (a sign-in) starts a new tree, whose
  // folders must not lose to the folder of the same type an earlier tree stored.
  std::vector<ZuOrganisation::CustomFolder> merged;
  // Stored pairs are kept when this level has no root, when no root was known before, or when the
  // root is the same. If R1 was stored and R2 arrives, the list starts empty.
  if (!root || previousRootFolderId.empty() || root->folderId == previousRootFolderId) {
    merged = organisation->organisationCustomFolders.value_or(ZuOrganisation::CustomFolders{});
  }
  // A pair is compared by type code and folder id together, so two folders of the same type both
  // stay, the one stored earlier in front.
  for (const auto& pair : customFolders) {
    if (std::find(merged.begin(), merged.end(), pair) == merged.end()) merged.push_back(pair);
  }
  organisation->organisationCustomFolders = std::move(merged);
  // The app folder lists are rebuilt only in the pass that contains the root, so passes over
  // deeper levels leave them as they are. The emplace calls both clear old entries and make sure a
  // list exists to add to.
  if (root) {
    organisation->organisationAppFolders.emplace();
    organisation->organisationAppAnonymousFolders.emplace();
    organisation->organisationCustomAppFolders.emplace();
    for (const auto& child : root->folders) {
      if (!child) continue;
      if (child->folderTypeCode == "AppFormsAnonymous") {
        organisation->organisationAppAnonymousFolders->push_back(child);
      } else if (child->folderTypeCode == "AppForms") {
        organisation->organisationAppFolders->push_back(child);
      }
      const auto* entries = customAppFolders ? customAppFolders->getIf<ZuValue::Array>() : nullptr;
      for (const auto& entry : entries ? *entries : ZuValue::Array{}) {
        auto codes = textsOf(&entry);
        // Only the first text of an entry is compared with the type. A child can land in this list
        // as well as in one of the two above.
        if (!codes.empty() && codes.front() == child->folderTypeCode) {
          organisation->organisationCustomAppFolders->push_back(child);
        }
      }
    }
  }
  // Stored before the passes for the subfolders are posted, since those fetch the organisation
  // again by its code.
  organisationManager_->persistOrganisation(organisation);
  ZuVariables::setSelectedOrganisation(organisation);
  // Posts one pass for each folder that has subfolders, so the tree is worked through level by
  // level and ends at folders without any.
  for (const auto& info : folders) {
    if (info && !info->folders.empty()) processFolderInfo(info->folders);
  }
}

// ---- Direct document queries

void ZuLokariFolderDocumentManager::
    refreshDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueDocumentTagIdsDocumentTypeCodeIncludeResultSetPropertiesOnRefreshedDocuments(
        const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
        std::int32_t skipRowCount, const std::optional<std::string>& searchValue,
        const std::optional<Ids>& documentTagIds, const std::optional<std::string>& documentTypeCode,
        bool includeResultSetProperties, OnRefreshedDocuments onRefreshedDocuments) {
  // The counts are refreshed even when no callback is given; the documents are queried only with
  // one.
  refreshFolderCountsWithFolderIds(folderIds);
  if (!onRefreshedDocuments) return;
  // Tags or a search text make it a search, which is asked for with the full tree depth; otherwise
  // -1 is passed. A document type code alone does not count as searching.
  const bool searching = (documentTagIds && !documentTagIds->empty()) || (searchValue && !searchValue->empty());
  const std::int64_t depth = searching ? kTreeDepth : -1;
  const auto languages = getActiveDocumentLanguages();
  std::weak_ptr<ZuLokariFolderDocumentManager> weak = weak_from_this();
  // The callback copies all it uses, because the answer may come after the caller's arguments are
  // gone. If the manager no longer exists by then, the caller's callback is not run.
  folderDocumentManager_
      ->queryDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueDocumentTypeCodeLanguagesDocumentTagIdsIncludeResultSetPropertiesFilterFolderRecursionDepthOnQueryDocuments(
          folderIds, sortDirection, sortOrder, maxRowCount, skipRowCount, searchValue, documentTypeCode, languages,
          documentTagIds.value_or(Ids{}), includeResultSetProperties, depth,
          [=](const FolderDocumentList& listed, const ResultSetProperties& properties, const Error& error) {
            auto self = weak.lock();
            if (!self) return;
            if (error) {
              // The result set properties are handed on even when the query failed, but no
              // documents are.
              onRefreshedDocuments(std::nullopt, properties, error);
              return;
            }
            emptyFolderStoresAfterShortFirstPage(folderIds, listed.size(), maxRowCount, skipRowCount);
            // Only plain listings are cached. Results of a search or a tag filter go to the
            // callback alone, and the cached reads below do not get them.
            if (!searching) {
              self->setDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguagesDocumentTagIdsFilterDocumentTypeCodeFolderDocuments(
                  folderIds, sortDirection, sortOrder, maxRowCount, skipRowCount, searchValue, languages,
                  documentTagIds, documentTypeCode, listed);
            }
            // The listing is passed twice, as the versions to load and as the documents carried
            // along. The inner callback no longer needs the manager, so it answers even if that is
            // gone.
            self->loadDocumentVersions(listed, listed, [=](const Documents& documents, const Error& loadError) {
              onRefreshedDocuments(documents, properties, loadError);
            });
          });
}

// The shorter forms from here on fill in what they lack, no tags, no type code or no result set
// properties, and forward to the full form, so count refresh and caching work the same for each.
void ZuLokariFolderDocumentManager::
    refreshDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueOnRefreshedDocuments(
        const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
        std::int32_t skipRowCount, const std::optional<std::string>& searchValue,
        OnRefreshedDocuments onRefreshedDocuments) {
  refreshDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueDocumentTagIdsDocumentTypeCodeIncludeResultSetPropertiesOnRefreshedDocuments(
      folderIds, sortDirection, sortOrder, maxRowCount, skipRowCount, searchValue, std::nullopt, std::nullopt, false,
      std::move(onRefreshedDocuments));
}

void ZuLokariFolderDocumentManager::
    refreshDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueDocumentTagIdsIncludeResultSetPropertiesOnRefreshedDocuments(
        const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
        std::int32_t skipRowCount, const std::optional<std::string>& searchValue,
        const std::optional<Ids>& documentTagIds, bool includeResultSetProperties,
        OnRefreshedDocuments onRefreshedDocuments) {
  refreshDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueDocumentTagIdsDocumentTypeCodeIncludeResultSetPropertiesOnRefreshedDocuments(
      folderIds, sortDirection, sortOrder, maxRowCount, skipRowCount, searchValue, documentTagIds, std::nullopt,
      includeResultSetProperties, std::move(onRefreshedDocuments));
}

void ZuLokariFolderDocumentManager::
    refreshDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueDocumentTagIdsOnRefreshedDocuments(
        const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
        std::int32_t skipRowCount, const std::optional<std::string>& searchValue,
        const std::optional<Ids>& documentTagIds, OnRefreshedDocuments onRefreshedDocuments) {
  refreshDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueDocumentTagIdsDocumentTypeCodeIncludeResultSetPropertiesOnRefreshedDocuments(
      folderIds, sortDirection, sortOrder, maxRowCount, skipRowCount, searchValue, documentTagIds, std::nullopt, false,
      std::move(onRefreshedDocuments));
}

void ZuLokariFolderDocumentManager::
    refreshDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueIncludeResultSetPropertiesOnRefreshedDocuments(
        const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
        std::int32_t skipRowCount, const std::optional<std::string>& searchValue, bool includeResultSetProperties,
        OnRefreshedDocuments onRefreshedDocuments) {
  refreshDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueDocumentTagIdsDocumentTypeCodeIncludeResultSetPropertiesOnRefreshedDocuments(
      folderIds, sortDirection, sortOrder, maxRowCount, skipRowCount, searchValue, std::nullopt, std::nullopt,
      includeResultSetProperties, std::move(onRefreshedDocuments));
}

// ---- Cached query results

std::string ZuLokariFolderDocumentManager::
    getQueryStringWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguagesDocumentTagIdsFilterDocumentTypeCode(
        const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
        std::int32_t skipRowCount, const std::optional<std::string>& searchValue,
        const std::vector<std::int32_t>& languages, const std::optional<Ids>& documentTagIds,
        const std::optional<std::string>& filterDocumentTypeCode) {
  // Folders {"A", "B"}, sort direction 1, sort order 0, at most 20 rows, none skipped, no search
  // text, languages {1, 2} and no tags give "AB_1_0_20_0__12_". Writing and reading the cache both
  // build the key here, so a change affects both alike; the order of the ids counts too.
  std::string key;
  for (const auto& id : folderIds) key += id;
  for (std::int32_t number : {sortDirection, sortOrder, maxRowCount, skipRowCount}) key += "_" + std::to_string(number);
  key += "_" + searchValue.value_or("");
  key += "_";
  for (std::int32_t language : languages) key += std::to_string(language);
  key += "_";
  for (const auto& tag : documentTagIds.value_or(Ids{})) key += tag;
  // Added only when set, so no type code and an empty one lead to the same key, as do no search
  // text and an empty one.
  if (filterDocumentTypeCode && !filterDocumentTypeCode->empty()) key += "_" + *filterDocumentTypeCode;
  return key;
}

void ZuLokariFolderDocumentManager::
    setDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguagesDocumentTagIdsFilterDocumentTypeCodeFolderDocuments(
        const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
        std::int32_t skipRowCount, const std::optional<std::string>& searchValue,
        const std::vector<std::int32_t>& languages, const std::optional<Ids>& documentTagIds,
        const std::optional<std::string>& filterDocumentTypeCode, const FolderDocumentList& folderDocuments) const {
  ZuFiles store = queryStore(
      getQueryStringWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguagesDocumentTagIdsFilterDocumentTypeCode(
          folderIds, sortDirection, sortOrder, maxRowCount, skipRowCount, searchValue, languages, documentTagIds,
          filterDocumentTypeCode));
  // Emptied first, so that documents no longer in the listing do not stay behind in the cache.
  store.removeAllFiles();
  // The document's id serves as the file name, and the reader below looks up the held document by
  // that name.
  for (const auto& document : folderDocuments) store.archiveObjectToFile(document, document->folderDocumentId());
}

ZuLokariFolderDocumentManager::Ids ZuLokariFolderDocumentManager::
    getFolderDocumentIdsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguagesDocumentTagIdsFilterDocumentTypeCode(
        const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
        std::int32_t skipRowCount, const std::optional<std::string>& searchValue,
        const std::vector<std::int32_t>& languages, const std::optional<Ids>& documentTagIds,
        const std::optional<std::string>& filterDocumentTypeCode) const {
  // Only three sort orders are known: 0 by publish time, 1 by code and 2 by name. Any other yields
  // an empty page without opening the store.
  if (sortOrder < 0 || sortOrder > 2) return {};
  ZuFiles store = queryStore(
      getQueryStringWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguagesDocumentTagIdsFilterDocumentTypeCode(
          folderIds, sortDirection, sortOrder, maxRowCount, skipRowCount, searchValue, languages, documentTagIds,
          filterDocumentTypeCode));
  // The cached entries carry the listed version's publish time, code and
  // name: the values the held documents are sorted by.
  FolderDocumentList held;
  for (const auto& name : store.contentsOfFolder().value_or(Ids{})) {
    auto document = store.unarchiveObjectFromFile(name).objectOfClass<ZuFolderDocument>();
    // A cached entry counts only while the document manager still holds that document, so without
    // a document manager the page is empty.
    if (!document || !documentManager_ || !documentManager_->getDocumentWithFolderDocumentId(name)) {
      continue;
    }
    held.push_back(document);
  }
  // The order of the files in the store says nothing about the listing, hence the sort. Entries
  // that compare equal keep the order in which they were read.
  std::stable_sort(held.begin(), held.end(), [sortOrder](const auto& a, const auto& b) {
    if (sortOrder == 0) return a->documentVersionPublishTime() < b->documentVersionPublishTime();
    if (sortOrder == 1) return a->documentCode() < b->documentCode();
    return a->documentName() < b->documentName();
  });
  // Direction 1 turns the ascending order round, and with it the order of equal entries; any other
  // value leaves it ascending.
  if (sortDirection == 1) std::reverse(held.begin(), held.end());
  const std::size_t skip = skipRowCount > 0 ? static_cast<std::size_t>(skipRowCount) : 0;
  Ids page;
  for (std::size_t i = skip; i < held.size(); ++i) {
    // A maximum of 0 or less sets no limit.
    if (maxRowCount > 0 && page.size() == static_cast<std::size_t>(maxRowCount)) break;
    page.push_back(held[i]->folderDocumentId());
  }
  return page;
}

ZuLokariFolderDocumentManager::Documents ZuLokariFolderDocumentManager::
    getDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguagesDocumentTagIdsFilterDocumentTypeCode(
        const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
        std::int32_t skipRowCount, const std::optional<std::string>& searchValue,
        const std::vector<std::int32_t>& languages, const std::optional<Ids>& documentTagIds,
        const std::optional<std::string>& filterDocumentTypeCode) const {
  Ids page =
      getFolderDocumentIdsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguagesDocumentTagIdsFilterDocumentTypeCode(
          folderIds, sortDirection, sortOrder, maxRowCount, skipRowCount, searchValue, languages, documentTagIds,
          filterDocumentTypeCode);
  // An empty page is answered here, without asking the document manager.
  if (page.empty() || !documentManager_) return {};
  return documentManager_->getDocumentsWithFolderDocumentIds(page);
}

// Reads the cached folder documents one after another until one has the wanted type, ignoring
// upper and lower case. If several match, the first in the store's file order is taken; with no
// match or no type code the result is empty.
std::string ZuLokariFolderDocumentManager::getFolderDocumentIdForDocumentWithTypeCode(
    const std::optional<std::string>& documentTypeCode) {
  if (!documentTypeCode || documentTypeCode->empty()) return "";
  const std::string wanted = lower(*documentTypeCode);
  ZuFiles folderDocuments("FolderDocuments", 1, ZuFiles::Keeping::kCache);
  for (const auto& name : folderDocuments.contentsOfFolder().value_or(Ids{})) {
    auto document = folderDocuments.unarchiveObjectFromFile(name).objectOfClass<ZuFolderDocument>();
    if (document && lower(document->documentTypeCode()) == wanted) return document->folderDocumentId();
  }
  return "";
}

// Adds up the counts stored with the folders. A folder the store does not know adds nothing, one
// named twice counts twice, and subfolders are not added here.
std::int32_t ZuLokariFolderDocumentManager::getFolderDocumentCountForFolderWithIds(const Ids& folderIds) const {
  std::int32_t count = 0;
  for (const auto& folderId : folderIds) {
    if (auto info = folderDocumentManager_->getFolderInfoForFolderWithId(folderId)) count += info->folderDocumentCount;
  }
  return count;
}

// The flag does not change the result; the stored count is returned either way.
std::int32_t ZuLokariFolderDocumentManager::getFolderDocumentCountForFolderWithIdsLanguageBased(const Ids& folderIds,
                                                                                              bool) const {
  return getFolderDocumentCountForFolderWithIds(folderIds);
}

std::int32_t ZuLokariFolderDocumentManager::getFolderDocumentCountForFolderWithId(const std::string& folderId) const {
  return getFolderDocumentCountForFolderWithIds({folderId});
}

std::int32_t ZuLokariFolderDocumentManager::getFolderDocumentCountForFolderWithIdLanguageBased(
    const std::string& folderId, bool) const {
  return getFolderDocumentCountForFolderWithIds({folderId});
}

// Compares without regard to upper and lower case. The listed name is tried first, as it needs no
// lookup; then the texts of the held document follow.
bool ZuLokariFolderDocumentManager::hasSearchValueInDocumentSearchValue(
    const std::shared_ptr<ZuFolderDocument>& folderDocument, const std::string& searchValue) const {
  if (!folderDocument) return false;
  const std::string wanted = NSString::lowercaseString(searchValue);
  auto holds = [&wanted](const std::string& text) {
    return NSString::containsString(NSString::lowercaseString(text), wanted);
  };
  if (holds(folderDocument->documentName())) return true;
  auto document = documentManager_
                      ? documentManager_->getDocumentWithFolderDocumentId(folderDocument->folderDocumentId())
                      : nullptr;
  // For a document that is not held, only its name could have matched.
  if (!document) return false;
  const auto texts = searchTextsOfDocument(*document);
  return std::any_of(texts.begin(), texts.end(), holds);
}

// ---- Tree walks

ZuLokariFolderDocumentManager::Ids ZuLokariFolderDocumentManager::getFolderHeaderDocumentIdsToLoad(
    const Folders& folders) {
  // Folders without a header document are skipped, and a document shared by several folders is
  // listed once. The finished list is both the request and the mark by which its report is
  // recognised.
  Ids ids;
  walk(folders.value_or(std::vector<std::shared_ptr<ZuFolderInfo>>{}), [&](const ZuFolderInfo& info) {
    if (!info.folderHeaderDocumentId.empty()) addOnce(ids, info.folderHeaderDocumentId);
  });
  return ids;
}

// Every folder of the tree, parents before their subfolders, each id once.
ZuLokariFolderDocumentManager::Ids ZuLokariFolderDocumentManager::getFolderIdsToLoad(const Folders& folders) {
  Ids ids;
  walk(folders.value_or(std::vector<std::shared_ptr<ZuFolderInfo>>{}),
       [&](const ZuFolderInfo& info) { addOnce(ids, info.folderId); });
  return ids;
}

// Picks folders whose type asks for preloading, and those of the three named types regardless of
// that setting. Because "Root" is among them, the listing made earlier in the root load can be
// reused for its part of the query.
ZuLokariFolderDocumentManager::Ids ZuLokariFolderDocumentManager::getFolderIdsToPreload(const Folders& folders) {
  Ids ids;
  walk(folders.value_or(std::vector<std::shared_ptr<ZuFolderInfo>>{}), [&](const ZuFolderInfo& info) {
    const auto& type = info.folderTypeCode;
    if (info.folderTypePreloadDocuments || type == "Advertisements" || type == "Organisation" || type == "Root") {
      addOnce(ids, info.folderId);
    }
  });
  return ids;
}
