/*
 * Drives a popup list from a selection object that keeps the search text, the filtered rows and
 * the checked values, while the base class supplies the search bar, table and timer. Taps go to
 * the selection, whose answer decides between closing with a delivery and refreshing the rows.
 * Typed text is stored at once and applied after a pause, or immediately by the search key. A
 * popup must be made through popupViewWithFrame, which sets up the subviews after construction.
 */
#include "documents/components/ZuDocumentMultipleSelectPopupView.h"

#include <chrono>

#include "platform/foundation/NSBundle.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UITableViewCell.h"

namespace {

// The colour of the bundle's "NavigationBarBackgroundColor"; the bar's
// when the key is absent or not hexadecimal, since the platform's white
// title would not show on the light footer.
std::shared_ptr<UIColor> cancelTitleColor(const std::shared_ptr<UIColor>& barTintColor) {
  const auto value = NSBundle::mainBundle()->objectForInfoDictionaryKey("NavigationBarBackgroundColor");
  // A value that is not a string gives null here and so ends in the bar's colour, like an absent
  // key.
  const std::string* hex = value ? value->getIf<std::string>() : nullptr;
  auto color = hex ? UIColor::colorFromHex(*hex) : nullptr;
  return color ? color : barTintColor;
}

}  // namespace

std::shared_ptr<ZuDocumentMultipleSelectPopupView> ZuDocumentMultipleSelectPopupView::popupViewWithFrame(
    CGRect frame, std::shared_ptr<UIColor> barTintColor, ZuDocumentSelectValue::Values selectValues,
    const std::vector<std::string>& multiSelectValues, std::int32_t maximumSelectCount,
    OnValuesSelected onValuesSelected) {
  auto popup = std::make_shared<ZuDocumentMultipleSelectPopupView>(frame, std::move(barTintColor),
                                                                   std::move(selectValues), multiSelectValues,
                                                                   maximumSelectCount, std::move(onValuesSelected));
  // Runs on the finished object: during construction no shared_ptr owns the popup yet, and virtual
  // calls from a base constructor do not reach this class's overrides.
  popup->setupSubviews();
  return popup;
}

// The base initialiser uses barTintColor twice, so it is not moved. The order in which arguments
// are evaluated is not fixed, and a move could leave cancelTitleColor with a null fallback.
ZuDocumentMultipleSelectPopupView::ZuDocumentMultipleSelectPopupView(
    CGRect frame, std::shared_ptr<UIColor> barTintColor, ZuDocumentSelectValue::Values selectValues,
    const std::vector<std::string>& multiSelectValues, std::int32_t maximumSelectCount,
    OnValuesSelected onValuesSelected)
    : ZuDocumentSearchPopupView(frame, barTintColor, cancelTitleColor(barTintColor)),
      onValuesSelected_(std::move(onValuesSelected)),
      selection_(std::move(selectValues), multiSelectValues, maximumSelectCount) {}

void ZuDocumentMultipleSelectPopupView::closeMultipleSelectController() {
  // Delivers before hiding. The callback gets a temporary copy, so it may touch the popup's
  // selection while reading, but must not keep the reference after it returns.
  if (onValuesSelected_) onValuesSelected_(ZuDocumentSelectValue::Values(selection_.selectedValuesAndNames()));
  hide();
}

void ZuDocumentMultipleSelectPopupView::searchSelectValues() {
  // Rebuilds the rows first, as the reload takes the row count and cells from them.
  selection_.searchSelectValues();
  reloadTableViewData();
}

std::int64_t ZuDocumentMultipleSelectPopupView::tableViewNumberOfRowsInSection(UITableView&, std::int64_t) {
  return static_cast<std::int64_t>(selection_.searchResults().size());
}

std::shared_ptr<UITableViewCell> ZuDocumentMultipleSelectPopupView::tableViewCellForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
  return selection_.cellForRowAtIndexPath(tableView, indexPath, barTintColor());
}

std::optional<CGFloat> ZuDocumentMultipleSelectPopupView::tableViewHeightForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
  return selection_.heightForRowAtIndexPath(tableView, indexPath);
}

void ZuDocumentMultipleSelectPopupView::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  // Keeps a negative row from turning into a huge unsigned index in the cast below.
  if (indexPath.row < 0) return;
  if (selection_.selectRowAtIndex(static_cast<std::size_t>(indexPath.row)) == ZuDocumentMultipleSelection::kClose) {
    closeMultipleSelectController();
  } else {
    // Refreshes every row, not just the tapped one, because checking a value at the maximum
    // unchecks the oldest, whose row may be elsewhere in the list.
    searchSelectValues();
  }
}

void ZuDocumentMultipleSelectPopupView::searchBarTextDidChange(UISearchBar&, const std::string& searchText) {
  // The new text is in the selection before the delay ends, so a row tapped in the meantime
  // already refreshes the list by it.
  selection_.setSearchValue(trimmedOfBlanks(searchText));
  // The block captures nothing and receives the popup as an argument, so it does not keep the
  // popup alive. The downcast holds because this class sets the block on its own timer.
  resetSearchTimer(ZuDocumentMultipleSelection::kFilterDelay, [](ZuDocumentSearchPopupView& popup) {
    static_cast<ZuDocumentMultipleSelectPopupView&>(popup).searchSelectValues();
  });
}

void ZuDocumentMultipleSelectPopupView::searchBarSearchButtonClicked(UISearchBar&) { searchSelectValues(); }
