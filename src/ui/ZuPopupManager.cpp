/*
 * Keeps the popups in a vector and picks the next one by walking it from the front. Adding a popup
 * runs that choice when nothing is showing. The previous popup leaves the store only at the next
 * choice, so its id stays taken until then. Both clear methods share one filter.
 */
#include "ui/ZuPopupManager.h"

#include <algorithm>

#include "platform/foundation/NSRunLoop.h"

void ZuPopupManager::addPopupItem(const std::shared_ptr<ZuPopup>& popup) {
  if (!popup) return;
  {
    std::lock_guard hold(lock_);
    // A popup without an id equals no other.
    const bool duplicate = popup->popupId() && std::any_of(popupStore_.begin(), popupStore_.end(), [&](const auto& q) {
                             return q->popupId() == popup->popupId();
                           });
    if (!duplicate) {
      // A weak reference, so popup and queue do not keep each other alive; it is empty unless a
      // shared_ptr owns the manager.
      popup->setManager(weak_from_this());
      popupStore_.push_back(popup);
    }
  }
  checkShowingPopup();
}

void ZuPopupManager::checkShowingPopup() {
  if (!currentPopup_ || !currentPopup_->showing()) checkForPopups();
}

void ZuPopupManager::checkForPopups() {
  std::lock_guard hold(lock_);
  if (popupStore_.empty()) return;
  const auto now = NSRunLoop::mainRunLoop()->wallNow();
  std::shared_ptr<ZuPopup> shown;
  // Walks a copy, because showPopup may come back and change the store.
  for (const auto& popup : std::vector<std::shared_ptr<ZuPopup>>(popupStore_)) {
    if (popup == currentPopup_) continue;
    // An alert without a date is due at once; one with a date only strictly after it.
    const bool due = popup->type() != ZuPopup::kTypeAlert || !popup->alertDate() || now > *popup->alertDate();
    if (!due) continue;
    popup->showPopup();
    shown = popup;
    break;
  }
  // Dropped even when nothing else is due, which leaves no current popup.
  if (currentPopup_) std::erase(popupStore_, currentPopup_);
  currentPopup_ = shown;
}

void ZuPopupManager::hidePopups() {
  {
    std::lock_guard hold(lock_);
    for (const auto& popup : std::vector<std::shared_ptr<ZuPopup>>(popupStore_)) popup->removeFromSuperview();
  }
  clearStore();
}

void ZuPopupManager::dropPopupsWhere(bool (*drop)(const ZuPopup&)) {
  {
    std::lock_guard hold(lock_);
    for (const auto& popup : popupStore_) {
      if (drop(*popup)) popupStoreDelete_.push_back(popup);
    }
    for (const auto& popup : popupStoreDelete_) std::erase(popupStore_, popup);
    popupStoreDelete_.clear();
  }
  currentPopup_.reset();
}

void ZuPopupManager::clearStore() {
  dropPopupsWhere([](const ZuPopup& p) { return !p.survey() && p.type() != ZuPopup::kTypeAlert; });
}

void ZuPopupManager::clearAlerts() {
  dropPopupsWhere([](const ZuPopup& p) { return p.type() == ZuPopup::kTypeAlert; });
}

std::vector<std::shared_ptr<ZuPopup>> ZuPopupManager::queuedPopups() const {
  std::lock_guard hold(lock_);
  return popupStore_;
}
