#pragma once
// ZuNotificationUpdateManager: the notification store's handler registry.
// Handlers are kept strongly, once each, and called in registration order.
//
//   updates->registerUpdateHandler(overview);
//   updates->fireNotificationUpdate();   // overview->onNotificationUpdate()
//
// Main thread only.

#include <memory>
#include <vector>

#include "conversations/ZuNotificationsUpdateHandler.h"

class ZuNotificationUpdateManager {
 public:
  // Raises "ZuNotificationsUpdateHandlerRequired" for no handler; a handler
  // already registered is not added again.
  void registerUpdateHandler(const std::shared_ptr<ZuNotificationsUpdateHandler>& handler);
  void unregisterUpdateHandler(const std::shared_ptr<ZuNotificationsUpdateHandler>& handler);

  void fireNotificationUpdate();
  void fireNotificationUpdateFailed();

 private:
  std::vector<std::shared_ptr<ZuNotificationsUpdateHandler>> updateHandlers_;
};
