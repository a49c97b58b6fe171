#pragma once
// ZuDocumentContainerSubview: a layout unit that holds other units, in one
// column (a block) or several side by side (a column group). The screen
// fills it while it builds the elements between the container's beginning
// and end, then, at every visibility pass, has it choose its shown children
// by their rules and stack them in their columns with the spacing of the
// page. Each laid-out column is a plain view inside the container, and each
// shown child a subview of its column view.
//
//   auto block = ZuDocumentContainerSubview::initBlockSubviewWithFrameVisibilityExpressions({0, 0, 320, 0}, {});
//   block->addSubviewToColumn(unit);          // as wide as getWidthForCurrentColumn()
//   block->toNextColumn();                    // closes the block
//   block->updateVisibleColumnsWithAnswerStoreInsertProperties(store, insertProperties);
//   block->layoutColumns();                   // block->height(): the stacked children
//
// Main thread only. A layout consumes what the visibility update before it
// chose, so each layout follows an update.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "documents/ZuExpression.h"
#include "documents/screen/ZuDocumentTopicSubview.h"

class ZuDocumentAnswerStore;

class ZuDocumentContainerSubview : public ZuDocumentTopicSubview {
 public:
  using InsertProperties = ZuExpression::InsertProperties;
  using Answers = ZuExpression::Answers;
  // One column's entries; an empty entry marks the end of a run ("break").
  using ColumnEntries = std::vector<std::shared_ptr<ZuDocumentTopicSubview>>;

  // Element types of the containers.
  static constexpr std::int32_t kColumnGroup = 15;
  static constexpr std::int32_t kBlock = 18;
  static constexpr std::int32_t kInputList = 23;

  ZuDocumentContainerSubview(CGRect frame, std::int32_t elementType, Expressions visibilityExpressions,
                             std::int32_t columnCount, std::vector<std::int32_t> columnRatios,
                             std::int32_t columnVerticalAlignment);

  // A block: one column.
  static std::shared_ptr<ZuDocumentContainerSubview> initBlockSubviewWithFrameVisibilityExpressions(
      CGRect frame, Expressions visibilityExpressions);
  // A column group of that many columns (at least one), with relative
  // widths and vertical alignment (0 top, 1 centre, 2 bottom).
  static std::shared_ptr<ZuDocumentContainerSubview> initColumnSubviewWithFrameVisibilityExpressionsColumnCountColumnRatiosColumnVerticalAlignment(
      CGRect frame, Expressions visibilityExpressions, std::int32_t columnCount, std::vector<std::int32_t> columnRatios,
      std::int32_t columnVerticalAlignment);

  bool isColumnView() const override { return true; }
  std::int32_t columnCount() const { return columnCount_; }
  // Counted from 1.
  std::int32_t columnIndex() const { return columnIndex_; }
  std::int32_t columnVerticalAlignment() const { return columnVerticalAlignment_; }

  // --- Filling ----------------------------------------------------------------
  void addSubviewToColumn(const std::shared_ptr<ZuDocumentTopicSubview>& view);
  // Ends the current column's run and moves to the next column (after the
  // last back to the first). Children added after the last call are not
  // part of the container.
  void toNextColumn();
  float getWidthForCurrentColumn() const { return getWidthForColumn(columnIndex_); }
  // Width x ratio / total ratio; a column past the ratios counts 1, and the
  // total is at least the column count.
  float getWidthForColumn(std::int32_t column) const;
  std::int32_t getColumnRatioForColumn(std::int32_t column) const;
  std::int32_t getTotalColumnRatio() const;

  // --- Visibility ---------------------------------------------------------------
  void setAnswerStoreInsertProperties(std::shared_ptr<ZuDocumentAnswerStore> answerStore,
                                      InsertProperties insertProperties);
  void updateVisibleColumnsWithAnswerStoreInsertProperties(std::shared_ptr<ZuDocumentAnswerStore> answerStore,
                                                           InsertProperties insertProperties) {
    updateVisibleColumnsWithAnswerStoreInsertPropertiesInputListCodeInputListItemIndex(
        std::move(answerStore), std::move(insertProperties), std::nullopt, -1);
  }
  // Chooses the shown children of each column: not hidden by display mode
  // and, with rules, the rules hold for the answers (of that input-list item
  // when a list code is given); an insert-property child shows the text of
  // its codes' answers in its place, or nothing. Nested containers are
  // brought up to date when they are laid out.
  virtual void updateVisibleColumnsWithAnswerStoreInsertPropertiesInputListCodeInputListItemIndex(
      std::shared_ptr<ZuDocumentAnswerStore> answerStore, InsertProperties insertProperties,
      const std::optional<std::string>& inputListCode, std::int64_t inputListItemIndex);
  // The text of the codes' answers (comma-separated codes) in a unit as
  // wide as `maxWidth`; none when they give no text.
  static std::shared_ptr<ZuDocumentTopicSubview> getTopicSubviewForInsertPropertyValueMaxWidthAnswerStore(
      const std::string& insertPropertyValue, float maxWidth, const std::shared_ptr<ZuDocumentAnswerStore>& answerStore);
  // Whether the container is shown and one of its children is a shown input.
  virtual bool hasVisibleInputProperties() const;
  bool hasVisibleInputPropertiesWithInputListCodeInputListItemIndex(const std::optional<std::string>& inputListCode,
                                                                   std::int64_t inputListItemIndex) const;

  // --- Layout ---------------------------------------------------------------------
  // Removes the container's subviews and lays the shown children out; the
  // container's height becomes what they take.
  virtual void layoutColumns();
  void layoutColumnViews();
  // An estimate of a column's height from its shown children.
  float getHeightForColumn(std::int32_t column);
  // Each column's offset from the top for the vertical alignment.
  std::vector<float> getColumnYPositions();

  // The first view with the tag among the views and their descendants, in
  // order; none when there is none.
  static std::shared_ptr<UIView> getViewWithTagSubviews(std::int64_t tag,
                                                        const std::vector<std::shared_ptr<UIView>>& views);

  void reset() override;
  // Sent on to the units of every column.
  void clearInputPropertyWithDocumentPropertyCode(const std::string& propertyCode) override;
  std::string debugAttributes() const override;

 protected:
  const std::shared_ptr<ZuDocumentAnswerStore>& lastAnswerStore() const { return lastAnswerStore_; }
  const InsertProperties& lastInsertProperties() const { return lastInsertProperties_; }
  // Whether the unit is shown and, asked to, holds a shown input.
  bool isVisibleTopicSubviewWithInputAnswersShouldCheckSubviews(const ZuDocumentTopicSubview& unit,
                                                                const Answers& answers,
                                                                bool shouldCheckSubviews) const;

 private:
  // Lays out a nested container in place with the answers last handed here.
  void refreshNestedContainer(ZuDocumentTopicSubview& child) const;

  std::int32_t columnCount_;
  std::vector<std::int32_t> columnRatios_;
  std::int32_t columnVerticalAlignment_;
  std::int32_t columnIndex_ = 1;
  std::vector<ColumnEntries> columnViews_;
  std::vector<ColumnEntries> visibleColumnViews_;
  std::optional<ColumnEntries> currentColumnViews_;
  std::shared_ptr<ZuDocumentAnswerStore> lastAnswerStore_;
  InsertProperties lastInsertProperties_;
};
