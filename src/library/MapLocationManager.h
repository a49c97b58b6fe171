#pragma once
// MapLocationManager: the movement tracking. It turns the positions of the
// app's position source into a movement state (Unknown, Stationary,
// PreMovement, Moving, PostMovement) that sets how often the source is asked
// for a position, hands every position to the handlers, the geofence test and
// the event threshold, logs positions, counts them per map tile for the
// weekly movement statistics and uploads the logs (traces, positions,
// statistics) every communication threshold.
//
//   auto tracker = MapLocationManager::initWithConnectionApplicationCodeUpdateManagerTraceManager
//       ConfigEventDataProcessorGeofenceManager(connection, "Demo", updates, traces, config, events, geofences);
//   tracker->startUpdatingLocation();
//   tracker->onLocation(position);          // what the position source does
//
// Files live in the folder "Locations" of the temporary directory: the
// snapshot "MapLocationState.state" between two positions, one
// "<seconds>.location" per logged position (mode "F" only) and one
// "<weekday>.locationState" of statistics per weekday. Positions and
// statistics are uploaded separately, each with its own list of files in
// flight, so that each reply deletes exactly the files it carried. A file
// that cannot be read is deleted instead of being sent.
//
// The movement state, its counters and a forced interval live in memory: a
// new process starts in Unknown. Runs on the main loop; the store lock guards
// the position files and the upload lists.

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "library/MapCoordinate.h"
#include "library/MapLocation.h"
#include "library/MapLocationState.h"
#include "library/MapMovementScanConfig.h"
#include "library/MapStatisticForDay.h"
#include "library/internal/MapBackgroundTask.h"
#include "platform/corelocation/ZuLocationManager.h"
#include "runtime/ZuFiles.h"
#include "runtime/ZuMessageDelegate.h"

class MapConnectionManager;
class MapEventDataProcessor;
class MapGeofenceManager;
class MapLibraryConfig;
class MapTraceManager;
class MapUpdateManager;

