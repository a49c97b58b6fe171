/*
 * Stores inbox documents one file each, named from the document's id and, when there is one, the
 * id of its record. add() and remove() both build the name with fileIdOf(), so the same pair of
 * ids leads to the same file. documents() and unreadCount() read the folder afresh on each call
 * and keep no list in memory, but they treat files that do not decode differently.
 */
#include "documents/internal/ZuDocumentInbox.h"

#include "documents/ZuDocument.h"

namespace {

const char* const kInboxDocuments = "InboxDocuments";

}  // namespace

ZuDocumentInbox::ZuDocumentInbox() : entries_(kInboxDocuments, 1) {}

// "{A1}" with "{B2}" gives "{A1}.{B2}"; a missing or empty object id gives plain "{A1}".
std::string ZuDocumentInbox::fileIdOf(const std::string& folderDocumentId,
                                      const std::optional<std::string>& folderDocumentObjectId) {
  if (!folderDocumentObjectId || folderDocumentObjectId->empty()) return folderDocumentId;
  return folderDocumentId + "." + *folderDocumentObjectId;
}

void ZuDocumentInbox::add(const std::shared_ptr<ZuDocument>& document) const {
  entries_.archiveObjectToFile(document, fileIdOf(document->folderDocumentId(), document->folderDocumentObjectId()));
}

void ZuDocumentInbox::remove(const std::string& folderDocumentId,
                             const std::optional<std::string>& folderDocumentObjectId) const {
  const std::string fileId = fileIdOf(folderDocumentId, folderDocumentObjectId);
  // The exact entry is removed only if it decodes as a document.
  if (entries_.unarchiveObjectFromFile(fileId).objectOfClass<ZuDocument>()) entries_.removeFile(fileId);
  // With an object id just that one entry goes; without one, the document's record entries go too.
  if (folderDocumentObjectId && !folderDocumentObjectId->empty()) return;
  // The document's record entries ("{A1}.{B2}"), not those of another id
  // that merely begins the same way.
  for (const auto& name : fileIds()) {
    // fileIds() returned its own list of names, so deleting files does not disturb the loop.
    if (name.starts_with(folderDocumentId + ".")) entries_.removeFile(name);
  }
}

ZuDocumentInbox::Ids ZuDocumentInbox::fileIds() const { return entries_.contentsOfFolder().value_or(Ids{}); }

ZuDocumentInbox::Documents ZuDocumentInbox::documents() const {
  Documents documents;
  for (const std::string& name : fileIds()) {
    if (auto document = entries_.unarchiveObjectFromFile(name).objectOfClass<ZuDocument>()) {
      documents.push_back(std::move(document));
    }
  }
  return documents;
}

// Static, so a caller needs no inbox of its own; the local one opens the same folder.
std::size_t ZuDocumentInbox::unreadCount() {
  const ZuDocumentInbox inbox;
  std::size_t unread = 0;
  for (const auto& name : inbox.fileIds()) {
    auto document = inbox.entries_.unarchiveObjectFromFile(name).objectOfClass<ZuDocument>();
    // A file that does not decode counts as unread, although documents() leaves it out: one
    // opened, one unopened and one undecodable file give 2.
    if (!document || !document->documentUserOpened()) ++unread;
  }
  return unread;
}
