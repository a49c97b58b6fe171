/*
 * Stamps a new trigger with the main run loop's wall time, the clock its age must be measured by.
 */
#include "library/MapGeofenceTrigger.h"

#include "platform/foundation/NSRunLoop.h"

MapGeofenceTrigger::MapGeofenceTrigger(std::string geofenceCode, std::int32_t triggerType, std::int32_t geofenceType)
    : geofenceCode_(std::move(geofenceCode)),
      geofenceType_(geofenceType),
      triggerType_(triggerType),
      triggerDate_(NSRunLoop::mainRunLoop()->wallNow()) {}
