/*
 * Archives the answer to an existence check, an id and a found flag, and reads it back under the
 * same two keys.
 */
#include "content/ZuFolderDocumentCheck.h"

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

const NSKeyedUnarchiver::Registration kZuFolderDocumentCheck("ZuFolderDocumentCheck",
                                                             &ZuFolderDocumentCheck::initWithCoder);

}  // namespace

void ZuFolderDocumentCheck::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(folderDocumentId, "folderDocumentId");
  coder.encodeBoolForKey(isFound, "isFound");
}

// A missing id gives "", so the result is an object even for an incomplete archive and a caller
// has to look at the id itself.
std::shared_ptr<ZuFolderDocumentCheck> ZuFolderDocumentCheck::initWithCoder(NSKeyedUnarchiver& coder) {
  return std::make_shared<ZuFolderDocumentCheck>(
      coder.decodeObjectOfClassForKey<std::string>("folderDocumentId").value_or(""),
      coder.decodeBoolForKey("isFound"));
}
