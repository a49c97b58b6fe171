#include "documents/components/ZuDocumentQueryByRuleSearchController.h"

#include "documents/components/ZuDocumentSearchPopupView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITextField.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"
#include "ui/ZuTableViewFooterView.h"

namespace {

constexpr CGFloat kHeaderButtonTop = 20;
constexpr CGFloat kHeaderButtonHeight = 44;
constexpr CGFloat kSearchBarTop = 15;
constexpr CGFloat kLeastPositiveFooterHeight = 0.01;

}  // namespace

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
  std::weak_ptr<UIViewController> weak = controller;
  const auto screen = [weak] { return std::static_pointer_cast<ZuDocumentQueryByRuleSearchController>(weak.lock()); };
  search->onRowsChanged = [screen] {
    if (auto self = screen()) self->reloadTableViewData();
  };
  search->onSearchTextChanged = [screen](const std::string& text) {
    if (auto self = screen(); self && self->searchBar_) self->searchBar_->setText(text);
  };
  search->onSearchItemSelected = [screen](const std::optional<std::string>& id,
                                          const std::optional<std::string>& name) {
    auto self = screen();
    if (!self) return;
    if (self->onSearchItemSelected_) self->onSearchItemSelected_(id, name);
    self->dismissViewControllerAnimatedCompletion(true, nullptr);
  };
  if (searchMode == ZuDocumentQueryByRuleSearch::kDirectSearchMode) search->queryByRule();
  return controller;
}

std::shared_ptr<ZuDocumentQueryByRuleSearchController>
ZuDocumentQueryByRuleSearchController::searchControllerWithBarTintColorDocumentObjectManagerRuleCodeRuleModeOnSearchItemSelected(
    std::shared_ptr<UIColor> barTintColor, std::shared_ptr<ZuSearchItemSource> source, std::string ruleCode,
    std::int32_t ruleMode, OnSearchItemSelected onSearchItemSelected) {
  return searchControllerWithBarTintColorDocumentObjectManagerFolderDocumentObjectPropertyValuesRuleCodeRuleModeSearchModeIsCachableOnSearchItemSelected(
      std::move(barTintColor), std::move(source), {}, std::move(ruleCode), ruleMode, 0, false,
      std::move(onSearchItemSelected));
}

ZuDocumentQueryByRuleSearchController::ZuDocumentQueryByRuleSearchController(
    std::shared_ptr<UIColor> barTintColor, std::shared_ptr<ZuDocumentQueryByRuleSearch> search,
    OnSearchItemSelected onSearchItemSelected)
    : ZuTableViewController(UITableViewStyle::Plain),
      barTintColor_(std::move(barTintColor)),
      search_(std::move(search)),
      onSearchItemSelected_(std::move(onSearchItemSelected)) {}

void ZuDocumentQueryByRuleSearchController::viewDidLoad() {
  ZuTableViewController::viewDidLoad();
  setUI();
}

void ZuDocumentQueryByRuleSearchController::viewDidAppear(bool animated) {
  ZuTableViewController::viewDidAppear(animated);
  // The header bar is in the window once the rows are laid out.
  tableView()->layoutIfNeeded();
  searchBar_->becomeFirstResponder();
}

void ZuDocumentQueryByRuleSearchController::setUI() {
  noResultsView_ = std::make_shared<ZuTableViewFooterView>(
      CGRect{0, 0, tableView()->width(), 0}, ZuVapraSettings::localizedString("NoResults"), NSTextAlignment::Center);
  setSearchBar();
}

