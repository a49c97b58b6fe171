/*
 * Joins the popup's search bar, table and Done button to a search object that holds the rows, the
 * text and the pick. Input goes down to the search as plain calls; new rows, new text and the
 * final pick come back through callbacks set in connectSearch. The table reads its rows from the
 * search each time, so the popup keeps no copy of them.
 */
#include "documents/components/ZuDocumentQueryByRulePopupView.h"

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewCell.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"

std::shared_ptr<ZuDocumentQueryByRulePopupView> ZuDocumentQueryByRulePopupView::popupViewWithFrame(
    CGRect frame, std::shared_ptr<UIColor> barTintColor, std::shared_ptr<ZuSearchItemSource> source,
    ZuSearchItemSource::PropertyValues folderDocumentObjectPropertyValues, std::string ruleCode,
    std::int32_t ruleMode, std::int32_t searchMode, bool isCachable, OnSearchItemSelected onSearchItemSelected) {
  auto popup = std::make_shared<ZuDocumentQueryByRulePopupView>(
      frame, std::move(barTintColor), std::move(source), std::move(folderDocumentObjectPropertyValues),
      std::move(ruleCode), ruleMode, searchMode, isCachable, std::move(onSearchItemSelected));
  popup->setupSubviews();
  // Runs after construction because weak_from_this yields nothing inside the constructor, and
  // before the first query so that even an immediate answer finds its callbacks set.
  popup->connectSearch();
  if (searchMode == kDirectSearchMode) popup->queryByRule();
  return popup;
}

// The tint goes to the base class twice, so it is copied there and not moved.
ZuDocumentQueryByRulePopupView::ZuDocumentQueryByRulePopupView(
    CGRect frame, std::shared_ptr<UIColor> barTintColor, std::shared_ptr<ZuSearchItemSource> source,
    ZuSearchItemSource::PropertyValues folderDocumentObjectPropertyValues, std::string ruleCode,
    std::int32_t ruleMode, std::int32_t searchMode, bool isCachable, OnSearchItemSelected onSearchItemSelected)
    : ZuDocumentSearchPopupView(frame, barTintColor, barTintColor),
      search_(std::make_shared<ZuDocumentQueryByRuleSearch>(std::move(source),
                                                            std::move(folderDocumentObjectPropertyValues),
                                                            std::move(ruleCode), ruleMode, searchMode, isCachable)),
      onSearchItemSelected_(std::move(onSearchItemSelected)) {}

void ZuDocumentQueryByRulePopupView::connectSearch() {
  // The popup owns the search and the search owns these callbacks; a strong pointer in them would
  // form a cycle and neither would be freed.
  std::weak_ptr<UIView> weak = weak_from_this();
  const auto popup = [weak] { return std::static_pointer_cast<ZuDocumentQueryByRulePopupView>(weak.lock()); };
  search_->onRowsChanged = [popup] {
    if (auto self = popup()) self->reloadTableViewData();
  };
  search_->onSearchTextChanged = [popup](const std::string& text) {
    if (auto self = popup()) self->searchBar()->setText(text);
  };
  // The popup delivers absent texts as empty ones, and hides.
  search_->onSearchItemSelected = [popup](const std::optional<std::string>& id,
                                         const std::optional<std::string>& name) {
    // Holding the popup strongly here keeps it alive through the callback, even if the callback
    // drops the last other reference, so that hide() still has an object.
    auto self = popup();
    if (!self) return;
    if (self->onSearchItemSelected_) self->onSearchItemSelected_(id.value_or(""), name.value_or(""));
    self->hide();
  };
}

void ZuDocumentQueryByRulePopupView::doneButtonPressed() {
  // False means nothing was delivered because an item must be picked first, so the popup stays
  // open under the alert; on delivery the callback above hides it.
  if (!search_->done()) {
    ZuSupportFunctions::showAlertWithTitleAndText("", ZuVapraSettings::localizedString("SelectResultFirst"));
  }
}

std::int64_t ZuDocumentQueryByRulePopupView::tableViewNumberOfRowsInSection(UITableView&, std::int64_t) {
  // No answer yet and an empty answer both show as zero rows.
  return searchResults() ? static_cast<std::int64_t>(searchResults()->size()) : 0;
}

std::shared_ptr<UITableViewCell> ZuDocumentQueryByRulePopupView::tableViewCellForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier("SearchControllerCell");
  if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "SearchControllerCell");
  cell->textLabel()->setNumberOfLines(0);
  cell->textLabel()->setText(search_->textOfRowAtIndex(static_cast<std::size_t>(indexPath.row)));
  return cell;
}

// A negative row is dropped before the cast could turn it into a huge index; rows past the end are
// ignored by the search itself.
void ZuDocumentQueryByRulePopupView::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  if (indexPath.row >= 0) search_->selectRowAtIndex(static_cast<std::size_t>(indexPath.row));
}

// Passes on each change; the search decides whether the text is long enough and waits for a pause
// in typing.
void ZuDocumentQueryByRulePopupView::searchBarTextDidChange(UISearchBar&, const std::string& searchText) {
  search_->searchTextDidChange(searchText);
}

// The search button queries at once, without the pause or the minimum length that typing is held
// to.
void ZuDocumentQueryByRulePopupView::searchBarSearchButtonClicked(UISearchBar&) { queryByRule(); }
