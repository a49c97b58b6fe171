#pragma once
// MapLocationState: the movement tracking's snapshot kept on file between
// two positions: the newest position, the one before it, the one movement
// is measured against (each with its accuracy), the movement state, and when
// the next upload of logs and the next logged position are due.
//
//   auto snapshot = std::make_shared<MapLocationState>(MapLocationState::Fields{
//       .currentLocation = here, .currentLocationAccuracy = 10, .locationState = 1});
//
// Immutable: a changed snapshot is a new object. Archived under
// "currentLocation", "currentLocationAccuracy", "lastKnownLocation",
// "lastKnownLocationAccuracy", "lastLoggedLocation",
// "lastLoggedLocationAccuracy", "locationState", "nextUploadTimestamp" and
// "nextBackOfficeLocationTimeStamp".

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "library/MapCoordinate.h"
#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class MapLocationState : public NSCoding {
 public:
  using Date = std::optional<std::chrono::system_clock::time_point>;

  struct Fields {
    std::shared_ptr<MapCoordinate> currentLocation{};
    double currentLocationAccuracy = 0;
    std::shared_ptr<MapCoordinate> lastKnownLocation{};
    double lastKnownLocationAccuracy = 0;
    std::shared_ptr<MapCoordinate> lastLoggedLocation{};
    double lastLoggedLocationAccuracy = 0;
    std::int32_t locationState = 0;
    Date nextUploadTimestamp{};
    Date nextBackOfficeLocationTimeStamp{};
  };

  explicit MapLocationState(Fields fields) : fields_(std::move(fields)) {}

  const Fields& fields() const { return fields_; }
  const std::shared_ptr<MapCoordinate>& currentLocation() const { return fields_.currentLocation; }
  double currentLocationAccuracy() const { return fields_.currentLocationAccuracy; }
  const std::shared_ptr<MapCoordinate>& lastKnownLocation() const { return fields_.lastKnownLocation; }
  double lastKnownLocationAcuracy() const { return fields_.lastKnownLocationAccuracy; }
  const std::shared_ptr<MapCoordinate>& lastLoggedLocation() const { return fields_.lastLoggedLocation; }
  double lastLoggedLocationAccuracy() const { return fields_.lastLoggedLocationAccuracy; }
  std::int32_t locationState() const { return fields_.locationState; }
  const Date& nextUploadTimestamp() const { return fields_.nextUploadTimestamp; }
  const Date& nextBackOfficeLocationTimeStamp() const { return fields_.nextBackOfficeLocationTimeStamp; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  static std::shared_ptr<MapLocationState> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  Fields fields_;
};
