#pragma once
// ZuDocumentInbox: the documents sent to the person ("InboxDocuments"), each
// under its file id: the folder document id, or it, "." and a record id.
// An entry keeps the document with its read mark.
//
//   ZuDocumentInbox inbox;
//   inbox.add(*document);
//   ZuDocumentInbox::unreadCount();
//
// Main loop only.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/ZuFiles.h"

class ZuDocument;

class ZuDocumentInbox {
 public:
  using Ids = std::vector<std::string>;
  using Documents = std::vector<std::shared_ptr<ZuDocument>>;

  ZuDocumentInbox();

  // The folder document id, or "%@.%@" of it and a record id.
  static std::string fileIdOf(const std::string& folderDocumentId,
                              const std::optional<std::string>& folderDocumentObjectId);
  // Under the file id, replacing an entry of the same id with its read mark.
  void add(const std::shared_ptr<ZuDocument>& document) const;
  // Without a record id also every entry of the document's records.
  void remove(const std::string& folderDocumentId, const std::optional<std::string>& folderDocumentObjectId) const;
  Ids fileIds() const;
  // The entries that read back, in file-id order.
  Documents documents() const;
  // An entry that cannot be read counts as unread.
  static std::size_t unreadCount();

 private:
  ZuFiles entries_;
};
