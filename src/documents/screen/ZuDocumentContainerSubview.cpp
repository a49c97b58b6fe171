/*
 * Arranges topic units in one or more columns and shows those whose rules hold. Units are first
 * collected into columnViews_, where a null entry ends a run, that is, one column's part of a row.
 * An update with the answers filters them into visibleColumnViews_, and layoutColumns then stacks
 * those runs into column views and sets the container's height. Layout uses up the filtered lists,
 * so an update has to come before each layout. Containers inside containers get the last store and
 * insert properties and go through the same two steps.
 */
#include "documents/screen/ZuDocumentContainerSubview.h"

#include <algorithm>
#include <cmath>

#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuExpressionAnd.h"
#include "documents/screen/internal/ZuDocumentElementKind.h"
#include "documents/screen/internal/ZuDocumentInsertPropertyText.h"
#include "platform/uikit/UIColor.h"

namespace {

// Whether the rules hold for these answers; no rules always hold.
bool containedUnitRulesHold(const ZuDocumentTopicSubview::Expressions& expressions,
                            const ZuExpression::InsertProperties& insertProperties,
                            const ZuExpression::Answers& answers) {
  if (expressions.empty()) return true;
  // Several rules are joined with "and": one that fails hides the unit.
  return ZuExpressionAnd::expressionWithExpressionList(expressions)
      ->executeWithInsertPropertiesDocumentElementInputAnswers(insertProperties, answers);
}

ZuExpression::Answers containedUnitAnswers(const std::shared_ptr<ZuDocumentAnswerStore>& store,
                                           const std::optional<std::string>& inputListCode,
                                           std::int64_t inputListItemIndex) {
  // Without a store the rules are still evaluated, against no answers at all.
  if (!store) return {};
  // An empty list code counts as none and gives the answers of the whole document; otherwise they
  // are those of one item of the input list.
  if (inputListCode && !inputListCode->empty()) {
    return store->getAnswersWithInputListCodeInputListItemIndex(inputListCode, inputListItemIndex);
  }
  return store->getAnswers();
}

}  // namespace

// The column lists are sized from the raised count, so a count of 0 or below still gives one list
// and the index of column 1 is valid.
ZuDocumentContainerSubview::ZuDocumentContainerSubview(CGRect frame, std::int32_t elementType,
                                                       Expressions visibilityExpressions, std::int32_t columnCount,
                                                       std::vector<std::int32_t> columnRatios,
                                                       std::int32_t columnVerticalAlignment)
    : ZuDocumentTopicSubview(frame, elementType, kNoInput, "", "", false, std::move(visibilityExpressions)),
      // A group needs a column to hold its children.
      columnCount_(std::max(columnCount, 1)),
      columnRatios_(std::move(columnRatios)),
      columnVerticalAlignment_(columnVerticalAlignment),
      columnViews_(static_cast<std::size_t>(columnCount_)) {}

std::shared_ptr<ZuDocumentContainerSubview> ZuDocumentContainerSubview::initBlockSubviewWithFrameVisibilityExpressions(
    CGRect frame, Expressions visibilityExpressions) {
  // A block is a container with a single column and no ratios, which therefore gets the full
  // width.
  return std::make_shared<ZuDocumentContainerSubview>(frame, kBlock, std::move(visibilityExpressions), 1,
                                                      std::vector<std::int32_t>{}, 0);
}

std::shared_ptr<ZuDocumentContainerSubview>
ZuDocumentContainerSubview::initColumnSubviewWithFrameVisibilityExpressionsColumnCountColumnRatiosColumnVerticalAlignment(
    CGRect frame, Expressions visibilityExpressions, std::int32_t columnCount, std::vector<std::int32_t> columnRatios,
    std::int32_t columnVerticalAlignment) {
  return std::make_shared<ZuDocumentContainerSubview>(frame, kColumnGroup, std::move(visibilityExpressions),
                                                      columnCount, std::move(columnRatios), columnVerticalAlignment);
}

