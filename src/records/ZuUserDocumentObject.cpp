/*
 * Archives a pair of ids and rebuilds the object from the archive. encodeWithCoder and
 * initWithCoder share two key strings, which must stay alike in both or the ids read back as "".
 * The static registration hands initWithCoder to the unarchiver under the class name.
 */
#include "records/ZuUserDocumentObject.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// Must be the same text as className(). As a namespace-scope object it registers itself, without a
// call from elsewhere.
const NSKeyedUnarchiver::Registration kZuUserDocumentObject("ZuUserDocumentObject",
                                                            &ZuUserDocumentObject::initWithCoder);

}  // namespace

std::shared_ptr<ZuUserDocumentObject>
ZuUserDocumentObject::userDocumentObjectWithFolderDocumentIdFolderDocumentObjectId(std::string folderDocumentId,
                                                                                   std::string folderDocumentObjectId) {
  return std::make_shared<ZuUserDocumentObject>(std::move(folderDocumentId), std::move(folderDocumentObjectId));
}

void ZuUserDocumentObject::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(folderDocumentId_, "_folderDocumentId");
  coder.encodeObjectForKey(folderDocumentObjectId_, "_folderDocumentObjectId");
}

std::shared_ptr<ZuUserDocumentObject> ZuUserDocumentObject::initWithCoder(NSKeyedUnarchiver& coder) {
  return std::make_shared<ZuUserDocumentObject>(
      coder.decodeObjectOfClassForKey<std::string>("_folderDocumentId").value_or(""),
      coder.decodeObjectOfClassForKey<std::string>("_folderDocumentObjectId").value_or(""));
}
