/*
 * Stores a category as two texts under fixed keys and rebuilds it from them. The registration runs
 * before main and ties the class name to initWithCoder, so an unarchiver can find the decoder from
 * the name alone.
 */
#include "organisations/model/ZuOrganisationCategory.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// The text has to equal what className() returns; if the two drift apart, stored categories no
// longer find their decoder.
const NSKeyedUnarchiver::Registration kZuOrganisationCategory("ZuOrganisationCategory",
                                                              &ZuOrganisationCategory::initWithCoder);

}  // namespace

ZuOrganisationCategory::ZuOrganisationCategory(std::string categoryCode, std::string categoryName)
    : categoryCode_(std::move(categoryCode)), categoryName_(std::move(categoryName)) {}

// The keys are the stored format: initWithCoder reads the same two, and a renamed key would make
// existing archives read as "".
void ZuOrganisationCategory::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(categoryCode_, "categoryCode");
  coder.encodeObjectForKey(categoryName_, "categoryName");
}

std::shared_ptr<ZuOrganisationCategory> ZuOrganisationCategory::initWithCoder(NSKeyedUnarchiver& coder) {
  return std::make_shared<ZuOrganisationCategory>(
      coder.decodeObjectOfClassForKey<std::string>("categoryCode").value_or(""),
      coder.decodeObjectOfClassForKey<std::string>("categoryName").value_or(""));
}