// --- Filling --------------------------------------------------------------------

void ZuDocumentContainerSubview::addSubviewToColumn(const std::shared_ptr<ZuDocumentTopicSubview>& view) {
  // Null is refused because a null entry in these lists means the end of a run.
  if (!view) return;
  // Units are gathered in a working copy of the column, which toNextColumn writes back. Units
  // added after the last toNextColumn are thus not yet seen by the update or the layout.
  if (!currentColumnViews_) currentColumnViews_ = columnViews_[static_cast<std::size_t>(columnIndex_ - 1)];
  currentColumnViews_->push_back(view);
}

void ZuDocumentContainerSubview::toNextColumn() {
  if (!currentColumnViews_) currentColumnViews_ = columnViews_[static_cast<std::size_t>(columnIndex_ - 1)];
  // With two columns, adding A, B and C with a call to this method after each leaves column 1 as
  // A, null, C, null and column 2 as B, null: two rows, the second with one run.
  currentColumnViews_->push_back(nullptr);
  columnViews_[static_cast<std::size_t>(columnIndex_ - 1)] = std::move(*currentColumnViews_);
  currentColumnViews_.reset();
  // Columns count from 1 and wrap round after the last, which begins the next row.
  columnIndex_ = columnIndex_ >= columnCount_ ? 1 : columnIndex_ + 1;
}

std::int32_t ZuDocumentContainerSubview::getColumnRatioForColumn(std::int32_t column) const {
  // A column without a ratio of its own weighs 1.
  if (column < 1 || static_cast<std::size_t>(column) > columnRatios_.size()) return 1;
  return columnRatios_[static_cast<std::size_t>(column - 1)];
}

std::int32_t ZuDocumentContainerSubview::getTotalColumnRatio() const {
  std::int32_t total = 0;
  for (std::int32_t ratio : columnRatios_) total += ratio;
  // Without ratios the sum is 0, so the column count takes its place: columns of weight 1 share
  // the width evenly, and the division by this total cannot meet a zero.
  return std::max(total, columnCount_);
}

float ZuDocumentContainerSubview::getWidthForColumn(std::int32_t column) const {
  // Ratios 1 and 2 on a width of 300 give 300 * 1 / 3 = 100 and 300 * 2 / 3 = 200.
  return static_cast<float>(width()) * static_cast<float>(getColumnRatioForColumn(column)) /
         static_cast<float>(getTotalColumnRatio());
}

// --- Visibility -------------------------------------------------------------------

void ZuDocumentContainerSubview::setAnswerStoreInsertProperties(std::shared_ptr<ZuDocumentAnswerStore> answerStore,
                                                                InsertProperties insertProperties) {
  // Both are kept after the call, because the input checks and the refresh of nested containers
  // use them later without being given them again.
  lastAnswerStore_ = std::move(answerStore);
  lastInsertProperties_ = std::move(insertProperties);
}

