#include "library/MapCoordinate.h"

#include <cmath>
#include <limits>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

const NSKeyedUnarchiver::Registration kRegistration("MapCoordinate", &MapCoordinate::initWithCoder);

double radians(double degrees) { return degrees * 3.141592653589793 / 180.0; }

bool longitudeInRange(double longitude, double minimum, double maximum) {
  if (minimum <= maximum) return minimum <= longitude && longitude <= maximum;
  return longitude >= minimum || longitude <= maximum;
}

}  // namespace

std::int32_t MapCoordinate::distanceToCoordinate(const MapCoordinate& other) const {
  double c1 = radians(90.0 - latitude_);
  double c2 = radians(90.0 - other.latitude_);
  double s = std::cos(c1) * std::cos(c2) + std::sin(c1) * std::sin(c2) * std::cos(radians(longitude_ - other.longitude_));
  double metres = std::acos(s) * kEarthRadiusMetres;
  // Rounding can push s past 1 for equal points; a point at no distance
  // from a damaged one is no better.
  if (!std::isfinite(metres)) return 0;
  if (metres >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(metres);
}

bool MapCoordinate::boundedWithMinCoordinateMaxCoordinate(const MapCoordinate& minimum,
                                                          const MapCoordinate& maximum) const {
  return minimum.latitude_ <= latitude_ && latitude_ <= maximum.latitude_ &&
         longitudeInRange(longitude_, minimum.longitude_, maximum.longitude_);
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
