#pragma once
// ZuDocumentInputListSubview: an input list on a document page, a group of
// inputs a person repeats. Each item holds one copy of the list's template
// elements, built by the screen (its rendering engine) into a block; the
// items stand between a "-" row each, which removes the item below it, and
// one "+" row at the end, which adds an item. The answers live in the
// answer store as one list answer under the list code, one entry per item:
// an item shown only to reach the minimum is stored as well, so that what
// is typed into it is kept and comes back when the list is built again.
//
//   auto list = std::make_shared<ZuDocumentInputListSubview>(CGRect{0, 0, 320, 0}, "Children", 1, 3, 0, 0, "", rules);
//   list->setInputListItemElements(templates);
//   list->setRenderingEngine(screen);
//   list->updateVisibleColumnsWithAnswerStoreInsertProperties(store, insertProperties);
//   list->layoutColumns();                    // builds the items on the first layout
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "documents/ZuDocumentAnswerStore.h"
#include "documents/screen/ZuDocumentContainerSubview.h"
#include "documents/screen/ZuDocumentInputListEngine.h"

class UIButton;
class ZuDocumentElement;

class ZuDocumentInputListSubview : public ZuDocumentContainerSubview {
 public:
  using Elements = std::vector<std::shared_ptr<ZuDocumentElement>>;
  using Units = ZuDocumentInputListEngine::Units;
  using OnDidUpdateInputList = std::function<void(ZuDocumentInputListSubview&)>;

  // The height of a "-" or "+" row.
  static constexpr CGFloat kRowHeight = 70;

  // A minimum of -1 never lets an item be removed, a maximum of -1 never
  // stops adding; with both -1 no rows are drawn.
  ZuDocumentInputListSubview(CGRect frame, std::string listCode, std::int64_t minCount, std::int64_t maxCount,
                             std::int64_t listDisplayMode, std::int64_t sortDirection, std::string addRuleCode,
                             Expressions visibilityExpressions);

  const std::string& listCode() const { return listCode_; }
  std::int64_t minCount() const { return minCount_; }
  std::int64_t maxCount() const { return maxCount_; }
  std::int64_t listDisplayMode() const { return listDisplayMode_; }
  std::int64_t sortDirection() const { return sortDirection_; }
  const std::string& addRuleCode() const { return addRuleCode_; }
  // None until the first layout builds them.
  const std::optional<std::vector<std::shared_ptr<ZuDocumentContainerSubview>>>& inputListItems() const {
    return inputListItems_;
  }
  const Elements& inputListItemElements() const { return inputListItemElements_; }
  void setInputListItemElements(Elements elements) { inputListItemElements_ = std::move(elements); }
  // Kept weakly: the screen owns the list through its pages.
  void setRenderingEngine(const std::shared_ptr<ZuDocumentInputListEngine>& engine) { renderingEngine_ = engine; }
  // Called after an item was added or removed; without it the list lays
  // itself out again.
  void setOnDidUpdateInputList(OnDidUpdateInputList onDidUpdateInputList) {
    onDidUpdateInputList_ = std::move(onDidUpdateInputList);
  }

  // Where the view stands in an input list: the list's code and the index
  // of the item it lies in; none outside every list.
  static ZuDocumentAnswerStore::Handler inputListPositionOfView(const UIView& view);

  void updateVisibleColumnsWithAnswerStoreInsertPropertiesInputListCodeInputListItemIndex(
      std::shared_ptr<ZuDocumentAnswerStore> answerStore, InsertProperties insertProperties,
      const std::optional<std::string>& inputListCode, std::int64_t inputListItemIndex) override;
  bool hasVisibleInputProperties() const override;
  void layoutColumns() override;
  // Builds the items on the first layout with an engine, then stacks the
  // items between their rows; the list's height becomes what they take.
  void layoutInputListItems();

  // The "+" row's action.
  void addInputListItem();
  // A "-" row's action: removes the item of the button's tag.
  void removeInputListItem(UIButton& button);
  void didGetInputListItemElementViews(const Units& units);
  std::shared_ptr<ZuDocumentContainerSubview> createInputListItemWithElementViews(const Units& units);
  // Draws a row at y with its separator and button; the row's height.
  CGFloat addInputListButtonWithIndexYPositionTextActionIsEnabled(std::int64_t index, CGFloat y,
                                                                 const std::string& text,
                                                                 void (ZuDocumentInputListSubview::*action)(UIButton&),
                                                                 bool isEnabled);

  void reset() override;

 private:
  // The number of items the list answer holds; 0 without one.
  std::int64_t storedItemCount() const;
  // Builds the next item's units through the engine and appends the item.
  void buildNextItem(const std::shared_ptr<ZuDocumentInputListEngine>& engine);
  void refreshItem(ZuDocumentContainerSubview& item, std::int64_t index);
  void addItemPressed(UIButton& button);
  void didUpdateInputList();

  std::optional<std::vector<std::shared_ptr<ZuDocumentContainerSubview>>> inputListItems_;
  Elements inputListItemElements_;
  std::string listCode_;
  std::int64_t minCount_;
  std::int64_t maxCount_;
  std::int64_t listDisplayMode_;
  std::int64_t sortDirection_;
  std::string addRuleCode_;
  std::weak_ptr<ZuDocumentInputListEngine> renderingEngine_;
  OnDidUpdateInputList onDidUpdateInputList_;
};
