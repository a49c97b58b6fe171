/*
 * Holds the number, publish time and document id of one version, and moves them to and from a
 * keyed archive. The fields are set only by the constructor, so decoding reads all three values
 * first and builds the object in one step.
 */
#include "content/ZuFolderDocumentVersion.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// The name must equal what className() returns, since that is the name this class gives for
// itself.
const NSKeyedUnarchiver::Registration kZuFolderDocumentVersion("ZuFolderDocumentVersion",
                                                               &ZuFolderDocumentVersion::initWithCoder);

}  // namespace

ZuFolderDocumentVersion::ZuFolderDocumentVersion(std::int32_t documentVersionNumber,
                                                 time_point documentVersionPublishTime, std::string folderDocumentId)
    : documentVersionNumber_(documentVersionNumber),
      documentVersionPublishTime_(documentVersionPublishTime),
      folderDocumentId_(std::move(folderDocumentId)) {}

void ZuFolderDocumentVersion::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeInt32ForKey(documentVersionNumber_, "documentVersionNumber");
  // The time is written as an object, not a number, and is read back as ZuValue::Date.
  coder.encodeObjectForKey(documentVersionPublishTime_, "documentVersionPublishTime");
  coder.encodeObjectForKey(folderDocumentId_, "folderDocumentId");
}

std::shared_ptr<ZuFolderDocumentVersion> ZuFolderDocumentVersion::initWithCoder(NSKeyedUnarchiver& coder) {
  // A missing time becomes time_point{}, the clock's epoch, and a missing id becomes an empty
  // text, so decoding still yields an object.
  return std::make_shared<ZuFolderDocumentVersion>(
      coder.decodeInt32ForKey("documentVersionNumber"),
      coder.decodeObjectOfClassForKey<ZuValue::Date>("documentVersionPublishTime").value_or(time_point{}),
      coder.decodeObjectOfClassForKey<std::string>("folderDocumentId").value_or(""));
}
