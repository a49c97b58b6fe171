#pragma once
// ZuNotification: one of the server's notifications for the application: a
// name, a text, a type, its times and an optional position. Archived under
// the field names ("notificationId", ...), dates and the coordinate as
// objects, the two integers as integers; one file per notification, named by
// its id (ZuNotificationManager).
//
//   auto notice = std::make_shared<ZuNotification>(ZuNotification::Fields{
//       .notificationId = "{N1}", .notificationName = "Road closed", .notificationType = 1});

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NSCoding.h"

class MapCoordinate;
class NSKeyedUnarchiver;

class ZuNotification : public NSCoding {
 public:
  using Date = std::chrono::system_clock::time_point;

  struct Fields {
    Date notificationCreateTime{};
    std::string notificationId{};
    std::shared_ptr<MapCoordinate> notificationLocation{};
    std::string notificationName{};
    std::string notificationText{};
    // 1, 100, 101, 102, else 0.
    std::int32_t notificationType = 0;
    // The sort key.
    Date notificationUpdateTime{};
    std::optional<Date> notificationUpdateTimeStamp{};
    // 1, 2, else 0.
    std::int32_t notificationUpdateType = 0;
  };

  explicit ZuNotification(Fields fields) : fields_(std::move(fields)) {}

  const Date& notificationCreateTime() const { return fields_.notificationCreateTime; }
  const std::string& notificationId() const { return fields_.notificationId; }
  const std::shared_ptr<MapCoordinate>& notificationLocation() const { return fields_.notificationLocation; }
  const std::string& notificationName() const { return fields_.notificationName; }
  const std::string& notificationText() const { return fields_.notificationText; }
  std::int32_t notificationType() const { return fields_.notificationType; }
  const Date& notificationUpdateTime() const { return fields_.notificationUpdateTime; }
  const std::optional<Date>& notificationUpdateTimeStamp() const { return fields_.notificationUpdateTimeStamp; }
  std::int32_t notificationUpdateType() const { return fields_.notificationUpdateType; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuNotification"; }
  // A missing or mistyped key reads as empty, 0 or none.
  static std::shared_ptr<ZuNotification> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  Fields fields_;
};
