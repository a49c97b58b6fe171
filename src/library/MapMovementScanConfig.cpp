/*
 * Holds the scan interval for every pairing of movement stage and battery condition in one flat
 * array, whose slots line up with a table of archive keys and defaults. Writes go straight to the
 * array; reads go through scanInterval, which prefers a geofence override from the library
 * configuration and falls back to the default when the outcome is not positive. Archiving copies
 * the raw array, so overrides are not saved and the configuration link must be set again after
 * decoding.
 */
#include "library/MapMovementScanConfig.h"

#include "api/data/ZuFieldValue.h"
#include "library/MapLibraryConfig.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

const NSKeyedUnarchiver::Registration kMapMovementScanConfigRegistration("MapMovementScanConfig", &MapMovementScanConfig::initWithCoder);

// By stage, then battery condition: the archive key and the default.
struct Interval {
  const char* key;
  std::int32_t byDefault;
};
// The row order must follow the enumerators of Stage and then Battery, because indexOf computes
// the row: kPreMovement is 2 and kLowBattery is 1, so 2 * 3 + 1 = 7, the row with default 10. A
// reordered row would pair an interval with the wrong key and default.
constexpr std::array<Interval, 12> kIntervals{{
    {"stageMovingScanInterval", 2},
    {"stageMovingScanIntervalLowBattery", 5},
    {"stageMovingScanIntervalPlugged", 1},
    {"stagePostMovementScanInterval", 2},
    {"stagePostMovementScanIntervalLowBattery", 10},
    {"stagePostMovementScanIntervalPlugged", 2},
    {"stagePreMovementScanInterval", 2},
    {"stagePreMovementScanIntervalLowBattery", 10},
    {"stagePreMovementScanIntervalPlugged", 2},
    {"stageStationaryScanInterval", 5},
    {"stageStationaryScanIntervalLowBattery", 20},
    {"stageStationaryScanIntervalPlugged", 2},
}};

}  // namespace

MapMovementScanConfig::MapMovementScanConfig(std::weak_ptr<MapLibraryConfig> config) : config_(std::move(config)) {
  for (std::size_t i = 0; i < kIntervals.size(); ++i) intervals_[i] = kIntervals[i].byDefault;
}

std::size_t MapMovementScanConfig::indexOf(Stage stage, Battery battery) {
  return static_cast<std::size_t>(stage) * 3 + static_cast<std::size_t>(battery);
}

const char* MapMovementScanConfig::functionCodeOf(Stage stage) {
  switch (stage) {
    case Stage::kMoving:
      return "StageMoving";
    case Stage::kPostMovement:
      return "StagePostMovement";
    case Stage::kPreMovement:
      return "StagePreMovement";
    case Stage::kStationary:
      break;
  }
  return "StageStationary";
}

const char* MapMovementScanConfig::propertyCodeOf(Battery battery) {
  switch (battery) {
    case Battery::kNormal:
      return "ScanInterval";
    case Battery::kLowBattery:
      return "ScanInterval.LowBattery";
    case Battery::kPlugged:
      break;
  }
  return "ScanInterval.Plugged";
}

std::int32_t MapMovementScanConfig::scanInterval(Stage stage, Battery battery) const {
  std::size_t index = indexOf(stage, battery);
  std::int32_t value = intervals_[index];
  if (auto config = config_.lock()) {
    if (auto text = config->geofencePropertyValueForPropertyWithModuleCodeFunctionCodePropertyCode(
            "LocationLogging", functionCodeOf(stage), propertyCodeOf(battery))) {
      value = ZuFieldValue::toInt32(*text);
    }
  }
  // The check comes after the override, so an override of 0 gives the default and not the stored
  // value: stationary on normal battery with 10 stored and 0 overridden reads 5.
  return value > 0 ? value : kIntervals[index].byDefault;
}

void MapMovementScanConfig::setScanInterval(Stage stage, Battery battery, std::int32_t value) {
  intervals_[indexOf(stage, battery)] = value;
}

void MapMovementScanConfig::encodeWithCoder(NSKeyedArchiver& coder) const {
  for (std::size_t i = 0; i < kIntervals.size(); ++i) coder.encodeInt32ForKey(intervals_[i], kIntervals[i].key);
}

std::string MapMovementScanConfig::className() const { return "MapMovementScanConfig"; }

std::shared_ptr<MapMovementScanConfig> MapMovementScanConfig::initWithCoder(NSKeyedUnarchiver& coder) {
  auto scan = std::make_shared<MapMovementScanConfig>();
  for (std::size_t i = 0; i < kIntervals.size(); ++i) scan->intervals_[i] = coder.decodeInt32ForKey(kIntervals[i].key);
  return scan;
}
