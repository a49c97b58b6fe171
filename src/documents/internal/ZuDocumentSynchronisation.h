#pragma once
// ZuDocumentSynchronisation: the server half of the document store. It
// sends the store's requests for document types, queried documents,
// document loads and folder-document versions, converts their replies, keeps
// the converted documents in the store's folders, retries the requests of
// the full synchronisation and reports on the main loop, to a completion or
// to the store's listeners. ZuDocumentManager's operations of the same names
// forward here.
//
//   ZuDocumentSynchronisation::refresh(store);        // types, query, loads in batches
//   ZuDocumentSynchronisation::loadDocumentsWithFolderDocumentIdsOnLoadFolderDocuments(
//       store, {"{FD1}"}, [](const auto& documents, const auto& error) { ... });
//
// Requests start on the main loop and every completion and listener call
// runs there. Document loads and version replies are converted on the
// background queue, which also writes the converted documents; type and
// query replies are converted on the main loop, where a record that cannot
// be read fails the request. A loaded record that cannot be read is left
// out (and logged); the others are kept. A failed request of the full
// synchronisation is sent again 300 s later, without end, as long as the
// store lives; the other requests are not retried. Versions are 32-bit: a
// cached copy is current when its version is at least the wanted one.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/ZuException.h"

class DocumentControlInterface;
class DocumentControl_LoadDocumentsMessage;
class FolderDocumentControlInterface;
class ZuDocument;
class ZuDocumentManager;
class ZuDocumentType;
class ZuFolderDocument;
class ZuFolderDocumentVersion;

class ZuDocumentSynchronisation {
 public:
  using Store = std::shared_ptr<ZuDocumentManager>;
  using Documents = std::vector<std::shared_ptr<ZuDocument>>;
  using DocumentTypes = std::vector<std::shared_ptr<ZuDocumentType>>;
  using FolderDocuments = std::vector<std::shared_ptr<ZuFolderDocument>>;
  using Versions = std::vector<std::shared_ptr<ZuFolderDocumentVersion>>;
  using Ids = std::vector<std::string>;
  using Error = std::optional<ZuException>;
  using OnLoadFolderDocuments = std::function<void(const Documents&, const Error&)>;
  using OnQueryDocumentVersions = std::function<void(const Versions&, const Error&)>;

  // Seconds before a failed request of the full synchronisation is sent again.
  static constexpr int kRetrySeconds = 300;

  // ---- The full synchronisation

  // Nothing while one runs; else queryDocumentTypes.
  static void refresh(const Store& store);
  static void queryDocumentTypes(const Store& store);
  static void queryDocumentsWithDocumentTypeFilter(const Store& store, const std::optional<DocumentTypes>& filter);
  // One batch of queried documents, by code.
  static void loadDocumentsWithDocuments(const Store& store, const Documents& documents);

  // ---- Loads on demand

  // Loads the items ("version|code") whose copy in the folder and
  // organisation is missing or older; items without "|" are passed over.
  static void loadDocumentsWithDocumentCodesFolderIdOrganisationCode(const Store& store, const Ids& documentCodes,
                                                                     const std::optional<std::string>& folderId,
                                                                     const std::string& organisationCode);
  // Without a completion the listeners hear the result.
  static void loadDocumentsWithFolderDocumentIdsOnLoadFolderDocuments(const Store& store, const Ids& folderDocumentIds,
                                                                      OnLoadFolderDocuments onLoadFolderDocuments);
  // Loads the stale ones; the result is the loaded documents followed by
  // the current copies, which take the read marks of `folderDocuments`.
  static void loadDocumentsWithFolderDocumentVersionsFolderDocumentsOnLoadFolderDocuments(
      const Store& store, const Versions& versions, const FolderDocuments& folderDocuments,
      OnLoadFolderDocuments onLoadFolderDocuments);
  // Nothing while the library is logged off; an empty list is answered to
  // the listeners at once.
  static void queryDocumentVersionsWithFolderDocumentIdsOnQueryDocumentVersions(
      const Store& store, const Ids& folderDocumentIds, OnQueryDocumentVersions onQueryDocumentVersions);

  // ---- Version checks against the cache

  static Ids getUnavailableFolderDocumentIdsWithFolderDocumentVersions(const ZuDocumentManager& store,
                                                                       const std::optional<Versions>& versions);
  static bool hasDocumentsAvailableWithFolderDocumentVersions(const ZuDocumentManager& store,
                                                              const std::optional<Versions>& versions);
  static bool hasDocumentsAvailableWithDocumentCodesFolderId(const ZuDocumentManager& store, const Ids& documentCodes,
                                                             const std::optional<std::string>& folderId);
  static bool hasDocumentsAvailableWithDocumentCodesAndVersionFolderId(ZuDocumentManager& store,
                                                                       const Ids& documentCodes,
                                                                       const std::optional<std::string>& folderId);
  // Whether a copy of `cachedVersion` (none: no copy) serves `wantedVersion`.
  static bool isCurrent(std::optional<std::int32_t> cachedVersion, std::int32_t wantedVersion);
  // "version|code" as (version, code); none for a text without "|".
  static std::optional<std::pair<std::int32_t, std::string>> versionedCodeOf(const std::string& item);

  // A new GUID, the whole seconds since 1 January 2001 UTC and "." with the
  // bundle's short version, its dots made dashes.
  static std::string getObjectSignature();

 private:
  // The store's interfaces; none when it has no library or connection.
  static std::shared_ptr<DocumentControlInterface> documentControl(const ZuDocumentManager& store);
  static std::shared_ptr<FolderDocumentControlInterface> folderDocumentControl(const ZuDocumentManager& store);
  // Sets ApplicationCode, DeviceCode and, when not empty, OrganisationCode.
  template <typename Message>
  static std::shared_ptr<Message> withCodes(const ZuDocumentManager& store, std::shared_ptr<Message> message,
                                            const std::string& organisationCode);
  // A failure of a request without completion: a system-log line, then
  // (by `report`) the listeners, then a trace of the library.
  static void reportFailure(ZuDocumentManager& store, const std::string& transaction, const ZuException& failure,
                            const std::function<void()>& report);
  // The documents of a folder-document load, each kept under its folder
  // document id; `withCompletion` chooses what else is kept and set.
  static Documents keepFolderDocuments(ZuDocumentManager& store, DocumentControl_LoadDocumentsMessage& reply,
                                       bool withCompletion);
  // Marks the current copy read when its folder document is read, and keeps it again.
  static void carryReadMark(ZuDocumentManager& store, const std::shared_ptr<ZuDocument>& copy,
                            const FolderDocuments& folderDocuments);
};
