#pragma once
// ZuRecordingDocumentStore: a document store without a server connection
// that loads nothing, as a store with nothing new to load: each load with a
// completion hears no documents on the main loop. It notes what the loading
// code asks of it, in order: each organisation it is pointed at and each
// wipe.
//
//   auto documents = std::make_shared<ZuRecordingDocumentStore>();
//   ... load ...
//   EXPECT_EQ(documents->asked, "clear code:DEMO ");

#include <optional>
#include <string>
#include <utility>

#include "documents/ZuDocumentManager.h"
#include "platform/foundation/NSRunLoop.h"

class ZuRecordingDocumentStore : public ZuDocumentManager {
 public:
  ZuRecordingDocumentStore() : ZuDocumentManager(nullptr, nullptr, "") {}

  void setOrganisationCode(std::string organisationCode) override {
    asked += "code:" + organisationCode + " ";
    ZuDocumentManager::setOrganisationCode(std::move(organisationCode));
  }
  void clearCache() override {
    asked += "clear ";
    ZuDocumentManager::clearCache();
  }
  void loadDocumentsWithFolderDocumentIdsOnLoadFolderDocuments(const Ids&, OnLoadFolderDocuments onLoad) override {
    loadNothing(std::move(onLoad));
  }
  void loadDocumentsWithFolderDocumentVersionsFolderDocumentsOnLoadFolderDocuments(
      const Versions&, const FolderDocuments&, OnLoadFolderDocuments onLoad) override {
    loadNothing(std::move(onLoad));
  }

  std::string asked;

 private:
  static void loadNothing(OnLoadFolderDocuments onLoad) {
    if (onLoad) NSRunLoop::mainRunLoop()->postTask([onLoad = std::move(onLoad)] { onLoad({}, std::nullopt); });
  }
};
