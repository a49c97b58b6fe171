#include "documents/components/ZuDocumentQueryByRulePopupView.h"

#include <cctype>
#include <chrono>

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewCell.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"

namespace {

constexpr auto kQueryDelay = std::chrono::milliseconds(500);
constexpr std::size_t kShortestSearchText = 3;

std::string withCapitalFirstLetter(std::string word) {
  if (!word.empty()) word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
  return word;
}

}  // namespace

std::shared_ptr<ZuDocumentQueryByRulePopupView> ZuDocumentQueryByRulePopupView::popupViewWithFrame(
    CGRect frame, std::shared_ptr<UIColor> barTintColor, std::shared_ptr<ZuSearchItemSource> source,
    ZuSearchItemSource::PropertyValues folderDocumentObjectPropertyValues, std::string ruleCode,
    std::int32_t ruleMode, std::int32_t searchMode, bool isCachable, OnSearchItemSelected onSearchItemSelected) {
  auto popup = std::make_shared<ZuDocumentQueryByRulePopupView>(
      frame, std::move(barTintColor), std::move(source), std::move(folderDocumentObjectPropertyValues),
      std::move(ruleCode), ruleMode, searchMode, isCachable, std::move(onSearchItemSelected));
  popup->setupSubviews();
  if (searchMode == kDirectSearchMode) popup->queryByRule();
  return popup;
}

ZuDocumentQueryByRulePopupView::ZuDocumentQueryByRulePopupView(
    CGRect frame, std::shared_ptr<UIColor> barTintColor, std::shared_ptr<ZuSearchItemSource> source,
    ZuSearchItemSource::PropertyValues folderDocumentObjectPropertyValues, std::string ruleCode,
    std::int32_t ruleMode, std::int32_t searchMode, bool isCachable, OnSearchItemSelected onSearchItemSelected)
    : ZuDocumentSearchPopupView(frame, barTintColor, barTintColor),
      source_(std::move(source)),
      folderDocumentObjectPropertyValues_(std::move(folderDocumentObjectPropertyValues)),
      ruleCode_(std::move(ruleCode)),
      ruleMode_(ruleMode),
      searchMode_(searchMode),
      isCachable_(isCachable),
      onSearchItemSelected_(std::move(onSearchItemSelected)) {}

void ZuDocumentQueryByRulePopupView::queryByRule() {
  if (!source_) return;
  std::weak_ptr<UIView> weak = weak_from_this();
  auto showItems = [weak](const ZuSearchItemSource::Items& items, const std::optional<ZuException>& error) {
    auto self = std::static_pointer_cast<ZuDocumentQueryByRulePopupView>(weak.lock());
    if (!self || error) return;
    self->showRows(std::vector<Row>(items.begin(), items.end()));
  };
  if (searchMode_ == kDirectSearchMode) {
    source_->querySearchItemsByRuleItemSearchTextFolderDocumentObjectPropertyValuesIsCachableOnQueriedSearchItems(
        ruleCode_, searchValue_, folderDocumentObjectPropertyValues_, isCachable_, showItems);
    return;
  }
  if (searchValue_.empty()) showRows({});
  if (selectedWord_) {
    source_->querySearchItemsByRuleItemSearchTextOnQueriedSearchItems(
        ruleCode_, searchValue_,
        [weak, showItems](const ZuSearchItemSource::Items& items, const std::optional<ZuException>& error) {
          auto self = std::static_pointer_cast<ZuDocumentQueryByRulePopupView>(weak.lock());
          if (!self || error) return;
          if (items.size() == 1) {
            if (self->ruleMode_ == kPickListedItemRuleMode) {
              return self->onSearchItemSelected(items[0]->searchItemId(), items[0]->searchItemName());
            }
            self->searchValue_ = items[0]->searchItemName();
            self->searchBar()->setText(self->searchValue_);
          }
          showItems(items, error);
        });
    return;
  }
  source_->querySearchWordsByRuleItemSearchTextOnQueriedSearchWords(
      ruleCode_, searchValue_, [weak](const std::vector<std::string>& words, const std::optional<ZuException>& error) {
        auto self = std::static_pointer_cast<ZuDocumentQueryByRulePopupView>(weak.lock());
        if (!self || error) return;
        self->showRows(std::vector<Row>(words.begin(), words.end()));
      });
}