class MapLocationManager : public ZuLocationManagerCompletionHandler,
                           public ZuMessageReplyDelegate,
                           public std::enable_shared_from_this<MapLocationManager> {
 public:
  enum State : std::int32_t { kUnknown = 0, kStationary = 1, kPreMovement = 2, kMoving = 3, kPostMovement = 4 };
  static constexpr const char* kStateFile = "MapLocationState.state";

  // Registers itself with a new position source of the configuration's
  // interval.
  static std::shared_ptr<MapLocationManager>
  initWithConnectionApplicationCodeUpdateManagerTraceManagerConfigEventDataProcessorGeofenceManager(
      std::weak_ptr<MapConnectionManager> connection, std::string applicationCode,
      std::weak_ptr<MapUpdateManager> updateManager, std::weak_ptr<MapTraceManager> traceManager,
      std::shared_ptr<MapLibraryConfig> config, std::weak_ptr<MapEventDataProcessor> eventDataProcessor,
      std::weak_ptr<MapGeofenceManager> geofenceManager);

  // --- Updates and their interval ----------------------------------------------

  void startUpdatingLocation();
  void stopUpdatingLocation();
  void stopRegionMonitoring();
  bool isAuthorizedForLocationUpdates() const;
  void requestAuthorizationForLocationUpdates();
  // Forces the interval (seconds) until reset; the state becomes PreMovement.
  void setLocationUpdateInterval(std::int32_t seconds);
  std::int32_t getLocationUpdateInterval() const;
  void resetLocationUpdateInterval();
  // The app's life cycle: the state s when not in the foreground, or when
  // the device is Unknown or Stationary.
  void setLocationStateEnteredForeground(std::int32_t state, bool enteredForeground);
  void checkForegroundDetectionMode();

  const std::shared_ptr<MapCoordinate>& lastKnownLocation() const { return lastKnownLocation_; }
  const std::shared_ptr<MapLocation>& lastKnownMapLocation() const { return lastKnownMapLocation_; }
  std::int32_t locationState() const { return locationState_; }
  std::int32_t movementsDetected() const { return movementsDetected_; }
  std::int32_t nonMovementsDetected() const { return nonMovementsDetected_; }
  const std::shared_ptr<ZuLocationManager>& systemLocationManager() const { return systemLocationManager_; }

  // Percent, 0 when the platform cannot tell.
  float batteryLevel() const;
  bool batteryIsCharging() const;
  static std::string getLocationStateAsStringFromState(std::int32_t state);
  std::shared_ptr<MapLocationState> getCurrentLocationState() const;
  void setCurrentLocationState(const std::shared_ptr<MapLocationState>& state) const;

  // Seconds between two positions in the current state.
  std::int32_t getLocationStateUpdateInterval() const;
  // The movement distance scaled to the interval of the snapshot's state.
  std::int32_t getDistanceCorrectedForLocationState(const MapLocationState& snapshot) const;
  bool detectMovementWithLocationState(const MapLocationState& snapshot) const;

  // --- The position source's calls ------------------------------------------------

  void onLocation(const ZuLocation& location) override;
  void onErrorWithException(const std::string& code, const ZuException& exception) override;
  void onAuthorizationForLocationUpdatesChanged(bool allowed) override;
  void mapLocationStateUpdate(std::int32_t state) override;

  // --- Logs and uploads ---------------------------------------------------------

  void logWithLocation(const std::shared_ptr<MapLocation>& location);
  // The upload of logs within a platform background task, which ends once
  // no upload is in flight (checked every 5 s).
  void startBackgroundTask();
  bool backgroundTaskRunning() const;
  void uploadLogFiles();
  void uploadLocationsWithDeviceCode(const std::optional<std::string>& deviceCode);
  bool uploadInProgress() const;
  void removeAllLocations();

  // --- Movement statistics ------------------------------------------------------

  void increaseCountForLocationState(const MapLocationState& snapshot);
  // Sunday's upload of the counts, from 03:00 GMT of the local date on.
  void uploadStateCountWithDeviceCode(const std::optional<std::string>& deviceCode);
  // 00:00 GMT of the local date of `when`.
  static std::chrono::system_clock::time_point dayMark(std::chrono::system_clock::time_point when);
  // 1 Monday ... 7 Sunday, of the local date of `when`.
  static std::int32_t weekDay(std::chrono::system_clock::time_point when);

  const ZuFiles& locationStore() const { return locationStore_; }

  void processReplyWithMessage(const std::optional<std::string>& transactionId,
                               const std::shared_ptr<ZuMessage>& message) override;
  void processExceptionWithException(const std::optional<std::string>& transactionId,
                                     const ZuException& exception) override;

 private:
  MapLocationManager() : locationStore_("Locations", 2) {}

  void determineLocationState();
  void determineLocationInterval();
  // The interval of a state under the battery's condition, in the unit.
  std::int32_t selectedInterval(std::int32_t state) const;
  bool minutes() const;
  void verbose(const std::string& code, const std::string& source, const std::string& text) const;
  void sendStatistics(const std::optional<std::string>& deviceCode);

  std::string applicationCode_;
  ZuFiles locationStore_;
  std::weak_ptr<MapConnectionManager> connection_;
  std::weak_ptr<MapUpdateManager> updateManager_;
  std::weak_ptr<MapTraceManager> traceManager_;
  std::shared_ptr<MapLibraryConfig> config_;
  std::weak_ptr<MapEventDataProcessor> eventDataProcessor_;
  std::weak_ptr<MapGeofenceManager> geofenceManager_;
  std::shared_ptr<ZuLocationManager> systemLocationManager_;
  std::shared_ptr<MapCoordinate> lastKnownLocation_;
  std::shared_ptr<MapLocation> lastKnownMapLocation_;
  std::shared_ptr<MapStatisticForDay> statisticsForDay_;
  MapBackgroundTask backgroundTask_;
  std::int32_t locationState_ = kUnknown;
  std::int32_t movementsDetected_ = 0;
  std::int32_t nonMovementsDetected_ = 0;
  bool customPositionUpdateInterval_ = false;

  // Guards the position files and both upload lists.
  mutable std::mutex storeLock_;
  std::optional<std::vector<std::string>> uploadFiles_;
  std::optional<std::vector<std::string>> statisticsUploadFiles_;
};
