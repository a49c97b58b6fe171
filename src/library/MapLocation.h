#pragma once
// MapLocation: one position as the movement tracking logs it: where, how
// accurate, the battery, the movement state, bearing and speed, and when the
// record was made.
//
//   auto logged = std::make_shared<MapLocation>(MapLocation::Fields{
//       .coordinate = here, .accuracy = 10, .horizontalAccuracy = 10, .verticalAccuracy = 4,
//       .batteryLevel = 80, .mode = 2, .state = 1, .bearing = -1, .speed = -1});
//
// The timestamp is the run loop's time of construction, whatever the
// position's own time. Bearing and speed are negative when not known.
// Immutable; archived under "coordinate", "accuracy", "horizontalAccuracy",
// "verticalAccuracy", "batterylevel", "mode", "state", "timestamp",
// "bearing" and "speed".

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "library/MapCoordinate.h"
#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class MapLocation : public NSCoding {
 public:
  // The tracker's own positions; the map screen's are 0.
  static constexpr std::int32_t kTrackerMode = 2;

  struct Fields {
    std::shared_ptr<MapCoordinate> coordinate{};
    double accuracy = 0;
    double horizontalAccuracy = 0;
    double verticalAccuracy = 0;
    double batteryLevel = 0;
    std::int32_t mode = 0;
    std::int32_t state = 0;
    double bearing = -1;
    double speed = -1;
  };

  explicit MapLocation(Fields fields);

  const std::shared_ptr<MapCoordinate>& coordinate() const { return fields_.coordinate; }
  double accuracy() const { return fields_.accuracy; }
  double horizontalAccuracy() const { return fields_.horizontalAccuracy; }
  double verticalAccuracy() const { return fields_.verticalAccuracy; }
  double batteryLevel() const { return fields_.batteryLevel; }
  std::int32_t mode() const { return fields_.mode; }
  std::int32_t state() const { return fields_.state; }
  double bearing() const { return fields_.bearing; }
  double speed() const { return fields_.speed; }
  std::chrono::system_clock::time_point timestamp() const { return timestamp_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  static std::shared_ptr<MapLocation> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  Fields fields_;
  std::chrono::system_clock::time_point timestamp_;
};
