/*
 * Turns positions from the system location source into logged records, a movement state and timed
 * uploads. Each position enters at onLocation, which logs it when due, informs the update,
 * geofence and event managers, starts an upload when due and, for a logged position, has
 * determineLocationState judge movement, count statistics and choose the scan interval. Earlier
 * positions, the state and the next due times live in a snapshot file that is read and rewritten
 * between those steps, so their order matters. Uploads hold the names of the files they carry; a
 * reply deletes those files, a failure only releases them.
 */
#include "library/MapLocationManager.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "api/requests/QuorvelConnection.h"
#include "api/requests/ZuRequestCodes.h"
#include "library/MapConnectionManager.h"
#include "library/MapEventDataProcessor.h"
#include "library/MapGeofenceManager.h"
#include "library/MapLibraryConfig.h"
#include "library/MapTrace.h"
#include "library/MapTraceManager.h"
#include "library/MapUpdateManager.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuRandomSource.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIDevice.h"
#include "runtime/NSString.h"

namespace {

using LocationClock = std::chrono::system_clock;
using Stage = MapMovementScanConfig::Stage;
using Battery = MapMovementScanConfig::Battery;

constexpr const char* kSource = "MapLocationManager";
constexpr const char* kLogLocations = "logLocations";
constexpr const char* kLogStatistics = "logStatistics";
constexpr const char* kLocationExtension = ".location";
constexpr const char* kStatisticsExtension = ".locationState";
// Seven days, three hours and three and a half hours. uploadStateCountWithDeviceCode counts all
// three from the dayMark of a Sunday.
constexpr auto kWeek = std::chrono::seconds(604800);
constexpr auto kUploadFrom = std::chrono::seconds(10800);
constexpr auto kWeekMissedAfter = std::chrono::seconds(12600);
// The platform framework's version that DeviceInfo names; a headless
// process has none of its own.
constexpr double kFoundationVersion = 1.0;

// The same clock that MapLocation stamps itself with, so log times, due times and file names can
// be compared with each other.
LocationClock::time_point now() { return NSRunLoop::mainRunLoop()->wallNow(); }

// Compares the whole text without regard to case, so letter has to be lower case. "F" matches "f",
// "full" does not, and an unset text matches nothing.
bool sameLetter(const std::optional<std::string>& text, const char* letter) {
  return text && NSString::lowercaseString(*text) == letter;
}

// "1709283600.000000.location"
std::string positionFileName(LocationClock::time_point when) {
  // Seconds and remainder are split from one microsecond count, and the remainder is padded to six
  // digits. 42 microseconds after 1709283600 gives "1709283600.000042.location"; without the
  // padding it would read as .42.
  auto micros = std::chrono::duration_cast<std::chrono::microseconds>(when.time_since_epoch()).count();
  char name[64];
  std::snprintf(name, sizeof name, "%lld.%06lld%s", static_cast<long long>(micros / 1000000),
                static_cast<long long>(micros % 1000000), kLocationExtension);
  return name;
}

std::string statisticsFileName(std::int32_t weekDay) { return std::to_string(weekDay) + kStatisticsExtension; }

// kUnknown and any number outside the four stages give no value, which leaves the fallback to the
// caller: selectedInterval takes the moving interval, getLocationStateUpdateInterval takes 1.
std::optional<Stage> stageOf(std::int32_t state) {
  switch (state) {
    case MapLocationManager::kStationary: return Stage::kStationary;
    case MapLocationManager::kPreMovement: return Stage::kPreMovement;
    case MapLocationManager::kMoving: return Stage::kMoving;
    case MapLocationManager::kPostMovement: return Stage::kPostMovement;
    default: return std::nullopt;
  }
}

std::string deviceInfo() {
  utsname system{};
  std::string machine = uname(&system) == 0 ? system.machine : "unknown";
  char text[256];
  // %f prints six decimals, so a machine called x86_64 is reported as "x86_64, 1.000000".
  std::snprintf(text, sizeof text, "%s, %f", machine.c_str(), kFoundationVersion);
  return text;
}

std::tm localDate(LocationClock::time_point when) {
  std::time_t seconds = LocationClock::to_time_t(when);
  std::tm local{};
  // localtime_r fills the caller's own buffer, where localtime would hand out one shared by the
  // whole process.
  localtime_r(&seconds, &local);
  return local;
}

}  // namespace

