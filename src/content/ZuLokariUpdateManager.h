#pragma once
// ZuLokariUpdateManager: the registry of handlers that follow the loading of
// the organisation's content (initialised, folder files loaded, failed,
// finished, progress), and the progress estimate the document store's
// events drive.
//
//   registry->registerUpdateHandler(startScreen);
//   registry->onQueryDocumentsReadyDocumentCount(10);   // progress 0.02 more
//   registry->onLoadDocumentReady();                    // 0.46 / 10 * 5 more
//
// Deliveries call the handlers in registration order. A failure raised by a
// handler ends that delivery: it is logged and the handlers after it miss
// that event only. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/ZuHandlerList.h"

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

class ZuLokariUpdateManager {
 public:
  // `internetConnection` is the process's connectivity monitor, which
  // refresh consults.
  explicit ZuLokariUpdateManager(std::shared_ptr<ZuInternetConnection> internetConnection);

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

  // The document store's events and their steps of the estimate.
  void onQueryDocumentTypesReady();
  void onQueryDocumentsReadyDocumentCount(std::int32_t documentCount);
  // A step of 0.46 / count * 5; none while no positive count is known.
  void onLoadDocumentReady();
  // Delivers exactly 1.0, then the end of loading; the estimate stays.
  void onDocumentLoadingFinishedForOrganisationWithCode(const std::string& organisationCode);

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
};
