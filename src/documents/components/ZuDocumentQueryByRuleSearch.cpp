/*
 * Finds an item either directly or in two steps, first words that match the text and then the
 * items of a chosen word. Typing starts a delayed query and a tapped word an immediate one;
 * answers replace the rows and tell the owner through callbacks. Whether a tap, a lone answer or
 * Done ends the search depends on the rule and search modes. Every ending goes through deliver,
 * which reports once. The object must be held by a shared_ptr, since timers and answers reach it
 * through weak_from_this.
 */
#include "documents/components/ZuDocumentQueryByRuleSearch.h"

#include <cctype>
#include <chrono>

#include "documents/components/ZuDocumentSearchPopupView.h"
#include "platform/foundation/NSTimer.h"

namespace {

constexpr auto kQueryDelay = std::chrono::milliseconds(500);
constexpr std::size_t kShortestSearchText = 3;

// For display only: a tapped word is searched for in the letter case the source gave.
std::string withCapitalFirstLetter(std::string word) {
  if (!word.empty()) word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
  return word;
}

}  // namespace

ZuDocumentQueryByRuleSearch::ZuDocumentQueryByRuleSearch(
    std::shared_ptr<ZuSearchItemSource> source, ZuSearchItemSource::PropertyValues folderDocumentObjectPropertyValues,
    std::string ruleCode, std::int32_t ruleMode, std::int32_t searchMode, bool isCachable)
    : source_(std::move(source)),
      folderDocumentObjectPropertyValues_(std::move(folderDocumentObjectPropertyValues)),
      ruleCode_(std::move(ruleCode)),
      ruleMode_(ruleMode),
      searchMode_(searchMode),
      isCachable_(isCachable) {}

ZuDocumentQueryByRuleSearch::~ZuDocumentQueryByRuleSearch() {
  if (searchTimer_) searchTimer_->invalidate();
}

// Picks one of three queries: items directly in direct mode, items once a word is chosen,
// otherwise words. A failed answer leaves the rows as they were.
void ZuDocumentQueryByRuleSearch::queryByRule() {
  if (!source_) return;
  // An answer may come after the search is gone; the weak pointer lets it end without effect and
  // without prolonging the search's life.
  std::weak_ptr<ZuDocumentQueryByRuleSearch> weak = weak_from_this();
  auto showItems = [weak](const ZuSearchItemSource::Items& items, const std::optional<ZuException>& error) {
    auto self = weak.lock();
    if (!self || error) return;
    self->showRows(std::vector<Row>(items.begin(), items.end()));
  };
  if (searchMode_ == kDirectSearchMode) {
    source_->querySearchItemsByRuleItemSearchTextFolderDocumentObjectPropertyValuesIsCachableOnQueriedSearchItems(
        ruleCode_, searchValue_, folderDocumentObjectPropertyValues_, isCachable_, showItems);
    return;
  }
  // Clears the old rows at once, without waiting for the answer to the empty text.
  if (searchValue_.empty()) showRows({});
  // The chosen word only selects this kind of query; the text sent is searchValue_. After tapping
  // "main" and typing on to "main o", items are sought for "main o".
  if (selectedWord_) {
    source_->querySearchItemsByRuleItemSearchTextOnQueriedSearchItems(
        ruleCode_, searchValue_,
        [weak, showItems](const ZuSearchItemSource::Items& items, const std::optional<ZuException>& error) {
          auto self = weak.lock();
          if (!self || error) return;
          // A lone item ends the search in the pick-listed mode. In other modes its name becomes
          // the search text and its row is still shown.
          if (items.size() == 1) {
            if (self->ruleMode_ == kPickListedItemRuleMode) {
              return self->deliver(items[0]->searchItemId(), items[0]->searchItemName());
            }
            self->searchValue_ = items[0]->searchItemName();
            self->showSearchText(self->searchValue_);
          }
          showItems(items, error);
        });
    return;
  }
  source_->querySearchWordsByRuleItemSearchTextOnQueriedSearchWords(
      ruleCode_, searchValue_, [weak](const std::vector<std::string>& words, const std::optional<ZuException>& error) {
        auto self = weak.lock();
        if (!self || error) return;
        self->showRows(std::vector<Row>(words.begin(), words.end()));
      });
}

