#pragma once
// ZuDocumentMultipleSelectPopupView: the popup in which a person picks
// several of a long list of choices: the search bar filters the list as
// they type (0.2 s after the last key, on the whole name, search words
// included, in any letter case), a tap checks or unchecks a choice, and
// "Done" hands the checked choices back, oldest first. Checking one more
// than the maximum drops the oldest; with a maximum of 1 a tap delivers at
// once.
//
//   auto popup = ZuDocumentMultipleSelectPopupView::popupViewWithFrame(
//       UIScreen::mainScreen()->bounds(), tint, values, {"fall"}, 2,
//       [](const ZuDocumentSelectValue::Values& chosen) { ... });
//   popup->show();
//
// Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "documents/components/ZuDocumentMultipleSelection.h"
#include "documents/components/ZuDocumentSearchPopupView.h"
#include "documents/components/ZuDocumentSelectValue.h"

class ZuDocumentMultipleSelectPopupView : public ZuDocumentSearchPopupView {
 public:
  using OnValuesSelected = std::function<void(const ZuDocumentSelectValue::Values& chosen)>;

  // Checks the values whose codes are among `multiSelectValues`, in the
  // order of the values; codes of no value are dropped.
  static std::shared_ptr<ZuDocumentMultipleSelectPopupView> popupViewWithFrame(
      CGRect frame, std::shared_ptr<UIColor> barTintColor, ZuDocumentSelectValue::Values selectValues,
      const std::vector<std::string>& multiSelectValues, std::int32_t maximumSelectCount,
      OnValuesSelected onValuesSelected);

  // The checked values, oldest first.
  const ZuDocumentSelectValue::Values& selectedValuesAndNames() const { return selection_.selectedValuesAndNames(); }
  // The rows: the values that pass the filter.
  const ZuDocumentSelectValue::Values& searchResults() const { return selection_.searchResults(); }

  // Delivers the checked values and hides.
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

  ZuDocumentMultipleSelectPopupView(CGRect frame, std::shared_ptr<UIColor> barTintColor,
                                    ZuDocumentSelectValue::Values selectValues,
                                    const std::vector<std::string>& multiSelectValues,
                                    std::int32_t maximumSelectCount, OnValuesSelected onValuesSelected);

 private:
  OnValuesSelected onValuesSelected_;
  ZuDocumentMultipleSelection selection_;
};
