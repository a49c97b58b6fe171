/*
 * Connects the table and search-bar callbacks of a modal screen to one selection object, which
 * holds the search text, the filtered rows and the chosen values. Typing stores the text at once
 * but filters through a restartable timer, while the search key and row taps filter immediately.
 * Both paths end in searchSelectValues, which rebuilds the rows and then reloads the table. A tap
 * that the selection answers with kClose, or the done button, delivers the chosen values and
 * dismisses the screen.
 */
#include "documents/components/ZuDocumentMultipleSelectController.h"

#include <chrono>

#include "documents/components/ZuDocumentSearchPopupView.h"
#include "platform/foundation/NSTimer.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"

std::shared_ptr<ZuDocumentMultipleSelectController> ZuDocumentMultipleSelectController::
    initMultipleSelectControllerWithBarTintColorSelectValuesMultiSelectValuesMaximumSelectCountOnValuesSelected(
        std::shared_ptr<UIColor> barTintColor, ZuDocumentSelectValue::Values selectValues,
        const std::vector<std::string>& multiSelectValues, std::int32_t maximumSelectCount,
        OnValuesSelected onValuesSelected) {
  // The screen has to be owned by a shared_ptr: searchBarTextDidChange takes a weak pointer to it,
  // which would be empty otherwise, and the delayed filter would then do nothing.
  return std::make_shared<ZuDocumentMultipleSelectController>(std::move(barTintColor), std::move(selectValues),
                                                              multiSelectValues, maximumSelectCount,
                                                              std::move(onValuesSelected));
}

ZuDocumentMultipleSelectController::ZuDocumentMultipleSelectController(
    std::shared_ptr<UIColor> barTintColor, ZuDocumentSelectValue::Values selectValues,
    const std::vector<std::string>& multiSelectValues, std::int32_t maximumSelectCount,
    OnValuesSelected onValuesSelected)
    : ZuDocumentSearchController(std::move(barTintColor)),
      onValuesSelected_(std::move(onValuesSelected)),
      selection_(std::move(selectValues), multiSelectValues, maximumSelectCount) {}

void ZuDocumentMultipleSelectController::closeMultipleSelectController() {
  // The callback reads a temporary copy, so whatever it does to the selection cannot change the
  // list under it. The copy ends with the call, so a receiver that needs the values later must
  // copy them.
  if (onValuesSelected_) onValuesSelected_(ZuDocumentSelectValue::Values(selection_.selectedValuesAndNames()));
  dismissViewControllerAnimatedCompletion(true, nullptr);
}

void ZuDocumentMultipleSelectController::searchSelectValues() {
  // The filter runs before the reload because the table's row count and cells are read from its
  // results.
  selection_.searchSelectValues();
  reloadTableViewData();
}

std::int64_t ZuDocumentMultipleSelectController::tableViewNumberOfRowsInSection(UITableView&, std::int64_t) {
  return static_cast<std::int64_t>(selection_.searchResults().size());
}

std::shared_ptr<UITableViewCell> ZuDocumentMultipleSelectController::tableViewCellForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
  return selection_.cellForRowAtIndexPath(tableView, indexPath, barTintColor());
}

std::optional<CGFloat> ZuDocumentMultipleSelectController::tableViewHeightForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
  return selection_.heightForRowAtIndexPath(tableView, indexPath);
}

void ZuDocumentMultipleSelectController::tableViewDidSelectRowAtIndexPath(UITableView&,
                                                                         const NSIndexPath& indexPath) {
  // The index is cast to an unsigned type below, where a negative row would become a huge one.
  if (indexPath.row < 0) return;
  if (selection_.selectRowAtIndex(static_cast<std::size_t>(indexPath.row)) == ZuDocumentMultipleSelection::kClose) {
    closeMultipleSelectController();
  } else {
    // The whole table is reloaded because one tap can change two rows: with A and B chosen at a
    // maximum of 2, tapping C also unchecks A.
    searchSelectValues();
  }
}

void ZuDocumentMultipleSelectController::searchBarTextDidChange(UISearchBar&, const std::string& searchText) {
  selection_.setSearchValue(ZuDocumentSearchPopupView::trimmedOfBlanks(searchText));
  // Without this, the timer of an earlier key would still fire and filter in the middle of typing.
  if (searchTimer_) searchTimer_->invalidate();
  // The controller holds the timer and the timer holds the block, so a strong pointer here would
  // form a cycle. If the screen is gone when the timer fires, the block does nothing.
  std::weak_ptr<UIViewController> weak = weak_from_this();
  searchTimer_ = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(ZuDocumentMultipleSelection::kFilterDelay, false, [weak](NSTimer&) {
    if (auto self = weak.lock()) static_cast<ZuDocumentMultipleSelectController&>(*self).searchSelectValues();
  });
}

void ZuDocumentMultipleSelectController::searchBarSearchButtonClicked(UISearchBar&) { searchSelectValues(); }
