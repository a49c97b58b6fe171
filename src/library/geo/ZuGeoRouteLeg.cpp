/*
 * Archives a leg with its two stops, its measure and its steps, and rebuilds it. The stops and
 * steps are nested objects, while the measure writes its values beside the leg's own.
 */
#include "library/geo/ZuGeoRouteLeg.h"

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

const NSKeyedUnarchiver::Registration kZuGeoRouteLegRegistration("ZuGeoRouteLeg", &ZuGeoRouteLeg::initWithCoder);

}  // namespace

void ZuGeoRouteLeg::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(description_, "description");
  coder.encodeObjectForKey(std::make_shared<ZuGeoLocation>(beginLocation_), "beginlocation");
  coder.encodeObjectForKey(std::make_shared<ZuGeoLocation>(endLocation_), "endlocation");
  // The measure gets the leg's own coder, so its keys share one level with the leg's and no key
  // here may repeat one of them.
  measure_.encodeWithCoder(coder);
  std::vector<std::shared_ptr<ZuGeoRouteStep>> steps;
  for (const ZuGeoRouteStep& step : steps_) steps.push_back(std::make_shared<ZuGeoRouteStep>(step));
  coder.encodeObjectForKey(steps, "steps");
}

std::string ZuGeoRouteLeg::className() const { return "ZuGeoRouteLeg"; }

std::shared_ptr<ZuGeoRouteLeg> ZuGeoRouteLeg::initWithCoder(NSKeyedUnarchiver& coder) {
  auto begin = coder.decodeObjectOfClassForKey<ZuGeoLocation>("beginlocation");
  auto end = coder.decodeObjectOfClassForKey<ZuGeoLocation>("endlocation");
  // A leg needs both stops. A missing description only becomes an empty text.
  if (!begin || !end) return nullptr;
  std::vector<ZuGeoRouteStep> steps;
  for (const auto& step : coder.decodeArrayOfObjectsOfClassForKey<ZuGeoRouteStep>("steps")) steps.push_back(*step);
  return std::make_shared<ZuGeoRouteLeg>(coder.decodeObjectOfClassForKey<std::string>("description").value_or(""),
                                         *begin, *end, ZuGeoRouteMeasure::initWithCoder(coder), std::move(steps));
}