void ZuDocumentQueryByRulePopupView::showRows(std::vector<Row> rows) {
  searchResults_ = std::move(rows);
  reloadTableViewData();
}

void ZuDocumentQueryByRulePopupView::onSearchItemSelected(const std::string& searchItemId,
                                                          const std::string& searchItemName) {
  if (onSearchItemSelected_) onSearchItemSelected_(searchItemId, searchItemName);
  onSearchItemSelected_ = nullptr;
  hide();
}

void ZuDocumentQueryByRulePopupView::doneButtonPressed() {
  const bool noRows = !searchResults_ || searchResults_->empty();
  if (ruleMode_ == kPickListedItemRuleMode && !selectedSearchItem_ && !searchValue_.empty() && !noRows) {
    ZuSupportFunctions::showAlertWithTitleAndText("", ZuVapraSettings::localizedString("SelectResultFirst"));
    return;
  }
  if (ruleMode_ == kPickListedItemRuleMode && noRows) return onSearchItemSelected("", "");
  if (selectedSearchItem_) {
    return onSearchItemSelected(selectedSearchItem_->searchItemId(), selectedSearchItem_->searchItemName());
  }
  onSearchItemSelected("", searchValue_);
}

std::int64_t ZuDocumentQueryByRulePopupView::tableViewNumberOfRowsInSection(UITableView&, std::int64_t) {
  return searchResults_ ? static_cast<std::int64_t>(searchResults_->size()) : 0;
}

std::shared_ptr<UITableViewCell> ZuDocumentQueryByRulePopupView::tableViewCellForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier("SearchControllerCell");
  if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "SearchControllerCell");
  cell->textLabel()->setNumberOfLines(0);
  const Row& row = searchResults_->at(static_cast<std::size_t>(indexPath.row));
  if (const auto* word = std::get_if<std::string>(&row)) {
    cell->textLabel()->setText(withCapitalFirstLetter(*word));
  } else {
    const auto& item = std::get<std::shared_ptr<ZuSearchItem>>(row);
    cell->textLabel()->setText(item ? item->searchItemName() : "");
  }
  return cell;
}

void ZuDocumentQueryByRulePopupView::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  if (!searchResults_ || indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= searchResults_->size()) {
    return;
  }
  const Row row = (*searchResults_)[static_cast<std::size_t>(indexPath.row)];
  if (const auto* word = std::get_if<std::string>(&row)) {
    selectedWord_ = *word;
    searchValue_ = *word;
    searchBar()->setText(*word);
    return queryByRule();
  }
  const auto& item = std::get<std::shared_ptr<ZuSearchItem>>(row);
  if (!item) return;
  if (searchMode_ == kDirectSearchMode || ruleMode_ == kPickListedItemRuleMode) {
    return onSearchItemSelected(item->searchItemId(), item->searchItemName());
  }
  searchValue_ = item->searchItemName();
  selectedWord_ = item->searchItemName();
  searchBar()->setText(searchValue_);
  selectedSearchItem_ = item;
  queryByRule();
}

void ZuDocumentQueryByRulePopupView::searchBarTextDidChange(UISearchBar&, const std::string& searchText) {
  selectedSearchItem_ = nullptr;
  searchValue_ = trimmedOfBlanks(searchText);
  if (searchValue_.empty()) {
    selectedWord_.reset();
    restartSearch();
  } else if (searchValue_.size() >= kShortestSearchText) {
    restartSearch();
  }
}

void ZuDocumentQueryByRulePopupView::restartSearch() {
  resetSearchTimer(kQueryDelay, [](ZuDocumentSearchPopupView& popup) {
    static_cast<ZuDocumentQueryByRulePopupView&>(popup).queryByRule();
  });
}

void ZuDocumentQueryByRulePopupView::searchBarSearchButtonClicked(UISearchBar&) { queryByRule(); }
