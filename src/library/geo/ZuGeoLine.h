#pragma once
// ZuGeoLine: a straight segment between two coordinates, and the search for
// the segment nearest a coordinate.
//
//   ZuGeoLine leg(ZuGeoCoordinate(52.0, 5.0), ZuGeoCoordinate(52.1, 5.1));
//   int nearest = ZuGeoLine::determineClosestLineFromCoordinateLines(here, {leg, other});
//
// Immutable; archived under "from" and "to".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "library/geo/ZuGeoCoordinate.h"
#include "platform/foundation/NSCoding.h"

class ZuGeoLine : public NSCoding {
 public:
  ZuGeoLine(ZuGeoCoordinate from, ZuGeoCoordinate to) : from_(from), to_(to) {}

  const ZuGeoCoordinate& from() const { return from_; }
  const ZuGeoCoordinate& to() const { return to_; }

  // The position in the list of the line nearest the coordinate, the first of
  // equally near ones; -1 for no lines.
  static std::int32_t determineClosestLineFromCoordinateLines(const ZuGeoCoordinate& coordinate,
                                                              const std::vector<ZuGeoLine>& lines);

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  // None when an end is missing.
  static std::shared_ptr<ZuGeoLine> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  ZuGeoCoordinate from_;
  ZuGeoCoordinate to_;
};
