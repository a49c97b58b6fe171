/*
 * Keeps a list of handlers and passes query results on to them one after another. The two fire
 * methods only wrap their arguments in a call; announce does the looping and records which handler
 * is being told.
 */
#include "content/ZuFolderDocumentUpdateManager.h"

void ZuFolderDocumentUpdateManager::registerUpdateHandler(const std::shared_ptr<Handler>& handler) {
  updateHandlers_.add(handler);
}

void ZuFolderDocumentUpdateManager::unregisterUpdateHandler(const std::shared_ptr<Handler>& handler) {
  updateHandlers_.remove(handler);
}

template <typename Call>
void ZuFolderDocumentUpdateManager::announce(Call call) {
  for (const auto& handler : updateHandlers_.handlers()) {
    // Set before the call so that the callback can read updateHandler(), and so that the handler
    // stays alive if it unregisters itself there.
    updateHandler_ = handler;
    call(*handler);
  }
  // Without this the registry would hold on to the last handler told after the announcement is
  // over.
  updateHandler_.reset();
}

void ZuFolderDocumentUpdateManager::fireQueryFoldersFolderIdsException(const Handler::Folders& folders,
                                                                       const Handler::FolderIds& folderIds,
                                                                       const std::optional<ZuException>& exception) {
  announce([&](Handler& handler) { handler.onQueryFoldersFolderIdsException(folders, folderIds, exception); });
}

void ZuFolderDocumentUpdateManager::fireQueryDocumentsFolderIdsException(const Handler::Documents& documents,
                                                                         const Handler::FolderIds& folderIds,
                                                                         const std::optional<ZuException>& exception) {
  announce([&](Handler& handler) { handler.onQueryDocumentsFolderIdsException(documents, folderIds, exception); });
}
