/*
 * Writes the movement snapshot to a keyed archive and builds a new snapshot from one. Encoding and
 * decoding share nothing but the key strings, so these are the file format: a key changed on one
 * side only loses its value, and one changed on both no longer matches snapshots already on file.
 */
#include "library/MapLocationState.h"

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// Registers the decoder during static initialisation, before main(). The name has to equal what
// className() returns, since it links an archived object to initWithCoder.
const NSKeyedUnarchiver::Registration kMapLocationStateRegistration("MapLocationState", &MapLocationState::initWithCoder);

}  // namespace

void MapLocationState::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(fields_.currentLocation, "currentLocation");
  coder.encodeDoubleForKey(fields_.currentLocationAccuracy, "currentLocationAccuracy");
  coder.encodeObjectForKey(fields_.lastKnownLocation, "lastKnownLocation");
  coder.encodeDoubleForKey(fields_.lastKnownLocationAccuracy, "lastKnownLocationAccuracy");
  coder.encodeObjectForKey(fields_.lastLoggedLocation, "lastLoggedLocation");
  coder.encodeDoubleForKey(fields_.lastLoggedLocationAccuracy, "lastLoggedLocationAccuracy");
  // Stored as a plain number, so renumbering the states would change the meaning of existing
  // files.
  coder.encodeInt32ForKey(fields_.locationState, "locationState");
  coder.encodeObjectForKey(fields_.nextUploadTimestamp, "nextUploadTimestamp");
  coder.encodeObjectForKey(fields_.nextBackOfficeLocationTimeStamp, "nextBackOfficeLocationTimeStamp");
}

std::string MapLocationState::className() const { return "MapLocationState"; }

std::shared_ptr<MapLocationState> MapLocationState::initWithCoder(NSKeyedUnarchiver& coder) {
  using Time = std::chrono::system_clock::time_point;
  // Designated initialisers must follow the declaration order of Fields; a new field needs its
  // place here and a matching line in encodeWithCoder.
  return std::make_shared<MapLocationState>(Fields{
      .currentLocation = coder.decodeObjectOfClassForKey<MapCoordinate>("currentLocation"),
      .currentLocationAccuracy = coder.decodeDoubleForKey("currentLocationAccuracy"),
      .lastKnownLocation = coder.decodeObjectOfClassForKey<MapCoordinate>("lastKnownLocation"),
      .lastKnownLocationAccuracy = coder.decodeDoubleForKey("lastKnownLocationAccuracy"),
      .lastLoggedLocation = coder.decodeObjectOfClassForKey<MapCoordinate>("lastLoggedLocation"),
      .lastLoggedLocationAccuracy = coder.decodeDoubleForKey("lastLoggedLocationAccuracy"),
      .locationState = coder.decodeInt32ForKey("locationState"),
      .nextUploadTimestamp = coder.decodeObjectOfClassForKey<Time>("nextUploadTimestamp"),
      .nextBackOfficeLocationTimeStamp = coder.decodeObjectOfClassForKey<Time>("nextBackOfficeLocationTimeStamp"),
  });
}
