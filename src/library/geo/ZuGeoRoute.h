#pragma once
// ZuGeoRoute: one route of a directions answer: its overview line in the
// encoded polyline format with the coordinates decoded from it, its
// bounding rectangle and its legs.
//
//   ZuGeoRoute route(polyLine, bounds, legs);
//   map->addPolyline(route.coordinates());
//   ZuGeoRoute::decodePolyLineFromString("_p~iF~ps|U_ulLnnqC_mqNvxq`@");   // three points
//
// Immutable; archived under "polyline", "boundingrect", "legs" and
// "coordinates".

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/geo/ZuGeoCoordinate.h"
#include "library/geo/ZuGeoRect.h"
#include "library/geo/ZuGeoRouteLeg.h"
#include "platform/foundation/NSCoding.h"

class ZuGeoRoute : public NSCoding {
 public:
  ZuGeoRoute(std::string polyLine, std::optional<ZuGeoRect> boundingRect, std::vector<ZuGeoRouteLeg> legs);

  const std::string& polyLine() const { return polyLine_; }
  const std::optional<ZuGeoRect>& boundingRect() const { return boundingRect_; }
  const std::vector<ZuGeoRouteLeg>& legs() const { return legs_; }
  const std::vector<ZuGeoCoordinate>& coordinates() const { return coordinates_; }

  // The published encoded polyline format at five decimals, summed in 32-bit
  // floats as the service's own decoders do. Reads nothing past the text: a
  // value cut off at the end, or a latitude without its longitude, is dropped.
  static std::vector<ZuGeoCoordinate> decodePolyLineFromString(std::string_view polyLine);

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  static std::shared_ptr<ZuGeoRoute> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string polyLine_;
  std::optional<ZuGeoRect> boundingRect_;
  std::vector<ZuGeoRouteLeg> legs_;
  std::vector<ZuGeoCoordinate> coordinates_;
};
