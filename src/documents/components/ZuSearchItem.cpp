/*
 * Builds search items and turns them into keyed archives and back. The two keys written on
 * encoding are the ones read on decoding, so a change to one side has to be made to the other.
 */
#include "documents/components/ZuSearchItem.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// Ties the name to its decoder; it is the same string className() returns, so the two have to
// change together.
const NSKeyedUnarchiver::Registration kZuSearchItem("ZuSearchItem", &ZuSearchItem::initWithCoder);

}  // namespace

std::shared_ptr<ZuSearchItem> ZuSearchItem::searchItemWithIdSearchItemName(std::string searchItemId,
                                                                          std::string searchItemName) {
  return std::make_shared<ZuSearchItem>(std::move(searchItemId), std::move(searchItemName));
}

void ZuSearchItem::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(searchItemId_, "searchItemId");
  coder.encodeObjectForKey(searchItemName_, "searchItemName");
}

std::shared_ptr<ZuSearchItem> ZuSearchItem::initWithCoder(NSKeyedUnarchiver& coder) {
  return std::make_shared<ZuSearchItem>(coder.decodeObjectOfClassForKey<std::string>("searchItemId").value_or(""),
                                        coder.decodeObjectOfClassForKey<std::string>("searchItemName").value_or(""));
}
