/*
 * Archives a step as its text, its two end coordinates and its measure, and rebuilds it. The
 * coordinates are nested objects; the measure's values lie beside the step's own keys.
 */
#include "library/geo/ZuGeoRouteStep.h"

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

const NSKeyedUnarchiver::Registration kZuGeoRouteStepRegistration("ZuGeoRouteStep", &ZuGeoRouteStep::initWithCoder);

}  // namespace

void ZuGeoRouteStep::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(description_, "description");
  coder.encodeObjectForKey(std::make_shared<ZuGeoCoordinate>(beginCoordinate_), "begincoordinate");
  coder.encodeObjectForKey(std::make_shared<ZuGeoCoordinate>(endCoordinate_), "endcoordinate");
  // Writes into this same coder, so the step's keys must stay different from the measure's.
  measure_.encodeWithCoder(coder);
}

std::string ZuGeoRouteStep::className() const { return "ZuGeoRouteStep"; }

std::shared_ptr<ZuGeoRouteStep> ZuGeoRouteStep::initWithCoder(NSKeyedUnarchiver& coder) {
  auto begin = coder.decodeObjectOfClassForKey<ZuGeoCoordinate>("begincoordinate");
  auto end = coder.decodeObjectOfClassForKey<ZuGeoCoordinate>("endcoordinate");
  // Both ends are required, while a missing text is read as empty.
  if (!begin || !end) return nullptr;
  return std::make_shared<ZuGeoRouteStep>(coder.decodeObjectOfClassForKey<std::string>("description").value_or(""),
                                          *begin, *end, ZuGeoRouteMeasure::initWithCoder(coder));
}
