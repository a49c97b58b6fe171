#pragma once
// ZuLokariUpdateLibraryHandler: hands the library's beacon-region reports to
// the loading-event registry without keeping the registry alive: the library
// holds its handlers strongly, and the registry's own handlers may hold the
// composition root that holds the library.

#include <memory>
#include <utility>

#include "content/loading/ZuLokariUpdateManager.h"

class ZuLokariUpdateLibraryHandler : public MapUpdateHandler {
 public:
  explicit ZuLokariUpdateLibraryHandler(std::weak_ptr<ZuLokariUpdateManager> registry)
      : registry_(std::move(registry)) {}

  void onBeaconRegionEnteredBeacons(const std::shared_ptr<MapBeaconRegion>& region,
                                    const BeaconRegions& beacons) override {
    if (auto registry = registry_.lock()) registry->onBeaconRegionEnteredBeacons(region, beacons);
  }
  void onBeaconRegionExited(const std::shared_ptr<MapBeaconRegion>& region) override {
    if (auto registry = registry_.lock()) registry->onBeaconRegionExited(region);
  }
  void onBeaconsDiscoveredBeacons(const std::shared_ptr<MapBeaconRegion>& region, const Beacons& beacons) override {
    if (auto registry = registry_.lock()) registry->onBeaconsDiscoveredBeacons(region, beacons);
  }

 private:
  std::weak_ptr<ZuLokariUpdateManager> registry_;
};
