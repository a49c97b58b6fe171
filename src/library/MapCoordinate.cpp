#include "library/MapCoordinate.h"

#include <cmath>
#include <limits>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

const NSKeyedUnarchiver::Registration kMapCoordinateRegistration("MapCoordinate", &MapCoordinate::initWithCoder);

double radians(double degrees) { return degrees * 3.141592653589793 / 180.0; }

bool longitudeInRange(double longitude, double minimum, double maximum) {
  if (minimum <= maximum) return minimum <= longitude && longitude <= maximum;
  return longitude >= minimum || longitude <= maximum;
}

// The Dutch national grid by its published polynomial approximation: terms
// c * dLat^p * dLon^q around the grid's reference point, in degrees scaled
// by 0.36, plus the false origin.
struct GridTerm {
  int p;
  int q;
  double c;
};
constexpr double kGridLatitude = 52.15517440;
constexpr double kGridLongitude = 5.38720621;
constexpr double kGridX0 = 155000;
constexpr double kGridY0 = 463000;
constexpr GridTerm kGridX[] = {{0, 1, 190094.945}, {1, 1, -11832.228}, {2, 1, -114.221}, {0, 3, -32.391},
                               {1, 0, -0.705},     {3, 1, -2.340},     {1, 3, -0.608},   {0, 2, -0.008},
                               {2, 3, 0.148}};
constexpr GridTerm kGridY[] = {{1, 0, 309056.544}, {0, 2, 3638.893}, {2, 0, 73.077}, {1, 2, -157.984},
                               {3, 0, 59.788},     {0, 1, 0.433},    {2, 2, -6.439}, {1, 1, -0.032},
                               {0, 4, 0.092},      {1, 4, -0.054}};

template <std::size_t N>
double grid(const GridTerm (&terms)[N], double origin, double latitude, double longitude) {
  double dLatitude = 0.36 * (latitude - kGridLatitude);
  double dLongitude = 0.36 * (longitude - kGridLongitude);
  double sum = origin;
  for (const GridTerm& term : terms) sum += term.c * std::pow(dLatitude, term.p) * std::pow(dLongitude, term.q);
  return sum;
}

}  // namespace

double MapCoordinate::x() const { return grid(kGridX, kGridX0, latitude_, longitude_); }

double MapCoordinate::y() const { return grid(kGridY, kGridY0, latitude_, longitude_); }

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
