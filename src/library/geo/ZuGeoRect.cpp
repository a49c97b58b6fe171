/*
 * Archives a rectangle as its two corner coordinates and rebuilds it from them. The corners are
 * written and read under the same two keys, so the two methods must change together.
 */
#include "library/geo/ZuGeoRect.h"

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

const NSKeyedUnarchiver::Registration kZuGeoRectRegistration("ZuGeoRect", &ZuGeoRect::initWithCoder);

}  // namespace

void ZuGeoRect::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(std::make_shared<ZuGeoCoordinate>(southWest_), "southwest");
  coder.encodeObjectForKey(std::make_shared<ZuGeoCoordinate>(northEast_), "northeast");
}

std::string ZuGeoRect::className() const { return "ZuGeoRect"; }

std::shared_ptr<ZuGeoRect> ZuGeoRect::initWithCoder(NSKeyedUnarchiver& coder) {
  auto southWest = coder.decodeObjectOfClassForKey<ZuGeoCoordinate>("southwest");
  auto northEast = coder.decodeObjectOfClassForKey<ZuGeoCoordinate>("northeast");
  // Both corners are required: with either one missing there is no rectangle, rather than one with
  // a made-up corner.
  if (!southWest || !northEast) return nullptr;
  return std::make_shared<ZuGeoRect>(*southWest, *northEast);
}
