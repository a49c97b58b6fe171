#pragma once
// ZuDocumentQueryByRuleSearch: how a person finds one item of a server
// search rule, apart from where it is shown (the popup over the window or
// the modal screen). In search mode 1 the items are searched at once (all
// of them for an empty text, narrowed by record values, from the cache
// when allowed). In any other mode the text first finds search words;
// picking a word lists its items. Rule mode 2 insists on a listed item: an
// item search that finds exactly one delivers it at once, and "Done" with
// a typed text but no pick asks to pick one first. A search runs 0.5 s
// after the last edit once the text has three characters (or is cleared),
// and at once on the search key.
//
//   auto search = std::make_shared<ZuDocumentQueryByRuleSearch>(source, values, "LOCATIONS", 0, 1, false);
//   search->onRowsChanged = [table] { table->reloadData(); };
//   search->onSearchItemSelected = [](const auto& id, const auto& name) { ... };   // then the owner closes
//   search->searchTextDidChange("mai");
//
// Answers that arrive late still replace the rows. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "documents/components/ZuSearchItemSource.h"

class NSTimer;

class ZuDocumentQueryByRuleSearch : public std::enable_shared_from_this<ZuDocumentQueryByRuleSearch> {
 public:
  // A search word or an item.
  using Row = std::variant<std::string, std::shared_ptr<ZuSearchItem>>;
  static constexpr std::int32_t kPickListedItemRuleMode = 2;
  static constexpr std::int32_t kDirectSearchMode = 1;

  // A source of none searches nothing.
  ZuDocumentQueryByRuleSearch(std::shared_ptr<ZuSearchItemSource> source,
                              ZuSearchItemSource::PropertyValues folderDocumentObjectPropertyValues,
                              std::string ruleCode, std::int32_t ruleMode, std::int32_t searchMode, bool isCachable);
  ~ZuDocumentQueryByRuleSearch();

  // The rows changed.
  std::function<void()> onRowsChanged;
  // The search text changed from within (a picked word or item).
  std::function<void(const std::string& text)> onSearchTextChanged;
  // The result: (id, name), either absent; the owner then closes.
  std::function<void(const std::optional<std::string>& searchItemId, const std::optional<std::string>& searchItemName)>
      onSearchItemSelected;

  // None before the first answer.
  const std::optional<std::vector<Row>>& searchResults() const { return searchResults_; }
  const std::shared_ptr<ZuSearchItem>& selectedSearchItem() const { return selectedSearchItem_; }
  std::int32_t searchMode() const { return searchMode_; }

  // Runs one search of the current text.
  void queryByRule();
  // An edit of the search text.
  void searchTextDidChange(const std::string& text);
  // A tap on the row.
  void selectRowAtIndex(std::size_t index);
  // "Done": delivers, or answers false when the person must pick a listed
  // item first.
  [[nodiscard]] bool done();
  // The row's text: a word with its first letter in upper case, an item's
  // name.
  std::string textOfRowAtIndex(std::size_t index) const;

 private:
  void showRows(std::vector<Row> rows);
  void showSearchText(const std::string& text);
  void deliver(const std::optional<std::string>& searchItemId, const std::optional<std::string>& searchItemName);
  void restartSearchTimer();

  std::shared_ptr<ZuSearchItemSource> source_;
  ZuSearchItemSource::PropertyValues folderDocumentObjectPropertyValues_;
  std::string ruleCode_;
  std::int32_t ruleMode_;
  std::int32_t searchMode_;
  bool isCachable_;
  std::optional<std::vector<Row>> searchResults_;
  std::shared_ptr<ZuSearchItem> selectedSearchItem_;
  std::string searchValue_;
  std::optional<std::string> selectedWord_;
  std::shared_ptr<NSTimer> searchTimer_;
};
