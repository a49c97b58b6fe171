/*
 * Asks the server for waiting event batches and works through the reply on the main loop. A start
 * stores the completion and sends the request; the reply handler then routes each event to the
 * manager concerned, passes it to the update handlers and acknowledges the batch, and finish
 * reports the result. The other managers are held weakly and locked at each use, so a manager that
 * is gone costs its own step and not the whole run. The timer state is shared between
 * checkForUpdates and getNextUpdateTimestamp, which must set both fields together.
 */
#include "library/MapEventDataProcessor.h"

#include <utility>

#include "api/requests/QuorvelConnection.h"
#include "api/requests/ZuRequestCodes.h"
#include "library/MapConnectionManager.h"
#include "library/MapGeofenceManager.h"
#include "library/MapLibraryConfig.h"
#include "library/MapNarrowcastManager.h"
#include "library/MapTraceManager.h"
#include "library/MapUpdateManager.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuSystemLog.h"
#include "runtime/ZuMessage.h"

namespace {

constexpr const char* kEventDataProcessorSource = "MapEventDataProcessor";

// The getter runs only when the attribute is not null; a null one reads as empty text.
std::string textOf(bool isNull, const std::function<std::string()>& read) { return isNull ? std::string() : read(); }

}  // namespace

MapEventDataProcessor::MapEventDataProcessor(std::weak_ptr<MapConnectionManager> connection,
                                             std::string applicationCode, std::weak_ptr<MapUpdateManager> updateManager,
                                             std::weak_ptr<MapTraceManager> traceManager,
                                             std::weak_ptr<MapLibraryConfig> config,
                                             std::weak_ptr<MapGeofenceManager> geofenceManager,
                                             std::weak_ptr<MapNarrowcastManager> narrowcastManager)
    : applicationCode_(std::move(applicationCode)),
      connection_(std::move(connection)),
      updateManager_(std::move(updateManager)),
      traceManager_(std::move(traceManager)),
      config_(std::move(config)),
      geofenceManager_(std::move(geofenceManager)),
      narrowcastManager_(std::move(narrowcastManager)) {
  // This runs after the initialisers because it locks config_ to find the threshold.
  nextUpdateTimestamp_ = getNextUpdateTimestamp();
}

std::int64_t MapEventDataProcessor::eventThresholdSeconds() const {
  auto config = config_.lock();
  std::int64_t configured = config ? config->eventThreshold() : 0;
  return configured > 0 ? configured : kDefaultEventThreshold.count();
}

std::chrono::system_clock::time_point MapEventDataProcessor::getNextUpdateTimestamp() {
  // The threshold is remembered beside the moment derived from it, so that checkForUpdates can
  // notice a later change in the configuration.
  eventThreshold_ = eventThresholdSeconds();
  return NSRunLoop::mainRunLoop()->wallNow() + std::chrono::seconds(eventThreshold_);
}

void MapEventDataProcessor::checkForUpdates() {
  // A changed threshold is handled before the comparison. Going from seven days to 100 seconds
  // sets the moment to now plus 100, so the test below fails and nothing is fetched yet.
  if (eventThresholdSeconds() != eventThreshold_) nextUpdateTimestamp_ = getNextUpdateTimestamp();
  if (NSRunLoop::mainRunLoop()->wallNow() > nextUpdateTimestamp_) {
    startProcessing();
    // The timer restarts when a fetch is started, whatever becomes of it, so a failed one is not
    // repeated at the next check.
    nextUpdateTimestamp_ = getNextUpdateTimestamp();
  }
}

void MapEventDataProcessor::addEventBatch(const std::string& eventBatchId) {
  std::lock_guard lock(eventBatchesMutex_);
  eventBatches_.push_back(eventBatchId);
}

std::vector<std::string> MapEventDataProcessor::eventBatches() const {
  std::lock_guard lock(eventBatchesMutex_);
  return eventBatches_;
}

void MapEventDataProcessor::startProcessingWithOnFinishedProcessingEventData(OnFinishedProcessingEventData onFinished) {
  // The completion it replaces still hears once.
  if (auto replaced = std::exchange(onFinishedProcessingEventData_, std::move(onFinished))) {
    replaced(ZuException("ProcessingReplaced", "A newer event processing took the place of this one"));
  }
  auto config = config_.lock();
  auto connection = connection_.lock();
  // State 0 means logged off. The new completion is already stored by now, so finish can report
  // the refusal to it.
  if (!config || !connection || config->state() == 0) {
    finish(ZuException("InvalidLibraryState", "Invalid library state for request."));
    return;
  }
  auto message = connection->getConnection()->ApplicationControlInterface()->createObtainEventDataMessage();
  ZuRequestCodes::setCodes(*message, applicationCode_, config->deviceIdentifier());
  // shared_from_this requires that a shared_ptr owns the processor.
  message->asyncSessionTaskSendWithAsyncDelegateWithInputObject(kObtainEventData, shared_from_this(), {});
}

