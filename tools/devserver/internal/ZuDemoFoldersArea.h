#pragma once
// ZuDemoFoldersArea: folders and documents. The root folder of a device's
// user, the folder tree with its counts, the folder documents found by
// folder, name, type and tags, whole documents and document types, versions
// and checks of folder documents, each user's read marks, and the document
// tags. Loads documents.xml, document-types.xml and tags.xml; the folder
// tree is the shared state's.
//
//   ZuDemoFoldersArea folders(folder, state);
//   folders.serveOn(serve);

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "devserver/internal/ZuDemoArea.h"

class ZuDemoFoldersArea : public ZuDemoArea {
 public:
  ZuDemoFoldersArea(const std::filesystem::path& folder, ZuDemoState& state);

  void serveOn(const Serve& serve) override;

 private:
  struct Statistics {
    bool folders = true;
    bool reads = true;
    std::set<std::string> read;  // the folder documents the asking user has read
  };

  // The folder documents that the user of the message's device has read;
  // none for a device linked to no user.
  std::set<std::string> readsOf(ZuClass& message) const;
  // Whether the folder document is one the organisation withdrew once the
  // user read it: QueryDocuments leaves it out and CheckFolderDocuments no
  // longer finds it for that user.
  static bool isWithdrawn(ZuClass& document, const std::set<std::string>& read);
  // The id of the first folder document (by folder id) that holds the code.
  std::optional<std::string> firstFolderDocumentOf(const std::string& documentCode) const;
  Items tagCategoriesFor(ZuClass& message) const;
  std::shared_ptr<ZuClass> folderReply(const std::string& folderId, std::int64_t depth,
                                       const Statistics& statistics) const;
  void collectDocuments(const std::string& folderId, std::int64_t depth, Items& documents) const;
  // The folder's documents (and its subfolders' when aggregated); only those
  // in `read` when it is given.
  std::size_t documentCount(const std::string& folderId, bool aggregated,
                            const std::set<std::string>* read = nullptr) const;

  Response getRoot(const Request& request);
  Response queryFolders(const Request& request);
  Response queryDocuments(const Request& request);
  Response queryDocumentVersions(const Request& request);
  Response checkFolderDocuments(const Request& request);
  Response registerItemReads(const Request& request);
  Response registerAllItemsAsRead(const Request& request);
  Response queryDocumentTagCategories(const Request& request);
  Response queryDocumentTags(const Request& request);
  Response loadDocuments(const Request& request);
  Response queryDocumentTypes(const Request& request);
  // DocumentControl's QueryDocuments: the documents of documents.xml by type.
  Response queryDocumentList(const Request& request);

  std::map<std::string, std::shared_ptr<ZuClass>> documents_;  // by document code
  Items documentTypes_;
  Items tagCategories_;
  std::map<std::string, std::set<std::string>> reads_;  // folder documents read, by user code
};
