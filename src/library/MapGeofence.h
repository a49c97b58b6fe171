#pragma once
// MapGeofence: an area the server assigns to the device: a circle, a
// rectangle, or a beacon or beacon group (those are the beacon manager's),
// with how its triggers are reported, whether the device is inside, and the
// profile settings it overrides while the device is.
//
//   auto office = std::make_shared<MapGeofence>(MapGeofence::Fields{
//       .geofenceCode = "OFFICE", .type = MapGeofence::kCircle, .centerDistance = 200,
//       .centerCoordinate = centre, .minimumCoordinate = southWest, .maximumCoordinate = northEast,
//       .triggerMode = MapGeofence::kReportToServer});
//
// Archived under "geofenceCode", "type", "centerDistance",
// "centerCoordinate", "minimumCoordinate", "maximumCoordinate",
// "triggerMode", "state" and "modules".

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/MapCoordinate.h"
#include "library/MapGeofenceModule.h"
#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class MapGeofence : public NSCoding {
 public:
  // Types; any other is tested like a rectangle.
  static constexpr std::int32_t kCircle = 0;
  static constexpr std::int32_t kRectangle = 1;
  static constexpr std::int32_t kBeacon = 2;
  static constexpr std::int32_t kBeaconLocation = 3;
  // Trigger modes.
  static constexpr std::int32_t kReportToServer = 0;
  static constexpr std::int32_t kReportToHandlers = 1;
  static constexpr std::int32_t kReportToBoth = 2;
  // States.
  static constexpr std::int32_t kUnknown = 0;
  static constexpr std::int32_t kInside = 1;
  static constexpr std::int32_t kOutside = 2;

  struct Fields {
    std::string geofenceCode{};
    std::int32_t type = 0;
    // Metres, the radius of a circle.
    std::int32_t centerDistance = 0;
    std::shared_ptr<MapCoordinate> centerCoordinate{};
    std::shared_ptr<MapCoordinate> minimumCoordinate{};
    std::shared_ptr<MapCoordinate> maximumCoordinate{};
    std::int32_t triggerMode = 0;
  };

  // State unknown, no overrides.
  explicit MapGeofence(Fields fields) : fields_(std::move(fields)) {}

  const std::string& geofenceCode() const { return fields_.geofenceCode; }
  std::int32_t type() const { return fields_.type; }
  std::int32_t centerDistance() const { return fields_.centerDistance; }
  const std::shared_ptr<MapCoordinate>& centerCoordinate() const { return fields_.centerCoordinate; }
  const std::shared_ptr<MapCoordinate>& minimumCoordinate() const { return fields_.minimumCoordinate; }
  const std::shared_ptr<MapCoordinate>& maximumCoordinate() const { return fields_.maximumCoordinate; }
  std::int32_t triggerMode() const { return fields_.triggerMode; }
  std::int32_t state() const { return state_; }
  void setState(std::int32_t state) { state_ = state; }
  const std::vector<std::shared_ptr<MapGeofenceModule>>& modules() const { return modules_; }
  void setModules(std::vector<std::shared_ptr<MapGeofenceModule>> modules) { modules_ = std::move(modules); }

  // Whether the point lies in the box and, for a circle, within its radius.
  bool contains(const MapCoordinate& point) const;
  // The value of the first override of that module, function and property.
  std::optional<std::string> propertyValue(const std::string& moduleCode, const std::string& functionCode,
                                           const std::string& propertyCode) const;

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  static std::shared_ptr<MapGeofence> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  Fields fields_;
  std::int32_t state_ = kUnknown;
  std::vector<std::shared_ptr<MapGeofenceModule>> modules_;
};
