/*
 * Keeps the items of a repeatable input group in step with the list's answer in the store. The
 * first layout with a live engine builds the items; later layouts just stack the existing ones
 * with their "-" rows and the closing "+" row. Adding or removing changes the store and
 * inputListItems_ together, then didUpdateInputList renumbers and lays out. An item's position is
 * its index in both, so the two orders must stay the same.
 */
#include "documents/screen/ZuDocumentInputListSubview.h"

#include "documents/ZuDocumentElementInputAnswer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "settings/ZuVapraSettings.h"

ZuDocumentInputListSubview::ZuDocumentInputListSubview(CGRect frame, std::string listCode, std::int64_t minCount,
                                                       std::int64_t maxCount, std::int64_t listDisplayMode,
                                                       std::int64_t sortDirection, std::string addRuleCode,
                                                       Expressions visibilityExpressions)
    : ZuDocumentContainerSubview(frame, kInputList, std::move(visibilityExpressions), 1, {}, 0),
      listCode_(std::move(listCode)),
      minCount_(minCount),
      maxCount_(maxCount),
      listDisplayMode_(listDisplayMode),
      sortDirection_(sortDirection),
      addRuleCode_(std::move(addRuleCode)) {}

// Climbs from the view to the nearest enclosing list, keeping the child it came through, and
// counts the topic subviews before that child. Separators and buttons are not counted, so a view
// in the second item gives index 1. In nested lists the innermost one wins.
ZuDocumentAnswerStore::Handler ZuDocumentInputListSubview::inputListPositionOfView(const UIView& view) {
  std::shared_ptr<UIView> item = const_cast<UIView&>(view).shared_from_this();
  for (auto parent = item->superview(); parent; item = parent, parent = parent->superview()) {
    auto list = std::dynamic_pointer_cast<ZuDocumentInputListSubview>(parent);
    if (!list) continue;
    std::int64_t index = 0;
    for (const auto& sibling : list->subviews()) {
      if (sibling == item) return ZuDocumentAnswerStore::InputListPosition{list->listCode(), index};
      if (std::dynamic_pointer_cast<ZuDocumentTopicSubview>(sibling)) ++index;
    }
  }
  return std::nullopt;
}

std::int64_t ZuDocumentInputListSubview::storedItemCount() const {
  const auto& store = lastAnswerStore();
  auto answer = store ? store->getAnswerWithPropertyTypeCodeTopicIndex(listCode_, -1) : nullptr;
  // Without a store or an answer the list counts as empty.
  return answer ? static_cast<std::int64_t>(answer->inputAnswerValues().size()) : 0;
}

void ZuDocumentInputListSubview::updateVisibleColumnsWithAnswerStoreInsertPropertiesInputListCodeInputListItemIndex(
    std::shared_ptr<ZuDocumentAnswerStore> answerStore, InsertProperties insertProperties,
    const std::optional<std::string>& /*inputListCode*/, std::int64_t /*inputListItemIndex*/) {
  // Kept even before any item exists, because the first layout reads the store to learn how many
  // to build.
  setAnswerStoreInsertProperties(std::move(answerStore), std::move(insertProperties));
  if (!inputListItems_) return;
  for (std::size_t k = 0; k < inputListItems_->size(); ++k) {
    refreshItem(*(*inputListItems_)[k], static_cast<std::int64_t>(k));
  }
}

void ZuDocumentInputListSubview::refreshItem(ZuDocumentContainerSubview& item, std::int64_t index) {
  item.updateVisibleColumnsWithAnswerStoreInsertPropertiesInputListCodeInputListItemIndex(
      lastAnswerStore(), lastInsertProperties(), listCode_, index);
  // Laid out after the visibility pass, since shown and hidden inputs decide the item's height,
  // which the list stacks by.
  item.layoutColumns();
}

bool ZuDocumentInputListSubview::hasVisibleInputProperties() const {
  if (!inputListItems_) return false;
  for (std::size_t k = 0; k < inputListItems_->size(); ++k) {
    if ((*inputListItems_)[k]->hasVisibleInputPropertiesWithInputListCodeInputListItemIndex(
            listCode_, static_cast<std::int64_t>(k)))
      return true;
  }
  return false;
}

