/*
 * Answers the record manager's questions about documents by passing them on to the document store,
 * which it locks anew for each call. Loads and value imports report back through callbacks, and
 * these still come when the store is gone, so a caller waiting for one can go on.
 */
#include "app/root/internal/ZuLokariRecordDocumentSource.h"

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentManager.h"
#include "platform/foundation/NSRunLoop.h"

std::optional<bool> ZuLokariRecordDocumentSource::documentUserOpenedWithFolderDocumentId(
    const std::string& folderDocumentId) const {
  auto store = documentManager_.lock();
  auto document = store ? store->getDocumentWithFolderDocumentId(folderDocumentId) : nullptr;
  // No value means the document is not held; false means it is held but unopened.
  if (!document) return std::nullopt;
  return document->documentUserOpened();
}

void ZuLokariRecordDocumentSource::loadDocumentsWithFolderDocumentIdsOnLoaded(
    const std::vector<std::string>& folderDocumentIds, std::function<void(bool failed)> onLoaded) {
  auto store = documentManager_.lock();
  if (!store) {
    // Posted and not called directly, so the caller never gets its answer before this method has
    // returned.
    NSRunLoop::mainRunLoop()->postTask([onLoaded] { onLoaded(true); });
    return;
  }
  // Only the presence of an error is passed on; the loaded documents stay with the store, to be
  // asked for by identifier.
  store->loadDocumentsWithFolderDocumentIdsOnLoadFolderDocuments(
      folderDocumentIds, [onLoaded](const auto&, const auto& error) { onLoaded(error.has_value()); });
}

void ZuLokariRecordDocumentSource::takeValuesWithFolderDocumentIdFolderDocumentObjectIdValuesOnTaken(
    const std::string& folderDocumentId, const std::string& folderDocumentObjectId, const Values& values,
    std::function<void()> onTaken) {
  auto store = documentManager_.lock();
  if (!store) {
    // The callback carries no failure flag, so the caller cannot tell that the values were
    // dropped.
    NSRunLoop::mainRunLoop()->postTask(onTaken);
    return;
  }
  auto answers = ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdFolderDocumentObjectIdAnswerStoreIdentifierDocumentManager(
      folderDocumentId, folderDocumentObjectId, std::nullopt, store);
  // The import keeps the answer store until its downloads have ended.
  answers->updateFolderDocumentObjectPropertyValuesOnUpdatedFolderDocumentObjectPropertyValues(values,
                                                                                               std::move(onTaken));
}
