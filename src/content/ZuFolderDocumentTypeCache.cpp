/*
 * Saves and restores one cache of document ids through a keyed archive. Encoder and decoder share
 * three keys, and the registration ties the archived class name to the decoder.
 */
#include "content/ZuFolderDocumentTypeCache.h"

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

const NSKeyedUnarchiver::Registration kZuFolderDocumentTypeCache("ZuFolderDocumentTypeCache",
                                                                 &ZuFolderDocumentTypeCache::initWithCoder);

}  // namespace

void ZuFolderDocumentTypeCache::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(folderDocumentTypeCode, "folderDocumentTypeCode");
  ZuValue::Array ids(folderDocumentIds.begin(), folderDocumentIds.end());
  coder.encodeObjectForKey(ids, "folderDocumentIds");
  coder.encodeBoolForKey(shouldUpdate, "shouldUpdate");
}

std::shared_ptr<ZuFolderDocumentTypeCache> ZuFolderDocumentTypeCache::initWithCoder(NSKeyedUnarchiver& coder) {
  std::vector<std::string> ids;
  if (auto items = coder.decodeObjectOfClassForKey<ZuValue::Array>("folderDocumentIds")) {
    for (const ZuValue& item : *items) {
      // Entries that are not text are skipped and the stored order is kept, so "a", 7, "b" comes
      // back as "a", "b".
      if (const std::string* id = item.getIf<std::string>()) ids.push_back(*id);
    }
  }
  auto cache = std::make_shared<ZuFolderDocumentTypeCache>(
      coder.decodeObjectOfClassForKey<std::string>("folderDocumentTypeCode").value_or(""), std::move(ids));
  // The constructor takes no flag and leaves it false, so without this step a stale cache would
  // come back as current.
  cache->shouldUpdate = coder.decodeBoolForKey("shouldUpdate");
  return cache;
}