void ZuDocumentInputListSubview::layoutColumns() {
  // A copy, because removing a child changes the list being walked.
  const auto children = subviews();
  for (const auto& child : children) child->removeFromSuperview();
  layoutInputListItems();
}

void ZuDocumentInputListSubview::buildNextItem(const std::shared_ptr<ZuDocumentInputListEngine>& engine) {
  const auto index = static_cast<std::int64_t>(inputListItems_->size());
  // The block may capture this bare, because the engine runs it before the call returns.
  engine
      ->getInputListItemElementViewsWithInputListInputListCodeInputListItemIndexElementsOnDidGetInputListItemElementViews(
          *this, listCode_, index, inputListItemElements_, [this, index](const Units& units) {
            auto item = createInputListItemWithElementViews(units);
            inputListItems_->push_back(item);
            refreshItem(*item, index);
          });
}

void ZuDocumentInputListSubview::layoutInputListItems() {
  const std::int64_t stored = storedItemCount();
  // With 1 stored item and a minimum of 3, three are built, and the last two get a new answer
  // first. The stored count is read once, before those answers are added.
  const std::int64_t target = stored > minCount_ ? stored : minCount_;
  auto engine = renderingEngine_.lock();
  // If the engine is gone the items stay unset, so a later layout can still build them.
  if (!inputListItems_ && engine) {
    inputListItems_.emplace();
    for (std::int64_t built = 0; built < target; ++built) {
      // An item shown to reach the minimum is stored as a typed one is, so
      // that its edits have an item to go to.
      if (built >= stored && lastAnswerStore()) {
        lastAnswerStore()->addInputListItemAnswerWithInputListCodeElements(listCode_, inputListItemElements_);
      }
      const std::size_t before = inputListItems_->size();
      buildNextItem(engine);
      // Stops when the engine handed over no units; otherwise answers would pile up without items
      // to show them.
      if (inputListItems_->size() == before) break;
    }
  }
  const std::size_t count = inputListItems_ ? inputListItems_->size() : 0;
  // With -1 for both limits the list is fixed and has neither "-" nor "+" rows.
  const bool rowsShown = !(minCount_ == -1 && maxCount_ == -1);
  // The unsigned cast turns a maximum of -1 into the largest value, so adding has no limit.
  const bool addEnabled = static_cast<std::uint64_t>(count) < static_cast<std::uint64_t>(maxCount_);
  const bool removeEnabled = static_cast<std::uint64_t>(count) > static_cast<std::uint64_t>(minCount_);
  CGFloat y = 0;
  for (std::size_t k = 0; k < count; ++k) {
    if (rowsShown) {
      y += addInputListButtonWithIndexYPositionTextActionIsEnabled(static_cast<std::int64_t>(k), y, "-",
                                                                  &ZuDocumentInputListSubview::removeInputListItem,
                                                                  removeEnabled);
    }
    const auto& item = (*inputListItems_)[k];
    item->setOriginY(y);
    addSubview(item);
    y += item->height();
  }
  if (rowsShown) {
    y += addInputListButtonWithIndexYPositionTextActionIsEnabled(0, y, "+", &ZuDocumentInputListSubview::addItemPressed,
                                                                addEnabled);
  }
  setHeight(y);
}

CGFloat ZuDocumentInputListSubview::addInputListButtonWithIndexYPositionTextActionIsEnabled(
    std::int64_t index, CGFloat y, const std::string& text, void (ZuDocumentInputListSubview::*action)(UIButton&),
    bool isEnabled) {
  const CGFloat w = width();
  // In a width of 320 the line runs from 15 to 250 and the button from 265 to 305, leaving 15
  // points on either side of the button.
  auto separator = std::make_shared<UIView>(CGRect{15, y + 20, w - 85, 1});
  separator->setBackgroundColor(UIColor::colorFromHex("EEEEEE"));
  addSubview(separator);
  auto button = std::make_shared<UIButton>(CGRect{w - 55, y, 40, 40}, UIButtonType::Custom);
  button->setBackgroundColor(ZuVapraSettings::getNavigationBarBackgroundColor());
  button->titleLabel()->setFont(UIFont::systemFontOfSize(24));
  button->layer()->setCornerRadius(3);
  // The tag tells removeInputListItem which item to drop; it holds until the next layout numbers
  // the rows again.
  button->setTag(index);
  button->setTitleForState(text, UIControlStateNormal);
  button->setTitleColorForState(ZuVapraSettings::getNavigationBarForegroundColor(), UIControlStateNormal);
  button->setEnabled(isEnabled);
  if (!isEnabled) button->setAlpha(0.5);
  button->addTargetActionForControlEvents(std::static_pointer_cast<ZuDocumentInputListSubview>(shared_from_this()),
                                          action, UIControlEventTouchUpInside);
  addSubview(button);
  return kRowHeight;
}

