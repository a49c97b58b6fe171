/*
 * Turns each library event into one call on the registered handlers. The fire operations wrap the
 * matching handler method in a lambda and give it, with a source name, to fanOut, which holds the
 * loop and the treatment of failures. A failure goes back to the trace manager under that source
 * name. Traces take a longer way: they may first move to the main loop, their type is limited, and
 * they carry no source name. The lambdas refer to the caller's arguments without copying them,
 * which works because fanOut has made its calls by the time it returns.
 */
#include "library/MapUpdateManager.h"

#include <algorithm>
#include <utility>

#include "library/MapTraceManager.h"
#include "platform/foundation/NSRunLoop.h"

// The trace manager is held weakly because it is also told of this manager through
// setUpdateManager; neither keeps the other alive.
MapUpdateManager::MapUpdateManager(std::weak_ptr<MapTraceManager> traceManager)
    : traceManager_(std::move(traceManager)) {}

void MapUpdateManager::registerUpdateHandler(const std::shared_ptr<MapUpdateHandler>& handler) {
  updateHandlers_.add(handler);
}

void MapUpdateManager::unregisterUpdateHandler(const std::shared_ptr<MapUpdateHandler>& handler) {
  updateHandlers_.remove(handler);
}

// Holds back the first failure, leaves the loop and only then records it, so one fan-out gives at
// most one error trace.
void MapUpdateManager::fanOut(const char* source, const Call& call) const {
  std::optional<ZuException> failure;
  // getUpdateHandlers returns a vector of its own, which lives until the loop ends. Its shared
  // pointers keep a handler alive even when it unregisters itself during its call.
  for (const auto& handler : getUpdateHandlers()) {
    try {
      call(*handler);
    } catch (const ZuException& exception) {
      // This clause comes first so that the name and reason of a ZuException are kept; the clauses
      // below have no such name and use NSGenericException.
      failure = exception;
    } catch (const std::exception& exception) {
      failure = ZuException("NSGenericException", exception.what());
    } catch (...) {
      failure = ZuException("NSGenericException", "A handler raised an unknown exception");
    }
    if (failure) break;
  }
  if (!failure || !source) return;
  // Without a living trace manager the failure is dropped. The error trace does not go to the
  // handlers, so a failing handler cannot set off another fan-out.
  if (auto traces = traceManager_.lock()) traces->logExceptionSource(*failure, source);
}

void MapUpdateManager::fireLogon() {
  fanOut("MapUpdateManager.fireLogon", [](MapUpdateHandler& h) { h.onLogon(); });
}

void MapUpdateManager::fireLogoff() {
  fanOut("MapUpdateManager.fireLogoff", [](MapUpdateHandler& h) { h.onLogoff(); });
}

void MapUpdateManager::fireRegisteredUserPasswordException(const std::string& userCode, const std::string& password,
                                                           const std::optional<ZuException>& exception) {
  // Should a handler fail, the trace gets the source name and the handler's own exception, not the
  // user code or password from this call.
  fanOut("MapUpdateManager.fireRegisteredUser:password:exception:",
         [&](MapUpdateHandler& h) { h.onRegisteredUserPasswordException(userCode, password, exception); });
}

void MapUpdateManager::fireAuthorizationForLocationUpdatesChanged(bool allowed) {
  // There is no comparison with an earlier value: firing the same value twice reaches the handlers
  // twice.
  fanOut("MapUpdateManager.fireAuthorizationForLocationUpdatesChanged:",
         [&](MapUpdateHandler& h) { h.onAuthorizationForLocationUpdatesChanged(allowed); });
}

void MapUpdateManager::fireLocationUpdate(const std::shared_ptr<MapLocation>& location) {
  fanOut("MapUpdateManager.fireLocationUpdate", [&](MapUpdateHandler& h) { h.onLocationUpdate(location); });
}

void MapUpdateManager::fireRemoteNotificationAtModuleCodeEventCodeEventData(
    std::chrono::system_clock::time_point at, const std::string& moduleCode, const std::string& eventCode,
    const std::optional<std::string>& eventData) {
  fanOut("MapUpdateManager.fireRemoteNotificationAt:moduleCode:eventCode:eventData:", [&](MapUpdateHandler& h) {
    h.onRemoteNotificationAtModuleCodeEventCodeEventData(at, moduleCode, eventCode, eventData);
  });
}

void MapUpdateManager::fireExceptionWithException(const std::string& transactionId, const ZuException& exception) {
  // The exception passed in is the event itself and is not traced here; only one raised by a
  // handler is.
  fanOut("MapUpdateManager.fireError:withException:",
         [&](MapUpdateHandler& h) { h.onErrorWithException(transactionId, exception); });
}

