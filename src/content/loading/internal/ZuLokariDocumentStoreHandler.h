#pragma once
// ZuLokariDocumentStoreHandler: hands the document store's load and media
// reports to the loader without keeping the loader alive: the loader holds
// the store, and the store holds its listeners strongly.

#include <memory>
#include <utility>

#include "content/loading/ZuLokariFolderDocumentManager.h"
#include "documents/ZuDocumentUpdateHandler.h"

class ZuLokariDocumentStoreHandler : public ZuDocumentUpdateHandler {
 public:
  explicit ZuLokariDocumentStoreHandler(std::weak_ptr<ZuLokariFolderDocumentManager> loader)
      : loader_(std::move(loader)) {}

  void onLoadFolderDocumentsFolderDocumentIdsException(const std::optional<Documents>& documents,
                                                       const std::optional<Ids>& folderDocumentIds,
                                                       const Error& exception) override {
    if (auto loader = loader_.lock()) {
      loader->onLoadFolderDocumentsFolderDocumentIdsException(documents.value_or(Documents{}),
                                                              folderDocumentIds.value_or(Ids{}), exception);
    }
  }
  void onLoadMediaReadyWithFolderDocuments(bool ready, const Documents& folderDocuments) override {
    if (auto loader = loader_.lock()) loader->onLoadMediaReadyWithFolderDocuments(ready, folderDocuments);
  }

 private:
  std::weak_ptr<ZuLokariFolderDocumentManager> loader_;
};
