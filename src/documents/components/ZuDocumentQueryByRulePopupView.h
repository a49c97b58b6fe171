#pragma once
// ZuDocumentQueryByRulePopupView: the popup in which a person finds one item
// of a server search rule and picks it. In search mode 1 the items are
// searched at once (all of them for an empty text, narrowed by record
// values, from the cache when allowed). In any other mode the text first
// finds search words; picking a word lists its items. Rule mode 2 insists
// on a listed item: an item search that finds exactly one delivers it at
// once, and "Done" with a typed text but no pick asks to pick one first.
// A search runs 0.5 s after the last edit once the text has three
// characters (or is cleared), and at once on the search key.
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

#include "documents/components/ZuDocumentSearchPopupView.h"
#include "documents/components/ZuSearchItemSource.h"

class ZuDocumentQueryByRulePopupView : public ZuDocumentSearchPopupView {
 public:
  using OnSearchItemSelected = std::function<void(const std::string& searchItemId, const std::string& searchItemName)>;
  // A search word or an item.
  using Row = std::variant<std::string, std::shared_ptr<ZuSearchItem>>;
  static constexpr std::int32_t kPickListedItemRuleMode = 2;
  static constexpr std::int32_t kDirectSearchMode = 1;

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
  const std::optional<std::vector<Row>>& searchResults() const { return searchResults_; }
  const std::shared_ptr<ZuSearchItem>& selectedSearchItem() const { return selectedSearchItem_; }

  // Runs one search of the current text.
  void queryByRule();
  void doneButtonPressed() override;

  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
  void searchBarTextDidChange(UISearchBar& searchBar, const std::string& searchText) override;
  void searchBarSearchButtonClicked(UISearchBar& searchBar) override;

 private:
  void onSearchItemSelected(const std::string& searchItemId, const std::string& searchItemName);
  void showRows(std::vector<Row> rows);
  void restartSearch();

  std::shared_ptr<ZuSearchItemSource> source_;
  ZuSearchItemSource::PropertyValues folderDocumentObjectPropertyValues_;
  std::string ruleCode_;
  std::int32_t ruleMode_;
  std::int32_t searchMode_;
  bool isCachable_;
  OnSearchItemSelected onSearchItemSelected_;
  std::optional<std::vector<Row>> searchResults_;
  std::shared_ptr<ZuSearchItem> selectedSearchItem_;
  std::string searchValue_;
  std::optional<std::string> selectedWord_;
};
