/*
 * Shows the store's outbox and keeps its own copy of the list in step with it. loadEntries reads
 * the whole list into allOutboxDocuments_, and the entry numbers given to the other methods are
 * positions in that vector. The answer store identifier ties a row to its answers and to the
 * store's notifications, through which changeOneEntry patches a single position. Sending is left
 * to the store: this screen only asks it to check its queue.
 */
#include "documents/lists/ZuOutbox.h"

#include <algorithm>

#include "app/ZuInternetConnection.h"
#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "documents/lists/ZuInboxTableViewCell.h"
#include "documents/viewer/ZuOrganisationDocument.h"
#include "platform/uikit/UINavigationController.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"

ZuOutbox::ZuOutbox(std::shared_ptr<ZuDocumentManager> documentManager)
    : ZuDocumentListViewController({"NoItemsOutbox", 80, true, {"refreshMenu", "RefreshInboxOutboxDrafts"}}),
      documentManager_(std::move(documentManager)) {}

void ZuOutbox::viewDidLoad() {
  // A manager given to the constructor is kept; the lokari's is taken only when there was none.
  // This comes before the base call so that a list read from there on has a store.
  if (auto lokari = documentManager_ ? nullptr : ZuStatic::lokari()) documentManager_ = lokari->getDocumentManager();
  // The next entry goes now, not at the store's next check.
  if (documentManager_) documentManager_->checkOutboxQueue();
  ZuDocumentListViewController::viewDidLoad();
}

void ZuOutbox::sendOutbox() {
  auto lokari = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr;
  auto connection = lokari ? lokari->getInternetConnectionManager() : nullptr;
  // A connection value of 1 is treated as offline. When there is no connection manager to ask, the
  // queue is checked anyway.
  if (connection && connection->connection() == 1) {
    ZuSupportFunctions::showAlertWithTitleAndText("", ZuVapraSettings::localizedString("NoConnectionFound"));
  } else if (documentManager_) {
    documentManager_->checkOutboxQueue();
  }
  // Ends the pull on both paths, without waiting for anything to be sent.
  endRefreshing();
}

std::size_t ZuOutbox::loadEntries() {
  allOutboxDocuments_ = documentManager_ ? documentManager_->getOutboxDocuments() : ZuDocumentManager::Documents{};
  // The other methods use entries without a null check, and the count returned must match the
  // positions left.
  std::erase(allOutboxDocuments_, nullptr);
  return allOutboxDocuments_.size();
}

std::string ZuOutbox::entryName(std::size_t entry) const { return allOutboxDocuments_.at(entry)->documentName(); }

std::string ZuOutbox::entryKey(std::size_t entry) const {
  return allOutboxDocuments_.at(entry)->answerStoreIdentifier();
}

std::optional<ZuDocumentListViewController::EntryChange> ZuOutbox::changeOneEntry(const NSNotification& notification) {
  // Gives null both for a missing key and for a value that is not a string; the pointer is into
  // the notification and lasts only as long as it does.
  const auto named = [&](const char* key) -> const std::string* {
    const auto found = notification.userInfo.find(key);
    return found != notification.userInfo.end() ? found->second.getIf<std::string>() : nullptr;
  };
  const std::string* identifier = named(ZuDocumentManager::kOutboxEntryKey);
  const std::string* change = named(ZuDocumentManager::kOutboxChangeKey);
  if (identifier == nullptr || change == nullptr || !documentManager_) return std::nullopt;
  const auto found = std::find_if(allOutboxDocuments_.begin(), allOutboxDocuments_.end(),
                                  [&](const auto& entry) { return entry->answerStoreIdentifier() == *identifier; });
  if (*change == ZuDocumentManager::kOutboxEntryRemoved) {
    // The entry is already gone from the list, so no row has to change.
    if (found == allOutboxDocuments_.end()) return EntryChange::kNone;
    // Later entries move up: after removing position 1 of three, the former position 2 is position
    // 1.
    allOutboxDocuments_.erase(found);
    return EntryChange::kRemoved;
  }
  // An entry added since the list was read takes its place in a reload.
  if (*change != ZuDocumentManager::kOutboxEntryChanged || found == allOutboxDocuments_.end()) return std::nullopt;
  auto changed = documentManager_->getOutboxDocumentWithFileName(*identifier);
  // The old entry is replaced only once a new one is in hand, so no null gets into the list.
  if (!changed) return std::nullopt;
  *found = std::move(changed);
  return EntryChange::kChanged;
}

std::shared_ptr<UITableViewCell> ZuOutbox::cellForEntry(UITableView& tableView, std::size_t entry) {
  return ZuInboxTableViewCell::rowInTableViewWithItemDocument(tableView, allOutboxDocuments_.at(entry));
}

void ZuOutbox::openEntry(std::size_t entry) {
  const auto& document = allOutboxDocuments_.at(entry);
  auto navigation = navigationController();
  // Leaving before the direction is set keeps an entry that is not opened unchanged.
  if (!navigation) return;
  // A failed entry keeps its direction, so that it can be put right.
  if (!document->sendException()) document->setDocumentTypeDirection(kShowOnlyDirection);
  auto screen = std::make_shared<ZuOrganisationDocument>(document);
  // Set before the push, so the screen knows its answers by the time it appears.
  screen->answerStoreIdentifier = document->answerStoreIdentifier();
  navigation->pushViewControllerAnimated(screen, true);
}

void ZuOutbox::deleteEntry(std::size_t entry) {
  // Its answers go with it: nothing could reach them again.
  if (documentManager_) {
    // The vector is not touched here; it follows at the next loadEntries or with the store's
    // notice of the removal.
    documentManager_->removeFromOutboxWithAnswersFileName(allOutboxDocuments_.at(entry)->answerStoreIdentifier());
  }
}