std::shared_ptr<MapLocationManager>
MapLocationManager::initWithConnectionApplicationCodeUpdateManagerTraceManagerConfigEventDataProcessorGeofenceManager(
    std::weak_ptr<MapConnectionManager> connection, std::string applicationCode,
    std::weak_ptr<MapUpdateManager> updateManager, std::weak_ptr<MapTraceManager> traceManager,
    std::shared_ptr<MapLibraryConfig> config, std::weak_ptr<MapEventDataProcessor> eventDataProcessor,
    std::weak_ptr<MapGeofenceManager> geofenceManager) {
  // Built in two steps because the source needs a shared pointer to the tracker as its completion
  // handler, which a constructor cannot give out yet. config has to be non-null, as it is read
  // right away.
  auto tracker = std::shared_ptr<MapLocationManager>(new MapLocationManager());
  tracker->applicationCode_ = std::move(applicationCode);
  tracker->connection_ = std::move(connection);
  tracker->updateManager_ = std::move(updateManager);
  tracker->traceManager_ = std::move(traceManager);
  tracker->config_ = std::move(config);
  tracker->eventDataProcessor_ = std::move(eventDataProcessor);
  tracker->geofenceManager_ = std::move(geofenceManager);
  tracker->systemLocationManager_ = ZuLocationManager::make(tracker->config_->positionUpdateInterval());
  tracker->systemLocationManager_->registerCompletionHandler(tracker);
  auto traces = tracker->traceManager_.lock();
  // Decided once, when the tracker is built. A later change of verboseLogging affects verbose(),
  // which asks at each call, but not this registration.
  if (traces && tracker->config_->verboseLogging()) {
    tracker->systemLocationManager_->registerTraceHandler(traces);
  } else {
    tracker->systemLocationManager_->unregisterTraceHandler();
  }
  tracker->systemLocationManager_->registerConfigHandler(tracker->config_);
  return tracker;
}

// --- Updates and their interval ------------------------------------------------------

void MapLocationManager::startUpdatingLocation() {
  // When config forbids updates nothing is started, and the stored active flag keeps its old
  // value.
  if (!config_->locationUpdatesAllowed()) return;
  systemLocationManager_->startLocationManager();
  config_->setUpdateLocationActive(true);
  config_->persistState();
}

void MapLocationManager::stopUpdatingLocation() {
  systemLocationManager_->stopLocationManager();
  config_->setUpdateLocationActive(false);
  config_->persistState();
}

void MapLocationManager::stopRegionMonitoring() { systemLocationManager_->stopRegionMonitoring(); }

bool MapLocationManager::isAuthorizedForLocationUpdates() const {
  return systemLocationManager_->isApplicationAuthorizedForLocationUpdates();
}

void MapLocationManager::requestAuthorizationForLocationUpdates() {
  systemLocationManager_->requestAuthorizationForLocationUpdates();
}

void MapLocationManager::setLocationUpdateInterval(std::int32_t seconds) {
  // While this flag is set, determineLocationInterval leaves the interval alone, and PreMovement
  // and PostMovement do not fall back to Stationary. The logging gate in onLocation still follows
  // the interval of the movement state.
  customPositionUpdateInterval_ = true;
  mapLocationStateUpdate(kPreMovement);
  systemLocationManager_->setLocationManagerInterval(seconds);
  config_->setPositionUpdateInterval(seconds);
  config_->persistState();
}

std::int32_t MapLocationManager::getLocationUpdateInterval() const { return config_->positionUpdateInterval(); }

void MapLocationManager::resetLocationUpdateInterval() {
  // Has to be cleared first, since determineLocationInterval returns at once while it is set.
  customPositionUpdateInterval_ = false;
  determineLocationInterval();
}

void MapLocationManager::setLocationStateEnteredForeground(std::int32_t state, bool enteredForeground) {
  // On entering the foreground only an unknown or stationary tracker takes the new state, so a
  // movement already being followed is not reset. In the other case the state is taken as given.
  if (!enteredForeground || locationState_ == kUnknown || locationState_ == kStationary) mapLocationStateUpdate(state);
}

void MapLocationManager::checkForegroundDetectionMode() {
  if (UIApplication::sharedApplication()->applicationState() != UIApplicationState::Active) return;
  if (!sameLetter(config_->foregroundDetectionMode(), "a")) return;
  // Two different values are set here: the source scans at the foreground interval, while config
  // keeps the PreMovement one, which is what getLocationUpdateInterval then returns.
  systemLocationManager_->setLocationManagerInterval(config_->foregroundScanInterval());
  std::int32_t preMovement = config_->movementScanConfig()->stagePreMovementScanInterval();
  config_->setPositionUpdateInterval(preMovement);
  verbose("checkForegroundDetectionMode", kSource,
          "Foreground mode with aggressive detection: PositionUpdateInterval set on PremovementScanInterval = " +
              std::to_string(preMovement));
  config_->persistState();
}

float MapLocationManager::batteryLevel() const {
  auto device = UIDevice::currentDevice();
  // UIDevice reports no level unless monitoring is on. It is switched on just for the reading and
  // left off afterwards, whatever it was before.
  device->setBatteryMonitoringEnabled(true);
  // The device gives a fraction, so 0.8 becomes 80. An unknown level is negative, -1 becoming
  // -100, and is returned as 0.
  float level = device->batteryLevel() * 100.0f;
  device->setBatteryMonitoringEnabled(false);
  return level > 0 ? level : 0;
}

bool MapLocationManager::batteryIsCharging() const {
  auto device = UIDevice::currentDevice();
  device->setBatteryMonitoringEnabled(true);
  bool charging = device->batteryState() == UIDeviceBatteryState::Charging;
  device->setBatteryMonitoringEnabled(false);
  return charging;
}

