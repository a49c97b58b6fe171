/*
 * Keeps each manager's own monitored and ranged regions, and answers app-wide questions through
 * CLLocationServices. A manager from make() joins the services' list, which is how events reach
 * its delegate and how its regions appear in other managers' lists. Notices of started monitoring
 * and state answers are posted to the main loop instead of being given inside the call.
 */
#include "platform/corelocation/CLLocationManager.h"

#include <algorithm>

#include "platform/corelocation/CLLocationServices.h"
#include "platform/foundation/NSRunLoop.h"

namespace {

// The identifier alone decides, whatever the region's other values; removing before each push
// keeps it unique within one manager's list.
template <class Region>
void removeByIdentifier(std::vector<std::shared_ptr<Region>>& regions, const std::string& identifier) {
  std::erase_if(regions, [&](const auto& r) { return r->identifier() == identifier; });
}

}  // namespace

// The services hold the manager weakly, so the caller must keep the result. One built directly is
// not registered and hears no positions, crossings or beacons.
std::shared_ptr<CLLocationManager> CLLocationManager::make() {
  auto manager = std::make_shared<CLLocationManager>();
  CLLocationServices::current()->add(manager);
  return manager;
}

CLAuthorizationStatus CLLocationManager::authorizationStatus() {
  return CLLocationServices::current()->authorizationStatus();
}

bool CLLocationManager::locationServicesEnabled() { return CLLocationServices::current()->locationServicesEnabled(); }

void CLLocationManager::requestAlwaysAuthorization() { CLLocationServices::current()->countRequest(true); }

void CLLocationManager::requestWhenInUseAuthorization() { CLLocationServices::current()->countRequest(false); }

void CLLocationManager::startMonitoringForRegion(const std::shared_ptr<CLRegion>& region) {
  if (!region) return;
  removeByIdentifier(monitored_, region->identifier());
  monitored_.push_back(region);
  // The task keeps the region alive but not the manager: if the manager is gone by then, nothing
  // is told. The delegate is looked up when the task runs, so one set after this call still hears
  // it.
  NSRunLoop::mainRunLoop()->postTask([weak = weak_from_this(), region] {
    auto self = weak.lock();
    if (auto delegate = self ? self->delegate() : nullptr) delegate->locationManagerDidStartMonitoringForRegion(*self, region);
  });
}

void CLLocationManager::stopMonitoringForRegion(const std::shared_ptr<CLRegion>& region) {
  if (region) removeByIdentifier(monitored_, region->identifier());
}

// Two managers watching the same identifier give two entries, as identifiers are unique only
// within one manager.
std::vector<std::shared_ptr<CLRegion>> CLLocationManager::monitoredRegions() const {
  std::vector<std::shared_ptr<CLRegion>> all;
  for (const auto& manager : CLLocationServices::current()->managers()) {
    all.insert(all.end(), manager->monitored_.begin(), manager->monitored_.end());
  }
  return all;
}

void CLLocationManager::requestStateForRegion(const std::shared_ptr<CLRegion>& region) {
  if (!region) return;
  NSRunLoop::mainRunLoop()->postTask([weak = weak_from_this(), region] {
    auto self = weak.lock();
    auto delegate = self ? self->delegate() : nullptr;
    if (!delegate) return;
    // The state is read when the task runs, so a crossing between request and answer is already
    // counted.
    delegate->locationManagerDidDetermineStateForRegion(
        *self, CLLocationServices::current()->regionState(region->identifier()), region);
  });
}

void CLLocationManager::startRangingBeaconsInRegion(const std::shared_ptr<CLBeaconRegion>& region) {
  if (!region) return;
  removeByIdentifier(ranged_, region->identifier());
  ranged_.push_back(region);
}

void CLLocationManager::stopRangingBeaconsInRegion(const std::shared_ptr<CLBeaconRegion>& region) {
  if (region) removeByIdentifier(ranged_, region->identifier());
}

std::vector<std::shared_ptr<CLBeaconRegion>> CLLocationManager::rangedRegions() const {
  std::vector<std::shared_ptr<CLBeaconRegion>> all;
  for (const auto& manager : CLLocationServices::current()->managers()) {
    all.insert(all.end(), manager->ranged_.begin(), manager->ranged_.end());
  }
  return all;
}
