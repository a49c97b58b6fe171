#pragma once
// ZuUserDefaultsDocumentLoader: finds the organisation's user-defaults
// document (type "UserPropertySheet", code "UserDefaults", in the root
// folder), makes sure the signed-in user has a record of it (created with
// the inputs' defaults when the server names none), reads the record's
// values, adds the default of every input the record lacks (and sends the
// completed values back), and keeps the document as the store's
// user-defaults document (ZuDocumentManager::getUserDefaultsDocument).
//
//   auto loader = std::make_shared<ZuUserDefaultsDocumentLoader>(folders, documents, records);
//   loader->checkUserDefaultsWithFolderDocuments(rootDocuments);   // after a root load
//   loader->refreshUserDefaults(languages);                        // before the settings show
//
// The loader queue makes it and calls it. Every step returns at once and
// goes on in the stores' completions; a step that finds nothing, or fails,
// stops quietly. Main loop only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ZuDocument;
class ZuDocumentManager;
class ZuFolderDocumentManager;
class ZuFolderDocumentObjectManager;

class ZuUserDefaultsDocumentLoader : public std::enable_shared_from_this<ZuUserDefaultsDocumentLoader> {
 public:
  using Documents = std::vector<std::shared_ptr<ZuDocument>>;

  static constexpr const char* kDocumentTypeCode = "UserPropertySheet";
  static constexpr const char* kDocumentCode = "UserDefaults";

  // Holds the three stores weakly: they belong to the composition root.
  ZuUserDefaultsDocumentLoader(std::weak_ptr<ZuFolderDocumentManager> folderDocumentManager,
                               std::weak_ptr<ZuDocumentManager> documentManager,
                               std::weak_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager);

  // With a stored document that names its record, reads that record again;
  // otherwise lists the selected organisation's root folder in `languages`,
  // loads its user-defaults documents and checks them.
  void refreshUserDefaults(const std::vector<std::int32_t>& languages);
  // The first user-defaults document of the list: the user's record of it,
  // created when the server names none, then read.
  void checkUserDefaultsWithFolderDocuments(const Documents& documents);
  // Reads the record's values into the document and stores it; inputs the
  // record lacks get their defaults, which are then sent to the server.
  void obtainUserDefaultsWithDocumentFolderDocumentObjectId(const std::shared_ptr<ZuDocument>& document,
                                                            const std::string& folderDocumentObjectId);

 private:
  std::weak_ptr<ZuFolderDocumentManager> folderDocumentManager_;
  std::weak_ptr<ZuDocumentManager> documentManager_;
  std::weak_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager_;
};
