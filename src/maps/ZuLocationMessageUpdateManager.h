#pragma once
// ZuLocationMessageUpdateManager: the handlers of the location message store
// and the fan-out of its answers, in registration order.
//
//   registry.registerUpdateHandler(map);
//   registry.fireObtainLocationMessagesForArea(messages);
//
// A handler that raises ends the fan-out of that answer: those after it are
// not called. Main thread only.

#include <memory>
#include <vector>

#include "maps/ZuLocationMessageUpdateHandler.h"

class ZuLocationMessageUpdateManager {
 public:
  using Handler = std::shared_ptr<ZuLocationMessageUpdateHandler>;
  using Messages = ZuLocationMessageUpdateHandler::Messages;

  // Raises "ZuLocationMessageUpdateHandlerRequired" for an empty handler; a
  // handler already registered is not added again.
  void registerUpdateHandler(const Handler& handler);
  void unregisterUpdateHandler(const Handler& handler);
  std::vector<Handler> getUpdateHandlers() const { return updateHandlers_; }

  void fireObtainLocationMessagesForArea(const Messages& messages);
  void fireObtainLocationMessagesForGeofence(const Messages& messages);

 private:
  // Calls `operation` on a copy of the list, so a handler may register or
  // unregister while it is called.
  template <class Operation>
  void fire(const char* name, Operation operation);

  std::vector<Handler> updateHandlers_;
  // The handler being called during a fan-out.
  Handler updateHandler_;
};
