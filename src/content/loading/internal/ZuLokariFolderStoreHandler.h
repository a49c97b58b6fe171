#pragma once
// ZuLokariFolderStoreHandler: hands the folder store's reports to the loader
// without keeping the loader alive: the loader holds the folder store, and
// the store holds its handlers strongly.

#include <memory>
#include <optional>
#include <utility>

#include "content/ZuFolderDocumentUpdateManager.h"
#include "content/loading/ZuLokariFolderDocumentManager.h"

class ZuLokariFolderStoreHandler : public ZuFolderDocumentUpdateHandler {
 public:
  explicit ZuLokariFolderStoreHandler(std::weak_ptr<ZuLokariFolderDocumentManager> loader)
      : loader_(std::move(loader)) {}

  void onQueryFoldersFolderIdsException(const Folders& folders, const FolderIds& folderIds,
                                        const std::optional<ZuException>& exception) override {
    if (auto loader = loader_.lock()) loader->onQueryFoldersFolderIdsException(folders, folderIds, exception);
  }
  void onQueryDocumentsFolderIdsException(const Documents& documents, const FolderIds& folderIds,
                                          const std::optional<ZuException>& exception) override {
    if (auto loader = loader_.lock()) loader->onQueryDocumentsFolderIdsException(documents, folderIds, exception);
  }

 private:
  std::weak_ptr<ZuLokariFolderDocumentManager> loader_;
};
