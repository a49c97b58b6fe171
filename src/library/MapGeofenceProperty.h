#pragma once
// MapGeofenceProperty: one profile setting that a geofence overrides while
// the device is inside it. Immutable; archived under "propertyCode" and
// "propertyValue".

#include <memory>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class MapGeofenceProperty : public NSCoding {
 public:
  MapGeofenceProperty(std::string propertyCode, std::string propertyValue)
      : propertyCode_(std::move(propertyCode)), propertyValue_(std::move(propertyValue)) {}

  const std::string& propertyCode() const { return propertyCode_; }
  const std::string& propertyValue() const { return propertyValue_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  static std::shared_ptr<MapGeofenceProperty> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string propertyCode_;
  std::string propertyValue_;
};
