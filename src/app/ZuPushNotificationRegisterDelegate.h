#pragma once
// ZuPushNotificationRegisterDelegate: told when the push registration that it
// asked for (ZuPushNotificationRegistrar) has an answer.

class ZuPushNotificationRegisterDelegate {
 public:
  virtual ~ZuPushNotificationRegisterDelegate() = default;
  virtual void onRegisteredForPushNotifications() = 0;
};
