#include "platform/corelocation/ZuLocationManager.h"

#include <algorithm>
#include <cctype>

#include "platform/corelocation/CLRegion.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/ZuException.h"

namespace {

constexpr const char* kIntervalKey = "ZuLocationManagerInterval";
constexpr const char* kStateKey = "ZUSupport_LocationState";
constexpr const char* kWakeUpRegion = "region";
// One kilometre, asked while nothing needs better.
constexpr double kKilometre = 1000;

bool authorized(CLAuthorizationStatus status) {
  return status == CLAuthorizationStatus::AuthorizedAlways || status == CLAuthorizationStatus::AuthorizedWhenInUse;
}

}  // namespace

std::shared_ptr<ZuLocationManager> ZuLocationManager::make(std::int32_t intervalSeconds) {
  auto source = std::make_shared<ZuLocationManager>();
  source->manager_ = CLLocationManager::make();
  source->manager_->setDelegate(source);
  source->manager_->setDesiredAccuracy(kKilometre);
  auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setIntegerForKey(intervalSeconds, kIntervalKey);
  if (defaults->objectForKey(kStateKey)) {
    source->locationState_ = static_cast<std::int32_t>(defaults->integerForKey(kStateKey));
  } else {
    defaults->setIntegerForKey(1, kStateKey);
  }
  return source;
}

void ZuLocationManager::registerCompletionHandler(const std::shared_ptr<ZuLocationManagerCompletionHandler>& handler) {
  if (!handler) {
    throw ZuException("InvalidCompletionHandler",
                      "Completion handler must support ZuLocationManagerCompletionHandler protocol");
  }
  handler_ = handler;
}

void ZuLocationManager::registerTraceHandler(const std::shared_ptr<ZuLocationTraceHandler>& handler) {
  if (!handler) {
    throw ZuException("ZuLocationTraceHandlerRequired",
                      "The target handler must implement the ZuLocationTraceHandler protocol.");
  }
  traceHandler_ = handler;
}

void ZuLocationManager::unregisterTraceHandler() { traceHandler_.reset(); }

void ZuLocationManager::note(const std::string& code, const std::string& text) const {
  if (auto handler = traceHandler_.lock()) handler->onLogInformationWithCodeSourceText(code, "ZuLocationManager", text);
}

void ZuLocationManager::startLocationManager() {
  if (getMapLibraryState() == 0) {
    stopRegionMonitoring();
    manager_->stopUpdatingLocation();
    note("startLocationManager", "Logged off: location updates stopped");
    return;
  }
  if (!isApplicationAuthorizedForLocationUpdates()) return;
  manager_->startUpdatingLocation();
  note("startLocationManager", "Location updates started");
}

void ZuLocationManager::stopLocationManager() {
  manager_->stopUpdatingLocation();
  if (getMapLibraryState() == 0) stopRegionMonitoring();
  note("stopLocationManager", "Location updates stopped");
}

void ZuLocationManager::stopRegionMonitoring() {
  for (const auto& region : manager_->monitoredRegions()) {
    if (region->identifier() == kWakeUpRegion) manager_->stopMonitoringForRegion(region);
  }
}

void ZuLocationManager::setLocationManagerInterval(std::int32_t seconds) {
  NSUserDefaults::standardUserDefaults()->setIntegerForKey(seconds, kIntervalKey);
}

std::int32_t ZuLocationManager::locationManagerInterval() const {
  return static_cast<std::int32_t>(NSUserDefaults::standardUserDefaults()->integerForKey(kIntervalKey));
}

void ZuLocationManager::setLocationState(std::int32_t state) {
  locationState_ = state;
  NSUserDefaults::standardUserDefaults()->setIntegerForKey(state, kStateKey);
}

bool ZuLocationManager::isApplicationAuthorizedForLocationUpdates() const {
  return authorized(CLLocationManager::authorizationStatus());
}

void ZuLocationManager::requestAuthorizationForLocationUpdates() {
  auto status = CLLocationManager::authorizationStatus();
  if (status == CLAuthorizationStatus::NotDetermined) {
    manager_->requestAlwaysAuthorization();
    return;
  }
  if (auto handler = handler_.lock()) handler->onAuthorizationForLocationUpdatesChanged(authorized(status));
}

std::int64_t ZuLocationManager::getMapLibraryState() {
  return NSUserDefaults::standardUserDefaults()->integerForKey("ZuMapLibraryState");
}

std::string ZuLocationManager::getLocationAccuracyMode() {
  std::string mode = NSUserDefaults::standardUserDefaults()->stringForKey("ZuLocationAccuracyMode").value_or("C");
  std::transform(mode.begin(), mode.end(), mode.begin(), [](unsigned char c) { return std::toupper(c); });
  return mode;
}

void ZuLocationManager::locationManagerDidUpdateLocations(CLLocationManager&, const std::vector<CLLocation>& locations) {
  if (locations.empty()) return;
  const CLLocation& position = locations.back();
  auto now = NSRunLoop::mainRunLoop()->wallNow();
  auto taken = position.timestamp == std::chrono::system_clock::time_point() ? now : position.timestamp;
  if (lastDelivered_ && taken - *lastDelivered_ <= std::chrono::seconds(locationManagerInterval())) return;
  lastDelivered_ = taken;
  auto handler = handler_.lock();
  if (!handler) return;
  ZuLocation location;
  location.latitude = static_cast<float>(position.latitude);
  location.longitude = static_cast<float>(position.longitude);
  location.altitude = static_cast<float>(position.altitude);
  location.course = static_cast<float>(position.course);
  location.horizontalAccuracy = static_cast<float>(position.horizontalAccuracy);
  location.verticalAccuracy = static_cast<float>(position.verticalAccuracy);
  location.speed = static_cast<float>(position.speed);
  location.bearing = static_cast<float>(position.course);
  location.timeStamp = now;
  handler->onLocation(location);
}

void ZuLocationManager::locationManagerDidChangeAuthorizationStatus(CLLocationManager&, CLAuthorizationStatus status) {
  if (auto handler = handler_.lock()) handler->onAuthorizationForLocationUpdatesChanged(authorized(status));
}
