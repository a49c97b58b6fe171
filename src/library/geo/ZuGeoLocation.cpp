/*
 * Stores a location in an archive as separate texts plus a coordinate object and rebuilds it from
 * the same keys, which must therefore stay alike in both methods.
 */
#include "library/geo/ZuGeoLocation.h"

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

const NSKeyedUnarchiver::Registration kZuGeoLocationRegistration("ZuGeoLocation", &ZuGeoLocation::initWithCoder);

}  // namespace

void ZuGeoLocation::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(description_, "description");
  coder.encodeObjectForKey(address_.streetName, "streetName");
  coder.encodeObjectForKey(address_.houseNumber, "houseNumber");
  coder.encodeObjectForKey(address_.postalCode, "postalCode");
  coder.encodeObjectForKey(address_.city, "city");
  coder.encodeObjectForKey(address_.countryCode, "countryCode");
  // The coordinate is dereferenced to make the copy, so an absent one has to be skipped; its
  // missing key then reads back as none.
  if (coordinate_) coder.encodeObjectForKey(std::make_shared<ZuGeoCoordinate>(*coordinate_), "coordinate");
}

std::string ZuGeoLocation::className() const { return "ZuGeoLocation"; }

std::shared_ptr<ZuGeoLocation> ZuGeoLocation::initWithCoder(NSKeyedUnarchiver& coder) {
  // A missing text does not make the read fail: the location is built with whatever was found,
  // unlike a line, which needs both its ends.
  auto text = [&](const char* key) { return coder.decodeObjectOfClassForKey<std::string>(key); };
  std::optional<ZuGeoCoordinate> coordinate;
  if (auto read = coder.decodeObjectOfClassForKey<ZuGeoCoordinate>("coordinate")) coordinate = *read;
  return std::make_shared<ZuGeoLocation>(
      text("description"),
      Address{text("streetName"), text("houseNumber"), text("postalCode"), text("city"), text("countryCode")},
      coordinate);
}
