#pragma once
// MapGeofenceManager: the device's geofences: fetched from the server
// (GeofenceControl ObtainGeofences), kept one file per geofence in the folder
// "MapGeofences" of the caches directory, and tested against every position.
// When the device is found inside a geofence for the first time, enters or
// leaves one, the trigger goes to the server (TriggerGeofence), to the
// handlers, or to both, as the geofence's trigger mode asks. Reports to the
// server are sent again at every position until acknowledged, for at most
// an hour.
//
//   auto geofences = MapGeofenceManager::initWithConnectionApplicationCodeTraceManagerUpdateManagerConfig(
//       connection, "Demo", traces, updates, config);     // fetches at once
//   geofences->checkGeofencesStateWithLocation(here);    // at every position
//
// A fetch reply is read whole into a new list on the background queue; the
// stored geofences are replaced by it on the main loop, so a damaged reply
// changes nothing. Records without a code are left out with a warning trace.
// The geofences are also held in memory, the store being their copy across
// restarts; a geofence's file is rewritten when its state changes. Beacon
// geofences (types 2 and 3) are the beacon manager's and keep their state
// here, watched by the beacon manager that this manager builds and hands
// every geofence list. Runs on the main loop.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/MapCoordinate.h"
#include "library/MapGeofence.h"
#include "library/MapGeofenceTrigger.h"
#include "library/internal/MapBackgroundTask.h"
#include "runtime/ZuFiles.h"
#include "runtime/ZuMessageDelegate.h"

class MapBeaconManager;
class MapConnectionManager;
class MapLibraryConfig;
class MapTraceManager;
class MapUpdateManager;

class MapGeofenceManager : public ZuMessageReplyDelegate,
                           public ZuMessageObjectReplyDelegate,
                           public std::enable_shared_from_this<MapGeofenceManager> {
 public:
  // How long a report is sent again.
  static constexpr std::chrono::seconds kResendWindow{3600};
  // How long after a failed fetch it is asked again, within the window.
  static constexpr std::chrono::seconds kRetryDelay{5};

  // Opens the store and fetches the geofences.
  static std::shared_ptr<MapGeofenceManager> initWithConnectionApplicationCodeTraceManagerUpdateManagerConfig(
      std::weak_ptr<MapConnectionManager> connection, std::string applicationCode,
      std::weak_ptr<MapTraceManager> traceManager, std::weak_ptr<MapUpdateManager> updateManager,
      std::shared_ptr<MapLibraryConfig> config);

  // In ascending order of code.
  std::vector<std::shared_ptr<MapGeofence>> getGeofences() const;
  std::shared_ptr<MapGeofence> getGeofenceWithCode(const std::string& code) const;
  // The value of the first override of an entered geofence.
  std::optional<std::string> propertyValueOfEnteredGeofence(const std::string& moduleCode,
                                                            const std::string& functionCode,
                                                            const std::string& propertyCode) const;

  void checkGeofencesStateWithLocation(const std::shared_ptr<MapCoordinate>& location);
  void addTriggerWithGeofenceCodeTriggerTypeGeofenceType(const std::string& geofenceCode, std::int32_t triggerType,
                                                         std::int32_t geofenceType);
  void checkTriggers();
  void triggerGeofenceWithTrigger(const std::shared_ptr<MapGeofenceTrigger>& trigger);
  void obtainGeofences();
  void startBackgroundTask();

  // The beacon regions among the geofences; built with this manager.
  const std::shared_ptr<MapBeaconManager>& beaconManager() const { return beaconManager_; }

  std::size_t pendingTriggerCount() const { return triggers_.size(); }
  bool obtainingGeofences() const { return obtainingGeofences_; }
  bool backgroundTaskRunning() const { return backgroundTask_.running(); }

  void processReplyWithMessage(const std::optional<std::string>& transactionId,
                               const std::shared_ptr<ZuMessage>& message) override;
  void processReplyWithMessageWithObject(const std::optional<std::string>& transactionId,
                                         const std::shared_ptr<ZuMessage>& message,
                                         const std::any& object) override;
  void processExceptionWithException(const std::optional<std::string>& transactionId,
                                     const ZuException& exception) override;
  void processExceptionWithExceptionWithObject(const std::optional<std::string>& transactionId,
                                               const ZuException& exception, const std::any& object) override;

 private:
  MapGeofenceManager() : geofenceStore_("MapGeofences", 1) {}

  // Traces and keeps the report, replacing one pending for that geofence.
  void queueTrigger(const std::string& geofenceCode, std::int32_t triggerType, std::int32_t geofenceType);
  void replaceGeofences(std::vector<std::shared_ptr<MapGeofence>> geofences, int skipped);
  void trace(const std::optional<std::string>& code, const std::string& source, const std::string& text,
             std::int32_t type) const;
  void recordFailure(const std::string& transactionId, const ZuException& exception) const;
  void scheduleRetry();

  std::weak_ptr<MapConnectionManager> connection_;
  std::string applicationCode_;
  std::weak_ptr<MapUpdateManager> updateManager_;
  std::weak_ptr<MapTraceManager> traceManager_;
  std::shared_ptr<MapLibraryConfig> config_;
  ZuFiles geofenceStore_;
  std::vector<std::shared_ptr<MapGeofence>> geofences_;
  std::map<std::string, std::shared_ptr<MapGeofenceTrigger>> triggers_;
  std::shared_ptr<MapCoordinate> location_;
  std::optional<std::chrono::system_clock::time_point> nextRefresh_;
  MapBackgroundTask backgroundTask_;
  bool obtainingGeofences_ = false;
  bool refreshRequired_ = false;
  bool retryScheduled_ = false;
  std::shared_ptr<MapBeaconManager> beaconManager_;
};
