#pragma once
// ZuDocumentQueryByRuleSearchController: the full-screen list in which a
// person finds one item of a server search rule, presented modally by an
// input. Its header holds "Cancel", the search bar (which takes the
// keyboard once shown) and "Done"; it searches as the popup does
// (ZuDocumentQueryByRuleSearch) and dismisses itself once it has an answer.
//
//   auto search = ZuDocumentQueryByRuleSearchController::searchControllerWithBarTintColorDocumentObjectManagerRuleCodeRuleModeOnSearchItemSelected(
//       tint, source, "LOCATIONS", 2, [](const auto& id, const auto& name) { ... });
//   screen->presentViewControllerAnimatedCompletion(search, true, nullptr);
//
// The callback gets (id, name), either absent, just before the dismissal;
// "Cancel" delivers nothing. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "documents/components/ZuDocumentQueryByRuleSearch.h"
#include "documents/components/ZuDocumentSearchController.h"

class ZuDocumentQueryByRuleSearchController : public ZuDocumentSearchController {
 public:
  using OnSearchItemSelected = std::function<void(const std::optional<std::string>& searchItemId,
                                                  const std::optional<std::string>& searchItemName)>;

  // In search mode 1 the first search (of all items) starts at once.
  static std::shared_ptr<ZuDocumentQueryByRuleSearchController>
  searchControllerWithBarTintColorDocumentObjectManagerFolderDocumentObjectPropertyValuesRuleCodeRuleModeSearchModeIsCachableOnSearchItemSelected(
      std::shared_ptr<UIColor> barTintColor, std::shared_ptr<ZuSearchItemSource> source,
      ZuSearchItemSource::PropertyValues folderDocumentObjectPropertyValues, std::string ruleCode,
      std::int32_t ruleMode, std::int32_t searchMode, bool isCachable, OnSearchItemSelected onSearchItemSelected);
  // The string input's form: no record values, words first, no cache.
  static std::shared_ptr<ZuDocumentQueryByRuleSearchController>
  searchControllerWithBarTintColorDocumentObjectManagerRuleCodeRuleModeOnSearchItemSelected(
      std::shared_ptr<UIColor> barTintColor, std::shared_ptr<ZuSearchItemSource> source, std::string ruleCode,
      std::int32_t ruleMode, OnSearchItemSelected onSearchItemSelected);

  ZuDocumentQueryByRuleSearchController(std::shared_ptr<UIColor> barTintColor,
                                        std::shared_ptr<ZuDocumentQueryByRuleSearch> search,
                                        OnSearchItemSelected onSearchItemSelected);

  const std::shared_ptr<ZuDocumentQueryByRuleSearch>& search() const { return search_; }

  // "Done": delivers, or asks to pick a listed item first.
  void doneButtonPressed() override;
  // "Cancel": dismisses without a result.
  void cancelButtonPressed() override;

  void viewDidAppear(bool animated) override;

  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
  void searchBarTextDidChange(UISearchBar& searchBar, const std::string& searchText) override;
  void searchBarSearchButtonClicked(UISearchBar& searchBar) override;

 private:
  std::shared_ptr<ZuDocumentQueryByRuleSearch> search_;
  OnSearchItemSelected onSearchItemSelected_;
};
