#pragma once
// MapGeofenceTrigger: a geofence report waiting for the server's
// acknowledgement: which geofence, of which type, what happened (0 activated,
// 1 entered, 2 left) and when. Immutable; kept in memory.

#include <chrono>
#include <cstdint>
#include <string>

class MapGeofenceTrigger {
 public:
  static constexpr std::int32_t kActivated = 0;
  static constexpr std::int32_t kEntered = 1;
  static constexpr std::int32_t kLeft = 2;

  // Made now, by the run loop's clock.
  MapGeofenceTrigger(std::string geofenceCode, std::int32_t triggerType, std::int32_t geofenceType);

  const std::string& geofenceCode() const { return geofenceCode_; }
  std::int32_t geofenceType() const { return geofenceType_; }
  std::int32_t triggerType() const { return triggerType_; }
  std::chrono::system_clock::time_point triggerDate() const { return triggerDate_; }

 private:
  std::string geofenceCode_;
  std::int32_t geofenceType_;
  std::int32_t triggerType_;
  std::chrono::system_clock::time_point triggerDate_;
};
