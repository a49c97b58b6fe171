/*
 * Writes a duration and a distance, each as a number and a text, straight into the archive of the
 * object that owns them, and reads them back from there.
 */
#include "library/geo/ZuGeoRouteMeasure.h"

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

void ZuGeoRouteMeasure::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeInt32ForKey(duration, "duration");
  coder.encodeObjectForKey(durationDescription, "durationdescription");
  coder.encodeInt32ForKey(distance, "distance");
  coder.encodeObjectForKey(distanceDescription, "distancedescription");
}

// The values fill the fields by position, so their order must follow the declaration in the
// struct. A missing text becomes empty.
ZuGeoRouteMeasure ZuGeoRouteMeasure::initWithCoder(NSKeyedUnarchiver& coder) {
  return ZuGeoRouteMeasure{coder.decodeInt32ForKey("duration"),
                           coder.decodeObjectOfClassForKey<std::string>("durationdescription").value_or(""),
                           coder.decodeInt32ForKey("distance"),
                           coder.decodeObjectOfClassForKey<std::string>("distancedescription").value_or("")};
}
