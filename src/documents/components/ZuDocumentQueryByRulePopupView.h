#pragma once
// ZuDocumentQueryByRulePopupView: the popup in which a person finds one item
// of a server search rule and picks it, by the search of
// ZuDocumentQueryByRuleSearch; the modal screen of the string input
// (ZuDocumentQueryByRuleSearchController) searches the same way.
//
//   auto popup = ZuDocumentQueryByRulePopupView::popupViewWithFrame(UIScreen::mainScreen()->bounds(), tint,
//       source, {}, "LOCATIONS", 0, 1, false, [](const std::string& id, const std::string& name) { ... });
//   popup->show();
//
// The callback gets (id, name), an empty text for an absent one, just
// before the popup hides. Answers that arrive late still replace the rows.
// Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "documents/components/ZuDocumentQueryByRuleSearch.h"
#include "documents/components/ZuDocumentSearchPopupView.h"
#include "documents/components/ZuSearchItemSource.h"

class ZuDocumentQueryByRulePopupView : public ZuDocumentSearchPopupView {
 public:
  using OnSearchItemSelected = std::function<void(const std::string& searchItemId, const std::string& searchItemName)>;
  using Row = ZuDocumentQueryByRuleSearch::Row;
  static constexpr std::int32_t kPickListedItemRuleMode = ZuDocumentQueryByRuleSearch::kPickListedItemRuleMode;
  static constexpr std::int32_t kDirectSearchMode = ZuDocumentQueryByRuleSearch::kDirectSearchMode;

  // In search mode 1 the first search (of all items) starts at once. A
  // source of none searches nothing.
  static std::shared_ptr<ZuDocumentQueryByRulePopupView> popupViewWithFrame(
      CGRect frame, std::shared_ptr<UIColor> barTintColor, std::shared_ptr<ZuSearchItemSource> source,
      ZuSearchItemSource::PropertyValues folderDocumentObjectPropertyValues, std::string ruleCode,
      std::int32_t ruleMode, std::int32_t searchMode, bool isCachable, OnSearchItemSelected onSearchItemSelected);

  ZuDocumentQueryByRulePopupView(CGRect frame, std::shared_ptr<UIColor> barTintColor,
                                 std::shared_ptr<ZuSearchItemSource> source,
                                 ZuSearchItemSource::PropertyValues folderDocumentObjectPropertyValues,
                                 std::string ruleCode, std::int32_t ruleMode, std::int32_t searchMode,
                                 bool isCachable, OnSearchItemSelected onSearchItemSelected);

  // None before the first answer.
  const std::optional<std::vector<Row>>& searchResults() const { return search_->searchResults(); }
  const std::shared_ptr<ZuSearchItem>& selectedSearchItem() const { return search_->selectedSearchItem(); }

  // Runs one search of the current text.
  void queryByRule() { search_->queryByRule(); }
  void doneButtonPressed() override;

  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
  void searchBarTextDidChange(UISearchBar& searchBar, const std::string& searchText) override;
  void searchBarSearchButtonClicked(UISearchBar& searchBar) override;

 private:
  // Has the search reach the popup; once, after it is made.
  void connectSearch();

  std::shared_ptr<ZuDocumentQueryByRuleSearch> search_;
  OnSearchItemSelected onSearchItemSelected_;
};
