/*
 * Archives one resolved position together with its addresses and rebuilds it. The coordinate is a
 * nested object and the addresses an array of objects, written and read back in list order.
 */
#include "library/geo/ZuGeoResolveRequest.h"

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

const NSKeyedUnarchiver::Registration kZuGeoResolveRequestRegistration("ZuGeoResolveRequest",
                                                                       &ZuGeoResolveRequest::initWithCoder);

}  // namespace

void ZuGeoResolveRequest::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(std::make_shared<ZuGeoCoordinate>(coordinate_), "coordinate");
  // The list holds plain values, so each address is copied into a shared object of its own for the
  // archiver.
  std::vector<std::shared_ptr<ZuGeoLocation>> locations;
  for (const ZuGeoLocation& location : locations_) locations.push_back(std::make_shared<ZuGeoLocation>(location));
  coder.encodeObjectForKey(locations, "locations");
}

std::string ZuGeoResolveRequest::className() const { return "ZuGeoResolveRequest"; }

std::shared_ptr<ZuGeoResolveRequest> ZuGeoResolveRequest::initWithCoder(NSKeyedUnarchiver& coder) {
  auto coordinate = coder.decodeObjectOfClassForKey<ZuGeoCoordinate>("coordinate");
  // Only the coordinate decides whether there is a result; with an empty list of addresses the
  // object is still made.
  if (!coordinate) return nullptr;
  std::vector<ZuGeoLocation> locations;
  for (const auto& location : coder.decodeArrayOfObjectsOfClassForKey<ZuGeoLocation>("locations")) {
    locations.push_back(*location);
  }
  return std::make_shared<ZuGeoResolveRequest>(*coordinate, std::move(locations));
}
