/*
 * Turns document load events into a running progress estimate, passes load events on to registered
 * handlers, and keeps a list of the beacon regions the device is in. The fire methods share one
 * delivery loop, so a handler's failure is dealt with in one place. Load events that move the
 * estimate store the new value before anyone is told of it. The document count has to arrive
 * before single-document events can count. Region reports touch only the region list and the log
 * and notify no handler.
 */
#include "content/loading/ZuLokariUpdateManager.h"

#include <algorithm>

#include "app/ZuInternetConnection.h"
#include "content/loading/internal/ZuLokariUpdateLibraryHandler.h"
#include "library/MapBeaconRegion.h"
#include "library/MapLibraryManager.h"
#include "platform/foundation/ZuSystemLog.h"

ZuLokariUpdateManager::ZuLokariUpdateManager(std::shared_ptr<ZuInternetConnection> internetConnection)
    : internetConnection_(std::move(internetConnection)) {}

std::shared_ptr<ZuLokariUpdateManager> ZuLokariUpdateManager::initWithMapLibraryManager(
    std::shared_ptr<ZuInternetConnection> internetConnection, const std::shared_ptr<MapLibraryManager>& library) {
  auto registry = std::make_shared<ZuLokariUpdateManager>(std::move(internetConnection));
  // Without a library the registry still delivers load events, but its region list stays empty
  // unless the region methods are called directly.
  if (library) library->registerUpdateHandler(std::make_shared<ZuLokariUpdateLibraryHandler>(registry));
  return registry;
}

void ZuLokariUpdateManager::registerUpdateHandler(const std::shared_ptr<ZuLokariUpdateHandler>& handler) {
  updateHandlers_.add(handler);
}

void ZuLokariUpdateManager::unregisterUpdateHandler(const std::shared_ptr<ZuLokariUpdateHandler>& handler) {
  updateHandlers_.remove(handler);
}

template <typename Call>
void ZuLokariUpdateManager::deliver(const char* operation, Call call) {
  // The try surrounds the whole loop, not each call, which is why one failure skips the handlers
  // after it. Only failures derived from std::exception are caught; another thrown type would
  // reach the caller of the fire method.
  try {
    for (const auto& handler : updateHandlers_.handlers()) call(*handler);
  } catch (const std::exception& failure) {
    ZuSystemLog::write(std::string("[ZuLokariUpdateManager] ") + operation + " exception: " + failure.what());
  }
}

void ZuLokariUpdateManager::fireInitialized() {
  deliver("fireInitialized", [](ZuLokariUpdateHandler& handler) { handler.onInitialized(); });
}

void ZuLokariUpdateManager::fireLokariFilesLoaded() {
  deliver("fireLokariFilesLoaded", [](ZuLokariUpdateHandler& handler) { handler.onLokariFilesLoaded(); });
}

void ZuLokariUpdateManager::fireLoadingFailed() {
  deliver("fireLoadingFailed", [](ZuLokariUpdateHandler& handler) { handler.onLoadingFailed(); });
}

void ZuLokariUpdateManager::fireFinishedLoading() {
  deliver("fireFinishedLoading", [](ZuLokariUpdateHandler& handler) { handler.onFinishedLoading(); });
}

void ZuLokariUpdateManager::fireProgressUpdate(float progress) {
  deliver("fireProgressUpdate:", [progress](ZuLokariUpdateHandler& handler) { handler.onProgressUpdate(progress); });
}

void ZuLokariUpdateManager::refresh() {
  if (internetConnection_->connection() == 1) {
    fireLoadingFailed();
    return;
  }
  // The reset is not delivered: handlers see the estimate drop only with the next step, for
  // example as 0.02 when the document types are ready. The document count and the loaded flag keep
  // their values.
  progress_ = 0;
}

void ZuLokariUpdateManager::step(double amount) {
  progress_ = static_cast<float>(static_cast<double>(progress_) + amount);
  fireProgressUpdate(progress_);
}

void ZuLokariUpdateManager::onQueryDocumentTypesReady() { step(0.02); }

void ZuLokariUpdateManager::onQueryDocumentsReadyDocumentCount(std::int32_t documentCount) {
  documentCount_ = documentCount;
  step(0.02);
}

void ZuLokariUpdateManager::onLoadDocumentReady() {
  // Guards the division below: the count is 0 until a query has answered, and a query can also
  // answer 0.
  if (documentCount_ <= 0) return;
  // With 10 documents a step is 0.46 / 10 * 5 = 0.23, so two events take the estimate from 0.04 to
  // 0.50. The double constant keeps the division from being an integer one.
  step(0.46 / documentCount_ * 5);
}

void ZuLokariUpdateManager::onDocumentLoadingFinishedForOrganisationWithCode(const std::string&) {
  // Set before the deliveries, so a handler that asks documentsLoaded() while being told already
  // gets true.
  documentsLoaded_ = true;
  fireProgressUpdate(1.0F);
  fireFinishedLoading();
}

std::vector<std::string> ZuLokariUpdateManager::getEnteredGeofenceCodes() const {
  std::vector<std::string> codes;
  for (const auto& region : enteredBeaconRegions_) {
    codes.push_back(region->proximityUUID() + "." + std::to_string(region->minor()) + "." +
                    std::to_string(region->major()));
  }
  return codes;
}

// The library makes a new region object for every report, so a region is
// known by its beacon code.
void ZuLokariUpdateManager::onBeaconRegionEnteredBeacons(const std::shared_ptr<MapBeaconRegion>& region,
                                                         const BeaconRegions&) {
  ZuSystemLog::write(">>> BEACON REGION ENTERED");
  if (!region) return;
  auto known = std::find_if(enteredBeaconRegions_.begin(), enteredBeaconRegions_.end(),
                            [&](const auto& entered) { return entered->identifier() == region->identifier(); });
  // A repeated entry keeps the first object and its place in the list.
  if (known == enteredBeaconRegions_.end()) enteredBeaconRegions_.push_back(region);
}

void ZuLokariUpdateManager::onBeaconRegionExited(const std::shared_ptr<MapBeaconRegion>& region) {
  ZuSystemLog::write(">>> BEACON REGION EXITED");
  if (!region) return;
  // An exit for a region that was never entered removes nothing, and the others keep their order.
  std::erase_if(enteredBeaconRegions_,
                [&](const auto& entered) { return entered->identifier() == region->identifier(); });
}

void ZuLokariUpdateManager::onBeaconsDiscoveredBeacons(const std::shared_ptr<MapBeaconRegion>&, const Beacons&) {
  ZuSystemLog::write(">>> BEACONS DISCOVERED");
}
