#include "library/geo/ZuGeoCoordinate.h"

#include <cmath>

#include "library/geo/ZuGeoLine.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

const NSKeyedUnarchiver::Registration kZuGeoCoordinateRegistration("ZuGeoCoordinate", &ZuGeoCoordinate::initWithCoder);

double radians(double degrees) { return degrees * 3.141592653589793 / 180.0; }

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
constexpr GridTerm kGridX[] = {{0, 1, 190094.945}, {1, 1, -11832.228}, {2, 1, -114.221},
                               {0, 3, -32.391},    {1, 0, -0.705},     {3, 1, -2.340},
                               {1, 3, -0.608},     {0, 2, -0.008},     {2, 3, 0.148}};
constexpr GridTerm kGridY[] = {{1, 0, 309056.544}, {0, 2, 3638.893}, {2, 0, 73.077}, {1, 2, -157.984}, {3, 0, 59.788},
                               {0, 1, 0.433},      {2, 2, -6.439},   {1, 1, -0.032}, {0, 4, 0.092},    {1, 4, -0.054}};

template <std::size_t N>
double gridPosition(const GridTerm (&terms)[N], double origin, double latitude, double longitude) {
  double dLatitude = 0.36 * (latitude - kGridLatitude);
  double dLongitude = 0.36 * (longitude - kGridLongitude);
  double sum = origin;
  for (const GridTerm& term : terms) sum += term.c * std::pow(dLatitude, term.p) * std::pow(dLongitude, term.q);
  return sum;
}

// Metres that are not a number (a damaged point) count as no distance.
std::int32_t wholeMetres(double metres) { return std::isfinite(metres) ? static_cast<std::int32_t>(metres) : 0; }

}  // namespace

double ZuGeoCoordinate::x() const { return gridPosition(kGridX, kGridX0, latitude_, longitude_); }

double ZuGeoCoordinate::y() const { return gridPosition(kGridY, kGridY0, latitude_, longitude_); }

std::int32_t ZuGeoCoordinate::distanceToCoordinate(const ZuGeoCoordinate& other) const {
  double c1 = radians(90.0 - latitude_);
  double c2 = radians(90.0 - other.latitude_);
  double c =
      std::cos(c1) * std::cos(c2) + std::sin(c1) * std::sin(c2) * std::cos(radians(longitude_ - other.longitude_));
  // Rounding can push c past 1 for (nearly) equal points, whose angle is then not a number.
  return wholeMetres(std::acos(c) * kEarthRadiusMetres);
}

bool ZuGeoCoordinate::boundedWithMinCoordinateMaxCoordinate(const ZuGeoCoordinate& southWest,
                                                            const ZuGeoCoordinate& northEast) const {
  const double west = southWest.longitude_;
  const double east = northEast.longitude_;
  if (!(southWest.latitude_ <= latitude_ && latitude_ <= northEast.latitude_)) return false;
  // Written so that every comparison with a value that is not a number fails.
  if (!(west > east)) return west <= longitude_ && longitude_ <= east;
  return longitude_ >= west || longitude_ <= east;
}

std::int32_t ZuGeoCoordinate::distanceToLine(const ZuGeoLine& line) const {
  const double fx = line.from().x(), fy = line.from().y();
  const double dx = line.to().x() - fx, dy = line.to().y() - fy;
  const double px = x() - fx, py = y() - fy;
  double t = (dx * px + dy * py) / (dx * dx + dy * dy);
  // A segment of no length gives 0 / 0: measure to its one point.
  if (std::isnan(t) || t > 1) t = 1;
  if (t < 0) t = 0;
  return wholeMetres(std::hypot(px - dx * t, py - dy * t));
}

void ZuGeoCoordinate::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeDoubleForKey(latitude_, "latitude");
  coder.encodeDoubleForKey(longitude_, "longitude");
}

std::string ZuGeoCoordinate::className() const { return "ZuGeoCoordinate"; }

std::shared_ptr<ZuGeoCoordinate> ZuGeoCoordinate::initWithCoder(NSKeyedUnarchiver& coder) {
  return std::make_shared<ZuGeoCoordinate>(coder.decodeDoubleForKey("latitude"), coder.decodeDoubleForKey("longitude"));
}
