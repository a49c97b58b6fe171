/*
 * Feeds the base list with the stored history records. loadEntries fills allHistoricDocuments_
 * from the document manager, and the name, key, cell, open and delete overrides look records up
 * there by the same entry index, so that order has to stay fixed between loads. The index goes
 * through at(), which throws when it is out of range.
 */
#include "documents/lists/ZuDocumentHistoricTableViewController.h"

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuHistoricDocument.h"
#include "documents/lists/ZuDocumentHistoricTableViewCell.h"
#include "documents/viewer/ZuOrganisationDocument.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableView.h"
#include "settings/ZuVapraSettings.h"

ZuDocumentHistoricTableViewController::ZuDocumentHistoricTableViewController()
    : ZuDocumentListViewController({"NoItemsHistory", 80, true, {"RefreshInboxOutboxDrafts"}}) {}

void ZuDocumentHistoricTableViewController::viewDidLoad() {
  // Fetched before the base class runs, so a load started there already finds the store. Without a
  // lokari the pointer stays null and loadEntries gives an empty list.
  if (auto lokari = ZuStatic::lokari()) documentManager_ = lokari->getDocumentManager();
  ZuDocumentListViewController::viewDidLoad();
}

std::size_t ZuDocumentHistoricTableViewController::loadEntries() {
  allHistoricDocuments_.clear();
  if (documentManager_) {
    for (auto& record : documentManager_->getHistoricDocuments()) {
      // Null records are dropped here, which is why the other overrides dereference an entry
      // without a check.
      if (record) allHistoricDocuments_.push_back(std::move(record));
    }
  }
  return allHistoricDocuments_.size();
}

std::string ZuDocumentHistoricTableViewController::entryName(std::size_t entry) const {
  const auto& document = allHistoricDocuments_.at(entry)->document();
  return document ? document->documentName() : "";
}

std::string ZuDocumentHistoricTableViewController::entryKey(std::size_t entry) const {
  return allHistoricDocuments_.at(entry)->historicDocumentId();
}

std::shared_ptr<UITableViewCell> ZuDocumentHistoricTableViewController::cellForEntry(UITableView& tableView,
                                                                                    std::size_t entry) {
  auto cell = std::dynamic_pointer_cast<ZuDocumentHistoricTableViewCell>(
      tableView.dequeueReusableCellWithIdentifier(ZuDocumentHistoricTableViewCell::kReuseIdentifier));
  // The cast gives null both for an empty queue and for a cell of another type; a new cell covers
  // both.
  if (!cell) cell = std::make_shared<ZuDocumentHistoricTableViewCell>();
  cell->setHistoricDocument(allHistoricDocuments_.at(entry));
  return cell;
}

void ZuDocumentHistoricTableViewController::openEntry(std::size_t entry) {
  const auto& record = allHistoricDocuments_.at(entry);
  auto navigation = navigationController();
  if (!record->document() || !navigation) return;
  // The id goes into the record's document before the screen is built from it, so the screen's
  // constructor can already read it.
  record->document()->setHistoricDocumentId(record->historicDocumentId());
  auto screen = std::make_shared<ZuOrganisationDocument>(record->document());
  screen->answerStoreIdentifier = record->answerStoreIdentifier();
  screen->folderDocumentObjectId = record->folderDocumentObjectId();
  navigation->pushViewControllerAnimated(screen, true);
}

// Removes the record from the store but not from allHistoricDocuments_, so the indexes stay as
// they are until loadEntries runs again.
void ZuDocumentHistoricTableViewController::deleteEntry(std::size_t entry) {
  if (documentManager_) {
    documentManager_->removeHistoricDocumentWithHistoricDocumentId(allHistoricDocuments_.at(entry)->historicDocumentId());
  }
}

std::string ZuDocumentHistoricTableViewController::screenTitle() const {
  return ZuVapraSettings::localizedString("SideMenuRowHistory");
}
