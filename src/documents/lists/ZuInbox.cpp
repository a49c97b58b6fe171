/*
 * Shows the inbox documents sorted by publish time, and offers a button to start a new form when
 * the organisation has some. An entry number is an index into allInboxDocuments_, while a table
 * row is a position in shownEntries(), so code that needs the cell must translate between them.
 * Opening an entry marks it as read and may wait until its cell has loaded the record. Work that
 * finishes later holds the screen weakly and does nothing to it once it is gone.
 */
#include "documents/lists/ZuInbox.h"

#include <algorithm>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "content/ZuFolderDocument.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/loading/ZuLokariManager.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "documents/lists/ZuInboxTableViewCell.h"
#include "documents/viewer/ZuDocumentViewController.h"
#include "documents/viewer/ZuOrganisationDocument.h"
#include "library/MapLibraryManager.h"
#include "organisations/model/ZuOrganisation.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableView.h"
#include "settings/ZuVapraSettings.h"

ZuInbox::ZuInbox()
    : ZuDocumentListViewController({"NoItemsInbox", 94, true, {"refreshMenu", "RefreshInboxOutboxDrafts"}}) {}

void ZuInbox::viewDidLoad() {
  auto lokari = ZuStatic::lokari();
  if (lokari) documentManager_ = lokari->getDocumentManager();
  auto organisation = ZuVariables::getSelectedOrganisation();
  // The manager was taken from lokari just above, so this test also guards the lokari calls below.
  // Without a manager or a selected organisation there are no forms to offer.
  if (documentManager_ && organisation) {
    const auto languages = lokari->getLokariManager() ? lokari->getLokariManager()->getActiveLanguagesAsNumbers()
                                                      : std::vector<std::int32_t>{};
    createForms_ = documentManager_->getDocumentsWithTypeCodeDocumentLanguagesFolderId(
        "InboxForm", languages, organisation->organisationRootFolderId);
    std::erase(createForms_, nullptr);
  }
  // Runs after the forms are looked up, because the add button appears only when createForms_ has
  // entries.
  setNavigationBarButtons();
  ZuDocumentListViewController::viewDidLoad();
  obtainEventData();
}

void ZuInbox::setNavigationBarButtons() {
  std::vector<std::shared_ptr<UIBarButtonItem>> buttons;
  if (!createForms_.empty()) {
    auto add = std::make_shared<UIBarButtonItem>(std::shared_ptr<UIImage>(), UIBarButtonItemStyle::Plain);
    add->setImageNamed("ic_add");
    add->setTargetAction(std::static_pointer_cast<ZuInbox>(shared_from_this()), &ZuInbox::showCreateForms);
    buttons.push_back(add);
  }
  // With no forms this sets an empty list, which leaves the right side without buttons.
  navigationItem()->setRightBarButtonItems(std::move(buttons));
}

void ZuInbox::showCreateForms() {
  // The chooser lists folder documents: each form by its name and id.
  ZuFolderDocumentManager::FolderDocuments choices;
  for (const auto& form : createForms_) {
    ZuFolderDocument::Fields fields;
    fields.documentName = form->documentName();
    fields.folderDocumentId = form->folderDocumentId();
    choices.push_back(std::make_shared<ZuFolderDocument>(std::move(fields)));
  }
  std::weak_ptr<ZuInbox> weak = std::static_pointer_cast<ZuInbox>(shared_from_this());
  ZuFolderDocumentManager::showFolderDocumentSelectionViewWithTitleFolderDocumentsOnSelectedDocument(
      ZuVapraSettings::localizedString("Forms"), choices, [weak](const std::shared_ptr<ZuFolderDocument>& chosen) {
        auto self = weak.lock();
        if (!self || !chosen) return;
        // The chooser hands back a folder document made only for display, so the id leads back to
        // the real form. The first form with that id is opened, and nothing happens if none
        // matches.
        for (const auto& form : self->createForms_) {
          if (form->folderDocumentId() == chosen->folderDocumentId()) return self->openCreateFormWithFolderDocument(form);
        }
      });
}

void ZuInbox::openCreateFormWithFolderDocument(const std::shared_ptr<ZuDocument>& document) {
  auto navigation = navigationController();
  if (!navigation || !document) return;
  navigation->pushViewControllerAnimated(
      std::make_shared<ZuDocumentViewController>(document->folderDocumentId(), document->documentName(), true, true,
                                                 ZuStatic::getDocumentViewerStyle(), documentManager_),
      true);
}

void ZuInbox::obtainEventData() {
  auto lokari = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr;
  auto library = lokari ? lokari->getMapLibraryManager() : nullptr;
  if (!library) {
    // With nothing to process no callback will come, so the refresh is ended here or its indicator
    // would keep running.
    endRefreshing();
    return;
  }
  std::weak_ptr<ZuInbox> weak = std::static_pointer_cast<ZuInbox>(shared_from_this());
  // The events post "RefreshInboxOutboxDrafts", which reloads the list.
  library->processEventDataWithOnFinishedProcessingEventData([weak](const auto&) {
    if (auto self = weak.lock()) self->endRefreshing();
  });
}

