#pragma once
// ZuGeoRect: a rectangle on the earth between its south-west and north-east
// corners, as a route's bounds.
//
//   ZuGeoRect bounds(ZuGeoCoordinate(50.7, 2.8), ZuGeoCoordinate(53.8, 7.5));
//   here.boundedWithMinCoordinateMaxCoordinate(bounds.southWest(), bounds.northEast());
//
// Immutable; archived under "southwest" and "northeast".

#include <memory>
#include <string>

#include "library/geo/ZuGeoCoordinate.h"
#include "platform/foundation/NSCoding.h"

class ZuGeoRect : public NSCoding {
 public:
  ZuGeoRect(ZuGeoCoordinate southWest, ZuGeoCoordinate northEast) : southWest_(southWest), northEast_(northEast) {}

  const ZuGeoCoordinate& southWest() const { return southWest_; }
  const ZuGeoCoordinate& northEast() const { return northEast_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  // None when a corner is missing.
  static std::shared_ptr<ZuGeoRect> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  ZuGeoCoordinate southWest_;
  ZuGeoCoordinate northEast_;
};