std::shared_ptr<ZuDocumentContainerSubview> ZuDocumentInputListSubview::createInputListItemWithElementViews(
    const Units& units) {
  auto item = initBlockSubviewWithFrameVisibilityExpressions(frame(), {});
  for (const auto& unit : units) item->addSubviewToColumn(unit);
  item->toNextColumn();
  item->layoutColumns();
  return item;
}

void ZuDocumentInputListSubview::addItemPressed(UIButton& /*button*/) { addInputListItem(); }

void ZuDocumentInputListSubview::addInputListItem() {
  auto engine = renderingEngine_.lock();
  if (!engine) return;
  if (!inputListItems_) inputListItems_.emplace();
  // The answer is stored before the units are built, so the new editors find an item at their
  // index. The index is the count of items so far, as the new one is not in the list yet.
  if (lastAnswerStore()) {
    lastAnswerStore()->addInputListItemAnswerWithInputListCodeElements(listCode_, inputListItemElements_);
  }
  engine
      ->getInputListItemElementViewsWithInputListInputListCodeInputListItemIndexElementsOnDidGetInputListItemElementViews(
          *this, listCode_, static_cast<std::int64_t>(inputListItems_->size()), inputListItemElements_,
          [this](const Units& units) { didGetInputListItemElementViews(units); });
}

void ZuDocumentInputListSubview::didGetInputListItemElementViews(const Units& units) {
  if (!inputListItems_) inputListItems_.emplace();
  inputListItems_->push_back(createInputListItemWithElementViews(units));
  didUpdateInputList();
}

void ZuDocumentInputListSubview::removeInputListItem(UIButton& button) {
  const std::int64_t index = button.tag();
  if (!inputListItems_ || index < 0 || static_cast<std::size_t>(index) >= inputListItems_->size()) return;
  // This copy keeps the item alive after the erase, for the reset and removal that follow.
  auto item = (*inputListItems_)[static_cast<std::size_t>(index)];
  inputListItems_->erase(inputListItems_->begin() + static_cast<std::ptrdiff_t>(index));
  item->reset();
  item->removeFromSuperview();
  if (lastAnswerStore()) {
    // The same index leaves the store, so the items behind it move up by one in both places.
    lastAnswerStore()->removeInputListItemAnswerWithInputListCodeInputListItemIndex(listCode_, index);
  }
  didUpdateInputList();
}

void ZuDocumentInputListSubview::didUpdateInputList() {
  // The screen's block takes over the whole update, so it has to refresh and lay out the list
  // itself.
  if (onDidUpdateInputList_) {
    onDidUpdateInputList_(*this);
    return;
  }
  // Without the screen's pass the items are brought up to date here.
  updateVisibleColumnsWithAnswerStoreInsertProperties(lastAnswerStore(), lastInsertProperties());
  layoutColumns();
}

void ZuDocumentInputListSubview::reset() {
  // The items are reset and detached while the list still holds them. Clearing the engine
  // afterwards keeps a later layout from building new ones.
  if (inputListItems_) {
    for (const auto& item : *inputListItems_) {
      item->reset();
      item->removeFromSuperview();
    }
  }
  inputListItems_.reset();
  inputListItemElements_.clear();
  renderingEngine_.reset();
  onDidUpdateInputList_ = nullptr;
  listCode_.clear();
  addRuleCode_.clear();
  ZuDocumentContainerSubview::reset();
}
