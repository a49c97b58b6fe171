/*
 * Creates a beacon group's entry and moves it to and from a keyed archive. encodeWithCoder and
 * initWithCoder must use the same four keys and integer widths, or stored entries lose their
 * values.
 */
#include "library/MapBeaconLocation.h"

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "platform/foundation/NSRunLoop.h"

namespace {

// Registered during static initialisation, so the unarchiver can build the class by name. The name
// must equal what className() returns.
const NSKeyedUnarchiver::Registration kMapBeaconLocationRegistration("MapBeaconLocation", &MapBeaconLocation::initWithCoder);

}  // namespace

MapBeaconLocation::MapBeaconLocation(std::string identifier)
    : identifier_(std::move(identifier)), lastActivationDate_(NSRunLoop::mainRunLoop()->wallNow()) {}

void MapBeaconLocation::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(identifier_, "identifier");
  coder.encodeObjectForKey(lastActivationDate_, "lastActivationDate");
  coder.encodeInt64ForKey(activationCount_, "activationCount");
  coder.encodeInt32ForKey(state_, "state");
}

std::string MapBeaconLocation::className() const { return "MapBeaconLocation"; }

std::shared_ptr<MapBeaconLocation> MapBeaconLocation::initWithCoder(NSKeyedUnarchiver& coder) {
  auto location = std::make_shared<MapBeaconLocation>(coder.decodeObjectOfClassForKey<std::string>("identifier").value_or(""));
  // Replaces the current time set by the constructor; an archive without a date gives the epoch,
  // not now.
  location->lastActivationDate_ = coder.decodeObjectOfClassForKey<std::chrono::system_clock::time_point>("lastActivationDate")
                                      .value_or(std::chrono::system_clock::time_point());
  location->activationCount_ = coder.decodeInt64ForKey("activationCount");
  location->state_ = coder.decodeInt32ForKey("state");
  return location;
}
