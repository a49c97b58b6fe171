/*
 * Turns an encoded polyline into coordinates and archives a route with its line, bounds and legs.
 * The constructor decodes the line, so a route built from a reply and one read from an archive get
 * their points the same way. The points are archived as well, but reading does not use them.
 */
#include "library/geo/ZuGeoRoute.h"

#include <cstdint>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

const NSKeyedUnarchiver::Registration kZuGeoRouteRegistration("ZuGeoRoute", &ZuGeoRoute::initWithCoder);

// The next value of an encoded polyline from `at`, or none when the text ends inside it.
std::optional<std::int32_t> nextPolylineValue(std::string_view text, std::size_t& at) {
  // Unsigned, so that shifting a chunk into the top bit is well defined.
  std::uint32_t bits = 0;
  int shift = 0;
  // The shift runs 0, 5, up to 30, so a value takes at most seven chunks.
  while (at < text.size() && shift < 32) {
    // Each character carries five bits, lowest group first, offset by 63. "_p~iF" gives the groups
    // 0, 17, 31, 10 and 7, which make 7700000; that is even, so the value is 3850000, or 38.5
    // degrees.
    int chunk = static_cast<std::uint8_t>(text[at++]) - 63;
    bits |= static_cast<std::uint32_t>(chunk & 0x1f) << shift;
    shift += 5;
    // A chunk of 32 or more says that another follows.
    if (chunk < 0x20) {
      // Zig-zag: the lowest bit is the sign.
      return static_cast<std::int32_t>((bits & 1) ? ~(bits >> 1) : (bits >> 1));
    }
  }
  return std::nullopt;
}

}  // namespace

// The points are decoded from the member, not the parameter, which has been moved from by then.
// This relies on polyLine_ being declared before coordinates_.
ZuGeoRoute::ZuGeoRoute(std::string polyLine, std::optional<ZuGeoRect> boundingRect, std::vector<ZuGeoRouteLeg> legs)
    : polyLine_(std::move(polyLine)),
      boundingRect_(std::move(boundingRect)),
      legs_(std::move(legs)),
      coordinates_(decodePolyLineFromString(polyLine_)) {}

std::vector<ZuGeoCoordinate> ZuGeoRoute::decodePolyLineFromString(std::string_view polyLine) {
  std::vector<ZuGeoCoordinate> coordinates;
  float latitude = 0;
  float longitude = 0;
  std::size_t at = 0;
  while (at < polyLine.size()) {
    auto dLatitude = nextPolylineValue(polyLine, at);
    auto dLongitude = nextPolylineValue(polyLine, at);
    if (!dLatitude || !dLongitude) break;
    // Each pair is a difference from the point before, the first one from zero. The sums stay in
    // units of 1e-5 degrees and are scaled only for the stored point.
    latitude += static_cast<float>(*dLatitude);
    longitude += static_cast<float>(*dLongitude);
    coordinates.emplace_back(static_cast<float>(latitude * 1e-5), static_cast<float>(longitude * 1e-5));
  }
  return coordinates;
}

void ZuGeoRoute::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(polyLine_, "polyline");
  // Without a rectangle the key is left out, and initWithCoder then leaves the bounds empty.
  if (boundingRect_) coder.encodeObjectForKey(std::make_shared<ZuGeoRect>(*boundingRect_), "boundingrect");
  std::vector<std::shared_ptr<ZuGeoRouteLeg>> legs;
  for (const ZuGeoRouteLeg& leg : legs_) legs.push_back(std::make_shared<ZuGeoRouteLeg>(leg));
  coder.encodeObjectForKey(legs, "legs");
  std::vector<std::shared_ptr<ZuGeoCoordinate>> coordinates;
  for (const ZuGeoCoordinate& c : coordinates_) coordinates.push_back(std::make_shared<ZuGeoCoordinate>(c));
  coder.encodeObjectForKey(coordinates, "coordinates");
}

std::string ZuGeoRoute::className() const { return "ZuGeoRoute"; }

// The coordinates are decoded again from the polyline, which they always come from.
std::shared_ptr<ZuGeoRoute> ZuGeoRoute::initWithCoder(NSKeyedUnarchiver& coder) {
  std::optional<ZuGeoRect> bounds;
  if (auto rect = coder.decodeObjectOfClassForKey<ZuGeoRect>("boundingrect")) bounds = *rect;
  std::vector<ZuGeoRouteLeg> legs;
  for (const auto& leg : coder.decodeArrayOfObjectsOfClassForKey<ZuGeoRouteLeg>("legs")) legs.push_back(*leg);
  return std::make_shared<ZuGeoRoute>(coder.decodeObjectOfClassForKey<std::string>("polyline").value_or(""), bounds,
                                      std::move(legs));
}
