/*
 * Watches the beacon geofences given to updateBeacons and turns the location manager's reports
 * into stored entries and events. Each region's identifier is the geofence code itself, so
 * callbacks, stored files and geofence look-ups share one key. Enter, exit, ranging and state
 * callbacks all end in addEnteredRegion or removeEnteredRegion, which update the two archive
 * folders and tell the update manager. Codes with a "*" are groups, stored as MapBeaconLocation;
 * other codes are stored as MapBeaconRegion. checkAuthorizationState starts the watching once,
 * when permission is there and the config state is not 0.
 */
#include "library/MapBeaconManager.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "library/MapGeofenceManager.h"
#include "library/MapLibraryConfig.h"
#include "library/MapTrace.h"
#include "library/MapTraceManager.h"
#include "library/MapUpdateManager.h"
#include "platform/foundation/NSRunLoop.h"
#include "runtime/NSString.h"

namespace {

// Identifier of a region that this class leaves alone: it is not stopped, not recorded as entered
// or left, and not looked up as a beacon.
constexpr const char* kWakeUpRegion = "region";

bool isBeacon(const MapGeofence& geofence) {
  return geofence.type() == MapGeofence::kBeacon || geofence.type() == MapGeofence::kBeaconLocation;
}

// A "*" anywhere in the identifier makes it a group, and this test alone decides which of the two
// archive folders is used.
bool isGroup(const std::string& identifier) { return identifier.find('*') != std::string::npos; }

// Accepts the text only if all of it is one 32-bit decimal number: "12" gives 12, while "", "12a"
// and a value out of range give nothing.
std::optional<std::int32_t> number(std::string_view text) {
  std::int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Keeps the low 16 bits, the width of a beacon's major and minor: 65535 stays as it is and 65537
// becomes 1.
std::uint16_t sixteenBits(std::int32_t value) { return static_cast<std::uint16_t>(static_cast<std::uint32_t>(value)); }

std::shared_ptr<CLBeaconRegion> makeRegion(const std::string& identifier, const std::string& uuid, std::int32_t major,
                                           std::int32_t minor) {
  std::optional<std::uint16_t> minorBits;
  // Without a minor the region matches any beacon with this UUID and major. kAnyMinor must be
  // caught before the conversion, which would turn it into an ordinary number.
  if (minor != MapBeaconManager::kAnyMinor) minorBits = sixteenBits(minor);
  return CLBeaconRegion::make(uuid, sixteenBits(major), minorBits, identifier);
}

// The code a heard beacon gives in a ranged region: a group's or its own.
std::string codeOf(const CLBeacon& beacon, const CLRegion& ranged) {
  // Rebuilds the geofence code from the beacon's own values. A beacon with major 5 and minor 7
  // gives "UUID.5.7" in its own region and "UUID.5.*" in a group's region.
  std::string prefix = beacon.proximityUUID + "." + std::to_string(beacon.major) + ".";
  return prefix + (isGroup(ranged.identifier()) ? "*" : std::to_string(beacon.minor));
}

// Loads every object of class T in the folder. Files that do not decode to a T are left out, and a
// folder that cannot be listed gives an empty result.
template <class T>
std::vector<std::shared_ptr<T>> storedObjects(const ZuFiles& store) {
  std::vector<std::shared_ptr<T>> objects;
  if (auto names = store.contentsOfFolder()) {
    for (const std::string& name : *names) {
      if (auto object = store.unarchiveObjectFromFile(name).objectOfClass<T>()) objects.push_back(std::move(object));
    }
  }
  return objects;
}

}  // namespace

// Splits "UUID.major.minor" at its first two dots. In "U.7.12.x" the dots are at 1, 3 and 6, so
// the minor is the 6 - 3 - 1 = 2 characters "12" and the rest is ignored. A minor of exactly "*"
// becomes kAnyMinor. Fewer than two dots, a malformed UUID or a bad number gives nothing.
std::optional<MapBeaconManager::Code> MapBeaconManager::parseCode(const std::string& code) {
  auto first = code.find('.');
  auto second = first == std::string::npos ? std::string::npos : code.find('.', first + 1);
  if (second == std::string::npos) return std::nullopt;
  auto third = code.find('.', second + 1);
  // With no third dot the length passed is npos, which substr takes as "to the end".
  std::string_view minorText = std::string_view(code).substr(second + 1, third == std::string::npos ? third : third - second - 1);
  auto uuid = CLBeaconRegion::canonicalUUID(std::string_view(code).substr(0, first));
  auto major = number(std::string_view(code).substr(first + 1, second - first - 1));
  auto minor = minorText == "*" ? std::optional<std::int32_t>(kAnyMinor) : number(minorText);
  if (!uuid || !major || !minor) return std::nullopt;
  return Code{*uuid, *major, *minor};
}

std::shared_ptr<MapBeaconManager>
MapBeaconManager::initWithConnectionApplicationCodeTraceManagerUpdateManagerConfigGeofenceManager(
    std::weak_ptr<MapConnectionManager> connection, std::string applicationCode,
    std::weak_ptr<MapTraceManager> traceManager, std::weak_ptr<MapUpdateManager> updateManager,
    std::shared_ptr<MapLibraryConfig> config, std::weak_ptr<MapGeofenceManager> geofenceManager) {
  // Built with new because the constructor is not open to make_shared. The object must be in a
  // shared_ptr before it can be given as the delegate.
  auto manager = std::shared_ptr<MapBeaconManager>(new MapBeaconManager());
  manager->connection_ = std::move(connection);
  manager->applicationCode_ = std::move(applicationCode);
  manager->traceManager_ = std::move(traceManager);
  manager->updateManager_ = std::move(updateManager);
  manager->config_ = std::move(config);
  manager->geofenceManager_ = std::move(geofenceManager);
  manager->beaconManager_ = CLLocationManager::make();
  // Set before starting, so that the answer to a permission request made by the start reaches this
  // object.
  manager->beaconManager_->setDelegate(manager);
  if (manager->config_->state() != 0) manager->startBeaconManager();
  return manager;
}

bool MapBeaconManager::authorized() const {
  auto status = CLLocationManager::authorizationStatus();
  return status == CLAuthorizationStatus::AuthorizedAlways || status == CLAuthorizationStatus::AuthorizedWhenInUse;
}

void MapBeaconManager::startBeaconManager() { checkAuthorizationState(); }

// Runs at start and again on each authorization change. Without permission it asks and returns;
// the user's answer comes back through locationManagerDidChangeAuthorizationStatus and leads here
// again.
void MapBeaconManager::checkAuthorizationState() {
  if (!authorized()) {
    beaconManager_->requestAlwaysAuthorization();
    return;
  }
  // beaconManagerStarted_ makes later authorization changes harmless: the region lists are not
  // cleared a second time.
  if (config_->state() == 0 || beaconManagerStarted_) return;
  beaconManagerStarted_ = true;
  regionsForMonitoring_.clear();
  regionsForRanging_.clear();
  startMonitoring();
}

void MapBeaconManager::startMonitoring() {
  beaconManagerState_ = kMonitoring;
  // Passes the stored list back in. updateBeacons then assigns beacons_ to itself, which a vector
  // allows.
  updateBeacons(beacons_);
}

void MapBeaconManager::startRanging() {
  beaconManagerState_ = kRanging;
  updateBeacons(beacons_);
}

void MapBeaconManager::stopMonitoring() {
  for (const auto& region : regionsForMonitoring_) {
    // Works from this class's own list and passes over the wake-up region, so monitoring for that
    // one goes on.
    if (region->identifier() != kWakeUpRegion) beaconManager_->stopMonitoringForRegion(region);
  }
  regionsForMonitoring_.clear();
}

void MapBeaconManager::stopRanging() {
  for (const auto& region : regionsForRanging_) {
    if (region->identifier() != kWakeUpRegion) beaconManager_->stopRangingBeaconsInRegion(region);
  }
  regionsForRanging_.clear();
}

// Takes the full list of geofences and rebuilds the watched regions if the list calls for it. An
// empty list stops both kinds of watching.
void MapBeaconManager::updateBeacons(const std::vector<std::shared_ptr<MapGeofence>>& geofences) {
  // Stored before any early return, so a list that arrives without permission is still there when
  // startMonitoring runs later.
  beacons_ = geofences;
  if (geofences.empty()) {
    if (!beaconManager_->monitoredRegions().empty()) stopMonitoring();
    if (!beaconManager_->rangedRegions().empty()) stopRanging();
    return;
  }
  if (!authorized()) return;
  bool ranging = beaconManagerState_ == kRanging;
  // Leaves running regions untouched when nothing new is in the list, which avoids a restart and a
  // fresh round of state requests.
  if (!(ranging ? rangingRegionsChanged() : monitoringRegionsChanged())) return;
  // Both kinds are stopped whatever the mode, so a switch between monitoring and ranging leaves
  // none of the old kind running.
  stopMonitoring();
  stopRanging();
  for (const auto& geofence : geofences) {
    if (!isBeacon(*geofence)) continue;
    auto code = parseCode(geofence->geofenceCode());
    if (!code) {
      // Logged directly rather than through trace(), so the warning does not depend on the
      // geofence tracing setting. The other codes are still added.
      if (auto traces = traceManager_.lock()) {
        traces->logTraceWithCodeSourceTextType(geofence->geofenceCode(), "MapBeaconManager",
                                               "Skipped a beacon code that is not UUID.major.minor", MapTrace::kWarning);
      }
      continue;
    }
    if (ranging) {
      addBeaconForRangingWithIdentifierUUIDMajorMinor(geofence->geofenceCode(), code->uuid, code->major, code->minor);
    } else {
      addBeaconForMonitoringWithIdentifierUUIDMajorMinor(geofence->geofenceCode(), code->uuid, code->major, code->minor);
    }
  }
}

void MapBeaconManager::addBeaconForMonitoringWithIdentifierUUIDMajorMinor(const std::string& identifier,
                                                                          const std::string& uuid, std::int32_t major,
                                                                          std::int32_t minor) {
  auto region = makeRegion(identifier, uuid, major, minor);
  if (!region) return;
  // Asks the system to report the region's state when the display is turned on as well as at a
  // crossing. Such a report is used only while a state request is open.
  region->setNotifyEntryStateOnDisplay(true);
  auto known = [&](const auto& r) { return r->identifier() == identifier; };
  // A code that occurs twice in the list starts one region.
  if (std::any_of(regionsForMonitoring_.begin(), regionsForMonitoring_.end(), known)) return;
  regionsForMonitoring_.push_back(region);
  beaconManager_->startMonitoringForRegion(region);
}

void MapBeaconManager::addBeaconForRangingWithIdentifierUUIDMajorMinor(const std::string& identifier,
                                                                       const std::string& uuid, std::int32_t major,
                                                                       std::int32_t minor) {
  auto region = makeRegion(identifier, uuid, major, minor);
  if (!region) return;
  auto known = [&](const auto& r) { return r->identifier() == identifier; };
  if (std::any_of(regionsForRanging_.begin(), regionsForRanging_.end(), known)) return;
  regionsForRanging_.push_back(region);
  beaconManager_->startRangingBeaconsInRegion(region);
}

template <class Regions>
static bool regionsChanged(const Regions& watched, const std::vector<std::shared_ptr<MapGeofence>>& beacons) {
  // Compares with what the location manager itself reports, not with the lists kept here. With
  // nothing watched, any entry counts as a change. With A and B watched, a list of A and C is a
  // change, because C has no region.
  if (watched.empty()) return !beacons.empty();
  return std::any_of(beacons.begin(), beacons.end(), [&](const auto& geofence) {
    return isBeacon(*geofence) && std::none_of(watched.begin(), watched.end(), [&](const auto& region) {
             return region->identifier() == geofence->geofenceCode();
           });
  });
}

bool MapBeaconManager::monitoringRegionsChanged() const {
  return regionsChanged(beaconManager_->monitoredRegions(), beacons_);
}

bool MapBeaconManager::rangingRegionsChanged() const { return regionsChanged(beaconManager_->rangedRegions(), beacons_); }

// Records an entry and reports it. A single beacon is reported once and ignored while it is
// stored. A group's later entries raise its count: two beacons of one new group heard in the same
// ranging call create it with a count of 1 and then store 2, with one entered event.
void MapBeaconManager::addEnteredRegion(const std::shared_ptr<CLRegion>& region) {
  if (!region || region->identifier() == kWakeUpRegion) return;
  const std::string& identifier = region->identifier();
  if (!isGroup(identifier)) {
    auto beacon = std::dynamic_pointer_cast<CLBeaconRegion>(region);
    if (!beacon || getBeaconRegionWithIdentifier(identifier)) return;
    auto entered = std::make_shared<MapBeaconRegion>(beacon->proximityUUID(), beacon->minor().value_or(0),
                                                     beacon->major().value_or(0), identifier);
    // Archived before the event, so the list read for the event already contains the new region.
    enteredBeaconRegions_.archiveObjectToFile(entered, identifier);
    if (auto updates = updateManager_.lock()) updates->fireBeaconRegionEnteredBeacons(entered, getEnteredBeaconRegions());
    trace(identifier, "Geofence.Beacon", "TriggerType: Entered");
    return;
  }
  auto group = getBeaconLocationWithIdentifier(identifier);
  if (group) {
    group->setActivationCount(group->activationCount() + 1);
  } else {
    group = std::make_shared<MapBeaconLocation>(identifier);
    if (auto updates = updateManager_.lock()) updates->fireBeaconLocationEntered(group);
    trace(identifier, "Geofence.BeaconLocation", "TriggerType: Entered");
  }
  group->setState(1);
  enteredBeaconLocations_.archiveObjectToFile(group, identifier);
  trace(identifier, "Geofence.BeaconGroup", "TriggerType: Entered");
}

// Undoes an entry. A region that is not stored is ignored, so repeated exits raise no second
// event.
void MapBeaconManager::removeEnteredRegion(const std::shared_ptr<CLRegion>& region) {
  if (!region || region->identifier() == kWakeUpRegion) return;
  const std::string& identifier = region->identifier();
  if (!isGroup(identifier)) {
    auto entered = getBeaconRegionWithIdentifier(identifier);
    if (!entered) return;
    // Sent while the file still exists; a receiver that reads the stored regions during the call
    // still finds this one.
    if (auto updates = updateManager_.lock()) updates->fireBeaconRegionExited(entered);
    enteredBeaconRegions_.removeFile(identifier);
    trace(identifier, "Geofence.Beacon", "TriggerType: Left");
    return;
  }
  auto group = getBeaconLocationWithIdentifier(identifier);
  if (!group) return;
  group->setState(2);
  checkBeaconLocationState();
  // group is the copy read above, so its count is still available after the sweep has removed the
  // file.
  if (group->activationCount() > 1) trace(identifier, "Geofence.BeaconLocation", "TriggerType: Left");
  trace(identifier, "Geofence.BeaconGroup", "TriggerType: Left");
}

std::vector<std::shared_ptr<MapBeaconRegion>> MapBeaconManager::getEnteredBeaconRegions() const {
  return storedObjects<MapBeaconRegion>(enteredBeaconRegions_);
}

std::shared_ptr<MapBeaconRegion> MapBeaconManager::getBeaconRegionWithIdentifier(const std::string& identifier) const {
  return enteredBeaconRegions_.unarchiveObjectFromFile(identifier).objectOfClass<MapBeaconRegion>();
}

std::vector<std::shared_ptr<MapBeaconLocation>> MapBeaconManager::getEnteredBeaconLocations() const {
  return storedObjects<MapBeaconLocation>(enteredBeaconLocations_);
}

std::shared_ptr<MapBeaconLocation> MapBeaconManager::getBeaconLocationWithIdentifier(const std::string& identifier) const {
  return enteredBeaconLocations_.unarchiveObjectFromFile(identifier).objectOfClass<MapBeaconLocation>();
}

// Adds a group or refreshes a stored one. For a stored group just the date changes: the count and
// state of the object passed in are not taken over, and no event is sent.
void MapBeaconManager::setBeaconLocation(const std::shared_ptr<MapBeaconLocation>& location) {
  if (!location) return;
  if (auto stored = getBeaconLocationWithIdentifier(location->identifier())) {
    stored->setLastActivationDate(NSRunLoop::mainRunLoop()->wallNow());
    enteredBeaconLocations_.archiveObjectToFile(stored, stored->identifier());
    return;
  }
  enteredBeaconLocations_.archiveObjectToFile(location, location->identifier());
  if (auto updates = updateManager_.lock()) updates->fireBeaconLocationEntered(location);
}

void MapBeaconManager::removeBeaconLocation(const std::shared_ptr<MapBeaconLocation>& location) {
  // The stored copy is the one removed and reported, so the argument needs nothing but a matching
  // identifier.
  auto stored = location ? getBeaconLocationWithIdentifier(location->identifier()) : nullptr;
  if (!stored) return;
  enteredBeaconLocations_.removeFile(stored->identifier());
  if (auto updates = updateManager_.lock()) updates->fireBeaconLocationExited(stored);
}

// Removes every stored group with a count above 1 and reports its exit, not just the one that was
// left. A group with a count of 1 stays stored.
void MapBeaconManager::checkBeaconLocationState() {
  // The loop runs over a list already loaded from the folder, so removing files inside it does not
  // disturb it.
  for (const auto& group : getEnteredBeaconLocations()) {
    if (group->activationCount() <= 1) continue;
    enteredBeaconLocations_.removeFile(group->identifier());
    if (auto updates = updateManager_.lock()) updates->fireBeaconLocationExited(group);
  }
}

std::vector<std::string> MapBeaconManager::getEnteredBeaconGeofenceCodes() const {
  // The set puts the codes in string order and drops duplicates.
  std::set<std::string> codes;
  for (const auto& region : getEnteredBeaconRegions()) codes.insert(region->identifier());
  for (const auto& group : getEnteredBeaconLocations()) codes.insert(group->identifier());
  return {codes.begin(), codes.end()};
}

void MapBeaconManager::requestStateForActiveBeacons() {
  for (const auto& geofence : beacons_) {
    if (auto region = getBeaconRegionForGeofenceWithCode(geofence->geofenceCode())) {
      // Raised before the request, so the answer finds the count above zero however soon it comes.
      ++stateRequestCount_;
      beaconManager_->requestStateForRegion(region);
    }
  }
}

// Rebuilds a region from a code, provided the geofence manager still knows the code as a beacon.
// The wake-up region, an unknown code, a malformed code or a geofence manager that has gone gives
// null.
std::shared_ptr<CLBeaconRegion> MapBeaconManager::getBeaconRegionForGeofenceWithCode(const std::string& code) const {
  if (NSString::lowercaseString(code) == kWakeUpRegion) return nullptr;
  auto geofences = geofenceManager_.lock();
  auto geofence = geofences ? geofences->getGeofenceWithCode(code) : nullptr;
  if (!geofence || !isBeacon(*geofence)) return nullptr;
  auto parts = parseCode(code);
  if (!parts) return nullptr;
  return makeRegion(code, parts->uuid, parts->major, isGroup(code) ? kAnyMinor : parts->minor);
}

// Treats one ranging report as entries and exits: heard beacons are entered, then stored single
// beacons missing from the report are left. Groups are not left here, as the second loop reads
// just the single ones.
void MapBeaconManager::locationManagerDidRangeBeaconsInRegion(CLLocationManager&, const std::vector<CLBeacon>& beacons,
                                                              const std::shared_ptr<CLBeaconRegion>& region) {
  if (!region) return;
  for (const CLBeacon& beacon : beacons) {
    // Written as a negation so that an accuracy that is not a number is skipped too.
    if (!(beacon.accuracy < 100)) continue;
    std::string code = codeOf(beacon, *region);
    auto heard = makeRegion(code, beacon.proximityUUID, beacon.major, isGroup(code) ? kAnyMinor : beacon.minor);
    // heard may be null if no region could be made; addEnteredRegion ignores that.
    addEnteredRegion(heard);
  }
  for (const auto& entered : getEnteredBeaconRegions()) {
    // Accuracy plays no part here: a beacon entered at 50 and now heard at 120 stays entered, and
    // leaves when it is no longer in the report.
    bool stillHeard = std::any_of(beacons.begin(), beacons.end(),
                                  [&](const CLBeacon& beacon) { return codeOf(beacon, *region) == entered->identifier(); });
    if (stillHeard) continue;
    if (auto gone = getBeaconRegionForGeofenceWithCode(entered->identifier())) removeEnteredRegion(gone);
  }
}

void MapBeaconManager::locationManagerDidEnterRegion(CLLocationManager&, const std::shared_ptr<CLRegion>& region) {
  addEnteredRegion(region);
}

void MapBeaconManager::locationManagerDidExitRegion(CLLocationManager&, const std::shared_ptr<CLRegion>& region) {
  removeEnteredRegion(region);
}

void MapBeaconManager::locationManagerDidDetermineStateForRegion(CLLocationManager&, CLRegionState state,
                                                                 const std::shared_ptr<CLRegion>& region) {
  // stateRequestCount_ is the number of requests still open. The system also reports states on its
  // own, at crossings or when the display turns on, and those are dropped while the count is 0.
  if (state == CLRegionState::Unknown || stateRequestCount_ <= 0) return;
  --stateRequestCount_;
  if (state == CLRegionState::Inside) {
    addEnteredRegion(region);
  } else {
    removeEnteredRegion(region);
  }
}

// Entering is reported at a boundary crossing, so a device already inside when monitoring starts
// would go unnoticed. Asking for the state at once covers that case.
void MapBeaconManager::locationManagerDidStartMonitoringForRegion(CLLocationManager&,
                                                                  const std::shared_ptr<CLRegion>& region) {
  if (!region) return;
  if (auto beacon = getBeaconRegionForGeofenceWithCode(region->identifier())) {
    ++stateRequestCount_;
    beaconManager_->requestStateForRegion(beacon);
  }
}

void MapBeaconManager::locationManagerDidChangeAuthorizationStatus(CLLocationManager&, CLAuthorizationStatus) {
  // The new status is not passed on; checkAuthorizationState reads the current one itself.
  checkAuthorizationState();
}

// Writes an activity event if geofence tracing is on and the trace manager still exists; otherwise
// it does nothing.
void MapBeaconManager::trace(const std::string& code, const char* source, const char* text) const {
  if (!config_->geofenceTracing()) return;
  if (auto traces = traceManager_.lock()) traces->logTraceWithCodeSourceTextType(code, source, text, MapTrace::kActivityEvent);
}