void ZuDocumentQueryByRuleSearch::searchTextDidChange(const std::string& text) {
  // Any edit drops the picked item, so Done cannot deliver an item that no longer matches the
  // text.
  selectedSearchItem_ = nullptr;
  searchValue_ = ZuDocumentSearchPopupView::trimmedOfBlanks(text);
  // Emptying the text also forgets the chosen word, which returns the search to its word step.
  // Otherwise a query needs three characters: "ma" starts no timer, "mai" does.
  if (searchValue_.empty()) {
    selectedWord_.reset();
    restartSearchTimer();
  } else if (searchValue_.size() >= kShortestSearchText) {
    restartSearchTimer();
  }
}

void ZuDocumentQueryByRuleSearch::selectRowAtIndex(std::size_t index) {
  if (!searchResults_ || index >= searchResults_->size()) return;
  // A copy, because callbacks and answers may replace searchResults_ while the row is in use.
  const Row row = (*searchResults_)[index];
  if (const auto* word = std::get_if<std::string>(&row)) {
    selectedWord_ = *word;
    searchValue_ = *word;
    showSearchText(*word);
    return queryByRule();
  }
  const auto& item = std::get<std::shared_ptr<ZuSearchItem>>(row);
  if (!item) return;
  // These modes end on the tap; the others keep the item for Done and search again by its name.
  if (searchMode_ == kDirectSearchMode || ruleMode_ == kPickListedItemRuleMode) {
    return deliver(item->searchItemId(), item->searchItemName());
  }
  searchValue_ = item->searchItemName();
  selectedWord_ = item->searchItemName();
  showSearchText(searchValue_);
  // Set after showSearchText: if the owner reported the new text back through searchTextDidChange,
  // an earlier pick would be cleared.
  selectedSearchItem_ = item;
  queryByRule();
}

// Returns false, delivering nothing, only when the pick-listed mode has rows and text but no
// picked item. Without rows that mode delivers neither id nor name; otherwise a picked item goes
// out whole, or the text goes out as a name without an id.
bool ZuDocumentQueryByRuleSearch::done() {
  const bool noRows = !searchResults_ || searchResults_->empty();
  if (ruleMode_ == kPickListedItemRuleMode && !selectedSearchItem_ && !searchValue_.empty() && !noRows) return false;
  if (ruleMode_ == kPickListedItemRuleMode && noRows) {
    deliver(std::nullopt, std::nullopt);
  } else if (selectedSearchItem_) {
    deliver(selectedSearchItem_->searchItemId(), selectedSearchItem_->searchItemName());
  } else {
    deliver(std::nullopt, searchValue_);
  }
  return true;
}

std::string ZuDocumentQueryByRuleSearch::textOfRowAtIndex(std::size_t index) const {
  if (!searchResults_ || index >= searchResults_->size()) return "";
  const Row& row = (*searchResults_)[index];
  if (const auto* word = std::get_if<std::string>(&row)) return withCapitalFirstLetter(*word);
  const auto& item = std::get<std::shared_ptr<ZuSearchItem>>(row);
  return item ? item->searchItemName() : "";
}

void ZuDocumentQueryByRuleSearch::showRows(std::vector<Row> rows) {
  // Stored before the callback, as the owner reads the rows back while reloading.
  searchResults_ = std::move(rows);
  if (onRowsChanged) onRowsChanged();
}

void ZuDocumentQueryByRuleSearch::showSearchText(const std::string& text) {
  if (onSearchTextChanged) onSearchTextChanged(text);
}

void ZuDocumentQueryByRuleSearch::deliver(const std::optional<std::string>& searchItemId,
                                          const std::optional<std::string>& searchItemName) {
  // Delivered once; the owner closes.
  auto selected = std::move(onSearchItemSelected);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly; a second
  // delivery, even from within the callback, then finds nothing to call.
  onSearchItemSelected = nullptr;
  // Stops a pending typing query from running after the pick.
  if (searchTimer_) searchTimer_->invalidate();
  if (selected) selected(searchItemId, searchItemName);
}

// Each call replaces the pending timer, so a query runs 500 ms after the last change: changes at 0
// and 200 ms give one query at 700 ms.
void ZuDocumentQueryByRuleSearch::restartSearchTimer() {
  if (searchTimer_) searchTimer_->invalidate();
  std::weak_ptr<ZuDocumentQueryByRuleSearch> weak = weak_from_this();
  searchTimer_ = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(kQueryDelay, false, [weak](NSTimer&) {
    if (auto self = weak.lock()) self->queryByRule();
  });
}
