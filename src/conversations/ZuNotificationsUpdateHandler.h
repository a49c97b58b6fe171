#pragma once
// ZuNotificationsUpdateHandler: what the notification store tells its screens.
// Both operations are optional.
//
//   class Overview : public ZuNotificationsUpdateHandler {
//     void onNotificationUpdate() override { reload(); }
//   };

class ZuNotificationsUpdateHandler {
 public:
  virtual ~ZuNotificationsUpdateHandler() = default;

  // The list changed after a fetch.
  virtual void onNotificationUpdate() {}
  // A fetch failed; the list is as it was.
  virtual void onNotificationUpdateFailed() {}
};
