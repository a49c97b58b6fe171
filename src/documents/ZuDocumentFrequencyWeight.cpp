/*
 * Turns one advertisement's showing count into an archive and back, with the reading function
 * registered under the class name so that an unarchiver can rebuild the object.
 */
#include "documents/ZuDocumentFrequencyWeight.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

const NSKeyedUnarchiver::Registration kZuDocumentFrequencyWeight("ZuDocumentFrequencyWeight",
                                                                 &ZuDocumentFrequencyWeight::initWithCoder);

}  // namespace

ZuDocumentFrequencyWeight::ZuDocumentFrequencyWeight(std::string documentId, std::int32_t frequencyWeight)
    : documentId_(std::move(documentId)), frequencyWeight_(frequencyWeight) {}

void ZuDocumentFrequencyWeight::encodeWithCoder(NSKeyedArchiver& coder) const {
  // Both keys must stay as initWithCoder reads them: a renamed "frequencyWeight" would make stored
  // records read as 0, which counts as used up.
  coder.encodeObjectForKey(documentId_, "documentId");
  coder.encodeInt32ForKey(frequencyWeight_, "frequencyWeight");
}

std::shared_ptr<ZuDocumentFrequencyWeight> ZuDocumentFrequencyWeight::initWithCoder(NSKeyedUnarchiver& coder) {
  return std::make_shared<ZuDocumentFrequencyWeight>(
      coder.decodeObjectOfClassForKey<std::string>("documentId").value_or(""),
      coder.decodeInt32ForKey("frequencyWeight"));
}
