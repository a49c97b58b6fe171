/*
 * Builds the organisation record and carries it in and out of a keyed archive. Writing pairs a
 * table of keys with the text fields by position and adds the two coordinates under keys of their
 * own; reading asks for each key by name and hands the values to the constructor. The keys are the
 * stored format, so changing one makes the value in existing archives unreachable.
 */
#include "maps/ZuLocationMessageOrganisation.h"

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// Built during static initialisation, so the class name is tied to initWithCoder before an archive
// is read. The name is the same text className() returns; keep the two alike.
const NSKeyedUnarchiver::Registration kZuLocationMessageOrganisationRegistration(
    "ZuLocationMessageOrganisation", &ZuLocationMessageOrganisation::initWithCoder);

// Same order as `texts` in encodeWithCoder, because the two are joined by index.
constexpr const char* kOrganisationTextKeys[] = {
    "organisationCode",       "organisationName", "organisationAddress",    "organisationAddressName",
    "organisationPostalCode", "organisationCity", "organisationWebsiteUrl", "categoryCode"};

}  // namespace

ZuLocationMessageOrganisation::ZuLocationMessageOrganisation(
    std::string organisationCode, std::string organisationName, std::string organisationAddress,
    std::string organisationAddressName, double organisationAddressLatitude, double organisationAddressLongitude,
    std::string organisationPostalCode, std::string organisationCity, std::string organisationWebsiteUrl,
    std::string categoryCode)
    : organisationCode_(std::move(organisationCode)),
      organisationName_(std::move(organisationName)),
      organisationAddress_(std::move(organisationAddress)),
      organisationAddressName_(std::move(organisationAddressName)),
      organisationAddressLatitude_(organisationAddressLatitude),
      organisationAddressLongitude_(organisationAddressLongitude),
      organisationPostalCode_(std::move(organisationPostalCode)),
      organisationCity_(std::move(organisationCity)),
      organisationWebsiteUrl_(std::move(organisationWebsiteUrl)),
      categoryCode_(std::move(categoryCode)) {}

void ZuLocationMessageOrganisation::encodeWithCoder(NSKeyedArchiver& coder) const {
  const std::string* texts[] = {&organisationCode_,       &organisationName_, &organisationAddress_,
                                &organisationAddressName_, &organisationPostalCode_, &organisationCity_,
                                &organisationWebsiteUrl_,  &categoryCode_};
  // The loop runs to the length of `texts`: a new text field needs its entry at the same position
  // in both arrays, or values land under wrong keys.
  for (std::size_t i = 0; i < std::size(texts); ++i) coder.encodeObjectForKey(*texts[i], kOrganisationTextKeys[i]);
  coder.encodeDoubleForKey(organisationAddressLatitude_, "organisationAddressLatitude");
  coder.encodeDoubleForKey(organisationAddressLongitude_, "organisationAddressLongitude");
}

std::string ZuLocationMessageOrganisation::className() const { return "ZuLocationMessageOrganisation"; }

std::shared_ptr<ZuLocationMessageOrganisation> ZuLocationMessageOrganisation::initWithCoder(NSKeyedUnarchiver& coder) {
  // A text that is absent from the archive becomes empty, so older or partial archives still give
  // an object.
  auto text = [&coder](const char* key) { return coder.decodeObjectOfClassForKey<std::string>(key).value_or(""); };
  // Follows the constructor's order, with the coordinates between the address name and the postal
  // code, and not the order of the key table.
  return std::make_shared<ZuLocationMessageOrganisation>(
      text("organisationCode"), text("organisationName"), text("organisationAddress"),
      text("organisationAddressName"), coder.decodeDoubleForKey("organisationAddressLatitude"),
      coder.decodeDoubleForKey("organisationAddressLongitude"), text("organisationPostalCode"),
      text("organisationCity"), text("organisationWebsiteUrl"), text("categoryCode"));
}
