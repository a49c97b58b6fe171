#pragma once
// ZuGeoRouteStep: one instruction of a route's leg: its HTML text, where it
// begins and ends, and how long and far it goes.
//
//   for (const ZuGeoRouteStep& step : leg.steps()) show(step.description(), step.measure().distanceDescription);
//
// Immutable; archived under "description", "begincoordinate",
// "endcoordinate" and the measure's keys.

#include <memory>
#include <string>

#include "library/geo/ZuGeoCoordinate.h"
#include "library/geo/ZuGeoRouteMeasure.h"
#include "platform/foundation/NSCoding.h"

class ZuGeoRouteStep : public NSCoding {
 public:
  ZuGeoRouteStep(std::string description, ZuGeoCoordinate beginCoordinate, ZuGeoCoordinate endCoordinate,
                 ZuGeoRouteMeasure measure)
      : description_(std::move(description)),
        beginCoordinate_(beginCoordinate),
        endCoordinate_(endCoordinate),
        measure_(std::move(measure)) {}

  const std::string& description() const { return description_; }
  const ZuGeoCoordinate& beginCoordinate() const { return beginCoordinate_; }
  const ZuGeoCoordinate& endCoordinate() const { return endCoordinate_; }
  const ZuGeoRouteMeasure& measure() const { return measure_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  // None when a coordinate is missing.
  static std::shared_ptr<ZuGeoRouteStep> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string description_;
  ZuGeoCoordinate beginCoordinate_;
  ZuGeoCoordinate endCoordinate_;
  ZuGeoRouteMeasure measure_;
};
