/*
 * Supplies a list screen with the drafts held by the document manager. loadEntries takes a
 * snapshot of them and returns its size, and the other overrides use an entry number as an index
 * into that snapshot. Opening and deleting hand on only the folder document id.
 */
#include "documents/lists/ZuDrafts.h"

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "documents/viewer/ZuOrganisationDocument.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableView.h"
#include "runtime/NSDate.h"

ZuDrafts::ZuDrafts() : ZuDocumentListViewController({"NoItemsDrafts", 80, false, {"refreshMenu"}}) {}

void ZuDrafts::viewDidLoad() {
  // Taken before the base class call, so that a loadEntries made from there already has the
  // manager; without one the list is empty.
  if (auto lokari = ZuStatic::lokari()) documentManager_ = lokari->getDocumentManager();
  ZuDocumentListViewController::viewDidLoad();
  tableView()->setBackgroundColor(UIColor::colorWithRedGreenBlueAlpha(0.937, 0.937, 0.957, 1));
}

std::size_t ZuDrafts::loadEntries() {
  allDraftDocuments_ = documentManager_ ? documentManager_->getDraftDocuments() : ZuDocumentManager::Documents{};
  // Nulls go before the count is taken, so the methods below can use an entry without a null
  // check.
  std::erase(allDraftDocuments_, nullptr);
  return allDraftDocuments_.size();
}

std::string ZuDrafts::entryName(std::size_t entry) const { return allDraftDocuments_.at(entry)->documentName(); }

std::string ZuDrafts::entryKey(std::size_t entry) const { return allDraftDocuments_.at(entry)->folderDocumentId(); }

std::shared_ptr<UITableViewCell> ZuDrafts::cellForEntry(UITableView& tableView, std::size_t entry) {
  auto cell = tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier);
  if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Subtitle, kReuseIdentifier);
  cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
  const auto& draft = allDraftDocuments_.at(entry);
  cell->textLabel()->setText(draft->documentName());
  const auto published = draft->documentVersionPublishTime();
  // Blank text is set when there is no time, as a reused cell would otherwise keep the date of its
  // former row.
  cell->detailTextLabel()->setText(published ? NSDate::toDutchDateTime(*published) : "");
  cell->detailTextLabel()->setTextColor(UIColor::lightGrayColor());
  return cell;
}

void ZuDrafts::openEntry(std::size_t entry) {
  // The document screen finds the draft's answers itself.
  if (auto navigation = navigationController()) {
    navigation->pushViewControllerAnimated(
        std::make_shared<ZuOrganisationDocument>(allDraftDocuments_.at(entry)->folderDocumentId()), true);
  }
}

void ZuDrafts::deleteEntry(std::size_t entry) {
  // Only the manager's draft is removed here; allDraftDocuments_ keeps the entry until loadEntries
  // runs again.
  if (documentManager_) documentManager_->removeFromDraftsWithFolderDocumentId(allDraftDocuments_.at(entry)->folderDocumentId());
}