void ZuDocumentContainerSubview::updateVisibleColumnsWithAnswerStoreInsertPropertiesInputListCodeInputListItemIndex(
    std::shared_ptr<ZuDocumentAnswerStore> answerStore, InsertProperties insertProperties,
    const std::optional<std::string>& inputListCode, std::int64_t inputListItemIndex) {
  // This must come first: the parameters are moved away here, and the lines below read the stored
  // members.
  setAnswerStoreInsertProperties(std::move(answerStore), std::move(insertProperties));
  const Answers answers = containedUnitAnswers(lastAnswerStore_, inputListCode, inputListItemIndex);
  // The filtered lists are rebuilt from columnViews_, which stays untouched, so a unit hidden now
  // can return with other answers.
  visibleColumnViews_.clear();
  for (std::int32_t column = 1; column <= static_cast<std::int32_t>(columnViews_.size()); ++column) {
    ColumnEntries shown;
    for (const auto& entry : columnViews_[static_cast<std::size_t>(column - 1)]) {
      if (!entry) {
        // The end of a run is kept even if each unit before it is hidden; dropping it would pull
        // the next row's units up into this one.
        shown.push_back(nullptr);
        continue;
      }
      if (entry->displayMode() == kHidden) continue;
      if (!containedUnitRulesHold(entry->visibilityExpressions(), lastInsertProperties_, answers)) continue;
      // A unit with an insert property value is not shown itself. A text made from the present
      // answers takes its place, fitted to the column's width and rebuilt at each update.
      if (entry->insertPropertyValue().empty()) {
        shown.push_back(entry);
      } else if (auto text = getTopicSubviewForInsertPropertyValueMaxWidthAnswerStore(
                     entry->insertPropertyValue(), getWidthForColumn(column), lastAnswerStore_)) {
        // The new text takes over the location of the unit it replaces, so it still stands for the
        // same document element.
        text->setDocumentElementLocation(entry->documentElementLocation());
        shown.push_back(text);
      }
    }
    visibleColumnViews_.push_back(std::move(shown));
  }
}

std::shared_ptr<ZuDocumentTopicSubview> ZuDocumentContainerSubview::getTopicSubviewForInsertPropertyValueMaxWidthAnswerStore(
    const std::string& insertPropertyValue, float maxWidth, const std::shared_ptr<ZuDocumentAnswerStore>& answerStore) {
  const std::string text = ZuDocumentInsertPropertyText::textOfCodes(insertPropertyValue, answerStore.get(), {});
  return ZuDocumentInsertPropertyText::unitWithTextMaxWidthTextColorListMode(text, maxWidth, UIColor::blackColor(),
                                                                             false, 0, {});
}

bool ZuDocumentContainerSubview::isVisibleTopicSubviewWithInputAnswersShouldCheckSubviews(
    const ZuDocumentTopicSubview& unit, const Answers& answers, bool shouldCheckSubviews) const {
  if (unit.displayMode() == kHidden) return false;
  const auto* container = dynamic_cast<const ZuDocumentContainerSubview*>(&unit);
  if (shouldCheckSubviews && container && container->hasVisibleInputProperties()) return true;
  const std::int32_t type = unit.elementType();
  if (type != ZuDocumentElementKind::kInputProperty && !container) return false;
  // Element units carry no insert properties of their own.
  return containedUnitRulesHold(unit.visibilityExpressions(), {}, answers);
}

bool ZuDocumentContainerSubview::hasVisibleInputProperties() const {
  // No input list is meant here, so the item index of -1 is not used.
  return hasVisibleInputPropertiesWithInputListCodeInputListItemIndex(std::nullopt, -1);
}

bool ZuDocumentContainerSubview::hasVisibleInputPropertiesWithInputListCodeInputListItemIndex(
    const std::optional<std::string>& inputListCode, std::int64_t inputListItemIndex) const {
  const Answers answers = containedUnitAnswers(lastAnswerStore_, inputListCode, inputListItemIndex);
  // The container's own rules come first, since hidden it can show no input. The last argument
  // must be false: with true the check would call back into this method for the same container
  // without end.
  if (!isVisibleTopicSubviewWithInputAnswersShouldCheckSubviews(*this, answers, false)) return false;
  for (const auto& column : columnViews_) {
    for (const auto& entry : column) {
      // The search goes through the full columnViews_ and judges the rules itself, so it needs the
      // stored answers but not an up-to-date filtered list.
      if (entry && isVisibleTopicSubviewWithInputAnswersShouldCheckSubviews(*entry, answers, true)) return true;
    }
  }
  return false;
}

// --- Layout --------------------------------------------------------------------------

void ZuDocumentContainerSubview::layoutColumns() {
  // A copy, because removing a child changes the list being walked.
  const auto children = subviews();
  for (const auto& child : children) child->removeFromSuperview();
  layoutColumnViews();
}

