/*
 * Finds the line nearest a coordinate by measuring each in turn, and stores a line in an archive
 * as its two end coordinates. The name registered here matches className, so that an archived line
 * finds its way back to initWithCoder.
 */
#include "library/geo/ZuGeoLine.h"

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

const NSKeyedUnarchiver::Registration kZuGeoLineRegistration("ZuGeoLine", &ZuGeoLine::initWithCoder);

}  // namespace

std::int32_t ZuGeoLine::determineClosestLineFromCoordinateLines(const ZuGeoCoordinate& coordinate,
                                                                const std::vector<ZuGeoLine>& lines) {
  std::int32_t best = -1;
  std::int32_t bestDistance = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::int32_t distance = coordinate.distanceToLine(lines[i]);
    // The test for best < 0 accepts the first line at whatever distance. After that only a
    // strictly smaller distance, in whole metres, replaces it, so ties keep the earlier position.
    if (best < 0 || distance < bestDistance) {
      best = static_cast<std::int32_t>(i);
      bestDistance = distance;
    }
  }
  return best;
}

void ZuGeoLine::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(std::make_shared<ZuGeoCoordinate>(from_), "from");
  coder.encodeObjectForKey(std::make_shared<ZuGeoCoordinate>(to_), "to");
}

std::string ZuGeoLine::className() const { return "ZuGeoLine"; }

std::shared_ptr<ZuGeoLine> ZuGeoLine::initWithCoder(NSKeyedUnarchiver& coder) {
  auto from = coder.decodeObjectOfClassForKey<ZuGeoCoordinate>("from");
  auto to = coder.decodeObjectOfClassForKey<ZuGeoCoordinate>("to");
  if (!from || !to) return nullptr;
  return std::make_shared<ZuGeoLine>(*from, *to);
}
