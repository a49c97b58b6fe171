/*
 * Tells registered handlers how a fetch ended. Each fire method copies the list first and calls
 * the handlers from that copy, so registering or unregistering inside a callback cannot disturb
 * the running loop.
 */
#include "conversations/ZuNotificationUpdateManager.h"

#include <algorithm>

#include "platform/foundation/ZuException.h"

void ZuNotificationUpdateManager::registerUpdateHandler(const std::shared_ptr<ZuNotificationsUpdateHandler>& handler) {
  if (!handler) {
    ZuException::throwExceptionWithNameReason(
        "ZuNotificationsUpdateHandlerRequired",
        "The target handler must implement the ZuNotificationsUpdateHandler protocol.");
  }
  // Compared by pointer, so two separate handlers of one class both stay registered.
  if (std::find(updateHandlers_.begin(), updateHandlers_.end(), handler) == updateHandlers_.end()) {
    updateHandlers_.push_back(handler);
  }
}

void ZuNotificationUpdateManager::unregisterUpdateHandler(
    const std::shared_ptr<ZuNotificationsUpdateHandler>& handler) {
  // Erasing a handler that is not in the list changes nothing.
  std::erase(updateHandlers_, handler);
}

void ZuNotificationUpdateManager::fireNotificationUpdate() {
  // A handler that unregisters meanwhile changes the next fan-out only.
  for (const auto& handler : std::vector(updateHandlers_)) handler->onNotificationUpdate();
}

void ZuNotificationUpdateManager::fireNotificationUpdateFailed() {
  // The copied shared pointers also keep each handler alive until the loop ends.
  for (const auto& handler : std::vector(updateHandlers_)) handler->onNotificationUpdateFailed();
}
