/*
 * Forwards three kinds of store report to an owner held by a weak pointer, and drops a report once
 * that owner is gone. The load report is required of an owner; the other two are optional and
 * settled at compile time.
 */
#pragma once
// ZuWeakDocumentUpdateHandler: hands the document store's load reports to a
// screen without keeping it alive: the store holds its listeners strongly,
// and the screen holds the store. Reports the screen has no operation for
// are passed over.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "documents/ZuDocumentUpdateHandler.h"

template <class Owner>
class ZuWeakDocumentUpdateHandler : public ZuDocumentUpdateHandler {
 public:
  explicit ZuWeakDocumentUpdateHandler(std::weak_ptr<Owner> owner) : owner_(std::move(owner)) {}

  void onLoadFolderDocumentsFolderDocumentIdsException(const std::optional<Documents>& documents,
                                                       const std::optional<Ids>& folderDocumentIds,
                                                       const Error& exception) override {
    // The locked pointer keeps the screen alive until the call returns, even if handling the
    // report releases its last other owner. No compile-time test guards this call, so an Owner
    // without the method does not compile.
    if (auto owner = owner_.lock()) {
      owner->onLoadFolderDocumentsFolderDocumentIdsException(documents, folderDocumentIds, exception);
    }
  }
  void onDocumentLoadingFinishedForOrganisationWithCodeFolderIdSuccess(const std::string& organisationCode,
                                                                       const std::string& folderId,
                                                                       bool success) override {
    // Tests whether Owner can be called with exactly these arguments. If the method is renamed,
    // made inaccessible or given other parameters, the body compiles to nothing and the report is
    // silently lost, without an error.
    if constexpr (requires(Owner& owner) {
                    owner.onDocumentLoadingFinishedForOrganisationWithCodeFolderIdSuccess(organisationCode, folderId,
                                                                                          success);
                  }) {
      if (auto owner = owner_.lock()) {
        owner->onDocumentLoadingFinishedForOrganisationWithCodeFolderIdSuccess(organisationCode, folderId, success);
      }
    }
  }
  void onLoadDocumentImagesReadyWithDocument(bool success, const std::shared_ptr<ZuDocument>& document) override {
    if constexpr (requires(Owner& owner) { owner.onLoadDocumentImagesReadyWithDocument(success, document); }) {
      if (auto owner = owner_.lock()) owner->onLoadDocumentImagesReadyWithDocument(success, document);
    }
  }

 private:
  std::weak_ptr<Owner> owner_;
};