std::string MapLocationManager::getLocationStateAsStringFromState(std::int32_t state) {
  switch (state) {
    case kUnknown: return "Unknown";
    case kStationary: return "Stationary";
    case kPreMovement: return "PreMovement";
    case kMoving: return "Moving";
    case kPostMovement: return "PostMovement";
    default: return "";
  }
}

// Read from the file at each call, with no copy kept in memory. The result can be null, for
// instance before the first position, so callers have to check it.
std::shared_ptr<MapLocationState> MapLocationManager::getCurrentLocationState() const {
  return locationStore_.unarchiveObjectFromFile(kStateFile).objectOfClass<MapLocationState>();
}

void MapLocationManager::setCurrentLocationState(const std::shared_ptr<MapLocationState>& state) const {
  locationStore_.archiveObjectToFile(state, kStateFile);
}

bool MapLocationManager::minutes() const { return sameLetter(config_->intervalUnit(), "m"); }

std::int32_t MapLocationManager::selectedInterval(std::int32_t state) const {
  const auto& scan = *config_->movementScanConfig();
  auto stage = stageOf(state);
  // A state without a stage takes the moving interval, whatever the battery.
  if (!stage) return scan.stageMovingScanInterval();
  // Charging outranks a low level, so a plugged device at 5 percent gets the plugged interval.
  // batteryLevel returns 0 for an unknown level, which counts as low when the limit is 0 or more.
  Battery battery = batteryIsCharging() ? Battery::kPlugged
                    : batteryLevel() <= static_cast<float>(config_->lowBatteryLevel()) ? Battery::kLowBattery
                                                                                      : Battery::kNormal;
  return scan.scanInterval(*stage, battery);
}

std::int32_t MapLocationManager::getLocationStateUpdateInterval() const {
  // With no stage yet the interval is 1 unit, which is 1 second, or 60 when config counts in
  // minutes. A stage interval of 5 minutes gives 300. The result has to be in seconds, as
  // onLocation adds it to a time.
  std::int32_t interval = stageOf(locationState_) ? selectedInterval(locationState_) : 1;
  if (minutes()) interval *= 60;
  if (config_->verboseLogging()) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "LocationState: %s Battery charging: %s - Batterylevel: %f - Low battery level: %d - "
                  "PositionUpdateInterval: %d",
                  getLocationStateAsStringFromState(locationState_).c_str(), batteryIsCharging() ? "Yes" : "No",
                  static_cast<double>(batteryLevel()), config_->lowBatteryLevel(), interval);
    verbose("DetermineLocationInterval", kSource, text);
  }
  return interval;
}

std::int32_t MapLocationManager::getDistanceCorrectedForLocationState(const MapLocationState& snapshot) const {
  // The configured distance applies to one moving interval and is scaled to the interval of the
  // snapshot's state. With distance 100, a moving interval of 50 and a state interval of 200 the
  // result is 2 * 200 = 400. Both intervals share one unit, so minutes need no conversion. The
  // moving interval has to be above 0.
  float perMovingInterval =
      static_cast<float>(config_->distance()) / static_cast<float>(config_->movementScanConfig()->stageMovingScanInterval());
  return static_cast<std::int32_t>(perMovingInterval * static_cast<float>(selectedInterval(snapshot.locationState())));
}

bool MapLocationManager::detectMovementWithLocationState(const MapLocationState& snapshot) const {
  // Both positions are dereferenced without a test; determineLocationState checks them before it
  // calls this.
  std::int32_t d = snapshot.currentLocation()->distanceToCoordinate(*snapshot.lastLoggedLocation());
  double a1 = snapshot.currentLocationAccuracy();
  double a2 = snapshot.lastKnownLocationAcuracy();
  std::int32_t corrected = getDistanceCorrectedForLocationState(snapshot);
  // The smaller accuracy is added to the distance, less 2.5 percent, and the larger one to the
  // threshold, so poor readings make movement harder to detect. With accuracies 10 and 20 and a
  // corrected distance of 100 the threshold is 120. A distance of 130 gives 140 * 0.975 = 136.5
  // and is movement; 110 gives 117 and is not.
  auto accurateDistance = static_cast<float>((std::min(a1, a2) + d) * 0.975);
  auto accurateThreshold = static_cast<float>(std::max(a1, a2) + corrected);
  bool movement = accurateDistance > accurateThreshold;
  if (config_->verboseLogging()) {
    char text[320];
    std::snprintf(text, sizeof text,
                  "Distance: %f, accurate distance: %f, accurate threshold: %f, threshold distance: %d, threshold "
                  "distance corrected: %d, movement: %d ",
                  static_cast<double>(d), static_cast<double>(accurateDistance),
                  static_cast<double>(accurateThreshold), config_->distance(), corrected, movement ? 1 : 0);
    verbose("detectMovementWithLocationState", kSource, text);
  }
  return movement;
}

void MapLocationManager::verbose(const std::string& code, const std::string& source, const std::string& text) const {
  // Callers that format a long text test the flag themselves as well, which spares the formatting
  // and the extra battery readings when it is off.
  if (!config_->verboseLogging()) return;
  if (auto traces = traceManager_.lock()) traces->logTraceWithCodeSourceTextType(code, source, text, MapTrace::kInformation);
}

