#pragma once
// ZuPushNotificationRegistrar: what a screen asks of the application's
// delegate to register for push notifications, so that the screen need not
// know the delegate, which sits at the top of the app.
//
//   auto registrar = std::dynamic_pointer_cast<ZuPushNotificationRegistrar>(
//       UIApplication::sharedApplication()->delegate());
//   if (registrar) registrar->registerForPushNotificationsWithDelegate(self());
//
// Main thread only.

#include <memory>

#include "app/ZuPushNotificationRegisterDelegate.h"

class ZuPushNotificationRegistrar {
 public:
  virtual ~ZuPushNotificationRegistrar() = default;
  // The delegate, when given, hears onRegisteredForPushNotifications once
  // the user answered (also a refusal), or once a new token arrives.
  virtual void registerForPushNotificationsWithDelegate(std::weak_ptr<ZuPushNotificationRegisterDelegate> delegate) = 0;
};
