#pragma once
// ZuDocumentCodeLookup: the document of a code in a folder, from the
// document store when it holds it, else fetched: the folder store lists the
// folder's documents and the document store loads the one of that code,
// which it then holds by its code too. A screen that names a document by
// its code shows it on its first start as on later ones.
//
//   ZuDocumentCodeLookup::findDocumentWithDocumentCodeFolderIdOnFound(
//       documents, folders, "Register", rootFolderId, [](const std::shared_ptr<ZuDocument>& found) { ... });
//
// The answer comes at once for a stored document, else once the server has
// answered; it is empty when the folder has no document of the code or a
// request failed. Main loop only.

#include <functional>
#include <memory>
#include <string>

class ZuDocument;
class ZuDocumentManager;
class ZuFolderDocumentManager;

class ZuDocumentCodeLookup {
 public:
  using OnFound = std::function<void(const std::shared_ptr<ZuDocument>& found)>;

  static void findDocumentWithDocumentCodeFolderIdOnFound(const std::shared_ptr<ZuDocumentManager>& documents,
                                                          const std::shared_ptr<ZuFolderDocumentManager>& folders,
                                                          const std::string& documentCode,
                                                          const std::string& folderId, OnFound onFound);
};
