#pragma once
// ZuDocumentMultipleSelectController: the multiple-select list as a
// full-screen screen for modal presentation: the same rows, filter and taps
// as the popup (ZuDocumentMultipleSelection) under the modal search header.
// "Done", or a tap at a maximum of 1, hands the chosen values back, oldest
// first, and dismisses the screen; "Cancel" dismisses it without a result.
// Its search bar does not take the keyboard when shown.
//
//   auto list = ZuDocumentMultipleSelectController::initMultipleSelectControllerWithBarTintColorSelectValuesMultiSelectValuesMaximumSelectCountOnValuesSelected(
//       tint, values, {"fall"}, 2, [](const ZuDocumentSelectValue::Values& chosen) { ... });
//   screen->presentViewControllerAnimatedCompletion(list, true, nullptr);
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "documents/components/ZuDocumentMultipleSelection.h"
#include "documents/components/ZuDocumentSearchController.h"

class NSTimer;

class ZuDocumentMultipleSelectController : public ZuDocumentSearchController {
 public:
  using OnValuesSelected = std::function<void(const ZuDocumentSelectValue::Values& chosen)>;

  static std::shared_ptr<ZuDocumentMultipleSelectController>
  initMultipleSelectControllerWithBarTintColorSelectValuesMultiSelectValuesMaximumSelectCountOnValuesSelected(
      std::shared_ptr<UIColor> barTintColor, ZuDocumentSelectValue::Values selectValues,
      const std::vector<std::string>& multiSelectValues, std::int32_t maximumSelectCount,
      OnValuesSelected onValuesSelected);
  ZuDocumentMultipleSelectController(std::shared_ptr<UIColor> barTintColor, ZuDocumentSelectValue::Values selectValues,
                                     const std::vector<std::string>& multiSelectValues,
                                     std::int32_t maximumSelectCount, OnValuesSelected onValuesSelected);

  // The chosen values, oldest first.
  const ZuDocumentSelectValue::Values& selectedValuesAndNames() const { return selection_.selectedValuesAndNames(); }
  // The rows: the values that pass the filter.
  const ZuDocumentSelectValue::Values& searchResults() const { return selection_.searchResults(); }

  // Delivers the chosen values and dismisses the screen.
  void closeMultipleSelectController();
  void doneButtonPressed() override { closeMultipleSelectController(); }
  // Filters by the search text and reloads.
  void searchSelectValues();

  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                          const NSIndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
  void searchBarTextDidChange(UISearchBar& searchBar, const std::string& searchText) override;
  void searchBarSearchButtonClicked(UISearchBar& searchBar) override;

 private:
  OnValuesSelected onValuesSelected_;
  ZuDocumentMultipleSelection selection_;
  std::shared_ptr<NSTimer> searchTimer_;
};
