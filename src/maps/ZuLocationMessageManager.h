#pragma once
// ZuLocationMessageManager: the store of location messages (places). It asks
// the server's LocationMessageControl for the messages of a map area or of
// geofences, keeps the last answers on the device and hands every answer to
// every registered handler.
//
//   auto store = std::make_shared<ZuLocationMessageManager>(library);
//   store->registerUpdateHandler(map);
//   store->obtainLocationMessagesForAreaWithMinimumCoordinateMaximumCoordinate({52.0, 4.8}, {52.1, 4.9});
//   // later, on the main loop: map->onObtainLocationMessagesForArea(messages)
//
// Two caches in the caches directory, one archive per message named by its
// code: "ZuLocationMessagesForArea" holds exactly the last area answer,
// "ZuLocationMessagesForGeofence" every geofence answer so far (a later
// message of the same code replaces the earlier). A code that is not a
// usable file name (empty, "..", with "/") is delivered but not kept.
//
// Replies are converted and cached on the main loop's background queue,
// which runs one piece of work at a time, so two answers never interleave;
// the handlers are called on the main loop afterwards. Requests start on the
// main thread; nothing raises to the caller.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "maps/ZuLocationMessageUpdateManager.h"
#include "runtime/ZuMessageDelegate.h"
#include "runtime/ZuFiles.h"

class MapCoordinate;
class MapLibraryManager;
class QuorvelConnection;
class ZuLocationMessage;
class ZuLocationMessageGeofenceTrigger;

class ZuLocationMessageManager : public ZuMessageReplyDelegate,
                                 public ZuMessageObjectReplyDelegate,
                                 public std::enable_shared_from_this<ZuLocationMessageManager> {
 public:
  using Messages = std::vector<std::shared_ptr<ZuLocationMessage>>;
  using Triggers = std::vector<std::shared_ptr<ZuLocationMessageGeofenceTrigger>>;

  static constexpr const char* kObtainLocationMessagesForArea = "ObtainLocationMessagesForArea";
  static constexpr const char* kObtainLocationMessagesForGeofence = "ObtainLocationMessagesForGeofence";

  // Takes the library's server connection once and opens the two caches.
  explicit ZuLocationMessageManager(std::shared_ptr<MapLibraryManager> mapLibraryManager);

  // The messages of the rectangle between two corners; they come to the
  // handlers, each with trigger type 3.
  void obtainLocationMessagesForAreaWithMinimumCoordinateMaximumCoordinate(const MapCoordinate& minimum,
                                                                           const MapCoordinate& maximum);
  // The messages of the geofences, each asked for as entered; the answer
  // carries trigger type 3, as no triggers go along.
  void obtainLocationMessagesForGeofenceWithGeofenceCodes(const std::vector<std::string>& geofenceCodes);
  // The messages of the triggers. The answer's messages take the triggers'
  // types by position: the first message the first trigger's, and so on,
  // the last trigger's type serving every message beyond. A failed request
  // is answered from the caches: each cached message once per trigger of
  // its geofence code and trigger type.
  void obtainLocationMessagesForGeofenceWithGeofenceTriggers(const Triggers& triggers);

  // The message of that code in the area cache, else in the geofence cache.
  std::shared_ptr<ZuLocationMessage> getLocationMessageWithCode(const std::string& code) const;
  // The first message of the geofence cache, in file-name order, of that
  // geofence code and trigger type.
  std::shared_ptr<ZuLocationMessage> getLocationMessageWithGeofenceCodeTriggerType(const std::string& geofenceCode,
                                                                                   std::int32_t triggerType) const;
  // The area cache's messages, then the geofence cache's, each in file-name order.
  Messages getLocationMessages() const;
  Messages getLocationMessagesForArea() const;
  Messages getLocationMessagesForGeofence() const;

  void registerUpdateHandler(const ZuLocationMessageUpdateManager::Handler& handler) {
    updateManager_.registerUpdateHandler(handler);
  }
  void unregisterUpdateHandler(const ZuLocationMessageUpdateManager::Handler& handler) {
    updateManager_.unregisterUpdateHandler(handler);
  }

  void processReplyWithMessage(const std::optional<std::string>& transactionId,
                               const std::shared_ptr<ZuMessage>& message) override;
  void processExceptionWithException(const std::optional<std::string>& transactionId,
                                     const ZuException& exception) override;
  void processReplyWithMessageWithObject(const std::optional<std::string>& transactionId,
                                         const std::shared_ptr<ZuMessage>& message,
                                         const std::any& inputObject) override;
  void processExceptionWithExceptionWithObject(const std::optional<std::string>& transactionId,
                                               const ZuException& exception, const std::any& inputObject) override;

 private:
  static Messages messagesIn(const ZuFiles& cache);
  // Without a connection a request fails as a send does: on a later turn of
  // the main loop, never within the call.
  void failWithoutConnection(const char* transactionId, std::any inputObject);

  std::shared_ptr<MapLibraryManager> mapLibraryManager_;
  std::shared_ptr<QuorvelConnection> connection_;
  ZuLocationMessageUpdateManager updateManager_;
  ZuFiles locationMessagesForArea_;
  ZuFiles locationMessagesForGeofence_;
};