void ZuDocumentContainerSubview::refreshNestedContainer(ZuDocumentTopicSubview& child) const {
  if (auto* nested = dynamic_cast<ZuDocumentContainerSubview*>(&child)) {
    // A nested container has to be filtered before it is laid out, and both before its height is
    // read, or its parent would stack by an old height.
    nested->updateVisibleColumnsWithAnswerStoreInsertProperties(lastAnswerStore_, lastInsertProperties_);
    nested->layoutColumns();
  }
}

void ZuDocumentContainerSubview::layoutColumnViews() {
  // Before the first update, and after a reset, there is nothing to place.
  if (visibleColumnViews_.empty()) {
    setHeight(0);
    return;
  }
  std::vector<float> offsets(static_cast<std::size_t>(columnCount_), 0);
  // The offsets are measured before the loop, which erases the runs it has placed and would leave
  // too little to measure.
  if (columnVerticalAlignment_ != 0) offsets = getColumnYPositions();
  CGFloat rowTop = 0;
  CGFloat x = 0;
  CGFloat rowBottom = 0;
  std::int32_t columnsDone = 0;
  std::int32_t column = 1;
  // Bounded: each pass consumes a run of some column, or ends.
  for (;;) {
    auto& entries = visibleColumnViews_[static_cast<std::size_t>(column - 1)];
    const CGFloat columnWidth = getWidthForColumn(column);
    auto columnView = std::make_shared<UIView>(CGRect{x, rowTop, columnWidth, 0});
    addSubview(columnView);
    CGFloat y = std::trunc(offsets[static_cast<std::size_t>(column - 1)]);
    // An empty column is given an end of run, so that it passes through the steps below as a
    // finished column.
    if (entries.empty()) entries.push_back(nullptr);
    std::size_t at = 0;
    // A text's negative room after it must not leave the text outside its
    // column, where the next row would draw over it.
    CGFloat lowest = 0;
    for (; at < entries.size() && entries[at]; ++at) {
      auto& child = *entries[at];
      // Only units close to the container's top are moved down to their minimum; further below,
      // the unit above already decides the position.
      if (rowTop <= 7 && y <= 7) y = std::max(y, child.minimumOriginY());
      // This can change the child's height, which the lines below rely on.
      refreshNestedContainer(child);
      child.setOriginY(y);
      columnView->addSubview(entries[at]);
      // The last unit of a run has no next one: what follows is a null entry or the end of the
      // list.
      const ZuDocumentTopicSubview* next = at + 1 < entries.size() ? entries[at + 1].get() : nullptr;
      lowest = std::max(lowest, std::trunc(y + child.height()));
      y = std::trunc(y + child.height()) + child.spaceAfter(false, next);
    }
    // A text 20 high with -5 after it leaves y at 15, but the column still becomes 20 high.
    y = std::max(y, lowest);
    // Nothing is left behind this run, so the column is finished. With column 1 as A, null, C,
    // null and column 2 as B, null, the passes place A, then B (one done), then C (two done), and
    // the layout ends.
    if (at + 1 >= entries.size()) ++columnsDone;
    columnView->setHeight(y);
    rowBottom = std::max(rowBottom, std::trunc(rowTop + y));
    if (columnsDone >= columnCount_ || at >= entries.size()) {
      setHeight(rowBottom);
      return;
    }
    // The placed run goes together with its end marker, so the next pass over this column starts
    // at index 0 with the next row's units.
    entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(at + 1));
    x += std::trunc(columnWidth);
    if (column >= columnCount_) {
      column = 1;
      rowTop = rowBottom;
    } else {
      ++column;
    }
  }
}