std::size_t ZuInbox::loadEntries() {
  allInboxDocuments_ = documentManager_ ? documentManager_->getInboxDocuments() : ZuDocumentManager::Documents{};
  // Nulls are dropped before counting, so every entry number below the returned size leads to a
  // document.
  std::erase(allInboxDocuments_, nullptr);
  return allInboxDocuments_.size();
}

std::string ZuInbox::entryName(std::size_t entry) const { return allInboxDocuments_.at(entry)->documentName(); }

std::string ZuInbox::entryKey(std::size_t entry) const {
  const auto& document = allInboxDocuments_.at(entry);
  // Built from the document id and the record id together, where the drafts screen uses the
  // document id alone; deleteEntry names an item by the same pair.
  return ZuDocumentManager::getFileIdWithFolderDocumentIdFolderDocumentObjectId(document->folderDocumentId(),
                                                                               document->folderDocumentObjectId());
}

// Only the setting "0" puts the oldest first; any other value, or none, puts the newest first. A
// missing time compares as earlier than every real one. With times 10, none and 20 for entries 0,
// 1 and 2, newest first gives 2, 0, 1 and oldest first gives 1, 0, 2. Entries with equal times
// keep the order they came in.
void ZuInbox::orderEntries(std::vector<std::size_t>& entries) const {
  const bool oldestFirst = ZuVapraSettings::bundleString("InboxSortDirection") == std::optional<std::string>("0");
  std::stable_sort(entries.begin(), entries.end(), [&](std::size_t left, std::size_t right) {
    const auto l = allInboxDocuments_[left]->documentVersionPublishTime();
    const auto r = allInboxDocuments_[right]->documentVersionPublishTime();
    // The operands are swapped rather than the result negated, since equal times must compare
    // false both ways for the sort to be valid.
    return oldestFirst ? l < r : r < l;
  });
}

std::vector<std::shared_ptr<ZuDocument>> ZuInbox::sortedInboxDocuments() const {
  std::vector<std::shared_ptr<ZuDocument>> sorted;
  // Follows the order of shownEntries(), so an entry that isn't shown is left out.
  for (std::size_t entry : shownEntries()) sorted.push_back(allInboxDocuments_.at(entry));
  return sorted;
}

std::shared_ptr<UITableViewCell> ZuInbox::cellForEntry(UITableView& tableView, std::size_t entry) {
  return ZuInboxTableViewCell::rowInTableViewWithItemDocument(tableView, allInboxDocuments_.at(entry));
}

void ZuInbox::openEntry(std::size_t entry) {
  const auto& stored = allInboxDocuments_.at(entry);
  // The row knows the current document and whether its record has come.
  std::shared_ptr<ZuInboxTableViewCell> row;
  const auto& shown = shownEntries();
  // The place of the entry among the shown ones is its row: with shown entries 4, 1, 3, entry 3 is
  // row 2. A row that is off screen has no cell, so row stays null and the stored document is
  // used.
  if (auto at = std::find(shown.begin(), shown.end(), entry); at != shown.end()) {
    row = std::dynamic_pointer_cast<ZuInboxTableViewCell>(
        tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRowInSection(at - shown.begin(), 0)));
  }
  auto document = row && row->itemLoadedDocument() ? row->itemLoadedDocument() : stored;
  // The cell's document may be another object than the stored one, so it is given this entry's
  // record id, which the wait below tests and the opened screen receives with the document.
  document->setFolderDocumentObjectId(stored->folderDocumentObjectId());
  if (!document->documentUserOpened() && documentManager_) {
    documentManager_->didReadInboxDocument(document);
    NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo("refreshMenu", nullptr);
  }
  // Waits only when there is a record to load and a cell that is still loading it. Without a cell
  // nothing would report the end of loading, so the document opens at once.
  if (!document->folderDocumentObjectId().empty() && row && !row->finishedLoadingFolderDocumentObject()) {
    row->showLoadingIndicator();
    std::weak_ptr<ZuInbox> weak = std::static_pointer_cast<ZuInbox>(shared_from_this());
    // The callback keeps the document alive but not the screen; the indicator is hidden even if
    // the screen has gone.
    row->setOnFinishedLoadingFolderDocumentObject([weak, document](ZuInboxTableViewCell& loaded) {
      loaded.hideLoadingIndicator();
      if (auto self = weak.lock()) self->pushDocument(document);
    });
    return;
  }
  pushDocument(document);
}

void ZuInbox::pushDocument(const std::shared_ptr<ZuDocument>& document) {
  if (auto navigation = navigationController()) {
    // Passes the document itself rather than its id, so the record id set in openEntry goes with
    // it.
    navigation->pushViewControllerAnimated(std::make_shared<ZuOrganisationDocument>(document), true);
  }
}

void ZuInbox::deleteEntry(std::size_t entry) {
  if (!documentManager_) return;
  const auto& document = allInboxDocuments_.at(entry);
  const std::string& recordId = document->folderDocumentObjectId();
  // An empty record id is passed as no value, so the manager can tell an item without a record
  // from one that has an id.
  documentManager_->removeFromInboxWithFolderDocumentIdFolderDocumentObjectId(
      document->folderDocumentId(), recordId.empty() ? std::nullopt : std::optional<std::string>(recordId));
}
