#pragma once
// MapBeaconRegion: a single beacon the device is in range of: its proximity
// UUID, major and minor, and its beacon code "UUID.major.minor" as
// identifier. Archived under "proximityUUID", "minor", "major" and
// "identifier"; the state is kept in memory only.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class MapBeaconRegion : public NSCoding {
 public:
  MapBeaconRegion(std::string proximityUUID, std::int32_t minor, std::int32_t major, std::string identifier)
      : proximityUUID_(std::move(proximityUUID)), minor_(minor), major_(major), identifier_(std::move(identifier)) {}

  const std::string& proximityUUID() const { return proximityUUID_; }
  std::int32_t minor() const { return minor_; }
  std::int32_t major() const { return major_; }
  const std::string& identifier() const { return identifier_; }
  std::int32_t state() const { return state_; }
  void setState(std::int32_t state) { state_ = state; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  static std::shared_ptr<MapBeaconRegion> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string proximityUUID_;
  std::int32_t minor_;
  std::int32_t major_;
  std::string identifier_;
  std::int32_t state_ = 0;
};
