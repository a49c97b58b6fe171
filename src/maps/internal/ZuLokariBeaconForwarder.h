/*
 * Implements three handler interfaces by passing their callbacks to a beacon manager that it
 * refers to weakly. A callback locks the reference, calls the manager if it still exists and
 * otherwise does nothing, so the sources may go on reporting after the manager is gone. The
 * forwarder holds no other state, and some callbacks pass on fewer arguments than they receive.
 */
#pragma once
// ZuLokariBeaconForwarder: hands the beacon manager what the library, the
// location message store and the document store report, without keeping it
// alive: each of them holds its handlers strongly, and the beacon manager
// holds all three.

#include <memory>
#include <utility>

#include "documents/ZuDocumentUpdateHandler.h"
#include "library/MapUpdateHandler.h"
#include "maps/ZuLocationMessageUpdateHandler.h"
#include "maps/ZuLokariBeaconManager.h"

class ZuLokariBeaconForwarder : public MapUpdateHandler,
                                public ZuLocationMessageUpdateHandler,
                                public ZuDocumentUpdateHandler {
 public:
  // The weak reference comes from a shared_ptr that owns the manager; an empty one makes a
  // forwarder that drops what it receives.
  explicit ZuLokariBeaconForwarder(std::weak_ptr<ZuLokariBeaconManager> manager) : manager_(std::move(manager)) {}

  void onBeaconLocationEntered(const std::shared_ptr<MapBeaconLocation>& location) override {
    // The locked pointer keeps the manager alive until the call returns, even if its last other
    // owner lets go meanwhile.
    if (auto manager = manager_.lock()) manager->onBeaconLocationEntered(location);
  }
  void onBeaconLocationExited(const std::shared_ptr<MapBeaconLocation>& location) override {
    if (auto manager = manager_.lock()) manager->onBeaconLocationExited(location);
  }
  // The manager receives the region alone; the second argument is dropped.
  void onBeaconRegionEnteredBeacons(const std::shared_ptr<MapBeaconRegion>& region, const BeaconRegions&) override {
    if (auto manager = manager_.lock()) manager->onBeaconRegionEnteredBeacons(region);
  }
  void onBeaconRegionExited(const std::shared_ptr<MapBeaconRegion>& region) override {
    if (auto manager = manager_.lock()) manager->onBeaconRegionExited(region);
  }
  void onObtainLocationMessagesForGeofence(const Messages& messages) override {
    if (auto manager = manager_.lock()) manager->onObtainLocationMessagesForGeofence(messages);
  }
  // The identifiers and the error are dropped. The optional is passed on as it is, so the manager
  // has to handle an absent document list itself.
  void onLoadFolderDocumentsFolderDocumentIdsException(const std::optional<Documents>& documents,
                                                       const std::optional<Ids>&, const Error&) override {
    if (auto manager = manager_.lock()) manager->onLoadFolderDocuments(documents);
  }

 private:
  std::weak_ptr<ZuLokariBeaconManager> manager_;
};
