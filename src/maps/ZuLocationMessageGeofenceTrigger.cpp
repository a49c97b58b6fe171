/*
 * Stores a geofence trigger in a keyed archive and reads it back under the same three keys. The
 * registration pairs the class name with initWithCoder, so that name and className() must stay
 * equal.
 */
#include "maps/ZuLocationMessageGeofenceTrigger.h"

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

const NSKeyedUnarchiver::Registration kZuLocationMessageGeofenceTriggerRegistration(
    "ZuLocationMessageGeofenceTrigger", &ZuLocationMessageGeofenceTrigger::initWithCoder);

}  // namespace

void ZuLocationMessageGeofenceTrigger::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(geofenceCode_, "geofenceCode");
  coder.encodeInt32ForKey(triggerType_, "triggerType");
  coder.encodeObjectForKey(geofenceType_, "geofenceType");
}

std::string ZuLocationMessageGeofenceTrigger::className() const { return "ZuLocationMessageGeofenceTrigger"; }

// A code or type that does not decode becomes "", so reading yields an object even from an
// incomplete archive.
std::shared_ptr<ZuLocationMessageGeofenceTrigger> ZuLocationMessageGeofenceTrigger::initWithCoder(
    NSKeyedUnarchiver& coder) {
  return std::make_shared<ZuLocationMessageGeofenceTrigger>(
      coder.decodeObjectOfClassForKey<std::string>("geofenceCode").value_or(""), coder.decodeInt32ForKey("triggerType"),
      coder.decodeObjectOfClassForKey<std::string>("geofenceType").value_or(""));
}
