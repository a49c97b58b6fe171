#pragma once
// ZuDemoNotificationsArea: the application's notifications. NotificationControl's
// ObtainNotificationUpdates answers the notification updates of
// notifications.xml whose NotificationUpdateTimestamp is later than the
// request's LastUpdateTimestamp, every one when it sends none, in file order.
//
//   ZuDemoNotificationsArea notifications(folder, state);
//   notifications.serveOn(serve);

#include <filesystem>

#include "devserver/internal/ZuDemoArea.h"

class ZuDemoNotificationsArea : public ZuDemoArea {
 public:
  static constexpr const char* kNotificationControl = "Tarvix.Geographic.Generic.NotificationControl";

  ZuDemoNotificationsArea(const std::filesystem::path& folder, ZuDemoState& state);

  void serveOn(const Serve& serve) override;
  // Takes the NotificationUpdates list of `notifications` in place of the file's.
  void setNotificationUpdates(ZuClass& notifications);

 private:
  Response obtainNotificationUpdates(const Request& request);

  Items notifications_;
};
