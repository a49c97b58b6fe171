#pragma once
// ZuGeoCoordinate: one position on the earth, with the distances and the box
// test that the geofences, the movement tracking and the maps rest on.
//
//   ZuGeoCoordinate here(52.3731, 4.8922);
//   here.distanceToCoordinate(ZuGeoCoordinate(52.38, 4.89));    // whole metres
//   here.boundedWithMinCoordinateMaxCoordinate(southWest, northEast);
//   here.distanceToLine(ZuGeoLine(from, to));                     // whole metres
//
// Distances are great circles on a sphere of radius 6371 km by the spherical
// law of cosines, truncated to whole metres. A box whose south-west longitude
// lies east of its north-east longitude crosses the 180 degree meridian; a
// coordinate or box that is not a number holds nothing. x and y are the
// position on the Dutch national grid, by its published polynomial
// approximation (good to about a metre inside the Netherlands); distances to
// lines are measured there. Immutable; archived under "latitude" and
// "longitude".

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;
class ZuGeoLine;

class ZuGeoCoordinate : public NSCoding {
 public:
  static constexpr double kEarthRadiusMetres = 6371.0 * 1000.0;

  ZuGeoCoordinate(double latitude, double longitude) : latitude_(latitude), longitude_(longitude) {}

  double latitude() const { return latitude_; }
  double longitude() const { return longitude_; }
  // Metres east and north on the Dutch national grid.
  double x() const;
  double y() const;

  // Whole metres, truncated; 0 for equal points.
  std::int32_t distanceToCoordinate(const ZuGeoCoordinate& other) const;
  // Inside the box from the south-west to the north-east corner, edges
  // included. Tests only; the coordinate stays as it is.
  bool boundedWithMinCoordinateMaxCoordinate(const ZuGeoCoordinate& southWest, const ZuGeoCoordinate& northEast) const;
  // Whole metres on the grid to the nearest point of the segment; a segment
  // of no length measures to its one point.
  std::int32_t distanceToLine(const ZuGeoLine& line) const;

  bool operator==(const ZuGeoCoordinate& other) const {
    return latitude_ == other.latitude_ && longitude_ == other.longitude_;
  }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  static std::shared_ptr<ZuGeoCoordinate> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  double latitude_;
  double longitude_;
};
