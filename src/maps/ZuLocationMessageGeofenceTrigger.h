#pragma once
// ZuLocationMessageGeofenceTrigger: a geofence the device entered or left,
// whose location messages are to be asked for. Archived under
// "geofenceCode", "triggerType" and "geofenceType".
//
//   auto trigger = std::make_shared<ZuLocationMessageGeofenceTrigger>(
//       "UUID.1.*", ZuLocationMessage::kTriggerEntered, ZuLocationMessageGeofenceTrigger::kBeaconLocation);

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuLocationMessageGeofenceTrigger : public NSCoding {
 public:
  // The geofence types: a single-beacon region and a beacon group.
  static constexpr const char* kBeacon = "Beacon";
  static constexpr const char* kBeaconLocation = "BeaconLocation";

  ZuLocationMessageGeofenceTrigger(std::string geofenceCode, std::int32_t triggerType, std::string geofenceType)
      : geofenceCode_(std::move(geofenceCode)), triggerType_(triggerType), geofenceType_(std::move(geofenceType)) {}

  const std::string& geofenceCode() const { return geofenceCode_; }
  // As a location message's: 0 activated, 1 entered, 2 left, 3 none.
  std::int32_t triggerType() const { return triggerType_; }
  const std::string& geofenceType() const { return geofenceType_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  static std::shared_ptr<ZuLocationMessageGeofenceTrigger> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string geofenceCode_;
  std::int32_t triggerType_;
  std::string geofenceType_;
};
