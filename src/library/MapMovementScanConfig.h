#pragma once
// MapMovementScanConfig: the twelve scan intervals of the movement tracking,
// one for each movement stage (Moving, PostMovement, PreMovement, Stationary)
// under each battery condition (normal, low battery, plugged in), in the
// configuration's interval unit.
//
//   auto scan = config->movementScanConfig();
//   scan->setStageStationaryScanInterval(10);      // from the profile
//   scan->stageStationaryScanInterval();           // 10, or a geofence's override
//
// It belongs to the library configuration, which archives it inside its own
// file and hands itself back after loading (setConfig). Each getter first asks
// the configuration for an override of "LocationLogging"; a stored interval
// of zero or less reads as its default, since the tracker divides by it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/NSCoding.h"

class MapLibraryConfig;
class NSKeyedUnarchiver;

class MapMovementScanConfig : public NSCoding {
 public:
  enum class Stage { kMoving, kPostMovement, kPreMovement, kStationary };
  enum class Battery { kNormal, kLowBattery, kPlugged };

  // The defaults; `config` is held weakly (the configuration owns this).
  explicit MapMovementScanConfig(std::weak_ptr<MapLibraryConfig> config = {});

  std::shared_ptr<MapLibraryConfig> config() const { return config_.lock(); }
  void setConfig(std::weak_ptr<MapLibraryConfig> config) { config_ = std::move(config); }

  // The interval of a stage under a battery condition, as the named getters.
  std::int32_t scanInterval(Stage stage, Battery battery) const;
  void setScanInterval(Stage stage, Battery battery, std::int32_t value);

  std::int32_t stageMovingScanInterval() const { return scanInterval(Stage::kMoving, Battery::kNormal); }
  std::int32_t stageMovingScanIntervalLowBattery() const { return scanInterval(Stage::kMoving, Battery::kLowBattery); }
  std::int32_t stageMovingScanIntervalPlugged() const { return scanInterval(Stage::kMoving, Battery::kPlugged); }
  std::int32_t stagePostMovementScanInterval() const { return scanInterval(Stage::kPostMovement, Battery::kNormal); }
  std::int32_t stagePostMovementScanIntervalLowBattery() const {
    return scanInterval(Stage::kPostMovement, Battery::kLowBattery);
  }
  std::int32_t stagePostMovementScanIntervalPlugged() const {
    return scanInterval(Stage::kPostMovement, Battery::kPlugged);
  }
  std::int32_t stagePreMovementScanInterval() const { return scanInterval(Stage::kPreMovement, Battery::kNormal); }
  std::int32_t stagePreMovementScanIntervalLowBattery() const {
    return scanInterval(Stage::kPreMovement, Battery::kLowBattery);
  }
  std::int32_t stagePreMovementScanIntervalPlugged() const {
    return scanInterval(Stage::kPreMovement, Battery::kPlugged);
  }
  std::int32_t stageStationaryScanInterval() const { return scanInterval(Stage::kStationary, Battery::kNormal); }
  std::int32_t stageStationaryScanIntervalLowBattery() const {
    return scanInterval(Stage::kStationary, Battery::kLowBattery);
  }
  std::int32_t stageStationaryScanIntervalPlugged() const {
    return scanInterval(Stage::kStationary, Battery::kPlugged);
  }

  void setStageMovingScanInterval(std::int32_t v) { setScanInterval(Stage::kMoving, Battery::kNormal, v); }
  void setStageMovingScanIntervalLowBattery(std::int32_t v) { setScanInterval(Stage::kMoving, Battery::kLowBattery, v); }
  void setStageMovingScanIntervalPlugged(std::int32_t v) { setScanInterval(Stage::kMoving, Battery::kPlugged, v); }
  void setStagePostMovementScanInterval(std::int32_t v) { setScanInterval(Stage::kPostMovement, Battery::kNormal, v); }
  void setStagePostMovementScanIntervalLowBattery(std::int32_t v) {
    setScanInterval(Stage::kPostMovement, Battery::kLowBattery, v);
  }
  void setStagePostMovementScanIntervalPlugged(std::int32_t v) {
    setScanInterval(Stage::kPostMovement, Battery::kPlugged, v);
  }
  void setStagePreMovementScanInterval(std::int32_t v) { setScanInterval(Stage::kPreMovement, Battery::kNormal, v); }
  void setStagePreMovementScanIntervalLowBattery(std::int32_t v) {
    setScanInterval(Stage::kPreMovement, Battery::kLowBattery, v);
  }
  void setStagePreMovementScanIntervalPlugged(std::int32_t v) {
    setScanInterval(Stage::kPreMovement, Battery::kPlugged, v);
  }
  void setStageStationaryScanInterval(std::int32_t v) { setScanInterval(Stage::kStationary, Battery::kNormal, v); }
  void setStageStationaryScanIntervalLowBattery(std::int32_t v) {
    setScanInterval(Stage::kStationary, Battery::kLowBattery, v);
  }
  void setStageStationaryScanIntervalPlugged(std::int32_t v) {
    setScanInterval(Stage::kStationary, Battery::kPlugged, v);
  }

  // The profile's function code of a stage ("StageMoving", ...) and property
  // code of a battery condition ("ScanInterval", "ScanInterval.LowBattery",
  // "ScanInterval.Plugged").
  static const char* functionCodeOf(Stage stage);
  static const char* propertyCodeOf(Battery battery);

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  static std::shared_ptr<MapMovementScanConfig> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  static std::size_t indexOf(Stage stage, Battery battery);

  std::weak_ptr<MapLibraryConfig> config_;
  std::array<std::int32_t, 12> intervals_;
};
