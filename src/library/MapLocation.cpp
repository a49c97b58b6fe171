/*
 * Saves and restores one logged position through the keyed coder. encodeWithCoder and
 * initWithCoder mirror each other key by key, so a key changed in one has to change in the other
 * too. The registration ties the class name to initWithCoder, and className returns the same text.
 */
#include "library/MapLocation.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "platform/foundation/NSRunLoop.h"

namespace {

const NSKeyedUnarchiver::Registration kMapLocationRegistration("MapLocation", &MapLocation::initWithCoder);

}  // namespace

MapLocation::MapLocation(Fields fields)
    : fields_(std::move(fields)), timestamp_(NSRunLoop::mainRunLoop()->wallNow()) {}

void MapLocation::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(fields_.coordinate, "coordinate");
  coder.encodeDoubleForKey(fields_.accuracy, "accuracy");
  coder.encodeDoubleForKey(fields_.horizontalAccuracy, "horizontalAccuracy");
  coder.encodeDoubleForKey(fields_.verticalAccuracy, "verticalAccuracy");
  // The key is all lower case, unlike the field name, and has to match the one read in
  // initWithCoder.
  coder.encodeDoubleForKey(fields_.batteryLevel, "batterylevel");
  coder.encodeInt32ForKey(fields_.mode, "mode");
  coder.encodeInt32ForKey(fields_.state, "state");
  coder.encodeObjectForKey(timestamp_, "timestamp");
  coder.encodeDoubleForKey(fields_.bearing, "bearing");
  coder.encodeDoubleForKey(fields_.speed, "speed");
}

std::string MapLocation::className() const { return "MapLocation"; }

std::shared_ptr<MapLocation> MapLocation::initWithCoder(NSKeyedUnarchiver& coder) {
  auto location = std::make_shared<MapLocation>(Fields{
      .coordinate = coder.decodeObjectOfClassForKey<MapCoordinate>("coordinate"),
      .accuracy = coder.decodeDoubleForKey("accuracy"),
      .horizontalAccuracy = coder.decodeDoubleForKey("horizontalAccuracy"),
      .verticalAccuracy = coder.decodeDoubleForKey("verticalAccuracy"),
      .batteryLevel = coder.decodeDoubleForKey("batterylevel"),
      .mode = coder.decodeInt32ForKey("mode"),
      .state = coder.decodeInt32ForKey("state"),
      .bearing = coder.decodeDoubleForKey("bearing"),
      .speed = coder.decodeDoubleForKey("speed"),
  });
  // The constructor has just stamped the current time, so the archived time replaces it here. A
  // record without a timestamp gets the clock's epoch rather than passing for a new one.
  location->timestamp_ = coder.decodeObjectOfClassForKey<std::chrono::system_clock::time_point>("timestamp")
                             .value_or(std::chrono::system_clock::time_point());
  return location;
}
