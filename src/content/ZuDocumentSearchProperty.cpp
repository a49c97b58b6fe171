/*
 * Splits a "code:value" text into two optional strings and carries them through a keyed archive.
 * Decoding sets the fields directly instead of splitting a text again, so encodeWithCoder and
 * initWithCoder must agree on both key strings.
 */
#include "content/ZuDocumentSearchProperty.h"

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

const NSKeyedUnarchiver::Registration kZuDocumentSearchProperty("ZuDocumentSearchProperty",
                                                                &ZuDocumentSearchProperty::initWithCoder);

}  // namespace

ZuDocumentSearchProperty::ZuDocumentSearchProperty(const std::optional<std::string>& searchProperty) {
  if (!searchProperty) return;
  const std::size_t colon = searchProperty->find(':');
  if (colon == std::string::npos) return;
  searchPropertyCode_ = searchProperty->substr(0, colon);
  const std::size_t next = searchProperty->find(':', colon + 1);
  // For "a:b:c", colon is 1 and next is 3, so the length is 3 - 1 - 1 = 1 and the value is "b".
  // For "code:", substr starts exactly at the end of the text, which is allowed and gives ""
  // rather than null.
  searchPropertyValue_ =
      searchProperty->substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1);
}

void ZuDocumentSearchProperty::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(searchPropertyCode_, "searchPropertyCode");
  coder.encodeObjectForKey(searchPropertyValue_, "searchPropertyValue");
}

std::shared_ptr<ZuDocumentSearchProperty> ZuDocumentSearchProperty::initWithCoder(NSKeyedUnarchiver& coder) {
  // With nullopt the constructor returns at once, so both fields stay null until the archive sets
  // them.
  auto property = std::make_shared<ZuDocumentSearchProperty>(std::nullopt);
  property->searchPropertyCode_ = coder.decodeObjectOfClassForKey<std::string>("searchPropertyCode");
  property->searchPropertyValue_ = coder.decodeObjectOfClassForKey<std::string>("searchPropertyValue");
  return property;
}
