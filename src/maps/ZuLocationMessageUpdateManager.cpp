/*
 * Keeps the list of handlers and passes each answer along it. Both fire methods go through one
 * template, which differs only in the operation it calls.
 */
#include "maps/ZuLocationMessageUpdateManager.h"

#include <algorithm>
#include <string>

#include "platform/foundation/ZuException.h"
#include "platform/foundation/ZuSystemLog.h"

void ZuLocationMessageUpdateManager::registerUpdateHandler(const Handler& handler) {
  if (!handler) {
    throw ZuException("ZuLocationMessageUpdateHandlerRequired",
                      "The target handler must implement the ZuLocationMessageUpdateHandler protocol.");
  }
  // Handlers are compared by pointer, so two separate objects of one class both get in.
  if (std::find(updateHandlers_.begin(), updateHandlers_.end(), handler) == updateHandlers_.end()) {
    updateHandlers_.push_back(handler);
  }
}

void ZuLocationMessageUpdateManager::unregisterUpdateHandler(const Handler& handler) {
  std::erase(updateHandlers_, handler);
}

template <class Operation>
void ZuLocationMessageUpdateManager::fire(const char* name, Operation operation) {
  // The copy also keeps each handler alive. One that is unregistered during the fan-out still
  // hears this answer; a new one hears the next.
  const auto handlers = updateHandlers_;
  try {
    for (const auto& handler : handlers) {
      updateHandler_ = handler;
      operation(*handler);
    }
  } catch (const std::exception& exception) {
    ZuSystemLog::write(std::string(name) + " exception: " + exception.what());
  }
  // Reached after an exception too, so the manager doesn't hold on to the last handler.
  updateHandler_.reset();
}

void ZuLocationMessageUpdateManager::fireObtainLocationMessagesForArea(const Messages& messages) {
  fire("fireObtainLocationMessagesForArea",
       [&messages](ZuLocationMessageUpdateHandler& handler) { handler.onObtainLocationMessagesForArea(messages); });
}

void ZuLocationMessageUpdateManager::fireObtainLocationMessagesForGeofence(const Messages& messages) {
  fire("fireObtainLocationMessagesForGeofence",
       [&messages](ZuLocationMessageUpdateHandler& handler) { handler.onObtainLocationMessagesForGeofence(messages); });
}
