/*
 * Archives a single beacon and reads it back, using the same four keys both ways.
 */
#include "library/MapBeaconRegion.h"

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// Registered during static initialization under the name className returns; the two must stay the
// same.
const NSKeyedUnarchiver::Registration kMapBeaconRegionRegistration("MapBeaconRegion", &MapBeaconRegion::initWithCoder);

}  // namespace

void MapBeaconRegion::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(proximityUUID_, "proximityUUID");
  coder.encodeInt32ForKey(minor_, "minor");
  coder.encodeInt32ForKey(major_, "major");
  coder.encodeObjectForKey(identifier_, "identifier");
}

std::string MapBeaconRegion::className() const { return "MapBeaconRegion"; }

std::shared_ptr<MapBeaconRegion> MapBeaconRegion::initWithCoder(NSKeyedUnarchiver& coder) {
  // Absent strings become empty instead of failing the decode. The constructor takes minor before
  // major, and swapping them would still compile.
  return std::make_shared<MapBeaconRegion>(coder.decodeObjectOfClassForKey<std::string>("proximityUUID").value_or(""),
                                           coder.decodeInt32ForKey("minor"), coder.decodeInt32ForKey("major"),
                                           coder.decodeObjectOfClassForKey<std::string>("identifier").value_or(""));
}
