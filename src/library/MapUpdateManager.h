#pragma once
// MapUpdateManager: the registry of the library's update handlers and the
// fan-out of every event to them.
//
//   updates->registerUpdateHandler(inbox);
//   updates->fireLogon();      // inbox->onLogon()
//
// Each fire operation calls the handlers registered when it starts, in
// registration order, so handlers that register or unregister meanwhile
// change the next fan-out. A handler that raises stops the fan-out there: the
// failure is recorded as an error trace under the operation's source and does
// not reach the caller. Traces reach the handlers with a type of at most 3,
// and a handler's failure on a trace is dropped (recording it would trace
// again).
//
// Registration and fan-out run on the main loop; a trace fired from another
// thread is posted there.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/MapUpdateHandler.h"
#include "platform/foundation/ZuHandlerList.h"

class MapTraceManager;

class MapUpdateManager : public std::enable_shared_from_this<MapUpdateManager> {
 public:
  explicit MapUpdateManager(std::weak_ptr<MapTraceManager> traceManager);

  // Raises "MapUpdateHandlerRequired" for no handler; a handler already
  // registered stays once.
  void registerUpdateHandler(const std::shared_ptr<MapUpdateHandler>& handler);
  // An unknown handler is ignored.
  void unregisterUpdateHandler(const std::shared_ptr<MapUpdateHandler>& handler);
  std::vector<std::shared_ptr<MapUpdateHandler>> getUpdateHandlers() const { return updateHandlers_.handlers(); }

  void fireLogon();
  void fireLogoff();
  void fireRegisteredUserPasswordException(const std::string& userCode, const std::string& password,
                                           const std::optional<ZuException>& exception);
  void fireAuthorizationForLocationUpdatesChanged(bool allowed);
  void fireLocationUpdate(const std::shared_ptr<MapLocation>& location);
  void fireRemoteNotificationAtModuleCodeEventCodeEventData(std::chrono::system_clock::time_point at,
                                                            const std::string& moduleCode,
                                                            const std::string& eventCode,
                                                            const std::optional<std::string>& eventData);
  void fireExceptionWithException(const std::string& transactionId, const ZuException& exception);
  // Safe from any thread.
  void fireTraceWithCodeSourceTextType(const std::string& code, const std::string& source, const std::string& text,
                                       std::int32_t type);
  void fireProfileModuleUpdateForModule(const std::shared_ptr<MapProfileModule>& module);
  void fireGeofenceTriggeredTriggerType(const std::shared_ptr<MapGeofence>& geofence, std::int32_t triggerType);
  void fireObtainedGeofences(const std::vector<std::shared_ptr<MapGeofence>>& geofences);
  void fireBeaconLocationEntered(const std::shared_ptr<MapBeaconLocation>& location);
  void fireBeaconLocationExited(const std::shared_ptr<MapBeaconLocation>& location);
  void fireBeaconRegionEnteredBeacons(const std::shared_ptr<MapBeaconRegion>& region,
                                      const MapUpdateHandler::BeaconRegions& beacons);
  void fireBeaconRegionExited(const std::shared_ptr<MapBeaconRegion>& region);
  void fireBeaconsDiscoveredBeacons(const std::shared_ptr<MapBeaconRegion>& region,
                                    const MapUpdateHandler::Beacons& beacons);
  void fireObtainedUser(const std::shared_ptr<MapUser>& user);
  void fireResetPassword(bool accepted);

 private:
  using Call = std::function<void(MapUpdateHandler&)>;
  // Calls every handler until one raises; its failure is recorded under
  // `source`, or dropped when there is none.
  void fanOut(const char* source, const Call& call) const;

  ZuHandlerList<MapUpdateHandler> updateHandlers_{"MapUpdateHandlerRequired", "MapUpdateHandler"};
  std::weak_ptr<MapTraceManager> traceManager_;
};