void MapEventDataProcessor::finish(const std::optional<ZuException>& failure) {
  // The member is emptied before the call. A completion may therefore start a new fetch without
  // being told that it was replaced, and a second finish finds nothing to call.
  if (auto onFinished = std::exchange(onFinishedProcessingEventData_, nullptr)) onFinished(failure);
}

void MapEventDataProcessor::processReplyWithMessage(const std::optional<std::string>& transactionId,
                                                    const std::shared_ptr<ZuMessage>& message) {
  // Answers to both requests arrive here and are told apart by the id. An acknowledged batch needs
  // no more work and must not end a waiting completion.
  if (transactionId == kClearEventBatch) {
    ZuSystemLog::write("Event batch cleared");
    return;
  }
  if (transactionId != kObtainEventData) return;
  auto* reply = dynamic_cast<ApplicationControl_ObtainEventDataMessage*>(message.get());
  if (!reply) return;
  auto config = config_.lock();
  auto updates = updateManager_.lock();
  for (ApplicationGenericEventBatchClass batch : reply->EventBatches()) {
    for (ApplicationGenericEventClass event : batch.Events()) {
      // A null code becomes empty text, which matches none of the branches below, yet the event
      // still reaches the update handlers. Event data stays optional, so that null and empty
      // remain distinct.
      std::string moduleCode = textOf(event.isNullModuleCode(), [&] { return event.ModuleCode(); });
      std::string eventCode = textOf(event.isNullEventCode(), [&] { return event.EventCode(); });
      std::optional<std::string> eventData;
      if (!event.isNullEventData()) eventData = event.EventData();
      if (eventCode == "ConfigurationChanged") {
        if (config) {
          if (config->verboseLogging()) {
            if (auto traces = traceManager_.lock()) {
              traces->logTraceWithCodeSourceTextType("ObtainEventData", kEventDataProcessorSource, "ConfigurationChanged", 0);
            }
          }
          // The flag is set before the state is persisted and checked, so both steps see that a
          // refresh is due.
          config->setRefreshRequired(true);
          config->persistState();
          config->checkForUpdates();
        }
      } else if (moduleCode == "GeographicGeofence" && eventCode == "GeofencesUpdated") {
        if (auto geofences = geofenceManager_.lock()) geofences->obtainGeofences();
      } else if (moduleCode == "ApplicationMessage" && (eventCode == "MessageAdded" || eventCode == "MessageDeleted") &&
                 eventData) {
        if (auto narrowcasts = narrowcastManager_.lock()) narrowcasts->receivedNarrowcastEventData(*eventData);
      }
      if (updates) {
        // An event without a timestamp is reported at the clock's epoch.
        std::chrono::system_clock::time_point at;
        if (!event.isNullEventTimestamp()) at = event.EventTimestamp().value_or(at);
        updates->fireRemoteNotificationAtModuleCodeEventCodeEventData(at, moduleCode, eventCode, eventData);
      }
    }
    auto connection = connection_.lock();
    // A batch without an id cannot be acknowledged, but its events have been handled by now.
    if (!connection || !config || batch.isNullEventBatchId()) continue;
    auto clear = connection->getConnection()->ApplicationControlInterface()->createClearEventBatchMessage();
    ZuRequestCodes::setCodes(*clear, applicationCode_, config->deviceIdentifier());
    clear->setEventBatchId(batch.EventBatchId());
    clear->asyncSendWithAsyncDelegate(kClearEventBatch, shared_from_this());
  }
  // The completion runs once the acknowledgements are sent, without waiting for their answers.
  finish(std::nullopt);
}

// The id is not looked at: a failure of either request is logged, traced and given to the
// completion that is waiting, if there is one.
void MapEventDataProcessor::processExceptionWithException(const std::optional<std::string>&,
                                                          const ZuException& exception) {
  ZuSystemLog::write("[MapEventDataProcessor] Process Exception: " + ZuMessage::describeFailure(exception));
  if (auto traces = traceManager_.lock()) traces->logExceptionSource(exception, kEventDataProcessorSource);
  finish(exception);
}
