/*
 * Holds an optional token with its type number and carries both through a keyed archive. Encoding
 * and decoding must use the same two keys, and the registration lets the unarchiver find the
 * decoder by class name.
 */
#include "app/ZuUserAssociation.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// Constructed during static initialisation; the name must stay equal to what className() returns.
const NSKeyedUnarchiver::Registration kZuUserAssociation("ZuUserAssociation", &ZuUserAssociation::initWithCoder);

}  // namespace

ZuUserAssociation::ZuUserAssociation(std::optional<std::string> userAssociationToken,
                                     std::int32_t userAssociationType)
    : userAssociationToken_(std::move(userAssociationToken)), userAssociationType_(userAssociationType) {}

bool ZuUserAssociation::isValidUserAssociationToken() const {
  return userAssociationToken_ && !userAssociationToken_->empty();
}

void ZuUserAssociation::encodeWithCoder(NSKeyedArchiver& coder) const {
  // An absent token writes no key and so decodes as none, while an empty one is written and comes
  // back empty.
  if (userAssociationToken_) coder.encodeObjectForKey(*userAssociationToken_, "_userAssociationToken");
  coder.encodeInt32ForKey(userAssociationType_, "_userAssociationType");
}

std::shared_ptr<ZuUserAssociation> ZuUserAssociation::initWithCoder(NSKeyedUnarchiver& coder) {
  return std::make_shared<ZuUserAssociation>(coder.decodeObjectOfClassForKey<std::string>("_userAssociationToken"),
                                             coder.decodeInt32ForKey("_userAssociationType"));
}
