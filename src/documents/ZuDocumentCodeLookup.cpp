/*
 * Looks in the document store first and otherwise chains two requests: the folder listing turns
 * the code into a folder document id, and loading by that id gives the document. Whichever way the
 * lookup ends, onFound gets one answer, null on failure.
 */
#include "documents/ZuDocumentCodeLookup.h"

#include <utility>

#include "content/ZuFolderDocument.h"
#include "content/ZuFolderDocumentManager.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"

void ZuDocumentCodeLookup::findDocumentWithDocumentCodeFolderIdOnFound(
    const std::shared_ptr<ZuDocumentManager>& documents, const std::shared_ptr<ZuFolderDocumentManager>& folders,
    const std::string& documentCode, const std::string& folderId, OnFound onFound) {
  if (!documents || !folders || documentCode.empty() || folderId.empty()) return onFound(nullptr);
  if (auto cached = documents->getDocumentWithDocumentCodeFolderId(documentCode, folderId)) return onFound(cached);
  // Held weakly so that a pending query does not keep the store alive; if it is gone by then, the
  // caller gets null.
  std::weak_ptr<ZuDocumentManager> weakStore = documents;
  folders->queryDocumentsWithFolderIdsLanguagesOnQueryDocuments(
      {folderId}, {},
      [weakStore, documentCode, onFound = std::move(onFound)](const ZuFolderDocumentManager::FolderDocuments& found,
                                                              const auto&, const ZuFolderDocumentManager::Error& error) {
        auto store = weakStore.lock();
        if (!store || error) return onFound(nullptr);
        for (const auto& entry : found) {
          if (!entry || entry->documentCode() != documentCode) continue;
          const std::string wanted = entry->folderDocumentId();
          store->loadDocumentsWithFolderDocumentIdOnLoadFolderDocuments(
              wanted, [wanted, onFound](const ZuDocumentManager::Documents& loaded, const ZuDocumentManager::Error&) {
                for (const auto& document : loaded) {
                  if (document && document->folderDocumentId() == wanted) return onFound(document);
                }
                onFound(nullptr);
              });
          // Only the first entry with the code is tried. Without this return the call below would
          // also answer null.
          return;
        }
        onFound(nullptr);
      });
}
