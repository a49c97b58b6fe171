/*
 * Writes one overridden setting to a keyed archive and rebuilds it, found again by the registered
 * name, which must equal className().
 */
#include "library/MapGeofenceProperty.h"

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

const NSKeyedUnarchiver::Registration kMapGeofencePropertyRegistration("MapGeofenceProperty", &MapGeofenceProperty::initWithCoder);

}  // namespace

void MapGeofenceProperty::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(propertyCode_, "propertyCode");
  coder.encodeObjectForKey(propertyValue_, "propertyValue");
}

std::string MapGeofenceProperty::className() const { return "MapGeofenceProperty"; }

std::shared_ptr<MapGeofenceProperty> MapGeofenceProperty::initWithCoder(NSKeyedUnarchiver& coder) {
  // A missing code or value becomes an empty string, so a decoded property never tells "absent"
  // from "empty".
  return std::make_shared<MapGeofenceProperty>(coder.decodeObjectOfClassForKey<std::string>("propertyCode").value_or(""),
                                               coder.decodeObjectOfClassForKey<std::string>("propertyValue").value_or(""));
}
