#pragma once
// ZuLokariFolderWalkListener: hands the file store's folder replies and the
// document store's folder loads to the Lokari manager's folder walk. Both
// stores hold their listeners strongly, so this one holds the manager
// weakly.

#include <memory>
#include <string>
#include <utility>

#include "content/loading/ZuLokariManager.h"
#include "documents/ZuDocumentUpdateHandler.h"
#include "files/ZuFileUpdateHandler.h"

class ZuLokariFolderWalkListener : public ZuFileUpdateHandler, public ZuDocumentUpdateHandler {
 public:
  explicit ZuLokariFolderWalkListener(std::weak_ptr<ZuLokariManager> manager) : manager_(std::move(manager)) {}

  void onQueryFilesWithFolder(const std::shared_ptr<ZuFolder>& folder) override {
    if (auto manager = manager_.lock()) manager->onQueryFilesWithFolder(folder);
  }
  void onDocumentLoadingFinishedForOrganisationWithCodeFolderIdSuccess(const std::string& organisationCode,
                                                                      const std::string& folderId,
                                                                      bool success) override {
    if (auto manager = manager_.lock()) {
      manager->onDocumentLoadingFinishedForOrganisationWithCodeFolderIdSuccess(organisationCode, folderId, success);
    }
  }

 private:
  std::weak_ptr<ZuLokariManager> manager_;
};
