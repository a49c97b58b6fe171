#pragma once
// ZuLokariUpdateDocumentStoreHandler: connects the loading-event registry to
// the document store, which sits above the registry's layer. The store
// holds its listeners strongly, so this listener holds the registry weakly;
// the registry reaches the store weakly too.
//
//   auto registry = ZuLokariUpdateManager::initWithDocumentManagerMapLibraryManager(
//       connection, ZuLokariUpdateDocumentStoreHandler::documentStore(documents), library);

#include <memory>
#include <string>
#include <utility>

#include "content/ZuLokariUpdateManager.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentUpdateHandler.h"

class ZuLokariUpdateDocumentStoreHandler : public ZuDocumentUpdateHandler {
 public:
  explicit ZuLokariUpdateDocumentStoreHandler(std::weak_ptr<ZuLokariUpdateManager> registry)
      : registry_(std::move(registry)) {}

  // The registry's view of `documents`.
  static ZuLokariUpdateManager::DocumentStore documentStore(const std::shared_ptr<ZuDocumentManager>& documents) {
    std::weak_ptr<ZuDocumentManager> store = documents;
    ZuLokariUpdateManager::DocumentStore view;
    view.refresh = [store] {
      if (auto strong = store.lock()) strong->refresh();
    };
    view.registerUpdateHandler = [store](const std::weak_ptr<ZuLokariUpdateManager>& registry) {
      if (auto strong = store.lock())
        strong->registerUpdateHandler(std::make_shared<ZuLokariUpdateDocumentStoreHandler>(registry));
    };
    return view;
  }

  // The estimate counts every report, answered or failed.
  void onQueryDocumentTypesReady(bool) override {
    if (auto registry = registry_.lock()) registry->onQueryDocumentTypesReady();
  }
  void onQueryDocumentsReadyDocumentCount(bool, std::int32_t documentCount) override {
    if (auto registry = registry_.lock()) registry->onQueryDocumentsReadyDocumentCount(documentCount);
  }
  void onLoadDocumentReady(bool) override {
    if (auto registry = registry_.lock()) registry->onLoadDocumentReady();
  }
  void onDocumentLoadingFinishedForOrganisationWithCode(const std::string& organisationCode) override {
    if (auto registry = registry_.lock()) registry->onDocumentLoadingFinishedForOrganisationWithCode(organisationCode);
  }

 private:
  std::weak_ptr<ZuLokariUpdateManager> registry_;
};
