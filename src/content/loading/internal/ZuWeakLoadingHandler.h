#pragma once
// ZuWeakLoadingHandler: hands the loader's and the organisation store's
// reports to a loading screen or preloader without keeping it alive: the
// loading object holds both managers, and they hold their handlers strongly,
// so registering the object itself would keep it for as long as it stays
// registered.

#include <memory>
#include <utility>
#include <vector>

#include "organisations/model/ZuWeakOrganisationsUpdateHandler.h"
#include "content/loading/ZuLokariFolderDocumentManager.h"

template <class Owner>
class ZuWeakLoadingHandler : public ZuLokariFolderDocumentUpdateHandler, public ZuWeakOrganisationsUpdateHandler<Owner> {
  using ZuWeakOrganisationsUpdateHandler<Owner>::owner_;

 public:
  explicit ZuWeakLoadingHandler(std::weak_ptr<Owner> owner) : ZuWeakOrganisationsUpdateHandler<Owner>(std::move(owner)) {}

  void onFinishedLoadingFoldersFolderDocuments(const FolderIds& folderIds, const Documents& folderDocuments) override {
    if (auto owner = owner_.lock()) owner->onFinishedLoadingFoldersFolderDocuments(folderIds, folderDocuments);
  }
  void onFinishedLoadingMediaForDocuments(const std::vector<std::shared_ptr<ZuDocument>>& documents) override {
    if (auto owner = owner_.lock()) owner->onFinishedLoadingMediaForDocuments(documents);
  }
};
