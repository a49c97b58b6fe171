#pragma once
// MapBeaconLocation: a group of beacons (one UUID and major, any minor) the
// device entered: its beacon code ending ".*", when and how often it was
// entered, and whether the device is inside (1) or outside (2). Archived
// under "identifier", "lastActivationDate", "activationCount" and "state".

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class MapBeaconLocation : public NSCoding {
 public:
  // Entered once, now, state 0.
  explicit MapBeaconLocation(std::string identifier);

  const std::string& identifier() const { return identifier_; }
  std::chrono::system_clock::time_point lastActivationDate() const { return lastActivationDate_; }
  void setLastActivationDate(std::chrono::system_clock::time_point date) { lastActivationDate_ = date; }
  std::int64_t activationCount() const { return activationCount_; }
  void setActivationCount(std::int64_t count) { activationCount_ = count; }
  std::int32_t state() const { return state_; }
  void setState(std::int32_t state) { state_ = state; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  static std::shared_ptr<MapBeaconLocation> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string identifier_;
  std::chrono::system_clock::time_point lastActivationDate_;
  std::int64_t activationCount_ = 1;
  std::int32_t state_ = 0;
};
