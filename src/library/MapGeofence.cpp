/*
 * Decides whether a point lies in a geofence, finds the overrides it carries, and moves it to and
 * from a keyed archive. The geometric test reads only the fields given at construction; state and
 * overrides are set apart from them, so initWithCoder builds the object first and fills in those
 * two afterwards. Encoding and decoding are tied together by the key strings alone, so a key must
 * change on both sides at once.
 */
#include "library/MapGeofence.h"

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// Carries the same name as className() returns; change the two together.
const NSKeyedUnarchiver::Registration kMapGeofenceRegistration("MapGeofence", &MapGeofence::initWithCoder);

}  // namespace

bool MapGeofence::contains(const MapCoordinate& point) const {
  // A geofence without its box has no inside.
  if (!fields_.minimumCoordinate || !fields_.maximumCoordinate) return false;
  // The box is tested before the type is looked at, so a circle is cut off wherever it reaches
  // beyond its box.
  if (!point.boundedWithMinCoordinateMaxCoordinate(*fields_.minimumCoordinate, *fields_.maximumCoordinate)) return false;
  if (fields_.type != kCircle) return true;
  // The edge counts as inside: with a radius of 200, a distance of 200 passes and 201 does not. A
  // circle without a centre contains nothing.
  return fields_.centerCoordinate && point.distanceToCoordinate(*fields_.centerCoordinate) <= fields_.centerDistance;
}

std::optional<std::string> MapGeofence::propertyValue(const std::string& moduleCode, const std::string& functionCode,
                                                      const std::string& propertyCode) const {
  // A matching code does not end the search: if the first module with this code lacks the
  // property, a later one with the same code is still tried.
  for (const auto& module : modules_) {
    if (module->moduleCode() != moduleCode) continue;
    for (const auto& function : module->functions()) {
      if (function->functionCode() != functionCode) continue;
      for (const auto& property : function->properties()) {
        if (property->propertyCode() == propertyCode) return property->propertyValue();
      }
    }
  }
  return std::nullopt;
}

void MapGeofence::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(fields_.geofenceCode, "geofenceCode");
  coder.encodeInt32ForKey(fields_.type, "type");
  coder.encodeInt32ForKey(fields_.centerDistance, "centerDistance");
  coder.encodeObjectForKey(fields_.centerCoordinate, "centerCoordinate");
  coder.encodeObjectForKey(fields_.minimumCoordinate, "minimumCoordinate");
  coder.encodeObjectForKey(fields_.maximumCoordinate, "maximumCoordinate");
  coder.encodeInt32ForKey(fields_.triggerMode, "triggerMode");
  coder.encodeInt32ForKey(state_, "state");
  coder.encodeObjectForKey(modules_, "modules");
}

std::string MapGeofence::className() const { return "MapGeofence"; }

std::shared_ptr<MapGeofence> MapGeofence::initWithCoder(NSKeyedUnarchiver& coder) {
  auto geofence = std::make_shared<MapGeofence>(Fields{
      .geofenceCode = coder.decodeObjectOfClassForKey<std::string>("geofenceCode").value_or(""),
      .type = coder.decodeInt32ForKey("type"),
      .centerDistance = coder.decodeInt32ForKey("centerDistance"),
      .centerCoordinate = coder.decodeObjectOfClassForKey<MapCoordinate>("centerCoordinate"),
      .minimumCoordinate = coder.decodeObjectOfClassForKey<MapCoordinate>("minimumCoordinate"),
      .maximumCoordinate = coder.decodeObjectOfClassForKey<MapCoordinate>("maximumCoordinate"),
      .triggerMode = coder.decodeInt32ForKey("triggerMode"),
  });
  geofence->state_ = coder.decodeInt32ForKey("state");
  geofence->modules_ = coder.decodeArrayOfObjectsOfClassForKey<MapGeofenceModule>("modules");
  return geofence;
}