// Estimates a column's height over all its rows, as null entries are skipped and the rest added
// up. It is no pure query: nested containers are refreshed and laid out on the way to get their
// real heights. A column outside the filtered lists counts as 0.
float ZuDocumentContainerSubview::getHeightForColumn(std::int32_t column) {
  if (column < 1 || static_cast<std::size_t>(column) > visibleColumnViews_.size()) return 0;
  float height = 0;
  const auto& entries = visibleColumnViews_[static_cast<std::size_t>(column - 1)];
  for (std::size_t at = 0; at < entries.size(); ++at) {
    if (!entries[at]) continue;
    auto& child = *entries[at];
    const bool startsLow = child.elementType() == ZuDocumentElementKind::kImage ||
                           (child.elementType() == ZuDocumentElementKind::kInputProperty && child.propertyType() == 11);
    // The minimum matters while little has been added up: at height 0 an image starts at 8, but at
    // 50 it stays at 50.
    height = std::max(height, static_cast<float>(startsLow ? 8 : child.minimumOriginY()));
    refreshNestedContainer(child);
    height += static_cast<float>(child.height());
    const ZuDocumentTopicSubview* next = at + 1 < entries.size() ? entries[at + 1].get() : nullptr;
    // The estimate takes a header's own line closer than the stacking does.
    height += child.elementType() == ZuDocumentElementKind::kHeader ? -5.0F
                                                                     : static_cast<float>(child.spaceAfter(false, next));
  }
  return height;
}

std::vector<float> ZuDocumentContainerSubview::getColumnYPositions() {
  std::vector<float> heights;
  float tallest = 0;
  for (std::int32_t column = 1; column <= columnCount_; ++column) {
    heights.push_back(getHeightForColumn(column));
    tallest = std::max(tallest, heights.back());
  }
  std::vector<float> offsets;
  for (float height : heights) {
    const float room = tallest - height;
    // With columns of 100 and 60 the shorter one has 40 to spare: alignment 1 centres it with an
    // offset of 20, alignment 2 moves it to the bottom with 40, and other values leave it at the
    // top. The tallest column gets 0.
    offsets.push_back(columnVerticalAlignment_ == 1 ? room * 0.5F : columnVerticalAlignment_ == 2 ? room : 0);
  }
  return offsets;
}

std::shared_ptr<UIView> ZuDocumentContainerSubview::getViewWithTagSubviews(
    std::int64_t tag, const std::vector<std::shared_ptr<UIView>>& views) {
  for (const auto& view : views) {
    if (!view) continue;
    if (auto found = view->viewWithTag(tag)) return found;
  }
  return nullptr;
}

void ZuDocumentContainerSubview::clearInputPropertyWithDocumentPropertyCode(const std::string& propertyCode) {
  // This walks the full lists, so units hidden by their rules are cleared as well.
  for (const auto& column : columnViews_) {
    for (const auto& entry : column) {
      if (entry) entry->clearInputPropertyWithDocumentPropertyCode(propertyCode);
    }
  }
}

void ZuDocumentContainerSubview::reset() {
  // Units gathered since the last toNextColumn are not in columnViews_ yet, so the loop over the
  // columns below would miss them.
  if (currentColumnViews_) {
    for (const auto& entry : *currentColumnViews_) {
      if (!entry) continue;
      entry->reset();
      entry->removeFromSuperview();
    }
  }
  currentColumnViews_.reset();
  for (const auto& column : columnViews_) {
    for (const auto& entry : column) {
      if (entry) entry->reset();
    }
  }
  // The column slots themselves go too, so the container must not be filled again afterwards:
  // addSubviewToColumn would index into an empty list.
  columnViews_.clear();
  visibleColumnViews_.clear();
  // The store belongs to the screen, which resets it itself.
  lastAnswerStore_.reset();
  lastInsertProperties_.clear();
  columnRatios_.clear();
  // The base class comes last, when the children have been reset and the lists let go.
  ZuDocumentTopicSubview::reset();
}

std::string ZuDocumentContainerSubview::debugAttributes() const {
  return ZuDocumentTopicSubview::debugAttributes() + " columns=" + std::to_string(columnCount_);
}
