#pragma once
// MapEventDataProcessor: fetches the server's pending event batches for this
// device (ObtainEventData), acts on the events that concern the library
// itself, hands every event to the update handlers, and acknowledges each
// batch (ClearEventBatch) right after its events.
//
//   processor->addEventBatch(pushedBatchId);          // from a push payload
//   processor->startProcessingWithOnFinishedProcessingEventData(
//       [](const std::optional<ZuException>& failure) { ... });
//   processor->checkForUpdates();                     // at every position update
//
// The library's own events: "ConfigurationChanged" (any module) fetches the
// profile again, "GeofencesUpdated" of "GeographicGeofence" fetches the
// geofences again, and "MessageAdded" and "MessageDeleted" of "ApplicationMessage"
// go to the narrowcasts. Every start sends its own request; a fetch in flight
// is neither awaited nor cancelled.
//
// A completion is called exactly once: with nothing when the fetched batches
// are handled, with the failure of a request, at once with
// "InvalidLibraryState" while logged off, and with "ProcessingReplaced" when a
// newer start takes its place. Called on the main loop.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "runtime/ZuMessageDelegate.h"

class MapConnectionManager;
class MapGeofenceManager;
class MapLibraryConfig;
class MapNarrowcastManager;
class MapTraceManager;
class MapUpdateManager;

class MapEventDataProcessor : public ZuMessageReplyDelegate,
                              public std::enable_shared_from_this<MapEventDataProcessor> {
 public:
  using OnFinishedProcessingEventData = std::function<void(const std::optional<ZuException>&)>;

  static constexpr std::chrono::seconds kDefaultEventThreshold{604800};
  static constexpr const char* kObtainEventData = "ObtainEventData";
  static constexpr const char* kClearEventBatch = "ClearEventBatch";

  MapEventDataProcessor(std::weak_ptr<MapConnectionManager> connection, std::string applicationCode,
                        std::weak_ptr<MapUpdateManager> updateManager, std::weak_ptr<MapTraceManager> traceManager,
                        std::weak_ptr<MapLibraryConfig> config, std::weak_ptr<MapGeofenceManager> geofenceManager,
                        std::weak_ptr<MapNarrowcastManager> narrowcastManager);

  // Sets the threshold in use and answers now plus it.
  std::chrono::system_clock::time_point getNextUpdateTimestamp();
  // Starts a fetch once the threshold has run out; a changed threshold counts
  // from now, without a fetch.
  void checkForUpdates();
  // Keeps a batch id that a push announced. Safe from any thread.
  void addEventBatch(const std::string& eventBatchId);
  std::vector<std::string> eventBatches() const;

  void startProcessing() { startProcessingWithOnFinishedProcessingEventData(nullptr); }
  void startProcessingWithOnFinishedProcessingEventData(OnFinishedProcessingEventData onFinished);

  std::chrono::system_clock::time_point nextUpdateTimestamp() const { return nextUpdateTimestamp_; }

  void processReplyWithMessage(const std::optional<std::string>& transactionId,
                               const std::shared_ptr<ZuMessage>& message) override;
  void processExceptionWithException(const std::optional<std::string>& transactionId,
                                     const ZuException& exception) override;

 private:
  // The threshold: the configuration's when above 0, else the default.
  std::int64_t eventThresholdSeconds() const;
  void finish(const std::optional<ZuException>& failure);

  std::string applicationCode_;
  std::weak_ptr<MapConnectionManager> connection_;
  std::weak_ptr<MapUpdateManager> updateManager_;
  std::weak_ptr<MapTraceManager> traceManager_;
  std::weak_ptr<MapLibraryConfig> config_;
  std::weak_ptr<MapGeofenceManager> geofenceManager_;
  std::weak_ptr<MapNarrowcastManager> narrowcastManager_;
  mutable std::mutex eventBatchesMutex_;
  std::vector<std::string> eventBatches_;
  std::chrono::system_clock::time_point nextUpdateTimestamp_;
  std::int64_t eventThreshold_ = 0;
  OnFinishedProcessingEventData onFinishedProcessingEventData_;
};
