/*
 * Writes a function's code and its property overrides to a keyed archive and rebuilds the function
 * from the same two keys, which must stay equal in both methods.
 */
#include "library/MapGeofenceFunction.h"

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

const NSKeyedUnarchiver::Registration kMapGeofenceFunctionRegistration("MapGeofenceFunction", &MapGeofenceFunction::initWithCoder);

}  // namespace

void MapGeofenceFunction::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(functionCode_, "functionCode");
  coder.encodeObjectForKey(properties_, "properties");
}

std::string MapGeofenceFunction::className() const { return "MapGeofenceFunction"; }

std::shared_ptr<MapGeofenceFunction> MapGeofenceFunction::initWithCoder(NSKeyedUnarchiver& coder) {
  // An archive without a code gives a function with an empty code, not a failed decode.
  return std::make_shared<MapGeofenceFunction>(coder.decodeObjectOfClassForKey<std::string>("functionCode").value_or(""),
                                               coder.decodeArrayOfObjectsOfClassForKey<MapGeofenceProperty>("properties"));
}
