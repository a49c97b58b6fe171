#pragma once
// ZuLokariUpdateDocumentStoreHandler: hands the document store's query and
// load reports to the loading-event registry. The store holds its listeners
// strongly, so this listener holds the registry weakly.

#include <memory>
#include <string>
#include <utility>

#include "content/loading/ZuLokariUpdateManager.h"
#include "documents/ZuDocumentUpdateHandler.h"

class ZuLokariUpdateDocumentStoreHandler : public ZuDocumentUpdateHandler {
 public:
  explicit ZuLokariUpdateDocumentStoreHandler(std::weak_ptr<ZuLokariUpdateManager> registry)
      : registry_(std::move(registry)) {}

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
