#pragma once
// MapCoordinate: a point on the earth with the radius of its uncertainty,
// with the distance to another point and the bounding-box test that the
// movement tracking and the geofences use.
//
//   MapCoordinate here(52.3731, 4.8922, 10);
//   here.distanceToCoordinate(MapCoordinate(52.38, 4.89));   // whole metres
//   here.boundedWithMinCoordinateMaxCoordinate(southWest, northEast);
//
// Distances, the box test and the Dutch grid position are the geo kit's
// (ZuGeoCoordinate.h): great circles cut to whole metres, and boxes that may
// cross the 180 degree meridian.
// Immutable; archived under "latitude", "longitude" and "accuracy".

#include <cstdint>
#include <memory>
#include <string>

#include "library/geo/ZuGeoCoordinate.h"
#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class MapCoordinate : public NSCoding {
 public:
  MapCoordinate(double latitude, double longitude, double accuracy = 0)
      : latitude_(latitude), longitude_(longitude), accuracy_(accuracy) {}

  double latitude() const { return latitude_; }
  double longitude() const { return longitude_; }
  // Metres; 0 when the maker gave none.
  double accuracy() const { return accuracy_; }

  ZuGeoCoordinate geoCoordinate() const;
  // Metres east and north on the Dutch national grid.
  double x() const;
  double y() const;

  // Whole metres, truncated; 0 for equal points.
  std::int32_t distanceToCoordinate(const MapCoordinate& other) const;
  // Inside the box from the south-west to the north-east corner, edges included.
  bool boundedWithMinCoordinateMaxCoordinate(const MapCoordinate& minimum, const MapCoordinate& maximum) const;

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  static std::shared_ptr<MapCoordinate> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  double latitude_;
  double longitude_;
  double accuracy_;
};