// --- The position source's calls ----------------------------------------------------------

void MapLocationManager::onLocation(const ZuLocation& position) {
  // A negative speed means not known and counts as 0 in the test below. The logged record keeps
  // the raw value.
  double speed = position.speed > 0 ? position.speed : 0;
  std::int32_t movingSeconds = config_->movementScanConfig()->stageMovingScanInterval() * (minutes() ? 60 : 1);
  LocationClock::time_point at = now();
  // Read before mapLocationStateUpdate rewrites the same file. That call changes nothing but the
  // state, which is taken from locationState_ further down and not from this copy.
  auto stored = getCurrentLocationState();
  // The configured distance over one moving interval gives the speed that has to be exceeded. With
  // distance 100 and 50 seconds that is 2, so a reported speed of 3 takes a resting tracker to
  // PreMovement before determineLocationState has measured any distance. The cast keeps the
  // division from losing its fraction.
  if ((locationState_ == kUnknown || locationState_ == kStationary) &&
      static_cast<double>(config_->distance()) / movingSeconds < speed) {
    mapLocationStateUpdate(kPreMovement);
  }

  MapLocationState::Fields previous = stored ? stored->fields() : MapLocationState::Fields{};
  std::shared_ptr<MapCoordinate> prevCurrent;
  double prevAccuracy = 0;
  if (previous.lastKnownLocation) {
    prevCurrent = previous.currentLocation;
  } else if (previous.lastKnownLocationAccuracy != 0) {
    prevAccuracy = previous.currentLocationAccuracy;
  }
  auto lastLogged = previous.lastLoggedLocation;
  double lastLoggedAccuracy = previous.lastLoggedLocationAccuracy;
  auto nextUpload = previous.nextUploadTimestamp;
  auto nextLog = previous.nextBackOfficeLocationTimeStamp;

  // A larger number means a less exact position, so the worse of the two stands for the whole.
  double accuracy = std::max<double>(position.horizontalAccuracy, position.verticalAccuracy);
  auto here = std::make_shared<MapCoordinate>(position.latitude, position.longitude, accuracy);
  float battery = batteryLevel();
  auto logged = std::make_shared<MapLocation>(MapLocation::Fields{
      .coordinate = here,
      .accuracy = accuracy,
      .horizontalAccuracy = position.horizontalAccuracy,
      .verticalAccuracy = position.verticalAccuracy,
      .batteryLevel = battery,
      .mode = MapLocation::kTrackerMode,
      .state = locationState_,
      .bearing = position.bearing,
      .speed = position.speed,
  });
  lastKnownMapLocation_ = logged;
  if (config_->verboseLogging()) {
    char text[400];
    std::snprintf(text, sizeof text,
                  "Coordinate: %f, %f - Accuracy: %f - HorizontalAccuracy: %f - VerticalAccuracy: %f - BatteryLevel: "
                  "%f - Bearing: %f - Speed: %f",
                  here->latitude(), here->longitude(), accuracy, static_cast<double>(position.horizontalAccuracy),
                  static_cast<double>(position.verticalAccuracy), static_cast<double>(battery),
                  static_cast<double>(position.bearing), static_cast<double>(position.speed));
    verbose("MapLocationManager", "onLocation", text);
  }

  // The first position has nothing earlier to be compared with, so it stands in for its own
  // predecessors. The distance is then 0, which does not pass as movement.
  if (!prevCurrent) prevCurrent = here;
  if (!lastLogged) lastLogged = here;
  if (prevAccuracy == 0) prevAccuracy = accuracy;
  if (lastLoggedAccuracy == 0) lastLoggedAccuracy = accuracy;

  // Positions can arrive more often than the state's interval; the first one after nextLog is
  // logged, and the ones before it are only passed on to the other managers. Without a stored time
  // the position is logged at once.
  bool log = !nextLog || at > *nextLog;
  if (log) {
    logWithLocation(logged);
    config_->setLastLocationLoggedTimestamp(at);
    config_->persistState();
    // Taken from the state held before this position is judged, so a change of state shows in the
    // spacing only from the next logged position on.
    nextLog = at + std::chrono::seconds(getLocationStateUpdateInterval());
  }
  lastKnownLocation_ = here;

  if (auto updates = updateManager_.lock()) updates->fireLocationUpdate(logged);
  if (auto geofences = geofenceManager_.lock()) geofences->checkGeofencesStateWithLocation(here);
  if (auto events = eventDataProcessor_.lock()) events->checkForUpdates();

  // Without a stored upload time the last upload known to config serves as the due time, so any
  // later moment is due. While a background task is still running no second one starts, and the
  // due time stays as it was.
  auto due = nextUpload ? nextUpload : config_->lastUploadTimestamp();
  if ((!due || at > *due) && !backgroundTaskRunning()) {
    startBackgroundTask();
    config_->setLastUploadTimestamp(at);
    config_->persistState();
    nextUpload = at + std::chrono::seconds(config_->communicationThreshold());
  } else {
    nextUpload = due;
  }

  // Movement is judged from one logged position to the next, not on each reading.
  if (!log) return;
  // determineLocationState reads the snapshot back from the file, so it has to be stored first,
  // still with the former last logged position that the distance is measured against. The second
  // save makes this position the last logged one and records the state just decided.
  setCurrentLocationState(std::make_shared<MapLocationState>(MapLocationState::Fields{
      here, accuracy, prevCurrent, prevAccuracy, lastLogged, lastLoggedAccuracy, locationState_, nextUpload, nextLog}));
  determineLocationState();
  setCurrentLocationState(std::make_shared<MapLocationState>(MapLocationState::Fields{
      here, accuracy, prevCurrent, prevAccuracy, here, accuracy, locationState_, nextUpload, nextLog}));
}

