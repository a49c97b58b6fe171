/*
 * Stores a position with its accuracy and leaves the geometry to a ZuGeoCoordinate, which is built
 * afresh from latitude and longitude for each call. Archiving writes the three numbers under text
 * keys, and initWithCoder reads them back under the same keys.
 */
#include "library/MapCoordinate.h"

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// Static initialisation ties the archived class name to its decoder. The name has to equal what
// className returns, or archived coordinates would not find their way back to initWithCoder.
const NSKeyedUnarchiver::Registration kMapCoordinateRegistration("MapCoordinate", &MapCoordinate::initWithCoder);

}  // namespace

// The geo kit measures, so that the library and the maps agree to the metre.
ZuGeoCoordinate MapCoordinate::geoCoordinate() const { return ZuGeoCoordinate(latitude_, longitude_); }

double MapCoordinate::x() const { return geoCoordinate().x(); }

double MapCoordinate::y() const { return geoCoordinate().y(); }

// Accuracy plays no part in the distance: geoCoordinate passes on the position alone.
std::int32_t MapCoordinate::distanceToCoordinate(const MapCoordinate& other) const {
  return geoCoordinate().distanceToCoordinate(other.geoCoordinate());
}

bool MapCoordinate::boundedWithMinCoordinateMaxCoordinate(const MapCoordinate& minimum,
                                                          const MapCoordinate& maximum) const {
  return geoCoordinate().boundedWithMinCoordinateMaxCoordinate(minimum.geoCoordinate(), maximum.geoCoordinate());
}

void MapCoordinate::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeDoubleForKey(latitude_, "latitude");
  coder.encodeDoubleForKey(longitude_, "longitude");
  coder.encodeDoubleForKey(accuracy_, "accuracy");
}

std::string MapCoordinate::className() const { return "MapCoordinate"; }

std::shared_ptr<MapCoordinate> MapCoordinate::initWithCoder(NSKeyedUnarchiver& coder) {
  return std::make_shared<MapCoordinate>(coder.decodeDoubleForKey("latitude"), coder.decodeDoubleForKey("longitude"),
                                         coder.decodeDoubleForKey("accuracy"));
}
