/*
 * Writes a geofence module to a keyed archive and rebuilds it through the registered
 * initWithCoder. The registered name must equal className(), and the keys must be the same on both
 * sides.
 */
#include "library/MapGeofenceModule.h"

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

const NSKeyedUnarchiver::Registration kMapGeofenceModuleRegistration("MapGeofenceModule", &MapGeofenceModule::initWithCoder);

}  // namespace

void MapGeofenceModule::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(moduleCode_, "moduleCode");
  coder.encodeObjectForKey(functions_, "functions");
}

std::string MapGeofenceModule::className() const { return "MapGeofenceModule"; }

std::shared_ptr<MapGeofenceModule> MapGeofenceModule::initWithCoder(NSKeyedUnarchiver& coder) {
  // An archive without a module code gives an empty code instead of a failed decode.
  return std::make_shared<MapGeofenceModule>(coder.decodeObjectOfClassForKey<std::string>("moduleCode").value_or(""),
                                             coder.decodeArrayOfObjectsOfClassForKey<MapGeofenceFunction>("functions"));
}
