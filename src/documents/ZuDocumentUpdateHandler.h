#pragma once
// ZuDocumentUpdateHandler: what a listener of the document store hears when
// document queries, loads, media downloads and answer posts finish. Every
// operation is optional: a listener overrides the ones it wants. Called on
// the main loop, by ZuDocumentUpdateManager.
//
//   class Loader : public ZuDocumentUpdateHandler {
//     void onDocumentLoadingFinished() override { ... }
//   };
//   documentManager->registerUpdateHandler(std::make_shared<Loader>());

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ZuException.h"

class ZuDocument;
class ZuFolderDocumentVersion;

class ZuDocumentUpdateHandler {
 public:
  using Documents = std::vector<std::shared_ptr<ZuDocument>>;
  using Versions = std::vector<std::shared_ptr<ZuFolderDocumentVersion>>;
  using Ids = std::vector<std::string>;
  using Error = std::optional<ZuException>;

  virtual ~ZuDocumentUpdateHandler() = default;

  // The document-type query answered or failed.
  virtual void onQueryDocumentTypesReady(bool /*success*/) {}
  // The document query answered or failed; `documentCount` queried documents.
  virtual void onQueryDocumentsReadyDocumentCount(bool /*success*/, std::int32_t /*documentCount*/) {}
  // A single document was loaded.
  virtual void onLoadDocumentReady(bool /*success*/) {}
  // Documents loaded by code.
  virtual void onLoadDocumentsReady(bool /*success*/) {}
  // A version query without completion ended.
  virtual void onQueryDocumentVersionsException(const std::optional<Versions>& /*versions*/,
                                                const Error& /*exception*/) {}
  // A load by folder document ids without completion ended; `folderDocumentIds`
  // are the ids it was given.
  virtual void onLoadFolderDocumentsFolderDocumentIdsException(const std::optional<Documents>& /*documents*/,
                                                               const std::optional<Ids>& /*folderDocumentIds*/,
                                                               const Error& /*exception*/) {}
  // The images of one document are downloaded.
  virtual void onLoadDocumentImagesReadyWithDocument(bool /*success*/,
                                                     const std::shared_ptr<ZuDocument>& /*document*/) {}
  // The media of a folder are downloaded.
  virtual void onLoadMediaReadyWithFolderId(bool /*success*/, const std::string& /*folderId*/) {}
  // The media of these folder documents are downloaded.
  virtual void onLoadMediaReadyWithFolderDocuments(bool /*success*/, const Documents& /*folderDocuments*/) {}
  // A queried document is newer than the stored copy.
  virtual void onNewVersionAvailableForDocumentWithCode(const std::string& /*documentCode*/) {}
  // The organisation's documents are loaded.
  virtual void onDocumentLoadingFinishedForOrganisationWithCode(const std::string& /*organisationCode*/) {}
  // The documents of one folder are loaded, or their load failed.
  virtual void onDocumentLoadingFinishedForOrganisationWithCodeFolderIdSuccess(const std::string& /*organisationCode*/,
                                                                               const std::string& /*folderId*/,
                                                                               bool /*success*/) {}
  // Any document loading ended.
  virtual void onDocumentLoadingFinished() {}
  // A direct answer post without completion succeeded or failed.
  virtual void onSetDocumentElementInputAnswersReady(bool /*success*/) {}
};
