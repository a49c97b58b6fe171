#pragma once
// ZuGeoRouteLeg: the part of a route between two stops: "begin - end" as
// its description, both stops as located addresses (description and
// coordinate), how long and far it goes, and its steps.
//
//   leg.description();               // "Dam, Amsterdam - Stationsplein, Utrecht"
//   leg.measure().duration;          // seconds
//
// Immutable; archived under "description", "beginlocation", "endlocation",
// "steps" and the measure's keys.

#include <memory>
#include <string>
#include <vector>

#include "library/geo/ZuGeoLocation.h"
#include "library/geo/ZuGeoRouteMeasure.h"
#include "library/geo/ZuGeoRouteStep.h"
#include "platform/foundation/NSCoding.h"

class ZuGeoRouteLeg : public NSCoding {
 public:
  ZuGeoRouteLeg(std::string description, ZuGeoLocation beginLocation, ZuGeoLocation endLocation,
                ZuGeoRouteMeasure measure, std::vector<ZuGeoRouteStep> steps)
      : description_(std::move(description)),
        beginLocation_(std::move(beginLocation)),
        endLocation_(std::move(endLocation)),
        measure_(std::move(measure)),
        steps_(std::move(steps)) {}

  const std::string& description() const { return description_; }
  const ZuGeoLocation& beginLocation() const { return beginLocation_; }
  const ZuGeoLocation& endLocation() const { return endLocation_; }
  const ZuGeoRouteMeasure& measure() const { return measure_; }
  const std::vector<ZuGeoRouteStep>& steps() const { return steps_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  // None when a stop is missing.
  static std::shared_ptr<ZuGeoRouteLeg> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string description_;
  ZuGeoLocation beginLocation_;
  ZuGeoLocation endLocation_;
  ZuGeoRouteMeasure measure_;
  std::vector<ZuGeoRouteStep> steps_;
};
