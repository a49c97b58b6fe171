#include "documents/lists/ZuOutbox.h"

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

ZuOutbox::ZuOutbox()
    : ZuDocumentListViewController({"NoItemsOutbox", 80, true, {"refreshMenu", "RefreshInboxOutboxDrafts"}}) {}

void ZuOutbox::viewDidLoad() {
  if (auto lokari = ZuStatic::lokari()) documentManager_ = lokari->getDocumentManager();
  // The next entry goes now, not at the store's next check.
  if (documentManager_) documentManager_->checkOutboxQueue();
  ZuDocumentListViewController::viewDidLoad();
}

void ZuOutbox::sendOutbox() {
  auto lokari = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr;
  auto connection = lokari ? lokari->getInternetConnectionManager() : nullptr;
  if (connection && connection->connection() == 1) {
    ZuSupportFunctions::showAlertWithTitleAndText("", ZuVapraSettings::localizedString("NoConnectionFound"));
  } else if (documentManager_) {
    documentManager_->checkOutboxQueue();
  }
  endRefreshing();
}

std::size_t ZuOutbox::loadEntries() {
  allOutboxDocuments_ = documentManager_ ? documentManager_->getOutboxDocuments() : ZuDocumentManager::Documents{};
  std::erase(allOutboxDocuments_, nullptr);
  return allOutboxDocuments_.size();
}

std::string ZuOutbox::entryName(std::size_t entry) const { return allOutboxDocuments_.at(entry)->documentName(); }

std::string ZuOutbox::entryKey(std::size_t entry) const {
  return allOutboxDocuments_.at(entry)->answerStoreIdentifier();
}

std::shared_ptr<UITableViewCell> ZuOutbox::cellForEntry(UITableView& tableView, std::size_t entry) {
  return ZuInboxTableViewCell::rowInTableViewWithItemDocument(tableView, allOutboxDocuments_.at(entry));
}

void ZuOutbox::openEntry(std::size_t entry) {
  const auto& document = allOutboxDocuments_.at(entry);
  auto navigation = navigationController();
  if (!navigation) return;
  // A failed entry keeps its direction, so that it can be put right.
  if (!document->sendException()) document->setDocumentTypeDirection(kShowOnlyDirection);
  auto screen = std::make_shared<ZuOrganisationDocument>(document);
  screen->answerStoreIdentifier = document->answerStoreIdentifier();
  navigation->pushViewControllerAnimated(screen, true);
}

void ZuOutbox::deleteEntry(std::size_t entry) {
  // Its answers go with it: nothing could reach them again.
  if (documentManager_) {
    documentManager_->removeFromOutboxWithAnswersFileName(allOutboxDocuments_.at(entry)->answerStoreIdentifier());
  }
}
