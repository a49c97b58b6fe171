#pragma once
// ZuGeoRouteMeasure: how long a part of a route takes and how far it goes,
// in numbers and in the service's words; a route's legs and steps each carry
// one.
//
//   step.measure().duration;              // seconds
//   step.measure().distanceDescription;   // "1,2 km"
//
// Archived with its owner under "duration", "durationdescription",
// "distance" and "distancedescription".

#include <cstdint>
#include <string>

class NSKeyedArchiver;
class NSKeyedUnarchiver;

struct ZuGeoRouteMeasure {
  std::int32_t duration = 0;  // seconds
  std::string durationDescription;
  std::int32_t distance = 0;  // metres
  std::string distanceDescription;

  bool operator==(const ZuGeoRouteMeasure&) const = default;

  // Writes the four keys into the owner's archive, and reads them back.
  void encodeWithCoder(NSKeyedArchiver& coder) const;
  static ZuGeoRouteMeasure initWithCoder(NSKeyedUnarchiver& coder);
};