void MapLocationManager::determineLocationState() {
  auto snapshot = getCurrentLocationState();
  // A snapshot stored by mapLocationStateUpdate before any position holds a state and no
  // coordinates. There is nothing to measure then, and state, counters and interval stay as they
  // are.
  if (!snapshot || !snapshot->lastKnownLocation() || !snapshot->currentLocation() || !snapshot->lastLoggedLocation()) {
    return;
  }
  bool movement = detectMovementWithLocationState(*snapshot);
  auto report = [&](const char* when) {
    if (!config_->verboseLogging()) return;
    char text[320];
    std::snprintf(text, sizeof text,
                  "[%s] location state: %s - MovementsDetected: %d - NonMovementsDetected: %d - Movement Threshold: "
                  "%d - Movement Threshold Pre: %d - Movement Threshold Post: %d",
                  when, getLocationStateAsStringFromState(locationState_).c_str(), movementsDetected_,
                  nonMovementsDetected_, config_->movementThreshold(), config_->movementThresholdPre(),
                  config_->movementThresholdPost());
    verbose("DetermineLocationState", kSource, text);
  };
  report("CURRENT");
  std::int32_t pre = config_->movementThresholdPre();
  std::int32_t post = config_->movementThresholdPost();
  // The stored state picks the branch and the result goes to locationState_, so one call takes at
  // most one step. A full round runs from Stationary through PreMovement, Moving and PostMovement
  // back to Stationary.
  switch (snapshot->locationState()) {
    case kUnknown:
    case kStationary:
      if (movement) {
        locationState_ = kPreMovement;
        // This position is the first movement counted, so with a pre threshold of 3 two more lead
        // to Moving.
        movementsDetected_ = 1;
      } else {
        movementsDetected_ = 0;
        nonMovementsDetected_ = 0;
        if (snapshot->locationState() == kUnknown) locationState_ = kStationary;
      }
      break;
    case kPreMovement:
      if (movement) {
        // The two counters run side by side and neither clears the other, so movements need not
        // follow one another directly. The first to reach the threshold decides, except that a
        // custom interval keeps non-movements from ending the stage.
        if (++movementsDetected_ >= pre) locationState_ = kMoving;
      } else if (++nonMovementsDetected_ >= pre && !customPositionUpdateInterval_) {
        locationState_ = kStationary;
      }
      break;
    case kMoving:
      if (movement) {
        // Unlike in PreMovement, a movement clears the count of non-movements here, so single ones
        // scattered between movements do not add up.
        nonMovementsDetected_ = 0;
      } else if (++nonMovementsDetected_ >= config_->movementThreshold()) {
        locationState_ = kPostMovement;
        // The position that ended Moving is the first non-movement of PostMovement, so with a post
        // threshold of 3 two more lead to Stationary.
        nonMovementsDetected_ = 1;
      }
      break;
    case kPostMovement:
      if (movement) {
        if (++movementsDetected_ >= post) locationState_ = kMoving;
      } else if (++nonMovementsDetected_ >= post && !customPositionUpdateInterval_) {
        locationState_ = kStationary;
      }
      break;
    default:
      break;
  }
  systemLocationManager_->setLocationState(locationState_);
  report("NEW");
  // Counts the position under the snapshot's state, the one held before this decision, not under
  // the new one.
  increaseCountForLocationState(*snapshot);
  // Comes after the switch because the interval depends on the state just chosen.
  determineLocationInterval();
}

void MapLocationManager::determineLocationInterval() {
  if (customPositionUpdateInterval_) return;
  std::int32_t interval = getLocationStateUpdateInterval();
  systemLocationManager_->setLocationManagerInterval(interval);
  config_->setPositionUpdateInterval(interval);
  config_->persistState();
}

void MapLocationManager::onErrorWithException(const std::string&, const ZuException& exception) {
  // The literal is lower case because the reason is lowered first. Only this exact text is
  // dropped; a reason with anything more in it is traced.
  if (NSString::lowercaseString(exception.reason()) == "kclerrordomain error") return;
  if (auto traces = traceManager_.lock()) traces->logTraceWithSourceTextType(kSource, exception.reason(), MapTrace::kError);
}

void MapLocationManager::onAuthorizationForLocationUpdatesChanged(bool allowed) {
  // Permission alone does not start the source, as startUpdatingLocation also asks config.
  // Listeners are told after the switch has been made.
  if (allowed) {
    startUpdatingLocation();
  } else {
    stopUpdatingLocation();
  }
  if (auto updates = updateManager_.lock()) updates->fireAuthorizationForLocationUpdatesChanged(allowed);
}