void ZuDocumentQueryByRuleSearchController::setSearchBar() {
  auto self = std::static_pointer_cast<ZuDocumentQueryByRuleSearchController>(shared_from_this());
  const CGFloat width = tableView()->width();
  tableViewHeaderView_ = std::make_shared<UIView>(CGRect{0, 0, width, kHeaderHeight});
  tableViewHeaderView_->setBackgroundColor(barTintColor_);

  cancelButton_ = std::make_shared<UIButton>();
  cancelButton_->setTitleForState(ZuVapraSettings::localizedString("Cancel"), UIControlStateNormal);
  cancelButton_->sizeToFit();
  cancelButton_->setFrame({4, kHeaderButtonTop, cancelButton_->width() + 8, kHeaderButtonHeight});
  cancelButton_->addTargetActionForControlEvents(self, &ZuDocumentQueryByRuleSearchController::cancelButtonPressed,
                                                 UIControlEventTouchUpInside);
  doneButton_ = std::make_shared<UIButton>();
  doneButton_->setTitleForState(ZuVapraSettings::localizedString("Done"), UIControlStateNormal);
  doneButton_->sizeToFit();
  const CGFloat doneWidth = doneButton_->width() + 16;
  doneButton_->setFrame({width - doneWidth, kHeaderButtonTop, doneWidth, kHeaderButtonHeight});
  doneButton_->addTargetActionForControlEvents(self, &ZuDocumentQueryByRuleSearchController::doneButtonPressed,
                                               UIControlEventTouchUpInside);

  // Between the two buttons, touching neither.
  const CGFloat searchX = cancelButton_->frame().maxX();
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

void ZuDocumentQueryByRuleSearchController::doneButtonPressed() {
  if (!search_->done()) {
    ZuSupportFunctions::showAlertWithTitleAndText("", ZuVapraSettings::localizedString("SelectResultFirst"));
  }
}

void ZuDocumentQueryByRuleSearchController::cancelButtonPressed() {
  search_->onSearchItemSelected = nullptr;
  dismissViewControllerAnimatedCompletion(true, nullptr);
}

void ZuDocumentQueryByRuleSearchController::reloadTableViewData() {
  if (searchBar_) {
    ZuDocumentSearchPopupView::reloadTableViewKeepingKeyboardOfSearchBar(*tableView(), *searchBar_);
  } else {
    tableView()->reloadData();
  }
}

std::int64_t ZuDocumentQueryByRuleSearchController::tableViewNumberOfRowsInSection(UITableView&, std::int64_t) {
  const auto& rows = search_->searchResults();
  return rows ? static_cast<std::int64_t>(rows->size()) : 0;
}

std::shared_ptr<UITableViewCell> ZuDocumentQueryByRuleSearchController::tableViewCellForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier("SearchControllerCell");
  if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "SearchControllerCell");
  cell->textLabel()->setText(search_->textOfRowAtIndex(static_cast<std::size_t>(indexPath.row)));
  return cell;
}

void ZuDocumentQueryByRuleSearchController::tableViewDidSelectRowAtIndexPath(UITableView&,
                                                                            const NSIndexPath& indexPath) {
  if (indexPath.row >= 0) search_->selectRowAtIndex(static_cast<std::size_t>(indexPath.row));
}

std::optional<CGFloat> ZuDocumentQueryByRuleSearchController::tableViewHeightForHeaderInSection(UITableView&,
                                                                                               std::int64_t) {
  return kHeaderHeight;
}

std::shared_ptr<UIView> ZuDocumentQueryByRuleSearchController::tableViewViewForHeaderInSection(UITableView&,
                                                                                              std::int64_t) {
  return tableViewHeaderView_;
}

std::optional<CGFloat> ZuDocumentQueryByRuleSearchController::tableViewHeightForFooterInSection(
    UITableView& tableView, std::int64_t section) {
  return tableViewNumberOfRowsInSection(tableView, section) == 0 ? noResultsView_->height()
                                                                 : kLeastPositiveFooterHeight;
}

std::shared_ptr<UIView> ZuDocumentQueryByRuleSearchController::tableViewViewForFooterInSection(UITableView& tableView,
                                                                                              std::int64_t section) {
  if (tableViewNumberOfRowsInSection(tableView, section) == 0) return noResultsView_;
  return std::make_shared<UIView>();
}

void ZuDocumentQueryByRuleSearchController::scrollViewWillBeginDragging(UIScrollView&) { view()->endEditing(true); }

void ZuDocumentQueryByRuleSearchController::searchBarTextDidChange(UISearchBar&, const std::string& searchText) {
  search_->searchTextDidChange(searchText);
}

void ZuDocumentQueryByRuleSearchController::searchBarSearchButtonClicked(UISearchBar&) { search_->queryByRule(); }
