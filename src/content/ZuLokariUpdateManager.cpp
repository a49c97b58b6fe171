/*
 * Passes loading events on to the registered handlers and keeps a running estimate of progress.
 * Each fire method gives deliver a small lambda, and deliver walks the handler list with it. The
 * document store's events go through step, which adds to the estimate before announcing it. The
 * document count has to arrive before the per-document events, because their step is divided by
 * it.
 */
#include "content/ZuLokariUpdateManager.h"

#include <cstdio>

#include "app/ZuInternetConnection.h"

ZuLokariUpdateManager::ZuLokariUpdateManager(std::shared_ptr<ZuInternetConnection> internetConnection)
    : internetConnection_(std::move(internetConnection)) {}

void ZuLokariUpdateManager::registerUpdateHandler(const std::shared_ptr<ZuLokariUpdateHandler>& handler) {
  updateHandlers_.add(handler);
}

void ZuLokariUpdateManager::unregisterUpdateHandler(const std::shared_ptr<ZuLokariUpdateHandler>& handler) {
  updateHandlers_.remove(handler);
}

template <typename Call>
void ZuLokariUpdateManager::deliver(const char* operation, Call call) {
  // Only exceptions derived from std::exception are logged here; anything else thrown by a handler
  // reaches the caller.
  try {
    for (const auto& handler : updateHandlers_.handlers()) call(*handler);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "[ZuLokariUpdateManager] %s exception: %s\n", operation, failure.what());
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
  // A connection value of 1 counts as offline. The return keeps the estimate as it was.
  if (internetConnection_->connection() == 1) {
    fireLoadingFailed();
    return;
  }
  // The document store would refresh here; the registry is built before it
  // and never gets one.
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
  // The count is 0 until the count event arrives, so this also guards the division below.
  if (documentCount_ <= 0) return;
  // With 10 documents one event adds 0.46 / 10 * 5 = 0.23, taking an estimate of 0.04 to 0.27.
  step(0.46 / documentCount_ * 5);
}

void ZuLokariUpdateManager::onDocumentLoadingFinishedForOrganisationWithCode(const std::string&) {
  // Set before the deliveries, so a handler that asks during them already sees true.
  documentsLoaded_ = true;
  fireProgressUpdate(1.0F);
  fireFinishedLoading();
}
