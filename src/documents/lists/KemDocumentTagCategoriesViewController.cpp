/*
 * Shows one row for each tag category of a document type and keeps those rows in step with the
 * folder store. Categories come first from the store's cache in viewDidLoad, then from a query in
 * loadData, which runs on each appearance and on a pull of the list. The selection itself is not
 * held here: each cell asks the store for its selected tags while it is being built, so reloading
 * the table is enough to show a changed selection. Choosing a row pushes a screen with that
 * category's tags.
 */
#include "documents/lists/KemDocumentTagCategoriesViewController.h"

#include "content/ZuDocumentTagCategory.h"
#include "content/ZuFolderDocumentManager.h"
#include "documents/lists/KemDocumentTagCategoryTableViewCell.h"
#include "documents/lists/KemDocumentTagsViewController.h"
#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIRefreshControl.h"
#include "ui/ZuFailureNotice.h"
#include "ui/ZuSupportFunctions.h"

namespace {

constexpr CGFloat kTagCategoryRowHeight = 70;

}  // namespace

// The base class runs first because it fetches the folder store and creates the table used below.
void KemDocumentTagCategoriesViewController::viewDidLoad() {
  KemDocumentTagFilterViewController::viewDidLoad();
  if (folderDocumentManager()) {
    documentTagCategories_ =
        folderDocumentManager()
            ->getDocumentTagCategoriesWithFilterDocumentTypeCodeFilterDocumentTypeId(filterDocumentTypeCode_,
                                                                                   filterDocumentTypeId_)
            .value_or(DocumentTagCategories{});
  }
  // An empty cache does not count as loaded, so the empty text waits until a query has come back.
  hasLoaded_ = !documentTagCategories_.empty();
  tableView()->registerClassForCellReuseIdentifier(
      [] { return std::make_shared<KemDocumentTagCategoryTableViewCell>(); },
      KemDocumentTagCategoryTableViewCell::kReuseIdentifier);
  tableViewRefreshControl_ = std::make_shared<UIRefreshControl>();
  // shared_from_this needs the screen to be owned by a shared_ptr, so it has to be created with
  // make_shared or the like.
  tableViewRefreshControl_->addTargetActionForControlEvents(
      std::static_pointer_cast<KemDocumentTagCategoriesViewController>(shared_from_this()),
      &KemDocumentTagCategoriesViewController::loadData, UIControlEventValueChanged);
  tableView()->setRefreshControl(tableViewRefreshControl_);
}

void KemDocumentTagCategoriesViewController::viewWillAppear(bool animated) {
  KemDocumentTagFilterViewController::viewWillAppear(animated);
  // Also on coming back from a category, so that its row shows the new names.
  loadData();
}

void KemDocumentTagCategoriesViewController::loadData() {
  if (!folderDocumentManager()) return;
  // The answer may arrive after the person has left the screen. A weak reference keeps the query
  // from prolonging the screen's life, and the callback then does nothing.
  std::weak_ptr<KemDocumentTagCategoriesViewController> weak =
      std::static_pointer_cast<KemDocumentTagCategoriesViewController>(shared_from_this());
  folderDocumentManager()->queryDocumentTagCategoriesWithFilterDocumentTypeCodeFilterDocumentTypeIdOnQueryDocumentTagCategories(
      filterDocumentTypeCode_, filterDocumentTypeId_, [weak](const DocumentTagCategories& categories, const auto& error) {
        auto self = weak.lock();
        if (!self) return;
        // Set before the reload, because the footer reads it through showsEmptyView() while the
        // table rebuilds.
        self->hasLoaded_ = true;
        if (!error) self->documentTagCategories_ = categories;
        self->tableView()->reloadData();
        // Runs for an error too, so the spinner stops before the alert is raised.
        self->endRefreshing();
        if (error) {
          ZuFailureNotice::showAlert("FiltersLoadingFailed",
                                     "The filters could not be loaded. Pull the list down to try again.", *error,
                                     "[KemDocumentTagCategoriesViewController] Categories");
        }
      });
}

void KemDocumentTagCategoriesViewController::endRefreshing() {
  tableViewRefreshControl_->setAttributedTitle(NSAttributedString(ZuSupportFunctions::getLastUpdateTimeString()));
  tableViewRefreshControl_->endRefreshing();
}

void KemDocumentTagCategoriesViewController::onDidSelectClearFiltersButton() {
  if (!folderDocumentManager()) return;
  // The callback needs just the table: the categories stay the same, and the reload makes each
  // cell read its now reduced selection from the store.
  std::weak_ptr<UITableView> table = tableView();
  folderDocumentManager()->deselectAllDocumentTagsWithFilterDocumentTypeCodeFilterDocumentTypeIdOnDeselectedDocumentTags(
      filterDocumentTypeCode_, filterDocumentTypeId_, [table] {
        if (auto strong = table.lock()) strong->reloadData();
      });
}

// There is nothing to save here, since the selection already lives in the folder store. One step
// back leads to the screen that pushed this one.
void KemDocumentTagCategoriesViewController::onDidSelectSubmitFiltersButton() {
  if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

std::int64_t KemDocumentTagCategoriesViewController::tableViewNumberOfRowsInSection(UITableView& /*tableView*/,
                                                                                    std::int64_t /*section*/) {
  return static_cast<std::int64_t>(documentTagCategories_.size());
}

std::shared_ptr<UITableViewCell> KemDocumentTagCategoriesViewController::tableViewCellForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
  // The cast relies on viewDidLoad having registered a factory for this cell class under the same
  // identifier.
  auto cell = std::static_pointer_cast<KemDocumentTagCategoryTableViewCell>(tableView.dequeueReusableCellWithIdentifierForIndexPath(
      KemDocumentTagCategoryTableViewCell::kReuseIdentifier, indexPath));
  cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
  const auto& category = documentTagCategories_.at(static_cast<std::size_t>(indexPath.row));
  // A null category, or no folder store, gives a cell without selected tags.
  cell->setDocumentTagCategorySelectedDocumentTags(
      category, folderDocumentManager() && category
                    ? folderDocumentManager()->getSelectedDocumentTagsWithDocumentTagCategory(*category)
                    : KemDocumentTagCategoryTableViewCell::DocumentTags{});
  return cell;
}

std::optional<CGFloat> KemDocumentTagCategoriesViewController::tableViewHeightForRowAtIndexPath(
    UITableView& /*tableView*/, const NSIndexPath& /*indexPath*/) {
  return kTagCategoryRowHeight;
}

// The row number is the index into documentTagCategories_, as in the cell method, so the two must
// keep the same order. The new screen gets the category's tags as last loaded; a null category
// opens it with no tags set.
void KemDocumentTagCategoriesViewController::tableViewDidSelectRowAtIndexPath(UITableView& /*tableView*/,
                                                                              const NSIndexPath& indexPath) {
  const auto& category = documentTagCategories_.at(static_cast<std::size_t>(indexPath.row));
  auto tags = std::make_shared<KemDocumentTagsViewController>();
  if (category) tags->setDocumentTags(category->documentTags);
  if (auto navigation = navigationController()) navigation->pushViewControllerAnimated(tags, true);
}
