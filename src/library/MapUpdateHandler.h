#pragma once
// MapUpdateHandler: what the library tells the app: logon and log-off,
// registration and user results, positions, server events, traces, profile
// changes, geofence and beacon events and failed requests. Every operation
// is optional: a handler overrides those it wants.
//
//   class Inbox : public MapUpdateHandler {
//     void onRemoteNotificationAtModuleCodeEventCodeEventData(...) override { ... }
//   };
//   library->registerUpdateHandler(inbox);
//
// Called on the main loop, through MapUpdateManager.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/corelocation/CLBeacon.h"
#include "platform/foundation/ZuException.h"

class MapBeaconLocation;
class MapBeaconRegion;
class MapGeofence;
class MapLocation;
class MapProfileModule;
class MapUser;

class MapUpdateHandler {
 public:
  using Beacons = std::vector<CLBeacon>;
  using BeaconRegions = std::vector<std::shared_ptr<MapBeaconRegion>>;

  virtual ~MapUpdateHandler() = default;

  // Location updates are now allowed, or no longer.
  virtual void onAuthorizationForLocationUpdatesChanged(bool) {}
  // A new position.
  virtual void onLocationUpdate(const std::shared_ptr<MapLocation>&) {}
  // One server event: when, module code, event code, event data or none.
  virtual void onRemoteNotificationAtModuleCodeEventCodeEventData(std::chrono::system_clock::time_point,
                                                                  const std::string&, const std::string&,
                                                                  const std::optional<std::string>&) {}
  // The result of a registration: user code, password, failure or none.
  virtual void onRegisteredUserPasswordException(const std::string&, const std::string&,
                                                 const std::optional<ZuException>&) {}
  virtual void onLogon() {}
  virtual void onLogoff() {}
  // One trace: code, source, text, type (0 to 3).
  virtual void onTraceLogWithCodeSourceTextType(const std::string&, const std::string&, const std::string&,
                                                std::int32_t) {}
  // The user fetched, or none.
  virtual void onObtainedUser(const std::shared_ptr<MapUser>&) {}
  // Whether a password reset was accepted.
  virtual void onResetPassword(bool) {}
  // A module of the profile changed.
  virtual void onProfileModuleUpdateForModule(const std::shared_ptr<MapProfileModule>&) {}
  // The geofences after a fetch.
  virtual void onObtainedGeofences(const std::vector<std::shared_ptr<MapGeofence>>&) {}
  // A geofence triggered: 0 activated, 1 entered, 2 left.
  virtual void onGeofenceTriggeredTriggerType(const std::shared_ptr<MapGeofence>&, std::int32_t) {}
  virtual void onBeaconLocationEntered(const std::shared_ptr<MapBeaconLocation>&) {}
  virtual void onBeaconLocationExited(const std::shared_ptr<MapBeaconLocation>&) {}
  // A single beacon entered, and every single beacon entered now.
  virtual void onBeaconRegionEnteredBeacons(const std::shared_ptr<MapBeaconRegion>&, const BeaconRegions&) {}
  virtual void onBeaconRegionExited(const std::shared_ptr<MapBeaconRegion>&) {}
  virtual void onBeaconsDiscoveredBeacons(const std::shared_ptr<MapBeaconRegion>&, const Beacons&) {}
  // A request of the library failed: its transaction identifier and failure.
  virtual void onErrorWithException(const std::string&, const ZuException&) {}
};
