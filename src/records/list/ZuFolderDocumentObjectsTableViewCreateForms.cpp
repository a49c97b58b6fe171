/*
 * Walks the segments in order and gives each one its forms, at once from a fresh cache entry or
 * later from a query. A query ends the current call, and its reply starts the next call one index
 * further on, so the loop continues across replies. Each call shares the same items, and the
 * caller's onLoaded decides after a reply whether the walk goes on.
 */
#include "records/list/ZuFolderDocumentObjectsTableViewCreateForms.h"

#include <cstdint>
#include <string>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/ZuFolderDocumentTypeCache.h"
#include "content/loading/ZuLokariManager.h"
#include "organisations/model/ZuOrganisation.h"
#include "records/list/ZuFolderDocumentObjectsTableViewConfigItem.h"

void ZuFolderDocumentObjectsTableViewCreateForms::loadCreateFolderDocumentsWithConfigItemsIndexStoreOnLoaded(
    ConfigItems items, std::size_t index, std::shared_ptr<ZuFolderDocumentManager> store, OnLoaded onLoaded) {
  if (!store) return;
  for (; index < items.size(); ++index) {
    const auto item = items[index];
    // An empty list of forms counts as none, so such a segment is tried again on a later walk.
    if (!item->createDocumentTypeCode || item->createDocumentTypeCode->empty() ||
        (item->createFolderDocuments && !item->createFolderDocuments->empty())) {
      continue;
    }
    auto organisation = ZuVariables::getSelectedOrganisation();
    const std::string rootFolderId = organisation ? organisation->organisationRootFolderId.value_or("") : "";
    auto cache = store->getFolderDocumentTypeCacheWithDocumentTypeCodeFolderId(*item->createDocumentTypeCode, rootFolderId);
    if (cache && !cache->shouldUpdate) {
      // Filled without a call to onLoaded, so a caller that shows these forms must look at the
      // items itself.
      item->createFolderDocuments = store->getFolderDocumentsWithFolderDocumentIds(cache->folderDocumentIds);
      continue;
    }
    auto lokari = ZuStatic::lokari();
    auto languages = lokari && lokari->getLokariManager() ? lokari->getLokariManager()->getActiveLanguagesAsNumbers()
                                                          : std::vector<std::int32_t>{};
    // A weak pointer keeps a waiting query from holding the store alive. If the store is gone by
    // then, lock() gives null and the next call returns at once.
    std::weak_ptr<ZuFolderDocumentManager> weakStore = store;
    store
        ->queryDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueDocumentTypeCodeLanguagesDocumentTagIdsIncludeResultSetPropertiesOnQueryDocuments(
            {rootFolderId}, 0, 2, -1, -1, std::nullopt, item->createDocumentTypeCode, languages, {}, false,
            [items, index, item, weakStore, onLoaded](const ZuFolderDocumentManager::FolderDocuments& documents,
                                                     const auto&, const ZuFolderDocumentManager::Error& error) {
              if (!error) item->createFolderDocuments = documents;
              if (!onLoaded(*item, !error)) return;
              loadCreateFolderDocumentsWithConfigItemsIndexStoreOnLoaded(items, index + 1, weakStore.lock(), onLoaded);
            });
    return;
  }
}