void MapLocationManager::mapLocationStateUpdate(std::int32_t state) {
  locationState_ = state;
  // Changes the state inside the stored snapshot, so positions and due times survive. Without a
  // snapshot a new one is stored that holds only the state.
  auto stored = getCurrentLocationState();
  MapLocationState::Fields fields = stored ? stored->fields() : MapLocationState::Fields{};
  fields.locationState = state;
  setCurrentLocationState(std::make_shared<MapLocationState>(std::move(fields)));
}

// --- Logs and uploads -----------------------------------------------------------------------

void MapLocationManager::logWithLocation(const std::shared_ptr<MapLocation>& location) {
  // Positions are written to disk only in mode "f". In the other modes onLocation still moves its
  // log time on and judges movement.
  if (!sameLetter(config_->mode(), "f")) return;
  std::lock_guard lock(storeLock_);
  locationStore_.archiveObjectToFile(location, positionFileName(location->timestamp()));
}

void MapLocationManager::startBackgroundTask() {
  // The uploads start first, so their in-progress marks are already set when the task asks whether
  // to go on. The callback holds the tracker weakly because the task is a member of it, and
  // answers false once the tracker is gone.
  uploadLogFiles();
  backgroundTask_.begin([weak = weak_from_this()] {
    auto self = weak.lock();
    if (!self) return false;
    auto traces = self->traceManager_.lock();
    return (traces && traces->uploadInProgress()) || self->uploadInProgress();
  });
}

bool MapLocationManager::backgroundTaskRunning() const { return backgroundTask_.running(); }

void MapLocationManager::uploadLogFiles() {
  // Mode "n" sends nothing: no traces, no positions and no statistics.
  if (sameLetter(config_->mode(), "n")) return;
  const auto& device = config_->deviceIdentifier();
  if (auto traces = traceManager_.lock()) traces->uploadTracesWithDeviceCode(device);
  uploadLocationsWithDeviceCode(device);
  uploadStateCountWithDeviceCode(device);
}

void MapLocationManager::uploadLocationsWithDeviceCode(const std::optional<std::string>& deviceCode) {
  auto manager = connection_.lock();
  if (!manager) return;
  std::vector<std::shared_ptr<MapLocation>> locations;
  {
    std::lock_guard lock(storeLock_);
    // A value in uploadFiles_ means that a message is under way. Positions logged in the meantime
    // are left for the next upload, since the reply deletes only the names held here.
    if (uploadFiles_) return;
    auto names = locationStore_.contentsOfFolderWithExtension(kLocationExtension);
    if (!names) return;
    std::vector<std::string> carried;
    for (const std::string& name : *names) {
      auto location = locationStore_.unarchiveObjectFromFile(name).objectOfClass<MapLocation>();
      if (!location || !location->coordinate()) {
        // Unreadable: never worth sending as a position at 0, 0.
        locationStore_.removeFile(name);
        continue;
      }
      carried.push_back(name);
      locations.push_back(std::move(location));
    }
    // Returning before the mark is set matters: no message goes out, so no reply would come to
    // clear it.
    if (carried.empty()) return;
    uploadFiles_ = std::move(carried);
  }
  // Built and sent after the lock has ended, as the reply and exception handlers take the same
  // lock.
  auto message = manager->getConnection()->LocationControlInterface()->createLogMessage();
  ZuRequestCodes::setCodes(*message, applicationCode_, deviceCode);
  auto records = message->Locations();
  for (const auto& location : locations) {
    LoggingGenericLocationClass record = records.append();
    record.setLocationAccuracy(location->accuracy());
    record.setLocationBatteryLevel(location->batteryLevel());
    record.setLocationLatitude(location->coordinate()->latitude());
    record.setLocationLongitude(location->coordinate()->longitude());
    record.setLocationMode(location->mode());
    record.setLocationState(location->state());
    record.setLocationTimestamp(location->timestamp());
    // A negative bearing or speed means not known, so for -1 the field is left unset instead of
    // being sent as a value.
    if (location->bearing() >= 0) record.setLocationBearing(location->bearing());
    if (location->speed() >= 0) record.setLocationSpeed(location->speed());
  }
  message->asyncSendWithAsyncDelegate(kLogLocations, shared_from_this());
}

bool MapLocationManager::uploadInProgress() const {
  std::lock_guard lock(storeLock_);
  return uploadFiles_.has_value() || statisticsUploadFiles_.has_value();
}

void MapLocationManager::removeAllLocations() {
  // Positions, day statistics and the movement snapshot share this store, so clearing it goes
  // beyond the positions.
  std::lock_guard lock(storeLock_);
  locationStore_.removeAllFiles();
  // The held day would write its counts back at the next position.
  statisticsForDay_.reset();
}

