/*
 * Connects a ZuDocumentQueryByRuleSearch to a full-screen table. Typing, the search key, a row tap
 * and "Done" go down to the search, and its rows, text changes and final answer come back through
 * three callbacks that the factory sets. The screen keeps no rows of its own: the table's
 * questions read the search's current results. The final answer goes to the owner's callback first
 * and then dismisses the screen.
 */
#include "documents/components/ZuDocumentQueryByRuleSearchController.h"

#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UILabel.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"

std::shared_ptr<ZuDocumentQueryByRuleSearchController> ZuDocumentQueryByRuleSearchController::
    searchControllerWithBarTintColorDocumentObjectManagerFolderDocumentObjectPropertyValuesRuleCodeRuleModeSearchModeIsCachableOnSearchItemSelected(
        std::shared_ptr<UIColor> barTintColor, std::shared_ptr<ZuSearchItemSource> source,
        ZuSearchItemSource::PropertyValues folderDocumentObjectPropertyValues, std::string ruleCode,
        std::int32_t ruleMode, std::int32_t searchMode, bool isCachable, OnSearchItemSelected onSearchItemSelected) {
  auto search = std::make_shared<ZuDocumentQueryByRuleSearch>(
      std::move(source), std::move(folderDocumentObjectPropertyValues), std::move(ruleCode), ruleMode, searchMode,
      isCachable);
  auto controller = std::make_shared<ZuDocumentQueryByRuleSearchController>(std::move(barTintColor), search,
                                                                          std::move(onSearchItemSelected));
  // The controller owns the search and the search owns these callbacks, so a strong capture would
  // make a cycle that frees neither. Each call locks the weak pointer; an answer that comes after
  // the screen is gone finds null and does nothing.
  std::weak_ptr<UIViewController> weak = controller;
  const auto screen = [weak] { return std::static_pointer_cast<ZuDocumentQueryByRuleSearchController>(weak.lock()); };
  search->onRowsChanged = [screen] {
    if (auto self = screen()) self->reloadTableViewData();
  };
  search->onSearchTextChanged = [screen](const std::string& text) {
    // The search bar is made in viewDidLoad, so a text change before that has nothing to write to.
    if (auto self = screen(); self && self->searchBar()) self->searchBar()->setText(text);
  };
  search->onSearchItemSelected = [screen](const std::optional<std::string>& id,
                                          const std::optional<std::string>& name) {
    auto self = screen();
    if (!self) return;
    // The local strong pointer keeps the screen alive through the dismissal, even if the owner
    // drops its own reference inside the callback.
    if (self->onSearchItemSelected_) self->onSearchItemSelected_(id, name);
    self->dismissViewControllerAnimatedCompletion(true, nullptr);
  };
  // Comes after the callbacks are set, so that an answer that arrives at once still reaches the
  // screen.
  if (searchMode == ZuDocumentQueryByRuleSearch::kDirectSearchMode) search->queryByRule();
  return controller;
}

std::shared_ptr<ZuDocumentQueryByRuleSearchController>
ZuDocumentQueryByRuleSearchController::searchControllerWithBarTintColorDocumentObjectManagerRuleCodeRuleModeOnSearchItemSelected(
    std::shared_ptr<UIColor> barTintColor, std::shared_ptr<ZuSearchItemSource> source, std::string ruleCode,
    std::int32_t ruleMode, OnSearchItemSelected onSearchItemSelected) {
  // Search mode 0 is not kDirectSearchMode, so this form starts no search by itself.
  return searchControllerWithBarTintColorDocumentObjectManagerFolderDocumentObjectPropertyValuesRuleCodeRuleModeSearchModeIsCachableOnSearchItemSelected(
      std::move(barTintColor), std::move(source), {}, std::move(ruleCode), ruleMode, 0, false,
      std::move(onSearchItemSelected));
}

// Only stores its parts. The search's callbacks are set by the factory, so whoever calls this
// constructor directly has to set them.
ZuDocumentQueryByRuleSearchController::ZuDocumentQueryByRuleSearchController(
    std::shared_ptr<UIColor> barTintColor, std::shared_ptr<ZuDocumentQueryByRuleSearch> search,
    OnSearchItemSelected onSearchItemSelected)
    : ZuDocumentSearchController(std::move(barTintColor)),
      search_(std::move(search)),
      onSearchItemSelected_(std::move(onSearchItemSelected)) {}

void ZuDocumentQueryByRuleSearchController::viewDidAppear(bool animated) {
  ZuDocumentSearchController::viewDidAppear(animated);
  // The header bar is in the window once the rows are laid out.
  tableView()->layoutIfNeeded();
  searchBar()->becomeFirstResponder();
}

void ZuDocumentQueryByRuleSearchController::doneButtonPressed() {
  // On true the result has already gone out through onSearchItemSelected, which also dismisses the
  // screen. On false the screen stays, so that the person can still pick a row.
  if (!search_->done()) {
    ZuSupportFunctions::showAlertWithTitleAndText("", ZuVapraSettings::localizedString("SelectResultFirst"));
  }
}

void ZuDocumentQueryByRuleSearchController::cancelButtonPressed() {
  // Cleared before the dismissal starts, so that an answer still under way can neither deliver a
  // result nor dismiss a second time.
  search_->onSearchItemSelected = nullptr;
  ZuDocumentSearchController::cancelButtonPressed();
}

std::int64_t ZuDocumentQueryByRuleSearchController::tableViewNumberOfRowsInSection(UITableView&, std::int64_t) {
  const auto& rows = search_->searchResults();
  // No answer yet counts as zero rows, so the base class shows "NoResults" from the start.
  return rows ? static_cast<std::int64_t>(rows->size()) : 0;
}

std::shared_ptr<UITableViewCell> ZuDocumentQueryByRuleSearchController::tableViewCellForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier("SearchControllerCell");
  if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "SearchControllerCell");
  // Set on reused cells too, since they still carry the text of an earlier row.
  cell->textLabel()->setText(search_->textOfRowAtIndex(static_cast<std::size_t>(indexPath.row)));
  return cell;
}

void ZuDocumentQueryByRuleSearchController::tableViewDidSelectRowAtIndexPath(UITableView&,
                                                                            const NSIndexPath& indexPath) {
  // The row is signed and the index unsigned: -1 would turn into a huge index, so negative rows
  // are dropped before the cast.
  if (indexPath.row >= 0) search_->selectRowAtIndex(static_cast<std::size_t>(indexPath.row));
}

void ZuDocumentQueryByRuleSearchController::searchBarTextDidChange(UISearchBar&, const std::string& searchText) {
  search_->searchTextDidChange(searchText);
}

// Needs no text, because searchBarTextDidChange has already passed on each edit.
void ZuDocumentQueryByRuleSearchController::searchBarSearchButtonClicked(UISearchBar&) { search_->queryByRule(); }
