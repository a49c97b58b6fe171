/*
 * Archives a topic's link under six fixed keys and builds it back from them. Encoder and decoder
 * share no list of keys, so a key renamed in one has to be renamed in the other, and links
 * archived under the old key would then lose that value.
 */
#include "documents/ZuDocumentLink.h"

#include "documents/internal/model/ZuDocumentCoding.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// Ties the archived class name to its decoder. The text has to match className(), or a stored link
// would not find initWithCoder() when it is read.
const NSKeyedUnarchiver::Registration kZuDocumentLink("ZuDocumentLink", &ZuDocumentLink::initWithCoder);

}  // namespace

void ZuDocumentLink::reset() {
  documentCode_.clear();
  documentLinkName_.clear();
  documentTypeCode_.clear();
  folderDocumentId_.clear();
  documentLinkFolderId_.clear();
}

void ZuDocumentLink::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(documentCode_, "m_DocumentCode");
  coder.encodeObjectForKey(documentLinkName_, "m_DocumentLinkName");
  coder.encodeObjectForKey(documentTypeCode_, "m_DocumentTypeCode");
  coder.encodeInt32ForKey(documentTypeDirection_, "m_DocumentTypeDirection");
  coder.encodeObjectForKey(folderDocumentId_, "m_FolderDocumentId");
  coder.encodeObjectForKey(documentLinkFolderId_, "m_DocumentLinkFolderId");
}

std::shared_ptr<ZuDocumentLink> ZuDocumentLink::initWithCoder(NSKeyedUnarchiver& coder) {
  auto text = [&](std::string_view key) { return ZuDocumentCoding::decodeText(coder, key); };
  return std::make_shared<ZuDocumentLink>(text("m_DocumentCode"), text("m_DocumentLinkName"),
                                          text("m_DocumentTypeCode"), coder.decodeInt32ForKey("m_DocumentTypeDirection"),
                                          text("m_FolderDocumentId"), text("m_DocumentLinkFolderId"));
}
