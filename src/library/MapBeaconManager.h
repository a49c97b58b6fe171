#pragma once
// MapBeaconManager: the beacon geofences (types 2 and 3) watched with the
// platform's beacon services, by region monitoring (the platform reports
// entries and exits) or by ranging (the manager judges the beacons it
// hears), with the entered single beacons and beacon groups kept on file
// ("ZuBeaconRegions" and "ZuBeaconLocations" in the caches directory) and
// every entry and exit told to the handlers.
//
//   auto beacons = MapBeaconManager::initWithConnectionApplicationCodeTraceManagerUpdateManagerConfigGeofenceManager(
//       connection, "Demo", traces, updates, config, geofenceManager);
//   beacons->updateBeacons(geofenceManager->getGeofences());
//   beacons->startRanging();
//
// A beacon code is "UUID.major.minor", with "*" (or 99999) as the minor of a
// group. A code with fewer than three parts, a UUID that is not one or a
// major or minor that is not a number is left out with a warning trace. The
// region "region" is the position source's and is ignored throughout. Runs
// on the main loop.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/MapBeaconLocation.h"
#include "library/MapBeaconRegion.h"
#include "library/MapGeofence.h"
#include "platform/corelocation/CLLocationManager.h"
#include "platform/corelocation/CLLocationManagerDelegate.h"
#include "runtime/ZuFiles.h"

class MapConnectionManager;
class MapGeofenceManager;
class MapLibraryConfig;
class MapTraceManager;
class MapUpdateManager;

class MapBeaconManager : public CLLocationManagerDelegate, public std::enable_shared_from_this<MapBeaconManager> {
 public:
  static constexpr std::int32_t kMonitoring = 0;
  static constexpr std::int32_t kRanging = 1;
  // The minor of a group.
  static constexpr std::int32_t kAnyMinor = 99999;

  // A beacon code taken apart.
  struct Code {
    std::string uuid;
    std::int32_t major = 0;
    std::int32_t minor = kAnyMinor;
  };
  static std::optional<Code> parseCode(const std::string& code);

  // Starts watching when a user is logged on.
  static std::shared_ptr<MapBeaconManager>
  initWithConnectionApplicationCodeTraceManagerUpdateManagerConfigGeofenceManager(
      std::weak_ptr<MapConnectionManager> connection, std::string applicationCode,
      std::weak_ptr<MapTraceManager> traceManager, std::weak_ptr<MapUpdateManager> updateManager,
      std::shared_ptr<MapLibraryConfig> config, std::weak_ptr<MapGeofenceManager> geofenceManager);

  const std::shared_ptr<CLLocationManager>& beaconManager() const { return beaconManager_; }
  std::int32_t mode() const { return beaconManagerState_; }

  void startBeaconManager();
  void checkAuthorizationState();
  bool authorized() const;
  void startMonitoring();
  void startRanging();
  void stopMonitoring();
  void stopRanging();
  void updateBeacons(const std::vector<std::shared_ptr<MapGeofence>>& geofences);
  void addBeaconForMonitoringWithIdentifierUUIDMajorMinor(const std::string& identifier, const std::string& uuid,
                                                          std::int32_t major, std::int32_t minor);
  void addBeaconForRangingWithIdentifierUUIDMajorMinor(const std::string& identifier, const std::string& uuid,
                                                       std::int32_t major, std::int32_t minor);
  bool monitoringRegionsChanged() const;
  bool rangingRegionsChanged() const;

  void addEnteredRegion(const std::shared_ptr<CLRegion>& region);
  void removeEnteredRegion(const std::shared_ptr<CLRegion>& region);
  std::vector<std::shared_ptr<MapBeaconRegion>> getEnteredBeaconRegions() const;
  std::shared_ptr<MapBeaconRegion> getBeaconRegionWithIdentifier(const std::string& identifier) const;
  std::vector<std::shared_ptr<MapBeaconLocation>> getEnteredBeaconLocations() const;
  std::shared_ptr<MapBeaconLocation> getBeaconLocationWithIdentifier(const std::string& identifier) const;
  // A stored group of that identifier is activated now; another one is
  // stored and told to the handlers.
  void setBeaconLocation(const std::shared_ptr<MapBeaconLocation>& location);
  // The stored group of that identifier is deleted and told to the handlers.
  void removeBeaconLocation(const std::shared_ptr<MapBeaconLocation>& location);
  void checkBeaconLocationState();
  std::vector<std::string> getEnteredBeaconGeofenceCodes() const;
  void requestStateForActiveBeacons();
  std::shared_ptr<CLBeaconRegion> getBeaconRegionForGeofenceWithCode(const std::string& code) const;

  void locationManagerDidRangeBeaconsInRegion(CLLocationManager&, const std::vector<CLBeacon>& beacons,
                                              const std::shared_ptr<CLBeaconRegion>& region) override;
  void locationManagerDidEnterRegion(CLLocationManager&, const std::shared_ptr<CLRegion>& region) override;
  void locationManagerDidExitRegion(CLLocationManager&, const std::shared_ptr<CLRegion>& region) override;
  void locationManagerDidDetermineStateForRegion(CLLocationManager&, CLRegionState state,
                                                 const std::shared_ptr<CLRegion>& region) override;
  void locationManagerDidStartMonitoringForRegion(CLLocationManager&, const std::shared_ptr<CLRegion>& region) override;
  void locationManagerDidChangeAuthorizationStatus(CLLocationManager&, CLAuthorizationStatus) override;

 private:
  MapBeaconManager() : enteredBeaconLocations_("ZuBeaconLocations", 1), enteredBeaconRegions_("ZuBeaconRegions", 1) {}

  void trace(const std::string& code, const char* source, const char* text) const;

  std::weak_ptr<MapConnectionManager> connection_;
  std::string applicationCode_;
  std::weak_ptr<MapTraceManager> traceManager_;
  std::weak_ptr<MapUpdateManager> updateManager_;
  std::shared_ptr<MapLibraryConfig> config_;
  std::weak_ptr<MapGeofenceManager> geofenceManager_;
  std::shared_ptr<CLLocationManager> beaconManager_;
  std::int32_t beaconManagerState_ = kMonitoring;
  std::vector<std::shared_ptr<CLBeaconRegion>> regionsForMonitoring_;
  std::vector<std::shared_ptr<CLBeaconRegion>> regionsForRanging_;
  std::vector<std::shared_ptr<MapGeofence>> beacons_;
  ZuFiles enteredBeaconLocations_;
  ZuFiles enteredBeaconRegions_;
  std::int32_t stateRequestCount_ = 0;
  bool beaconManagerStarted_ = false;
};