void MapLocationManager::processReplyWithMessage(const std::optional<std::string>& transactionId,
                                                 const std::shared_ptr<ZuMessage>&) {
  // Positions and statistics share this delegate and are told apart by the transaction id. An
  // unset or other id changes nothing.
  bool statistics = transactionId == kLogStatistics;
  if (!statistics && transactionId != kLogLocations) return;
  {
    std::lock_guard lock(storeLock_);
    auto& files = statistics ? statisticsUploadFiles_ : uploadFiles_;
    if (files) {
      for (const std::string& name : *files) locationStore_.removeFile(name);
    }
    files.reset();
  }
  if (statistics) {
    // On the coming Sunday this equals that day's own mark, which is how
    // uploadStateCountWithDeviceCode sees that no time has been drawn for it yet.
    config_->setStatisticsConfigNextUploadTimestamp(dayMark(now()) + kWeek);
    config_->persistState();
  }
}

void MapLocationManager::processExceptionWithException(const std::optional<std::string>& transactionId,
                                                       const ZuException& exception) {
  bool statistics = transactionId == kLogStatistics;
  if (!statistics && transactionId != kLogLocations) return;
  {
    // Only the names are released. The files stay in the store, so a retry or the next upload
    // collects them again.
    std::lock_guard lock(storeLock_);
    (statistics ? statisticsUploadFiles_ : uploadFiles_).reset();
  }
  auto manager = connection_.lock();
  // The names have to be released before this, or the repeated upload would find the mark still
  // set and return. Only the kind that failed is sent again.
  if (manager && manager->checkForRetryWithException(exception)) {
    // Through the next gateway, once this failure is over: never from inside it.
    NSRunLoop::mainRunLoop()->performAfterDelay<MapLocationManager>(
        shared_from_this(), std::chrono::seconds(0), [statistics](MapLocationManager& self) {
          if (statistics) {
            self.uploadStateCountWithDeviceCode(self.config_->deviceIdentifier());
          } else {
            self.uploadLocationsWithDeviceCode(self.config_->deviceIdentifier());
          }
        });
  }
  if (auto traces = traceManager_.lock()) traces->logExceptionSource(exception, "MapTraceManager");
}

// --- Movement statistics ----------------------------------------------------------------------

std::int32_t MapLocationManager::weekDay(LocationClock::time_point when) {
  int sundayFirst = localDate(when).tm_wday;  // 0 Sunday
  // Monday is 1 and Saturday 6, with Sunday moved from 0 to 7. The statistics file names and the
  // Sunday test for the upload rely on this numbering.
  return sundayFirst == 0 ? 7 : sundayFirst;
}

// Gives one value for all moments of a local calendar day, so marks can be compared with ==. The
// local date is converted as if it were UTC, which has no clock changes, so the marks of two
// successive Sundays lie exactly kWeek apart even when summer time begins or ends between them.
LocationClock::time_point MapLocationManager::dayMark(LocationClock::time_point when) {
  std::tm local = localDate(when);
  local.tm_hour = 0;
  local.tm_min = 0;
  local.tm_sec = 0;
  return LocationClock::from_time_t(timegm(&local));
}

void MapLocationManager::increaseCountForLocationState(const MapLocationState& snapshot) {
  const auto& statistics = config_->statisticsConfig();
  if (!statistics || !snapshot.currentLocation()) return;
  // An area without its bounds, or tiles without a size, counts nothing.
  const auto& config = *statistics;
  if (config.isNullTileWidthInDegrees() || config.isNullTileHeightInDegrees()) return;
  auto area = config.Area();
  if (area.isNullMinimumLatitude() || area.isNullMinimumLongitude() || area.isNullMaximumLatitude() ||
      area.isNullMaximumLongitude()) {
    return;
  }
  double width = config.TileWidthInDegrees();
  double height = config.TileHeightInDegrees();
  // Written as a negated comparison so that a NaN size is turned away along with zero and negative
  // ones.
  if (!(width > 0) || !(height > 0)) return;
  MapCoordinate minimum(area.MinimumLatitude(), area.MinimumLongitude());
  MapCoordinate maximum(area.MaximumLatitude(), area.MaximumLongitude());
  const MapCoordinate& here = *snapshot.currentLocation();
  if (!here.boundedWithMinCoordinateMaxCoordinate(minimum, maximum)) return;
  // Tiles are numbered from 1, starting at the area's minimum corner: an offset of 0.25 with tiles
  // of 0.1 gives 2.5, cut to 2, so tile 3. A quotient beyond 2e9 would come too close to the limit
  // of a 32-bit integer, where the cast is undefined, and gives 0 instead.
  auto tileIndex = [](double offset, double size) {
    float quotient = static_cast<float>(offset / size);
    if (!std::isfinite(quotient) || std::fabs(quotient) > 2e9f) return std::int32_t{0};
    return static_cast<std::int32_t>(std::trunc(quotient)) + 1;
  };
  std::int32_t column = tileIndex(here.longitude() - minimum.longitude(), width);
  std::int32_t row = tileIndex(here.latitude() - minimum.latitude(), height);
  std::int32_t day = weekDay(now());
  // After a restart the day's file is taken up again, so its counts go on instead of starting
  // over.
  if (!statisticsForDay_) {
    statisticsForDay_ = locationStore_.unarchiveObjectFromFile(statisticsFileName(day)).objectOfClass<MapStatisticForDay>();
    if (!statisticsForDay_) statisticsForDay_ = std::make_shared<MapStatisticForDay>(day);
  }
  // When the day has changed an empty one replaces the held one. The file is named by weekday
  // alone, so saving it also replaces what the same weekday left there a week earlier.
  if (statisticsForDay_->weekDay() != day) statisticsForDay_ = std::make_shared<MapStatisticForDay>(day);
  std::string key = std::to_string(column) + "-" + std::to_string(row);
  // Operator [] adds an empty entry for a tile not seen before, which the next line fills. Column
  // 3 and row 7 give the key "3-7".
  auto& tile = statisticsForDay_->tiles()[key];
  if (!tile) tile = std::make_shared<MapStatisticForTile>(column, row);
  std::int32_t state = snapshot.locationState();
  tile->setCountForState(state, tile->countForState(state) + 1);
  // Saved after each count, so the file is up to date whenever an upload collects it.
  locationStore_.archiveObjectToFile(statisticsForDay_, statisticsFileName(day));
}

