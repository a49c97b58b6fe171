/*
 * Lists one category's tags as rows with switches, while the folder store holds which are
 * selected. Rows read their state from the store when filled and write changes back through a
 * callback, so reloading the table is what brings the screen in line after a clear or a row tap.
 * Submitting stores nothing, since the changes are already there, and just navigates back.
 */
#include "documents/lists/KemDocumentTagsViewController.h"

#include "content/ZuDocumentTag.h"
#include "content/ZuFolderDocumentManager.h"
#include "documents/lists/KemDocumentTagFilteredList.h"
#include "documents/lists/KemDocumentTagTableViewCell.h"
#include "platform/uikit/UINavigationController.h"

namespace {

constexpr CGFloat kTagRowHeight = 70;

}  // namespace

void KemDocumentTagsViewController::viewDidLoad() {
  KemDocumentTagFilterViewController::viewDidLoad();
  tableView()->registerClassForCellReuseIdentifier([] { return std::make_shared<KemDocumentTagTableViewCell>(); },
                                                   KemDocumentTagTableViewCell::kReuseIdentifier);
}

void KemDocumentTagsViewController::onDidSelectClearFiltersButton() {
  if (!folderDocumentManager()) return;
  // Held weakly so that the completion does not keep the table alive; if the table is gone by
  // then, the reload is skipped.
  std::weak_ptr<UITableView> table = tableView();
  folderDocumentManager()->deselectAllDocumentTagsWithDocumentTagsOnDeselectedDocumentTags(documentTags_, [table] {
    if (auto strong = table.lock()) strong->reloadData();
  });
}

void KemDocumentTagsViewController::onDidSelectSubmitFiltersButton() {
  auto navigation = navigationController();
  if (!navigation) return;
  const auto& stack = navigation->viewControllers();
  // Walks from the top of the stack down, so the nearest match wins.
  for (auto screen = stack.rbegin(); screen != stack.rend(); ++screen) {
    if (std::dynamic_pointer_cast<KemDocumentTagFilteredList>(*screen)) {
      navigation->popToViewControllerAnimated(*screen, true);
      // Leaves at once, since popping can change the stack being walked.
      return;
    }
  }
}

std::int64_t KemDocumentTagsViewController::tableViewNumberOfRowsInSection(UITableView& /*tableView*/,
                                                                           std::int64_t /*section*/) {
  return static_cast<std::int64_t>(documentTags_.size());
}

std::shared_ptr<UITableViewCell> KemDocumentTagsViewController::tableViewCellForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
  auto cell = std::static_pointer_cast<KemDocumentTagTableViewCell>(
      tableView.dequeueReusableCellWithIdentifierForIndexPath(KemDocumentTagTableViewCell::kReuseIdentifier, indexPath));
  cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
  std::weak_ptr<ZuFolderDocumentManager> store = folderDocumentManager();
  // Set again on each fill, replacing the block a reused row still carries. The store is captured
  // weakly, so a row does not prolong its life.
  cell->setOnSelectionChanged([store](const std::shared_ptr<ZuDocumentTag>& tag, bool selected) {
    if (auto strong = store.lock()) strong->setSelectedDocumentTagSelected(tag, selected);
  });
  const auto& tag = documentTags_.at(static_cast<std::size_t>(indexPath.row));
  // A null tag or a missing store shows the switch off.
  cell->setDocumentTagIsSelected(tag, tag && folderDocumentManager() && folderDocumentManager()->isSelectedDocumentTag(*tag));
  return cell;
}

std::optional<CGFloat> KemDocumentTagsViewController::tableViewHeightForRowAtIndexPath(
    UITableView& /*tableView*/, const NSIndexPath& /*indexPath*/) {
  return kTagRowHeight;
}

void KemDocumentTagsViewController::tableViewDidSelectRowAtIndexPath(UITableView& tableView,
                                                                     const NSIndexPath& indexPath) {
  // A freshly filled row flips the stored selection; the table then shows it.
  auto cell =
      std::static_pointer_cast<KemDocumentTagTableViewCell>(tableViewCellForRowAtIndexPath(tableView, indexPath));
  // The row was just filled from the store, so flipping it reports the opposite of the stored
  // value: stored off becomes on, and the row's block writes that. The filled row need not be the
  // one on screen, hence the reload afterwards.
  cell->didSelectCell();
  tableView.reloadData();
}
