#pragma once
// ZuLokariUpdateManager: the registry of handlers that follow the loading of
// the organisation's content (initialised, folder files loaded, failed,
// finished, progress), the progress estimate that a document load's events
// drive, and the beacon regions the device is in, as the library reports
// them.
//
//   auto registry = ZuLokariUpdateManager::initWithMapLibraryManager(internetConnection, library);
//   registry->registerUpdateHandler(startScreen);
//   registry->onQueryDocumentsReadyDocumentCount(10);   // progress 0.02 more
//   registry->onLoadDocumentReady();                    // 0.46 / 10 * 5 more
//
// Deliveries call the handlers in registration order. A failure raised by a
// handler ends that delivery: it is logged and the handlers after it miss
// that event only. The region list lives in memory only and starts empty.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "library/MapUpdateHandler.h"
#include "platform/foundation/ZuHandlerList.h"

class MapLibraryManager;
class ZuInternetConnection;

class ZuLokariUpdateHandler {
 public:
  virtual ~ZuLokariUpdateHandler() = default;
  // Loading has been initialised.
  virtual void onInitialized() {}
  // Every folder the Lokari manager queried has been answered.
  virtual void onLokariFilesLoaded() {}
  // A refresh found no internet connection and did not start.
  virtual void onLoadingFailed() {}
  // The document store finished loading the organisation's documents.
  virtual void onFinishedLoading() {}
  // The progress estimate changed.
  virtual void onProgressUpdate(float /*progress*/) {}
};

class ZuLokariUpdateManager : public MapUpdateHandler {
 public:
  // `internetConnection` is the process's connectivity monitor, which
  // refresh consults. Hears nothing of the library.
  explicit ZuLokariUpdateManager(std::shared_ptr<ZuInternetConnection> internetConnection);
  // The same, hearing the library's beacon regions (holding the registry
  // weakly) when there is one.
  static std::shared_ptr<ZuLokariUpdateManager> initWithMapLibraryManager(
      std::shared_ptr<ZuInternetConnection> internetConnection, const std::shared_ptr<MapLibraryManager>& library);

  // Raises "ZuLokariUpdateHandlerRequired" for no handler; a handler is
  // kept once, strongly.
  void registerUpdateHandler(const std::shared_ptr<ZuLokariUpdateHandler>& handler);
  void unregisterUpdateHandler(const std::shared_ptr<ZuLokariUpdateHandler>& handler);

  void fireInitialized();
  void fireLokariFilesLoaded();
  void fireLoadingFailed();
  void fireFinishedLoading();
  void fireProgressUpdate(float progress);

  // Without an internet connection, tells the handlers that loading failed
  // and changes nothing; otherwise starts the estimate again from 0.
  void refresh();
  // Answers NO: there is nothing to check.
  bool checkForUpdates() const { return false; }

  // A document load's events and their steps of the estimate.
  void onQueryDocumentTypesReady();
  void onQueryDocumentsReadyDocumentCount(std::int32_t documentCount);
  // A step of 0.46 / count * 5; none while no positive count is known.
  void onLoadDocumentReady();
  // Delivers exactly 1.0, then the end of loading; the estimate stays.
  void onDocumentLoadingFinishedForOrganisationWithCode(const std::string& organisationCode);

  // "UUID.minor.major" (minor first) of every entered region, in the order
  // entered.
  std::vector<std::string> getEnteredGeofenceCodes() const;

  // The library's reports. A region is one entry per beacon code.
  void onBeaconRegionEnteredBeacons(const std::shared_ptr<MapBeaconRegion>& region,
                                    const BeaconRegions& beacons) override;
  void onBeaconRegionExited(const std::shared_ptr<MapBeaconRegion>& region) override;
  void onBeaconsDiscoveredBeacons(const std::shared_ptr<MapBeaconRegion>& region, const Beacons& beacons) override;

  float progress() const { return progress_; }
  bool documentsLoaded() const { return documentsLoaded_; }

 private:
  template <typename Call>
  void deliver(const char* operation, Call call);
  void step(double amount);

  std::shared_ptr<ZuInternetConnection> internetConnection_;
  ZuHandlerList<ZuLokariUpdateHandler> updateHandlers_{"ZuLokariUpdateHandlerRequired", "ZuLokariUpdateHandler"};
  bool documentsLoaded_ = false;
  float progress_ = 0;
  std::int32_t documentCount_ = 0;
  std::vector<std::shared_ptr<MapBeaconRegion>> enteredBeaconRegions_;
};
