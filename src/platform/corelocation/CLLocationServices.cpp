/*
 * Passes what the device is said to sense straight to the delegates of the managers concerned.
 * Managers are held weakly, and each delivery walks a list of strong references taken at its
 * start, so a delegate may create or release managers meanwhile without upsetting the loop. Region
 * states are kept by identifier, apart from the managers, and also answer for regions that no
 * manager monitors.
 */
#include "platform/corelocation/CLLocationServices.h"

#include <algorithm>

#include "platform/corelocation/CLLocationManager.h"
#include "platform/foundation/ZuEnvironment.h"

std::shared_ptr<CLLocationServices> CLLocationServices::current() {
  return ZuEnvironment::current()->slot<CLLocationServices>().getOrMake([] { return std::make_shared<CLLocationServices>(); });
}

void CLLocationServices::add(const std::shared_ptr<CLLocationManager>& manager) {
  // Entries of released managers are cleared only here; until then managers() skips them.
  std::erase_if(managers_, [](const auto& weak) { return weak.expired(); });
  managers_.push_back(manager);
}

std::vector<std::shared_ptr<CLLocationManager>> CLLocationServices::managers() const {
  std::vector<std::shared_ptr<CLLocationManager>> live;
  for (const auto& weak : managers_) {
    if (auto manager = weak.lock()) live.push_back(std::move(manager));
  }
  return live;
}

void CLLocationServices::setAuthorizationStatus(CLAuthorizationStatus status) {
  // Stored before the delegates are told, so one that asks for the status inside its callback gets
  // the new value.
  status_ = status;
  for (const auto& manager : managers()) {
    if (auto delegate = manager->delegate()) delegate->locationManagerDidChangeAuthorizationStatus(*manager, status);
  }
}

void CLLocationServices::deliverLocation(const CLLocation& location) {
  for (const auto& manager : managers()) {
    // The position is not kept: a manager that starts updating later does not receive it.
    if (!manager->isUpdatingLocation()) continue;
    if (auto delegate = manager->delegate()) delegate->locationManagerDidUpdateLocations(*manager, {location});
  }
}

void CLLocationServices::failWithError(const NSError& error) {
  for (const auto& manager : managers()) {
    // A failure leaves the manager's updating flag on, so later positions still reach it.
    if (!manager->isUpdatingLocation()) continue;
    if (auto delegate = manager->delegate()) delegate->locationManagerDidFailWithError(*manager, error);
  }
}

void CLLocationServices::failMonitoringForRegion(const std::string& identifier, const NSError& error) {
  forEachMonitoredRegion(identifier, [&](CLLocationManager& manager, CLLocationManagerDelegate& delegate,
                                         const std::shared_ptr<CLRegion>& region) {
    delegate.locationManagerMonitoringDidFailForRegionWithError(manager, region, error);
  });
}

void CLLocationServices::forEachMonitoredRegion(const std::string& identifier, const RegionVisit& visit) const {
  for (const auto& manager : managers()) {
    auto delegate = manager->delegate();
    // A copy, because the callback may start or stop monitoring and so change the manager's own
    // list during the loop.
    auto regions = manager->ownMonitoredRegions();
    for (const auto& region : regions) {
      if (delegate && region->identifier() == identifier) visit(*manager, *delegate, region);
    }
  }
}

CLRegionState CLLocationServices::regionState(const std::string& identifier) const {
  auto found = states_.find(identifier);
  return found == states_.end() ? CLRegionState::Unknown : found->second;
}

void CLLocationServices::enterRegion(const std::string& identifier) {
  // Recorded before the delegates hear of it, and even if no manager monitors the region. The
  // earlier state is not compared, so entering twice notifies twice.
  states_[identifier] = CLRegionState::Inside;
  forEachMonitoredRegion(identifier, [](CLLocationManager& manager, CLLocationManagerDelegate& delegate,
                                        const std::shared_ptr<CLRegion>& region) {
    delegate.locationManagerDidEnterRegion(manager, region);
  });
}

void CLLocationServices::exitRegion(const std::string& identifier) {
  states_[identifier] = CLRegionState::Outside;
  forEachMonitoredRegion(identifier, [](CLLocationManager& manager, CLLocationManagerDelegate& delegate,
                                        const std::shared_ptr<CLRegion>& region) {
    delegate.locationManagerDidExitRegion(manager, region);
  });
}

// The identifier alone selects the regions: the beacons' UUID, major and minor are not compared
// with the region's, and an empty list is delivered as well.
void CLLocationServices::rangeBeacons(const std::string& identifier, const std::vector<CLBeacon>& beacons) {
  for (const auto& manager : managers()) {
    auto delegate = manager->delegate();
    // Copied for the same reason as the monitored regions: a callback may stop ranging.
    auto regions = manager->ownRangedRegions();
    for (const auto& region : regions) {
      if (delegate && region->identifier() == identifier) {
        delegate->locationManagerDidRangeBeaconsInRegion(*manager, beacons, region);
      }
    }
  }
}