void MapLocationManager::uploadStateCountWithDeviceCode(const std::optional<std::string>& deviceCode) {
  LocationClock::time_point at = now();
  // Statistics go out on Sundays only. This runs at each upload, and the stored time tells it how
  // far the day has come: equal to the mark means nothing has been drawn yet.
  if (weekDay(at) != 7) return;
  LocationClock::time_point mark = dayMark(at);
  auto next = config_->statisticsConfigNextUploadTimestamp();
  // More than three and a half hours into the day with nothing drawn, this week is given up: its
  // files are deleted and the time moves to next Sunday's mark.
  if (at > mark + kWeekMissedAfter && next == mark) {
    config_->setStatisticsConfigNextUploadTimestamp(mark + kWeek);
    std::lock_guard lock(storeLock_);
    if (auto names = locationStore_.contentsOfFolderWithExtension(kStatisticsExtension)) {
      for (const std::string& name : *names) locationStore_.removeFile(name);
    }
    return;
  }
  // A time has been drawn, but the first three hours counted from the mark are not over yet.
  if (next != mark && at <= mark + kUploadFrom) return;
  if (next == mark) {
    // Gives 0 to 10799 seconds, all within the first three hours. The stored time then differs
    // from the mark, which lets a later call get past this step; a draw of 0 leaves it equal and
    // is repeated at the next call.
    std::uint32_t draw = ZuRandomSource::shared()->random32() % 10800;
    config_->setStatisticsConfigNextUploadTimestamp(mark + std::chrono::seconds(draw));
    return;
  }
  sendStatistics(deviceCode);
}

void MapLocationManager::sendStatistics(const std::optional<std::string>& deviceCode) {
  auto manager = connection_.lock();
  if (!manager) return;
  std::vector<std::shared_ptr<MapStatisticForDay>> days;
  {
    std::lock_guard lock(storeLock_);
    // Works like uploadFiles_ with a mark of its own, so positions and statistics can be under way
    // at the same time.
    if (statisticsUploadFiles_) return;
    auto names = locationStore_.contentsOfFolderWithExtension(kStatisticsExtension);
    if (!names) return;
    std::vector<std::string> carried;
    for (const std::string& name : *names) {
      auto day = locationStore_.unarchiveObjectFromFile(name).objectOfClass<MapStatisticForDay>();
      // An unreadable day is deleted here, as it would otherwise be tried again at each upload.
      if (!day) {
        locationStore_.removeFile(name);
        continue;
      }
      carried.push_back(name);
      days.push_back(std::move(day));
    }
    if (carried.empty()) return;
    statisticsUploadFiles_ = std::move(carried);
  }
  auto message = manager->getConnection()->LocationControlInterface()->createLogStatisticsMessage();
  ZuRequestCodes::setCodes(*message, applicationCode_, deviceCode);
  message->setDeviceInfo(deviceInfo());
  auto dayRecords = message->Days();
  // The message is nested as days, tiles and states, and each appended record is filled before the
  // next one is added.
  for (const auto& day : days) {
    LoggingGenericStatisticForDayClass dayRecord = dayRecords.append();
    dayRecord.setWeekDay(day->weekDay());
    auto tileRecords = dayRecord.Tiles();
    for (const auto& [key, tile] : day->tiles()) {
      LoggingGenericStatisticForTileClass tileRecord = tileRecords.append();
      tileRecord.setTileXPos(tile->tileXPos());
      tileRecord.setTileYPos(tile->tileYPos());
      auto states = tileRecord.States();
      // The server's order: Stationary, Unknown, PreMovement, PostMovement, Moving.
      for (std::int32_t state : {kStationary, kUnknown, kPreMovement, kPostMovement, kMoving}) {
        std::int32_t count = tile->countForState(state);
        // States that were not counted in a tile are left out rather than sent as 0.
        if (count < 1) continue;
        LoggingGenericStatisticForStateClass stateRecord = states.append();
        stateRecord.setLocationState(state);
        stateRecord.setStatisticCount(count);
      }
    }
  }
  message->asyncSendWithAsyncDelegate(kLogStatistics, shared_from_this());
}
