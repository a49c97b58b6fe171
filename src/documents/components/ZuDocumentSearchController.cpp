/*
 * Builds the header bar and the "NoResults" view of a modal search list and hands them to the
 * table through its delegate methods. Both are made in viewDidLoad, so the header and footer
 * methods rely on it having run. The footer methods ask for the row count, which the subclass
 * gives, to choose between "NoResults" and a footer too thin to see. Subclasses call
 * reloadTableViewData when their rows change.
 */
#include "documents/components/ZuDocumentSearchController.h"

#include "documents/components/ZuDocumentSearchPopupView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuTableViewFooterView.h"

namespace {

// Top and height add up to kHeaderHeight (20 + 44 = 64), so the buttons end at the lower edge of
// the header. Change the three together.
constexpr CGFloat kHeaderButtonTop = 20;
constexpr CGFloat kHeaderButtonHeight = 44;
// With the buttons' height of 44 the search bar ends at 59, five points above the lower edge of
// the header.
constexpr CGFloat kSearchBarTop = 15;
constexpr CGFloat kLeastPositiveFooterHeight = 0.01;

}  // namespace

ZuDocumentSearchController::ZuDocumentSearchController(std::shared_ptr<UIColor> barTintColor)
    : ZuTableViewController(UITableViewStyle::Plain), barTintColor_(std::move(barTintColor)) {}

void ZuDocumentSearchController::viewDidLoad() {
  ZuTableViewController::viewDidLoad();
  // Comes after the base class has loaded, because the views take their width from the table.
  setUI();
}

void ZuDocumentSearchController::setUI() {
  // Made with height 0, yet the footer method later uses its height(), so the height shown has to
  // come from the view itself.
  noResultsView_ = std::make_shared<ZuTableViewFooterView>(
      CGRect{0, 0, tableView()->width(), 0}, ZuVapraSettings::localizedString("NoResults"), NSTextAlignment::Center);
  setSearchBar();
}

void ZuDocumentSearchController::setSearchBar() {
  // Works only once a shared_ptr owns the controller, so this must not be called from a
  // constructor.
  auto self = std::static_pointer_cast<ZuDocumentSearchController>(shared_from_this());
  const CGFloat width = tableView()->width();
  tableViewHeaderView_ = std::make_shared<UIView>(CGRect{0, 0, width, kHeaderHeight});
  tableViewHeaderView_->setBackgroundColor(barTintColor_);

  cancelButton_ = std::make_shared<UIButton>();
  cancelButton_->setTitleForState(ZuVapraSettings::localizedString("Cancel"), UIControlStateNormal);
  cancelButton_->sizeToFit();
  // The width follows the translated title: a title 50 points wide gives a button 58 wide that
  // ends at 62.
  cancelButton_->setFrame({4, kHeaderButtonTop, cancelButton_->width() + 8, kHeaderButtonHeight});
  // Both press methods are virtual, so the member pointers given to the buttons reach the
  // subclass's versions.
  cancelButton_->addTargetActionForControlEvents(self, &ZuDocumentSearchController::cancelButtonPressed,
                                                 UIControlEventTouchUpInside);
  doneButton_ = std::make_shared<UIButton>();
  doneButton_->setTitleForState(ZuVapraSettings::localizedString("Done"), UIControlStateNormal);
  doneButton_->sizeToFit();
  // Set against the right edge: in a width of 320, a title of 40 gives a button 56 wide that
  // starts at 264.
  const CGFloat doneWidth = doneButton_->width() + 16;
  doneButton_->setFrame({width - doneWidth, kHeaderButtonTop, doneWidth, kHeaderButtonHeight});
  doneButton_->addTargetActionForControlEvents(self, &ZuDocumentSearchController::doneButtonPressed,
                                               UIControlEventTouchUpInside);

  // Between the two buttons, touching neither.
  const CGFloat searchX = cancelButton_->frame().maxX();
  // Takes what the buttons leave. With "Cancel" ending at 62 and "Done" 56 wide in 320, the bar is
  // 320 - 56 - 62 = 202 wide and ends at 264, where "Done" starts.
  searchBar_ = std::make_shared<UISearchBar>(
      CGRect{searchX, kSearchBarTop, width - doneWidth - searchX, kHeaderButtonHeight});
  searchBar_->setPlaceholder(ZuVapraSettings::localizedString("Search"));
  searchBar_->setTintColor(barTintColor_);
  searchBar_->searchTextField()->setBackgroundColor(KemColor::defaultItemBackgroundColor());
  searchBar_->setDelegate(std::static_pointer_cast<UISearchBarDelegate>(self));
  tableViewHeaderView_->addSubview(cancelButton_);
  tableViewHeaderView_->addSubview(searchBar_);
  tableViewHeaderView_->addSubview(doneButton_);
}

// A subclass that may still get a late answer has to cut it off before calling this, as
// ZuDocumentQueryByRuleSearchController does.
void ZuDocumentSearchController::cancelButtonPressed() { dismissViewControllerAnimatedCompletion(true, nullptr); }

void ZuDocumentSearchController::reloadTableViewData() {
  if (searchBar_) {
    ZuDocumentSearchPopupView::reloadTableViewKeepingKeyboardOfSearchBar(*tableView(), *searchBar_);
  } else {
    tableView()->reloadData();
  }
}

std::optional<CGFloat> ZuDocumentSearchController::tableViewHeightForHeaderInSection(UITableView&, std::int64_t) {
  return kHeaderHeight;
}

std::shared_ptr<UIView> ZuDocumentSearchController::tableViewViewForHeaderInSection(UITableView&, std::int64_t) {
  // The same view is returned for each section, and a view can have only one superview, so the
  // list must keep to one section.
  return tableViewHeaderView_;
}

std::optional<CGFloat> ZuDocumentSearchController::tableViewHeightForFooterInSection(UITableView& tableView,
                                                                                    std::int64_t section) {
  // The view method below tests the same condition. The two must agree, or "NoResults" would be
  // squeezed into 0.01 points.
  return tableViewNumberOfRowsInSection(tableView, section) == 0 ? noResultsView_->height()
                                                                 : kLeastPositiveFooterHeight;
}

std::shared_ptr<UIView> ZuDocumentSearchController::tableViewViewForFooterInSection(UITableView& tableView,
                                                                                  std::int64_t section) {
  if (tableViewNumberOfRowsInSection(tableView, section) == 0) return noResultsView_;
  return std::make_shared<UIView>();
}

// Passing true makes the text field give up the keyboard even if it would refuse.
void ZuDocumentSearchController::scrollViewWillBeginDragging(UIScrollView&) { view()->endEditing(true); }
