#pragma once
// ZuLocationMessageUpdateHandler: what the location message store tells its
// handlers. Every answer goes to every handler; both operations are
// optional.
//
//   class Map : public ZuLocationMessageUpdateHandler {
//     void onObtainLocationMessagesForArea(const Messages& messages) override { ... }
//   };
//   store->registerUpdateHandler(map);
//
// Called on the main loop.

#include <memory>
#include <optional>
#include <vector>

class ZuLocationMessage;

class ZuLocationMessageUpdateHandler {
 public:
  using Messages = std::optional<std::vector<std::shared_ptr<ZuLocationMessage>>>;

  virtual ~ZuLocationMessageUpdateHandler() = default;
  // An area's messages, or none after a failure.
  virtual void onObtainLocationMessagesForArea(const Messages& /*messages*/) {}
  // Geofences' messages, or none after a failure without triggers.
  virtual void onObtainLocationMessagesForGeofence(const Messages& /*messages*/) {}
};
