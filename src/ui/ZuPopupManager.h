#pragma once
// ZuPopupManager: the one queue of in-app popups (ZuPopup). It keeps them in
// arrival order, shows one at a time and chooses which comes next: the
// oldest queued popup that is due (an alert popup only after its date).
//
//   auto queue = std::make_shared<ZuPopupManager>();   // the composition root's
//   queue->addPopupItem(popup);      // shows at once when none is showing
//   queue->addPopupItem(same id);    // refused: a popup with that id is queued
//
// The popup showing stays queued until the next choice drops it. Narrowcast
// popups have no id and are never refused. Every operation on the queue
// takes its lock, a re-entrant one, since showing a popup may come back to
// the queue. Popups are shown and hidden on the main thread.

#include <memory>
#include <mutex>
#include <vector>

#include "ui/ZuPopup.h"

class ZuPopupManager : public std::enable_shared_from_this<ZuPopupManager> {
 public:
  // Queues the popup unless one with the same id is queued, then shows the
  // next one if none is showing.
  void addPopupItem(const std::shared_ptr<ZuPopup>& popup);
  // Chooses the next popup when none is showing.
  void checkShowingPopup();
  // Shows the oldest due popup other than the current one, drops the
  // current one from the queue, and makes the shown one current.
  void checkForPopups();
  // Takes every queued popup off the screen, then clearStore.
  void hidePopups();
  // Drops every queued popup that is neither a survey nor an alert popup,
  // and forgets the current one.
  void clearStore();
  // Drops every queued alert popup, and forgets the current one.
  void clearAlerts();

  // The queue, oldest first.
  std::vector<std::shared_ptr<ZuPopup>> queuedPopups() const;
  // The popup shown last, or empty.
  std::shared_ptr<ZuPopup> currentPopup() const { return currentPopup_; }

 private:
  void dropPopupsWhere(bool (*drop)(const ZuPopup&));

  mutable std::recursive_mutex lock_;  // guards the store
  std::vector<std::shared_ptr<ZuPopup>> popupStore_;
  std::vector<std::shared_ptr<ZuPopup>> popupStoreDelete_;  // empty between operations
  std::shared_ptr<ZuPopup> currentPopup_;
};
