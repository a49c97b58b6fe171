/*
 * Writes a tag's three strings to a keyed archive and rebuilds the tag by passing them back
 * through its constructor, so the keys must match in both directions.
 */
#include "content/ZuDocumentTag.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// The name is the same string that className() returns; change the two together.
const NSKeyedUnarchiver::Registration kZuDocumentTag("ZuDocumentTag", &ZuDocumentTag::initWithCoder);

}  // namespace

ZuDocumentTag::ZuDocumentTag(std::string documentTagId, std::string documentTagName, std::string documentTypeCode)
    : documentTagId_(std::move(documentTagId)),
      documentTagName_(std::move(documentTagName)),
      documentTypeCode_(std::move(documentTypeCode)) {}

void ZuDocumentTag::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(documentTagId_, "documentTagId");
  coder.encodeObjectForKey(documentTagName_, "documentTagName");
  coder.encodeObjectForKey(documentTypeCode_, "documentTypeCode");
}

std::shared_ptr<ZuDocumentTag> ZuDocumentTag::initWithCoder(NSKeyedUnarchiver& coder) {
  // The fields are plain strings and cannot hold null, so an absent value becomes "" here.
  auto text = [&](const char* key) { return coder.decodeObjectOfClassForKey<std::string>(key).value_or(""); };
  return std::make_shared<ZuDocumentTag>(text("documentTagId"), text("documentTagName"), text("documentTypeCode"));
}