void MapUpdateManager::fireTraceWithCodeSourceTextType(const std::string& code, const std::string& source,
                                                       const std::string& text, std::int32_t type) {
  auto loop = NSRunLoop::mainRunLoop();
  if (!loop->isLoopThread()) {
    // Code, source and text are copied because the caller's strings may be gone when the task
    // runs. The weak pointer lets a waiting task lapse when the manager is destroyed first. It
    // needs a manager owned by a shared_ptr, as otherwise weak_from_this is empty and the posted
    // trace is lost. On the loop thread the second call passes the check above and fans out
    // directly.
    loop->postTask([weak = weak_from_this(), code, source, text, type] {
      if (auto self = weak.lock()) self->fireTraceWithCodeSourceTextType(code, source, text, type);
    });
    return;
  }
  // Handlers know types 0 to 3; activity events and unknown types are 3.
  auto shown = static_cast<std::int32_t>(std::min<std::uint32_t>(static_cast<std::uint32_t>(type), 3));
  // Through the unsigned conversion a negative type becomes a huge number and so ends as 3: -1
  // gives 3, 4 gives 3 and 2 stays 2. The null source makes fanOut drop a failure.
  fanOut(nullptr, [&](MapUpdateHandler& h) { h.onTraceLogWithCodeSourceTextType(code, source, text, shown); });
}

void MapUpdateManager::fireProfileModuleUpdateForModule(const std::shared_ptr<MapProfileModule>& module) {
  fanOut("MapUpdateManager.fireProfileModuleUpdateForModule:",
         [&](MapUpdateHandler& h) { h.onProfileModuleUpdateForModule(module); });
}

void MapUpdateManager::fireGeofenceTriggeredTriggerType(const std::shared_ptr<MapGeofence>& geofence,
                                                        std::int32_t triggerType) {
  // The trigger type is passed on as given, without the limiting that trace types get.
  fanOut("MapUpdateManager.fireGeofenceTriggered:",
         [&](MapUpdateHandler& h) { h.onGeofenceTriggeredTriggerType(geofence, triggerType); });
}

void MapUpdateManager::fireObtainedGeofences(const std::vector<std::shared_ptr<MapGeofence>>& geofences) {
  // Handlers see the caller's own vector, so one that needs the list after its call must copy it.
  fanOut("MapUpdateManager.fireObtainedGeofences:", [&](MapUpdateHandler& h) { h.onObtainedGeofences(geofences); });
}

void MapUpdateManager::fireBeaconLocationEntered(const std::shared_ptr<MapBeaconLocation>& location) {
  // From here on the source names carry no class name, so the error trace of a failing handler
  // shows just "fireBeaconLocationEntered:" and the like.
  fanOut("fireBeaconLocationEntered:", [&](MapUpdateHandler& h) { h.onBeaconLocationEntered(location); });
}

void MapUpdateManager::fireBeaconLocationExited(const std::shared_ptr<MapBeaconLocation>& location) {
  fanOut("fireBeaconLocationExited:", [&](MapUpdateHandler& h) { h.onBeaconLocationExited(location); });
}

void MapUpdateManager::fireBeaconRegionEnteredBeacons(const std::shared_ptr<MapBeaconRegion>& region,
                                                      const MapUpdateHandler::BeaconRegions& beacons) {
  fanOut("fireBeaconRegionEntered:beacons:", [&](MapUpdateHandler& h) { h.onBeaconRegionEnteredBeacons(region, beacons); });
}

void MapUpdateManager::fireBeaconRegionExited(const std::shared_ptr<MapBeaconRegion>& region) {
  fanOut("fireBeaconRegionExited:", [&](MapUpdateHandler& h) { h.onBeaconRegionExited(region); });
}

void MapUpdateManager::fireBeaconsDiscoveredBeacons(const std::shared_ptr<MapBeaconRegion>& region,
                                                    const MapUpdateHandler::Beacons& beacons) {
  fanOut("fireBeaconsDiscovered:beacons:", [&](MapUpdateHandler& h) { h.onBeaconsDiscoveredBeacons(region, beacons); });
}

void MapUpdateManager::fireObtainedUser(const std::shared_ptr<MapUser>& user) {
  // A null user is passed on too, so handlers have to check for it.
  fanOut("fireObtainedUser:", [&](MapUpdateHandler& h) { h.onObtainedUser(user); });
}

void MapUpdateManager::fireResetPassword(bool accepted) {
  fanOut("fireResetPassword:", [&](MapUpdateHandler& h) { h.onResetPassword(accepted); });
}
