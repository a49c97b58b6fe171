/*
 * Archives a tag category together with its tags and restores it by filling an empty category
 * field by field, under the same three keys.
 */
#include "content/ZuDocumentTagCategory.h"

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

const NSKeyedUnarchiver::Registration kZuDocumentTagCategory("ZuDocumentTagCategory",
                                                             &ZuDocumentTagCategory::initWithCoder);

}  // namespace

void ZuDocumentTagCategory::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(documentTagCategoryId, "documentTagCategoryId");
  coder.encodeObjectForKey(documentTagCategoryName, "documentTagCategoryName");
  // The tags go in as objects, not as ids, so ZuDocumentTag's own coder methods decide what is
  // kept of each one.
  coder.encodeObjectForKey(documentTags, "documentTags");
}

std::shared_ptr<ZuDocumentTagCategory> ZuDocumentTagCategory::initWithCoder(NSKeyedUnarchiver& coder) {
  auto category = std::make_shared<ZuDocumentTagCategory>();
  category->documentTagCategoryId = coder.decodeObjectOfClassForKey<std::string>("documentTagCategoryId").value_or("");
  category->documentTagCategoryName =
      coder.decodeObjectOfClassForKey<std::string>("documentTagCategoryName").value_or("");
  // The element type limits this key to ZuDocumentTag objects; unlike the two strings above, it
  // needs no value_or fallback.
  category->documentTags = coder.decodeArrayOfObjectsOfClassForKey<ZuDocumentTag>("documentTags");
  return category;
}
