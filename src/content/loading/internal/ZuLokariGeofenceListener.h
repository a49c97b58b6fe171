#pragma once
// ZuLokariGeofenceListener: hands the geofences the library obtained to the
// Lokari manager. The library holds its handlers strongly, so this one
// holds the manager weakly.

#include <memory>
#include <utility>

#include "content/loading/ZuLokariManager.h"
#include "library/MapUpdateHandler.h"

class ZuLokariGeofenceListener : public MapUpdateHandler {
 public:
  explicit ZuLokariGeofenceListener(std::weak_ptr<ZuLokariManager> manager) : manager_(std::move(manager)) {}

  void onObtainedGeofences(const std::vector<std::shared_ptr<MapGeofence>>& geofences) override {
    if (auto manager = manager_.lock()) manager->onObtainedGeofences(geofences);
  }

 private:
  std::weak_ptr<ZuLokariManager> manager_;
};
