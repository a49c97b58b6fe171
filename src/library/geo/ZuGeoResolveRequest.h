#pragma once
// ZuGeoResolveRequest: one position of a batch the geocoder resolved, with
// the addresses found there.
//
//   for (const ZuGeoResolveRequest& resolved : batch) show(resolved.coordinate(), resolved.locations());
//
// Immutable; archived under "coordinate" and "locations".

#include <memory>
#include <string>
#include <vector>

#include "library/geo/ZuGeoCoordinate.h"
#include "library/geo/ZuGeoLocation.h"
#include "platform/foundation/NSCoding.h"

class ZuGeoResolveRequest : public NSCoding {
 public:
  ZuGeoResolveRequest(ZuGeoCoordinate coordinate, std::vector<ZuGeoLocation> locations)
      : coordinate_(coordinate), locations_(std::move(locations)) {}

  const ZuGeoCoordinate& coordinate() const { return coordinate_; }
  const std::vector<ZuGeoLocation>& locations() const { return locations_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  // None when the coordinate is missing.
  static std::shared_ptr<ZuGeoResolveRequest> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  ZuGeoCoordinate coordinate_;
  std::vector<ZuGeoLocation> locations_;
};
